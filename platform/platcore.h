// Internals shared by the layer's parts and its backends: the window record, the
// backend interface and the layer's state (queue, timers, focus, capture).
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct CvWindowClass {
    std::wstring name;
    WNDPROC proc = nullptr;
    HBRUSH background = nullptr;
};

struct CvWindowHandle {
    std::wstring className;
    WNDPROC proc = nullptr;
    std::wstring title;
    DWORD style = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;  // the client area (the layer draws no frame)
    bool visible = false;
    bool alive = true;
    bool needsPaint = false;
    bool erase = false;
    bool presentPending = false;
    bool noActivate = false;         // the last show asked not to take the focus (SW_SHOWNOACTIVATE)
    CvWindowHandle* parent = nullptr;  // set for a child control (WS_CHILD)
    CvGdiObject* background = nullptr; // the class brush that WM_ERASEBKGND fills with
    CvGdiObject* font = nullptr;       // WM_SETFONT of a control
    std::vector<uint16_t> surface;  // what has been copied to the client area
    void* native = nullptr;         // the backend's record
};

struct CvGdiObject {
    enum Kind { Brush, Bitmap, Font } kind;
    explicit CvGdiObject(Kind k) : kind(k) {}
    virtual ~CvGdiObject() = default;
};

struct CvGdiBrush : CvGdiObject {
    uint16_t colour;
    explicit CvGdiBrush(uint16_t c) : CvGdiObject(Brush), colour(c) {}
};

struct CvGdiBitmap : CvGdiObject {
    int width = 0, height = 0;
    bool topDown = true;
    std::vector<uint16_t> pixels;
    CvGdiBitmap() : CvGdiObject(Bitmap) {}
    // Row y (0 = top of the picture).
    uint16_t* Row(int y) { return pixels.data() + static_cast<size_t>(topDown ? y : height - 1 - y) * width; }
};

struct CvDeviceContext {
    enum Kind { Desktop, Window, Memory } kind;
    HWND window = nullptr;
    CvGdiBitmap* bitmap = nullptr;
};

// What a backend provides under the shared window and queue logic.
class PlatBackend {
public:
    virtual ~PlatBackend() = default;
    virtual bool Headless() const = 0;
    virtual DWORD Now() = 0;
    // Window changes, after the record is updated.
    virtual void Created(HWND) {}
    virtual void Destroyed(HWND) {}
    virtual void Shown(HWND) {}
    virtual void Titled(HWND) {}
    virtual void Resized(HWND) {}
    virtual void Focused(HWND) {}
    virtual void Captured(bool) {}
    // A rectangle of the window's surface changed; Present shows what changed.
    virtual void Updated(HWND, const RECT&) {}
    virtual void Present(HWND) {}
    // Turns pending input into posted messages without waiting.
    virtual void Poll() = 0;
    // Sleeps until input arrives or the time is up (INFINITE_WAIT: no limit).
    virtual void Wait(DWORD milliseconds) = 0;
    virtual int Box(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) = 0;
    virtual void DesktopSize(int& width, int& height) = 0;
};

namespace plat {

struct Timer {
    HWND window;
    uintptr_t id;
    DWORD period;
    DWORD due;
};

struct State {
    std::unique_ptr<PlatBackend> backend;
    std::vector<CvWindowClass> classes;
    std::vector<std::unique_ptr<CvWindowHandle>> windows;  // alive and destroyed (handles stay valid)
    std::deque<MSG> queue;
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    HWND focus = nullptr;
    HWND capture = nullptr;
};

State& S();
PlatBackend& Backend();  // starts the layer when needed
bool Alive(HWND window);
// Posts an input message on behalf of a backend.
void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The focus moved to a window (null: away from every window of the layer); the
// windows are told through WM_KILLFOCUS and WM_SETFOCUS.
void FocusTo(HWND window, bool send);
// Resizes a window's surface to its client size.
void ResizeSurface(HWND window);

// The built-in class "EDIT" (platcontrols.cpp).
const CvWindowClass& EditClass();
// Draws a window's visible child controls over its surface.
void PaintChildren(HWND window);

// realClock: the monotonic clock and real sleeps (a program run headless), else
// the manual clock of the tests.
std::unique_ptr<PlatBackend> MakeHeadlessBackend(bool realClock = false);
// Null, with the reason in why, when SDL's video cannot start on a real display.
std::unique_ptr<PlatBackend> MakeSdlBackend(std::string& why);
// DRAVIMONT_HEADLESS=1 is set.
bool HeadlessWanted();
// DISPLAY or WAYLAND_DISPLAY names a display.
bool DisplayNamed();
// Sleeps up to the given milliseconds (a real sleep, for the headless backend's real
// clock); a close signal (SIGTERM, SIGINT) that came after the message loop last
// looked ends it early, also one that came just before the sleep began.
void SleepUnlessSignalled(DWORD milliseconds);
// Equal without regard to case (class names).
bool SameText(const std::wstring& a, const std::wstring& b);
// Latin-1 wide text (characters 0-255) to UTF-8 and back.
std::string ToUtf8(const std::wstring& text);

}  // namespace plat
