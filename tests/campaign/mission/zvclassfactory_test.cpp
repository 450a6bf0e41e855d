// The first game's class factory: each class name makes its class, compared exactly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "campaign/mission/zvclassfactory.h"
#include "objects/zvasteroid.h"
#include "objects/zvcapitalship.h"
#include "objects/zvmine.h"
#include "objects/zvpickup.h"
#include "objects/zvplayer.h"
#include "objects/zvrocket.h"
#include "tests/campaign/mission/missiontest.h"

namespace {

using ClassFactoryTest = mstest::MissionTest;

// Each row pairs a class name with a check on the made object. The ZVFighter and ZVNULL checks
// also rule out ZVPlayer and ZVHeal, which these casts show derive from them, so a name that made
// the subclass instead would fail.
TEST_F(ClassFactoryTest, EachNameMakesItsClass)
{
    const struct {
        const char* name;
        std::function<bool(ZVObject*)> is;
    } cases[] = {
        {"ZVAsteroid", [](ZVObject* o) { return dynamic_cast<ZVAsteroid*>(o) != nullptr; }},
        {"ZVFighter", [](ZVObject* o) { return dynamic_cast<ZVFighter*>(o) && !dynamic_cast<ZVPlayer*>(o); }},
        {"ZVRocket", [](ZVObject* o) { return dynamic_cast<ZVRocket*>(o) != nullptr; }},
        {"ZVPlayer", [](ZVObject* o) { return dynamic_cast<ZVPlayer*>(o) != nullptr; }},
        {"ZVHeal", [](ZVObject* o) { return dynamic_cast<ZVHeal*>(o) != nullptr; }},
        {"ZVCapitalShip", [](ZVObject* o) { return dynamic_cast<ZVCapitalShip*>(o) != nullptr; }},
        {"ZVMine", [](ZVObject* o) { return dynamic_cast<ZVMine*>(o) != nullptr; }},
        {"ZVNULL", [](ZVObject* o) { return dynamic_cast<ZVNULL*>(o) && !dynamic_cast<ZVHeal*>(o); }},
    };
    for (const auto& c : cases) {
        // The factory is handed the fixture's battle scene, and the result is owned here, so each
        // object is freed before the next row.
        std::unique_ptr<ZVObject> object(ZvCreateGame1Object(c.name, battle_.get()));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(c.is(object.get())) << c.name;
    }
}

TEST_F(ClassFactoryTest, OtherNamesMakeNothing)
{
    // Near misses all answer null, here with no scene at all: a case change, a lower-case name,
    // the base class, the empty name and a trailing space.
    for (const char* name : {"ZVNull", "zvfighter", "ZVObject", "", "ZVFighter "})
        EXPECT_EQ(ZvCreateGame1Object(name, nullptr), nullptr) << name;
    // A null name is also answered with null.
    EXPECT_EQ(ZvCreateGame1Object(nullptr, nullptr), nullptr);
}

// ZVHeal is made with no scene, and its flags must show an untaken, non-solid pickup with no
// shield heal yet.
TEST_F(ClassFactoryTest, PickUpsStartUntakenAndPassable)
{
    std::unique_ptr<ZVObject> heal(ZvCreateGame1Object("ZVHeal", nullptr));
    auto* h = dynamic_cast<ZVHeal*>(heal.get());
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->IsPickup, 1);
    EXPECT_EQ(h->HitTestKind, 1);
    EXPECT_EQ(h->IsSolid, 0);
    EXPECT_EQ(h->Taken, 0);
    EXPECT_EQ(h->HealShield, 0);
}

}  // namespace
