// The scene's collision pass: contacts reported once per touching pair, pick-ups,
// launched weapons and their launchers, mesh pairs, and the predicted spheres and
// avoidance pushes handed to movable objects; the broad phase, which must leave the
// pass exactly as testing every pair does.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "base/libc/cvrandom.h"
#include "objects/zvbroadphase.h"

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

public:
    // The registry index of a mesh for random scenes: a triangle of side 3.0.
    int MeshIndex()
    {
        if (mesh_ < 0) {
            g3dtest::MeshShape m;
            m.vertices = {{0, 0, 0}, {3 * kOne, 0, 0}, {0, 3 * kOne, 0}};
            m.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF)};
            m.radius = 3 * kOne;
            mesh_ = AddMesh(m, "triangle");
        }
        return mesh_;
    }

private:
    int mesh_ = -1;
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


// Which pairs the broad phase keeps: positions within the larger reach (10.0, or twice
// the radius when that is more) on every axis, bounds included.
TEST_F(ZVSceneCollideTest, BroadPhaseKeepsThePairsWithinTheLargerReach)
{
    struct Case {
        const char* what;
        int64_t dx, dy, dz;
        int32_t radiusA, radiusB;
        bool near;
    } cases[] = {
        {"on the sphere box", 10 * kOne, 0, 0, kOne, kOne, true},
        {"just beyond it", 10 * kOne + 1, 0, 0, kOne, kOne, false},
        {"beyond it on y", 0, -10 * kOne - 1, 0, kOne, kOne, false},
        {"beyond it on z", 3 * kOne, 2 * kOne, 10 * kOne + 1, kOne, kOne, false},
        {"within on every axis", 9 * kOne, -9 * kOne, 9 * kOne, kOne, kOne, true},
        {"twice a large radius", 16 * kOne, 0, 0, 8 * kOne, kOne, true},
        {"the other's large radius", 0, 0, -16 * kOne, kOne, 8 * kOne, true},
        {"beyond twice the radius", 16 * kOne + 1, 0, 0, kOne, 8 * kOne, false},
        {"not the sum of the reaches", 20 * kOne, 0, 0, kOne, kOne, false},
        {"a negative radius reaches the box", 10 * kOne, 0, 0, -8 * kOne, -kOne, true},
    };
    for (const Case& c : cases) {
        battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
        Probe* a = Ball("a", 0);
        a->Radius = c.radiusA;
        Probe* b = Ball("b", 0);
        b->Radius = c.radiusB;
        b->Pos = G3DPosition(c.dx, c.dy, c.dz);
        ZVBroadPhase broad;
        ASSERT_TRUE(broad.Build(battle_->pObjects)) << c.what;
        ASSERT_EQ(broad.At(0), b) << "list order: newest first";
        EXPECT_EQ(broad.NearEnd(0) - broad.NearBegin(0), c.near ? 1 : 0) << c.what;
        EXPECT_EQ(broad.NearEnd(1) - broad.NearBegin(1), c.near ? 1 : 0) << c.what;
    }
}

TEST_F(ZVSceneCollideTest, BroadPhaseGivesNeighboursInListOrderAndTheLastTestedObject)
{
    Probe* far = Ball("far", 100 * kOne);
    Probe* mesh = MeshObject("mesh", kOne);
    Probe* off = Ball("off", 2 * kOne);
    off->IsCollide = 0;
    Ball("b", 3 * kOne);
    Ball("a", 0);  // head: list order a b off mesh far
    ZVBroadPhase broad;
    ASSERT_TRUE(broad.Build(battle_->pObjects));
    EXPECT_EQ(std::vector<int>(broad.NearBegin(0), broad.NearEnd(0)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(std::vector<int>(broad.NearBegin(3), broad.NearEnd(3)), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(broad.NearBegin(4), broad.NearEnd(4));
    EXPECT_EQ(broad.LastTested(0), 4) << "a sphere is tested with the far sphere last";
    EXPECT_EQ(broad.LastTested(4), 3) << "the far sphere is tested with the mesh last";
    EXPECT_EQ(broad.LastTested(3), 4) << "a mesh only with spheres";
    EXPECT_EQ(broad.LastTested(2), -1) << "a non-colliding object with none";
    EXPECT_EQ(broad.Find(mesh), 3);
    far->Pos = G3DPosition(int64_t(1) << 62, 0, 0);
    EXPECT_FALSE(broad.Build(battle_->pObjects)) << "differences could wrap: every pair is tested";
}

// A probe that also acts on a contact: it takes itself or the other out of play,
// jumps onto the other, or launches a new object beside itself.
class Actor : public Probe {
public:
    enum Act { None, LeaveOnContact, RemoveOtherOnContact, JumpOnContact, LaunchOnContact, Count };
    Actor(zvtest::Journal& journal, const char* name, Act act) : Probe(journal, name), log_(journal), act_(act) {}

    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override
    {
        Probe::OnEvent(scene, type, a, b, other);
        auto* battle = static_cast<ZVScene*>(scene);
        auto* o = static_cast<ZVObject*>(other);
        if (type != ZVEVENT_COLLISION || done_)
            return 1;
        done_ = true;
        if (act_ == LeaveOnContact)
            battle->DeleteObject(this);
        else if (act_ == RemoveOtherOnContact && o)
            battle->DeleteObject(o);
        else if (act_ == JumpOnContact && o)
            Pos = o->Pos;
        else if (act_ == LaunchOnContact) {
            auto* launched = new Actor(log_, (std::string(Name) + "+").c_str(), None);
            launched->DrawMode = 1;
            launched->IsActive = 1;
            launched->Radius = 2 * kOne;
            launched->Pos = Pos;
            battle->AddObject(launched);
        }
        return 1;
    }

private:
    zvtest::Journal& log_;
    Act act_;
    bool done_ = false;
};

// An outer object that takes itself out of play in its own walk is met by no later
// walk, although the broad phase had found it near them.
TEST_F(ZVSceneCollideTest, AnObjectThatLeavesInItsWalkIsNotMetByLaterWalks)
{
    for (bool broad : {false, true}) {
        battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
        journal_.clear();
        Ball("idle", -kOne, 0);  // touched by the leaver's walk
        Probe* mover = Ball("mover", 3 * kOne);
        mover->IsMovable = 1;
        auto* leaver = new Actor(journal_, "leaver", Actor::LeaveOnContact);
        leaver->DrawMode = 1;
        leaver->IsActive = 1;
        leaver->Radius = 2 * kOne;
        battle_->AddObject(leaver);  // list order: leaver mover idle
        if (broad)
            battle_->CollideBroadPhase();
        else
            battle_->CollideAllPairs();
        EXPECT_EQ(journal_, (zvtest::Journal{"leaver:attacked by -", "idle:attacked by -", "leaver:event4(0,0,idle)",
                                             "mover:push null", "leaver:deleted"}))
            << broad;
    }
}

// A random number in [0, n) from two draws of the engine's generator.
int32_t Random(int32_t n) { return static_cast<int32_t>((CvRand() << 15 | CvRand()) % n); }

// A random scene of the seed: spheres and meshes of many sizes close together, with
// every flag mixed, some launched by others and some acting when called.
void RandomScene(ZVSceneCollideTest& test, zvtest::Journal& journal, ZVScene& battle, unsigned seed)
{
    CvSrand(seed);
    const int count = 20 + CvRand() % 50;
    const int32_t spread = (6 + CvRand() % 24) * kOne;
    std::vector<ZVObject*> made;
    for (int i = 0; i < count; ++i) {
        const std::string name = "o" + std::to_string(i);
        const int act = CvRand() % (2 * Actor::Count);  // half of them only record
        auto* o = new Actor(journal, name.c_str(), act < Actor::Count ? static_cast<Actor::Act>(act) : Actor::None);
        if (CvRand() % 4 == 0) {
            o->MeshIndex[0] = test.MeshIndex();
            o->CollisionLod = 0;
            o->DrawMode = 0;
            o->Orientation = G3DMatrix{{{0x40000000, 0, 0}, {0, 0x40000000, 0}, {0, 0, 0x40000000}}};
        } else {
            o->DrawMode = 1;
        }
        o->Radius = (CvRand() % 9 + 1) * kOne / (CvRand() % 2 + 1);
        o->MaxDx = CvRand() % 24;
        o->Speed = Random(2 * kOne);
        o->Velocity = G3DVector(Random(kOne) - kOne / 2, Random(kOne) - kOne / 2, 0);
        o->IsActive = CvRand() % 3 != 0;
        o->IsMovable = CvRand() % 2;
        o->IsSolid = CvRand() % 3 != 0;
        o->IsCollide = CvRand() % 8 != 0;
        o->IsPickup = CvRand() % 12 == 0;
        o->collisionDamage = CvRand() % 5;
        o->Pos.Set(Random(spread), Random(spread), Random(spread / 4 + 1));
        if (!made.empty() && CvRand() % 6 == 0)
            o->pOwner = made[static_cast<size_t>(CvRand()) % made.size()];
        battle.AddObject(o);
        made.push_back(o);
    }
}

// What the pass left: every object in list order with its position and push.
std::string SceneState(const ZVScene& battle)
{
    std::ostringstream s;
    for (G3DObject* g = battle.pObjects; g; g = g->pNext) {
        const auto* o = static_cast<const Probe*>(g);
        s << o->Name << "@" << o->Pos.GetX() << "," << o->Pos.GetY() << "," << o->Pos.GetZ() << " push "
          << o->pushed << ":" << o->lastPush.GetX() << "," << o->lastPush.GetY() << "," << o->lastPush.GetZ() << "\n";
    }
    return s.str();
}

TEST_F(ZVSceneCollideTest, BroadPhaseMatchesEveryPairOnRandomScenes)
{
    int contacts = 0, removed = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::string states[2];
        zvtest::Journal journals[2];
        for (int broad = 0; broad < 2; ++broad) {
            journal_.clear();
            battle_ = std::make_unique<ZVScene>(nullptr, 0, 0);
            RandomScene(*this, journal_, *battle_, seed);
            for (int tick = 0; tick < 3; ++tick) {
                if (broad)
                    battle_->CollideBroadPhase();
                else
                    battle_->CollideAllPairs();
                states[broad] += SceneState(*battle_);
                // Drift between ticks so that new pairs meet.
                for (G3DObject* g = battle_->pObjects; g; g = g->pNext) {
                    auto* o = static_cast<ZVObject*>(g);
                    o->Pos = G3DPosAddVec(o->Pos, o->Velocity);
                }
            }
            // Objects taken out of play by callbacks were deleted when their pass ended.
            removed += static_cast<int>(std::count_if(journal_.begin(), journal_.end(), [](const std::string& e) {
                return e.find(":deleted") != std::string::npos;
            }));
            battle_.reset();  // the rest are deleted with the scene
            journals[broad] = journal_;
        }
        ASSERT_EQ(journals[1], journals[0]) << "seed " << seed;
        ASSERT_EQ(states[1], states[0]) << "seed " << seed;
        contacts += static_cast<int>(std::count_if(journals[0].begin(), journals[0].end(), [](const std::string& e) {
            return e.find("event4") != std::string::npos;
        }));
    }
    // The scenes must exercise the pass: many contacts, objects removed by callbacks.
    EXPECT_GT(contacts, 1000) << contacts;
    EXPECT_GT(removed, 200) << removed;
}

}  // namespace
