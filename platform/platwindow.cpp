// Window classes and windows, the message queue with its Windows retrieval order,
// timers, focus and capture: the part of the layer shared by both backends.
#include "platform/platcore.h"

#include <signal.h>
#include <sys/select.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

namespace {

volatile sig_atomic_t gCloseSignal = 0;
volatile sig_atomic_t gSignalsCome = 0;  // close requests taken by the handler
sig_atomic_t gSignalsSeen = 0;           // of those, the ones the message loop has looked at
volatile sig_atomic_t gFirstSignalSecond = -1;  // monotonic second of the first signal

// The first SIGTERM or SIGINT asks for the close. The same signal again within a
// second is the same request (timeout(1) and a terminal may send it to the process
// and to its group); a later one ends the process, should the close hang.
void OnCloseSignal(int signal)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long second = static_cast<long>(now.tv_sec);
    if (gFirstSignalSecond >= 0 && second - gFirstSignalSecond > 1) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    if (gFirstSignalSecond < 0) gFirstSignalSecond = static_cast<sig_atomic_t>(second);
    gCloseSignal = 1;
    gSignalsCome = gSignalsCome + 1;
}

// A SIGTERM or SIGINT that came: the first visible top-level window (the program's
// main window, not a hidden tool window made before it) gets WM_CLOSE, as from its
// close button. Kept until such a window exists.
void CloseOnSignal()
{
    gSignalsSeen = gSignalsCome;
    if (!gCloseSignal) return;
    for (auto& w : plat::S().windows) {
        if (w->alive && w->visible && !w->parent) {
            gCloseSignal = 0;
            plat::PostInput(w.get(), WM_CLOSE, 0, 0);
            OutputDebugStringW(L"close: asked by a signal\n");
            return;
        }
    }
}

}  // namespace

namespace plat {

State& S()
{
    static State state;
    return state;
}

PlatBackend& Backend()
{
    if (!S().backend) PlatStart();
    return *S().backend;
}

bool Alive(HWND window)
{
    if (!window) return false;
    for (auto& w : S().windows) {
        if (w.get() == window) return w->alive;
    }
    return false;
}

void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg{window, message, wParam, lParam, Backend().Now(), {0, 0}};
    S().queue.push_back(msg);
}

void FocusTo(HWND window, bool send)
{
    State& s = S();
    if (s.focus == window) return;
    HWND old = s.focus;
    s.focus = window;
    if (!send) return;
    if (Alive(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (Alive(window)) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

void ResizeSurface(HWND window)
{
    window->surface.assign(static_cast<size_t>(std::max(window->width, 0)) * std::max(window->height, 0), 0);
}

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towupper(x) == std::towupper(y);
           });
}

void SleepUnlessSignalled(DWORD milliseconds)
{
    // The close signals are blocked while the count is looked at, and pselect lets
    // them in only for the sleep itself: a signal that came after the message loop
    // last looked ends the sleep (one kept for a window yet to come does not).
    sigset_t closeSignals, before;
    sigemptyset(&closeSignals);
    sigaddset(&closeSignals, SIGTERM);
    sigaddset(&closeSignals, SIGINT);
    sigprocmask(SIG_BLOCK, &closeSignals, &before);
    if (gSignalsCome == gSignalsSeen) {
        timespec pause{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
        pselect(0, nullptr, nullptr, nullptr, &pause, &before);
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool HeadlessWanted()
{
    const char* forced = std::getenv("DRAVIMONT_HEADLESS");
    return forced && std::string(forced) == "1";
}

bool DisplayNamed()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::string ToUtf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t wc : text) {
        unsigned c = static_cast<unsigned>(wc) & 0xFF;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace plat

using namespace plat;

bool PlatStart(PlatBackendKind kind)
{
    State& s = S();
    if (s.backend) return !s.backend->Headless();
    if (kind == PlatBackendKind::Automatic) {
        if (HeadlessWanted()) {
            // A program run headless: the real clock, until it drives the clock itself.
            s.backend = MakeHeadlessBackend(true);
            PlatCloseOnSignals();
            return false;
        }
        if (!DisplayNamed()) {
            // SDL would pick a driver that shows nothing and the program would run unseen.
            std::fputs("No display: neither DISPLAY nor WAYLAND_DISPLAY is set. Set DRAVIMONT_HEADLESS=1 to run "
                       "without a window.\n",
                       stderr);
            std::exit(EXIT_FAILURE);
        }
        kind = PlatBackendKind::Sdl;
        PlatCloseOnSignals();
    }
    if (kind == PlatBackendKind::Headless) {
        s.backend = MakeHeadlessBackend();
        return false;
    }
    std::string why;
    s.backend = MakeSdlBackend(why);
    if (!s.backend) {
        // Not asked to run headless, and no window to show: say so rather than run unseen.
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "Cannot open a window on display \"%s\" (%s). Set DRAVIMONT_HEADLESS=1 to run without one.\n",
                     display ? display : "", why.c_str());
        std::exit(EXIT_FAILURE);
    }
    return true;
}

void PlatShutdown()
{
    State& s = S();
    if (s.backend) {
        for (auto& w : s.windows) {
            if (w->alive) s.backend->Destroyed(w.get());
        }
    }
    s.windows.clear();
    s.classes.clear();
    s.queue.clear();
    s.timers.clear();
    s.quitPosted = false;
    s.quitCode = 0;
    s.focus = nullptr;
    s.capture = nullptr;
    s.backend.reset();
}

bool PlatIsHeadless() { return Backend().Headless(); }

void PlatCloseOnSignals()
{
    gCloseSignal = 0;
    gFirstSignalSecond = -1;
    gSignalsSeen = gSignalsCome;
    struct sigaction action{};
    action.sa_handler = OnCloseSignal;
    // No SA_RESTART: a wait in progress ends and the loop looks at once.
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

ATOM RegisterClassW(const WNDCLASSW* wndClass)
{
    if (!wndClass || !wndClass->lpszClassName) return 0;
    State& s = S();
    for (auto& c : s.classes) {
        if (c.name == wndClass->lpszClassName) return 0;  // already registered
    }
    s.classes.push_back({wndClass->lpszClassName, wndClass->lpfnWndProc, wndClass->hbrBackground});
    return static_cast<ATOM>(0xC000 + s.classes.size());
}

HWND CreateWindowExW(DWORD, const wchar_t* className, const wchar_t* title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU, HINSTANCE, void*)
{
    PlatBackend& backend = Backend();
    State& s = S();
    const CvWindowClass* cls = nullptr;
    for (auto& c : s.classes) {
        if (className && c.name == className) cls = &c;
    }
    if (!cls && className && SameText(className, EditClass().name)) cls = &EditClass();
    if (!cls) return nullptr;
    bool child = (style & WS_CHILD) != 0;
    if (child && !Alive(parent)) return nullptr;
    auto record = std::make_unique<CvWindowHandle>();
    HWND w = record.get();
    w->className = cls->name;
    w->proc = cls->proc;
    w->background = cls->background;
    w->title = title ? title : L"";
    w->style = style;
    w->x = x;
    w->y = y;
    w->width = std::max(width, 0);
    w->height = std::max(height, 0);
    w->visible = (style & WS_VISIBLE) != 0;
    if (child) {
        w->parent = parent;  // drawn by its parent's paint: no surface, never painted alone
    } else {
        w->needsPaint = w->visible;
        w->erase = w->visible;
        ResizeSurface(w);
    }
    s.windows.push_back(std::move(record));
    backend.Created(w);
    if (SendMessageW(w, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(w);
        return nullptr;
    }
    if (child && w->alive && w->visible) InvalidateRect(w, nullptr, TRUE);
    // A visible top-level window is activated: it takes the focus. The SDL
    // backend learns about the focus from the window system instead.
    if (!child && w->alive && w->visible && backend.Headless()) FocusTo(w, true);
    return w->alive ? w : nullptr;
}

BOOL DestroyWindow(HWND window)
{
    if (!Alive(window)) return FALSE;
    State& s = S();
    for (size_t i = 0; i < s.windows.size(); ++i) {
        if (s.windows[i]->alive && s.windows[i]->parent == window) DestroyWindow(s.windows[i].get());
    }
    if (s.capture == window) ReleaseCapture();
    if (s.focus == window) {
        s.focus = nullptr;
        SendMessageW(window, WM_KILLFOCUS, 0, 0);
    }
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [&](const Timer& t) { return t.window == window; }),
                   s.timers.end());
    SendMessageW(window, WM_DESTROY, 0, 0);
    window->alive = false;
    window->visible = false;
    s.backend->Destroyed(window);
    window->surface.clear();
    return TRUE;
}

BOOL IsWindow(HWND window) { return Alive(window) ? TRUE : FALSE; }

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_ERASEBKGND:
        // The class brush fills the client area.
        if (Alive(window) && window->background && window->background->kind == CvGdiObject::Brush) {
            std::fill(window->surface.begin(), window->surface.end(),
                      static_cast<CvGdiBrush*>(window->background)->colour);
            Backend().Updated(window, RECT{0, 0, window->width, window->height});
            window->presentPending = true;
        }
        return 1;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!Alive(window) || !window->proc) return 0;
    return window->proc(window, message, wParam, lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !Alive(window)) return FALSE;
    PostInput(window, message, wParam, lParam);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    S().quitPosted = true;
    S().quitCode = exitCode;
}

namespace {

// Finds the next message in retrieval order; with remove, takes it.
bool Fetch(MSG* msg, bool remove)
{
    State& s = S();
    PlatBackend& backend = Backend();
    backend.Poll();
    CloseOnSignal();
    if (!s.queue.empty()) {
        *msg = s.queue.front();
        if (remove) s.queue.pop_front();
        return true;
    }
    DWORD now = backend.Now();
    if (s.quitPosted) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, now, {0, 0}};
        if (remove) s.quitPosted = false;
        return true;
    }
    for (auto& w : s.windows) {
        if (w->alive && w->needsPaint) {
            *msg = MSG{w.get(), WM_PAINT, 0, 0, now, {0, 0}};
            return true;  // stays until the window is validated
        }
    }
    Timer* next = nullptr;
    for (auto& t : s.timers) {
        if (static_cast<int32_t>(now - t.due) >= 0 &&
            (!next || static_cast<int32_t>(t.due - next->due) < 0)) {
            next = &t;
        }
    }
    if (next) {
        *msg = MSG{next->window, WM_TIMER, next->id, 0, now, {0, 0}};
        if (remove) next->due = now + next->period;
        return true;
    }
    return false;
}

DWORD UntilNextTimer()
{
    State& s = S();
    DWORD now = Backend().Now();
    DWORD wait = INFINITE_WAIT;
    for (auto& t : s.timers) {
        int32_t left = static_cast<int32_t>(t.due - now);
        DWORD d = left > 0 ? static_cast<DWORD>(left) : 0;
        wait = std::min(wait, d);
    }
    return wait;
}

}  // namespace

BOOL GetMessageW(MSG* msg, HWND, UINT, UINT)
{
    while (!Fetch(msg, true)) Backend().Wait(UntilNextTimer());
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT remove)
{
    return Fetch(msg, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg || !Alive(msg->hwnd)) return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

uintptr_t SetTimer(HWND window, uintptr_t id, UINT elapse, void*)
{
    if (!Alive(window)) return 0;
    State& s = S();
    DWORD now = Backend().Now();
    for (auto& t : s.timers) {
        if (t.window == window && t.id == id) {
            t.period = elapse;
            t.due = now + elapse;
            return id;
        }
    }
    s.timers.push_back({window, id, elapse, now + elapse});
    return id;
}

BOOL KillTimer(HWND window, uintptr_t id)
{
    State& s = S();
    auto it = std::find_if(s.timers.begin(), s.timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    if (it == s.timers.end()) return FALSE;
    s.timers.erase(it);
    return TRUE;
}

BOOL SetWindowTextW(HWND window, const wchar_t* text)
{
    if (!Alive(window)) return FALSE;
    window->title = text ? text : L"";
    if (window->parent) {
        if (window->visible) InvalidateRect(window, nullptr, TRUE);  // a control: its parent redraws it
    } else {
        Backend().Titled(window);
    }
    return TRUE;
}

int GetWindowTextW(HWND window, wchar_t* text, int maxCount)
{
    if (!text || maxCount <= 0) return 0;
    text[0] = 0;
    if (!Alive(window)) return 0;
    int n = std::min(static_cast<int>(window->title.size()), maxCount - 1);
    std::wmemcpy(text, window->title.data(), static_cast<size_t>(n));
    text[n] = 0;
    return n;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!Alive(window)) return FALSE;
    BOOL was = window->visible ? TRUE : FALSE;
    bool show = command != SW_HIDE;
    if (show != window->visible) {
        window->visible = show;
        window->noActivate = command == SW_SHOWNOACTIVATE;
        if (window->parent) {
            InvalidateRect(window, nullptr, TRUE);
        } else {
            if (show) InvalidateRect(window, nullptr, TRUE);
            Backend().Shown(window);
        }
    }
    // A hidden window is no longer the active one: it loses the focus.
    if (!show && S().focus == window) FocusTo(nullptr, true);
    return was;
}

BOOL IsWindowVisible(HWND window) { return Alive(window) && window->visible ? TRUE : FALSE; }

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags)
{
    if (!Alive(window)) return FALSE;
    if (!(flags & SWP_NOMOVE)) {
        window->x = x;
        window->y = y;
    }
    if (!(flags & SWP_NOSIZE) && (width != window->width || height != window->height)) {
        window->width = std::max(width, 0);
        window->height = std::max(height, 0);
        ResizeSurface(window);
        InvalidateRect(window, nullptr, TRUE);
    }
    Backend().Resized(window);
    if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOW);
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!rect || !Alive(window)) return FALSE;
    *rect = RECT{0, 0, window->width, window->height};
    return TRUE;
}

int GetSystemMetrics(int index)
{
    int width = 0, height = 0;
    Backend().DesktopSize(width, height);
    switch (index) {
    case SM_CXSCREEN: return width;
    case SM_CYSCREEN: return height;
    default: return 0;  // the layer's windows have no frame and no caption
    }
}

HWND SetCapture(HWND window)
{
    HWND old = S().capture;
    S().capture = Alive(window) ? window : nullptr;
    Backend().Captured(S().capture != nullptr);
    return old;
}

BOOL ReleaseCapture()
{
    S().capture = nullptr;
    Backend().Captured(false);
    return TRUE;
}

HWND GetCapture() { return S().capture; }

HWND SetFocus(HWND window)
{
    HWND old = S().focus;
    if (window && !Alive(window)) return nullptr;
    FocusTo(window, true);
    if (window) Backend().Focused(window);
    return old;
}

HWND GetFocus() { return S().focus; }

BOOL SetForegroundWindow(HWND window)
{
    if (!Alive(window)) return FALSE;
    // The window is activated and takes the focus; the SDL backend learns about the
    // focus from the window system instead (as at creation).
    if (Backend().Headless()) FocusTo(window, true);
    Backend().Focused(window);
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL erase)
{
    if (!Alive(window)) return FALSE;
    // A control is drawn by its parent's paint; a hidden parent is painted when shown.
    if (window->parent) return window->parent->visible ? InvalidateRect(window->parent, nullptr, erase) : TRUE;
    window->needsPaint = true;
    if (erase) window->erase = true;
    return TRUE;
}

HICON LoadIconW(HINSTANCE, const wchar_t* name)
{
    return reinterpret_cast<HICON>(const_cast<wchar_t*>(name ? name : MakeIntResource(1)));
}

HCURSOR LoadCursorW(HINSTANCE, const wchar_t* name)
{
    return reinterpret_cast<HCURSOR>(const_cast<wchar_t*>(name ? name : MakeIntResource(1)));
}

int MessageBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return Backend().Box(Alive(owner) ? owner : nullptr, text ? text : L"", caption ? caption : L"", type);
}

BOOL Shell_NotifyIconW(DWORD, const void*) { return TRUE; }
