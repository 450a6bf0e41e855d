// The player's ship on a real battle scene: the turn and pitch rates of held keys,
// the stylus, ReverseControl and the control mode, the throttle; the missile gates,
// the refusal of an empty bay, the bay selection and its guard, the nearest target
// in the lock cone, scanning, the bolt retarget; hits and events; the properties
// scaled by the difficulty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sound/cvsound.h"
#include "g3d/g3dcamera.h"
#include "objects/zvlaser.h"
#include "objects/zvproperties.h"
#include "platform/sound/fsound.h"
#include "tests/objects/zvplayertest.h"
#include "tools/wavwriter.h"

namespace {

using zvtest::kOne;

// Supplies player_, battle_, screen_, context_, the journal and helpers such as Tick and AddAt to
// every player case.
class PlayerTest : public zvtest::PlayerFixture {};

// A target that records the brackets drawn around it.
class Bracketed : public zvtest::Probe {
public:
    using zvtest::Probe::Probe;
    // Notes only the lock state passed in, so the journal shows which lock state each bracket was
    // drawn for; the screen arguments are ignored.
    void DrawTargetBracket(G3DCamera*, int32_t&, int32_t&, int32_t lockState) override
    {
        Note("bracket " + std::to_string(lockState));
    }
};

TEST_F(PlayerTest, HeldRightRampsToItsLimitAndReleaseSnapsToZero)
{
    // Every figure below fits a gain of 0x1C000 while the key is held and a decay of 0x14000 each
    // tick: the first tick gives 0 + 0x1C000 - 0x14000 = 0x8000.
    player_->Keys = CvGameKeyBit(CV_GAMEKEY_RIGHT);
    std::vector<int32_t> rates;
    for (int i = 0; i < 64; ++i) {
        Tick();
        rates.push_back(player_->TurnRate);
    }
    EXPECT_EQ(std::vector<int32_t>(rates.begin(), rates.begin() + 4),
              (std::vector<int32_t>{0x8000, 0x10000, 0x18000, 0x20000}));
    // After 61 ticks the rate is 61 * 0x8000 = 0x1E8000.
    EXPECT_EQ(rates[60], 0x1E8000);
    // The next tick gives 0x1E8000 + 0x1C000 = 0x204000, which is held to 0x200000 and then
    // decayed to 0x1EC000, and it stays there from then on.
    EXPECT_EQ(rates[61], 0x200000 - 0x14000) << "clamped, then decayed";
    EXPECT_EQ(rates[63], 0x200000 - 0x14000);

    // Released rates fall by their decay and stop at 0 instead of changing sign.
    struct Case {
        int32_t turn, pitch;
        std::vector<int32_t> turns, pitches;
    } cases[] = {
        {0x30000, 0x30000, {0x1C000, 0x8000, 0}, {0x1A000, 0x4000, 0}},
        {-0x30000, -0x30000, {-0x1C000, -0x8000, 0}, {-0x1A000, -0x4000, 0}},
        {0x14000, 0x16000, {0, 0, 0}, {0, 0, 0}},
    };
    // The cases fit a turn decay of 0x14000 and a pitch decay of 0x16000: 0x30000 becomes 0x1C000,
    // then 0x8000, then 0 instead of -0xC000; negative rates mirror this, and a rate at or under
    // its decay reaches 0 in one tick.
    player_->Keys = 0;
    for (const Case& c : cases) {
        player_->TurnRate = c.turn;
        player_->PitchRate = c.pitch;
        std::vector<int32_t> turns, pitches;
        for (int i = 0; i < 3; ++i) {
            Tick();
            turns.push_back(player_->TurnRate);
            pitches.push_back(player_->PitchRate);
        }
        EXPECT_EQ(turns, c.turns) << c.turn;
        EXPECT_EQ(pitches, c.pitches) << c.pitch;
    }
}

TEST_F(PlayerTest, TurnPerTickIsTwiceTheRateHeldToMaxDx)
{
    struct Case {
        // 0x200000 decays to 0x1EC000, and 2 * 0x1EC000 >> 16 = 61, which is above 40, so MaxDx 40
        // limits the roll to 40; for the last case the decay leaves 0x7FFF, and 2 * 0x7FFF >> 16 =
        // 0, so nothing turns.
        int32_t maxDx, rate;  // the rate before the tick's decay
        G3DAngle angle;       // the roll of that tick
    } cases[] = {
        {100, 0x200000, 61},    // 2 * 0x1EC000 >> 16
        {40, 0x200000, 40},     // held to MaxDx << 16
        {40, -0x200000, -40},
        {40, 0x1C000, 1},       // 2 * 0x8000
        {40, 0x14000 + 0x7FFF, 0},
    };
    for (const Case& c : cases) {
        G3DMatIdentity(player_->Orientation);
        player_->MaxDx = c.maxDx;
        player_->TurnRate = c.rate;
        Tick();
        // A zero angle takes the helper's no-rotation form.
        const G3DMatrix expected = c.angle ? Turned(G3DMatRotZ, c.angle) : Turned(nullptr, 0);
        EXPECT_TRUE(SameMatrix(player_->Orientation, expected)) << c.maxDx << " " << c.rate;
    }
}

TEST_F(PlayerTest, StylusReverseControlAndControlMode)
{
    player_->AttachCamera(0, battle_->pCamera);
    // The stylus rates are 40 times the offsets: 0x8000 gives 0x140000 and -0x4000 gives -0xA0000;
    // these are left undecayed and turn by rate >> 16, so 20 and -10 units. ReverseControl flips
    // only the pitch, and control mode 1 turns the yaw about y instead of the roll about z and
    // rolls the camera by (20 << 16) >> 13 = 160 units.
    struct Case {
        int32_t dx, dy;
        int reverse, mode;
        int32_t turnRate, pitchRate;  // after the tick: the stylus values, undecayed
        G3DMatrix expected;
        int32_t cameraRoll;           // G3DAngle units the camera is rolled by
    } cases[] = {
        {0x8000, 0, 0, 0, 0x140000, 0, Turned(G3DMatRotZ, 20), 0},
        {0x8000, 0, 1, 0, 0x140000, 0, Turned(G3DMatRotZ, 20), 0},  // the turn is not reversed
        {0, -0x4000, 0, 0, 0, -0xA0000, Turned(G3DMatRotX, -10), 0},
        {0, -0x4000, 1, 0, 0, -0xA0000, Turned(G3DMatRotX, 10), 0},
        {0x8000, 0, 0, 1, 0x140000, 0, Turned(G3DMatRotY, 20), (20 << 16) >> 13},
        {0x8000, -0x4000, 1, 1, 0x140000, -0xA0000, Turned(G3DMatRotX, 10, G3DMatRotY, 20), (20 << 16) >> 13},
    };
    for (const Case& c : cases) {
        G3DMatIdentity(player_->Orientation);
        // Left and down keys and a preset turn rate of -0x1EC000 show that the stylus values
        // replace the keys and overwrite the rate instead of adding to them.
        player_->Keys = CvGameKeyBit(CV_GAMEKEY_LEFT) | CvGameKeyBit(CV_GAMEKEY_DOWN);  // the stylus replaces the keys
        player_->TurnRate = -0x1EC000;
        screen_.stylusX = c.dx;
        screen_.stylusY = c.dy;
        context_.reverseControl = c.reverse;
        context_.controlMode = c.mode;
        Tick();
        EXPECT_EQ(player_->TurnRate, c.turnRate);
        EXPECT_EQ(player_->PitchRate, c.pitchRate);
        EXPECT_TRUE(SameMatrix(player_->Orientation, c.expected)) << c.dx << " " << c.dy << " " << c.reverse << c.mode;
        // The expected view is the ship's orientation, rolled about z first when the case has a
        // camera roll, then transposed.
        G3DMatrix view = c.expected;
        if (c.cameraRoll) {
            G3DMatrix r;
            G3DMatRotZ(r, c.cameraRoll);
            G3DMatMul(view, r, view);
        }
        G3DMatTransposeTo(view, view);
        EXPECT_TRUE(SameMatrix(battle_->pCamera->ViewMatrix, view)) << "camera " << c.mode;
    }
}

TEST_F(PlayerTest, ThrottleKeysAndTheApproachToTargetSpeed)
{
    struct Case {
        // A throttle key moves Speed by kOne / 2 per tick and sets TargetSpeed to match, stopping
        // at 2 * kOne going up and at 0 going down; with no key, Speed moves toward TargetSpeed by
        // at most kOne / 2 a tick and lands on it exactly, so 0 goes to kOne / 2, then kOne, then
        // 78643.
        int32_t keys, speed, targetSpeed;
        std::vector<int32_t> speeds;
    } cases[] = {
        {CvGameKeyBit(CV_GAMEKEY_FASTER), 0, 0, {kOne / 2, kOne, 3 * kOne / 2, 2 * kOne, 2 * kOne}},
        {CvGameKeyBit(CV_GAMEKEY_SLOWER), 2 * kOne, 2 * kOne, {3 * kOne / 2, kOne, kOne / 2, 0, 0}},
        {0, 0, 78643, {kOne / 2, kOne, 78643, 78643}},            // the battle screen's throttle, 1.2
        {0, kOne, 13107, {kOne / 2, 13107, 13107}},
    };
    for (const Case& c : cases) {
        G3DMatIdentity(player_->Orientation);
        player_->Pos.Set(0, 0, 0);
        player_->Keys = c.keys;
        player_->Speed = c.speed;
        player_->TargetSpeed = c.targetSpeed;
        std::vector<int32_t> speeds;
        // With identity orientation the nose points along +z, so Pos.z must equal the sum of the
        // speeds of the ticks run.
        int64_t travelled = 0;
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            Tick();
            speeds.push_back(player_->Speed);
            travelled += player_->Speed;
            if (c.keys) {
                EXPECT_EQ(player_->TargetSpeed, player_->Speed) << "a throttle key sets the target";
            }
        }
        EXPECT_EQ(speeds, c.speeds) << c.keys;
        EXPECT_EQ(player_->Pos.z, travelled) << "the ship moves along its nose";
    }
}

TEST_F(PlayerTest, MissileGatesAndHoming)
{
    struct Case {
        int32_t needsLock, ammo;
        bool targetInCone;
        // Without a lock requirement, launches come 17 ticks apart until the 2 missiles are gone;
        // with one, they come every 30 ticks, and the missile homes only when the target was fully
        // locked.
        std::vector<int> launches;  // ticks of the 70 that launched
        std::vector<int32_t> homing;
    } cases[] = {
        {0, 2, true, {17, 34}, {0, 0}},
        {0, 0, true, {}, {}},
        {1, 5, true, {30, 60}, {1, 1}},   // locked long before each launch
        {1, 5, false, {30, 60}, {0, 0}},  // no complete lock: the missile flies straight
    };
    for (const Case& c : cases) {
        // Each case gives bay 1 a fresh missile, starts from PlayerTick 0 and a fresh lock search,
        // and leaves the target's lock and unlock times at 5.
        player_->Bays[1] = Missile(c.needsLock, c.ammo);
        player_->CurrentBay = 1;
        player_->PlayerTick = 0;
        player_->LockState = ZVLOCK_SEARCHING;
        // x 0 puts the target on the nose at z 50; x 50 puts it 45 degrees off, outside the lock
        // cone.
        zvtest::Probe* target = AddAt("target", c.targetInCone ? 0 : 50, 0, 50);
        target->LockTime = 5;
        target->UnlockTime = 5;
        player_->pTarget = target;
        player_->Keys = CvGameKeyBit(CV_GAMEKEY_FIRE);
        std::vector<int> launches;
        std::vector<int32_t> homing;
        for (int tick = 1; tick <= 70; ++tick) {
            const int before = Rockets();
            // Cleared before every tick, so the flag checked after a launch belongs to that tick.
            player_->MissileFired = 0;
            Tick();
            if (Rockets() > before) {
                launches.push_back(tick);
                // The newest rocket is read from the head of the object list.
                homing.push_back(static_cast<ZVRocket*>(battle_->pObjects)->Homing);
                EXPECT_EQ(player_->MissileFired, 1);
                EXPECT_EQ(player_->PlayerTick, 0);
                if (!c.needsLock) {
                    EXPECT_EQ(player_->LockState, ZVLOCK_SEARCHING) << "the lock search restarts";
                }
            }
        }
        EXPECT_EQ(launches, c.launches) << c.needsLock << " " << c.ammo;
        EXPECT_EQ(homing, c.homing);
        // Each launch uses one round.
        EXPECT_EQ(player_->Bays[1]->Ammo, c.ammo - static_cast<int32_t>(c.launches.size()));
        player_->Keys = 0;
        // Clears the rockets and the target so the next case counts from zero.
        battle_->DeleteAllObjects();
    }
}

TEST_F(PlayerTest, EmptyMissileBayRefusesOncePerPress)
{
    // Writes the sample the refusal plays, so the sound system has a file to load.
    dmtest::WriteFile("sounds/ingame/notavailable1.wav",
                      dmtools::WriteWav(22050, 1, 16, std::vector<int16_t>(2205, 1000)));
    {
        CVSOUND sound;
        sound.Setup(2, 0, 256);
        context_.sound = &sound;
        player_->Bays[1] = Missile(0, 0);
        player_->CurrentBay = 1;
        player_->PlayerTick = 100;
        // Fire held by the key, released, then held by the on-screen button.
        const struct {
            int32_t keys, stylusFire;
            int played;
        } timeline[] = {{CvGameKeyBit(CV_GAMEKEY_FIRE), 0, 1}, {CvGameKeyBit(CV_GAMEKEY_FIRE), 0, 0}, {CvGameKeyBit(CV_GAMEKEY_FIRE), 0, 0}, {0, 0, 0},
                        {0, 1, 1},          {0, 1, 0},          {CvGameKeyBit(CV_GAMEKEY_FIRE), 1, 0}};
        int step = 0;
        for (const auto& t : timeline) {
            // Dropping every sample each step makes SampleCount show only what this tick played.
            sound.FreeAllSamples();
            player_->Keys = t.keys;
            player_->StylusFire = t.stylusFire;
            Tick();
            EXPECT_EQ(sound.SampleCount(), t.played) << "step " << step++;
        }
        EXPECT_EQ(Rockets(), 0);
        context_.sound = nullptr;
    }
    // Closed after the block, where the CVSOUND object has already been destroyed.
    FSOUND_Close();
}

TEST_F(PlayerTest, ASelectionOutsideTheFilledBaysFiresAndLocksNothing)
{
    AddAt("target", 0, 0, 20);
    // None of these selections is a filled bay, so neither bolts nor rockets appear, UpdateLock
    // reports 0 and CurrentWeapon is null.
    for (int32_t bay : {-1, 2, 3, 4, 7}) {
        player_->CurrentBay = bay;
        player_->PlayerTick = 100;
        player_->Keys = CvGameKeyBit(CV_GAMEKEY_FIRE);
        // Cooldown 0 and PlayerTick 100 leave the selected bay as the only thing that can block a
        // shot.
        player_->LaserCooldown = 0;
        Tick();
        EXPECT_EQ(battle_->pFirst, nullptr) << "no bolt from bay " << bay;
        EXPECT_EQ(Rockets(), 0) << bay;
        EXPECT_EQ(player_->UpdateLock(), 0) << bay;
        EXPECT_EQ(player_->CurrentWeapon(), nullptr);
    }
    player_->CurrentBay = 0;
    Tick();
    // pFirst holds the bolts, so a non-null head shows the laser fired.
    EXPECT_NE(battle_->pFirst, nullptr) << "the laser of bay 0 fires";
}

TEST_F(PlayerTest, NextWeaponCyclesTheFilledBaysAndCopiesTheLaser)
{
    struct Case {
        // From -1, NextWeapon steps through the filled bays in order and wraps to 0; with one bay
        // or none it stays on 0. Every call marks WeaponChanged and restarts the lock search.
        int filled;  // bays 0 .. filled-1 hold a weapon
        std::vector<int32_t> sequence;
    } cases[] = {{2, {0, 1, 0, 1}}, {1, {0, 0, 0}}, {4, {0, 1, 2, 3, 0}}, {0, {0, 0}}};
    for (const Case& c : cases) {
        for (int b = 0; b < 4; ++b)
            player_->Bays[b] = b >= c.filled ? nullptr : b == 0 ? Laser(3, 7) : Missile(0, 1);
        player_->CurrentBay = -1;
        std::vector<int32_t> sequence;
        for (size_t i = 0; i < c.sequence.size(); ++i) {
            player_->WeaponChanged = 0;
            player_->LockState = ZVLOCK_LOCKED;
            player_->NextWeapon();
            sequence.push_back(player_->CurrentBay);
            EXPECT_EQ(player_->WeaponChanged, 1);
            EXPECT_EQ(player_->LockState, ZVLOCK_SEARCHING);
        }
        EXPECT_EQ(sequence, c.sequence) << c.filled;
    }

    // Selecting the laser copies its values; a missile leaves them.
    player_->Bays[0] = Laser(3, 7);
    player_->Bays[1] = Missile(0, 1);
    player_->CurrentBay = -1;
    player_->IsLaserHit = 1;
    player_->NextWeapon();
    // Laser(3, 7) yields colour 3 * 512, power 7 and LTTL 20, and clears IsLaserHit.
    EXPECT_EQ(player_->LaserColor, 3 * 512);
    EXPECT_EQ(player_->LaserPower, 7);
    EXPECT_EQ(player_->IsLaserHit, 0) << "a system-hit laser";
    EXPECT_EQ(player_->LTTL, 20);
    // Moving to the missile in bay 1 leaves the laser values as they were.
    player_->NextWeapon();
    EXPECT_EQ(player_->LaserColor, 3 * 512);

    // The weapon key selects on its press only.
    player_->OnEvent(battle_.get(), ZVEVENT_KEY, CvGameKeyBit(CV_GAMEKEY_WEAPON), 1, nullptr);
    EXPECT_EQ(player_->CurrentBay, 0);
    player_->OnEvent(battle_.get(), ZVEVENT_KEY, 0, 2, nullptr);
    EXPECT_EQ(player_->CurrentBay, 0);
    EXPECT_EQ(player_->Keys, 0);
}

TEST_F(PlayerTest, NearestTargetInTheLockCone)
{
    zvtest::Probe* far = AddAt("far", 0, 0, 50);
    zvtest::Probe* friendly = AddAt("friend", 0, 0, 20);
    std::strcpy(friendly->Group, "blue");
    // The angles are atan(20 / 10) = 63.4, atan(3 / 10) = 16.7 and atan(2 / 10) = 11.3 degrees, so
    // the cone's edge lies between 11.3 and 16.7 degrees.
    AddAt("side", 20, 0, 10);     // 63 degrees off the nose
    AddAt("wide", 3, 0, 10);      // 16.7 degrees
    zvtest::Probe* edge = AddAt("edge", 2, 0, 10);  // 11.3 degrees, nearest
    AddAt("beyond", 0, 0, 20000);  // past the direction's range
    std::strcpy(player_->Group, "blue");

    int32_t distance = 0;
    EXPECT_EQ(player_->InLockCone(edge, &distance), 1);
    // sqrt(2 * 2 + 10 * 10) = 10.198 units, allowed within 64 raw.
    EXPECT_NEAR(distance, 10.198 * kOne, 64);

    // The key press selects; a dying object is passed over, friends are not.
    const struct {
        zvtest::Probe* dying;
        zvtest::Probe* expected;
    } steps[] = {{nullptr, edge}, {edge, friendly}, {friendly, far}, {far, far}};
    for (const auto& s : steps) {
        if (s.dying)
            s.dying->IsDying = 1;
        player_->LockState = ZVLOCK_LOCKED;
        player_->OnEvent(battle_.get(), ZVEVENT_KEY, CvGameKeyBit(CV_GAMEKEY_TARGET), 1, nullptr);
        player_->OnEvent(battle_.get(), ZVEVENT_KEY, 0, 2, nullptr);
        EXPECT_EQ(player_->pTarget.Get(), s.expected);
    }
    EXPECT_EQ(player_->LockState, ZVLOCK_LOCKED) << "nothing in the cone changes nothing";
}

TEST_F(PlayerTest, TheTargetIsScannedWithinItsScanRadius)
{
    // Each pass adds a new target; at z 20 it is outside ScanRadius 10, at z 5 inside.
    for (int64_t z : {20, 5}) {
        zvtest::Probe* target = AddAt("target", 0, 0, z);
        target->ScanRadius = 10 * kOne;
        player_->pTarget = target;
        player_->UpdateLock();
        EXPECT_EQ(target->Scanned, z < 10 ? 1 : 0) << z;
    }
}

TEST_F(PlayerTest, APlayersBoltMakesTheLivingObjectItHitsTheTarget)
{
    for (int dying : {0, 1}) {
        zvtest::Probe* hit = AddAt("hit", 0, 0, 5);
        hit->Radius = kOne;
        hit->HitTestKind = 1;
        G3DMatIdentity(hit->Orientation);
        hit->IsDying = dying;
        player_->pTarget = nullptr;
        player_->LockState = ZVLOCK_LOCKED;
        // A bolt from the origin along +z toward the object at z 5 with radius kOne; it is stepped
        // by itself for up to 10 updates until it reports a hit.
        auto* bolt = new ZVLaser(player_, G3DPosition(0, 0, 0), G3DVector(0, 0, kOne), 0x1F1F1F00u, kOne, 20, 7, 1);
        battle_->AddLaser(bolt);
        for (int i = 0; i < 10 && !bolt->Hit; ++i) bolt->Update(battle_.get(), battle_->pCamera);
        ASSERT_EQ(bolt->Hit, 1);
        // A living object that is hit becomes the target and restarts the lock search; a dying one
        // leaves both the target and the lock as they were.
        EXPECT_EQ(player_->pTarget.Get(), dying ? nullptr : hit) << dying;
        EXPECT_EQ(player_->LockState, dying ? ZVLOCK_LOCKED : ZVLOCK_SEARCHING) << "the lock search restarts";
        battle_->DeleteAllObjects();
    }
}

TEST_F(PlayerTest, HitsTakeShieldThenHullAndEventsForgetTheTarget)
{
    struct Case {
        // The shield takes damage first and the rest comes off the hull: 30 against shield 20
        // leaves 10 for hull 100. Kind 0 gives the same result, and System stays 3 in every case.
        int32_t shield, hull, damage, kind, shieldAfter, hullAfter;
    } cases[] = {
        {20, 100, 30, 1, 0, 90}, {20, 100, 30, 0, 0, 90},  // no system damage for the player
        {50, 100, 30, 1, 20, 100}, {0, 100, 5, 2, 0, 95},
    };
    for (const Case& c : cases) {
        player_->Shield = c.shield;
        player_->Hull = c.hull;
        player_->System = 3;
        EXPECT_EQ(player_->OnEvent(battle_.get(), ZVEVENT_HIT, c.damage, c.kind, nullptr), 1);
        EXPECT_EQ(player_->Shield, c.shieldAfter);
        EXPECT_EQ(player_->Hull, c.hullAfter);
        EXPECT_EQ(player_->System, 3);
    }
    EXPECT_EQ(battle_->pEffects, nullptr) << "no hit flash";

    zvtest::Probe* target = AddAt("target", 0, 0, 10);
    zvtest::Probe* other = AddAt("other", 0, 0, 10);
    player_->pTarget = target;
    player_->LockState = ZVLOCK_LOCKED;
    // A destroy event about some other object keeps the target; one about the target clears it and
    // restarts the lock search.
    player_->OnEvent(battle_.get(), ZVEVENT_DESTROYED, 0, 0, other);
    EXPECT_EQ(player_->pTarget.Get(), target);
    player_->OnEvent(battle_.get(), ZVEVENT_DESTROYED, 0, 0, target);
    EXPECT_EQ(player_->pTarget.Get(), nullptr);
    EXPECT_EQ(player_->LockState, ZVLOCK_SEARCHING);
    player_->pTarget = other;
    // pTarget reads null once the scene has deleted the object it named.
    battle_->DeleteAllObjects();
    EXPECT_EQ(player_->pTarget.Get(), nullptr) << "scene cleared";

    // The HUD brackets the target only.
    player_->DrawHUD(battle_.get(), battle_->pCamera);
    auto* bracketed = new Bracketed(journal_, "bracketed");
    battle_->AddObject(bracketed);
    player_->DrawHUD(battle_.get(), battle_->pCamera);
    EXPECT_TRUE(With("bracket").empty());
    player_->pTarget = bracketed;
    player_->LockState = ZVLOCK_LOCKING;
    player_->DrawHUD(battle_.get(), battle_->pCamera);
    // The lock state reaches the bracket as the number 2 for ZVLOCK_LOCKING.
    EXPECT_EQ(With("bracket"), std::vector<std::string>{"bracketed:bracket 2"});

    // Preset to a non-null value, so the null afterwards shows GetRadarBlip wrote it: the player
    // gives no blip.
    G3DVector* position = reinterpret_cast<G3DVector*>(1);
    uint16_t colour = 1;
    player_->GetRadarBlip(&position, &colour);
    EXPECT_EQ(position, nullptr);
}

TEST_F(PlayerTest, LifeValuesScaleWithTheDifficulty)
{
    struct Case {
        int difficulty, factor;
        int32_t stored, readBack;
    } cases[] = {{0, 755, 294, 99}, {4, 473, 184, 99}, {2, 576, 225, 100}};
    for (const Case& c : cases) {
        context_.difficulty = c.difficulty;
        context_.propertyFactor = c.factor;
        for (const char* name : {"MaxShield", "MaxHull", "MaxSystem"}) {
            ZvSetPropertyValue(*player_, ZvGetPropertyId(name), VValue::Long(100), battle_.get());
            VValue out;
            ASSERT_TRUE(ZvGetPropertyValue(*player_, ZvGetPropertyId(name), 0, out));
            EXPECT_EQ(out.l, c.readBack) << name << " " << c.difficulty;
        }
        EXPECT_EQ(player_->MaxShield, c.stored);
        EXPECT_EQ(player_->MaxHull, c.stored);
        EXPECT_EQ(player_->MaxSystem, c.stored);
        ZvSetPropertyValue(*player_, ZvGetPropertyId("Shield"), VValue::Long(100), battle_.get());
        EXPECT_EQ(player_->Shield, c.stored);
    }

    // The caller's key keeps its value.
    CVINIKEY key;
    CVINIVALUE v;
    v.Type = CVINI_REAL;
    v.Real = 100.0;
    key.AddValue(v);
    context_.propertyFactor = 755;
    player_->SetPropertyById(key, ZvGetPropertyId("Hull"), battle_.get());
    EXPECT_EQ(player_->Hull, 294);
    EXPECT_EQ(key.Values[0]->Type, CVINI_REAL);
    EXPECT_EQ(key.Values[0]->Real, 100.0);

    // Speed sets the target speed as well; TargetSpeed alone; Cockpit; TargetObj.
    ZvSetPropertyValue(*player_, ZvGetPropertyId("Speed"), VValue::Float(1.5f), battle_.get());
    EXPECT_EQ(player_->Speed, 3 * kOne / 2);
    EXPECT_EQ(player_->TargetSpeed, 3 * kOne / 2);
    ZvSetPropertyValue(*player_, ZvGetPropertyId("TargetSpeed"), VValue::Long(2), battle_.get());
    EXPECT_EQ(player_->TargetSpeed, 2 * kOne);
    EXPECT_EQ(player_->Speed, 3 * kOne / 2);
    zvtest::Probe* target = AddAt("target", 0, 0, 10);
    // A resource handle for a listed object sets the target and marks it as set by a script.
    ZvSetPropertyValue(*player_, ZvGetPropertyId("TargetObj"), VValue::Resource(target->Handle()), battle_.get());
    EXPECT_EQ(player_->pTarget.Get(), target);
    EXPECT_EQ(player_->ScriptTarget, 1);
}

}  // namespace
