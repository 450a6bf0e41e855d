// The second game's battle screen: building and leaving a flight, the weapon bays,
// the lives and counters of the modes, the end of a mission, and a flight's lifetime
// over many replays.
#include "tests/game2/battle2test.h"

#include "base/core/cvlayer_window.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "plugins/script/vobjecttable.h"

namespace {

using namespace game2;
using g2test::Battle2Test;

TEST_F(Battle2Test, ActivationBuildsTheFlightAndLeavingEmptiesIt)
{
    Pilot().Score = 55;
    Pilot().MissionReplays = 4;
    Launch(ZV_MODE_CAMPAIGN);
    ASSERT_NE(battle->pWindow, nullptr);
    ASSERT_NE(Scene(), nullptr);
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(battle->pViewLayer->pScene, static_cast<G3DScene*>(Scene())) << "the view layer holds the scene";
    EXPECT_EQ(Scene()->pBattle, static_cast<ZVBattleApi*>(battle));
    EXPECT_EQ(Scene()->pScreen, static_cast<ZVBattleScreen*>(battle));
    EXPECT_EQ(game->pMissionState->pScene, static_cast<::ZVScene*>(Scene()));
    EXPECT_EQ(Rules2(*game->World)->Battle(), static_cast<ZVBattleApi*>(battle));
    EXPECT_EQ(battle->pPauseLayer->Visible & 1u, 0u) << "the pause menu waits hidden";
    EXPECT_EQ(Pilot().Lives, 1);
    EXPECT_EQ(Pilot().MissionsPlayed, 1);
    EXPECT_EQ(Pilot().Score, 0);
    EXPECT_EQ(Pilot().MissionReplays, 4) << "not a per-activation field";
    EXPECT_EQ(battle->bMenuShown, 0);
    ASSERT_NE(Player()->Bays[0], nullptr);
    EXPECT_STREQ(Player()->Bays[0]->Name, game->pMissionState->pDefaultLaser->Name);
    EXPECT_NE(Player()->Bays[0].get(), game->pMissionState->pDefaultLaser.get()) << "a copy";

    game->SetScreen("MENUSCREEN", ZvScreenParam(0));
    EXPECT_EQ(battle->pWindow, nullptr);
    EXPECT_EQ(battle->pScene, nullptr);
    EXPECT_EQ(battle->pViewLayer, nullptr);
    EXPECT_EQ(battle->pPauseMenu, nullptr);
    EXPECT_EQ(battle->pObjectTable, nullptr);
    EXPECT_EQ(game->pMissionState->pScene, nullptr) << "the mission state forgets the scene";
    EXPECT_EQ(Rules2(*game->World)->Battle(), nullptr);
}

TEST_F(Battle2Test, SurvivalGivesThreeLivesAndTheScoreDigits)
{
    Launch(ZV_MODE_SURVIVAL);
    EXPECT_EQ(Pilot().Lives, 3);
    EXPECT_EQ(battle->bSurvivalLives, 1);
    ASSERT_NE(battle->pLivesDigit, nullptr);
    EXPECT_EQ(battle->pLivesDigit->Phase, 3);
    for (CVSPRITE* digit : battle->pScoreDigit) EXPECT_NE(digit, nullptr);
    EXPECT_EQ(Pilot().MissionsPlayed, 0) << "only the campaign counts flights";
}

TEST_F(Battle2Test, CountersAddToTheCareerAndTheMission)
{
    Launch();
    Pilot().LasersFired = 100;
    EXPECT_EQ(battle->CountLasersFired(4), 4);
    EXPECT_EQ(battle->CountLasersFired(3), 7);
    EXPECT_EQ(Pilot().LasersFired, 107);
    EXPECT_EQ(battle->CountMissileFired(), 1);
    EXPECT_EQ(battle->CountLaserHit(), 1);
    EXPECT_EQ(battle->CountMissileHit(), 1);
    EXPECT_EQ(battle->CountLaserKill(), 1);
    EXPECT_EQ(battle->CountMissileKill(), 1);
    EXPECT_EQ(Pilot().MissileKills, 1);
}

TEST_F(Battle2Test, TenReplaysLeaveNoLiveObjectsBehind)
{
    Launch();
    for (int pass = 0; pass < 10; ++pass) {
        ASSERT_NE(battle->pObjectTable, nullptr) << pass;
        Ticks(3);
        battle->Command(L"*REPLAY", true);
        ASSERT_EQ(game->pCurrent, battle) << pass;
    }
    EXPECT_EQ(Pilot().MissionReplays, 10);
    EXPECT_EQ(Pilot().MissionsPlayed, 21) << "a campaign replay counts twice, as written";
}

}  // namespace
