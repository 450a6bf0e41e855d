// How a program's start chooses its backend: headless on the real clock when asked
// (sleeping until its next timer), never invisibly without a display; SIGTERM and
// SIGINT closing the program's window; the end after the display's connection is lost.
#include "platform/headless.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <time.h>

#include <ctime>
#include <vector>

namespace {

std::vector<UINT> gMessages;

LRESULT Recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    gMessages.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND MakeWindow(DWORD style = WS_VISIBLE)
{
    WNDCLASSW cls{};
    cls.lpfnWndProc = Recording;
    cls.lpszClassName = L"StartTest";
    RegisterClassW(&cls);
    return CreateWindowExW(0, L"StartTest", L"t", style, 0, 0, 16, 16, nullptr, nullptr, nullptr, nullptr);
}

// WM_CLOSE messages among those that come without waiting (the others delivered).
int ClosesLeft()
{
    int closes = 0;
    MSG msg;
    for (int i = 0; i < 10 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (msg.message == WM_CLOSE) ++closes;
        DispatchMessageW(&msg);
    }
    return closes;
}

// The process's CPU time in milliseconds.
double CpuMs() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

class PlatStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PlatShutdown();
        gMessages.clear();
    }
    void TearDown() override
    {
        headless::Reset();
        signal(SIGTERM, SIG_DFL);
        signal(SIGINT, SIG_DFL);
    }
};

using PlatStartDeathTest = PlatStartTest;

TEST_F(PlatStartDeathTest, NoDisplayAndNotAskedForHeadlessSaysSoAndExits1)
{
    const struct {
        const char* headless;
        const char* display;
        const char* wayland;
    } cases[] = {{nullptr, nullptr, nullptr}, {"0", nullptr, nullptr}, {nullptr, "", ""}, {"", "", nullptr}};
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                auto set = [](const char* name, const char* value) {
                    if (value)
                        setenv(name, value, 1);
                    else
                        unsetenv(name);
                };
                set("DRAVIMONT_HEADLESS", c.headless);
                set("DISPLAY", c.display);
                set("WAYLAND_DISPLAY", c.wayland);
                PlatStart();
                std::exit(0);  // not reached: the start ends the process
            },
            ::testing::ExitedWithCode(1), "No display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
}

TEST_F(PlatStartDeathTest, ALostDisplayConnectionEndsTheProcessWithAReport)
{
    // What the X I/O error handler does: no clean-up that would wait on the dead connection.
    EXPECT_EXIT(PlatDisplayLost(":7"), ::testing::ExitedWithCode(1),
                "The connection to the display \":7\" was lost");
}

TEST_F(PlatStartTest, AskedForHeadlessRunsOnTheRealClockAndSleeps)
{
    setenv("DRAVIMONT_HEADLESS", "1", 1);
    EXPECT_FALSE(PlatStart());
    EXPECT_TRUE(headless::RealClock());
    HWND window = MakeWindow(0);
    ASSERT_NE(window, nullptr);
    // Four timer periods of 50 ms: the loop sleeps through them rather than spinning
    // (a spinning loop spends about as much CPU time as the waits last).
    SetTimer(window, 1, 50, nullptr);
    const DWORD start = GetTickCount();
    const double cpu = CpuMs();
    MSG msg;
    for (int ticks = 0; ticks < 4;) {
        ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
        if (msg.message == WM_TIMER) ++ticks;
    }
    EXPECT_GE(GetTickCount() - start, 200u) << "the real clock moved with the waits";
    EXPECT_LT(CpuMs() - cpu, 100.0) << "the waits sleep";

    // Driving the clock puts it on the manual clock, from the present time.
    const DWORD before = GetTickCount();
    headless::UseManualClock();
    EXPECT_FALSE(headless::RealClock());
    EXPECT_GE(GetTickCount(), before);
    const DWORD now = GetTickCount();
    headless::Advance(1000);
    EXPECT_EQ(GetTickCount(), now + 1000);
}

TEST_F(PlatStartTest, TestsDrivingTheClockStayOnTheManualClock)
{
    headless::Reset();
    EXPECT_FALSE(headless::RealClock());
    PlatShutdown();
    setenv("DRAVIMONT_HEADLESS", "1", 1);
    PlatStart();
    headless::SetWaitHook([](DWORD) {});
    EXPECT_FALSE(headless::RealClock()) << "a wait hook drives the clock";
    headless::SetWaitHook(nullptr);
}

TEST_F(PlatStartTest, TermAndInterruptCloseTheFirstVisibleTopLevelWindow)
{
    for (int signal : {SIGTERM, SIGINT}) {
        headless::Reset();
        gMessages.clear();
        PlatCloseOnSignals();
        MSG msg;
        ASSERT_EQ(raise(signal), 0);
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << "kept until a window exists";
        MakeWindow(0);  // a hidden tool window made first (the debug console) is passed over
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        HWND window = MakeWindow();
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) << signal;
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
        EXPECT_EQ(msg.hwnd, window);
        EXPECT_EQ(ClosesLeft(), 0) << "one close per signal";
    }
}

TEST_F(PlatStartTest, TheSameSignalSentTwiceAtOnceClosesOnce)
{
    // As timeout(1) sends it: to the process and to its group.
    PlatCloseOnSignals();
    HWND window = MakeWindow();
    raise(SIGTERM);
    raise(SIGTERM);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(ClosesLeft(), 0);
}

TEST_F(PlatStartDeathTest, ASignalLaterEndsAProgramWhoseCloseHangs)
{
    EXPECT_EXIT(
        {
            headless::Reset();
            PlatCloseOnSignals();
            raise(SIGTERM);
            timespec pause{};
            pause.tv_sec = 2;
            pause.tv_nsec = 100000000;
            nanosleep(&pause, nullptr);
            raise(SIGTERM);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
