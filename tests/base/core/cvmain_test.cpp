/*
 * Runs the program's entry point, WinMain, on the headless platform and checks what it does: the
 * window's size and title, the startup memory check and its warning box, the control messages for
 * restart, close and unsupported commands, when the idle hook runs, and the crash records written
 * on fatal signals. SetUp swaps the game's create and destroy hooks so each pass builds a fresh
 * display and recording screen. It also installs a wait hook that counts waits and runs the test's
 * script, which posts messages to steer or end the loop. Tests wrap gCreate to add checks after
 * the default hook. The last two tests check the base path and the report hooks without running
 * WinMain.
 */
#include "base/core/cvmain.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cverror.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/base/core/enginetest.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace enginetest;

namespace {

// Compared in full against the box text, so any change to the program's memory message must be
// made here too.
const wchar_t* const kMemoryText =
    L"You need at least 6 MB of free RAM to run this game. Please free up some memory or adjust memory settings and "
    L"try again.";

// Runs WinMain headless. The game's create hook makes a display and a screen; the
// script runs whenever the loop would wait, with the number of passes started.
class EntryTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    std::unique_ptr<CVDISPLAY> display;
    std::unique_ptr<RecordingScreen> screen;
    // Gets the running count of waits, which keeps growing across restarts within one Run.
    std::function<void(int waits)> script;
    int waits = 0;

    void SetUp() override
    {
        ResetEngine();
        // Runs on every pass, so a restart gets a new display and screen. The screen becomes
        // current before its timers are restarted.
        gCreate = [this] {
            display.reset(CvCreateDisplay());
            screen = std::make_unique<RecordingScreen>("game");
            screen->pDisplay = display.get();
            CvCurrentScreen = screen.get();
            CvRestartScreenTimers();
            return 1;
        };
        // Clears the current screen before freeing it so no global pointer is left dangling; the
        // display stays until the next create replaces it.
        gDestroy = [this] {
            CvCurrentScreen = nullptr;
            screen.reset();
            return 1;
        };
        // Called whenever the headless loop would block; the count goes up first, so the script
        // sees 1 on the first wait.
        headless::SetWaitHook([this](DWORD) {
            ++waits;
            if (script) script(waits);
        });
    }
    void TearDown() override
    {
        // The screen dies with the fixture, so the global must not outlive it.
        CvCurrentScreen = nullptr;
        PlatShutdown();
    }

    // The command-line text is ignored; the last argument is the show command.
    static int Run() { return WinMain(nullptr, nullptr, const_cast<char*>("ignored arguments"), 1); }
    static size_t BoxesWith(const std::wstring& text)
    {
        size_t n = 0;
        // The comparison adds 0 or 1, so this counts exact matches only.
        for (auto& box : headless::Boxes()) n += box.text == text;
        return n;
    }
};

TEST_F(EntryTest, RunsTheGameInA480x272WindowUntilClosed)
{
    script = [&](int) {
        // The gCreateCalls check closes only in the first pass, and only after three ticks so the
        // frame timer has run.
        if (gCreateCalls == 1 && screen && screen->ticks >= 3) PostMessageW(CvMainWindow, WM_CLOSE, 0, 0);
    };
    HWND window = nullptr;
    // The default hook is captured by value so the wrapper calls it rather than itself.
    gCreate = [&, create = gCreate] {
        int r = create();
        window = CvMainWindow;
        EXPECT_EQ(headless::WindowWidth(window), 480);
        EXPECT_EQ(headless::WindowHeight(window), 272);
        return r;
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(gCreateCalls, 1);
    EXPECT_EQ(gDestroyCalls, 1);
    EXPECT_FALSE(IsWindow(window));
    // Only the first six characters of the device name are compared.
    EXPECT_EQ(std::wstring(CvDeviceName, CvDeviceName + 6), L"PC_EMU");
    std::wstring folder = CvExeFolder;
    EXPECT_EQ(folder.back(), L'/');
    EXPECT_EQ(std::wstring(CvGetBasePath()), L".\\");
    EXPECT_TRUE(headless::Boxes().empty());
}

TEST_F(EntryTest, TitleOfTheSecondGame)
{
    CvSetVariant(CvVariant::Game2);
    std::wstring title;
    script = [&](int) {
        wchar_t text[64];
        GetWindowTextW(CvMainWindow, text, 64);
        title = text;
        PostMessageW(CvMainWindow, WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(title, L"Dravimont 2");
}

TEST_F(EntryTest, RefusesToStartWithLessThan6MBFree)
{
    dmtest::ReportCapture capture;
    // 0x600000 is 6 × 1,048,576 bytes. One byte less is refused, and exactly that amount is
    // accepted further down, so the limit is inclusive.
    headless::SetAvailableMemory(0x600000 - 1);
    DM_EXPECT_FATAL(Run(), 1);
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].text, kMemoryText);
    EXPECT_EQ(headless::Boxes()[0].caption, L"Dravimont: The Vessaric Accord");
    EXPECT_EQ(headless::Boxes()[0].type, MB_ICONWARNING);
    EXPECT_EQ(headless::Boxes()[0].owner, nullptr);
    // The refusal comes before any main window is made.
    EXPECT_TRUE(headless::Windows(L"Corvane").empty());

    headless::ClearBoxes();
    headless::SetAvailableMemory(0x600000);
    script = [&](int) { PostMessageW(CvMainWindow, WM_CLOSE, 0, 0); };
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(headless::Boxes().empty());
}

// Restart commands (1, 2, 4) give two passes, 3 closes, 5 is ignored, and 0 and 6 show the box.
// 0x10001 acts like 1, so only the low 16 bits of wParam count.
struct CommandCase {
    const char* name;
    WPARAM wParam;
    int passes;       // passes started before the program ended
    bool unsupported; // the box "Unsupported PC command!" was shown
};

class PcCommandTest : public EntryTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PcCommandTest, ControlMessage)
{
    const CommandCase& c = GetParam();
    bool sent = false;
    script = [&](int) {
        // The command is only sent once the screen has ticked, so it reaches a running pass.
        if (!screen || screen->ticks == 0) return;
        if (!sent) {
            sent = true;
            PostMessageW(CvMainWindow, CV_MSG_PCCOMMAND, c.wParam, 0);
        } else {
            // For the restart cases this close lands in the second pass, which gives two creates
            // and two destroys.
            PostMessageW(CvMainWindow, CV_MSG_PCCOMMAND, 3, 0);  // then close
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(gCreateCalls, c.passes);
    EXPECT_EQ(gDestroyCalls, c.passes);
    EXPECT_EQ(BoxesWith(L"Unsupported PC command!"), c.unsupported ? 1u : 0u);
    if (c.unsupported) {
        EXPECT_EQ(headless::Boxes()[0].type, MB_OK);
        EXPECT_EQ(headless::Boxes()[0].owner, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, PcCommandTest,
                         ::testing::Values(CommandCase{"Restart", 1, 2, false},
                                           CommandCase{"RestartLow16Bits", 0x10001, 2, false},
                                           CommandCase{"Restart2", 2, 2, false},
                                           CommandCase{"Restart4", 4, 2, false},
                                           CommandCase{"Close", 3, 1, false},
                                           CommandCase{"Ignored", 5, 1, false},
                                           CommandCase{"Unsupported0", 0, 1, true},
                                           CommandCase{"Unsupported6", 6, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A restart repeats the startup memory check. With 1 << 20 bytes (1 MB) free, the second pass is
// refused: one create and destroy, the memory box, then the fatal exit with code 1.
TEST_F(EntryTest, RestartRunsTheMemoryCheckAgain)
{
    dmtest::ReportCapture capture;
    script = [&](int) {
        if (screen && screen->ticks > 0) {
            headless::SetAvailableMemory(1 << 20);
            PostMessageW(CvMainWindow, CV_MSG_PCCOMMAND, 1, 0);
        }
    };
    DM_EXPECT_FATAL(Run(), 1);
    EXPECT_EQ(gCreateCalls, 1);
    EXPECT_EQ(gDestroyCalls, 1);
    EXPECT_EQ(BoxesWith(kMemoryText), 1u);
}

TEST_F(EntryTest, IdleRunsOnlyForAScreenThatAsksForIt)
{
    int idles = 0;
    script = [&](int) {
        if (!screen || screen->ticks < 2) return;
        // The idles check arms the hook only once, even though the script runs on every wait.
        if (screen->bIdle == 0 && idles == 0) {
            screen->bIdle = 1;
            screen->onIdle = [&] {
                // Idle runs while the queue is empty; advance the clock so timers come.
                if (++idles == 50) {
                    screen->bIdle = 0;
                    PostMessageW(CvMainWindow, WM_CLOSE, 0, 0);
                }
                headless::Advance(1);
            };
            // An idle screen stops the loop from waiting, so one message is posted to bring it
            // round to the idle path.
            PostMessageW(CvMainWindow, WM_NULL, 0, 0);  // one message to get the loop round
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(idles, 50);
}

TEST_F(EntryTest, IdleGetsAtLeastOneCallAfter101Yields)
{
    size_t keysBeforeIdle = 0;
    gCreate = [&, create = gCreate] {
        int r = create();
        screen->bIdle = 1;
        screen->onIdle = [&] {
            keysBeforeIdle = screen->events.size();
            screen->bIdle = 0;
            PostMessageW(CvMainWindow, WM_CLOSE, 0, 0);
        };
        // A flood of waiting messages: the loop yields to them until 101 in a row.
        for (int i = 0; i < 300; ++i) PostMessageW(CvMainWindow, WM_KEYDOWN, 'A', 0);
        return r;
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(keysBeforeIdle, 101u);
}

// ---- Crash guards ---------------------------------------------------------------------

using CrashDeathTest = EntryTest;

TEST_F(CrashDeathTest, FatalSignalInTheWindowProcedureWritesBothRecords)
{
    // Fast death tests fork without a re-exec, so the child's crash.txt lands in this fixture's
    // temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    gCreate = [&, create = gCreate] {
        int r = create();
        screen->onTick = [] { std::raise(SIGFPE); };
        return r;
    };
    // A crash inside the window procedure writes the address line first, the exception line with
    // the Windows code the signal maps to, and the build line.
    EXPECT_EXIT(Run(), ::testing::ExitedWithCode(3), "Exception occured\nCallstack dumped to \\\\crash.txt");
    std::string crash = dmtest::ReadFile("crash.txt");
    EXPECT_NE(crash.find(": Exception 0xc0000094\n"), std::string::npos) << crash;
    EXPECT_EQ(crash.find("At 0x"), 0u);
    EXPECT_NE(crash.find("\nBuild '"), std::string::npos);
}

TEST_F(CrashDeathTest, FatalSignalInTheLoopWritesTheExceptionLineOnly)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child writes into this test's folder
    gCreate = [&, create = gCreate] {
        int r = create();
        screen->bIdle = 1;
        screen->onIdle = [] { std::raise(SIGILL); };
        return r;
    };
    // A crash in the loop itself (here the idle hook) writes the exception line but no build line.
    EXPECT_EXIT(Run(), ::testing::ExitedWithCode(3), "Exception occured\\.\nCallstack dumped");
    std::string crash = dmtest::ReadFile("crash.txt");
    EXPECT_NE(crash.find(": Exception 0xc000001d\n"), std::string::npos) << crash;
    EXPECT_EQ(crash.find("Build '"), std::string::npos);
}

}  // namespace

namespace {

TEST(EntryHelpers, BasePathEndsInABackslash)
{
    // A missing trailing backslash is added; one that is already there is not doubled.
    CvSetBasePath(L"data");
    EXPECT_EQ(std::wstring(CvGetBasePath()), L"data\\");
    CvSetBasePath(L".\\");
    EXPECT_EQ(std::wstring(CvGetBasePath()), L".\\");
}

TEST(EntryHelpers, ThePlatformBoxBecomesTheReportersBox)
{
    dmtest::TempDir dir;
    ResetEngine();
    CvReportHooks saved = CvGetReportHooks();
    CvStartPlatform();
    // The warning should clear this flag, which is checked below.
    CvPaused = 1;  // a warning ends a pause
    CV_WARNING(L"x", L"shown through the platform");
    // The saved hooks are restored before any assertion, so a failure cannot leave the platform's
    // box installed for later tests.
    CvSetReportHooks(saved);
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_NE(headless::Boxes()[0].text.find(L"comment:shown through the platform"), std::wstring::npos);
    EXPECT_EQ(headless::Boxes()[0].caption, L"Dravimont: The Vessaric Accord");
    EXPECT_EQ(CvPaused, 0);
    PlatShutdown();
}

}  // namespace
