// The window's close keeps the settings on any menu page: a setting changed on the
// settings page, left there or taken on to the controls page (whose changes stay in
// memory until the settings page is left backward), is in gamesettings.ini after the
// close as the window procedure gives it to the game (its exit hook ends it); 1 on
// the main page, which saved at the end of the exit sequence before, is the control.
#include "base/core/cvwndproc.h"
#include "campaign/zvsettingsfile.h"
#include "game2/zvgamehooks.h"
#include "platform/platform.h"
#include "tests/game2/menupagestest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace game2;

enum Way { kCloseOnSettings, kCloseOnControls, kOneOnMain };
struct CloseCase {
    const char* what;  // the case's name
    Way way;
};

class GameCloseTest : public g2test::MenuPageTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void TearDown() override
    {
        CvSetGame(CvGameHooks{}, CV_VARIANT_GAME2);
        MenuPageTest::TearDown();
    }
    // Ticks the menu (its exit sequence) until the close it asks for is posted; the
    // test window's own procedure gets the messages before it.
    bool TickToTheClose()
    {
        MSG msg;
        for (int i = 0; i < 2000; ++i) {
            menu->Tick();
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_CLOSE) return true;
                DispatchMessageW(&msg);
            }
        }
        return false;
    }
    // The game handed to the hooks, as the create hook leaves it, and the close as the
    // window procedure gets it.
    void Close(UINT message = WM_CLOSE)
    {
        ZvGame = game.release();
        ZvDisplay = nullptr;  // the fixture's, deleted with it
        menu = nullptr;
        battle = nullptr;
        CvSetGame(ZvGameHooks(), CV_VARIANT_GAME2);
        EXPECT_EQ(CvWindowProc(CvMainWindow, message, 0, 0), 1);
    }
};

TEST_P(GameCloseTest, TheChangedMusicVolumeIsKept)
{
    const CloseCase& c = GetParam();
    std::filesystem::remove("gamesettings.ini");
    Go(ZV_PAGE_SETTINGS);
    const int before = game->Settings.MusicVolume;
    Down(6);  // Return on the first row steps the music volume
    const int volume = game->Settings.MusicVolume;
    ASSERT_NE(volume, before);
    switch (c.way) {
    case kCloseOnSettings:
        break;
    case kCloseOnControls:
        TapNext();
        Settle();
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_CONTROLS);
        break;
    case kOneOnMain:
        Down(8);  // 1: back to the main page (which saves)
        Settle();
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_MAIN);
        std::filesystem::remove("gamesettings.ini");
        Down(8);  // 1 on the main page: the exit sequence, then the close it asks for
        ASSERT_TRUE(TickToTheClose()) << c.what;
        break;
    }
    if (c.way != kOneOnMain) {
        EXPECT_FALSE(std::filesystem::exists("gamesettings.ini")) << c.what << ": not saved before the close";
    }
    Close();
    EXPECT_EQ(ZvGame, nullptr) << c.what << ": the game ended";
    ZVSettings next;
    ZVSettingsRepairs repairs;
    ZvReadSettings(next, dmtest::ReadFile("gamesettings.ini"), repairs);
    EXPECT_EQ(next.MusicVolume, volume) << c.what;
}

const CloseCase kWays[] = {{"CloseOnSettings", kCloseOnSettings},
                           {"CloseOnControls", kCloseOnControls},
                           {"OneOnMain", kOneOnMain}};
INSTANTIATE_TEST_SUITE_P(Ways, GameCloseTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.what); });

}  // namespace
