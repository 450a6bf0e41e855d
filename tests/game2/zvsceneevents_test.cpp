// The second game's scene events: what firing deletes, group pick-ups, the once-only
// ShipDisabled event, and the target search with 64-bit distances.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/libc/cvrandom.h"
#include "tests/game2/zvscenetest.h"

namespace {

using g2test::kOne;
using Strings = std::vector<std::string>;

// Adds one helper to the second game's scene fixture: a probe with a group, placed on the x axis,
// so its distance from a seeker at the origin is simply the absolute value of its x.
class Scene2EventsTest : public g2test::Scene2Fixture {
protected:
    zvtest::Probe* Member(const char* name, const char* group, int64_t x)
    {
        zvtest::Probe* p = Add(name);
        // The group is copied into the probe's own buffer with strcpy, so each group name given
        // here must fit that buffer.
        std::strcpy(p->Group, group);
        p->Pos = G3DPosition(x, 0, 0);
        return p;
    }
};

TEST_F(Scene2EventsTest, TimeAndPositionEventsAreDeletedAfterFiringOthersStay)
{
    zvtest::PlayerProbe* player = AddPlayer();
    player->Pos = G3DPosition(0, 0, 0);
    Scene().RegisterTimeEvent(1, "cb_A");
    // The player at the origin is 5 units from this point, inside the 10-unit radius, so the
    // position event fires on the first tick alongside the time event.
    Scene().RegisterPositionEvent(G3DPosition(0, 0, 5 * kOne), 10 * kOne, "cb_B");
    Scene().RegisterNamedEvent("Crate", "cb_Taken", ZVSEVENT_PICKED_UP);
    Scene().RegisterGroupMemberPickedUp("Supplies", "cb_GroupTaken");
    Scene().RegisterNamedEvent("Hauler", "cb_Disabled", ZVSEVENT_DISABLED);
    Scene().RegisterGroupEvent("Pirates", "cb_A");
    // Both fire on the first tick, in registration order; the second tick firing nothing shows
    // they were removed and do not fire again.
    EXPECT_EQ(Tick(), (Strings{"cb_A", "cb_B"}));
    EXPECT_TRUE(Tick().empty());
    std::vector<int32_t> kinds;
    for (const auto& e : Scene().Events) kinds.push_back(e->Kind);
    // The four events that remain keep their registration order: the group pick-up registration
    // shows up as ZVSEVENT_GROUP_PICKED_UP and the group event as ZVSEVENT_GROUP_DESTROYED.
    EXPECT_EQ(kinds, (std::vector<int32_t>{ZVSEVENT_PICKED_UP, ZVSEVENT_GROUP_PICKED_UP, ZVSEVENT_DISABLED,
                                           ZVSEVENT_GROUP_DESTROYED}));
}

TEST_F(Scene2EventsTest, AGroupedPickUpFiresNameAndGroupEventsInListOrderWithThePickedObjectTwice)
{
    zvtest::Probe* crate = Member("Crate", "Supplies", 0);
    zvtest::PlayerProbe* player = AddPlayer();
    // The first two registrations are expected to return 0 and 1, matching the place each takes in
    // the event list.
    EXPECT_EQ(Scene().RegisterNamedEvent("Crate", "cb_Taken", ZVSEVENT_PICKED_UP), 0);
    EXPECT_EQ(Scene().RegisterGroupMemberPickedUp("Supplies", "cb_GroupTaken"), 1);
    Scene().RegisterNamedEvent("Supplies", "cb_A", ZVSEVENT_PICKED_UP);  // a name event does not match the group
    Scene().RegisterGroupMemberPickedUp("Crate", "cb_B");                // nor a group event the name
    Scene().RegisterNamedEvent("Crate", "cb_Taken", ZVSEVENT_PICKED_UP);
    g2test::Calls().clear();
    Scene().FirePickedUpEvents(crate, player);
    // Only the three events that match fire, each in list order as its callback followed by the
    // picked object twice; cb_A and cb_B leave no trace.
    EXPECT_EQ(g2test::Calls(), (Strings{"cb_Taken", "Crate", "Crate", "cb_GroupTaken", "Crate", "Crate", "cb_Taken",
                                        "Crate", "Crate"}));
    EXPECT_EQ(Scene().EventCount(), 5) << "pick-up events stay";
    EXPECT_EQ(Scene().FindObjectByGroup("Supplies"), crate);
    EXPECT_EQ(Scene().FindObjectByGroup("Nobody"), nullptr);
}

TEST_F(Scene2EventsTest, ShipDisabledFiresOnceAndOnlyWhenAnEventExistedThen)
{
    zvtest::Probe* hauler = Member("Hauler", "Traders", 0);
    zvtest::Probe* tug = Member("Tug", "Traders", 0);
    // Firing with no matching event must leave the hauler unmarked, or the registrations below
    // would never fire.
    Scene().FireDisabledEvents(hauler);  // no event yet: nothing is remembered
    Scene().RegisterNamedEvent("Hauler", "cb_Disabled", ZVSEVENT_DISABLED);
    Scene().RegisterNamedEvent("Hauler", "cb_A", ZVSEVENT_DISABLED);
    g2test::Calls().clear();
    Scene().FireDisabledEvents(hauler);
    // Both of the hauler's events fire on this first firing; the repeat below fires nothing
    // because the hauler is now marked.
    EXPECT_EQ(g2test::Calls(), (Strings{"cb_Disabled", "Hauler", "cb_A"}));
    g2test::Calls().clear();
    Scene().FireDisabledEvents(hauler);
    Scene().FireDisabledEvents(tug);
    EXPECT_TRUE(g2test::Calls().empty());
    Scene().RegisterNamedEvent("Tug", "cb_B", ZVSEVENT_DISABLED);
    Scene().FireDisabledEvents(tug);
    EXPECT_EQ(g2test::Calls(), (Strings{"cb_B"})) << "the tug had no event when first disabled";
}

TEST_F(Scene2EventsTest, FindTargetPicksARandomMemberInRangeElseTheNearest)
{
    zvtest::Probe* seeker = Member("seeker", "Feds", 0);
    // Members that never count, all nearer than any real one.
    Member("dying", "Pirates", 1 * kOne)->IsDying = 1;
    Member("ghost", "Pirates", 1 * kOne)->IsCollide = 0;
    Member("trader", "Traders", 1 * kOne);
    Member("far", "Pirates", int64_t(1) << 34);   // beyond 32 bits: no wrap to a short distance
    Member("nearest", "Pirates", -40 * kOne);
    Member("next", "Pirates", 40 * kOne);        // as near, later in list order
    int64_t distance = 0;
    // With a 30-unit range no candidate is in range, so the nearest is taken; "next" wins the
    // 40-unit tie and appears before "nearest" in list order, even though it was added later.
    EXPECT_EQ(Scene().FindTarget(seeker, "Pirates", distance, 30 * kOne), Scene().FindObject("next"))
        << "the first of equal distances in list order";
    EXPECT_EQ(distance, 40 * kOne);
    EXPECT_EQ(Scene().FindTarget(seeker, "", distance, 30 * kOne), nullptr);
    // An empty group finds nothing and leaves the distance at 2^60, which is more than any real
    // distance here.
    EXPECT_EQ(distance, int64_t(1) << 60);
    EXPECT_EQ(Scene().FindTarget(seeker, "Nobody", distance, 30 * kOne), nullptr);

    // In range: the (rand mod count)-th of the candidates in list order.
    const std::vector<std::string> inRange = {"next", "nearest"};
    for (uint32_t seed : {1u, 2u, 3u, 77u}) {
        CvSrand(seed);
        // Reseeding with the same seed replays the draw FindTarget makes, so k predicts its pick:
        // rand mod 2 among the two candidates, both at exactly the 40-unit range.
        const size_t k = static_cast<size_t>(CvRand()) % inRange.size();
        CvSrand(seed);
        ZVObject* found = Scene().FindTarget(seeker, "Pirates", distance, 40 * kOne);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name, inRange[k]) << seed;
        EXPECT_EQ(distance, int64_t(1) << 60) << "the distance stays untouched for a pick in range";
    }
}

}  // namespace
