// The game's laser bolts: their shape and speed, the life of a bolt (hit, one more
// draw, removal; expiry by age), which objects a bolt may hit, meshes tested on odd
// ages only, the first object in list order winning, the impact point in the hit
// object's axes, and what the hit object and the shooter hear.
#include "objects/zvlaser.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/objects/zvscenetest.h"

namespace {

using zvtest::kOne;

using Target = zvtest::HitTarget;

// A player that records the targets its bolts gave it.
class Shooter : public zvtest::PlayerProbe {
public:
    using zvtest::PlayerProbe::PlayerProbe;
    void OnBoltHit(G3DScene*, ZVObject* target) override { Note(std::string("takes ") + target->Name); }
};

class LaserTest : public zvtest::SceneFixture {
protected:
    // A sphere target of radius 1.0 at (x, 0, z) units. A bolt hits it once its centre
    // lies within the 3.0 ahead of the bolt's tail.
    Target* AddTarget(const char* name, double x, double z, int kind = 1)
    {
        auto* t = new Target(journal_, name);
        t->Pos.Set(static_cast<int64_t>(x * kOne), 0, static_cast<int64_t>(z * kOne));
        G3DMatIdentity(t->Orientation);
        t->Radius = kOne;
        t->HitTestKind = kind;
        battle_->AddObject(t);
        return t;
    }
    // A bolt at z units flying along +z at speed units per tick.
    ZVLaser* Fire(ZVObject* shooter, double z, double speed, int ttl, int power = 7, int laserDamage = 1)
    {
        auto* bolt = new ZVLaser(shooter, G3DPosition(0, 0, static_cast<int64_t>(z * kOne)), G3DVector(0, 0, kOne),
                                 0x1F1F1F00u, static_cast<int32_t>(speed * kOne), ttl, power, laserDamage);
        battle_->AddLaser(bolt);
        return bolt;
    }
    // Updates the bolt until it hits, leaves (then deleted here: null) or n updates pass.
    int Run(ZVLaser*& bolt, int n)
    {
        int updates = 0;
        while (bolt && updates < n && !bolt->Hit) {
            ++updates;
            if (bolt->Update(battle_.get(), battle_->pCamera) == 0) {
                delete bolt;
                bolt = nullptr;
            }
        }
        return updates;
    }
    bool Listed(const G3DObject* bolt) const
    {
        for (const G3DObject* o = battle_->pFirst; o; o = o->pNext)
            if (o == bolt)
                return true;
        return false;
    }
};

TEST_F(LaserTest, BoltIsTwoUnitsLongAndMovesBySpeed)
{
    ZVLaser* bolt = Fire(nullptr, 0, 1.5, 0);
    EXPECT_EQ(bolt->Start.z, -kOne);
    EXPECT_EQ(bolt->End.z, kOne);
    EXPECT_EQ(bolt->Velocity.z, kOne + kOne / 2);
    EXPECT_EQ(bolt->Age, 0);
    EXPECT_EQ(bolt->Update(battle_.get(), battle_->pCamera), 1);
    EXPECT_EQ(bolt->Pos.z, kOne + kOne / 2);
    EXPECT_EQ(bolt->Age, 1);
}

TEST_F(LaserTest, BoltLifeByHitAndByAge)
{
    struct Case {
        int ttl;
        double target;     // z of a target, 0: none
        int updates;       // updates until the hit or the removal
        bool hit, removed;
    } cases[] = {
        {5, 0, 5, false, true},      // expires with its 5th update
        {0, 0, 100, false, false},   // never expires
        {-3, 0, 100, false, false},
        {50, 10.0, 8, true, false},  // the centre within 3.0 of the tail in the 8th update
        {8, 10.0, 8, true, true},    // hit and expiry in one tick: gone undrawn
    };
    for (const Case& c : cases) {
        Target* t = c.target != 0 ? AddTarget("t", 0, c.target) : nullptr;
        ZVLaser* bolt = Fire(nullptr, 0, 1.0, c.ttl);
        const int updates = Run(bolt, 100);
        EXPECT_EQ(updates, c.updates) << c.ttl;
        EXPECT_EQ(t ? t->hits : 0, c.hit ? 1 : 0) << c.ttl;
        EXPECT_EQ(bolt == nullptr, c.removed) << c.ttl;
        if (bolt && c.hit) {
            // The hit bolt stays where it hit until one more draw finishes it.
            const int64_t z = bolt->Pos.z;
            EXPECT_EQ(bolt->Update(battle_.get(), battle_->pCamera), 1);
            EXPECT_EQ(bolt->Pos.z, z);
            EXPECT_EQ(bolt->Finished, 0);
            bolt->Draw(battle_.get(), battle_->pCamera);
            EXPECT_EQ(bolt->Finished, 1);
            EXPECT_EQ(bolt->Update(battle_.get(), battle_->pCamera), 0);
            EXPECT_FALSE(Listed(bolt));
            delete bolt;
            bolt = nullptr;
        }
        if (bolt) {
            battle_->Remove(bolt);
            delete bolt;
        }
        if (t) {
            battle_->RemoveObject(t);
            delete t;
        }
        EXPECT_EQ(battle_->pFirst, nullptr);
    }
}

TEST_F(LaserTest, ObjectsABoltNeverHits)
{
    struct Case {
        const char* what;
        int isLaserTarget, isCollide, kind;
        bool shooter, hit;
    } cases[] = {
        {"plain", 1, 1, 1, false, true},      {"own shooter", 1, 1, 1, true, false},
        {"rocket", 0, 1, 1, false, false},    {"not colliding", 1, 0, 1, false, false},
        {"hit kind 0", 1, 1, 0, false, false}, {"hit kind 3", 1, 1, 3, false, false},
    };
    for (const Case& c : cases) {
        Target* t = AddTarget("t", 0, 4.0, c.kind);
        t->IsLaserTarget = c.isLaserTarget;
        t->IsCollide = c.isCollide;
        ZVLaser* bolt = Fire(c.shooter ? t : nullptr, 0, 1.0, 20);
        Run(bolt, 20);
        EXPECT_EQ(t->hits, c.hit ? 1 : 0) << c.what;
        if (bolt) {
            battle_->Remove(bolt);
            delete bolt;
        }
        battle_->RemoveObject(t);
        delete t;
    }
}

TEST_F(LaserTest, MeshesAreTestedOnOddAgesOnly)
{
    // A square of side 4.0 in the plane z = 0 of the object.
    g3dtest::MeshShape square;
    square.vertices = {{-2 * kOne, -2 * kOne, 0}, {2 * kOne, -2 * kOne, 0}, {-2 * kOne, 2 * kOne, 0},
                       {2 * kOne, 2 * kOne, 0}};
    square.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF), g3dtest::FlatFace(1, 3, 2, 0xFFFF)};
    square.radius = 3 * kOne;
    const int mesh = AddMesh(square);
    G3DModelAt(mesh)->BoxMin = G3DVector(-2 * kOne, -2 * kOne, 0);
    G3DModelAt(mesh)->BoxMax = G3DVector(2 * kOne, 2 * kOne, 0);
    struct Case {
        double start;   // z of the bolt; the wall stands at z = 10
        double speed;
        int hitAge;     // the age whose test hits, -1 none
    } cases[] = {
        {7.5, 1.0, 1},   // first test at age 0 (z 8.5) is skipped; age 1 (z 9.5) crosses
        {8.5, 1.0, 1},   // crosses at age 0 (skipped) and still at age 1
        {6.5, 1.0, 3},   // reaches the wall at age 2 (skipped), crosses it at age 3 (z 10.5)
        {7.0, 3.0, -1},  // z 10 at age 0 (skipped), z 13 at age 1: passed through
    };
    for (const Case& c : cases) {
        Target* wall = AddTarget("wall", 0, 10.0, 2);
        wall->MeshIndex[0] = mesh;
        wall->CollisionLod = 0;
        wall->Radius = 3 * kOne;
        ZVLaser* bolt = Fire(nullptr, c.start, c.speed, 8);
        Run(bolt, 8);
        EXPECT_EQ(wall->hits, c.hitAge >= 0 ? 1 : 0) << c.start;
        if (bolt) {
            EXPECT_EQ(bolt->Age - 1, c.hitAge) << c.start;
            battle_->Remove(bolt);
            delete bolt;
        }
        battle_->RemoveObject(wall);
        delete wall;
    }
}

TEST_F(LaserTest, FirstObjectInListOrderWins)
{
    // Both centres come within the ray's 3.0 in the second update.
    Target* nearer = AddTarget("nearer", 0, 3.5);
    Target* farther = AddTarget("farther", 0, 3.9);  // added last: first in the list
    ZVLaser* bolt = Fire(nullptr, 0, 1.0, 20);
    Run(bolt, 20);
    EXPECT_EQ(farther->hits, 1);
    EXPECT_EQ(nearer->hits, 0);
    EXPECT_EQ(LaserHits > 0, true);
    (void)bolt;
}

TEST_F(LaserTest, ImpactIsAThirdOfTheWayOutInTheObjectsAxes)
{
    Target* t = AddTarget("t", 0, 10.0);
    t->Radius = 3 * kOne;
    G3DMatRotY(t->Orientation, 1024);  // a quarter turn about y
    const int32_t hitsBefore = LaserHits;
    ZVLaser* bolt = Fire(nullptr, 0, 1.0, 20, 9, 0);
    Run(bolt, 20);
    ASSERT_EQ(t->hits, 1);
    EXPECT_EQ(LaserHits, hitsBefore + 1);
    EXPECT_EQ(With("t:hit"), std::vector<std::string>{"t:hit(9,0)"}) << "power, system damage";
    // The ray enters the sphere at (0, 0, -3.0) from the centre (world axes): a third
    // of that, turned into the object's axes.
    G3DVector expected(0, 0, -kOne);
    expected.MulTransposed(t->Orientation);
    ASSERT_TRUE(t->hadImpact);
    EXPECT_NEAR(t->lastImpact.x, expected.x, 2048);
    EXPECT_NEAR(t->lastImpact.y, expected.y, 2048);
    EXPECT_NEAR(t->lastImpact.z, expected.z, 2048);
    EXPECT_NEAR(std::abs(t->lastImpact.x), kOne, 2048);
}

TEST_F(LaserTest, AttackerIsTheShooterOrNullOnceItIsGone)
{
    Shooter* player = new Shooter(journal_, "player");
    battle_->AddObject(player);
    battle_->pPlayer = player;
    player->Pos.Set(0, 0, -100 * kOne);
    Target* t = AddTarget("t", 0, 5.0);
    ZVLaser* bolt = Fire(player, 0, 1.0, 20);
    Run(bolt, 20);
    EXPECT_EQ(With("attacked"), std::vector<std::string>{"t:attacked by player"});
    EXPECT_EQ(With("takes"), std::vector<std::string>{"player:takes t"}) << "the player retargets";

    // A dying target is not taken as the player's target.
    journal_.clear();
    t->IsDying = 1;
    bolt = Fire(player, 0, 1.0, 20);
    Run(bolt, 20);
    EXPECT_TRUE(With("takes").empty());
    t->IsDying = 0;

    // A gone shooter reaches the hit object as null.
    journal_.clear();
    bolt = Fire(player, 0, 1.0, 20);
    battle_->pPlayer = nullptr;
    battle_->RemoveObject(player);
    delete player;
    Run(bolt, 20);
    EXPECT_EQ(With("attacked"), std::vector<std::string>{"t:attacked by -"});
    EXPECT_EQ(t->hits, 3);
}

}  // namespace
