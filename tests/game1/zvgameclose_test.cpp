// Leaving the game from its main menu keeps the settings, whichever way: Escape on
// the main page and EXIT (both through the game frame's exit sequence, which ends in
// the window's close) and the window's close on any page. The game runs as the engine
// runs it: made by its create hook on the sample set, given its input and its close
// through the window procedure, ended by its exit hook.
#include "game1/zvgame.h"
#include "tests/game1/game1run.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class GameCloseTest : public g1test::Game1RunTest {
protected:
    // Ticks the current screen (the game frame's exit sequence) until the close it
    // asks for comes, then hands the close to the window procedure (the test window's
    // own procedure gets the other messages). False when no close came.
    static bool RunToClose()
    {
        MSG msg;
        for (int i = 0; i < 2000 && CvCurrentScreen; ++i) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message != WM_CLOSE) {
                    DispatchMessageW(&msg);
                    continue;
                }
                CvWindowProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
                return true;
            }
            CvCurrentScreen->Tick();
        }
        return false;
    }
};

// INVERT PITCH ticked, then the game left: the close keeps it, and the next start
// reads it back. EXIT (which saved before) is the control.
TEST_F(GameCloseTest, EveryWayOutOfTheMenuKeepsTheSettings)
{
    enum Way { kEscape, kExit, kCloseOnSettings, kCloseOnMain };
    struct Case {
        const char* what;
        Way way;
    };
    for (const Case& c : {Case{"Escape on the main page", kEscape}, Case{"EXIT", kExit},
                          Case{"the window's close on the settings page", kCloseOnSettings},
                          Case{"the window's close on the main page", kCloseOnMain}}) {
        std::filesystem::remove("settings.ini");
        ZVMenu* menu = StartGame();
        ASSERT_NE(menu, nullptr) << c.what;
        Tap(layout.settings);
        ASSERT_EQ(menu->CurrentPageName(), L"SETTINGS") << c.what;
        Tap(layout.invertPitch);
        ASSERT_EQ(menu->pZvGame->Settings.ReverseControl, 1) << c.what;
        if (c.way != kCloseOnSettings) {
            Tap(layout.back);
            ASSERT_EQ(menu->CurrentPageName(), L"MAIN") << c.what;
        }
        switch (c.way) {
        case kEscape:
            Press(VK_ESCAPE);
            ASSERT_EQ(CvCurrentScreen, CvGameFrame) << c.what << ": the exit sequence";
            ASSERT_TRUE(RunToClose()) << c.what;
            break;
        case kExit:
            Tap(layout.exit);
            ASSERT_EQ(CvCurrentScreen, CvGameFrame) << c.what << ": the exit sequence";
            ASSERT_TRUE(RunToClose()) << c.what;
            break;
        case kCloseOnSettings:
        case kCloseOnMain:
            EXPECT_EQ(Send(WM_CLOSE), 1);
            break;
        }
        EXPECT_EQ(CvGameFrame, nullptr) << c.what << ": the game ended";
        EXPECT_FALSE(IsWindow(CvMainWindow)) << c.what;
        const std::string file = dmtest::ReadFile("settings.ini");
        EXPECT_NE(file.find("\nReverseControl = 1\n"), std::string::npos) << c.what << ":\n" << file;
        EXPECT_EQ(NextStart().ReverseControl, 1) << c.what << ": the next start";
        window.reset();
    }
}

// The close saves only what changed since the last save (or the start). A save
// fails here once (its temporary file is the full device; a failed save removes it,
// so that a later one would write the file): EXIT's failed save is reported and the
// close makes no second save; Escape's close saves, and reports, what changed; with
// nothing changed the close writes nothing.
TEST_F(GameCloseTest, TheCloseSavesOnlyWhatChangedSinceTheLastSave)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fail a save with";
    struct Case {
        const char* what;
        bool change, exit;
        size_t reports;
        bool attempted;  // a save was made (and removed the temporary file)
    };
    for (const Case& c : {Case{"INVERT PITCH, EXIT", true, true, 1, true},
                          Case{"INVERT PITCH, Escape", true, false, 1, true},
                          Case{"no change, Escape", false, false, 0, false}}) {
        std::filesystem::remove("settings.ini");
        ZVMenu* menu = StartGame();
        ASSERT_NE(menu, nullptr) << c.what;
        ASSERT_EQ(symlink("/dev/full", "settings.ini.tmp"), 0);
        capture.Clear();
        if (c.change) {
            Tap(layout.settings);
            Tap(layout.invertPitch);
            Tap(layout.back);
        }
        if (c.exit)
            Tap(layout.exit);
        else
            Press(VK_ESCAPE);
        ASSERT_TRUE(RunToClose()) << c.what;
        EXPECT_EQ(capture.Boxes().size(), c.reports) << c.what;
        for (const auto& box : capture.Boxes())
            EXPECT_NE(box.text.find(L"settings.ini could not be saved (No space left on device)"), std::wstring::npos)
                << c.what;
        EXPECT_FALSE(std::filesystem::exists("settings.ini")) << c.what << ": no second save";
        EXPECT_EQ(std::filesystem::is_symlink("settings.ini.tmp"), !c.attempted) << c.what;
        std::filesystem::remove("settings.ini.tmp");
        window.reset();
    }
}

}  // namespace
