// The second game's player ship: when it fires, the weapon bays, missiles and the
// smart bomb, hits and collisions, and its properties.
#include "tests/game2/zvplayer2test.h"

#include "base/sound/cvsound.h"
#include "game2/zvlaser.h"
#include "objects/zvproperties.h"
#include "tests/objects/zvinikey.h"
#include "tools/wavwriter.h"

namespace g2player {
namespace {

using PlayerFireTest = PlayerFixture;

// Walks the scene's object list from pFirst along pNext and counts every object, not only laser
// bolts. An empty list gives 0. The tests mostly compare counts taken before and after a tick, so
// objects already in the scene cancel out.
int Bolts(const G3DScene& scene)
{
    int n = 0;
    for (const G3DObject* o = scene.pFirst; o; o = o->pNext) ++n;
    return n;
}

// Each row: what is held and switched, and whether the laser of bay 0 fires.
TEST_F(PlayerFireTest, TheLaserFiresByKeyButtonOrAutoFireInSight)
{
    // One row per case: the key word, the stylus button, the auto-fire toggle, the context's
    // AutoTarget, whether a target is in sight, CanUseWeapons, the bay's Usable flag, and whether
    // a shot is expected.
    const struct {
        int32_t keys, button, autoFire, autoTarget, inSight, canUse, usable;
        bool fires;
    } cases[] = {
        {game2::ZVKEY2_FIRE, 0, 0, 0, 0, 1, 1, true},
        {0, 1, 0, 0, 0, 1, 1, true},
        {0, 0, 1, 0, 0, 1, 1, true},   // auto-fire without AutoTarget fires always
        {0, 0, 1, 1, 0, 1, 1, false},  // with AutoTarget only in sight
        {0, 0, 0, 0, 0, 1, 1, false},
        {game2::ZVKEY2_FIRE, 0, 0, 0, 0, 0, 1, false},  // CanUseWeapons 0
        {game2::ZVKEY2_FIRE, 0, 0, 0, 0, 1, 0, false},  // the bay is not usable
    };
    int row = 0;
    for (const auto& c : cases) {
        // Each row builds its ship anew with MakePlayer, so a fire latch or Used flag left by the
        // previous row cannot decide this one.
        game2::ZVPlayer& p = *MakePlayer();
        context_.autoTarget = c.autoTarget;
        p.CurrentBay = 0;
        p.Keys = c.keys;
        p.StylusFire = c.button;
        p.FireToggle = c.autoFire;
        R(p).CanUseWeapons = c.canUse;
        p.Bays[0]->Usable = c.usable;
        // Used starts at 0 so that a 1 after the tick can only come from this tick's shot.
        p.Bays[0]->Used = 0;
        const int before = Bolts(*scene_);
        const int32_t counted = api_.lasersFired;
        Tick();
        EXPECT_EQ(Bolts(*scene_) > before, c.fires) << "row " << row;
        EXPECT_EQ(R(p).bFireLatch, c.fires ? 1 : 0) << "row " << row;
        EXPECT_EQ(p.Bays[0]->Used, c.fires ? 1 : 0) << "row " << row;
        // The laser counter must rise by exactly the number of objects the shot added. A row that
        // does not fire must leave it unchanged.
        EXPECT_EQ(api_.lasersFired - counted, Bolts(*scene_) - before) << "row " << row << ": the bolts spawned count";
        ++row;
    }
    context_.autoTarget = 0;
}

TEST_F(PlayerFireTest, ThePlayersBoltsCountAsSpawnedByFireMode)
{
    // FireMode is taken as the number of bolts one shot counts: mode 4 must add 4 to lasersFired
    // in a single tick.
    for (int32_t mode : {1, 2, 4}) {
        game2::ZVPlayer& p = *MakePlayer();
        p.FireMode = mode;
        p.CurrentBay = 0;
        p.Keys = game2::ZVKEY2_FIRE;
        const int32_t counted = api_.lasersFired;
        Tick();
        EXPECT_EQ(api_.lasersFired - counted, mode) << mode;
    }
}

TEST_F(PlayerFireTest, AutomaticMissileFireTakesALockedHostileOncePerSelection)
{
    game2::ZVPlayer& p = *player_;
    zvtest::Probe* enemy = AddAt("enemy", game2::ZVTARGET_HOSTILE, 0, 0, 20);
    p.CurrentBay = 1;  // the lock-on bay
    p.FireToggle = 1;
    // PlayerTick is set to 100 before each tick, which is well past both missile delays. Only the
    // lock and the fire latch can then decide whether a rocket leaves.
    p.PlayerTick = 100;
    p.pTarget = enemy;
    p.LockState = ZVLOCK_LOCKED;
    p.LockTime = 1000;  // the lock holds while the test runs
    Tick();
    EXPECT_EQ(Rockets(), 1);
    EXPECT_EQ(R(p).bFireLatch, 1);
    // The timer and the lock are set again, so the second tick differs from the first only by the
    // latch still being set.
    p.PlayerTick = 100;
    p.LockState = ZVLOCK_LOCKED;
    Tick();
    EXPECT_EQ(Rockets(), 1) << "the latch holds until the next selection";
    // NextWeapon from bay 0 lands on bay 1 and clears the latch. That is the "next selection"
    // which lets the third tick fire again.
    p.CurrentBay = 0;
    p.NextWeapon();
    EXPECT_EQ(p.CurrentBay, 1);
    EXPECT_EQ(R(p).bFireLatch, 0);
    p.PlayerTick = 100;
    p.LockState = ZVLOCK_LOCKED;
    Tick();
    EXPECT_EQ(Rockets(), 2);
    EXPECT_EQ(api_.missilesFired, 2);
}

// A lock-on bay fires when more than 29 frames passed since the last missile, another
// when more than 16 did.
TEST_F(PlayerFireTest, MissilesWaitThirtyFramesFromALockBayAndSeventeenFromOthers)
{
    // Bay 1 is the lock-on bay and bay 2 is another missile bay. Ten rounds of ammunition are
    // enough for every shot in 70 frames.
    for (int32_t bay : {1, 2}) {
        game2::ZVPlayer& p = *MakePlayer();
        p.Bays[bay]->Ammo = 10;
        p.CurrentBay = bay;
        p.Keys = game2::ZVKEY2_FIRE;
        std::vector<int> shots;
        // Seventy frames hold at least two shots for either gap: frames 30 and 60 for bay 1, and
        // 17, 34, 51 and 68 for bay 2.
        for (int frame = 1; frame <= 70; ++frame) {
            const int before = Rockets();
            Tick();
            if (Rockets() > before)
                shots.push_back(frame);
        }
        const int gap = bay == 1 ? 30 : 17;
        ASSERT_GE(shots.size(), 2u) << bay;
        // A counter starting at 0 first exceeds 29 on the 30th tick, and first exceeds 16 on the
        // 17th.
        EXPECT_EQ(shots[0], gap) << bay << ": the constructor's counter starts at 0";
        EXPECT_EQ(shots[1] - shots[0], gap) << bay;
        EXPECT_EQ(p.AmmoChanged, 1);
        // Removing all objects lets the next bay's rocket count start from zero.
        scene_->DeleteAllObjects();
    }
}

TEST_F(PlayerFireTest, TheLastMissileSwitchesToTheSameMissileOrBayZero)
{
    game2::ZVPlayer& p = *player_;
    p.Bays[3] = Missile("Dart", 0, 1);  // bay 2 and bay 3 carry the same missile
    p.Bays[2]->Ammo = 1;
    p.CurrentBay = 2;
    // The timer is past the delay so that FireWeapon shoots at once. The shot empties bay 2, which
    // forces the switch.
    p.PlayerTick = 100;
    p.FireWeapon(scene_.get());
    EXPECT_EQ(p.CurrentBay, 3) << "the same missile in another bay";
    EXPECT_EQ(p.LockState, ZVLOCK_SEARCHING);
    p.PlayerTick = 100;
    // LaserColor is zeroed so that the value 3 x 512 = 1536 afterwards can only come from falling
    // back to bay 0.
    p.LaserColor = 0;
    p.FireWeapon(scene_.get());
    EXPECT_EQ(p.CurrentBay, 0) << "none left: the laser";
    EXPECT_EQ(p.LaserColor, 3 * 512);
    EXPECT_EQ(p.LaserPower, 7);
    // One rocket came from bay 2 and one from bay 3.
    EXPECT_EQ(Rockets(), 2);
}

TEST_F(PlayerFireTest, TheSmartBombCountsNothingAndCallsItsScript)
{
    game2::ZVPlayer& p = *player_;
    p.Bays[3] = Missile(game2::ZV_SMARTBOMB, 0, 2);
    p.CurrentBay = 3;
    p.PlayerTick = 100;
    p.FireWeapon(scene_.get());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"SmartBombActivated"});
    EXPECT_EQ(Rockets(), 0);
    EXPECT_EQ(api_.missilesFired, 0);
    EXPECT_EQ(p.Bays[3]->Ammo, 1);
    // The missile timer restarts at 0 even though the smart bomb spawns no rocket.
    EXPECT_EQ(p.PlayerTick, 0);
    EXPECT_EQ(scene_->pStack->sp, 0) << "the function's result is dropped";
    EXPECT_EQ(scene_->PendingResult, 0);
}

// Bay -1 (before the battle's first NextWeapon), bays outside 0..3 and empty bays fire,
// lock and mark nothing and count as unusable.
TEST_F(PlayerFireTest, AMissingOrEmptyBayFiresNothingAndIsUnusable)
{
    // Bay 3 is among the values because the fixture leaves it empty; -1, 4 and 99 lie outside the
    // bays.
    for (int32_t bay : {-1, 3, 4, 99}) {
        game2::ZVPlayer& p = *MakePlayer();
        p.CurrentBay = bay;
        p.Keys = game2::ZVKEY2_FIRE;
        p.PlayerTick = 100;
        EXPECT_FALSE(p.BayUsable()) << bay;
        Tick();
        // FireWeapon is called directly as well as through the tick, so both paths are checked
        // against the missing bay.
        p.FireWeapon(scene_.get());
        EXPECT_EQ(Bolts(*scene_) + Rockets(), 0) << bay;
        EXPECT_EQ(R(p).bFireLatch, 0) << bay;
        EXPECT_EQ(p.UpdateLock(), 0) << bay;
        // Bays 0 to 2 keep Used at 1, so neither path marked any bay for the missing one.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p.Bays[i]->Used, 1) << bay << " left bay " << i << " alone";
    }
}

TEST_F(PlayerFireTest, NextWeaponSkipsEmptyMissileBaysAndStopsAfterOnePass)
{
    game2::ZVPlayer& p = *player_;
    p.Bays[1]->Ammo = 0;
    p.CurrentBay = 0;
    p.NextWeapon();
    EXPECT_EQ(p.CurrentBay, 2) << "bay 1 has no missile left";
    p.NextWeapon();
    EXPECT_EQ(p.CurrentBay, 0) << "bay 3 is empty: back to the laser";
    // No laser and no ammunition anywhere: one pass, then it stops.
    p.Bays[0] = Missile("Dart", 0, 0);
    // With bay 0 now a missile without ammunition and bay 2 empty, no bay can be chosen.
    // NextWeapon must still return after one pass and leave the index within 0..3.
    p.Bays[2]->Ammo = 0;
    p.NextWeapon();
    EXPECT_GE(p.CurrentBay, 0);
    EXPECT_LT(p.CurrentBay, 4);
}

TEST_F(PlayerFireTest, TheRefusalSoundsOnThePressOnly)
{
    // 2205 mono 16-bit samples at 22050 Hz make a 0.1-second sound for the refusal to load.
    dmtest::WriteFile("sounds/ingame/notavailable1.wav",
                      dmtools::WriteWav(22050, 1, 16, std::vector<int16_t>(2205, 1000)));
    CVSOUND sound;
    sound.Setup(2, 0, 256);
    context_.sound = &sound;
    game2::ZVPlayer& p = *player_;
    p.CurrentBay = 0;
    const struct {
        int32_t canUse, usable, event;
        int played;
    } cases[] = {{0, 1, 1, 1}, {1, 0, 1, 1}, {0, 1, 2, 0}, {1, 1, 1, 0}};
    for (const auto& c : cases) {
        // Freeing the samples before each row makes SampleCount show only what this row played.
        sound.FreeAllSamples();
        R(p).CanUseWeapons = c.canUse;
        p.Bays[0]->Usable = c.usable;
        p.OnKey(scene_.get(), c.event == 1 ? game2::ZVKEY2_FIRE : 0, c.event, game2::ZVKEYCODE2_FIRE);
        EXPECT_EQ(sound.SampleCount(), c.played) << c.canUse << c.usable << c.event;
    }
    sound.FreeAllSamples();
    context_.sound = nullptr;
}

TEST_F(PlayerFireTest, HitsFlashRedOrBlueAndTheOwnGroupDoesNoDamage)
{
    game2::ZVPlayer& p = *player_;
    std::strcpy(p.Group, "feds");
    p.Shield = 1500;
    p.Hull = 100;
    // With the shield at 1500, 600 points are taken by the shield alone: 1500 - 600 = 900, and the
    // hull stays at 100.
    p.OnEvent(scene_.get(), ZVEVENT_HIT, 600, ZVDAMAGE_HULL, nullptr);
    EXPECT_EQ(p.Shield, 900);
    ASSERT_EQ(api_.fades.size(), 1u);
    // The colour follows the shield before the hit: 1500 gives blue, while the second hit meets
    // 900 and gives red.
    EXPECT_EQ(api_.fades[0].b, 255) << "blue above 1000";
    EXPECT_GE(api_.fades[0].level, 4);
    EXPECT_LE(api_.fades[0].level, 7);
    EXPECT_EQ(p.WasHit, 1);
    // The shield holds 900 of the 1000 points. The remaining 100 empty the hull exactly.
    p.OnEvent(scene_.get(), ZVEVENT_HIT, 1000, ZVDAMAGE_HULL, nullptr);
    EXPECT_EQ(p.Shield, 0);
    EXPECT_EQ(p.Hull, 0) << "what the shield did not hold";
    EXPECT_EQ(api_.fades.back().r, 255) << "red at 1000 or less";
    // A bolt of the own group: flash, no damage; of another group: damage.
    p.Hull = 100;
    zvtest::Probe* friendly = AddAt("wing", 0, 0, 0, 5);
    std::strcpy(friendly->Group, "feds");
    // The friendly probe is passed as the bolt's source. Its group equals the ship's, so the hull
    // is untouched.
    p.OnHit(scene_.get(), 50, ZVDAMAGE_HULL, nullptr, ZVHandle<ZVObject>(friendly));
    EXPECT_EQ(p.Hull, 100);
    std::strcpy(friendly->Group, "pirates");
    // Once the source's group differs, the 50 points pass the empty shield: hull 100 - 50 = 50.
    p.OnHit(scene_.get(), 50, ZVDAMAGE_HULL, nullptr, ZVHandle<ZVObject>(friendly));
    EXPECT_EQ(p.Hull, 50);
    // System damage takes the system, not the shield; Invulnerable takes nothing.
    p.Shield = 10;
    p.System = 5;
    // Eight points of system damage against a system of 5 leave it at 0, not -3, and the shield is
    // untouched.
    p.OnEvent(scene_.get(), ZVEVENT_HIT, 8, ZVDAMAGE_SYSTEM, nullptr);
    EXPECT_EQ(p.Shield, 10);
    EXPECT_EQ(p.System, 0);
    R(p).Invulnerable = 1;
    p.OnEvent(scene_.get(), ZVEVENT_HIT, 8, ZVDAMAGE_HULL, nullptr);
    EXPECT_EQ(p.Shield, 10);
}

TEST_F(PlayerFireTest, TimerDamageHitsTheHullEveryTenthFrameWithoutOffset)
{
    game2::ZVPlayer& p = *player_;
    p.Shield = 0;
    p.Hull = 100;
    p.TimerDamage = 3;
    // Over 25 frames the timer strikes on frames 10 and 20 only: 2 x 3 = 6 taken from the hull.
    Tick(25);
    EXPECT_EQ(p.Hull, 94) << "frames 10 and 20";
}

TEST_F(PlayerFireTest, ARamThatEmptiesTheHullGivesTheShortDeath)
{
    game2::ZVPlayer& p = *player_;
    p.IsLongExplosion = 1;
    p.Shield = 0;
    p.Hull = 10;
    zvtest::Probe* rock = AddAt("rock", 0, 0, 0, 5);
    // The ram of 50 exceeds the hull of 10. That ends the long explosion setting as well as
    // flashing and marking the ship as hit.
    p.OnEvent(scene_.get(), ZVEVENT_COLLISION, 50, 1, rock);
    EXPECT_LE(p.Hull, 0);
    EXPECT_EQ(p.IsLongExplosion, 0);
    EXPECT_EQ(api_.fades.size(), 1u) << "a collision flashes as a hit does";
    EXPECT_EQ(p.WasHit, 1);
}

TEST_F(PlayerFireTest, PropertiesOfTheShip)
{
    game2::ZVPlayer& p = *player_;
    // The lambda builds a key from the listed values and sets the named property through its
    // numeric id.
    const auto set = [&](const char* name, std::initializer_list<zvtest::KeyValue> values) {
        auto key = zvtest::Key(values);
        p.SetPropertyById(*key, ZvGetPropertyId(name), scene_.get());
    };
    const auto get = [&](const char* name) {
        CVINIKEY out;
        p.GetPropertyById(out, ZvGetPropertyId(name), 0);
        // -12345 marks a property that gave no integer value, so an empty bay reads differently
        // from Used = 0.
        return out.Count() > 0 && out.Values[0]->Type == CVINI_INT ? out.Values[0]->Int : -12345;
    };
    p.Speed = 0;
    set("TargetSpeed", {3});
    EXPECT_EQ(p.TargetSpeed, 3 * kOne);
    EXPECT_EQ(p.Speed, 0) << "the ship accelerates toward it";
    set("Speed", {1});
    EXPECT_EQ(p.TargetSpeed, kOne);
    EXPECT_EQ(p.Speed, 0);
    zvtest::Probe* enemy = AddAt("enemy", 1, 0, 0, 10);
    set("TargetObj", {static_cast<int32_t>(enemy->Handle())});
    EXPECT_EQ(p.pTarget.Get(), enemy);
    // The rules' player values: ShieldCharge x 1.5 at the easiest level, LockTime / (3 - d).
    set("ShieldCharge", {10});
    EXPECT_EQ(p.ShieldCharge, 15);
    set("LockTime", {30});
    EXPECT_EQ(p.LockTime, 10);
    set("MaxShield", {200});
    EXPECT_EQ(get("MaxShield"), 200);
    set("Bay2Used", {0});
    EXPECT_EQ(p.Bays[1]->Used, 0);
    EXPECT_EQ(get("Bay2Used"), 0);
    EXPECT_EQ(get("Bay1Used"), 1);
    set("Bay4Used", {0});  // an empty bay: nothing
    EXPECT_EQ(get("Bay4Used"), -12345);
}

}  // namespace
}  // namespace g2player
