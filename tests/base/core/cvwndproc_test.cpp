/*
 * Drives CvWindowProc with SendMessageW on a headless platform. It checks the frame clock's
 * catch-up rules, slow mode, screen switches inside a tick, pause and hidden gating, start-up and
 * close, painting, debug and game keys, stylus routing for both game variants, and focus and tray
 * handling. Before each test WindowProcTest resets the engine, registers the main and console
 * window classes, creates both windows and makes a RecordingScreen current. TearDown shuts the
 * platform and frees what the engine start made. Results are read from the screen's tick, paint
 * and event records and from the engine globals.
 */
#include "base/core/cvwndproc.h"

#include "base/core/cvconsole.h"
#include "base/core/cvglobals.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/base/core/enginetest.h"

#include <gtest/gtest.h>

#include <memory>

using namespace enginetest;

namespace {

class WindowProcTest : public ::testing::Test {
protected:
    // A fresh RecordingScreen for each test, owned by the fixture and made current by Start.
    std::unique_ptr<RecordingScreen> screen = std::make_unique<RecordingScreen>("first");

    // Every test starts as Game1. The Game2 test calls Start again.
    void SetUp() override { Start(CvVariant::Game1); }
    void TearDown() override
    {
        // The current-screen pointer is cleared before the fixture frees the screen, so the global
        // never points at freed memory.
        CvCurrentScreen = nullptr;
        PlatShutdown();
        // What a start-up timer's engine start made (the tests run it without the
        // stop), so that the next test of the process starts from nothing.
        delete CvFileSys;
        CvFileSys = nullptr;
        CvDeleteStocks();
    }

    void Start(CvVariant variant)
    {
        ResetEngine(variant);
        // Both classes must be registered under these names before CreateWindowExW can create
        // windows of them.
        WNDCLASSW main{};
        main.lpfnWndProc = CvWindowProc;
        main.lpszClassName = L"Corvane";
        RegisterClassW(&main);
        WNDCLASSW console{};
        console.lpfnWndProc = CvConsoleProc;
        console.lpszClassName = L"Debug";
        RegisterClassW(&console);
        // The console is created before the main window, because the main window's creation prints
        // the introduction into the console.
        CvConsoleWindow = CreateWindowExW(0, L"Debug", L"Corvane Debug", WS_SYSMENU, 0, 0, 400, 600, nullptr,
                                          nullptr, nullptr, nullptr);
        CreateWindowExW(0, L"Corvane", CvGameTitle(), WS_VISIBLE | WS_SYSMENU, 0, 0, 10, 10, nullptr, nullptr,
                        nullptr, nullptr);
        // The CreateWindowExW result is discarded, so this checks that the window procedure stored
        // the handle itself while handling creation.
        ASSERT_NE(CvMainWindow, nullptr);
        CvCurrentScreen = screen.get();
    }

    static LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageW(CvMainWindow, message, wParam, lParam);
    }
    static LRESULT FrameTimer() { return Send(WM_TIMER, CV_TIMER_FRAME); }
    // Packs x into the low 16 bits and y into the high 16 bits, as mouse messages carry them. An x
    // of -3 becomes 0xFFFD, read back as 65533.
    static LPARAM At(int x, int y) { return static_cast<LPARAM>(((y & 0xFFFF) << 16) | (x & 0xFFFF)); }
};

// ---- The clock step -------------------------------------------------------------

struct ClockCase {
    const char* name;
    // Interval given to the screen's first clock, in milliseconds.
    int interval;
    int behind;          // NextTick = now - behind (0: the clock is unset)
    // When set, NextTick is 0 rather than derived from behind.
    bool unset;
    // Number of first-clock ticks the frame event must run.
    int ticks;
    int endsAfterNow;    // NextTick - now after the event
};

class ClockTest : public WindowProcTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, CatchUpAndRestartRules)
{
    const ClockCase& c = GetParam();
    DWORD now = GetTickCount();
    screen->Interval = c.interval;
    screen->NextTick = c.unset ? 0 : now - c.behind;
    screen->NextTick2 = now + 50;  // clock 2 is not due
    EXPECT_EQ(FrameTimer(), 1);
    EXPECT_EQ(screen->ticks, c.ticks);
    // The difference is cast to a signed type, so a NextTick that ends before now reads as a
    // negative number.
    EXPECT_EQ(static_cast<int32_t>(screen->NextTick - now), c.endsAfterNow);
    EXPECT_EQ(screen->ticks2, 0);
    EXPECT_EQ(screen->paints, c.ticks > 0 ? 1 : 0);  // painted once, only after ticks
}

// A tick runs while NextTick is before now, and each tick advances NextTick by the interval. With
// 20 ms and 150 behind, ticks run at -150, -130 and so on up to -10, which is 8 ticks ending at
// +10. 2000 behind gives 100 ticks ending exactly at now. Past 2000 behind, one tick runs and the
// clock restarts at now. An unset clock also runs once. A zero or negative interval counts as 1
// ms, so 5 behind gives 5 ticks.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockTest,
    ::testing::Values(ClockCase{"CatchUp150", 20, 150, false, 8, 10},
                      ClockCase{"Behind2001RunsOne", 20, 2001, false, 1, 0},
                      ClockCase{"Behind2000CatchesUp", 20, 2000, false, 100, 0},
                      ClockCase{"UnsetRunsOne", 100, 0, true, 1, 0},
                      ClockCase{"DueNowRunsNone", 20, 0, false, 0, 0},
                      ClockCase{"NotYetDue", 20, -30, false, 0, 30},
                      ClockCase{"ZeroIntervalCountsAsOneMs", 0, 5, false, 5, 0},
                      ClockCase{"NegativeIntervalCountsAsOneMs", -20, 3, false, 3, 0},
                      ClockCase{"UnsetZeroIntervalRunsOne", 0, 0, true, 1, 0},
                      ClockCase{"UnsetNegativeIntervalRunsOne", -20, 0, true, 1, 0},
                      ClockCase{"ZeroIntervalFarBehindRunsOne", 0, 2001, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Clock 2 has a 10 ms interval and is 25 ms behind, so it ticks at -25, -15 and -5: three ticks.
// Clock 1 is not due and does not tick. One paint follows.
TEST_F(WindowProcTest, SecondClockAndTheStateTickToo)
{
    RecordingState state;
    screen->pCurrentState = &state;
    DWORD now = GetTickCount();
    screen->Interval = 1000;
    screen->NextTick = now + 1;
    screen->Interval2 = 10;
    screen->NextTick2 = now - 25;
    FrameTimer();
    EXPECT_EQ(screen->ticks, 0);
    EXPECT_EQ(screen->ticks2, 3);
    EXPECT_EQ(screen->paints, 1);
    screen->pCurrentState = nullptr;
}

TEST_F(WindowProcTest, SlowModeTicksEveryTenIntervalsAndTitles)
{
    // F5 turns slow mode on, which both sets the flag and changes the title.
    Send(WM_KEYDOWN, VK_F5);
    EXPECT_EQ(CvSlowMode, 1);
    EXPECT_EQ(Title(), L"Corvane - Slow");
    screen->Interval = 20;
    screen->Interval2 = 100000;
    screen->NextTick = GetTickCount();
    screen->NextTick2 = GetTickCount() + 100000;
    // Slow mode stretches the 20 ms interval to 200 ms. Stepping through 1000 ms, 5 ms at a time,
    // yields five ticks.
    for (int t = 0; t < 1000; t += 5) {
        headless::Advance(5);
        FrameTimer();
    }
    EXPECT_EQ(screen->ticks, 5);  // one per 200 ms
    Send(WM_KEYDOWN, VK_F5);
    EXPECT_EQ(Title(), L"Corvane");
}

// The first tick switches the current screen. The remaining catch-up ticks of clock 1 and the due
// clock 2 of the old screen are skipped. The new screen's clocks restart at now, so it only paints
// in this event. Once 5 ms have passed, each of its clocks ticks once.
TEST_F(WindowProcTest, ScreenSwitchInsideATickEndsBothLoops)
{
    RecordingScreen next("next");
    DWORD now = GetTickCount();
    screen->Interval = 20;
    screen->NextTick = now - 150;
    screen->NextTick2 = now - 150;
    screen->onTick = [&] {
        CvCurrentScreen = &next;  // as the game's screen switch does
        CvRestartScreenTimers();
    };
    FrameTimer();
    EXPECT_EQ(screen->ticks, 1);
    EXPECT_EQ(screen->ticks2, 0);
    EXPECT_EQ(next.ticks + next.ticks2, 0);
    EXPECT_EQ(next.paints, 1);  // the paint pass runs on the new screen
    EXPECT_EQ(next.NextTick, now);

    headless::Advance(5);
    FrameTimer();
    EXPECT_EQ(next.ticks, 1);
    EXPECT_EQ(next.ticks2, 1);
}

// While paused, and while hidden without CvRunHidden, the frame event returns 0 and runs nothing.
// Hidden with CvRunHidden ticks but paints nothing. With no current screen the event still returns
// 1.
TEST_F(WindowProcTest, TimerEventsWithoutScreenOrWhilePausedOrHidden)
{
    screen->NextTick = GetTickCount() - 50;
    CvPaused = 1;
    EXPECT_EQ(FrameTimer(), 0);
    CvPaused = 0;
    CvHidden = 1;
    EXPECT_EQ(FrameTimer(), 0);
    CvRunHidden = 1;
    EXPECT_EQ(FrameTimer(), 1);  // runs hidden, but paints nothing
    EXPECT_GT(screen->ticks, 0);
    EXPECT_EQ(screen->paints, 0);
    CvHidden = CvRunHidden = 0;
    CvCurrentScreen = nullptr;
    EXPECT_EQ(FrameTimer(), 1);
}

// The slow timer runs the same clock step: 30 ms behind at 10 ms per tick gives three ticks.
TEST_F(WindowProcTest, SlowTimerRunsTheClockStep)
{
    screen->NextTick = GetTickCount() - 30;
    screen->Interval = 10;
    EXPECT_EQ(Send(WM_TIMER, CV_TIMER_SLOW), 1);
    EXPECT_EQ(screen->ticks, 3);
}

// ---- Start-up, paint, close --------------------------------------------------------

TEST_F(WindowProcTest, CreateStartsTimersAndPrintsTheIntroduction)
{
    const std::wstring& text = ConsoleText();
    // The first line follows the control's initial text "Dump".
    EXPECT_EQ(text.find(L"DumpCorvane Debug Console 0.3\r\nF1 - Window/Layer/Sprite dump\r\n"), 0u);
    EXPECT_NE(text.find(L"F9 - Show/Hide this window\r\n"), std::wstring::npos);

    // Start-up waits while paused, then runs once and starts the frame timer.
    CvCurrentScreen = nullptr;
    CvPaused = 1;
    // While paused, the start-up timer returns without calling the game's create hook.
    EXPECT_EQ(Send(WM_TIMER, CV_TIMER_STARTUP), 0);
    EXPECT_EQ(gCreateCalls, 0);
    CvPaused = 0;
    EXPECT_EQ(Send(WM_TIMER, CV_TIMER_STARTUP), 0);
    // Unpaused, it calls the create hook once.
    EXPECT_EQ(gCreateCalls, 1);
    headless::Advance(5);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // the pending paint of the new window
    if (msg.message == WM_PAINT) {
        DispatchMessageW(&msg);
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    }
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, CV_TIMER_FRAME);
    // No start-up message arrives in the next 200 ms, which shows that the start-up timer fired
    // only once.
    headless::Advance(200);
    int startups = 0;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_TIMER && msg.wParam == CV_TIMER_STARTUP) ++startups;
        DispatchMessageW(&msg);
    }
    EXPECT_EQ(startups, 0);  // the start-up timer was killed
}

// A create hook returning 0 makes the start fail. The window is destroyed without the destroy
// hook, and handling WM_DESTROY posts the quit, so GetMessageW returns false.
TEST_F(WindowProcTest, FailedStartDestroysTheWindowWithoutClose)
{
    gCreate = [] { return 0; };
    Send(WM_TIMER, CV_TIMER_STARTUP);
    EXPECT_FALSE(IsWindow(CvMainWindow));
    EXPECT_EQ(gDestroyCalls, 0);
    MSG msg;
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));  // WM_DESTROY posted the quit
}

// WM_CLOSE calls the destroy hook once, clears the current screen and the console handle, destroys
// both windows and ends with a posted quit.
TEST_F(WindowProcTest, CloseStopsTheEngineAndDestroysBothWindows)
{
    HWND console = CvConsoleWindow;
    EXPECT_EQ(Send(WM_CLOSE), 1);
    EXPECT_EQ(gDestroyCalls, 1);
    EXPECT_EQ(CvCurrentScreen, nullptr);
    EXPECT_EQ(CvConsoleWindow, nullptr);
    EXPECT_FALSE(IsWindow(console));
    EXPECT_FALSE(IsWindow(CvMainWindow));
    MSG msg;
    EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
}

// The window is shrunk to 4 x 2 and painted white, so a black fill shows as all eight pixels
// turning 0. With no windows, the screen's paint is not called.
TEST_F(WindowProcTest, PaintFillsBlackWithoutWindowsAndRepaintsTheFirstWindow)
{
    SetWindowPos(CvMainWindow, nullptr, 0, 0, 4, 2, SWP_NOMOVE);
    HDC dc = GetDC(CvMainWindow);
    RECT all{0, 0, 4, 2};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(CvMainWindow, dc);
    Send(WM_PAINT);
    EXPECT_EQ(headless::WindowPixels(CvMainWindow), std::vector<uint16_t>(8, 0));
    EXPECT_EQ(screen->paints, 0);

    // With one window, WM_PAINT reaches the screen's paint and marks the screen grid dirty.
    // WM_ERASEBKGND returns 1 without erasing.
    auto* window = new CVWINDOW;
    screen->Windows.Add(window, 0);
    Send(WM_PAINT);
    EXPECT_EQ(screen->paints, 1);
    EXPECT_EQ(Send(WM_ERASEBKGND), 1);
    EXPECT_FALSE(screen->DirtyGrid.IsClean());
}

// ---- Keys ---------------------------------------------------------------------------

TEST_F(WindowProcTest, F4PausesWithTitleAlsoWithAltAndOnRepeats)
{
    // F4 toggles the pause and sets the debug title.
    Send(WM_KEYDOWN, VK_F4);
    EXPECT_EQ(CvPaused, 1);
    EXPECT_EQ(Title(), L"Corvane - Paused");
    Send(WM_KEYDOWN, VK_F4, KF_REPEAT_BIT);  // a held key toggles at the repeat rate
    EXPECT_EQ(CvPaused, 0);
    EXPECT_EQ(Title(), L"Corvane");
    Send(WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN_BIT);  // Alt+F4 pauses; the window stays
    EXPECT_EQ(CvPaused, 1);
    EXPECT_TRUE(IsWindow(CvMainWindow));
    CvSlowMode = 1;
    EXPECT_EQ(Title(), L"Corvane - Paused");  // pause wins over slow
    Send(WM_KEYDOWN, VK_F4);
    EXPECT_EQ(Title(), L"Corvane - Slow");
    EXPECT_TRUE(screen->events.empty());  // debug keys never reach a screen
}

TEST_F(WindowProcTest, DebugKeyDownsStopAndTheirUpsReachTheScreen)
{
    // Virtual keys 112 to 120 are F1 to F9. Every one except F7 is handled as a debug key and
    // never reaches the screen on key down.
    for (int vk : {112, 113, 114, 115, 116, 117, 119, 120}) Send(WM_KEYDOWN, vk);
    EXPECT_TRUE(screen->events.empty());
    EXPECT_EQ(CvScreenshotRequest, 1);
    EXPECT_EQ(CvConsoleVisible, 1);
    EXPECT_TRUE(IsWindowVisible(CvConsoleWindow));
    // After these keys the console holds only the screen dump line.
    EXPECT_EQ(ConsoleText(), L"Screen: first\r\n");  // F1 dumped the screen

    screen->events.clear();
    const std::vector<int> debugKeys{112, 113, 114, 115, 116, 117, 119, 120};
    // Key-ups of the same debug keys are passed on as type 2. The translated key equals the
    // virtual-key code.
    for (int vk : debugKeys) Send(WM_KEYUP, vk, KF_REPEAT_BIT | KF_UP_BIT);
    ASSERT_EQ(screen->events.size(), debugKeys.size());
    for (size_t i = 0; i < debugKeys.size(); ++i)
        EXPECT_EQ(screen->events[i], (Event{"key", 2, debugKeys[i], debugKeys[i], 0}));

    screen->events.clear();
    Send(WM_KEYDOWN, 118);  // F7 is an ordinary key
    EXPECT_EQ(screen->events, (std::vector<Event>{{"key", 1, 118, 118, 0}}));
}

TEST_F(WindowProcTest, KeysBecomeGameKeysWithHeldBits)
{
    RecordingState state;
    screen->pCurrentState = &state;
    // In each event the third field is the translated key and the fourth the virtual-key code.
    // VK_LEFT becomes key 0 (bit 1), 'A' becomes 65 (no bit) and 'B' becomes 15 (bit 0x8000).
    // After LEFT is released only 1 << 15 remains held.
    Send(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(screen->nHeldKeys, 1u);
    Send(WM_KEYDOWN, VK_LEFT, KF_REPEAT_BIT);  // auto-repeat of a plain key is dropped
    Send(WM_KEYDOWN, 'A');
    Send(WM_KEYDOWN, 'B');
    Send(WM_KEYUP, VK_LEFT, KF_REPEAT_BIT | KF_UP_BIT);
    Send(WM_KEYDOWN, 91);   // left Windows key: dropped
    Send(WM_KEYDOWN, 132);  // never delivered
    std::vector<Event> expected{{"key", 1, 0, 37, 0}, {"key", 1, 65, 65, 0}, {"key", 1, 15, 66, 0},
                                {"key", 2, 0, 37, 0}};
    EXPECT_EQ(screen->events, expected);
    // The same key events are also passed on to the current state.
    EXPECT_EQ(state.events, expected);
    EXPECT_EQ(screen->nHeldKeys, 1u << 15);
    screen->pCurrentState = nullptr;
}

TEST_F(WindowProcTest, AltHeldKeysArriveAsSystemKeysAndTheirSystemUpIsIgnored)
{
    // With Alt held, Space arrives as system key-downs and becomes game key 4. System repeats are
    // delivered, but the system key-up is not.
    Send(WM_SYSKEYDOWN, VK_SPACE, KF_ALTDOWN_BIT);
    Send(WM_SYSKEYDOWN, VK_SPACE, KF_ALTDOWN_BIT | KF_REPEAT_BIT);  // system repeats pass
    Send(WM_SYSKEYUP, VK_SPACE, KF_ALTDOWN_BIT | KF_REPEAT_BIT | KF_UP_BIT);
    EXPECT_EQ(screen->events.size(), 2u);
    EXPECT_EQ(screen->nHeldKeys, 1u << 4);  // held until a plain release
    // Only a plain key-up releases the held bit.
    Send(WM_KEYUP, VK_SPACE, KF_REPEAT_BIT | KF_UP_BIT);
    EXPECT_EQ(screen->nHeldKeys, 0u);
}

// ---- Stylus -------------------------------------------------------------------------

TEST_F(WindowProcTest, Game1StylusGoesOnlyToTheScreenThatGotTheDown)
{
    // Under Game1, moves with the button up are dropped. The down records the owning screen and
    // captures the mouse.
    Send(WM_MOUSEMOVE, 0, At(1, 2));  // button up: reaches no screen
    EXPECT_TRUE(screen->events.empty());
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 20));
    EXPECT_EQ(GetCapture(), CvMainWindow);
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(-3, 30));  // left of the client area: unsigned x
    Send(WM_LBUTTONUP, 0, At(12, 22));
    EXPECT_EQ(GetCapture(), nullptr);
    // Event types are 4 for down, 3 for move and 5 for up. After the up the owner is cleared and
    // the capture released.
    std::vector<Event> expected{{"stylus", 4, 10, 20, -1}, {"stylus", 3, 65533, 30, -1}, {"stylus", 5, 12, 22, -1}};
    EXPECT_EQ(screen->events, expected);
    EXPECT_EQ(CvStylusScreen, nullptr);

    // A switch between down and up: the up reaches no screen, the owner stays.
    RecordingScreen other("other");
    screen->events.clear();
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    // After the switch, neither the move nor the up reaches either screen. The original screen
    // stays recorded as the owner.
    CvCurrentScreen = &other;
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(2, 2));
    Send(WM_LBUTTONUP, 0, At(3, 3));
    EXPECT_EQ(screen->events.size(), 1u);
    EXPECT_TRUE(other.events.empty());
    EXPECT_EQ(CvStylusScreen, screen.get());
    CvCurrentScreen = nullptr;
}

TEST_F(WindowProcTest, Game1StylusOwnerDoesNotOutliveTheClose)
{
    // A down, then a screen switch: the owner stays recorded. The close deletes
    // every screen; a screen of the next pass (here at the same address) must not
    // receive moves with the button up nor an up without its down.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    RecordingScreen other("other");
    CvCurrentScreen = &other;
    // The close must forget the recorded stylus screen and state, or a later screen at the same
    // address could receive a stray move or up.
    Send(WM_CLOSE);
    // The main window is created again from the class registered in SetUp.
    CreateWindowExW(0, L"Corvane", CvGameTitle(), WS_VISIBLE | WS_SYSMENU, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                    nullptr);
    CvCurrentScreen = screen.get();
    screen->events.clear();
    Send(WM_MOUSEMOVE, 0, At(2, 2));
    Send(WM_LBUTTONUP, 0, At(3, 3));
    EXPECT_TRUE(screen->events.empty());
    EXPECT_EQ(CvStylusScreen, nullptr);
    EXPECT_EQ(CvStylusState, nullptr);
    CvCurrentScreen = nullptr;
}

TEST_F(WindowProcTest, Game1StylusStateMustMatchTheDownsState)
{
    RecordingState state, later;
    screen->pCurrentState = &state;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(1, 1));
    // The state changed after the down, so the move and the up reach the screen but not either
    // state.
    screen->pCurrentState = &later;
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(2, 2));
    Send(WM_LBUTTONUP, 0, At(3, 3));
    EXPECT_EQ(state.events.size(), 1u);
    EXPECT_TRUE(later.events.empty());
    EXPECT_EQ(screen->events.size(), 3u);
    screen->pCurrentState = nullptr;
}

TEST_F(WindowProcTest, Game2StylusAlwaysGoesToTheCurrentScreen)
{
    // Game2 records no owner: moves with the button up are delivered, and each event goes to
    // whichever screen is current at that moment.
    Start(CvVariant::Game2);
    Send(WM_MOUSEMOVE, 0, At(1, 2));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, At(3, 4));
    EXPECT_EQ(GetCapture(), CvMainWindow);
    RecordingScreen other("other");
    CvCurrentScreen = &other;
    Send(WM_LBUTTONUP, 0, At(5, 6));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(screen->events, (std::vector<Event>{{"stylus", 3, 1, 2, -1}, {"stylus", 4, 3, 4, -1}}));
    EXPECT_EQ(other.events, (std::vector<Event>{{"stylus", 5, 5, 6, -1}}));
    EXPECT_EQ(CvStylusScreen, nullptr);
    CvCurrentScreen = nullptr;
}

// ---- Focus --------------------------------------------------------------------------

TEST_F(WindowProcTest, FocusLossPausesAndRegainEndsEveryPause)
{
    auto* window = new CVWINDOW;
    window->SetSize(4, 2);
    screen->Windows.Add(window, 0);
    screen->NextTick = GetTickCount() - 10;
    // Losing focus pauses and returns 0. The frame timer then returns 0 and nothing ticks.
    EXPECT_EQ(Send(WM_KILLFOCUS), 0);
    EXPECT_EQ(CvPaused, 1);
    EXPECT_EQ(FrameTimer(), 0);
    EXPECT_EQ(screen->ticks, 0);
    // Regaining focus ends the pause, keeps the plain game title and invalidates the first window
    // whole.
    EXPECT_EQ(Send(WM_SETFOCUS), 0);
    EXPECT_EQ(CvPaused, 0);
    EXPECT_EQ(Title(), std::wstring(CvGameTitle()));  // no debug title before F4 or F5
    EXPECT_EQ(window->DirtyGrid.IsClean(), 0);  // the first window is invalidated whole
    FrameTimer();
    EXPECT_EQ(screen->ticks, 1);

    // A pause made with F4 ends too, and the debug title says so; the next F4
    // pauses again and its title says that.
    Send(WM_KEYDOWN, VK_F4);
    EXPECT_EQ(Title(), L"Corvane - Paused");
    Send(WM_KILLFOCUS);
    Send(WM_SETFOCUS);
    EXPECT_EQ(CvPaused, 0);
    EXPECT_EQ(Title(), L"Corvane");
    Send(WM_KEYDOWN, VK_F4);
    EXPECT_EQ(CvPaused, 1);
    EXPECT_EQ(Title(), L"Corvane - Paused");
    // This F4 ends the pause again, so the hidden-window part starts unpaused.
    Send(WM_KEYDOWN, VK_F4);

    // While hidden, focus loss does not pause and regaining it restores the window.
    CvHidden = 1;
    // While hidden, losing focus returns 1 without pausing. Regaining focus returns 1, unhides the
    // window and sizes it to the screen width.
    EXPECT_EQ(Send(WM_KILLFOCUS), 1);
    EXPECT_EQ(CvPaused, 0);
    EXPECT_EQ(Send(WM_SETFOCUS), 1);
    EXPECT_EQ(CvHidden, 0);
    EXPECT_EQ(headless::WindowWidth(CvMainWindow), GetSystemMetrics(SM_CXSCREEN));
}

TEST_F(WindowProcTest, AWindowShownFromTheTrayOrActivatedIsRestoredByTheFocus)
{
    // Hiding takes the focus away (no pause while hidden); bringing the window back
    // to the front gives it the focus again, which restores it at desktop size.
    CvHideWindow();
    EXPECT_EQ(CvPaused, 0);
    // A left click on the tray icon ID returns 1, shows the window and gives it the focus, which
    // restores it at desktop width.
    EXPECT_EQ(Send(CV_MSG_TRAYICON, CV_TRAYICON_ID, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(CvHidden, 0);
    EXPECT_EQ(GetFocus(), CvMainWindow);
    EXPECT_EQ(headless::WindowWidth(CvMainWindow), GetSystemMetrics(SM_CXSCREEN));

    CvHideWindow();
    CvPostActivate();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_TIMER) DispatchMessageW(&msg);
    EXPECT_EQ(CvHidden, 0);
    EXPECT_TRUE(IsWindowVisible(CvMainWindow));
    EXPECT_EQ(CvPaused, 0);
}

TEST_F(WindowProcTest, HidingAndTheTrayMessage)
{
    CvHideWindow();
    EXPECT_EQ(CvIsHidden(), 1);
    EXPECT_FALSE(IsWindowVisible(CvMainWindow));
    CvShowTrayIcon(1);
    EXPECT_EQ(Send(CV_MSG_TRAYICON, CV_TRAYICON_ID, WM_LBUTTONDOWN), 1);
    EXPECT_TRUE(IsWindowVisible(CvMainWindow));
    CvShowTrayIcon(0);
    EXPECT_EQ(Send(6025), 1);
    // CV_MSG_ACTIVATE returns 0 and hands the focus to the main window.
    EXPECT_EQ(Send(CV_MSG_ACTIVATE), 0);
    EXPECT_EQ(GetFocus(), CvMainWindow);
}

}  // namespace
