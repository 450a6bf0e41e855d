// The second game's player ship: what the constructor sets, the markers' lifetime, the
// flight controls and the keys.
#include "tests/game2/zvplayer2test.h"

#include "base/sprites/cvspritebase.h"
#include "g3d/g3dmatrix.h"

namespace g2player {
namespace {

using PlayerTest = PlayerFixture;

bool SameMatrix(const G3DMatrix& a, const G3DMatrix& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Identity turned about one axis in the ship's frame.
G3DMatrix Turned(void (*rotation)(G3DMatrix&, G3DAngle), G3DAngle angle)
{
    G3DMatrix m, r, out;
    G3DMatIdentity(m);
    rotation(r, angle);
    G3DMatMul(out, r, m);
    return out;
}

TEST_F(PlayerTest, ANewShipIsTheNamedInvisiblePlayerWithFourHiddenMarkers)
{
    game2::ZVPlayer& p = *player_;
    EXPECT_STREQ(p.Name, "ThePlayer");
    EXPECT_EQ(R(p).bIsPlayer, 1);
    EXPECT_EQ(R(p).bScaleByDifficulty, 0);
    EXPECT_EQ(p.IsVisible, 0);
    EXPECT_EQ(p.JumpFlag, -1);
    EXPECT_EQ(p.BaysChanged, 1);
    EXPECT_EQ(p.AmmoChanged, 0);
    EXPECT_EQ(p.PlayerTick, 0);
    EXPECT_EQ(p.Keys, 0);
    EXPECT_EQ(p.TargetSpeed, 0);
    EXPECT_EQ(p.pTarget.Get(), nullptr);
    EXPECT_EQ(p.pScene, scene_.get());
    ASSERT_EQ(api_.cockpit->Sprites.Count(), 4);
    for (int i = 0; i < game2::ZV_MARKERS; ++i) {
        CVSPRITE* m = p.Marker(i);
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->pLayer, api_.cockpit.get()) << i;
        EXPECT_FALSE(m->IsVisible()) << i;
        EXPECT_NE(m->Flags & RZ_ROTOZOOMED, 0u) << i;
        EXPECT_EQ(m->Phase, i == 0 ? 1 : 0) << i;
        EXPECT_EQ(m->PosX, 0);
        EXPECT_EQ(m->PosZ, 0);
    }
    // A new ship shows no marker before it has a target.
    p.DrawHUD(scene_.get(), scene_->pCamera);
    for (int i = 0; i < game2::ZV_MARKERS; ++i) EXPECT_FALSE(p.Marker(i)->IsVisible()) << i;
}

TEST_F(PlayerTest, WithoutACockpitLayerTheShipHasNoMarkers)
{
    api_.cockpit.reset();
    game2::ZVPlayer* p = MakePlayer();
    for (int i = 0; i < game2::ZV_MARKERS; ++i) EXPECT_EQ(p->Marker(i), nullptr);
    AddAt("enemy", game2::ZVTARGET_HOSTILE, 0, 0, 100);
    Tick();
    p->DrawHUD(scene_.get(), scene_->pCamera);  // nothing to place: no crash
}

// ASan checks both orders: nothing is freed twice or touched after it is gone.
TEST_F(PlayerTest, ShipAndCockpitLayerMayGoInEitherOrder)
{
    // The ship first: its markers leave the layer, the layer keeps its own sprite.
    api_.cockpit->NewSprite(L"gfx/hud/target.spr", 5, 5, 0, 0, 0, 0);
    scene_->pPlayer = nullptr;
    scene_->DeleteObject(player_);
    player_ = nullptr;
    EXPECT_EQ(api_.cockpit->Sprites.Count(), 1);
    // The layer first: it deletes the markers with itself; the ship then touches none.
    MakePlayer();
    ASSERT_NE(player_->Marker(0), nullptr);
    api_.cockpit.reset();
    scene_->pPlayer = nullptr;
    scene_->DeleteObject(player_);
    player_ = nullptr;
    // A layer emptied while the ship lives is not asked to give the markers back.
    api_.cockpit = std::make_unique<CVLAYER_SPRITES>();
    MakePlayer();
    api_.cockpit->DeleteAllSprites();
    scene_->pPlayer = nullptr;
    scene_->DeleteObject(player_);
    player_ = nullptr;
}

// Holding a direction key: the rate grows by k x 0x2000 (yaw) or k x 0x1800 (pitch) a
// frame, k = 8, 6, 7 by difficulty; release stops it at once.
TEST_F(PlayerTest, HeldKeysGrowTheRatesByTheDifficultysFactorAndReleaseStopsThem)
{
    const struct {
        int32_t d, k;
    } cases[] = {{0, 8}, {1, 6}, {2, 7}};
    for (const auto& c : cases) {
        api_.difficulty = c.d;
        game2::ZVPlayer& p = *MakePlayer();
        p.Keys = game2::ZVKEY2_RIGHT | game2::ZVKEY2_UP;
        for (int n = 1; n <= 3; ++n) {
            Tick();
            EXPECT_EQ(p.TurnRate, n * c.k * 0x2000) << c.d << " frame " << n;
            EXPECT_EQ(p.PitchRate, -n * c.k * 0x1800) << c.d << " frame " << n;
        }
        p.Keys = game2::ZVKEY2_LEFT | game2::ZVKEY2_DOWN;
        Tick();
        EXPECT_EQ(p.TurnRate, 0) << "left against a right turn of 3 frames: the return stops at 0";
        p.Keys = 0;
        Tick();
        EXPECT_EQ(p.TurnRate, 0) << c.d;
        EXPECT_EQ(p.PitchRate, 0) << c.d;
    }
}

TEST_F(PlayerTest, RatesStopAtTheLimitAndTheAppliedTurnAtMaxDx)
{
    game2::ZVPlayer& p = *player_;
    p.MaxDx = 1000;  // the applied turn is not clamped by the ship here
    p.Keys = game2::ZVKEY2_LEFT;
    Tick(200);
    // The limit is 8 x 0x80000; the return step of 8 x 0x5000 follows it each frame.
    EXPECT_EQ(p.TurnRate, -(8 * 0x80000 - 8 * 0x5000));
    G3DMatIdentity(p.Orientation);
    Tick();
    EXPECT_TRUE(SameMatrix(p.Orientation, Turned(G3DMatRotY, -(2 * (8 * 0x80000 - 8 * 0x5000)) >> 16)));
    // A ship of small MaxDx turns by MaxDx at most.
    p.MaxDx = 3;
    G3DMatIdentity(p.Orientation);
    Tick();
    EXPECT_TRUE(SameMatrix(p.Orientation, Turned(G3DMatRotY, -3)));
}

TEST_F(PlayerTest, ReverseControlFlipsThePitchTurnAndThePlasmasPitch)
{
    game2::G3DBGStars background(0, 0, 0, 0, 0, 0, 0);
    api_.background = &background;
    for (int reverse : {0, 1}) {
        context_.reverseControl = reverse;
        game2::ZVPlayer& p = *MakePlayer();
        background.PlasmaPhaseX = background.PlasmaPhaseY = 0;
        p.Keys = game2::ZVKEY2_DOWN | game2::ZVKEY2_RIGHT;
        Tick(5);
        // Rates 5 x 8 x 0x1800 (pitch) and 5 x 8 x 0x2000 (yaw), applied twice.
        const int32_t pitch = 2 * 5 * 8 * 0x1800, yaw = 2 * 5 * 8 * 0x2000;
        G3DMatIdentity(p.Orientation);
        p.Keys = game2::ZVKEY2_DOWN | game2::ZVKEY2_RIGHT;
        const int32_t plasmaX = background.PlasmaPhaseX, plasmaY = background.PlasmaPhaseY;
        Tick();
        const int32_t pitchNow = pitch + 2 * 8 * 0x1800, yawNow = yaw + 2 * 8 * 0x2000;
        G3DMatrix expected = Turned(G3DMatRotX, reverse ? -(pitchNow >> 16) : pitchNow >> 16), r, out;
        G3DMatRotY(r, yawNow >> 16);
        G3DMatMul(out, r, expected);
        EXPECT_TRUE(SameMatrix(p.Orientation, out)) << reverse;
        EXPECT_EQ(background.PlasmaPhaseX - plasmaX, yawNow >> 17) << reverse;
        EXPECT_EQ(background.PlasmaPhaseY - plasmaY, reverse ? -(pitchNow >> 17) : pitchNow >> 17) << reverse;
    }
    api_.background = nullptr;
}

// The stylus overrides the keys; 80 pixels or more off centre it slows the ship.
TEST_F(PlayerTest, TheStylusSetsTheRatesAndSlowsTheShipFarOffCentre)
{
    game2::ZVPlayer& p = *player_;
    p.Speed = p.TargetSpeed = kOne;
    screen_.stylusX = 0x8000;    // half right
    screen_.stylusY = -0x4000;   // a quarter up
    api_.pointerX = 79;
    p.Keys = game2::ZVKEY2_LEFT;  // ignored
    G3DMatIdentity(p.Orientation);
    Tick();
    EXPECT_EQ(p.TurnRate, 0x8000 * 40);
    EXPECT_EQ(p.PitchRate, -0x4000 * 40);
    G3DMatrix expected = Turned(G3DMatRotX, -(0x4000 * 40) >> 16), r, out;
    G3DMatRotY(r, (0x8000 * 40) >> 16);
    G3DMatMul(out, r, expected);
    EXPECT_TRUE(SameMatrix(p.Orientation, out));
    // With a direction key held the speed already fell once (turning slows the ship).
    p.Keys = 0;
    p.Speed = kOne;
    Tick();
    EXPECT_EQ(p.Speed, kOne) << "79 pixels off centre: no slowing";
    api_.pointerX = 80;
    Tick();
    EXPECT_EQ(p.Speed, kOne - p.Accel) << "r squared 6400";
    p.Speed = p.MaxSpeed / 5;
    Tick();
    EXPECT_EQ(p.Speed, p.MaxSpeed / 5) << "not below a fifth of MaxSpeed";
    screen_.stylusX = screen_.stylusY = 0;
    api_.pointerX = 0;
}

TEST_F(PlayerTest, ThrottleMovesTheTargetSpeedAndTheSpeedFollowsOnlyNearTheCentre)
{
    game2::ZVPlayer& p = *player_;
    p.Keys = game2::ZVKEY2_FASTER;
    Tick();
    EXPECT_EQ(p.TargetSpeed, p.Accel);
    EXPECT_EQ(p.Speed, 0) << "the speed follows a frame behind";
    Tick();
    EXPECT_EQ(p.Speed, p.Accel);
    Tick(20);
    EXPECT_EQ(p.TargetSpeed, p.MaxSpeed);
    EXPECT_EQ(p.Speed, p.MaxSpeed);
    p.Keys = game2::ZVKEY2_SLOWER;
    Tick(20);
    EXPECT_EQ(p.TargetSpeed, 0);
    p.Keys = 0;
    p.Speed = 0;
    p.TargetSpeed = kOne;
    api_.pointerX = 60;
    api_.pointerY = 60;  // r squared 7200
    Tick();
    EXPECT_EQ(p.Speed, 0) << "the stylus beyond 80: no approach";
    api_.pointerX = api_.pointerY = 0;
    p.Keys = game2::ZVKEY2_UP;
    Tick();
    EXPECT_EQ(p.Speed, 0) << "a direction key held: no approach";
    p.Keys = 0;
    Tick();
    EXPECT_EQ(p.Speed, p.Accel);
    const G3DPosition before = p.Pos;
    Tick();
    EXPECT_NEAR(static_cast<double>(p.Pos.z - before.z), 2.0 * p.Accel, 1.0) << "the ship moves along its nose";
}

// The battle calls OnKey with the new key word, 1 for a press and the changed bits; the
// number pad sends its word with event 2 and no bits.
TEST_F(PlayerTest, KeysActOnlyOnAPressAndThePadsEventOnlySetsTheWord)
{
    game2::ZVPlayer& p = *player_;
    p.CurrentBay = 0;
    p.OnKey(scene_.get(), game2::ZVKEY2_LEFT | game2::ZVKEY2_UP, 2, 0);
    EXPECT_EQ(p.Keys, game2::ZVKEY2_LEFT | game2::ZVKEY2_UP);
    EXPECT_EQ(p.CurrentBay, 0);
    p.OnKey(scene_.get(), 0, 2, game2::ZVKEYCODE2_WEAPON);
    EXPECT_EQ(p.CurrentBay, 0) << "a release selects nothing";
    EXPECT_EQ(p.Keys, 0);
    p.OnKey(scene_.get(), game2::ZVKEYCODE2_WEAPON, 1, game2::ZVKEYCODE2_WEAPON);
    EXPECT_EQ(p.CurrentBay, 1);
    // Through the event: the changed bits are the difference to the last word.
    p.OnEvent(scene_.get(), ZVEVENT_KEY, 0, 2, nullptr);
    p.OnEvent(scene_.get(), ZVEVENT_KEY, game2::ZVKEYCODE2_WEAPON, 1, nullptr);
    EXPECT_EQ(p.CurrentBay, 2);
    // The target key picks the next target in sight.
    zvtest::Probe* enemy = AddAt("enemy", game2::ZVTARGET_HOSTILE, 0, 0, 50);
    p.OnKey(scene_.get(), game2::ZVKEYCODE2_TARGET, 1, game2::ZVKEYCODE2_TARGET);
    EXPECT_EQ(p.pTarget.Get(), enemy);
    // The jump key asks the scene: not enabled, nothing runs.
    p.OnKey(scene_.get(), game2::ZVKEYCODE2_JUMP, 1, game2::ZVKEYCODE2_JUMP);
    EXPECT_TRUE(TakeCalls().empty());
    scene_->bHyperJumpEnabled = 1;
    p.JumpFlag = 0;
    p.OnKey(scene_.get(), game2::ZVKEYCODE2_JUMP, 1, game2::ZVKEYCODE2_JUMP);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"cb_HyperSpaceJumpPressed"});
    scene_->PendingResult = 0;
}

}  // namespace
}  // namespace g2player
