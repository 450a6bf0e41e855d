// The second game's bolt hit test over the scene's z-sorted table: the reach in each
// axis, the shooter skipped, meshes on odd ages, the first hit winning, and what the
// hit object hears for each hit flag.
#include "game2/zvlaser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/game2/zvscenetest.h"

namespace {

using g2test::kOne;

using Target = zvtest::HitTarget;

class Scene2LaserTest : public g2test::Scene2Fixture {
protected:
    // A sphere of radius 1.0 at (x, y, z) units.
    Target* AddTarget(const char* name, int32_t x, int32_t y, int32_t z)
    {
        auto* t = new Target(journal_, name);
        t->Pos.Set(int64_t(x) * kOne, int64_t(y) * kOne, int64_t(z) * kOne);
        G3DMatIdentity(t->Orientation);
        t->Radius = kOne;
        t->HitTestKind = ZVHITTEST_SPHERE;
        Scene().AddObject(t);
        return t;
    }
    // A still bolt at the origin along +z whose beam starts one unit before `aim`, so
    // its ray meets a sphere there whatever the table lets through.
    game2::ZVLaser* Fire(ZVObject* shooter, G3DVector aim, int32_t hitFlag = 1)
    {
        auto* bolt = new game2::ZVLaser(shooter, G3DPosition(0, 0, 0), G3DVector(0, 0, kOne), 0x1F1F1F00u, 0, 50, 7,
                                        hitFlag);
        bolt->Start = G3DVector(aim.x, aim.y, aim.z - kOne);
        bolt->End = G3DVector(aim.x, aim.y, aim.z + kOne);
        Scene().AddLaser(bolt);
        return bolt;
    }
};

TEST_F(Scene2LaserTest, OnlyEntriesWithinReachOfTheBoltAreTested)
{
    struct Case {
        int32_t x, y, z;
        bool hit;
    } cases[] = {
        {0, 0, 4, true},  {0, 0, 5, false}, {0, 0, -4, true}, {0, 0, -5, false}, {5, 0, 0, true},
        {6, 0, 0, false}, {-5, 0, 0, true}, {0, 5, 0, true},  {0, 6, 0, false},  {0, -6, 0, false},
    };
    for (const Case& c : cases) {
        journal_.clear();
        Target* t = AddTarget("t", c.x, c.y, c.z);
        game2::ZVLaser* bolt = Fire(nullptr, G3DVector(c.x * kOne, c.y * kOne, c.z * kOne));
        Tick();
        EXPECT_EQ(With("t:hit").size(), c.hit ? 1u : 0u) << c.x << "," << c.y << "," << c.z;
        EXPECT_EQ(bolt->Hit, c.hit ? 1 : 0);
        Scene().DeleteLaser(bolt);
        Scene().DeleteObject(t);
    }
}

TEST_F(Scene2LaserTest, TheRunGoesOnToFiveAfterStartingBelowFiveAndSkipsTheShooter)
{
    Target* shooter = AddTarget("shooter", 0, 0, 4);  // starts the run, never hit by its own bolt
    AddTarget("edge", 0, 0, 5);
    Fire(shooter, G3DVector(0, 0, 5 * kOne));
    Tick();
    EXPECT_EQ(With(":hit"), (std::vector<std::string>{"edge:hit(7,1)"}));
}

TEST_F(Scene2LaserTest, TheFirstHitInTableOrderWins)
{
    AddTarget("far", 0, 0, 2);
    AddTarget("near", 0, 0, 1);
    auto* bolt = Fire(nullptr, G3DVector(0, 0, 2 * kOne));
    bolt->Start = G3DVector(0, 0, 0);  // the ray from the origin meets both
    Tick();
    EXPECT_EQ(With(":hit"), (std::vector<std::string>{"near:hit(7,1)"}));
}

TEST_F(Scene2LaserTest, MeshesAreTestedOnOddAgesOnly)
{
    g3dtest::MeshShape square;
    square.vertices = {{-2 * kOne, -2 * kOne, 0}, {2 * kOne, -2 * kOne, 0}, {-2 * kOne, 2 * kOne, 0},
                       {2 * kOne, 2 * kOne, 0}};
    square.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF), g3dtest::FlatFace(1, 3, 2, 0xFFFF)};
    square.radius = 3 * kOne;
    const int mesh = AddMesh(square);
    G3DModelAt(mesh)->BoxMin = G3DVector(-2 * kOne, -2 * kOne, 0);
    G3DModelAt(mesh)->BoxMax = G3DVector(2 * kOne, 2 * kOne, 0);
    Target* wall = AddTarget("wall", 0, 0, 1);
    wall->HitTestKind = ZVHITTEST_MESH;
    wall->MeshIndex[0] = mesh;
    wall->CollisionLod = 0;
    wall->Radius = 3 * kOne;
    game2::ZVLaser* bolt = Fire(nullptr, G3DVector(0, 0, kOne));
    Tick();
    EXPECT_EQ(bolt->Hit, 0) << "age 0 skips the mesh";
    Tick();
    EXPECT_EQ(bolt->Hit, 1);
    EXPECT_EQ(With("wall:hit").size(), 1u);
}

TEST_F(Scene2LaserTest, TheHitFlagDecidesTheAttackedNoticeAndTheDamageKind)
{
    struct Case {
        int32_t hitFlag;
        bool attacked;
        const char* hit;
    } cases[] = {{1, true, "t:hit(7,1)"}, {0, false, "t:hit(7,0)"}};
    for (const Case& c : cases) {
        journal_.clear();
        Target* t = AddTarget("t", 0, 0, 2);
        zvtest::Probe* gunner = Add("gunner");
        game2::ZVLaser* bolt = Fire(gunner, G3DVector(0, 0, 2 * kOne), c.hitFlag);
        Tick();
        EXPECT_EQ(With("attacked by gunner").size(), c.attacked ? 1u : 0u) << c.hitFlag;
        EXPECT_EQ(With(":hit"), (std::vector<std::string>{c.hit}));
        Scene().DeleteLaser(bolt);
        Scene().DeleteObject(t);
        Scene().DeleteObject(gunner);
    }
}

TEST_F(Scene2LaserTest, TheOffsetHasTheRayLengthAndAHitOnTheCentreKeepsItZero)
{
    Target* t = AddTarget("t", 0, 0, 2);
    auto* bolt = Fire(nullptr, G3DVector(0, 0, 2 * kOne));
    bolt->Start = G3DVector(0, kOne / 2, 0);  // enters the sphere below its top
    Tick();
    const G3DVector o = t->lastImpact;
    const double length = std::sqrt(double(o.x) * o.x + double(o.y) * o.y + double(o.z) * o.z);
    EXPECT_NEAR(length, 3.0 * kOne, 2.0);
    EXPECT_LT(o.z, 0);

    // A radius 0 sphere met at its exact centre: the offset stays zero.
    Scene().DeleteLaser(bolt);
    t->Radius = 0;
    Fire(nullptr, G3DVector(0, 0, 2 * kOne));
    Tick();
    EXPECT_EQ(t->lastImpact.x, 0);
    EXPECT_EQ(t->lastImpact.y, 0);
    EXPECT_EQ(t->lastImpact.z, 0);
    EXPECT_EQ(With("t:hit").size(), 2u);
}

}  // namespace
