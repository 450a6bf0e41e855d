// The second game's battle screen: building and leaving a flight, the weapon bays,
// the lives and counters of the modes, the end of a mission, and a flight's lifetime
// over many replays.
#include "tests/game2/battle2test.h"

#include "game2/zvfighter.h"
#include "game2/zvlaser.h"

#include "base/core/cvlayer_window.h"
#include "g3d/cvlayer_qbitmap.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vobjecttable.h"
#include "tools/vasm/vasm.h"

#include <cstdio>
#include <cstring>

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

TEST_F(Battle2Test, WhatThePlayersShipAsksOfTheScreen)
{
    Launch(ZV_MODE_REPLAY);
    ZVBattleApi& api = *battle;
    EXPECT_EQ(api.CockpitSprites(), battle->pCockpitLayer) << "the target markers' layer";
    EXPECT_EQ(api.Mode(), ZV_MODE_REPLAY);
    battle->nPointerDX = 12;
    battle->nPointerDY = -7;
    EXPECT_EQ(api.PointerDX(), 12);
    EXPECT_EQ(api.PointerDY(), -7);
    api.OnPlayerHullGone();
    EXPECT_EQ(battle->pViewLayer->SizeY, 640u) << "the view takes the whole frame";
    for (CVLAYER_QBITMAP* mark : battle->pHud->pAutoMark) {
        if (mark) {
            EXPECT_EQ(mark->Visible & 1u, 0u);
        }
    }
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

// One ship destroyed is one kill: the two bolts of a pair that strike an enemy of the
// flight in the same tick, the first taking its last hull, count two hits and one
// kill; a bolt on the dying ship in a later tick counts a hit and no kill.
TEST_F(Battle2Test, TwoBoltsStrikingOneShipInOneTickCreditOneKill)
{
    Launch();
    Ticks(2);
    ZVPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    ZVObject* enemy = nullptr;
    for (G3DObject* o = Scene()->pObjects; o && !enemy; o = o->pNext) {
        auto* fighter = dynamic_cast<game2::ZVFighter*>(o);
        if (fighter && !fighter->IsDying && std::strcmp(fighter->Group, player->Group) != 0) enemy = fighter;
    }
    ASSERT_NE(enemy, nullptr) << "the mission's enemies are in flight";
    // The kills are the ship named "ThePlayer"'s, whatever the sample mission names it.
    std::snprintf(player->Name, sizeof player->Name, "%s", game2::ZV_PLAYER_NAME);
    enemy->Shield = 0;
    enemy->Hull = 1;
    const int32_t hits = Pilot().MissionLaserHits, kills = Pilot().MissionLaserKills;
    // A still bolt of the player's at the enemy's centre, its beam along z.
    const auto fire = [&] {
        auto* bolt = new game2::ZVLaser(player, enemy->Pos, G3DVector(0, 0, 65536), 0x1F1F1F00u, 0, 50, 10, 1);
        bolt->Start = G3DVector(0, 0, -65536);
        bolt->End = G3DVector(0, 0, 65536);
        Scene()->AddLaser(bolt);
    };
    fire();
    fire();
    battle->Tick();
    EXPECT_EQ(Pilot().MissionLaserHits - hits, 2) << "both bolts hit";
    EXPECT_EQ(Pilot().MissionLaserKills - kills, 1) << "one ship, one kill";
    battle->Tick();
    ASSERT_EQ(enemy->IsDying, 1);
    fire();
    battle->Tick();
    EXPECT_EQ(Pilot().MissionLaserKills - kills, 1) << "a dying ship is no second kill";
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

// The flight's script for the end tests: "Done_GetStatus" answers 10 plus the lost
// flag; cb_Wipe deletes every object and ends the mission with 1; cb_Three ends it
// with 3.
class BattleEndTest : public Battle2Test {
protected:
    static constexpr const char* kScript =
        "api DeleteAllObject void ()\n"
        "func Done_GetText string (long lost)\n push.text \"END\"\n ret\nend\n"
        "func Done_GetStatus long (long lost)\n load lost\n push.long 10\n add\n ret\nend\n"
        "func cb_Three long ()\n push.long 3\n ret\nend\n"
        "func cb_Wipe long ()\n call DeleteAllObject\n push.long 1\n ret\nend\n";

    void TearDown() override
    {
        VMachineInstance = savedMachine_;
        Battle2Test::TearDown();
        vm_.reset();
    }
    // Gives the flight's scene a machine running the script (kScript unless named).
    void AttachScript(const char* source = kScript)
    {
        if (vm_ && source != vmSource_) {
            if (VMachineInstance == vm_.get()) VMachineInstance = savedMachine_;
            vm_.reset();
        }
        if (!vm_) {
            vmSource_ = source;
            const VasmFiles files = VasmBuild(source, "battle2test.vrc", "battle2test.vas");
            ASSERT_TRUE(files.ok) << files.error;
            dmtest::WriteFile("battle2test.vrc", files.module);
            vm_ = std::make_unique<VMachine>();
            vm_->SetApiTable(ZvApiTable);
            ASSERT_NE(vm_->LoadModule("battle2test.vrc"), nullptr);
            vm_->AllocGlobals();
        }
        VMachineInstance = vm_.get();
        vm_->scene = Scene();
        Scene()->pVM = vm_.get();
        // The mission script's registrations go with it.
        Scene()->ClearEvents();
    }
    std::unique_ptr<VMachine> vm_;
    const char* vmSource_ = nullptr;
    VMachine* savedMachine_ = VMachineInstance;
};

// An object that reports the end of the mission from inside the scene's update, as
// the player's death does.
class Ender : public ZVObject {
public:
    // `flying` is the test's: the object goes with the flight.
    Ender(ZVBattle& battle, int32_t result, bool& flying) : battle_(battle), result_(result), flying_(flying) {}
    int Update(G3DScene*, G3DCamera*) override
    {
        battle_.EndMission(result_);
        flying_ = battle_.pWindow != nullptr;
        return 1;
    }

private:
    ZVBattle& battle_;
    int32_t result_;
    bool& flying_;
};

TEST_F(BattleEndTest, AnEndInsideTheUpdateIsCarriedOutAfterItAndTheFirstWins)
{
    Launch();
    AttachScript();
    Pilot().FlightTime = 0;
    // Objects update newest first: the 3 comes before the 2.
    bool firstFlying = false, secondFlying = false;
    Scene()->AddObject(new Ender(*battle, 2, secondFlying));
    Scene()->AddObject(new Ender(*battle, 3, firstFlying));
    battle->Tick();
    EXPECT_TRUE(firstFlying);
    EXPECT_TRUE(secondFlying);
    EXPECT_EQ(battle->bResultsShown, 1) << "the results page after the update";
    EXPECT_EQ(battle->nStatus, 10) << "result 3 is not a loss";
    battle->Command(L"*CONTINUE", false);
    EXPECT_EQ(game->pCurrent, menu);
}

TEST_F(BattleEndTest, ALostShipAsksTheScriptWithOne)
{
    Launch();
    AttachScript();
    battle->EndMission(2);
    EXPECT_EQ(battle->nStatus, 11);
    EXPECT_EQ(battle->bResultsShown, 1);
    battle->Command(L"*CONTINUE", true);
    EXPECT_EQ(game->pCurrent, menu);
}

// The second game's battle asks the script only for "Done_GetStatus": a script
// without "Done_GetText" ends its flight by a loss, by a script's result and by the
// pause menu's abort with its status, and no fatal report.
TEST_F(BattleEndTest, AScriptWithoutAnEndTextEndsItsFlightWithTheStatus)
{
    static constexpr const char* kStatusOnly =
        "func Done_GetStatus long (long lost)\n load lost\n push.long 20\n add\n ret\nend\n";
    struct End {
        const char* how;
        int32_t result;  // 0: the pause menu's *ABORT
        int32_t status;
    };
    const End ends[] = {{"ship lost", 2, 21}, {"script result", 3, 20}, {"abort", 0, 20}};
    for (const End& end : ends) {
        Pilot().FlightTime = 0;
        Launch();
        AttachScript(kStatusOnly);
        Ticks(2);
        try {
            if (end.result) {
                battle->EndMission(end.result);
                EXPECT_EQ(battle->bResultsShown, 1) << end.how;
            } else {
                battle->OpenPauseMenu();
                battle->Command(L"*ABORT", true);
            }
        } catch (const dmtest::FatalExit&) {
            ADD_FAILURE() << end.how << ": fatal report: " << Reports();
            continue;
        }
        EXPECT_EQ(battle->nStatus, end.status) << end.how;
        EXPECT_TRUE(Reports().empty()) << end.how << ": " << Reports();
        if (end.result) battle->Command(L"*CONTINUE", true);
        EXPECT_EQ(game->pCurrent, menu) << end.how;
    }
}

// Ten passes under the sanitizers, each with a death, a callback that deletes every
// object and ends the mission, and a replay: the flight's table holds the same
// number of live objects at the same point of every pass, and nothing is left in the
// test's own table.
TEST_F(BattleEndTest, TenPassesOfDeathWipeAndReplayLeaveNothingBehind)
{
    VObjectTable outer;
    VObjectTable::Scope outerScope(outer);
    int flying = -1;
    for (int pass = 0; pass < 10; ++pass) {
        Launch();
        AttachScript();
        ZVPlayer* player = Player();
        ASSERT_NE(player, nullptr);
        player->Shield = 0;
        player->Hull = 0;
        int ticks = 0;
        while (!battle->bResultsShown && ticks < 600) {
            battle->Tick();
            ++ticks;
        }
        ASSERT_EQ(battle->bResultsShown, 1) << "the death ends the flight, pass " << pass;
        EXPECT_EQ(battle->nStatus, 11) << pass;
        battle->Command(L"*CONTINUE", true);
        ASSERT_EQ(game->pCurrent, menu) << pass;

        Launch();
        AttachScript();
        Ticks(2);
        if (flying < 0) flying = battle->pObjectTable->Count();
        EXPECT_EQ(battle->pObjectTable->Count(), flying) << "pass " << pass;
        Scene()->AddObject(new ZVObject);
        Scene()->RegisterTimeEvent(2, "cb_Wipe");
        Ticks(4);
        ASSERT_EQ(battle->bResultsShown, 1) << "the wipe ends the flight, pass " << pass;
        battle->Command(L"*CONTINUE", true);
        ASSERT_EQ(game->pCurrent, menu) << pass;

        Launch();
        Ticks(2);
        battle->OpenPauseMenu();
        battle->Command(L"*REPLAY", true);
        ASSERT_EQ(game->pCurrent, battle);
        Ticks(2);
        battle->Command(L"*ABORT", true);
        EXPECT_EQ(battle->pObjectTable, nullptr);
        EXPECT_EQ(outer.Count(), 0) << "pass " << pass;
    }
}

}  // namespace
