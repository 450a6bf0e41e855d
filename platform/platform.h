// The Win32/GDI-shaped interface the engine is written against: window classes
// and windows, the message queue, timers, focus and capture, message boxes, the
// tick count, memory status, the executable's path, and a 16-bit DIB section
// with its copy to a window. Message ids and constants carry their Windows
// values. Two backends implement it (SDL2 and headless, see PlatStart).
#pragma once

#include "platform/wintypes.h"

// ---- Messages -------------------------------------------------------------
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_IME_SETCONTEXT = 0x0281;
constexpr UINT WM_USER = 0x0400;

constexpr WPARAM MK_LBUTTON = 0x0001;

// PeekMessage
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// ---- Virtual keys (the ones the layer produces by name) ------------------------
constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23;
constexpr int VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E;
constexpr int VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D;
constexpr int VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F4 = 0x73, VK_F5 = 0x74, VK_F10 = 0x79, VK_F12 = 0x7B;
constexpr int VK_NUMLOCK = 0x90, VK_SCROLL = 0x91;
constexpr int VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD;
constexpr int VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB;
constexpr int VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

// Key-message lParam bits.
constexpr LPARAM KF_ALTDOWN_BIT = LPARAM(1) << 29;    // context code: Alt is held
constexpr LPARAM KF_REPEAT_BIT = LPARAM(1) << 30;     // the key was already down
constexpr LPARAM KF_UP_BIT = LPARAM(1) << 31;         // transition: released

// ---- Window styles, show commands, SetWindowPos ------------------------------
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD ES_MULTILINE = 0x0004;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;

constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline const HWND HWND_TOP = nullptr;

constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;

// ---- GDI ---------------------------------------------------------------------
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

// Resource ids for LoadIconW/LoadCursorW (MAKEINTRESOURCE).
inline const wchar_t* MakeIntResource(int id) { return reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(id)); }
constexpr int IDC_ARROW_ID = 32512;

constexpr UINT INFINITE_WAIT = 0xFFFFFFFF;

// ---- Windows and messages ------------------------------------------------------
ATOM RegisterClassW(const WNDCLASSW* wndClass);
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Retrieval order: posted and input messages in arrival order, then WM_QUIT,
// then WM_PAINT for a window that needs painting, then WM_TIMER of the timer
// due first. GetMessageW waits (sleeping) until one is there; 0 for WM_QUIT.
BOOL GetMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageW(const MSG* msg);

// A timer fires at most once per period; a late timer has at most one pending
// WM_TIMER (coalesced), and its next period counts from its delivery.
uintptr_t SetTimer(HWND window, uintptr_t id, UINT elapse, void* timerProc);
BOOL KillTimer(HWND window, uintptr_t id);

BOOL SetWindowTextW(HWND window, const wchar_t* text);
int GetWindowTextW(HWND window, wchar_t* text, int maxCount);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL GetClientRect(HWND window, RECT* rect);
int GetSystemMetrics(int index);
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL SetForegroundWindow(HWND window);
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
HICON LoadIconW(HINSTANCE instance, const wchar_t* name);
HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name);

// Shows a box (SDL) or writes it to standard error; the headless backend records
// it. Never blocks a headless run. Answers IDOK.
int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
void OutputDebugStringW(const wchar_t* text);

// Milliseconds of a monotonic clock; never 0 and far above 2,000 at start.
DWORD GetTickCount();
void GlobalMemoryStatus(MEMORYSTATUS* status);
DWORD GetModuleFileNameW(HINSTANCE module, wchar_t* fileName, DWORD size);

// Notification-area icon: no such thing here; answers TRUE and does nothing.
BOOL Shell_NotifyIconW(DWORD operation, const void* data);

// ---- Controls ---------------------------------------------------------------------
// The system class "EDIT" needs no registration: a child control (WS_CHILD) whose
// text is its window text. Child controls have no surface of their own; their
// parent's paint draws them over its client area (white, black text in the built-in
// font; ES_MULTILINE breaks at line ends and at the control's width, else one line).
// Changing a control's text repaints its parent; destroying a window destroys its
// children first.

// SPI_GETNONCLIENTMETRICS: fills the message font (the built-in font); other actions
// answer FALSE.
BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT winIni);
// The built-in bitmap font (5 x 7 glyphs of the printable ASCII characters in cells of
// PLAT_FONT_CELL_W x PLAT_FONT_CELL_H pixels), whatever the request.
HFONT CreateFontIndirectW(const LOGFONTW* font);
constexpr int PLAT_FONT_CELL_W = 6;
constexpr int PLAT_FONT_CELL_H = 10;

// ---- GDI: 16-bit DIB section and the copy to a window ---------------------------
HDC GetDC(HWND window);  // null: the desktop's context (only a source of compatibility)
int ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// Only 16-bit BI_BITFIELDS sections (RGB565) are supported; others answer null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
// Copies from a memory context holding a 16-bit section to a window's context.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);

// ---- The layer itself -------------------------------------------------------------
enum class PlatBackendKind { Automatic, Sdl, Headless };

// Starts the layer once: SDL2 by default; headless, on the real clock, when
// DRAVIMONT_HEADLESS=1 is set. When SDL2 is wanted and there is no display
// (neither DISPLAY nor WAYLAND_DISPLAY is set) or no real window can be opened (a
// display that does not answer), the reason goes to standard error and the
// process ends with exit code 1. An explicit Headless starts the tests' manual
// clock (see headless.h). Later calls do nothing. Answers true for the SDL2
// backend.
bool PlatStart(PlatBackendKind kind = PlatBackendKind::Automatic);
// Destroys every window and timer, empties the queue and stops the backend.
void PlatShutdown();
bool PlatIsHeadless();
// SIGTERM and SIGINT close the program as the window's close button does: the
// first visible top-level window receives WM_CLOSE from the message loop (once
// such a window exists). The same request sent again within a second (to the process and
// to its group) counts once; a signal later than that has its default action, so
// a close that hangs can still be ended. PlatStart's automatic start (a
// program's) calls it; tests may.
void PlatCloseOnSignals();
// The connection to the display is gone: says so on standard error (naming the
// display) and ends the process at once with exit code 1, without the clean-up
// that would wait on the dead connection.
[[noreturn]] void PlatDisplayLost(const char* display);

// Crash guard: on SIGSEGV, SIGBUS, SIGFPE or SIGILL the handler runs inside the
// signal handler with a Windows-style exception code (0xC0000005 access
// violation, 0xC0000094 division by zero, 0xC000001D illegal instruction), the
// faulting instruction's address and the signal context. It must use only
// async-signal-safe calls and end the process (when it returns, the signal's
// default action follows).
using PlatCrashHandler = void (*)(DWORD code, void* address, void* context);
void PlatSetCrashHandler(PlatCrashHandler handler);
