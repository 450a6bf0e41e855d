// The second game's player ship: the hyperjump's timeline through the tunnel, and the
// death view.
#include "tests/game2/zvplayer2test.h"

#include "g3d/g3dcamera.h"

namespace g2player {
namespace {

// Gives the jump tests a star background to drive, a MaxSpeed of 2.0, and a hull, shield and
// system well below their maxima. This makes the repair at the far side visible.
class PlayerJumpTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // The background is a fixture member, so TearDown must clear the pointer to it before the
        // fixture goes away.
        api_.background = &background_;
        player_->MaxSpeed = 2 * kOne;
        player_->MaxHull = 100;
        player_->MaxShield = 80;
        player_->MaxSystem = 60;
        player_->Hull = 30;
        player_->Shield = 0;
        player_->System = 1;
        // The burst radius starts at 1.0 so that the tripling on arrival shows.
        player_->BurstRadius = kOne;
    }
    void TearDown() override
    {
        api_.background = nullptr;
        PlayerFixture::TearDown();
    }

    game2::G3DBGStars background_{0, 0, 0, 0, 0, 0, 0};
};

// Charge 40 frames, accelerate by 0x3000 to 9.6, 80 frames in the tunnel (the state
// changes at the 81st call), arrive 690.67 behind the origin at 16.0 and brake to 3/4
// of MaxSpeed; the ship is repaired and its missile bays refilled.
TEST_F(PlayerJumpTest, AJumpRunsThroughItsTimeline)
{
    game2::ZVPlayer& p = *player_;
    p.TimerDamage = 1;  // stopped when the ship enters the tunnel
    // Bay 1 is emptied so that the exit's refill can be seen.
    p.Bays[1]->Ammo = 0;
    scene_->DoHyperJump("JumpArrived");
    ASSERT_EQ(scene_->HyperState, ZVHYPER_CHARGING);
    ASSERT_EQ(p.HyperRunning, 1);
    ASSERT_EQ(p.HyperPhase, ZVJUMP_CHARGE);
    int frame = 0;
    // The 500-frame bound stops the loop if the phase never changes.
    while (p.HyperPhase == ZVJUMP_CHARGE && frame < 500) {
        Tick();
        ++frame;
        // For the first 40 frames only the charge counter moves: it equals the frame number and
        // the ship stays still.
        if (frame <= 40) {
            EXPECT_EQ(p.Speed, 0) << frame;
            EXPECT_EQ(p.ChargeCounter, frame);
        }
    }
    // 629146 / 0x3000 = 51.2: the 52nd step reaches 9.6.
    EXPECT_EQ(frame, 40 + 52);
    EXPECT_EQ(scene_->HyperState, ZVHYPER_TUNNEL);
    EXPECT_EQ(p.Speed, 0);
    EXPECT_EQ(p.TargetSpeed, 0);
    EXPECT_EQ(p.TimerDamage, 0);
    EXPECT_EQ(p.JumpFlag, -1);
    EXPECT_EQ(background_.State, game2::TUNNEL_TO_COLOR) << "the charge ticked the tunnel";
    int calls = 0;
    int32_t topSpeed = 0;
    while (scene_->HyperState == ZVHYPER_TUNNEL && calls < 500) {
        Tick();
        ++calls;
        // Speeds are taken only while still in the tunnel, so the arrival speed of 16.0 does not
        // count. The highest tunnel speed is 40 x 32 = 1280.
        if (scene_->HyperState == ZVHYPER_TUNNEL)
            topSpeed = std::max(topSpeed, p.Speed);
    }
    EXPECT_EQ(calls, 81);
    EXPECT_EQ(topSpeed, 40 * 32);
    EXPECT_EQ(scene_->HyperState, ZVHYPER_LEAVING);
    EXPECT_EQ(p.HyperPhase, ZVJUMP_EXIT);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"JumpArrived"});
    EXPECT_EQ(scene_->pStack->sp, 0) << "the callback's result is dropped";
    EXPECT_EQ(scene_->PendingResult, 0);
    EXPECT_EQ(p.Pos.x, 0);
    EXPECT_EQ(p.Pos.y, 0);
    EXPECT_EQ(p.Pos.z, -45263530) << "690.67 behind the origin";
    EXPECT_EQ(p.BurstRadius, 3 * kOne);
    // 0x100000 is 16.0 in the fixed-point units, where kOne is one unit. This is the speed the
    // braking on the exit starts from.
    EXPECT_EQ(p.Speed, 0x100000);
    // The exit: repaired, refilled (the empty bay 3 skipped), tunnel fading from white.
    Tick();
    EXPECT_EQ(background_.State, game2::TUNNEL_FROM_WHITE);
    EXPECT_EQ(background_.Flash, 127);
    EXPECT_EQ(p.Hull, 100);
    EXPECT_EQ(p.Shield, 80);
    EXPECT_EQ(p.System, 60);
    EXPECT_EQ(p.Bays[1]->Ammo, p.Bays[1]->Capacity);
    EXPECT_EQ(p.Bays[2]->Ammo, p.Bays[2]->Capacity);
    EXPECT_EQ(p.Bays[3], nullptr);
    // The first exit frame brakes by one 0x3000 step.
    EXPECT_EQ(p.Speed, 0x100000 - 0x3000);
    int exitFrames = 1;
    // TunnelRunning is set so that its drop to 0 at the end shows the ship stopped the tunnel.
    background_.TunnelRunning = 1;
    while (p.HyperRunning && exitFrames < 500) {
        Tick();
        ++exitFrames;
    }
    // 16.0 / 0x3000 = 85.3: the 86th frame reaches 0.
    EXPECT_EQ(exitFrames, 86);
    EXPECT_EQ(scene_->HyperState, ZVHYPER_NONE);
    // Three quarters of a MaxSpeed of 2.0 gives 1.5, set as both speed and target.
    EXPECT_EQ(p.Speed, p.MaxSpeed * 3 / 4);
    EXPECT_EQ(p.TargetSpeed, p.MaxSpeed * 3 / 4);
    EXPECT_EQ(background_.TunnelRunning, 0) << "the tunnel stopped";
    EXPECT_EQ(p.ChargeCounter, 0);
}

TEST_F(PlayerJumpTest, SurvivalRepairsButRefillsNothing)
{
    // The exit frame is entered directly with mode 3. The test name calls this mode survival,
    // where only repair happens.
    api_.mode = 3;
    game2::ZVPlayer& p = *player_;
    p.Bays[1]->Ammo = 0;
    // BaysChanged starts at 0 so that a refill would be seen as the flag rising.
    p.BaysChanged = 0;
    p.HyperRunning = 1;
    p.HyperPhase = ZVJUMP_EXIT;
    p.AIFrame = 0;
    p.Speed = 0x100000;
    Tick();
    EXPECT_EQ(p.Hull, 100);
    EXPECT_EQ(p.Bays[1]->Ammo, 0);
    EXPECT_EQ(p.BaysChanged, 0);
}

TEST_F(PlayerJumpTest, ALostHullWhileChargingCancelsTheJump)
{
    game2::ZVPlayer& p = *player_;
    scene_->DoHyperJump("JumpArrived");
    // Ten frames is well inside the 40-frame charge, so the hull is lost before the tunnel.
    Tick(10);
    p.Hull = 0;
    Tick();
    EXPECT_EQ(p.HyperRunning, 0);
    EXPECT_EQ(scene_->HyperState, ZVHYPER_NONE);
    EXPECT_TRUE(TakeCalls().empty());
}

// The death: the hull gone, the full view, EndMission(2) at frame 150 or 250.
TEST_F(PlayerJumpTest, DeathShowsTheWholeFrameAndEndsTheMissionShortOrLong)
{
    for (int32_t longExplosion : {0, 1}) {
        game2::ZVPlayer& p = *MakePlayer();
        G3DCamera chase(0, 512, 0, 480, 1365, 1365, 256);
        p.AttachCamera(1, &chase);
        p.IsLongExplosion = longExplosion;
        zvtest::Probe* enemy = AddAt("enemy", game2::ZVTARGET_HOSTILE, 0, 0, 10);
        p.pTarget = enemy;
        api_.endings.clear();
        // The recorded endings, the hull-gone count and the death count are cleared so each pass
        // starts from zero.
        api_.hullGone = 0;
        screen_.deaths = 0;
        background_.TunnelRunning = 1;
        p.Hull = 0;
        Tick();
        EXPECT_EQ(api_.hullGone, 1) << "before the death starts";
        EXPECT_EQ(p.IsDying, 1);
        EXPECT_EQ(screen_.deaths, 1);
        EXPECT_EQ(p.pTarget.Get(), nullptr);
        const G3DCamera& view = *scene_->pCamera;
        // The dying view covers the whole 480 x 640 frame, so its centre is 240, 320 and its
        // bottom is 640.
        EXPECT_EQ(view.CenterX, 240);
        EXPECT_EQ(view.CenterY, 320);
        EXPECT_EQ(view.Top, 0);
        EXPECT_EQ(view.Bottom, 640);
        EXPECT_EQ(G3DClipRect.bottom, 640);
        int frame = 0;
        // The bound of 400 frames lies beyond the long death's 250.
        while (api_.endings.empty() && frame < 400) {
            Tick();
            ++frame;
        }
        EXPECT_EQ(background_.TunnelRunning, 0);
        EXPECT_EQ(api_.endings, std::vector<int32_t>{2});
        EXPECT_EQ(p.DyingFrame, longExplosion ? 250 : 150);
        p.DetachCamera();
        // The camera is put back to its 512-high view so the next pass starts as the first did.
        scene_->pCamera->Bottom = 512;
        scene_->pCamera->CenterY = 256;
    }
}

}  // namespace
}  // namespace g2player
