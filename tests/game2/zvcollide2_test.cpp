// The second game's collision pass: the box pre-filter in whole units, pair order,
// owners, NotCollide and PlayerCanShootMe, pick-ups, mesh pairs, avoidance, contacts
// whose events delete objects, and a table past its old bound of 200.
#include <gtest/gtest.h>

#include "game2/zvcollide2.h"
#include "tests/game2/rules2test.h"

namespace {

using g2rules::kOne;
using zvtest::Probe;

class Collide2Test : public g2rules::Rules2Fixture {
protected:
    // An active sphere object of radius r (whole units) at x (whole units).
    Probe* Ball(const char* name, int64_t x, int32_t r = 2, int active = 1)
    {
        Probe* p = Add(name);
        p->DrawMode = 1;
        // The active flag is what the tests below vary to make an object start pairs (1) or stand
        // still (0).
        p->IsActive = active;
        p->Radius = r * kOne;
        p->MaxDx = 24;
        p->Pos.Set(x * kOne, 0, 0);
        return p;
    }
    Probe* MeshObject(const char* name, int64_t x)
    {
        // The triangle mesh is registered once and shared by every MeshObject in a test.
        if (mesh_ < 0) {
            g3dtest::MeshShape m;
            m.vertices = {{0, 0, 0}, {kOne, 0, 0}, {0, kOne, 0}};
            m.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF)};
            m.radius = 2 * kOne;
            mesh_ = AddMesh(m, "triangle");
        }
        Probe* p = Ball(name, x);
        p->MeshIndex[0] = mesh_;
        p->CollisionLod = 0;
        p->DrawMode = 0;
        p->Orientation = G3DMatrix{{{0x40000000, 0, 0}, {0, 0x40000000, 0}, {0, 0, 0x40000000}}};
        return p;
    }
    zvtest::PlayerProbe* Player(int64_t x)
    {
        // The player is both the scene's pPlayer and flagged in its record; the pick-up rules look
        // for that player.
        auto* p = new zvtest::PlayerProbe(journal_, "ThePlayer");
        battle_->AddObject(p);
        battle_->pPlayer = p;
        R(*p).bIsPlayer = 1;
        p->DrawMode = 1;
        p->IsActive = 1;
        p->Radius = 2 * kOne;
        p->Pos.Set(x * kOne, 0, 0);
        return p;
    }
    void Run() { game2::CollidePass2(*battle_, nullptr); }
    // Counts the journal entries that With matches for the given text.
    int Count(const std::string& text) const { return static_cast<int>(With(text).size()); }

    int mesh_ = -1;
};

TEST_F(Collide2Test, TouchingPairIsToldOnceFromTheEarlierEntry)
{
    Probe* a = Ball("a", 0);
    Probe* b = Ball("b", 1);  // newer: first in the list
    a->collisionDamage = 3;
    a->collisionFlag = 1;
    b->collisionDamage = 5;
    Run();
    // Both are told they were attacked before either event runs. Each event carries the other's
    // damage and flag: b gets a's (3, 1) and a gets b's (5, 0).
    EXPECT_EQ(journal_, (zvtest::Journal{"b:attacked by -", "a:attacked by -", "b:event4(3,1,a)", "a:event4(5,0,b)"}));
}

TEST_F(Collide2Test, OnlyAMovableObjectStartsAPair)
{
    Ball("still", 0, 2, 0);
    Ball("mover", 1, 2, 1);
    Run();
    // The pair is found once, from the mover, whose attack entry comes first.
    ASSERT_EQ(Count("event4"), 2);
    EXPECT_EQ(journal_.front(), "mover:attacked by -");
    journal_.clear();
    Ball("still2", 40, 2, 0);
    Ball("still3", 41, 2, 0);
    Run();
    EXPECT_EQ(Count("still2:event4") + Count("still3:event4"), 0) << "two objects that do not move never meet";
}

TEST_F(Collide2Test, TheBoxInWholeUnits)
{
    // A sphere and a mesh of radius 100 steer by distance alone: 15 units apart on one
    // axis they are tested, 16 apart never, whatever their radii.
    struct Case {
        int64_t gap;
        bool tested;
    };
    for (const Case& c : {Case{15, true}, Case{16, false}}) {
        SCOPED_TRACE(c.gap);
        journal_.clear();
        Probe* hull = MeshObject("hull", c.gap);
        hull->Radius = 100 * kOne;
        // The hull is inactive and the mover moves, so only the mover's avoidance test can show up
        // in the journal.
        hull->IsActive = 0;
        Probe* mover = Ball("mover", 0, 100);
        mover->IsMovable = 1;
        mover->Speed = kOne;
        Run();
        EXPECT_EQ(Count("mover:avoid hull"), c.tested ? 1 : 0);
        // Both are deleted so each gap case starts from an empty scene.
        battle_->DeleteObject(mover);
        battle_->DeleteObject(hull);
    }
}

TEST_F(Collide2Test, TheRadiusBandDecidesWhatIsTestedForAvoidance)
{
    // Radius 2 + 2: tested within 7 units. A moving avoider's predicted sphere
    // reaches far, so every test it makes pushes.
    struct Case {
        int64_t gap;
        bool tested;
    };
    for (const Case& c : {Case{7, true}, Case{8, false}}) {
        SCOPED_TRACE(c.gap);
        journal_.clear();
        Probe* mover = Ball("mover", 0);
        mover->IsMovable = 1;
        mover->Speed = kOne;
        Probe* wall = Ball("wall", c.gap, 2, 0);
        Run();
        EXPECT_EQ(Count("mover:avoid wall"), c.tested ? 1 : 0);
        // A mover with nothing tested still gets one push, with null. A tested one pushes against
        // its obstacle instead.
        EXPECT_EQ(Count("mover:push null"), c.tested ? 0 : 1);
        EXPECT_EQ(Count("mover:push") - Count("mover:push null"), c.tested ? 1 : 0);
        battle_->DeleteObject(mover);
        battle_->DeleteObject(wall);
    }
}

TEST_F(Collide2Test, OwnersNeverCollideWithWhatTheyLaunched)
{
    Probe* ship = Ball("ship", 0);
    Probe* bolt = Ball("bolt", 1);
    bolt->pOwner = ship;
    Run();
    // The owner and what it launched touch, yet neither attack nor event is written for either.
    EXPECT_TRUE(journal_.empty());
}

TEST_F(Collide2Test, NotCollideTakesNoPartButStillSteers)
{
    Probe* ghost = Ball("ghost", 0);
    ghost->IsMovable = 1;
    ghost->Speed = kOne;
    Set(*ghost, "NotCollide", {1});
    Ball("rock", 1, 2, 0);
    Run();
    // The NotCollide object is neither attacked nor sent a collision event, yet its avoidance test
    // of the rock still runs.
    EXPECT_EQ(Count("attacked"), 0);
    EXPECT_EQ(Count("event4"), 0);
    EXPECT_EQ(Count("ghost:avoid rock"), 1);

    // A pick-up that does not collide is still picked up.
    journal_.clear();
    Probe* gift = Ball("gift", 100, 2, 0);
    gift->IsPickup = 1;
    Set(*gift, "NotCollide", {1});
    Player(101);
    Run();
    EXPECT_EQ(Count("gift:picked up by ThePlayer"), 1);
}

TEST_F(Collide2Test, ThePlayersWeaponAloneIsToldAboutWhatItMayNotHurt)
{
    zvtest::PlayerProbe* player = Player(100);
    Probe* friendly = Ball("friend", 0, 2, 0);
    friendly->collisionDamage = 9;
    Set(*friendly, "PlayerCanShootMe", {0});
    Probe* missile = Ball("missile", 1);
    missile->pOwner = player;
    Run();
    // Only the player's missile learns of the contact, with the friend's damage 9. The friend,
    // which the player may not shoot, gets nothing.
    EXPECT_EQ(journal_, (zvtest::Journal{"missile:attacked by -", "missile:event4(9,0,friend)"}));

    // Another's missile hurts both.
    journal_.clear();
    missile->pOwner = nullptr;
    Run();
    EXPECT_EQ(Count("friend:event4"), 1);
    EXPECT_EQ(Count("missile:event4"), 1);
}

TEST_F(Collide2Test, PickUpsAreTakenByThePlayerOnly)
{
    // The pick-up as i (movable) touched by the player.
    zvtest::PlayerProbe* player = Player(1);
    // The player is inactive here, so the active pick-up starts the pair.
    player->IsActive = 0;
    Probe* gift = Ball("gift", 0);
    gift->IsPickup = 1;
    Run();
    // The pick-up's event names the player as the other party when the pick-up starts the pair.
    EXPECT_EQ(With("gift:"), (std::vector<std::string>{"gift:picked up by ThePlayer", "gift:event1(10000,10000,ThePlayer)"}));
    EXPECT_EQ(Count("ThePlayer:"), 0);
    EXPECT_EQ(Count("attacked"), 0);

    // The player as i: the pick-up is the other party of its own event.
    journal_.clear();
    gift->IsActive = 0;
    player->IsActive = 1;
    Run();
    // When the player starts the pair, the pick-up's event names the pick-up itself.
    EXPECT_EQ(With("gift:"), (std::vector<std::string>{"gift:picked up by ThePlayer", "gift:event1(10000,10000,gift)"}));

    // Anything else touching a pick-up does nothing.
    journal_.clear();
    // Placed far from the player, so only other and box touch.
    Probe* other = Ball("other", 500);
    Probe* box = Ball("box", 501);
    box->IsPickup = 1;
    Run();
    EXPECT_EQ(Count("box:"), 0);
    EXPECT_EQ(Count("other:"), 0);
    (void)other;
}

TEST_F(Collide2Test, MeshPairsAreNeverTested)
{
    MeshObject("m1", 0);
    MeshObject("m2", 0);
    Run();
    EXPECT_EQ(Count("event4"), 0);
    journal_.clear();
    // At x 200, far from m1 and m2, a sphere touching a mesh is tested and both get an event.
    Ball("ball", 200);
    MeshObject("m3", 200);
    Run();
    EXPECT_EQ(Count("ball:event4"), 1);
    EXPECT_EQ(Count("m3:event4"), 1);
}

TEST_F(Collide2Test, AnAvoidanceSumOnlyAfterAClearLastTest)
{
    // The table runs newest first: the oldest object is a mover's last test.
    Ball("touching", 1, 2, 0);
    Probe* mover = Ball("mover", 0);
    mover->IsMovable = 1;
    // At 5 units from mover2, clear is inside the 7-unit band but past the 4 units of touching
    // radii. Being older than touching2, it is mover2's last test.
    Ball("clear", 105, 2, 0);
    Ball("touching2", 101, 2, 0);
    Probe* mover2 = Ball("mover2", 100);
    mover2->IsMovable = 1;
    Run();
    EXPECT_EQ(Count("mover:push"), 0) << "its last test touched";
    EXPECT_EQ(Count("mover2:push"), 1) << "its last test was clear";
}

TEST_F(Collide2Test, EventsThatDeleteBothObjects)
{
    Probe* a = Ball("a", 0);
    Probe* b = Ball("b", 1);
    Ball("c", 2);
    // b's collision event deletes both objects while the pass is still running.
    b->onEvent = [&](ZVScene* scene, int type) {
        if (type == ZVEVENT_COLLISION) {
            scene->DeleteObject(a);
            scene->DeleteObject(b);
        }
    };
    Run();
    EXPECT_EQ(Count("a:event4"), 0) << "its event skipped once b's took it out";
    EXPECT_EQ(Count("a:deleted"), 1);
    EXPECT_EQ(Count("b:deleted"), 1);
    // c touches b (1 unit off) and a (2 units off), so it can still get an event after the table
    // is rebuilt.
    EXPECT_GE(Count("c:event4"), 1) << "the rebuilt table goes on with what is in play";
    EXPECT_EQ(Names(), "c");
}

TEST_F(Collide2Test, TwoHundredAndFiftyCollidingObjects)
{
    // Pairs stand 40 units apart, so each p touches only its q one unit away: 250 entries in one
    // table, each needing exactly one event.
    for (int k = 0; k < 125; ++k) {
        const std::string n = std::to_string(k);
        Ball(("p" + n).c_str(), k * 40);
        Ball(("q" + n).c_str(), k * 40 + 1);
    }
    Run();
    for (int k = 0; k < 125; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(Count("p" + n + ":event4"), 1) << k;
        EXPECT_EQ(Count("q" + n + ":event4"), 1) << k;
    }
}

}  // namespace
