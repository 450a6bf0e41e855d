// The scene's collision pass: contacts reported once per touching pair, pick-ups,
// launched weapons and their launchers, mesh pairs, and the predicted spheres and
// avoidance pushes handed to movable objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/objects/zvscenetest.h"

namespace {

using zvtest::kOne;
using zvtest::Probe;

class ZVSceneCollideTest : public zvtest::SceneFixture {
protected:
    // An active sphere object of radius 2.0 at x.
    Probe* Ball(const char* name, int32_t x, int active = 1)
    {
        Probe* p = Add(name);
        p->DrawMode = 1;
        p->IsActive = active;
        p->Radius = 2 * kOne;
        p->MaxDx = 24;
        p->Pos.Set(x, 0, 0);
        return p;
    }
    // An object colliding through a small triangle mesh with a corner at its centre.
    Probe* MeshObject(const char* name, int32_t x)
    {
        g3dtest::MeshShape m;
        m.vertices = {{0, 0, 0}, {kOne, 0, 0}, {0, kOne, 0}};
        m.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF)};
        m.radius = 2 * kOne;
        Probe* p = Add(name);
        p->MeshIndex[0] = AddMesh(m, name);
        p->CollisionLod = 0;
        p->Radius = 2 * kOne;
        p->DrawMode = 0;
        p->IsActive = 1;
        p->Pos.Set(x, 0, 0);
        p->Orientation = G3DMatrix{{{0x40000000, 0, 0}, {0, 0x40000000, 0}, {0, 0, 0x40000000}}};
        return p;
    }
    int Count(const std::string& text) const { return static_cast<int>(With(text).size()); }
};

TEST_F(ZVSceneCollideTest, TouchingActivePairIsReportedOnceInTheTurnOfTheNewer)
{
    Probe* a = Ball("a", 0);
    Probe* b = Ball("b", kOne / 2);
    a->collisionDamage = 3;
    a->collisionFlag = 1;
    b->collisionDamage = 5;
    battle_->Collide(nullptr);
    EXPECT_EQ(journal_, (zvtest::Journal{"b:attacked by -", "a:attacked by -", "b:event4(3,1,a)", "a:event4(5,0,b)"}));
}

TEST_F(ZVSceneCollideTest, ActiveTouchingInactiveIsReportedInTheActiveTurnWhateverTheOrder)
{
    for (bool activeFirst : {true, false}) {
        battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
        journal_.clear();
        if (activeFirst) {
            Ball("active", 0);
            Ball("idle", kOne, 0);
        } else {
            Ball("idle", kOne, 0);
            Ball("active", 0);
        }
        battle_->Collide(nullptr);
        EXPECT_EQ(Count("active:event4(0,0,idle)"), 1) << activeFirst;
        EXPECT_EQ(Count("idle:event4(0,0,active)"), 1) << activeFirst;
    }
}

TEST_F(ZVSceneCollideTest, MeshPairsNeverTouchAndKeepTheLastTestedResult)
{
    MeshObject("m2", 0)->IsActive = 0;  // touched only by a's walk
    Ball("s", 0, 0);
    Probe* a = MeshObject("a", 0);
    a->IsMovable = 1;
    battle_->Collide(nullptr);
    EXPECT_EQ(Count("a:event4(0,0,s)"), 1) << "the mesh touches the sphere";
    EXPECT_EQ(Count(",m2)"), 0) << "mesh pairs are not tested";
    EXPECT_EQ(Count("a:event4(0,0,m2)"), 0);
    EXPECT_EQ(Count("a:push"), 0) << "the last tested pair touched";
}

TEST_F(ZVSceneCollideTest, LaunchedWeaponNeverRamsItsLauncherButSteersAroundIt)
{
    Probe* ship = Ball("ship", 0);
    Probe* rocket = Ball("rocket", kOne / 2);
    rocket->pOwner = ship;
    rocket->IsMovable = 1;
    rocket->lastPush = G3DVector(1, 2, 3);
    battle_->Collide(nullptr);
    EXPECT_EQ(Count("event4"), 0);
    EXPECT_EQ(Count("attacked"), 0);
    EXPECT_EQ(Count("rocket:avoid ship"), 1);
    EXPECT_EQ(Count("rocket:push"), 0) << "touching: no call, the previous push stays";
    EXPECT_EQ(rocket->lastPush.GetX(), 1);
}

TEST_F(ZVSceneCollideTest, PickupsAnswerOnlyThePlayer)
{
    zvtest::PlayerProbe* player = AddPlayer();
    player->DrawMode = 1;
    player->Radius = 2 * kOne;
    Ball("fighter", 0, 0);
    Probe* pickup = Ball("pickup", kOne / 4);
    pickup->IsPickup = 1;
    battle_->Collide(nullptr);
    EXPECT_EQ(journal_, (zvtest::Journal{"pickup:picked up by player", "pickup:event1(10000,10000,player)"}));
}

TEST_F(ZVSceneCollideTest, MovableObjectsGetTheirPushEveryTick)
{
    Probe* lone = Ball("lone", 0);
    lone->IsMovable = 1;
    Probe* idle = Ball("idle", 100 * kOne, 0);
    idle->IsMovable = 1;
    battle_->Collide(nullptr);
    battle_->Collide(nullptr);
    EXPECT_EQ(Count("lone:push null"), 2);
    EXPECT_EQ(Count("idle:push null"), 2) << "an inactive movable object still gets its null push";

    // Near but not touching: the sum of the pushes away from a solid object.
    Probe* wall = Ball("wall", 3 * kOne, 0);
    wall->Radius = 4 * kOne;
    journal_.clear();
    battle_->Collide(nullptr);
    EXPECT_EQ(Count("lone:avoid wall"), 1);
    EXPECT_EQ(Count("lone:push"), 1);
    EXPECT_TRUE(lone->pushed);
    EXPECT_LT(lone->lastPush.GetX(), 0) << "away from the wall";
    EXPECT_EQ(Count("idle:avoid"), 0) << "an inactive object is never the outer one";
}

TEST_F(ZVSceneCollideTest, AvoidanceGrowsWithTheSquareOfTheOverlap)
{
    Probe* a = Ball("a", 0);
    Probe* b = Ball("b", 2 * kOne);
    G3DVector push{0, 0, 0};
    ASSERT_EQ(ZVScene::ComputeAvoidance(push, *a, *b), 1) << "overlap 2.0";
    EXPECT_EQ(push.GetX(), -4 * kOne);
    EXPECT_EQ(push.GetY(), 0);
    a->Radius = b->Radius = kOne;
    EXPECT_EQ(ZVScene::ComputeAvoidance(push, *a, *b), 0) << "overlap 0";
    b->Pos.Set(2 * kOne - 1, 0, 0);
    EXPECT_EQ(ZVScene::ComputeAvoidance(push, *a, *b), 1) << "overlap of one raw unit";
}

TEST_F(ZVSceneCollideTest, PredictedSpheres)
{
    Probe* o = Add("o");
    o->Radius = 2 * kOne;
    o->MaxDx = 4;
    o->Speed = kOne;
    o->Velocity = G3DVector(kOne, 0, -kOne / 2);
    o->Pos.Set(10 * kOne, 0, 0);
    G3DPosition centre;
    int32_t radius = 0;
    o->DrawMode = 1;
    o->GetPredictedSphere(centre, radius);
    EXPECT_EQ(centre.GetX(), 25 * kOne);
    EXPECT_EQ(centre.GetZ(), -15 * kOne / 2);
    EXPECT_EQ(radius, 42 * kOne);
    o->DrawMode = 0;
    o->GetPredictedSphere(centre, radius);
    EXPECT_EQ(radius, 2 * (10 * kOne + 104857));
    o->Speed = INT32_MAX;  // the 32-bit product wraps without harm
    o->GetPredictedSphere(centre, radius);
    o->DrawMode = 1;
    o->GetPredictedSphere(centre, radius);
}

}  // namespace
