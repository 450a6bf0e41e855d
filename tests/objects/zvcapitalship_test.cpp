// Capital ships: the turret schedule and the seeded gun vertices, the Manhattan range
// edge, the target search every 5th tick, the spin, the fly-to arrival, the disabled
// ship, the shield flash, forgetting destroyed objects, ramming and the properties.
#include "objects/zvcapitalship.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dmatrix.h"
#include "g3d/g3dmodel.h"
#include "objects/zvlaser.h"
#include "objects/zvproperties.h"
#include "objects/zvshieldhit.h"
#include "tests/objects/zvscenetest.h"
#include "tests/objects/zvtemplatefixture.h"
#include "tools/sampledata/capital.h"
#include "tools/sampledata/effects.h"
#include "tools/sampledata/rockets.h"

namespace {

using zvtest::kOne;

// The helpers work on the fixture's battle scene: AddShip puts ships there unless given another
// scene, and Bolts and Tick read and drive battle_, so a ship in another scene must be updated by
// hand.
class CapitalShipTest : public zvtest::SceneFixture {
protected:
    // Eight hull vertices, each one unit per index along x, so a muzzle names its vertex.
    static int HullMesh()
    {
        g3dtest::MeshShape m;
        for (int i = 0; i < 8; ++i)
            m.vertices.push_back(G3DVector((i + 1) * kOne, 0, 0));
        m.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF)};
        m.radius = 8 * kOne;
        return AddMesh(m, "hull");
    }
    // A fully armed ship on the identity orientation: 4 guns sharing FireRate 60 shoot every 15
    // ticks, and EnemyGroup "red" matches the Group that AddEnemy gives.
    ZVCapitalShip* AddShip(ZVScene* scene = nullptr)
    {
        auto* s = new ZVCapitalShip;
        s->SetName("carrier");
        G3DMatIdentity(s->Orientation);
        s->Hull = s->MaxHull = 1000;
        s->System = 10;
        s->MaxDx = s->MaxDz = 40;
        s->SinMaxDx = s->SinMaxDz = 4017;
        s->GunNum = 4;
        s->FireRate = 60;
        s->LTTL = 50;
        s->LaserPower = 3;
        s->Radius = 4 * kOne;
        // The guns sit on this hull mesh's vertices, so the muzzle x names the vertex through
        // HullMesh's (i + 1) spacing.
        s->MeshIndex[0] = HullMesh();
        s->GunSeed = 1234;
        std::strcpy(s->EnemyGroup, "red");
        (scene ? scene : battle_.get())->AddObject(s);
        return s;
    }
    zvtest::Probe* AddEnemy(const char* name, int64_t x, int64_t y, int64_t z)
    {
        // Enemies are probes in group "red", which is the group the ship's EnemyGroup names.
        zvtest::Probe* e = Add(name);
        std::strcpy(e->Group, "red");
        e->Hull = 10;
        e->Pos.Set(x, y, z);
        return e;
    }
    std::vector<ZVLaser*> Bolts() const
    {
        // Walks the whole scene list and picks out the lasers by dynamic_cast among ships and
        // probes.
        std::vector<ZVLaser*> bolts;
        for (G3DObject* b = battle_->pFirst; b; b = b->pNext)
            if (auto* laser = dynamic_cast<ZVLaser*>(b))
                bolts.push_back(laser);
        return bolts;
    }
    int Tick(ZVCapitalShip* s) { return s->Update(battle_.get(), battle_->pCamera); }
};

// The generator: seed * 214013 + 2531011, bits 16..30, modulo the vertex count.
int32_t ExpectedVertex(uint32_t seed, int32_t gun, int32_t count)
{
    uint32_t r = 0;
    // The generator runs gun + 1 times and keeps only the last draw, so gun 0 takes the first
    // value. With seed 1234: 1234 * 214013 + 2531011 = 266623053, bits 16..30 give 4068, and 4068
    // % 8 = 4, so gun 0 fires from vertex 4, whose x is 5.0.
    for (int32_t i = 0; i <= gun; ++i) {
        seed = seed * 214013u + 2531011u;
        r = (seed >> 16) & 0x7FFF;
    }
    return static_cast<int32_t>(r % static_cast<uint32_t>(count));
}

TEST_F(CapitalShipTest, Defaults)
{
    ZVCapitalShip s;
    EXPECT_EQ(s.HitTestKind, 2);
    EXPECT_EQ(s.AIStatus, ZVAI_KEEPCOURSE);
    EXPECT_EQ(s.AIFrame, 0);
    EXPECT_EQ(s.CollideWhileDying, 1);
    EXPECT_EQ(s.AngleX | s.AngleY | s.AngleZ, 0);
    EXPECT_FALSE(s.pTurretTarget);
    EXPECT_EQ(s.Rotation[0] | s.Rotation[1] | s.Rotation[2], 0);
    int kind = 0;
    EXPECT_EQ(s.GetCollisionDamage(kind), INT_MAX);
    EXPECT_EQ(kind, 1);
}

TEST_F(CapitalShipTest, FourGunsShootInTurnEvery15TicksFromFixedVertices)
{
    // The muzzles are checked against GunSeed alone, so the library's global seed set here must
    // not move them.
    CvSrand(3);
    ZVCapitalShip* s = AddShip();
    AddEnemy("enemy", 0, 0, 20 * kOne);
    std::vector<int> shotTicks;
    std::vector<int64_t> muzzles;
    // 120 ticks at one shot every 15 ticks give exactly eight shots.
    for (int tick = 1; tick <= 120; ++tick) {
        const size_t before = Bolts().size();
        ASSERT_EQ(Tick(s), 1);
        const std::vector<ZVLaser*> bolts = Bolts();
        if (bolts.size() == before)
            continue;
        // A tick adds at most one bolt: the guns shoot in turn, never together.
        ASSERT_EQ(bolts.size(), before + 1) << tick;
        shotTicks.push_back(tick);
        // The newest bolt heads the list; the ship has not moved (Speed 0).
        muzzles.push_back(bolts.front()->Pos.x);
    }
    EXPECT_EQ(shotTicks, (std::vector<int>{15, 30, 45, 60, 75, 90, 105, 120}));
    ASSERT_EQ(muzzles.size(), 8u);
    for (int shot = 0; shot < 8; ++shot) {
        // The gun is the number of whole 15-tick intervals modulo 4. Tick 15 is therefore gun 1
        // and tick 60 gun 0, so the first shot does not come from gun 0.
        const int32_t gun = (shotTicks[shot] / 15) % 4;
        // Vertex i lies at x = (i + 1) * kOne in HullMesh, hence the + 1.
        EXPECT_EQ(muzzles[shot], (ExpectedVertex(1234, gun, 8) + 1) * int64_t(kOne)) << shot;
    }
    EXPECT_EQ(s->GunSeed, 1234u) << "the seed is never changed";
}

TEST_F(CapitalShipTest, ManhattanRangeEdge)
{
    const struct {
        int64_t extra;
        size_t bolts;
    } cases[] = {{0, 1}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        battle_->DeleteAllObjects();
        ZVCapitalShip* s = AddShip();
        // FireRate 4 over 4 guns gives an interval of one tick, so the schedule never holds a shot
        // back here.
        s->FireRate = 4;
        // Radius 4.0 + 46.0 = 50.0, split over the three axes.
        AddEnemy("enemy", 10 * kOne, -15 * kOne, 25 * kOne + c.extra);
        // Frame 10 is a searching frame (see the next test), so this single call both finds the
        // enemy and shoots.
        s->AIFrame = 10;
        // FireTurrets is called directly, without Update, so only the turret step runs.
        s->FireTurrets(battle_.get());
        // An extra 1 puts the enemy 1/65536 beyond the Manhattan limit and loses it, while the
        // exact limit still fires: the edge is inclusive.
        EXPECT_EQ(Bolts().size(), c.bolts);
    }
}

TEST_F(CapitalShipTest, TargetsAreSearchedOnlyEvery5thTick)
{
    ZVCapitalShip* s = AddShip();
    s->FireRate = 4;  // an interval of 1: a shot every tick with a target
    zvtest::Probe* enemy = AddEnemy("enemy", 0, 0, 20 * kOne);
    const struct {
        int32_t frame;
        bool found;
    } cases[] = {{6, false}, {7, false}, {9, false}, {10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // Clearing the kept target makes each case depend on that frame's search alone.
        s->pTurretTarget = nullptr;
        s->AIFrame = c.frame;
        const size_t before = Bolts().size();
        s->FireTurrets(battle_.get());
        // Frames 6, 7 and 9 do no search and find nothing; frame 10 finds the enemy and shoots it
        // at once.
        EXPECT_EQ(s->pTurretTarget.Get() == enemy, c.found);
        EXPECT_EQ(Bolts().size(), before + (c.found ? 1 : 0));
    }
    // Between searches the kept target is shot at; its destruction clears it.
    s->AIFrame = 11;
    // Frame 11 does not search, yet the target kept from frame 10 is shot, which makes the second
    // bolt.
    s->FireTurrets(battle_.get());
    EXPECT_EQ(Bolts().size(), 2u);
    // The destroyed event for the kept target empties pTurretTarget.
    s->OnEvent(battle_.get(), ZVEVENT_DESTROYED, 0, 0, enemy);
    EXPECT_FALSE(s->pTurretTarget);
}

TEST_F(CapitalShipTest, TurretsNeedGunsAndAFireRateOfAtLeastTheGuns)
{
    // Zero or negative gun counts never shoot. A FireRate below the gun count (3 over 4) or of
    // zero gives no bolt either, while 1 over 1 shoots.
    const struct {
        int32_t guns, rate;
        size_t bolts;
    } cases[] = {{0, 60, 0}, {-1, 60, 0}, {4, 3, 0}, {4, 0, 0}, {1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guns << "/" << c.rate);
        battle_->DeleteAllObjects();
        ZVCapitalShip* s = AddShip();
        AddEnemy("enemy", 0, 0, 20 * kOne);
        s->GunNum = c.guns;
        s->FireRate = c.rate;
        // Frame 60 is a multiple of both 5 and 15, so neither the search nor the schedule stands
        // in the way, and only the guns and the rate decide.
        s->AIFrame = 60;
        s->FireTurrets(battle_.get());
        EXPECT_EQ(Bolts().size(), c.bolts);
    }
}

TEST_F(CapitalShipTest, AShipWithoutVerticesFiresFromItsCentre)
{
    ZVCapitalShip* s = AddShip();
    // With no mesh there are no vertices, and the bolt starts at the ship's own position, the
    // origin here.
    s->MeshIndex[0] = -1;
    s->FireRate = 4;
    AddEnemy("enemy", 0, 0, 20 * kOne);
    s->AIFrame = 10;
    s->FireTurrets(battle_.get());
    ASSERT_EQ(Bolts().size(), 1u);
    EXPECT_EQ(Bolts().front()->Pos.x, 0);
}

TEST_F(CapitalShipTest, SpinTurnsByTheWholeUnitsOfRotation)
{
    // Rotation is in 16.16. 0x28000 is 2.5 and turns by 2, while -2.5 turns by -3: the whole part
    // is taken rounding down, not toward zero.
    const struct {
        int32_t rotation;
        G3DAngle turn;
    } cases[] = {{0x28000, 2}, {-0x28000, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        ZVCapitalShip s;
        // A bare ship that is not in any scene list; only the spin step matters here.
        G3DMatIdentity(s.Orientation);
        s.Rotation[1] = c.rotation;
        s.Update(battle_.get(), battle_->pCamera);
        G3DMatrix expected;
        G3DMatRotY(expected, c.turn);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(s.Orientation.m[r][k], expected.m[r][k]);
    }
}

TEST_F(CapitalShipTest, ADisabledShipSpinsButNeitherMovesNorFires)
{
    ZVCapitalShip* s = AddShip();
    AddEnemy("enemy", 0, 0, 20 * kOne);
    // System 0 disables the ship. Speed and rotation are still set, to show that only the spin
    // goes on.
    s->System = 0;
    s->Speed = kOne;
    s->Rotation[2] = 0x10000;
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(Tick(s), 1);
    EXPECT_EQ(s->Pos.x | s->Pos.y | s->Pos.z, 0);
    EXPECT_TRUE(Bolts().empty());
    G3DMatrix expected;
    // Rotation[2] of 1.0 turns by 1 each tick, so 60 ticks should match one rotation of 60 about
    // z.
    G3DMatRotZ(expected, 60);
    // The tolerance leaves room for sixty composed rotations differing slightly from the single
    // rotation.
    EXPECT_NEAR(s->Orientation.m[0][0], expected.m[0][0], 1 << 12);
}

// Records the ships that report arrival in place of the scene's own handling.
class ArrivalScene : public ZVScene {
public:
    using ZVScene::ZVScene;
    void FireArrivedEvents(ZVObject* ship) override { arrivals.push_back(ship); }
    std::vector<ZVObject*> arrivals;
};

TEST_F(CapitalShipTest, FlyToTargetArrivesOnceThenFliesStraight)
{
    // The ship and the beacon live in this scene, not in the fixture's battle, so the test calls
    // Update itself.
    ArrivalScene scene(nullptr, 0, 0);
    scene.pCamera = new G3DCamera(0, 272, 0, 480, 1365, 1365, 256);
    ZVCapitalShip* s = AddShip(&scene);
    // At half a unit per tick, the 60 ticks cover 30 units in all, well past the beacon 10 units
    // ahead.
    s->Speed = kOne / 2;
    auto* beacon = new zvtest::Probe(journal_, "beacon");
    beacon->Pos.Set(0, 0, 10 * kOne);
    scene.AddObject(beacon);
    s->pTarget = beacon;
    s->AIStatus = ZVAI_FLYTOTARGET;
    for (int i = 0; i < 60; ++i)
        s->Update(&scene, scene.pCamera);
    // There is exactly one arrival: after it the status turns to cruise and the target is dropped,
    // so it is not reported again.
    ASSERT_EQ(scene.arrivals.size(), 1u);
    EXPECT_EQ(scene.arrivals[0], s);
    EXPECT_EQ(s->AIStatus, ZVAI_CRUISE);
    EXPECT_FALSE(s->pTarget);
    // Beyond 20 shows that the ship kept moving after arriving at 10, rather than stopping there.
    EXPECT_GT(s->Pos.z, 20 * kOne) << "flies on along its course";
}

TEST_F(CapitalShipTest, FlyToAVanishedTargetFliesStraightOn)
{
    ZVCapitalShip* s = AddShip();
    s->Speed = kOne;
    zvtest::Probe* beacon = Add("beacon");
    beacon->Pos.Set(kOne * 30, 0, 0);
    s->pTarget = beacon;
    s->AIStatus = ZVAI_FLYTOTARGET;
    // The beacon is deleted before the first tick, so pTarget no longer refers to it.
    battle_->DeleteObject(beacon);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Tick(s), 1);
    // The status stays fly-to-target, but with no target the ship flies straight along +z at its
    // speed. Three ticks of 1.0 give z = 3, with no turn toward the beacon's x of 30.
    EXPECT_EQ(s->AIStatus, ZVAI_FLYTOTARGET);
    EXPECT_EQ(s->Pos.z, 3 * int64_t(kOne));
    EXPECT_EQ(s->Pos.x, 0);
}

TEST_F(CapitalShipTest, AHitTheShieldHoldsFlashesWhereItLands)
{
    // The hit sprite that the property below loads by name must exist in the working directory.
    ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::EffectData()));
    // A flash needs the sprite and a shield that holds. Shield 20 against damage 5 flashes, shield
    // 5 against 5 does not, and neither does any hit without the sprite.
    const struct {
        bool sprite;
        int32_t shield, damage;
        bool flash;
    } cases[] = {{true, 20, 5, true}, {true, 5, 5, false}, {false, 20, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sprite << " " << c.shield);
        battle_->DeleteAllObjects();
        // Effects are kept on their own list. It is emptied so that pEffects afterwards can only
        // be this case's flash.
        while (battle_->pEffects) {
            G3DObject* e = battle_->pEffects;
            battle_->pEffects = e->pNext;
            delete e;
        }
        ZVCapitalShip* s = AddShip();
        s->HitRadius = 2;
        if (c.sprite) {
            CVINIKEY key;
            CVINIVALUE v;
            v.Index = 0;
            v.Type = CVINI_STRING;
            v.Str = new char[std::strlen(dmtools::kExplosionSprite) + 1];
            std::strcpy(v.Str, dmtools::kExplosionSprite);
            key.AddValue(v);
            // Id 74 gives the ship its shield hit sprite from the string value, as the pShieldHit
            // check after it shows.
            s->SetPropertyById(key, 74, battle_.get());
            ASSERT_NE(s->pShieldHit, nullptr);
        }
        s->Shield = c.shield;
        const G3DVector impact(kOne, 2 * kOne, 0);
        s->OnHit(battle_.get(), c.damage, 1, &impact);
        auto* flash = dynamic_cast<ZVShieldHit*>(battle_->pEffects);
        EXPECT_EQ(flash != nullptr, c.flash);
        if (flash) {
            // The flash's offset is the impact point as given, and its owner is the ship that was
            // hit.
            EXPECT_EQ(flash->Offset.x, impact.x);
            EXPECT_EQ(flash->Offset.y, impact.y);
            EXPECT_EQ(flash->Owner.Get(), s);
            EXPECT_EQ(flash->Scale, 1550);
        }
        // The shield loses the full damage whether or not a flash shows.
        EXPECT_EQ(s->Shield, c.shield - c.damage);
        // A capital ship takes none of the fighter reactions: no flash trigger and no dodge.
        EXPECT_EQ(s->FlashTrigger, 0) << "no fighter flash";
        EXPECT_EQ(s->AIFlags & ZVAI_DODGE, 0) << "no dodge";
    }
}

TEST_F(CapitalShipTest, DestroyedEventsForgetTurretTargetAndAttackerButNotTheTarget)
{
    ZVCapitalShip* s = AddShip();
    zvtest::Probe* a = AddEnemy("a", 0, 0, kOne);
    s->pTurretTarget = a;
    s->pLastAttacker = a;
    s->pTarget = a;
    s->AIStatus = ZVAI_FLYTOTARGET;
    // Destroyed returns 1 and clears the turret target and the last attacker, while the movement
    // target and the fly-to status stay.
    EXPECT_EQ(s->OnEvent(battle_.get(), ZVEVENT_DESTROYED, 0, 0, a), 1);
    EXPECT_FALSE(s->pTurretTarget);
    EXPECT_FALSE(s->pLastAttacker);
    EXPECT_EQ(s->pTarget.Get(), a);
    EXPECT_EQ(s->AIStatus, ZVAI_FLYTOTARGET);
}

TEST_F(CapitalShipTest, ARammerDiesAndStaysInRange)
{
    // The ram deals INT_MAX to the fighter's hull. 10 - INT32_MAX fits, while -5 - INT32_MAX would
    // pass INT32_MIN and is clamped to it. The ship's shield in turn loses the fighter's hull:
    // 1000 - 10 = 990, and 1000 - (-5) = 1005.
    const struct {
        int32_t hull;
        int32_t hullAfter;
        int32_t shipShield;
    } cases[] = {{10, 10 - INT32_MAX, 990}, {-5, INT32_MIN, 1005}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hull);
        battle_->DeleteAllObjects();
        ZVCapitalShip* s = AddShip();
        s->DrawMode = 1;
        // Both radii are 2.0 with the centres 1.0 apart, so the two spheres overlap and Collide
        // pairs them.
        s->Radius = 2 * kOne;
        s->IsActive = 1;
        s->Shield = 1000;
        auto* f = new ZVFighter;
        f->SetName("rammer");
        G3DMatIdentity(f->Orientation);
        f->DrawMode = 1;
        f->Radius = 2 * kOne;
        f->IsActive = 1;
        f->MaxDx = 24;
        f->Hull = c.hull;
        f->Pos.Set(kOne, 0, 0);
        battle_->AddObject(f);
        battle_->Collide(nullptr);
        EXPECT_EQ(f->Hull, c.hullAfter) << "the hull takes the largest int, clamped";
        EXPECT_EQ(s->Shield, c.shipShield);
    }
}

TEST_F(CapitalShipTest, Properties)
{
    ZVCapitalShip s;
    CVINIKEY rotation;
    for (int i = 0; i < 3; ++i) {
        CVINIVALUE v;
        v.Index = i;
        v.Type = CVINI_REAL;
        // Index 1 gets 2.5 and the others -1.0, so the conversion to 16.16 is checked for both
        // signs and a fraction.
        v.Real = i == 1 ? 2.5 : -1.0;
        rotation.AddValue(v);
    }
    s.SetPropertyById(rotation, 18, nullptr);
    EXPECT_EQ(s.Rotation[0], -0x10000);
    EXPECT_EQ(s.Rotation[1], 0x28000);
    EXPECT_EQ(s.Rotation[2], -0x10000);
    CVINIKEY seed;
    CVINIVALUE v;
    v.Index = 0;
    v.Type = CVINI_INT;
    v.Int = 77;
    seed.AddValue(v);
    s.SetPropertyById(seed, 73, nullptr);
    EXPECT_EQ(s.GunSeed, 77u);
    // Under id 63 the same key sets MissileNum, a fighter property: the capital ship takes ids
    // beyond its own as a fighter would.
    s.SetPropertyById(seed, 63, nullptr);
    EXPECT_EQ(s.MissileNum, 77) << "other ids as for fighters";
}

class CapitalTemplateTest : public zvtest::TemplateFixture {
protected:
    void SetUp() override
    {
        zvtest::TemplateFixture::SetUp();
        // Merges the effect and rocket sample data into the capital data, so one set holds all
        // three before the templates load.
        dmtools::DataSet set = dmtools::CapitalData();
        dmtools::MergeDataSet(set, dmtools::EffectData());
        dmtools::MergeDataSet(set, dmtools::RocketData());
        LoadTemplates(set, "missions/capital.ini");
    }
};

TEST_F(CapitalTemplateTest, SampleCarrierConfiguresTheShip)
{
    ZVCapitalShip s;
    Apply(s, "Carrier");
    const G3DMesh* mesh = G3DModelAt(s.MeshIndex[0]);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Vertices.size(), 8u);
    EXPECT_EQ(s.DrawMode, 0) << "hit and collided as a mesh";
    EXPECT_EQ(s.CollisionLod, 0);
    EXPECT_EQ(s.GunNum, 4);
    EXPECT_EQ(s.FireRate, 60);
    EXPECT_EQ(s.GunSeed, 1234u);
    EXPECT_EQ(s.Rotation[2], kOne / 2);
    // The carrier's MaxFaceSize is 50.0. The refusal test below shows that 40 is refused for the
    // same model.
    EXPECT_EQ(s.MaxFaceSize, 50 * kOne) << "a missile's sphere anywhere on a face meets a corner's faces";
    EXPECT_NE(s.pShieldHit, nullptr);
    EXPECT_STREQ(s.EnemyGroup, "allies");
}

TEST(CapitalRefusals, WhatTheEngineWouldMishandle)
{
    const dmtools::ModelSet models = dmtools::CapitalModels();
    // The unchanged samples give an empty refusal, which means they are accepted.
    EXPECT_EQ(dmtools::RefuseCapitalShips(dmtools::SampleCapitalShips(), models), "");
    // Each case breaks one thing and expects the refusal text to name it: no guns, a rate below
    // the gun count, a model stripped of its vertices, or a MaxFaceSize of 40.
    const struct {
        int guns, rate;
        bool bare;
        const char* why;
        double faceSize;
    } cases[] = {{0, 60, false, "GunNum", 50}, {4, 3, false, "FireRate", 50}, {4, 60, true, "vertices", 50},
                 {4, 60, false, "MaxFaceSize 40 leaves points of its faces 6.82", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto ships = dmtools::SampleCapitalShips();
        ships[0].gunNum = c.guns;
        ships[0].fireRate = c.rate;
        // MaxFaceSize is rewritten in every case. 50 keeps the carrier's value, so only the last
        // case is about it.
        for (dmtools::IniKey& key : ships[0].keys)
            if (key.name == "MaxFaceSize") key.values = {dmtools::IniReal(c.faceSize)};
        dmtools::ModelSet set = models;
        // Clearing the model's vertices leaves the guns nowhere to sit.
        if (c.bare)
            set.models[ships[0].model].vertices.clear();
        EXPECT_NE(dmtools::RefuseCapitalShips(ships, set).find(c.why), std::string::npos);
    }
}

}  // namespace
