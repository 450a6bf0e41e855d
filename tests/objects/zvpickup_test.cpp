// Pick-ups and asteroids: taking a marker or a heal in the collision pass (callbacks
// in order, the shield filled to its maximum), untaken pick-ups that freeze below
// hull 0, taken ones that ignore hits, and the asteroid's spin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "base/tools/cviniread.h"
#include "objects/zvasteroid.h"
#include "objects/zvpickup.h"
#include "tests/objects/zvscenetest.h"

namespace {

using zvtest::kOne;

// A battle scene that notes its pick-up callbacks and destroy broadcasts.
class NotingScene : public ZVScene {
public:
    // The journal is held by reference, so the fixture's journal_ passed in SetUp must outlive
    // this scene; the null and zero arguments give the scene no resources or size of its own.
    explicit NotingScene(zvtest::Journal& journal) : ZVScene(nullptr, 0, 0), journal_(journal) {}
    // Records "picked <pickup> by <picker>" instead of calling the base, so the journal gets
    // exactly this entry when a pick-up is taken in the collision pass.
    void FirePickedUpEvents(ZVObject* pickup, ZVObject* picker) override
    {
        journal_.push_back(std::string("picked ") + pickup->Name + " by " + picker->Name);
    }
    // Notes only destroy broadcasts, reading the destroyed object from the last argument as a
    // ZVObject, and then forwards every broadcast so normal delivery to the other objects still
    // happens.
    void Broadcast(G3DObject* source, int type, int a, int b, G3DObject* other) override
    {
        if (type == ZVEVENT_DESTROYED)
            journal_.push_back(std::string("destroyed ") + static_cast<ZVObject*>(other)->Name);
        // Without this forwarding the player would not get its own event entry, which the heal
        // check at the end of its first part counts.
        ZVScene::Broadcast(source, type, a, b, other);
    }

private:
    zvtest::Journal& journal_;
};

// A list of reals as a property's values.
std::unique_ptr<CVINIKEY> Reals(std::initializer_list<double> values)
{
    auto key = std::make_unique<CVINIKEY>();
    // A uint8_t index would wrap after 256 values; the lists here hold at most three.
    uint8_t index = 0;
    for (double v : values) {
        CVINIVALUE e;
        e.Index = index++;
        e.Type = CVINI_REAL;
        e.Real = v;
        key->AddValue(e);
    }
    return key;
}

class PickupTest : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        zvtest::SceneFixture::SetUp();
        battle_ = std::make_unique<NotingScene>(journal_);
        // Every Update below passes pCamera, so the scene is given a camera before any tick.
        battle_->pCamera = new G3DCamera(0, 272, 0, 480, 1365, 1365, 256);
    }
    // Creates a T at (0, 0, z) with identity orientation, radius kOne and hull 10 and adds it to
    // the scene; while it stays listed the scene deletes it, so a caller must delete it only after
    // the scene has dropped it.
    template <class T>
    T* Place(const char* name, int32_t z)
    {
        auto* o = new T;
        o->SetName(name);
        G3DMatIdentity(o->Orientation);
        o->Pos.Set(0, 0, z);
        o->Radius = kOne;
        o->DrawMode = 1;  // spheres in the collision pass
        // Hull 10 is the base for the hit arithmetic: 8 damage against shield 3 leaves 5 for the
        // hull, so hull 10 becomes 5.
        o->Hull = o->MaxHull = 10;
        battle_->AddObject(o);
        return o;
    }
};

TEST_F(PickupTest, DefaultsAndProperties)
{
    ZVHeal heal;
    EXPECT_EQ(heal.IsPickup, 1);
    EXPECT_EQ(heal.HitTestKind, 1);
    EXPECT_EQ(heal.IsSolid, 0);
    EXPECT_EQ(heal.Taken, 0);
    EXPECT_EQ(heal.HealShield, 0);
    // Id 65 reads the first real into HealShield: 50.0 becomes 50.
    heal.SetPropertyById(*Reals({50.0}), 65, battle_.get());
    EXPECT_EQ(heal.HealShield, 50);
    ZVNULL marker;
    marker.SetPropertyById(*Reals({7.0}), 65, battle_.get());
    // The marker is first given id 65 with no check on it; id 2 then shows that ids the pick-up
    // does not handle still reach the object's base handling and set MaxShield.
    marker.SetPropertyById(*Reals({3.0}), 2, battle_.get());
    EXPECT_EQ(marker.MaxShield, 3) << "other ids reach the object's own handling";

    ZVAsteroid rock;
    EXPECT_EQ(rock.HitTestKind, 2);
    EXPECT_EQ(rock.IsLongExplosion, 0);
    // Id 18 takes three reals as fixed-point spins: 4.0 gives 4 * kOne, -0.5 gives -kOne / 2 and
    // 1.25 gives kOne + kOne / 4.
    rock.SetPropertyById(*Reals({4.0, -0.5, 1.25}), 18, battle_.get());
    EXPECT_EQ(rock.SpinX, 4 * kOne);
    EXPECT_EQ(rock.SpinY, -kOne / 2);
    EXPECT_EQ(rock.SpinZ, kOne + kOne / 4);
}

TEST_F(PickupTest, TakingAHealFillsTheShieldAndGoesAfterTheCallbacks)
{
    auto* player = AddPlayer();
    G3DMatIdentity(player->Orientation);
    player->Radius = kOne;
    player->DrawMode = 1;
    player->IsActive = 1;
    player->Hull = 100;
    player->Shield = 80;
    player->MaxShield = 100;
    // Both radii are kOne, so half a unit apart the spheres overlap and one scene update is enough
    // to take the heal.
    auto* heal = Place<ZVHeal>("heal", kOne / 2);
    heal->HealShield = 50;

    // One full scene update runs the collision pass: shield 80 + 50 = 130 is held to MaxShield
    // 100, and the heal is removed in the same tick.
    battle_->Update(battle_->pCamera);
    EXPECT_EQ(player->Shield, 100) << "80 + 50 held to MaxShield 100";
    EXPECT_EQ(Names(), "player") << "gone in the same tick";
    const auto picked = With("picked heal");
    const auto destroyed = With("destroyed heal");
    ASSERT_EQ(picked.size(), 1u);
    ASSERT_EQ(destroyed.size(), 1u);
    // Returns an iterator to the first equal journal entry; comparing two iterators checks which
    // entry was written first.
    const auto at = [&](const std::string& e) { return std::find(journal_.begin(), journal_.end(), e); };
    EXPECT_LT(at(picked[0]), at(destroyed[0])) << "ObjPickedUp before the destroyed callbacks";
    EXPECT_EQ(picked[0], "picked heal by player");
    EXPECT_EQ(With("player:event2").size(), 1u);

    // A smaller heal adds without reaching the maximum.
    ZVHeal small;
    small.HealShield = 5;
    player->Shield = 10;
    // Called directly, with no scene tick: 10 + 5 = 15 stays below MaxShield 100, and the call
    // marks the heal as taken.
    small.OnPickedUp(battle_.get(), player);
    EXPECT_EQ(player->Shield, 15);
    EXPECT_EQ(small.Taken, 1);
}

TEST_F(PickupTest, HullBelowZeroFreezesUntakenAndRemovesTaken)
{
    struct Case {
        const char* what;
        int32_t hull;
        int32_t taken;
        int result;
        bool listed;
        bool dying;
    } cases[] = {
        {"untaken below 0 freezes", -1, 0, 1, true, false},
        {"untaken at 0 dies as any object", 0, 0, 1, true, true},
        {"taken below 0 goes", -1, 1, 0, false, false},
    };
    // The scene holds no other objects, so Names() == "p" shows whether this case's object is
    // still listed; each case removes its object before the next one starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* p = Place<ZVNULL>("p", 0);
        p->Hull = c.hull;
        p->Taken = c.taken;
        // A speed of 12 * kOne would move an object off z 0, so an unchanged Pos.z shows the
        // frozen case did not move.
        p->Speed = 12 * kOne;
        // A result of 0 goes with the object leaving the scene list; the expected results and
        // listings come from the case table.
        EXPECT_EQ(p->Update(battle_.get(), battle_->pCamera), c.result);
        EXPECT_EQ(Names() == "p", c.listed);
        EXPECT_EQ(p->IsDying != 0, c.dying);
        if (c.listed) {
            if (!c.dying) {
                EXPECT_EQ(p->Pos.z, 0) << "a frozen pick-up does not move";
            }
            // Still listed, so the object goes through the scene, which deletes it.
            battle_->DeleteObject(p);
        } else {
            // Update already dropped it from the scene, so deleting it here is what frees it.
            delete p;
        }
    }
}

TEST_F(PickupTest, UntakenTakesHitsTakenIgnoresThem)
{
    auto* p = Place<ZVNULL>("p", 0);
    p->Shield = 3;
    // Damage 8 with shield 3: the shield drops to 0 and the remaining 5 comes off hull 10.
    EXPECT_EQ(p->OnEvent(battle_.get(), ZVEVENT_HIT, 8, 1, nullptr), 1);
    EXPECT_EQ(p->Shield, 0);
    EXPECT_EQ(p->Hull, 5) << "shield first, then hull, like any object";

    p->Taken = 1;
    p->Shield = 3;
    // Once taken, even 1 damage empties both shield and hull, where an untaken object would only
    // lose 1 shield; hull -1 is the state the removal case of the table uses.
    EXPECT_EQ(p->OnEvent(battle_.get(), ZVEVENT_HIT, 1, 1, nullptr), 1);
    EXPECT_EQ(p->Shield, 0);
    EXPECT_EQ(p->Hull, -1) << "emptied";
    // The scene's effect list stays empty, so the hit added no effect.
    EXPECT_EQ(battle_->pEffects, nullptr) << "no hit flash";
}

TEST_F(PickupTest, AsteroidSpinsAndRebuildsItsOrientation)
{
    auto* rock = Place<ZVAsteroid>("rock", 0);
    // Spin 4.0 about x only, so AngleX grows by 4 * kOne per tick.
    rock->SetPropertyById(*Reals({4.0, 0.0, 0.0}), 18, battle_.get());
    G3DMatrix set;
    G3DMatRotY(set, 1024);
    rock->Orientation = set;  // as a Matrix property would
    for (int tick = 1; tick <= 3; ++tick) {
        EXPECT_EQ(rock->Update(battle_.get(), battle_->pCamera), 1);
        EXPECT_EQ(rock->AngleX, tick * 4 * kOne) << "4 units a tick about x";
        G3DMatrix expected;
        // The expected matrix is a pure x rotation by the whole angle so far, 4, 8 and then 12
        // units, so the matrix set above leaves no trace.
        G3DMatRotX(expected, G3DAngle(4 * tick));
        EXPECT_EQ(std::memcmp(&rock->Orientation, &expected, sizeof expected), 0) << "the set matrix is gone";
    }
    // From 1020 * 4 units, four more ticks of 4 reach 4096 in the integer part; the check expects
    // 4096 and not 0, so AngleX is not wrapped at a full turn.
    rock->AngleX = 1020 * 4 * kOne;
    for (int tick = 0; tick < 4; ++tick)
        rock->Update(battle_.get(), battle_->pCamera);
    EXPECT_EQ(rock->AngleX >> 16, 4096) << "a full turn in 1024 ticks";
}

}  // namespace
