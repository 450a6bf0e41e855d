#include "base/core/cvwndproc.h"

#include "base/core/cvconsole.h"
#include "base/core/cvengine.h"
#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/core/cvstockseam.h"
#include "base/libc/cvvariant.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdio>

volatile int CvWindowProcDepth = 0;

namespace {

constexpr int kNoKey = 132;  // never delivered to a screen

struct ProcDepth {
    ProcDepth() { CvWindowProcDepth = CvWindowProcDepth + 1; }
    ~ProcDepth() { CvWindowProcDepth = CvWindowProcDepth - 1; }
};

// The state of the current screen, read afresh: a screen operation may have
// switched screens.
CVSCREENSTATE* CurrentState() { return CvCurrentScreen ? CvCurrentScreen->pCurrentState : nullptr; }

void InvalidateFirstWindow(CVSCREEN* screen)
{
    if (screen->Windows.Count() > 0) screen->Windows[0]->InvalidateAll();
}

// Set once F4 or F5 has replaced the game title with the debug title; a new main
// window starts with the game title again.
bool gDebugTitleShown = false;

void SetDebugTitle(HWND window)
{
    SetWindowTextW(window, CvPaused ? L"Corvane - Paused" : CvSlowMode ? L"Corvane - Slow" : L"Corvane");
    gDebugTitleShown = true;
}

// Runs one clock of the current screen: ticks while its due time lies before now.
// Every read of the screen goes through CvCurrentScreen, so a switch inside a tick
// hands the rest to the new screen (whose clocks are not behind).
int RunClock(DWORD now, bool second)
{
    int ticks = 0;
    CVSCREEN* screen = CvCurrentScreen;
    DWORD& next = second ? screen->NextTick2 : screen->NextTick;
    // An interval below 1 ms counts as 1 ms here as in the loop below, so an unset or
    // far-behind clock runs its one tick whatever its interval.
    int interval = std::max(second ? screen->Interval2 : screen->Interval, 1);
    if (next == 0 || next < now - 2000) next = now - static_cast<DWORD>(interval);
    for (;;) {
        screen = CvCurrentScreen;
        if (!screen) break;
        DWORD& due = second ? screen->NextTick2 : screen->NextTick;
        if (due == 0 || due >= now) break;
        CvCheckMemory();
        // An interval below 1 ms would never let the clock catch up: it counts as 1 ms.
        int interval = std::max(second ? screen->Interval2 : screen->Interval, 1);
        due += static_cast<DWORD>(interval) * (CvSlowMode ? 10 : 1);
        if (second) {
            screen->Tick2();
            if (CVSCREENSTATE* state = CurrentState()) state->Tick2();
        } else {
            screen->Tick();
            if (CVSCREENSTATE* state = CurrentState()) state->Tick();
        }
        ++ticks;
    }
    return ticks;
}

// The frame timer. Each of its events used to re-arm it 5 ms ahead, so a tick ran
// at the first event of that 5 ms chain after its due time. It now sleeps through
// the events of the chain that would find no clock due: it is armed for the first
// point of the same chain (5 ms steps from its last event) at which the earlier
// clock is due, so every tick runs at the same time as before while the window
// wakes only for it or for input. While no clock can run (no screen, paused, or
// hidden) every point of the chain is kept.
constexpr DWORD kFrameStep = 5;
bool gFrameTimerOn = false;  // started by the start-up timer
DWORD gFrameChain = 0;       // the time of the frame timer's last event

// Whether a is before b on the wrapping tick count.
bool Before(DWORD a, DWORD b) { return static_cast<int32_t>(a - b) < 0; }

// The time at which the current screen's clock next ticks: RunClock ticks a clock
// whose due time lies before now, and at once when it is unset or over 2,000 ms
// behind.
DWORD ClockWake(DWORD due, DWORD now)
{
    if (due == 0 || Before(due, now - 2000)) return now;
    return due + 1;
}

void StartFrameChain(HWND window, DWORD now)
{
    gFrameChain = now;
    gFrameTimerOn = true;
    SetTimer(window, CV_TIMER_FRAME, kFrameStep, nullptr);
}

LRESULT OnTimer(HWND window, WPARAM id)
{
    if (CvHidden && !CvRunHidden) return 0;
    CvCheckMemory();
    if (CvPaused) return 0;
    CvEventHook();
    if (id == CV_TIMER_STARTUP) {
        KillTimer(window, CV_TIMER_STARTUP);
        if (!CvEngineStart()) DestroyWindow(window);
        StartFrameChain(window, GetTickCount());
        CvLoadKeyMap();
        return 0;
    }
    if (!CvCurrentScreen) return 1;
    DWORD now = GetTickCount();
    int ticks = RunClock(now, false);
    if (CvCurrentScreen) ticks += RunClock(now, true);
    if (ticks > 0 && !CvHidden && CvCurrentScreen) CvPaintScreen();
    CvCheckMemory();
    CvBusyHook(0);
    return 1;
}

void DeliverKey(int type, int vk)
{
    int gameKey = CvMapGameKey(vk);
    CVSCREEN* screen = CvCurrentScreen;
    if (screen && vk != kNoKey && screen->TakeKey(type, vk)) {
        screen->SetKeyState(type, gameKey, vk);
        screen->OnKey(type, gameKey, vk);
        if (CVSCREENSTATE* state = CurrentState()) state->OnKey(type, gameKey, vk);
    }
    CvEventHook();
}

void OnKeyDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CvEventHook();
    CvCheckMemory();
    // A debug key's press stops here, but it was pressed on this screen: its release
    // still reaches the screen.
    if (wParam >= 112 && wParam <= 120 && wParam != 118 && CvCurrentScreen)
        CvCurrentScreen->TakeKey(CV_KEY_DOWN, static_cast<int>(wParam));
    switch (wParam) {
    case 112: CvDumpScreen(); return;
    case 113: CvDumpSpriteStock(); return;
    case 114: CvDumpBitmapStock(); return;
    case 115:
        CvPaused = !CvPaused;
        SetDebugTitle(window);
        return;
    case 116:
        CvSlowMode = !CvSlowMode;
        SetDebugTitle(window);
        return;
    case 117: CvReloadBitmaps(); return;
    case 119: CvScreenshotRequest = 1; return;
    case 120:
        CvConsoleVisible = !CvConsoleVisible;
        ShowWindow(CvConsoleWindow, CvConsoleVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
        return;
    default: break;
    }
    int vk = CvTranslateKey(message, static_cast<int>(wParam), lParam);
    if (vk == 0) return;
    DeliverKey(CV_KEY_DOWN, vk);
}

void OnKeyUp(UINT message, WPARAM wParam, LPARAM lParam)
{
    int vk = CvTranslateKey(message, static_cast<int>(wParam), lParam);
    if (vk == 0) return;
    CvCheckMemory();
    CvEventHook();
    DeliverKey(CV_KEY_UP, vk);
}

void OnStylus(HWND window, UINT message, LPARAM lParam)
{
    CvCheckMemory();
    int x = static_cast<int>(lParam & 0xFFFF);
    int y = static_cast<int>((lParam >> 16) & 0xFFFF);
    CvRotateStylus(&x, &y);
    CVSCREEN* screen = CvCurrentScreen;

    if (!CvGetVariantTable().stylusFollowsPress) {
        // Every event goes to the current screen; no owner is recorded.
        int type = message == WM_LBUTTONDOWN ? CV_STYLUS_DOWN : message == WM_LBUTTONUP ? CV_STYLUS_UP : CV_STYLUS_MOVE;
        if (message == WM_LBUTTONDOWN) SetCapture(window);
        if (message == WM_LBUTTONUP) ReleaseCapture();
        if (!screen) return;
        screen->OnStylus(type, x, y, -1);
        if (CVSCREENSTATE* state = CurrentState()) state->OnStylus(type, x, y, -1);
        return;
    }

    switch (message) {
    case WM_LBUTTONDOWN:
        SetCapture(window);
        if (!screen) return;
        CvStylusScreen = screen;
        screen->OnStylus(CV_STYLUS_DOWN, x, y, -1);
        if (screen->pCurrentState) {
            CvStylusState = screen->pCurrentState;
            CvStylusState->OnStylus(CV_STYLUS_DOWN, x, y, -1);
        }
        return;
    case WM_MOUSEMOVE:
        if (!screen || screen != CvStylusScreen) return;
        screen->OnStylus(CV_STYLUS_MOVE, x, y, -1);
        if (screen->pCurrentState && screen->pCurrentState == CvStylusState) {
            screen->pCurrentState->OnStylus(CV_STYLUS_MOVE, x, y, -1);
        }
        return;
    default:  // WM_LBUTTONUP
        ReleaseCapture();
        if (!screen || screen != CvStylusScreen) return;
        screen->OnStylus(CV_STYLUS_UP, x, y, -1);
        if (screen->pCurrentState && screen->pCurrentState == CvStylusState) {
            screen->pCurrentState->OnStylus(CV_STYLUS_UP, x, y, -1);
        }
        CvStylusScreen = nullptr;
        CvStylusState = nullptr;
        return;
    }
}

LRESULT OnSetFocus(HWND window)
{
    if (CvHidden) {
        CvHidden = 0;
        SetWindowPos(window, HWND_TOP, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                     SWP_NOMOVE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        ShowWindow(window, SW_SHOW);
        CvShowHook();
        return 1;
    }
    if (CvPaused) {
        CvPaused = 0;
        // The debug title follows the pause that the focus has just ended.
        if (gDebugTitleShown) SetDebugTitle(window);
        ShowWindow(window, SW_SHOW);
        if (CvCurrentScreen) InvalidateFirstWindow(CvCurrentScreen);
    }
    return 0;
}

void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (CvCurrentScreen && CvCurrentScreen->Windows.Count() > 0) {
        InvalidateFirstWindow(CvCurrentScreen);
        CvPaintScreen();
    } else {
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    EndPaint(window, &paint);
}

void OnClose(HWND window)
{
    if (CvConsoleWindow) {
        DestroyWindow(CvConsoleWindow);
        CvConsoleWindow = nullptr;
    }
    CvEngineStop();
    CvCurrentScreen = nullptr;
    // The stylus owner of the first game stays recorded after a screen switch until
    // the next down; its screens are gone now, and a screen of a restarted pass may
    // sit at the same address: forget the owner with them.
    CvStylusScreen = nullptr;
    CvStylusState = nullptr;
    DestroyWindow(window);
}

}  // namespace

void CvArmFrameTimer()
{
    if (!gFrameTimerOn || !CvMainWindow) return;
    const DWORD now = GetTickCount();
    DWORD wake = now;
    const bool running = CvCurrentScreen && !CvPaused && !(CvHidden && !CvRunHidden);
    if (running) {
        const DWORD first = ClockWake(CvCurrentScreen->NextTick, now);
        const DWORD second = ClockWake(CvCurrentScreen->NextTick2, now);
        wake = Before(second, first) ? second : first;
    }
    // The first point of the chain at or after the wake, and not before now: a
    // point passed while the clocks were not due comes at once.
    DWORD steps = 1;
    if (running && Before(gFrameChain + kFrameStep, wake)) steps = (wake - gFrameChain + kFrameStep - 1) / kFrameStep;
    DWORD at = gFrameChain + steps * kFrameStep;
    if (Before(at, now)) at = now;
    SetTimer(CvMainWindow, CV_TIMER_FRAME, at - now, nullptr);
}

namespace {

const char* const kIntroduction[] = {
    "Corvane Debug Console 0.3", "F1 - Window/Layer/Sprite dump", "F2 - Sprite stock dump",
    "F3 - Bitmap stock dump",    "F4 - Pause game",              "F5 - Slow game",
    "F8 - Take screenshot",      "F9 - Show/Hide this window",
};

}  // namespace

LRESULT CvWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ProcDepth depth;
    switch (message) {
    case WM_CREATE:
        CvMainWindow = window;
        gFrameTimerOn = false;
        gDebugTitleShown = false;
        SetTimer(window, CV_TIMER_SLOW, 5000, nullptr);
        SetTimer(window, CV_TIMER_STARTUP, 100, nullptr);
        for (const char* line : kIntroduction) CvConsolePrintA(line);
        return 1;
    case WM_TIMER: {
        const LRESULT result = OnTimer(window, wParam);
        if (wParam == CV_TIMER_FRAME && gFrameTimerOn) gFrameChain = GetTickCount();
        CvArmFrameTimer();
        return result;
    }
    case WM_PAINT:
        OnPaint(window);
        return 1;
    case WM_ERASEBKGND:
        if (CvCurrentScreen) CvCurrentScreen->DirtyGrid.MarkAll();
        return 1;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(window, message, wParam, lParam);
        return 1;
    case WM_KEYUP:
        OnKeyUp(message, wParam, lParam);
        return 1;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        OnStylus(window, message, lParam);
        return 1;
    case WM_KILLFOCUS:
        if (CvHidden) return 1;
        CvPaused = 1;
        return 0;
    case WM_SETFOCUS:
        return OnSetFocus(window);
    case WM_CLOSE:
        OnClose(window);
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 1;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        wchar_t text[128];
        std::swprintf(text, 128, L"WM_NOTIFY (ctl: %08x), code: %08x, from: %08x, %08x\n",
                      static_cast<unsigned>(wParam), header ? header->code : 0u,
                      header ? static_cast<unsigned>(reinterpret_cast<uintptr_t>(header->hwndFrom)) : 0u,
                      header ? static_cast<unsigned>(header->idFrom) : 0u);
        OutputDebugStringW(text);
        return 1;
    }
    case WM_IME_SETCONTEXT:
        if (wParam == 1 && static_cast<uint32_t>(lParam) == 0xC000000Fu) SetForegroundWindow(window);
        return DefWindowProcW(window, message, wParam, lParam);
    case CV_MSG_ACTIVATE:
        SetForegroundWindow(window);
        SetFocus(window);
        return 0;
    case 6025:
    case 6026:
        return 1;
    case CV_MSG_PCCOMMAND:
        CvPcCommand(window, static_cast<short>(wParam & 0xFFFF), lParam);
        return 1;
    case CV_MSG_TRAYICON:
        if (wParam == CV_TRAYICON_ID && lParam == WM_LBUTTONDOWN) {
            ShowWindow(CvMainWindow, SW_SHOW);
            SetForegroundWindow(CvMainWindow);
        }
        return 1;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
