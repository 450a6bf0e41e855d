// The SDL2 backend: a real window whose client area is the frame, copied into
// the window's own surface (optionally scaled by a whole factor) and shown by
// its changed rectangles, with no GPU renderer and so no GL driver loaded;
// keyboard as Windows virtual-key codes (US layout), the left mouse button as
// stylus, focus, close and exposure as window messages; a window destroyed by
// another client of the X server is closed as by its close button. It sleeps in
// SDL's event wait until the next timer is due.
#include "platform/platcore.h"
#include "platform/platinput.h"
#include "platform/scaledwindow.h"

#include <SDL.h>
#ifdef DM_PLATFORM_X11
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace plat;

namespace {

struct SdlWindow {
    SDL_Window* window = nullptr;
    Uint32 id = 0;
#ifdef DM_PLATFORM_X11
    ::Window xwindow = 0;  // the X window under it, 0 when not on X11
    bool xgone = false;    // destroyed from outside: closed once
#endif
    std::vector<SDL_Rect> changed;  // rectangles of the surface not yet shown
};

SdlWindow* Native(HWND w) { return static_cast<SdlWindow*>(w->native); }

#ifdef DM_PLATFORM_X11
XErrorHandler gPreviousXErrorHandler = nullptr;

// SDL wakes its event wait by sending an event to a window through a second
// connection; when that window has just been destroyed (the debug console at the
// close) the server answers BadWindow, and Xlib's default handler would end the
// program with code 1. A window destroyed by another client gets the frames sent
// before its close is seen, answered with BadDrawable. Such errors are of no
// consequence; every other error goes to the handler that was there before.
int OnXError(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return gPreviousXErrorHandler ? gPreviousXErrorHandler(display, error) : 0;
}

// The connection to the X server is gone (the server ended, or the window was
// killed through it). Xlib's own handler would call exit(), whose clean-up closes
// SDL's video, which waits on the dead connection for good; nothing of the window
// system can be used any more, so the process ends here.
int OnXIOError(Display* display)
{
    PlatDisplayLost(display ? DisplayString(display) : nullptr);
}
#endif

class SdlBackend : public PlatBackend {
public:
    SdlBackend()
    {
        const char* scale = std::getenv("DRAVIMONT_SCALE");
        if (scale) scale_ = std::max(1, std::min(8, std::atoi(scale)));
        const char* nobox = std::getenv("DRAVIMONT_NOBOX");
        boxesToStderr_ = nobox && std::string(nobox) == "1";
    }
    ~SdlBackend() override
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(0) == 0) SDL_Quit();  // the last user also ends SDL's own services
    }

    bool Headless() const override { return false; }

    DWORD Now() override
    {
        // Milliseconds of the monotonic clock plus a base far above 2,000; never 0.
        DWORD t = static_cast<DWORD>(SDL_GetTicks64()) + 0x00100000u;
        return t ? t : 1;
    }

    void Created(HWND w) override
    {
        // A top-level window gets its window on screen when it is first visible;
        // child controls are drawn into their parent's frame.
        if (w->visible && !w->parent) MakeNative(w, true);
    }

    void Destroyed(HWND w) override
    {
        SdlWindow* native = Native(w);
        if (!native) return;
        if (native->window) SDL_DestroyWindow(native->window);
        delete native;
        w->native = nullptr;
    }

    void Shown(HWND w) override
    {
        if (w->parent) return;
        // SW_SHOWNOACTIVATE: the window appears without taking the focus. Without a
        // window manager SDL gives a window it shows the input focus itself, so the
        // focus is handed back to the window that had it.
        bool keepFocus = w->visible && w->noActivate;
        SDL_Window* focused = keepFocus ? SDL_GetKeyboardFocus() : nullptr;
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, keepFocus ? "1" : "0");
        SdlWindow* native = Native(w);
        if (w->visible && !native) {
            MakeNative(w, false);  // created hidden: its window appears at its own position
        } else if (native && native->window) {
            if (w->visible) {
                SDL_ShowWindow(native->window);
            } else {
                SDL_HideWindow(native->window);
            }
        }
        if (focused) GiveFocus(focused);
    }

    void Titled(HWND w) override
    {
        if (SdlWindow* native = Native(w); native && native->window) {
            SDL_SetWindowTitle(native->window, ToUtf8(w->title).c_str());
        }
    }

    void Resized(HWND w) override
    {
        SdlWindow* native = Native(w);
        if (!native || !native->window) return;
        const int width = std::max(w->width, 1), height = std::max(w->height, 1);
        SDL_SetWindowSize(native->window, width * scale_, height * scale_);
        int desktopWidth = 0, desktopHeight = 0;
        DesktopSize(desktopWidth, desktopHeight);
        SDL_SetWindowPosition(native->window, PlatScaledPosition(w->x, width, scale_, desktopWidth),
                              PlatScaledPosition(w->y, height, scale_, desktopHeight));
        if (w->width > 0 && w->height > 0) Updated(w, RECT{0, 0, w->width, w->height});
    }

    void Focused(HWND w) override
    {
        if (SdlWindow* native = Native(w); native && native->window) SDL_RaiseWindow(native->window);
    }

    void Captured(bool on) override { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }

    void Updated(HWND w, const RECT& r) override
    {
        SdlWindow* native = Native(w);
        if (!native || !native->window || w->surface.empty()) return;
        SDL_Surface* surface = SDL_GetWindowSurface(native->window);  // made again after a resize
        if (!surface || !SurfaceTable(surface)) return;
        // Only what both the frame and the surface hold.
        RECT clip{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0),
                  std::min<LONG>({r.right, w->width, surface->w / scale_}),
                  std::min<LONG>({r.bottom, w->height, surface->h / scale_})};
        if (clip.right <= clip.left || clip.bottom <= clip.top) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        PlatScaledCopy(table_, w->surface.data(), w->width, clip, scale_, static_cast<uint8_t*>(surface->pixels),
                       surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        native->changed.push_back(SDL_Rect{static_cast<int>(clip.left) * scale_, static_cast<int>(clip.top) * scale_,
                                           static_cast<int>(clip.right - clip.left) * scale_,
                                           static_cast<int>(clip.bottom - clip.top) * scale_});
    }

    void Present(HWND w) override
    {
        SdlWindow* native = Native(w);
        if (!native || !native->window || native->changed.empty()) return;
        SDL_UpdateWindowSurfaceRects(native->window, native->changed.data(), static_cast<int>(native->changed.size()));
        native->changed.clear();
    }

    void Poll() override
    {
        // Asking the window system costs a few system calls: at most once per
        // millisecond (the wait below has just asked when it returns).
        Uint64 now = SDL_GetTicks64();
        if (now == lastPump_) return;
        lastPump_ = now;
        SDL_PumpEvents();
        Drain();
    }

    void Wait(DWORD milliseconds) override
    {
        SDL_Event event;
        int timeout = milliseconds == INFINITE_WAIT ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, 1u << 30));
        if (SDL_WaitEventTimeout(&event, timeout)) Translate(event);
        lastPump_ = SDL_GetTicks64();
        Drain();
    }

    int Box(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type) override
    {
        std::string utfCaption = ToUtf8(caption);
        std::string utfText = ToUtf8(text);
        if (!boxesToStderr_) {
            Uint32 flags = (type & 0xF0) == MB_ICONWARNING ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
            SDL_Window* parent = owner && Native(owner) ? Native(owner)->window : nullptr;
            if (SDL_ShowSimpleMessageBox(flags, utfCaption.c_str(), utfText.c_str(), parent) == 0) return IDOK;
        }
        std::fprintf(stderr, "%s\n\n%s\n", utfCaption.c_str(), utfText.c_str());
        return IDOK;
    }

    void DesktopSize(int& width, int& height) override
    {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        } else {
            width = 1024;
            height = 768;
        }
    }

private:
    int scale_ = 1;
    bool boxesToStderr_ = false;
    Uint64 lastPump_ = 0;
    PlatPixelTable table_;
    Uint32 tableFormat_ = SDL_PIXELFORMAT_UNKNOWN;

    // The pixel table of a surface's format, made when the format is first seen.
    bool SurfaceTable(const SDL_Surface* surface)
    {
        const SDL_PixelFormat* format = surface->format;
        if (format->format == tableFormat_) return true;
        const int bpp = format->BytesPerPixel;
        if (bpp < 2 || bpp > 4 || SDL_ISPIXELFORMAT_INDEXED(format->format)) return false;
        table_ = PlatMakePixelTable(bpp, format->Rmask, format->Gmask, format->Bmask, format->Amask);
        tableFormat_ = format->format;
        return true;
    }

    // SDL asks for the focus with the time of the window's last input, which the
    // X server ignores when the focus moved later (as it did when SDL showed the
    // new window), so on X11 the request is made for the present time.
    static void GiveFocus(SDL_Window* window)
    {
#ifdef DM_PLATFORM_X11
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
            XSetInputFocus(info.info.x11.display, info.info.x11.window, RevertToParent, CurrentTime);
            XFlush(info.info.x11.display);
            return;
        }
#endif
        SDL_SetWindowInputFocus(window);
    }

    void MakeNative(HWND w, bool centred)
    {
        auto native = new SdlWindow;
        w->native = native;
        int x = centred ? SDL_WINDOWPOS_CENTERED : w->x, y = centred ? SDL_WINDOWPOS_CENTERED : w->y;
        native->window = SDL_CreateWindow(ToUtf8(w->title).c_str(), x, y, std::max(w->width, 1) * scale_,
                                          std::max(w->height, 1) * scale_, 0);
        if (!native->window) {
            // Not asked to run headless, and no window to show: say so rather than run unseen.
            std::fprintf(stderr, "Cannot open a window (%s). Set DRAVIMONT_HEADLESS=1 to run without one.\n",
                         SDL_GetError());
            std::exit(EXIT_FAILURE);
        }
        native->id = SDL_GetWindowID(native->window);
#ifdef DM_PLATFORM_X11
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(native->window, &info) && info.subsystem == SDL_SYSWM_X11)
            native->xwindow = info.info.x11.window;
#endif
        if (w->width > 0 && w->height > 0) Updated(w, RECT{0, 0, w->width, w->height});
    }

    // Translates the events SDL has queued, without asking the window system again.
    void Drain()
    {
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(event);
    }

    HWND Find(Uint32 id)
    {
        for (auto& w : S().windows) {
            if (w->alive && Native(w.get()) && Native(w.get())->id == id) return w.get();
        }
        return nullptr;
    }

    LPARAM Position(int x, int y) { return PlatStylusPosition(x, y, scale_); }

    void Translate(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_WINDOWEVENT: {
            HWND w = Find(event.window.windowID);
            if (!w) return;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: PostInput(w, WM_CLOSE, 0, 0); break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // The window shows again what it holds (the frame's copy only
                // passes on what changed, and a repaint may change nothing).
                if (w->width > 0 && w->height > 0) {
                    Updated(w, RECT{0, 0, w->width, w->height});
                    Present(w);
                }
                InvalidateRect(w, nullptr, TRUE);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (S().focus != w) {
                    S().focus = w;
                    PostInput(w, WM_SETFOCUS, 0, 0);
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (S().focus == w) {
                    S().focus = nullptr;
                    PostInput(w, WM_KILLFOCUS, 0, 0);
                }
                break;
            default: break;
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            HWND w = Find(event.key.windowID);
            if (!w) w = S().focus;
            int vk = PlatVirtualKey(event.key.keysym.scancode);
            if (!w || !vk) return;
            PlatKeyMessage key = PlatMakeKeyMessage(vk, event.key.keysym.scancode, event.type == SDL_KEYDOWN,
                                                    (event.key.keysym.mod & KMOD_ALT) != 0, event.key.repeat != 0);
            PostInput(w, key.message, static_cast<WPARAM>(vk), key.lParam);
            return;
        }
        case SDL_MOUSEMOTION: {
            HWND w = S().capture ? S().capture : Find(event.motion.windowID);
            if (!w) return;
            WPARAM buttons = (event.motion.state & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0;
            PostInput(w, WM_MOUSEMOVE, buttons, Position(event.motion.x, event.motion.y));
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT) return;
            HWND w = S().capture ? S().capture : Find(event.button.windowID);
            if (!w) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            PostInput(w, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, down ? MK_LBUTTON : 0,
                      Position(event.button.x, event.button.y));
            return;
        }
#ifdef DM_PLATFORM_X11
        case SDL_SYSWMEVENT: {
            // Another client of the X server destroyed the window (xdotool windowclose)
            // and left the connection open: SDL says nothing of it, and the program would
            // run on with no window. The connection still works, so the window is closed
            // as by its close button: the game ends as it does there.
            const SDL_SysWMmsg* msg = event.syswm.msg;
            if (!msg || msg->subsystem != SDL_SYSWM_X11 || msg->msg.x11.event.type != DestroyNotify) return;
            const ::Window gone = msg->msg.x11.event.xdestroywindow.window;
            for (auto& w : S().windows) {
                SdlWindow* native = Native(w.get());
                if (!w->alive || !native || native->xwindow != gone || native->xgone) continue;
                native->xgone = true;
                PostInput(w.get(), WM_CLOSE, 0, 0);
                OutputDebugStringW(L"close: the window was destroyed from outside\n");
            }
            return;
        }
#endif
        default: return;  // SDL_QUIT included: closing is the window's WM_CLOSE
        }
    }
};

}  // namespace

std::unique_ptr<PlatBackend> plat::MakeSdlBackend(std::string& why)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window surface stays in memory and goes to the X server as it is; SDL
    // would otherwise show it through a GL renderer (a driver and its threads).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef DM_PLATFORM_X11
    // Set before SDL starts: SDL chains its own handler to it and puts it back
    // when it closes its connections, where a late error is read.
    if (!gPreviousXErrorHandler) gPreviousXErrorHandler = XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXIOError);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // Without a display that answers SDL falls back to drivers that show nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy") {
        why = "no display answers; SDL chose its \"" + name + "\" video driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
#ifdef DM_PLATFORM_X11
    XSetIOErrorHandler(OnXIOError);  // again, should SDL's start have set its own
    // The X server's events come as SDL_SYSWMEVENT too, for a window's DestroyNotify.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
    return std::make_unique<SdlBackend>();
}
