// Game objects in a battle: flight with inertia, the life step, hits and collisions
// taking shield, hull and system points, salvoes by fire mode, and both death
// sequences with their effects.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "base/libc/cvrandom.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "objects/zvexplosion.h"
#include "objects/zvlaser.h"
#include "tests/objects/zvscenetest.h"
#include "platform/sound/fsound.h"
#include "tools/sampledata/effects.h"
#include "tools/wavwriter.h"

namespace {

using zvtest::kOne;

// An object that records when it is disabled or touches a pick-up.
class Ship : public ZVObject {
public:
    void OnDisabled(G3DScene*) override { ++disabled; }
    void OnTouchPickup(ZVObject*) override { ++touched; }
    int disabled = 0, touched = 0;
};

class CombatTest : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        zvtest::SceneFixture::SetUp();
        // The effect data set is written into the working directory before each test so that
        // Sprite can load the hit, explosion and burst sprites by name. ASSERT_TRUE ends the test
        // at once if writing fails.
        ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::EffectData()));
    }
    // The ship is handed to the battle's list. A test that takes it out with RemoveObject must
    // delete it itself. The identity orientation makes the nose the z axis, so velocities and
    // muzzle offsets can be read straight off world coordinates.
    Ship* AddShip(const char* name)
    {
        auto* s = new Ship;
        s->SetName(name);
        G3DMatIdentity(s->Orientation);
        battle_->AddObject(s);
        return s;
    }
    static std::unique_ptr<CVSPRITE> Sprite(const char* name)
    {
        auto sprite = std::make_unique<CVSPRITE>();
        // A load that does not return 1 only marks the test failed, and the sprite is still
        // returned to the caller.
        EXPECT_EQ(sprite->LoadA(name, 1, 0), 1);
        return sprite;
    }
    std::vector<ZVExplosion*> Effects() const
    {
        std::vector<ZVExplosion*> out;
        // dynamic_cast turns any effect that is not a ZVExplosion into a null entry, so callers
        // index this vector only where the list holds explosions alone.
        for (G3DObject* e = battle_->pEffects; e; e = e->pNext)
            out.push_back(dynamic_cast<ZVExplosion*>(e));
        return out;
    }
    std::vector<ZVLaser*> Bolts() const
    {
        std::vector<ZVLaser*> out;
        for (G3DObject* b = battle_->pFirst; b; b = b->pNext)
            out.insert(out.begin(), dynamic_cast<ZVLaser*>(b));  // oldest first
        return out;
    }
    // Clears the scene's effects (and bolts) without running them.
    void ClearEffects()
    {
        // The head is re-read on every pass because RemoveEffect changes it. Each effect is
        // unlinked before it is deleted, so the scene never holds a freed pointer.
        while (G3DObject* e = battle_->pEffects) {
            battle_->RemoveEffect(e);
            delete e;
        }
        while (G3DObject* b = battle_->pFirst) {
            battle_->Remove(b);
            delete b;
        }
    }
};

TEST_F(CombatTest, FlightWithInertia)
{
    Ship* s = AddShip("s");
    // A hull of 1 keeps the ship alive, so Update moves it. A hull of 0 would start a death
    // sequence instead, as the death tests show.
    s->Hull = 1;
    s->Pos.Set(kOne, 2 * kOne, 3 * kOne);
    s->Update(battle_.get(), battle_->pCamera);
    EXPECT_EQ(s->Pos.x, kOne) << "Speed 0 never drifts";
    EXPECT_EQ(s->Velocity.z, 0);

    s->Speed = 12 * kOne;
    s->Update(battle_.get(), battle_->pCamera);
    EXPECT_EQ(s->Velocity.z, kOne) << "a twelfth of the speed after one tick";
    // The position takes the new velocity in the same tick: 3 * kOne + kOne = 4 * kOne.
    EXPECT_EQ(s->Pos.z, 4 * kOne);
    int32_t last = s->Velocity.z;
    // Over 60 more ticks the velocity must rise on every tick and close in on the speed without
    // passing it, ending between 11 and 12 kOne.
    for (int i = 0; i < 60; ++i) {
        s->Update(battle_.get(), battle_->pCamera);
        EXPECT_GT(s->Velocity.z, last);
        last = s->Velocity.z;
    }
    EXPECT_GT(last, 11 * kOne);
    EXPECT_LE(last, 12 * kOne);

    // Straight flight takes the full speed at once.
    s->Velocity.Set(0, 0, 0);
    // MoveStraight skips the twelfth-a-tick approach and sets the velocity along the nose, here
    // the z axis, to the full speed.
    s->MoveStraight(battle_.get());
    EXPECT_EQ(s->Velocity.z, 12 * kOne);
}

TEST_F(CombatTest, LivingTickRechargesTheShieldAndCoolsTheGuns)
{
    Ship* s = AddShip("s");
    s->Hull = 10;
    s->Shield = 5;
    s->MaxShield = 12;
    s->ShieldCharge = 4;
    s->LaserCooldown = 2;
    // Worked trace: the shield goes 5 + 4 = 9, then 13 is capped at MaxShield 12 and stays there.
    // The cooldown goes 2 to 1, then to 0, and never goes below 0.
    const int shields[4] = {9, 12, 12, 12};
    const int cooldowns[4] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // UpdateLife returns 1 on every tick while the ship is alive.
        EXPECT_EQ(s->UpdateLife(battle_.get(), battle_->pCamera), 1);
        EXPECT_EQ(s->Shield, shields[i]);
        EXPECT_EQ(s->LaserCooldown, cooldowns[i]);
    }
}

TEST_F(CombatTest, HitsAndCollisionsTakeShieldHullAndSystem)
{
    struct Case {
        const char* what;
        int type;  // 1 hit, 4 collision
        // kind picks the pool: 0 takes system points, and 1 and 2 (timer damage) both land on the
        // hull once the shield is used up.
        int32_t shield, hull, system, damage, kind;
        // Example: in "hull hit", shield 10 absorbs 10 of the 25 points, and the other 15 take the
        // hull from 50 to 35, leaving the shield at 0.
        int32_t shieldAfter, hullAfter, systemAfter;
        int disabled;
    } cases[] = {
        {"hull hit", 1, 10, 50, 100, 25, 1, 0, 35, 100, 0},
        {"system hit", 1, 10, 50, 100, 25, 0, 0, 50, 85, 0},
        {"timer damage", 1, 10, 50, 100, 25, 2, 0, 35, 100, 0},
        {"shield holds", 1, 10, 50, 100, 4, 1, 6, 50, 100, 0},
        {"hit to zero system", 1, 0, 50, 10, 10, 0, 0, 50, 0, 0},   // only below 0 disables
        {"hit below zero", 1, 0, 50, 10, 11, 0, 0, 50, 0, 1},
        {"ram to zero system", 4, 0, 50, 10, 10, 0, 0, 50, 0, 1},  // a collision already at 0
        {"ram hull", 4, 10, 50, 100, 25, 1, 0, 35, 100, 0},
        {"ram holds", 4, 10, 50, 100, 4, 0, 6, 50, 100, 0},
        {"rammed by a capital ship", 4, 0, -5, 100, INT_MAX, 1, 0, INT_MIN, 100, 0},
        {"hit on a negative shield", 1, -10, -5, 100, INT_MAX, 1, 0, INT_MIN, 100, 0},
    };
    // The last two rows check that the sums stay in the int range. An INT_MAX blow leaves the hull
    // at INT_MIN rather than wrapping, and a negative shield ends at 0.
    for (const Case& c : cases) {
        Ship* s = AddShip("s");
        Ship* other = AddShip("other");
        s->Shield = c.shield;
        s->Hull = c.hull;
        s->System = c.system;
        s->Speed = 3 * kOne;
        // OnEvent returns 1 for both hits and collisions. Here the other ship is never a pick-up.
        EXPECT_EQ(s->OnEvent(battle_.get(), c.type, c.damage, c.kind, other), 1);
        EXPECT_EQ(s->Shield, c.shieldAfter) << c.what;
        EXPECT_EQ(s->Hull, c.hullAfter) << c.what;
        EXPECT_EQ(s->System, c.systemAfter) << c.what;
        EXPECT_EQ(s->disabled, c.disabled) << c.what;
        // A disabling event also stops the ship, so Speed drops to 0 only in rows where disabled
        // is 1.
        EXPECT_EQ(s->Speed, c.disabled ? 0 : 3 * kOne) << c.what;
        // Both ships are removed and deleted so each case starts from the same list.
        battle_->RemoveObject(s);
        battle_->RemoveObject(other);
        delete s;
        delete other;
    }
}

TEST_F(CombatTest, PickUpRammingDoesNoDamage)
{
    Ship* s = AddShip("s");
    Ship* pickup = AddShip("pickup");
    pickup->IsPickup = 1;
    s->Shield = 10;
    s->Hull = 50;
    // A collision with an object flagged IsPickup calls OnTouchPickup and applies none of the 1000
    // points.
    s->OnEvent(battle_.get(), 4, 1000, 1, pickup);
    EXPECT_EQ(s->touched, 1);
    EXPECT_EQ(s->Shield, 10);
    EXPECT_EQ(s->Hull, 50);
}

TEST_F(CombatTest, CollisionDamage)
{
    Ship* s = AddShip("s");
    s->Shield = 10;
    s->Hull = 50;
    s->MaxHull = 101;
    int kind = 0;
    // The collision damage is the sum of shield and hull, 10 + 50 = 60, and kind is set to 1, the
    // hull.
    EXPECT_EQ(s->GetCollisionDamage(kind), 60);
    EXPECT_EQ(kind, 1);
    s->Shield = INT_MAX;
    EXPECT_EQ(s->GetCollisionDamage(kind), INT_MAX) << "held to the int range";
    s->IsDying = 1;
    // 101 / 2 truncates to 50. The dying rule replaces the shield-plus-hull sum, which here would
    // be held at INT_MAX.
    EXPECT_EQ(s->GetCollisionDamage(kind), 50) << "a dying object rams for MaxHull / 2";
}

TEST_F(CombatTest, HitShowsAFlashAtTheImpactOrTheCentre)
{
    Ship* s = AddShip("s");
    s->Pos.Set(0, 0, 40 * kOne);
    s->Hull = 100;
    s->HitRadius = 2 * kOne;
    // Without pHitSprite the damage still applies (5 off the hull), but no effect is added.
    s->OnEvent(battle_.get(), 1, 5, 1, nullptr);
    EXPECT_TRUE(Effects().empty()) << "no hit sprite: no flash";
    s->pHitSprite = Sprite(dmtools::kHitSprite);
    const G3DVector impact(kOne, 0, 0);
    // With an impact point the flash sits at that point, kept as an Offset from the ship.
    s->OnHit(battle_.get(), 5, 1, &impact);
    s->OnEvent(battle_.get(), 1, 5, 2, s);  // timer damage names the ship: no offset
    const std::vector<ZVExplosion*> flashes = Effects();
    // The effect list holds the newest effect first, so flashes[1] is the OnHit flash and
    // flashes[0] the timer-damage flash.
    ASSERT_EQ(flashes.size(), 2u);
    EXPECT_EQ(flashes[1]->Offset.x, kOne);
    EXPECT_EQ(flashes[1]->Pos.x, kOne);
    EXPECT_EQ(flashes[0]->Offset.x, 0);
    EXPECT_EQ(flashes[0]->Pos.z, 40 * kOne);
    EXPECT_EQ(flashes[0]->Size, 2 * kOne);
    EXPECT_EQ(flashes[0]->Scale, 512);
    EXPECT_EQ(flashes[0]->Notify, 0);
    EXPECT_NE(flashes[0]->Sprite->Anim, -1) << "one of the sprite's animations plays";
    // All three hits of 5 reach the hull: 100 - 3 * 5 = 85.
    EXPECT_EQ(s->Hull, 85);
    // The flashes ride on the ship and end with it.
    battle_->RemoveObject(s);
    delete s;
    // Once the owner is deleted, each flash's Update returns 0 and leaves the effect list, which
    // then ends up empty. The test deletes the flashes itself.
    for (ZVExplosion* f : flashes)
        EXPECT_EQ(f->Update(battle_.get(), battle_->pCamera), 0);
    EXPECT_EQ(battle_->pEffects, nullptr);
    for (ZVExplosion* f : flashes)
        delete f;
}

TEST_F(CombatTest, SalvoesByFireMode)
{
    struct Case {
        // These rows set how many guns fire per salvo and in what order. Mode 1 cycles through
        // single guns and wraps after gun 3, mode 2 alternates the pairs, and mode 4 fires all
        // four. Mode 1 with 2 guns, mode 4 with 3 guns, and mode 3 fire no bolt.
        int32_t fireMode, gunNum;
        std::vector<std::vector<int>> salvoes;  // the guns of each of three salvoes
    } cases[] = {
        {1, 4, {{0}, {1}, {2}, {3}, {0}}},
        {2, 4, {{0, 1}, {2, 3}, {0, 1}}},
        {4, 4, {{0, 1, 2, 3}, {0, 1, 2, 3}}},
        {1, 2, {{}, {}}},
        {4, 3, {{}}},
        {3, 4, {{}}},
    };
    // Muzzles: a quarter of the x axis and an eighth of the y axis off the centre.
    const int32_t mx[4] = {kOne / 4, -kOne / 4, kOne / 4, -kOne / 4};
    // Guns 0 and 1 share the positive y row and guns 2 and 3 the negative one. The next test uses
    // this sign of Pos.y to tell which pair fired.
    const int32_t my[4] = {kOne / 8, kOne / 8, -kOne / 8, -kOne / 8};
    for (const Case& c : cases) {
        Ship* s = AddShip("s");
        s->FireMode = c.fireMode;
        s->GunNum = c.gunNum;
        s->FireRate = 3;
        s->Speed = 2 * kOne;
        s->LTTL = 40;
        s->LaserPower = 9;
        s->IsLaserHit = 0;
        s->LaserColor = 0x1F000000;
        // LaserShots is a running count of bolts fired. Only the difference across this case is
        // checked, at the end.
        const int32_t shotsBefore = LaserShots;
        int32_t fired = 0;
        for (const std::vector<int>& guns : c.salvoes) {
            // Each salvo starts with no bolts in the list and a zero cooldown, so only that
            // salvo's bolts are counted and every salvo is allowed to fire.
            ClearEffects();
            s->LaserCooldown = 0;
            s->FireLasers(battle_.get(), nullptr, nullptr);
            const std::vector<ZVLaser*> bolts = Bolts();
            ASSERT_EQ(bolts.size(), guns.size()) << c.fireMode << "/" << c.gunNum;
            fired += static_cast<int32_t>(guns.size());
            for (size_t i = 0; i < guns.size(); ++i) {
                const int g = guns[i];
                // The tolerance of 2 allows for fixed-point rounding when the muzzle offset is
                // turned by the orientation.
                EXPECT_NEAR(bolts[i]->Pos.x, mx[g], 2) << "gun " << g;
                EXPECT_NEAR(bolts[i]->Pos.y, my[g], 2) << "gun " << g;
                // A bolt's speed is the ship's speed plus 0x13333. Its velocity is that speed
                // scaled along the nose, the z axis here.
                EXPECT_EQ(bolts[i]->Speed, 2 * kOne + 0x13333);
                EXPECT_EQ(bolts[i]->Velocity.z, G3DScaleVec(2 * kOne + 0x13333, G3DVector(0, 0, kOne)).z);
                EXPECT_EQ(bolts[i]->TimeToLive, 40);
                EXPECT_EQ(bolts[i]->Power, 9);
                EXPECT_EQ(bolts[i]->LaserDamage, 0);
                // Shooter is a handle that must resolve back to the firing ship.
                EXPECT_EQ(bolts[i]->Shooter.Get(), s);
            }
            EXPECT_EQ(s->LaserCooldown, guns.empty() ? 0 : 3) << "the cooldown restarts after a salvo only";
        }
        EXPECT_EQ(LaserShots - shotsBefore, fired);
        ClearEffects();
        battle_->RemoveObject(s);
        delete s;
    }
}

TEST_F(CombatTest, CoolingGunsDoNotFireAndModeSwitchRestartsTheGunIndex)
{
    Ship* s = AddShip("s");
    s->FireMode = 1;
    s->GunNum = 4;
    s->FireRate = 2;
    // In mode 1 with 4 guns, three salvoes use guns 0, 1 and 2, leaving GunIndex at 3.
    for (int i = 0; i < 3; ++i) {
        s->LaserCooldown = 0;
        s->FireLasers(battle_.get(), nullptr, nullptr);
    }
    EXPECT_EQ(s->GunIndex, 3);
    // The third salvo set the cooldown to FireRate 2, so this call fires nothing and the bolt
    // count stays at 3.
    s->FireLasers(battle_.get(), nullptr, nullptr);  // still cooling
    EXPECT_EQ(Bolts().size(), 3u);
    // Mode 2 with a gun index left at 3 by mode 1 starts again at the first pair.
    ClearEffects();
    s->FireMode = 2;
    s->LaserCooldown = 0;
    s->FireLasers(battle_.get(), nullptr, nullptr);
    ASSERT_EQ(Bolts().size(), 2u);
    EXPECT_GT(Bolts()[0]->Pos.y, 0) << "guns 0 and 1";
    EXPECT_GT(Bolts()[1]->Pos.y, 0);
    EXPECT_EQ(s->GunIndex, 1);
}

TEST_F(CombatTest, SalvoSoundPlaysWhateverTheGunCount)
{
    // The sample is 2205 mono 16-bit samples at 22050 Hz, one tenth of a second of the constant
    // value 1000.
    dmtest::WriteFile("sounds/gun.wav", dmtools::WriteWav(22050, 1, 16, std::vector<int16_t>(2205, 1000)));
    {
        CVSOUND sound;
        sound.Setup(2, 0, 256);
        context_.sound = &sound;
        zvtest::PlayerProbe* player = AddPlayer();
        G3DMatIdentity(player->Orientation);
        struct Case {
            int32_t gunNum, cooldown;
            int samples;  // samples loaded by the sound manager: played at least once
        } cases[] = {{2, 0, 1}, {4, 0, 1}, {4, 5, 0}};
        for (const Case& c : cases) {
            // Freeing all samples first means SampleCount shows whether this call itself loaded
            // the gun sound.
            sound.FreeAllSamples();
            player->GunNum = c.gunNum;
            player->FireMode = 4;
            player->LaserCooldown = c.cooldown;
            player->FireLasers(battle_.get(), L"sounds/gun.wav", nullptr);
            EXPECT_EQ(sound.SampleCount(), c.samples) << c.gunNum << " " << c.cooldown;
            EXPECT_EQ(Bolts().size(), c.gunNum == 4 && c.cooldown == 0 ? 4u : 0u);
            ClearEffects();
        }
        // The CVSOUND lives only in this block, so the context's pointer is cleared before the
        // object is destroyed.
        context_.sound = nullptr;
    }
    // The sound library is closed only after CVSOUND has been destroyed at the end of the block.
    FSOUND_Close();
}

TEST_F(CombatTest, LongDeathSequence)
{
    g3dtest::MeshShape shape;
    shape.vertices = {{0, 0, 0}, {kOne, 0, 0}, {0, kOne, 0}};
    shape.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF)};
    shape.radius = 2 * kOne;
    Ship* s = AddShip("wreck");
    s->MeshIndex[0] = AddMesh(shape);
    s->IsLongExplosion = 1;
    s->pHitSprite = Sprite(dmtools::kHitSprite);
    s->pExplosionSprite = Sprite(dmtools::kExplosionSprite);
    s->MaxShield = 77;
    s->CollideWhileDying = 1;
    s->System = 5;
    s->Hull = 0;
    s->HitRadius = kOne;
    s->ExplosionRadius = 8 * kOne;
    // Hull 0 starts the long death on this Update, which still returns 1. The ship stays visible
    // and, because of CollideWhileDying, can still collide. Its hull is refilled from MaxShield,
    // 77.
    EXPECT_EQ(s->Update(battle_.get(), battle_->pCamera), 1);
    EXPECT_EQ(s->IsDying, 1);
    EXPECT_EQ(s->IsVisible, 1);
    EXPECT_EQ(s->IsCollide, 1);
    EXPECT_EQ(s->Hull, 77);
    EXPECT_EQ(s->DyingFrame, 0);
    std::vector<int> flashFrames;
    int finalFrame = 0, endFrame = 0;
    // The loop runs for at most 260 ticks and stops after the first Update that returns 0.
    for (int tick = 1; tick <= 260 && !endFrame; ++tick) {
        const size_t before = Effects().size();
        const int result = s->Update(battle_.get(), battle_->pCamera);
        const std::vector<ZVExplosion*> effects = Effects();
        // A new effect owned by the ship is a flash. Any other new effect is the final explosion.
        if (effects.size() > before) {
            ZVExplosion* e = effects.front();
            if (e->Owner.Get() == s) {
                flashFrames.push_back(s->DyingFrame);
                // The flash Scale grows with the dying frame: at frame 3 it is 72.
                EXPECT_EQ(e->Scale, s->DyingFrame * 24);
            } else {
                finalFrame = s->DyingFrame;
                EXPECT_EQ(e->Size, 8 * kOne);
                EXPECT_EQ(e->Pos.x, s->Pos.x);
                EXPECT_EQ(s->IsVisible, 0);
            }
        }
        if (result == 0)
            endFrame = s->DyingFrame;
    }
    // 69 flashes from frame 3 to frame 207 match a flash every third frame: (207 - 3) / 3 + 1 =
    // 69. The explosion at frame 222 hides the wreck, and Update returns 0 at frame 250.
    ASSERT_EQ(flashFrames.size(), 69u);
    EXPECT_EQ(flashFrames.front(), 3);
    EXPECT_EQ(flashFrames.back(), 207);
    EXPECT_EQ(finalFrame, 222);
    EXPECT_EQ(endFrame, 250);
    // The wreck has left the list by itself, so the test only deletes it.
    EXPECT_EQ(Names(), "") << "the wreck left the list";
    delete s;
}

TEST_F(CombatTest, LongDeathFlashesSitAtTheCentreWithoutAMesh)
{
    Ship* s = AddShip("wreck");
    s->IsLongExplosion = 1;
    s->pHitSprite = Sprite(dmtools::kHitSprite);
    // StartDying is called directly, and only a hit sprite is set. After three dying updates
    // exactly one flash exists.
    s->StartDying(battle_.get(), battle_->pCamera);
    for (int i = 0; i < 3; ++i)
        s->DyingUpdate(battle_.get(), battle_->pCamera);
    ASSERT_EQ(Effects().size(), 1u);
    EXPECT_EQ(Effects()[0]->Offset.x, 0);
    EXPECT_EQ(Effects()[0]->Offset.y, 0);
    EXPECT_EQ(Effects()[0]->Offset.z, 0);
}

TEST_F(CombatTest, WreckFlashesEndOnceTheWreckIsGone)
{
    // The scene's own ticks: the flashes riding on a long-dying wreck are made after
    // its destroyed event, so only the weak owner ends them once it is deleted.
    Ship* s = AddShip("wreck");
    s->IsLongExplosion = 1;
    s->pHitSprite = Sprite(dmtools::kHitSprite);
    s->pExplosionSprite = Sprite(dmtools::kExplosionSprite);
    s->Hull = 0;
    // The scene's own Update runs both the objects and the effects, as a real battle does.
    for (int tick = 0; tick < 252; ++tick)
        battle_->Update(nullptr);
    EXPECT_EQ(Names(), "") << "deleted at frame 250";
    for (ZVExplosion* e : Effects())
        EXPECT_FALSE(e->Owner.Handle() != 0 && e->Alive) << "no flash outlives its wreck";
    // Up to 100 more ticks let the remaining flashes run out and leave the list.
    for (int tick = 0; tick < 100 && battle_->pEffects; ++tick)
        battle_->Update(nullptr);
    EXPECT_EQ(battle_->pEffects, nullptr);
}

TEST_F(CombatTest, CamerasRideOnTheObject)
{
    Ship* s = AddShip("s");
    s->Pos.Set(5 * kOne, 0, 0);
    // Since 1024 is a quarter roll, 512 is an eighth turn about y. The orientation is then not the
    // identity, so the matrix comparisons below mean something.
    G3DMatRotY(s->Orientation, 512);
    G3DCamera camera(0, 272, 0, 480, 1365, 1365, 256);
    s->AttachCamera(3, &camera);
    EXPECT_EQ(s->CameraMode, 3);
    EXPECT_EQ(camera.Pos.x, 5 * kOne);
    G3DMatrix transposed;
    G3DMatTransposeTo(transposed, s->Orientation);
    // The view matrix must equal the transposed orientation, the inverse of the rotation, byte for
    // byte.
    EXPECT_EQ(std::memcmp(&camera.ViewMatrix, &transposed, sizeof transposed), 0);

    const G3DVector offset(0, kOne, -4 * kOne);
    // The offset is turned by the orientation before it is added to the position, as the expected
    // values below recompute.
    s->SyncCameraOffset(0, &offset);
    G3DVector turned = offset;
    turned.Mul(s->Orientation);
    EXPECT_EQ(camera.Pos.x, 5 * kOne + turned.x);
    EXPECT_EQ(camera.Pos.z, turned.z);

    // The roll is passed shifted left by 13 bits, while G3DMatRotZ takes the plain 1024.
    s->SyncCameraRolled(0, 1024 << 13);  // a quarter roll
    G3DMatrix rolled = s->Orientation;
    G3DMatrix r;
    G3DMatRotZ(r, 1024);
    G3DMatMul(rolled, r, rolled);
    G3DMatTransposeTo(transposed, rolled);
    EXPECT_EQ(std::memcmp(&camera.ViewMatrix, &transposed, sizeof transposed), 0);
    // A rolled sync with no offset puts the camera back on the object's own position.
    EXPECT_EQ(camera.Pos.x, 5 * kOne);

    // Roll and pitch turn about the object's own axes.
    G3DMatrix before = s->Orientation;
    s->Pitch(1024);
    G3DVector nose;
    G3DMatGetColumn(nose, s->Orientation, 2);
    G3DVector up;
    G3DMatGetColumn(up, before, 1);
    // The tolerance of 8 covers rounding in the fixed-point rotation.
    EXPECT_NEAR(nose.x, up.x, 8) << "a quarter pitch brings the nose to the old up axis";
    EXPECT_NEAR(nose.y, up.y, 8);
    EXPECT_NEAR(nose.z, up.z, 8);
    s->DetachCamera();
    s->Pos.x = 0;
    s->SyncCamera(0);
    // After DetachCamera, SyncCamera leaves the camera where it was, even though Pos has moved.
    EXPECT_EQ(camera.Pos.x, 5 * kOne) << "detached";
}

TEST_F(CombatTest, LongDeathNeverRemovesThePlayer)
{
    zvtest::PlayerProbe* player = AddPlayer();
    G3DMatIdentity(player->Orientation);
    player->IsLongExplosion = 1;
    player->StartDying(battle_.get(), battle_->pCamera);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(player->ZVObject::UpdateLife(battle_.get(), battle_->pCamera), 1);
    EXPECT_EQ(Names(), "player");
    EXPECT_TRUE(Effects().empty()) << "no sprites: no effects";
}

TEST_F(CombatTest, ShortDeathEndsWithItsExplosion)
{
    for (int byEvent = 0; byEvent < 2; ++byEvent) {
        Ship* s = AddShip("fighter");
        Ship* watcher = AddShip("watcher");
        s->pExplosionSprite = Sprite(dmtools::kExplosionSprite);
        // A hull below zero also starts dying. Without IsLongExplosion the ship hides at once,
        // stops colliding, and holds one explosion with Notify set.
        s->Hull = -1;
        s->Update(battle_.get(), battle_->pCamera);
        EXPECT_EQ(s->IsDying, 1);
        EXPECT_EQ(s->IsVisible, 0);
        EXPECT_EQ(s->IsCollide, 0);
        ZVExplosion* e = s->pExplosion.Get();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Notify, 1);
        int ticks = 0;
        // The 200-tick cap turns a death that never ends into a failure instead of a hang.
        while (s->Update(battle_.get(), battle_->pCamera) != 0) {
            ASSERT_LT(++ticks, 200);
            if (byEvent && ticks == 3) {
                // Event 7, with the explosion as its source, clears pExplosion. The next Update
                // then ends the death, so exactly 3 ticks are counted.
                s->OnEvent(battle_.get(), 7, 0, 0, e);  // explosion finished
                EXPECT_EQ(s->pExplosion.Get(), nullptr);
            } else if (!byEvent && s->pExplosion.Get()) {
                // The effect pass: the explosion ends with its animation and tells everyone.
                if (e->Update(battle_.get(), battle_->pCamera) == 0) {
                    delete e;
                    EXPECT_EQ(s->pExplosion.Get(), nullptr) << "the pointer does not outlive it";
                }
            }
        }
        if (byEvent) {
            EXPECT_EQ(ticks, 3);
        }
        // Once Update has returned 0 the fighter is out of the list, while the watcher stays.
        EXPECT_EQ(Names(), "watcher");
        delete s;
        ClearEffects();
        battle_->RemoveObject(watcher);
        delete watcher;
    }
    // Without an explosion sprite there is no effect and the death ends at once.
    Ship* bare = AddShip("bare");
    bare->Hull = 0;
    // With no explosion sprite, the first Update starts the death and the second ends it.
    EXPECT_EQ(bare->Update(battle_.get(), battle_->pCamera), 1);
    EXPECT_EQ(bare->Update(battle_.get(), battle_->pCamera), 0);
    delete bare;
}

TEST_F(CombatTest, RandomAnimationName)
{
    // A null sprite and a sprite with nothing loaded both yield nullptr.
    EXPECT_EQ(ZvRandomAnimName(nullptr), nullptr);
    CVSPRITE none;
    EXPECT_EQ(ZvRandomAnimName(&none), nullptr);
    auto hit = Sprite(dmtools::kHitSprite);
    // Reseeding with 1 makes the pick repeatable. The expected name follows the first CvRand() % 2
    // after the seed, where 0 gives "spark".
    CvSrand(1);
    const int first = CvRand() % 2;
    CvSrand(1);
    EXPECT_STREQ(ZvRandomAnimName(hit.get()), first == 0 ? "spark" : "flare");
    auto burst = Sprite(dmtools::kBurstSprites[0]);
    EXPECT_EQ(ZvRandomAnimName(burst.get()), nullptr) << "no animations";
}

}  // namespace
