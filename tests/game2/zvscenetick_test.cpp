// The second game's tick: the collision pass on odd frames, the step order, the end
// flag's stops, a pending result ending the mission before the event walk, and the
// laser candidate table that exists only while the lasers move.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/game2/zvscenetest.h"

namespace {

using g2test::kOne;
using Strings = std::vector<std::string>;

// A bolt stand-in in the scene's own list: runs the test's action at its update.
class LaserStandIn : public G3DObject {
public:
    int Update(G3DScene* scene, G3DCamera*) override
    {
        if (onUpdate)
            onUpdate(static_cast<game2::ZVScene*>(scene));
        return 1;
    }
    std::function<void(game2::ZVScene*)> onUpdate;
};

class Scene2TickTest : public g2test::Scene2Fixture {};

TEST_F(Scene2TickTest, TheCollisionPassRunsOnOddFramesWhileCollisionsAreOn)
{
    struct Case {
        int32_t collisionsOn;
        std::vector<int64_t> framesWithPass;
    } cases[] = {{1, {1, 3}}, {0, {}}};
    for (const Case& c : cases) {
        Scene().FrameCount = 0;
        Scene().CollisionsOn = c.collisionsOn;
        std::vector<int64_t> frames;
        for (int i = 0; i < 4; ++i) {
            journal_.clear();
            Tick();
            const Strings steps = Steps();
            if (std::find(steps.begin(), steps.end(), "collide") != steps.end())
                frames.push_back(Scene().FrameCount);
        }
        EXPECT_EQ(frames, c.framesWithPass) << c.collisionsOn;
    }
}

TEST_F(Scene2TickTest, StepsRunInOrderAndAPendingResultEndsBeforeTheEventWalk)
{
    Scene().RegisterTimeEvent(1, "cb_A");
    Tick();
    EXPECT_EQ(Steps(), (Strings{"collide", "objects", "lasers", "effects", "radio", "events"}));
    EXPECT_EQ(g2test::Calls(), (Strings{"cb_A"}));

    journal_.clear();
    Scene().PendingResult = 3;
    Scene().RegisterTimeEvent(1, "cb_B");  // due at frame 2: never walked in this tick
    Tick();
    EXPECT_EQ(Steps(), (Strings{"objects", "lasers", "effects", "radio"}));
    EXPECT_EQ(api_.endings, (std::vector<int32_t>{3}));
    EXPECT_TRUE(g2test::Calls().empty());

    // Without a battle screen the result ends nothing and the walk runs.
    journal_.clear();
    Scene().pBattle = nullptr;
    Scene().RegisterTimeEvent(1, "cb_A");
    Tick();
    EXPECT_EQ(Steps().back(), "events");
    EXPECT_EQ(g2test::Calls(), (Strings{"cb_A"}));
}

TEST_F(Scene2TickTest, TheEndFlagStopsTheTickAtEachCheck)
{
    // Set before the tick: the collision pass still runs, then the tick stops.
    Scene().EndFlag = 1;
    Tick();
    EXPECT_EQ(Steps(), (Strings{"collide"}));

    // Set by an object's update: the walk stops after that object.
    Scene().EndFlag = 0;
    journal_.clear();
    zvtest::Probe* last = Add("last");
    zvtest::Probe* ender = Add("ender");
    zvtest::Probe* first = Add("first");
    (void)last;
    (void)first;
    ender->onUpdate = [](ZVScene* scene, ZVObject*) {
        static_cast<game2::ZVScene*>(scene)->EndFlag = 1;
        return 1;
    };
    Tick();
    EXPECT_EQ(journal_, (Strings{"scene:objects", "first:update", "ender:update"}));

    // Set by a bolt: the effects never move.
    Scene().EndFlag = 0;
    ender->onUpdate = nullptr;
    auto* bolt = new LaserStandIn;
    bolt->onUpdate = [](game2::ZVScene* scene) { scene->EndFlag = 1; };
    Scene().AddLaser(bolt);
    journal_.clear();
    Tick();
    EXPECT_EQ(Steps(), (Strings{"collide", "objects", "lasers"}));
}

TEST_F(Scene2TickTest, TheLaserTableHoldsCollidingLaserTargetsSortedByZOnlyWhileTheLasersMove)
{
    auto place = [&](const char* name, int32_t x, int32_t y, int32_t z) {
        zvtest::Probe* p = Add(name);
        p->Pos = G3DPosition(int64_t(x) * kOne + kOne / 2, int64_t(y) * kOne, int64_t(z) * kOne);
        return p;
    };
    place("far", 1, 2, 300);
    place("near", -3, 4, -20);
    place("mid", 5, -6, 7);
    place("ghost", 0, 0, 1)->IsCollide = 0;
    place("rocket", 0, 0, 2)->IsLaserTarget = 0;
    std::string seen;
    auto* bolt = new LaserStandIn;
    bolt->onUpdate = [&](game2::ZVScene* scene) {
        for (int32_t i = 0; i < scene->LaserTableCount; ++i) {
            const game2::ZVSceneSortEntry& e = scene->LaserTable[i];
            seen += std::string(e.object->Name) + "(" + std::to_string(e.x) + "," + std::to_string(e.y) + "," +
                    std::to_string(e.z) + ") ";
        }
    };
    Scene().AddLaser(bolt);
    EXPECT_EQ(Scene().LaserTable, nullptr);
    Tick();
    EXPECT_EQ(seen, "near(-3,4,-20) mid(5,-6,7) far(1,2,300) ");
    EXPECT_EQ(Scene().LaserTable, nullptr);
    EXPECT_EQ(Scene().LaserTableCount, 0);

    // No candidate: no table at all.
    for (const char* name : {"far", "near", "mid"})
        Scene().FindObject(name)->IsCollide = 0;
    bool empty = false;
    bolt->onUpdate = [&](game2::ZVScene* scene) { empty = scene->LaserTable == nullptr && scene->LaserTableCount == 0; };
    Tick();
    EXPECT_TRUE(empty);
}

TEST_F(Scene2TickTest, ObjectsDestroyedAtOnceDuringTheLasersLeaveTheTable)
{
    for (const char* name : {"a", "b", "c"}) {
        zvtest::Probe* p = Add(name);
        std::strcpy(p->Group, name[0] == 'b' ? "Traders" : "Pirates");
    }
    std::vector<std::string> before, after;
    auto* bolt = new LaserStandIn;
    bolt->onUpdate = [&](game2::ZVScene* scene) {
        for (int32_t i = 0; i < scene->LaserTableCount; ++i) {
            ZVObject* o = scene->LaserCandidate(i);
            before.push_back(o ? o->Name : "gone");
        }
        // A callback from inside the lasers takes the pirates out of play at once.
        scene->RunCallback("cb_DestroyNow", nullptr, 0);
        for (int32_t i = 0; i < scene->LaserTableCount; ++i) {
            ZVObject* o = scene->LaserCandidate(i);
            after.push_back(o ? o->Name : "gone");
        }
    };
    Scene().AddLaser(bolt);
    Tick();
    EXPECT_EQ(before, (Strings{"c", "b", "a"}));
    EXPECT_EQ(after, (Strings{"gone", "b", "gone"}));
    EXPECT_EQ(Names(), "b");
    EXPECT_EQ(With("deleted").size(), 2u) << "freed once, when the tick ended";
}

}  // namespace
