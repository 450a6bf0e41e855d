// The application object: the start (screen order, settings applied to the sound
// manager, pilots' missions held to the pack), the volume levels, the game context
// it gives the objects, the booking of a finished flight into the active pilot, and
// saves that fail (a full disk, a read-only folder).
#include "base/sound/cvsound.h"
#include "game2/zvgame.h"
#include "game2/zvgamehooks.h"
#include "game2/zvscreens.h"
#include "objects/zvobject.h"
#include "tests/base/core/testdisplay.h"
#include "tests/game2/game2test.h"
#include "tests/game2/menuscreentest.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace game2;

class GameTest : public g2test::Game2Test {
protected:
    std::unique_ptr<dmtest::HeadlessDisplay> hd;
    std::unique_ptr<CVZVGame> game;

    // The menu screen reads its files when made.
    void SetUp() override
    {
        Game2Test::SetUp();
        ASSERT_TRUE(dmtools::WriteDataSet(".", g2test::MenuScreenFiles()));
    }
    void Start()
    {
        hd = std::make_unique<dmtest::HeadlessDisplay>(480, 640);
        game = std::make_unique<CVZVGame>();
        game->Start(&hd->display);
    }
    void TearDown() override
    {
        if (game) game->CloseScreens();
        game.reset();
        hd.reset();
        Game2Test::TearDown();
    }
};

TEST_F(GameTest, StartMakesTheMenuThenTheBattleAndOpensTheMenu)
{
    dmtest::WriteFile("gamesettings.ini", "[SETTINGS]\nMusicVolume=3\nSoundVolume=1\nSoundQuality=4\n");
    Start();
    ASSERT_EQ(game->Screens.Count(), 2);
    EXPECT_EQ(game->Screens[0]->sName, "MENUSCREEN");
    EXPECT_EQ(game->Screens[1]->sName, "Battle");
    EXPECT_EQ(game->Screens[0], game->pMenuScreen);
    ASSERT_EQ(game->Screens[1], ZvBattleScreen);
    EXPECT_EQ(game->pCurrent, game->pMenuScreen);
    EXPECT_EQ(CvCurrentScreen, game->pMenuScreen);
    EXPECT_EQ(ZvBattleScreen->pWindow, nullptr) << "not entered";
    EXPECT_EQ(game->pSound->GetMusicVolume(), 192) << "level 3";
    EXPECT_EQ(game->pSound->GetSoundVolume(), 64);
    EXPECT_EQ(game->pSound->GetQuality(), 4);
    EXPECT_EQ(ZvGameContext(), game.get());
    game->CloseScreens();
    game.reset();
    EXPECT_EQ(ZvGameContext(), nullptr);
    EXPECT_EQ(ZvBattleScreen, nullptr);
}

// A pilot's campaign mission outside the pack's missions (a damaged or edited file)
// is held to them at the start, in the settings file's one warning, so that Profile,
// the HQ and the hangar show and fly a mission of the pack.
TEST_F(GameTest, StartHoldsThePilotsMissionsToThePack)
{
    dmtest::WriteFile("missions/piratepack/piratepack.def",
                      "[missions]\nmission1 = \"A\", \"a\", \"m1.def\"\nmission2 = \"B\", \"b\", \"m2.def\"\n"
                      "mission3 = \"C\", \"c\", \"m3.def\"\n");
    const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0\n";
    dmtest::WriteFile("gamesettings.ini", "[PILOTS]\nPilot=\"A\",-7" + zeros + "Pilot=\"B\",2147483647" + zeros +
                                              "Pilot=\"C\",2" + zeros);
    Start();
    ASSERT_EQ(game->Settings.Pilots.size(), 3u);
    EXPECT_EQ(game->Settings.Pilots[0]->CampaignMission, 0);
    EXPECT_EQ(game->Settings.Pilots[1]->CampaignMission, 2) << "the last of three missions";
    EXPECT_EQ(game->Settings.Pilots[2]->CampaignMission, 2);
    ASSERT_EQ(capture.Boxes().size(), 1u) << std::string(BoxTexts().begin(), BoxTexts().end());
    EXPECT_NE(BoxTexts().find(L"line 2 pilot A CampaignMission -7 -> 0; line 3 pilot B CampaignMission 2147483647 -> 2"),
              std::wstring::npos);
}

// A save that fails keeps the old file whole and tells the player, with the reason;
// the game goes on with what it shows.
TEST_F(GameTest, AFailedSaveIsReportedWithFileAndReason)
{
    Start();
    capture.Clear();
    ASSERT_EQ(game->SaveSettings(), 0);
    EXPECT_TRUE(capture.Boxes().empty()) << "a save that works says nothing";
    const std::string before = dmtest::ReadFile("gamesettings.ini");
    auto expectReported = [&](const wchar_t* reason) {
        game->Settings.Pilots[0]->Name = "AD";
        EXPECT_EQ(game->SaveSettings(), -1);
        ASSERT_EQ(capture.Boxes().size(), 1u);
        EXPECT_NE(BoxTexts().find(std::wstring(L"gamesettings.ini could not be saved (") + reason +
                                  L"): the options and pilots changed since the last save are lost when the game "
                                  L"ends."),
                  std::wstring::npos)
            << std::string(BoxTexts().begin(), BoxTexts().end());
        EXPECT_EQ(dmtest::ReadFile("gamesettings.ini"), before);
        EXPECT_EQ(game->Settings.Pilots[0]->Name, "AD");
        capture.Clear();
    };
    // A full disk, injected: the temporary file is the full device.
    if (std::filesystem::exists("/dev/full")) {
        ASSERT_EQ(symlink("/dev/full", "gamesettings.ini.tmp"), 0);
        expectReported(L"No space left on device");
        std::filesystem::remove("gamesettings.ini.tmp");
    }
    // A folder the game may not write into (root may write anywhere: then skipped;
    // the window run of tests/tools/dravimont2_faults_xvfb.sh mounts one read-only).
    std::filesystem::permissions(".", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    if (access(".", W_OK) != 0) expectReported(L"Permission denied");
    std::filesystem::permissions(".", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST_F(GameTest, VolumeLevelsAndQualityReachTheSoundManager)
{
    Start();
    for (int level = 0; level <= ZV_VOLUME_MAX; ++level) {
        game->SetMusicVolume(level);
        game->SetSoundVolume(ZV_VOLUME_MAX - level);
        EXPECT_EQ(game->pSound->GetMusicVolume(), level << 6);
        EXPECT_EQ(game->pSound->GetSoundVolume(), (ZV_VOLUME_MAX - level) << 6);
        EXPECT_EQ(game->Settings.MusicVolume, level);
    }
    game->SetSoundQuality(1);
    EXPECT_EQ(game->pSound->GetQuality(), 1);
    EXPECT_EQ(game->Settings.SoundQuality, 1);
}

TEST_F(GameTest, GameContextAnswersFromTheSettingsAndTheActivePilot)
{
    dmtest::WriteFile("gamesettings.ini",
                      "[SETTINGS]\nModLod=2\nIsLight=0\nEngineTrails=0\nReverseControl=1\nAutoTarget=1\nActPilot=1\n"
                      "[PILOTS]\nPilot=\"Ann\",0,1\nPilot=\"Bo\xe9\",0,2\nPilot=\"Cy\",0,9\n");
    Start();
    const ZVGameContext* context = ZvGameContext();
    ASSERT_EQ(context, game.get());
    EXPECT_EQ((std::vector<int>{context->MDLLod(), context->IsLight(), context->Trails(), context->ReverseControl(),
                                context->ControlMode(), context->AutoTarget(), context->Difficulty(),
                                context->LaserFactor(), context->PropertyFactor()}),
              (std::vector<int>{2, 0, 0, 1, 0, 1, 2, 256, 256}));
    EXPECT_EQ(std::wstring(context->PilotName()), std::wstring(L"Bo") + wchar_t{0xE9});
    EXPECT_EQ(context->Sound(), game->pSound);
    game->Settings.ActPilot = 2;
    EXPECT_EQ(context->Difficulty(), 2) << "held to 0..2";
    game->Settings.Pilots[2]->Difficulty = -4;
    EXPECT_EQ(context->Difficulty(), 0);
}

TEST_F(GameTest, ObjectsMadeWhileTheGameExistsFollowTheSecondGamesRules)
{
    Start();
    ASSERT_EQ(ZVWorld::Current(), game->World.get());
    ZVObject object;
    EXPECT_NE(game2::Record2(object), nullptr);
    EXPECT_EQ(object.Table(), &game->World->Objects());
    EXPECT_EQ(ZvGetPropertyId("PlayerCanShootMe"), 83);
}

TEST_F(GameTest, RecordMissionResultBooksTheCampaignAndTheHiscore)
{
    struct Case {
        int mode, status, mission, flown;
        int completed, campaign, status1, status2;
    };
    std::vector<Case> cases;
    for (int mode : {ZV_MODE_CAMPAIGN, ZV_MODE_REPLAY, ZV_MODE_SURVIVAL}) {
        for (int mission : {14, 15}) {
            // The pilot's campaign mission flown, or the one before it: a won mission
            // flown again, which does not move the campaign on a second time.
            for (int flown : {mission, mission - 1}) {
                const bool campaign = mode == ZV_MODE_CAMPAIGN;
                const bool advances = campaign && mission < 15 && flown == mission;
                cases.push_back({mode, 0, mission, flown, advances ? 4 : 3, advances ? mission + 1 : mission, 5, 7});
                cases.push_back({mode, 1, mission, flown, 3, mission, campaign ? 6 : 5, 7});
                cases.push_back({mode, 2, mission, flown, 3, mission, 5, campaign ? 8 : 7});
                cases.push_back({mode, 5, mission, flown, 3, mission, 5, 7});
            }
        }
    }
    Start();
    for (const Case& c : cases) {
        ZVPilot& pilot = *game->ActivePilot();
        pilot = ZVPilot{};
        pilot.Name = "P";
        pilot.CampaignMission = c.mission;
        pilot.MissionsCompleted = 3;
        pilot.Status1Count = 5;
        pilot.Status2Count = 7;
        pilot.Score = -1;  // above every hiscore as unsigned
        pilot.Hiscore = 100;
        game->pMenuScreen->Mode = c.mode;
        std::remove("gamesettings.ini");
        game->RecordMissionResult(c.status, c.flown);
        const std::string where = "mode " + std::to_string(c.mode) + " status " + std::to_string(c.status) +
                                  " mission " + std::to_string(c.mission) + " flown " + std::to_string(c.flown);
        EXPECT_EQ((std::vector<int>{pilot.MissionsCompleted, pilot.CampaignMission, pilot.Status1Count,
                                    pilot.Status2Count, pilot.Hiscore}),
                  (std::vector<int>{c.completed, c.campaign, c.status1, c.status2, -1}))
            << where;
        EXPECT_NE(dmtest::ReadFile("gamesettings.ini").find(",-1\n"), std::string::npos) << where << ": saved";
    }
    ZVPilot& pilot = *game->ActivePilot();
    pilot.Score = 50;
    pilot.Hiscore = 100;
    game->RecordMissionResult(0, pilot.CampaignMission);
    EXPECT_EQ(pilot.Hiscore, 100) << "a lower score keeps the hiscore";
    pilot.Hiscore = -2;
    pilot.Score = -1;
    game->RecordMissionResult(0, pilot.CampaignMission);
    EXPECT_EQ(pilot.Hiscore, -1);
}

}  // namespace

namespace {

// The hooks on a headless main window: the display the running game's size, the
// game started into the menu; the exit hook deletes the game and the display.
TEST_F(GameTest, HooksMakeTheDisplayAndTheGameAndDeleteThemAgain)
{
    dmtest::HeadlessDisplay window(480, 640);
    EXPECT_EQ(game2::GameCreate(), 1);
    ASSERT_NE(game2::ZvGame, nullptr);
    ASSERT_NE(game2::ZvDisplay, nullptr);
    EXPECT_EQ(game2::ZvDisplay->Width, 480);
    EXPECT_EQ(game2::ZvDisplay->Height, 640);
    EXPECT_EQ(game2::ZvGame->pDisplay, game2::ZvDisplay);
    EXPECT_EQ(CvCurrentScreen, game2::ZvGame->pMenuScreen);
    EXPECT_EQ(game2::GameDestroy(), 1);
    EXPECT_EQ(game2::ZvGame, nullptr);
    EXPECT_EQ(game2::ZvDisplay, nullptr);
    EXPECT_EQ(CvCurrentScreen, nullptr);
    EXPECT_EQ(ZvGameContext(), nullptr);
}

}  // namespace
