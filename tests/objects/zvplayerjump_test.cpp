// The player's hyperjump driving a real scene through its jump states (charge,
// acceleration, tunnel, exit and braking, abandoned when the hull is gone) and its
// death: the death view over the whole frame of either layout, the screen's hook and
// the end of the mission after the explosion.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "objects/zvhyperspace.h"
#include "tests/objects/zvplayertest.h"
#include "tools/vasm/vasm.h"

namespace {

using zvtest::kOne;

// Counts runs of the Jumped API function; SetUp resets it, so each case starts from 0.
int gJumpCallbacks = 0;
int Jumped(VStack*)
{
    ++gJumpCallbacks;
    return 0;
}
// The null pair ends the table.
const ApiEntry kJumpApi[] = {{"Jumped", Jumped}, {nullptr, nullptr}};

class PlayerJumpTest : public zvtest::PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // Assembles a module that declares the Jumped API and defines cb_Jumped, which calls it
        // and returns long 0; DoHyperJump is given that function's name.
        const VasmFiles files = VasmBuild(
            "api Jumped void ()\n"
            "func cb_Jumped long ()\n call Jumped\n push.long 0\n ret\nend\n",
            "pjump.vrc", "pjump.vas");
        ASSERT_TRUE(files.ok) << files.error;
        dmtest::WriteFile("pjump.vrc", files.module);
        // The global machine is swapped for this fixture's machine and restored in TearDown, so
        // later cases do not run on it.
        saved_ = VMachineInstance;
        VMachineInstance = &vm_;
        vm_.SetApiTable(kJumpApi);
        vm_.LoadModule("pjump.vrc");
        vm_.AllocGlobals();
        vm_.scene = battle_.get();
        gJumpCallbacks = 0;
    }
    void TearDown() override
    {
        VMachineInstance = saved_;
        PlayerFixture::TearDown();
    }
    // Runs the whole scene update, so collisions, removals and the jump states all advance
    // together.
    void SceneTick() { battle_->Update(battle_->pCamera); }

    VMachine* saved_ = nullptr;
};

TEST_F(PlayerJumpTest, HyperjumpTimeline)
{
    // Starting at kOne, the checks after each tunnel expect 3 * kOne and then 9 * kOne, so the
    // radius triples per jump.
    player_->BurstRadius = kOne;
    for (int jump = 1; jump <= 2; ++jump) {
        // A second object each jump shows the tunnel removing every object except the player.
        Add("other");
        player_->Pos.Set(100 * kOne, 0, 0);
        G3DMatIdentity(player_->Orientation);
        player_->Speed = player_->TargetSpeed = kOne;
        player_->TimerDamage = 0;
        SceneTick();  // a normal tick: the ship flies at 1.0
        // Set to 1 before the jump so that entering the tunnel can be seen to clear it.
        player_->TimerDamage = 1;
        battle_->DoHyperJump("cb_Jumped");
        ASSERT_EQ(player_->HyperPhase, ZVJUMP_CHARGE);
        // The keys neither steer nor fire while the jump runs.
        player_->Keys = CvGameKeyBit(CV_GAMEKEY_RIGHT) | CvGameKeyBit(CV_GAMEKEY_FIRE);
        player_->PlayerTick = 0;

        // 64 ticks of charging at the old speed.
        for (int i = 1; i <= 64; ++i) {
            SceneTick();
            ASSERT_EQ(player_->ChargeCounter, i);
            ASSERT_EQ(player_->Speed, kOne);
        }
        // One normal tick and 64 charging ticks at 1.0 give 65 * kOne.
        EXPECT_EQ(player_->Pos.z, 65 * int64_t(kOne)) << "moving on while charging";

        // Then 0.1875 more per tick until 9.6 is passed: 46 ticks from 1.0.
        int accelerating = 0;
        while (player_->HyperPhase == ZVJUMP_CHARGE && accelerating < 100) {
            const int32_t before = player_->Speed;
            SceneTick();
            ++accelerating;
            if (player_->HyperPhase == ZVJUMP_CHARGE) {
                ASSERT_EQ(player_->Speed, before + 0x3000);
            }
        }
        EXPECT_EQ(accelerating, 46);
        EXPECT_EQ(battle_->HyperState, ZVHYPER_TUNNEL);
        EXPECT_EQ(player_->HyperPhase, ZVJUMP_ENTER);
        EXPECT_EQ(player_->Pos.x, 0);
        EXPECT_EQ(player_->Pos.z, 0) << "the tunnel starts at the origin";
        EXPECT_EQ(player_->Speed, 0);
        EXPECT_EQ(player_->TimerDamage, 0);
        EXPECT_EQ(Names(), "player") << "the scene removed every other object";
        EXPECT_NE(dynamic_cast<ZVHyperspace*>(battle_->pBackground.get()), nullptr);
        EXPECT_EQ(player_->TurnRate, 0);
        EXPECT_EQ(battle_->pFirst, nullptr) << "no bolts";

        // 120 tunnel frames: 32 raw more per tick for 60, then 32 less.
        int64_t tunnel = 0;
        int frames = 0;
        int32_t peak = 0;
        while (player_->HyperPhase == ZVJUMP_ENTER && frames < 200) {
            SceneTick();
            ++frames;
            if (player_->HyperPhase == ZVJUMP_ENTER) {
                tunnel += player_->Speed;
                peak = std::max(peak, player_->Speed);
            }
        }
        EXPECT_EQ(frames, 121) << "120 frames and the tick that leaves";
        EXPECT_EQ(peak, 60 * 32);
        EXPECT_EQ(battle_->HyperState, ZVHYPER_LEAVING);
        EXPECT_EQ(gJumpCallbacks, jump) << "the jump callback ran";
        EXPECT_EQ(player_->Pos.z, tunnel - 45263530) << "690.67 behind where the tunnel ended";
        EXPECT_EQ(player_->BurstRadius, jump == 1 ? 3 * kOne : 9 * kOne);
        EXPECT_EQ(player_->Speed, 16 * kOne);

        // Braking by 0.1875 per tick from 16.0, then 3/4 of MaxSpeed and state 0.
        int braking = 0;
        while (player_->HyperRunning && braking < 200) {
            SceneTick();
            ++braking;
        }
        EXPECT_EQ(braking, 86);
        EXPECT_EQ(battle_->HyperState, ZVHYPER_NONE);
        EXPECT_EQ(player_->Speed, 3 * player_->MaxSpeed / 4);
        EXPECT_EQ(player_->TargetSpeed, player_->Speed);
        EXPECT_EQ(player_->ChargeCounter, 0);
        player_->Keys = 0;
    }
}

TEST_F(PlayerJumpTest, ChargingIsAbandonedWhenTheHullIsGone)
{
    // Ten ticks of charging, then hull 0: the jump stops with ChargeCounter left at 10 and the
    // callback never runs.
    battle_->DoHyperJump("cb_Jumped");
    for (int i = 0; i < 10; ++i) SceneTick();
    player_->Hull = 0;
    SceneTick();
    EXPECT_EQ(player_->HyperRunning, 0);
    EXPECT_EQ(battle_->HyperState, ZVHYPER_NONE);
    EXPECT_EQ(player_->ChargeCounter, 10);
    EXPECT_EQ(gJumpCallbacks, 0);
}

TEST_F(PlayerJumpTest, DeathWatchesTheWreckOverTheWholeFrameThenEndsTheMission)
{
    struct Case {
        const G3DFrameLayout* layout;
        int32_t longExplosion;
        // The long explosion ends the mission 250 ticks after death, the short one 150, on either
        // layout.
        int endTick;  // ticks after the one that started the death
    } cases[] = {
        {&G3DRaster::Game1Layout, 1, 250},
        {&G3DRaster::Game1Layout, 0, 150},
        {&G3DRaster::Game2Layout, 1, 250},
    };
    for (const Case& c : cases) {
        UseLayout(*c.layout);
        // A fresh player and screen double each case, so deaths and endings count for this case
        // only.
        player_ = MakePlayer();
        screen_ = dmtest::BattleScreenDouble();
        G3DCamera* view = battle_->pCamera;
        // The view is shrunk to 240 rows beforehand, so the checks after death show that it now
        // spans the whole frame of the layout.
        view->Bottom = 240;
        view->CenterY = 120;
        player_->AttachCamera(0, view);
        player_->IsLongExplosion = c.longExplosion;
        player_->Pos.Set(0, 0, 10 * kOne);
        player_->pTarget = AddAt("target", 0, 0, 50);
        player_->Hull = 0;
        SceneTick();
        ASSERT_EQ(player_->IsDying, 1);
        EXPECT_EQ(screen_.deaths, 1) << "the screen hides its layers";
        EXPECT_EQ(player_->pTarget.Get(), nullptr);
        EXPECT_EQ(view->Top, 0);
        EXPECT_EQ(view->Left, 0);
        EXPECT_EQ(view->Right, c.layout->width);
        EXPECT_EQ(view->Bottom, c.layout->height);
        EXPECT_EQ(view->CenterX, c.layout->width / 2);
        EXPECT_EQ(view->CenterY, c.layout->height / 2);
        EXPECT_EQ(G3DClipRect.bottom, c.layout->height);
        EXPECT_EQ(view->Pos.z, 10 * kOne - 58982) << "behind the ship";
        EXPECT_EQ(view->Pos.y, -0x4000);

        int ended = 0;
        for (int tick = 1; tick <= 300; ++tick) {
            const int64_t cameraZ = view->Pos.z;
            SceneTick();
            if (tick <= 3) {
                // For the first three ticks the camera moves back about 1310 raw per tick, within
                // 4.
                EXPECT_NEAR(double(view->Pos.z - cameraZ), -1310.0, 4.0) << "the camera drifts back";
            }
            // Records the first tick on which the screen has an ending.
            if (!screen_.endings.empty() && !ended)
                ended = tick;
        }
        EXPECT_EQ(ended, c.endTick);
        // Exactly one ending reaches the screen, with value 2, and the player stays in the scene
        // afterwards.
        EXPECT_EQ(screen_.endings, std::vector<int32_t>{2});
        EXPECT_EQ(battle_->pPlayer, player_) << "the player stays in the scene";
    }
}

}  // namespace
