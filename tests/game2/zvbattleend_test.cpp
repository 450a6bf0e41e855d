// The end of a flight on the second game's battle screen: the ends by mode, result
// and lives (the results page and its figures, the script's status, the booking), the
// survival respawns with their announcements, the spent result of a respawn, and the
// results page's commands and the pause menu's abort.
#include "tests/game2/battle2test.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cvtools.h"
#include "game2/zvmissionend.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/layers/fade/cvlayer_fade.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"
#include "modules/ui/uiobj_text.h"
#include "objects/zvweaponinfo.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/survival2.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace game2;

// The battle screen, recording the script text lines it is asked to show.
class RecordingBattle : public ZVBattle {
public:
    using ZVBattle::ZVBattle;
    void WriteText(const char* text, int32_t x, int32_t y, int32_t time) override
    {
        lines.push_back(text);
        ZVBattle::WriteText(text, x, y, time);
    }
    void WriteText2(const char* text, int32_t x, int32_t y, int32_t time) override
    {
        lines.push_back(text);
        ZVBattle::WriteText2(text, x, y, time);
    }
    std::vector<std::string> lines;
};

class FlightEndTest : public g2test::Battle2Test {
protected:
    void SetUp() override
    {
        Battle2Test::SetUp();
        if (HasFatalFailure()) return;
        // The recording battle in place of the plain one, and a menu screen whose mode
        // books the campaign (it is never entered: the stand-in stays "MENUSCREEN").
        game->RemoveScreen(battle);
        delete battle;
        recorder = new RecordingBattle(&hd->display);
        battle = recorder;
        ZvBattleScreen = battle;
        game->AddScreen(battle);
        menuScreen = std::make_unique<ZVMenuScreen>(&hd->display);
        game->pMenuScreen = menuScreen.get();
    }
    void TearDown() override
    {
        if (game) game->pMenuScreen = nullptr;
        Battle2Test::TearDown();
        menuScreen.reset();
    }
    // The flight's mission flies the survival script, whose "Done_GetStatus" answers
    // the lost flag it is given.
    void FlySurvivalScript()
    {
        const std::string file(g2test::kBattleMission, g2test::kBattleMission + std::wcslen(g2test::kBattleMission));
        std::string text = dmtest::ReadFile(file);
        const std::string first = dmtools::Game2ScriptFile(0);
        const size_t at = text.find(first);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, first.size(), dmtools::kSurvivalScript);
        dmtest::WriteFile(file, text);
        ReopenFileSystem();
        CvStaticFileSys = CvFileSys;
        NewMission();
    }
    void Fly(int mode)
    {
        menuScreen->Mode = mode;
        Launch(mode);
        Ticks(2);
    }
    std::wstring ResultsPage() const
    {
        if (!battle->pResultsMenu || !battle->pResultsMenu->CurrentPageObject()) return L"(none)";
        return battle->pResultsMenu->CurrentPageObject()->Name;
    }
    std::string ResultsText(const std::string& object) const
    {
        const UIOBJECT* found = battle->pResultsMenu ? battle->pResultsMenu->FindObject(CvWiden(object).c_str()) : nullptr;
        if (!found || found->Kind != UIKIND_TEXT) return "(none)";
        const UISTRING& text = static_cast<const UIOBJECT_TEXT*>(found)->Text;
        std::string narrow;
        for (wchar_t c : text.value_or(L"")) narrow += static_cast<char>(c);
        return narrow;
    }
    ZVStubScreen* Menu() const { return static_cast<ZVStubScreen*>(game->FindScreen("MENUSCREEN")); }

    RecordingBattle* recorder = nullptr;
    std::unique_ptr<ZVMenuScreen> menuScreen;
};

struct CampaignEnd {
    int mission;
    int32_t result;  // 2: the ship lost; 1: a script's result
    const wchar_t* page;
    int32_t status;
    int missionAfter;
};

TEST_F(FlightEndTest, CampaignEndsShowThePageOfMissionAndStatusAndBookTheResult)
{
    FlySurvivalScript();
    const CampaignEnd ends[] = {
        {2, ZV_RESULT_SHIP_LOST, L"BAD2", 1, 2},
        {7, 1, L"GOOD", 0, 8},
        {12, 1, L"GOOD3", 0, 13},
        {4, 1, L"GOOD2", 0, 5},  // the page of mission 4 though the booking moves on to 5
        {15, ZV_RESULT_SHIP_LOST, L"BAD", 1, 15},
    };
    for (const CampaignEnd& end : ends) {
        Pilot().CampaignMission = end.mission;
        Fly(ZV_MODE_CAMPAIGN);
        const int completed = Pilot().MissionsCompleted;
        battle->EndMission(end.result);
        EXPECT_EQ(Pilot().Lives, 0);
        EXPECT_EQ(battle->nStatus, end.status) << "Done_GetStatus was given " << (end.result == 2 ? 1 : 0);
        EXPECT_EQ(battle->bMenuShown, 1);
        EXPECT_EQ(battle->bResultsShown, 1);
        EXPECT_EQ(ResultsPage(), end.page) << "mission " << end.mission;
        EXPECT_EQ(Pilot().CampaignMission, end.missionAfter);
        EXPECT_EQ(Pilot().MissionsCompleted, completed + (end.status == 0 ? 1 : 0));
        EXPECT_EQ(Player()->IsDying, 1);
        ASSERT_NE(battle->pResultsLayer, nullptr);
        EXPECT_EQ(battle->pResultsLayer->PosZ, 1500u);
        // The flight stays halted under the page.
        const int64_t frames = Scene()->FrameCount;
        Ticks(3);
        EXPECT_EQ(Scene()->FrameCount, frames);
        battle->Command(L"*CONTINUE", false);
        EXPECT_EQ(game->pCurrent, Menu());
    }
}

// A campaign mission flown again from its results page (REPLAY) moves the campaign on
// once, whichever of its flights is won; the replayed flight shows its own mission's
// page, its losses still count, and the next flight from the menu is the next mission.
TEST_F(FlightEndTest, AMissionFlownAgainMovesTheCampaignOnOnce)
{
    FlySurvivalScript();
    constexpr int32_t kWin = 1, kLoss = ZV_RESULT_SHIP_LOST;
    struct Case {
        const char* what;
        int mission;
        int32_t first, second;
        const wchar_t* secondPage;  // the page of the flight flown again
        int missionAfter, completed, losses;
    };
    const Case cases[] = {
        {"win 4, REPLAY, win", 4, kWin, kWin, L"GOOD2", 5, 1, 0},
        {"lose 4, REPLAY, win", 4, kLoss, kWin, L"GOOD2", 5, 1, 1},
        {"win 7, REPLAY, lose", 7, kWin, kLoss, L"BAD", 8, 1, 1},
        {"lose 7, REPLAY, lose", 7, kLoss, kLoss, L"BAD", 7, 0, 2},
        {"the last mission: win, REPLAY, win", 15, kWin, kWin, L"GOOD", 15, 0, 0},
    };
    for (const Case& c : cases) {
        Pilot() = ZVPilot{};
        Pilot().Name = "TESS";
        Pilot().CampaignMission = c.mission;
        Fly(ZV_MODE_CAMPAIGN);
        battle->EndMission(c.first);
        battle->Command(L"*REPLAY", false);
        ASSERT_EQ(game->pCurrent, battle) << c.what;
        Ticks(2);
        battle->EndMission(c.second);
        EXPECT_EQ(ResultsPage(), c.secondPage) << c.what;
        EXPECT_EQ(Pilot().CampaignMission, c.missionAfter) << c.what;
        EXPECT_EQ(Pilot().MissionsCompleted, c.completed) << c.what;
        EXPECT_EQ(Pilot().Status1Count, c.losses) << c.what;
        EXPECT_EQ(Pilot().MissionsPlayed, 3) << c.what << ": the start, REPLAY and the fresh flight";
        battle->Command(L"*CONTINUE", false);
        ASSERT_EQ(game->pCurrent, Menu()) << c.what;
        // The next flight from the menu flies the mission the pilot is at now.
        Fly(ZV_MODE_CAMPAIGN);
        battle->EndMission(kWin);
        EXPECT_EQ(Pilot().CampaignMission, std::min(c.missionAfter + 1, ZV_CAMPAIGN_LAST)) << c.what;
        battle->Command(L"*CONTINUE", false);
    }
}

TEST_F(FlightEndTest, SurvivalRespawnsTwiceAndTheThirdDeathShowsTheSurvivalPage)
{
    Pilot().Hiscore = 0;
    Fly(ZV_MODE_SURVIVAL);
    recorder->lines.clear();  // the mission script's own title line of the first frame
    ZVPlayer* player = Player();
    const G3DPosition arrival = player->Pos;
    player->Pos.Set(arrival.x + (500 << 16), arrival.y, arrival.z);
    player->Shield = player->Hull = 0;
    player->IsDying = 1;

    battle->EndMission(ZV_RESULT_SHIP_LOST);
    EXPECT_EQ(Pilot().Lives, 2);
    EXPECT_EQ(battle->bMenuShown, 0);
    EXPECT_EQ(battle->pResultsMenu, nullptr);
    ASSERT_EQ(Player(), player) << "the same ship flies on";
    EXPECT_EQ(player->IsDying, 0);
    EXPECT_EQ(player->Pos.x, arrival.x) << "back at the arrival";
    EXPECT_EQ(player->Shield, player->MaxShield);
    EXPECT_EQ(player->Hull, player->MaxHull);
    ASSERT_EQ(recorder->lines, (std::vector<std::string>{"RESPAWN", "LIFES: 2"}));
    EXPECT_EQ(battle->pLivesDigit->Phase, 2);
    EXPECT_EQ(battle->pFadeLayer->Level, 24) << "the yellow flash";
    EXPECT_EQ(battle->nFadeStep, 0);
    Ticks(1);
    EXPECT_EQ(battle->pFadeLayer->Level, 23) << "fading a level a tick";

    // A script's result costs a life too, and is spent by the respawn: the next
    // updates of the scene do not end the mission again.
    Scene()->PendingResult = 5;
    Ticks(1);
    EXPECT_EQ(Pilot().Lives, 1);
    EXPECT_EQ(Scene()->PendingResult, 0);
    EXPECT_EQ(recorder->lines.back(), "LIFES: 1");
    Ticks(5);
    EXPECT_EQ(Pilot().Lives, 1);
    EXPECT_EQ(battle->bMenuShown, 0);

    // The third: a score equal to the hiscore is no new one.
    Pilot().Score = 0;
    battle->EndMission(ZV_RESULT_SHIP_LOST);
    EXPECT_EQ(Pilot().Lives, 0);
    EXPECT_EQ(ResultsPage(), L"SURVBAD");
    EXPECT_EQ(ResultsText("SCORE_6"), "0");
    EXPECT_EQ(ResultsText("HISCORE_6"), "") << "no \"New Hiscore:\"";
    EXPECT_EQ(recorder->lines.size(), 4u) << "no announcement at the end";
}

TEST_F(FlightEndTest, ASurvivalScoreAboveTheHiscoreShowsTheRecordPage)
{
    Pilot().Hiscore = 300;
    Fly(ZV_MODE_SURVIVAL);
    Pilot().Lives = 1;
    Pilot().Score = 301;
    battle->EndMission(ZV_RESULT_SHIP_LOST);
    EXPECT_EQ(ResultsPage(), L"SURVGOOD");
    EXPECT_EQ(ResultsText("HISCORE_7"), "New Hiscore:");
    EXPECT_EQ(ResultsText("SCORE_7"), "301");
    EXPECT_EQ(Pilot().Hiscore, 301) << "booked after the page was chosen";
    EXPECT_EQ(Pilot().CampaignMission, 0) << "survival books no campaign mission";
}

// In survival the player's own death (its hull gone in flight) hides the score
// digits, the life icon and the lives digit with the cockpit for the death view; the
// respawn shows all eight again.
TEST_F(FlightEndTest, TheSurvivalDisplayGoesWithThePlayersDeathAndComesBackWithTheRespawn)
{
    Fly(ZV_MODE_SURVIVAL);
    ZVPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    std::vector<CVSPRITE*> display(std::begin(battle->pScoreDigit), std::end(battle->pScoreDigit));
    display.push_back(battle->pLifeIcon);
    display.push_back(battle->pLivesDigit);
    const auto shown = [&display] {
        int count = 0;
        for (CVSPRITE* sprite : display) count += sprite && sprite->IsVisible() ? 1 : 0;
        return count;
    };
    ASSERT_EQ(shown(), 8) << "the survival display in flight";

    player->Shield = 0;
    player->Hull = 0;
    int ticks = 0;
    while (!player->IsDying && ticks < 10) {
        battle->Tick();
        ++ticks;
    }
    ASSERT_EQ(player->IsDying, 1) << "the ship starts dying by itself";
    EXPECT_EQ(battle->pHud->Visible & 1u, 0u) << "the death view";
    EXPECT_EQ(shown(), 0) << "no survival display over the death view";
    Ticks(3);
    EXPECT_EQ(shown(), 0) << "and none while the ship dies";

    while (Pilot().Lives == 3 && ticks < 600) {
        battle->Tick();
        ++ticks;
    }
    ASSERT_EQ(Pilot().Lives, 2) << "the death ends in a respawn";
    EXPECT_EQ(player->IsDying, 0);
    EXPECT_EQ(shown(), 8) << "the respawn shows the display again";
    EXPECT_EQ(battle->pLivesDigit->Phase, 2);
}

TEST_F(FlightEndTest, ThePageShowsTheFlightsFigures)
{
    struct Time {
        int64_t frames;
        const char* text;
    };
    for (const Time& t : {Time{149000, "01:02:05"}, Time{14400000, "99:00:00"}}) {
        Fly(ZV_MODE_REPLAY);
        battle->nReplayMission = 12;
        Pilot().MissionLaserHits = 7;
        Pilot().MissionLasersFired = 9;
        Pilot().MissionMissileHits = 0;
        Pilot().MissionMissilesFired = 0;
        Pilot().MissionLaserKills = 2;
        Pilot().MissionMissileKills = 1;
        Pilot().MissionReplays = 3;
        Scene()->FrameCount = t.frames;
        battle->EndMission(ZV_RESULT_SHIP_LOST);
        EXPECT_EQ(ResultsPage(), L"BAD3");
        EXPECT_EQ(ResultsText("TIME_2"), t.text);
        EXPECT_EQ(ResultsText("LASERHIT_2"), "7/9  77%");
        EXPECT_EQ(ResultsText("MISSILEHIT_2"), "0/0  0%");
        EXPECT_EQ(ResultsText("SHIPS_2"), "3");
        EXPECT_EQ(ResultsText("REPLAYED_2"), "3");
        battle->Command(L"*CONTINUE", false);
    }
}

TEST_F(FlightEndTest, TheRespawnKeepsBayZeroAndSmartBombsAndRefillsABayBelowItsSize)
{
    Fly(ZV_MODE_SURVIVAL);
    ZVPlayer* player = Player();
    for (int bay = 1; bay < 4; ++bay) {
        if (!player->Bays[bay]) player->Bays[bay] = game->pMissionState->pDefaultLaser->Clone();
        player->Bays[bay]->Kind = ZVWEAPON_MISSILE;
        player->Bays[bay]->AmmoCost = 6;
        player->Bays[bay]->Capacity = 9;
        player->Bays[bay]->Ammo = 1;
    }
    const char bomb[] = "SMARTBOMB";
    player->Bays[3]->pTemplate.reset(new char[sizeof bomb]);
    std::memcpy(player->Bays[3]->pTemplate.get(), bomb, sizeof bomb);
    player->Bays[0]->Ammo = 0;
    player->Bays[0]->Capacity = 0;
    player->Bays[0]->AmmoCost = 4;

    battle->EndMission(ZV_RESULT_SHIP_LOST);
    ASSERT_EQ(Pilot().Lives, 2);
    EXPECT_EQ(player->Bays[0]->Ammo, 0);
    EXPECT_EQ(player->Bays[1]->Ammo, 6);
    EXPECT_EQ(player->Bays[1]->Capacity, 6);
    EXPECT_EQ(player->Bays[3]->Ammo, 1) << "the smart bomb bay as it was";
    EXPECT_EQ(player->Bays[3]->Capacity, 9);
    EXPECT_EQ(player->BaysChanged, 1);
}

TEST_F(FlightEndTest, TheResultsPageLeavesByItsCommands)
{
    FlySurvivalScript();
    Fly(ZV_MODE_CAMPAIGN);
    battle->EndMission(ZV_RESULT_SHIP_LOST);
    const int replays = Pilot().MissionReplays;
    battle->Command(L"*REPLAY", true);
    EXPECT_EQ(game->pCurrent, battle) << "the mission flies again";
    EXPECT_EQ(battle->bMenuShown, 0);
    EXPECT_EQ(battle->pResultsMenu, nullptr);
    EXPECT_EQ(Pilot().MissionReplays, replays + 1);
    EXPECT_EQ(Pilot().Lives, 1);

    battle->EndMission(ZV_RESULT_SHIP_LOST);
    battle->Command(L"*EXIT", true);
    EXPECT_EQ(game->pCurrent, Menu());
    EXPECT_EQ(Menu()->pLastParam, ZvScreenParam(1)) << "the main menu";

    Fly(ZV_MODE_CAMPAIGN);
    battle->EndMission(ZV_RESULT_SHIP_LOST);
    battle->Command(L"*CONTINUE", true);
    EXPECT_EQ(game->pCurrent, Menu());
    EXPECT_EQ(Menu()->pLastParam, ZvScreenParam(0)) << "the page of the mode flown";
}

TEST_F(FlightEndTest, AbortBooksOnlyTheFlightTime)
{
    Pilot().CampaignMission = 3;
    Pilot().FlightTime = 10;
    Pilot().Hiscore = 5;
    Fly(ZV_MODE_CAMPAIGN);
    Pilot().Score = 50;
    Scene()->FrameCount = 4000;  // 100 s at 25 ms
    const int completed = Pilot().MissionsCompleted, failed = Pilot().Status1Count + Pilot().Status2Count;
    battle->OpenPauseMenu();
    battle->Command(L"*ABORT", true);
    EXPECT_EQ(game->pCurrent, Menu());
    EXPECT_EQ(Pilot().FlightTime, 110);
    EXPECT_EQ(Pilot().MissionTime, 100);
    EXPECT_EQ(Pilot().CampaignMission, 3);
    EXPECT_EQ(Pilot().MissionsCompleted, completed);
    EXPECT_EQ(Pilot().Status1Count + Pilot().Status2Count, failed);
    EXPECT_EQ(Pilot().Hiscore, 5);
}

}  // namespace
