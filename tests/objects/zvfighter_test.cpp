// Fighters on a real battle scene with a seeded generator: the state sequence of an
// attack, cruising without an enemy, which state changes keep the target, missiles
// and lasers by distance, hyperspace departure and arrival, reactions to hits and
// attacks, timer damage, the shield flash, the lock machine, a rammed death and the
// arrival at a fly-to target; a raider whose roll step matches its pitch step coning
// off with a goal behind it, while the second game's stand-in turns back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

#include "base/libc/cvrandom.h"
#include "base/tools/cviniread.h"
#include "objects/zvfighter.h"
#include "objects/zvlaser.h"
#include "objects/zvproperties.h"
#include "objects/zvrocket.h"
#include "plugins/script/vmachine.h"
#include "tests/objects/zvscenetest.h"
#include "tools/sampledata/fighters2.h"
#include "tools/sampledata/rockets.h"

namespace {

using zvtest::kOne;

// Fixture that runs fighters on the shared battle scene and gives that scene a script machine. The
// machine's host builds the objects named by missile templates, so launches can be counted through
// host_.templates.
class FighterTest : public zvtest::SceneFixture {
protected:
    // The base SetUp runs first because battle_ must exist before pVM is set on it. The rocket
    // data set is written to the working directory, and the test stops at once if that write
    // fails.
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::RocketData()));
        vm_.host = &host_;
        battle_->pVM = &vm_;
        // The factory hands back any object it is given unchanged. A template named "Probe" yields
        // a journaling probe that is not a rocket. Every other name yields a fresh ZVRocket named
        // "missile" with Hull 1, so one later hit or one TTL step can end it.
        host_.create = [this](const char* name, ZVObject* object) -> ZVObject* {
            if (object)
                return object;
            if (std::strcmp(name, "Probe") == 0)
                return new zvtest::Probe(journal_, "notarocket");
            auto* r = new ZVRocket();
            r->SetName("missile");
            r->Hull = 1;
            return r;
        };
    }
    // pVM is cleared before the base fixture tears the scene down, so the scene no longer points
    // at this fixture's vm_ while it is being dismantled.
    void TearDown() override
    {
        battle_->pVM = nullptr;
        SceneFixture::TearDown();
    }

    // Builds a fighter with an identity rotation, hull 100, system 1 and turn steps of 40 on both
    // axes, then adds it to the scene. Its enemy group is "red", which matches the group AddEnemy
    // assigns.
    ZVFighter* AddFighter(const char* name = "fighter")
    {
        auto* f = new ZVFighter();
        f->SetName(name);
        f->SetRotation(0, 0, 0, kOne);
        f->Hull = f->MaxHull = 100;
        f->System = 1;
        f->MaxDx = f->MaxDz = 40;
        f->SinMaxDx = f->SinMaxDz = 4017;
        std::strcpy(f->EnemyGroup, "red");
        battle_->AddObject(f);
        return f;
    }
    // Adds a probe in group "red" with hull 10 and a radius of one unit, placed on the z axis. z
    // is in fixed-point units, so callers pass multiples of kOne.
    zvtest::Probe* AddEnemy(const char* name, int64_t z)
    {
        zvtest::Probe* e = Add(name);
        std::strcpy(e->Group, "red");
        e->Hull = 10;
        e->Radius = kOne;
        e->Pos.Set(0, 0, z);
        return e;
    }
    // One AI tick, driven through Update with the scene's own camera, as the game loop would drive
    // it.
    void Run(ZVFighter* f) { f->Update(battle_.get(), battle_->pCamera); }

    VMachine vm_;
    dmtest::MissionHostDouble host_;
};

TEST_F(FighterTest, NewFighterDefaults)
{
    ZVFighter f;
    EXPECT_EQ(f.AIStatus, ZVAI_INTERCEPT);
    EXPECT_EQ(f.AIFrame, 0);
    EXPECT_EQ(f.LockState, ZVLOCK_SEARCHING);
    EXPECT_EQ(f.NextAIState, -1);
    EXPECT_EQ(f.MissileSide, 1);
    EXPECT_EQ(f.NotEvading, 1);
    EXPECT_EQ(f.IsLongExplosion, 1);
    EXPECT_EQ(f.IsMovable, 1);
    EXPECT_EQ(f.HitTestKind, 1);
    EXPECT_EQ(f.pOwner.Get(), &f);
    EXPECT_EQ(f.Waypoint.x, -1);
    EXPECT_EQ(f.JumpDir.z, kOne);
    // OR-ing these counters and flags lets a single equality prove that every one of them starts
    // at zero.
    EXPECT_EQ(f.AttackDist | f.MissileNum | f.UseMissile | f.TimerDamage | f.AIFlags | f.MissileCooldown |
                  f.DodgeCounter | f.RetargetTimer,
              0);
}

// Records AIStatus after each step. It starts at 6, the first tick picks the enemy 20 units ahead
// (2), the next tick moves to 1, the collision switches to 3 while keeping the target, and a
// further tick returns to 2.
TEST_F(FighterTest, AttackRunGoesSixTwoOneThreeTwo)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* enemy = AddEnemy("enemy", 20 * kOne);
    std::vector<int32_t> states{f->AIStatus};
    Run(f);
    states.push_back(f->AIStatus);
    EXPECT_EQ(f->pTarget.Get(), enemy);
    Run(f);
    states.push_back(f->AIStatus);
    f->OnCollidedWith(enemy);
    states.push_back(f->AIStatus);
    EXPECT_EQ(f->pTarget.Get(), enemy);
    Run(f);
    states.push_back(f->AIStatus);
    EXPECT_EQ(states, (std::vector<int32_t>{6, 2, 1, 3, 2}));
}

// With no enemy in the scene, the first tick switches to cruise, and ticks 2 through 34 stay in
// cruise without setting a waypoint.
TEST_F(FighterTest, WithoutEnemyCruisesTowardTheOriginAndSearchesAgainAtFrame35)
{
    ZVFighter* f = AddFighter();
    f->Pos.Set(50 * kOne, 0, 0);
    f->Speed = kOne / 4;
    Run(f);
    EXPECT_EQ(f->AIStatus, ZVAI_CRUISE);
    for (int i = 2; i < 35; ++i) {
        Run(f);
        ASSERT_EQ(f->AIStatus, ZVAI_CRUISE);
    }
    EXPECT_EQ(f->Waypoint.x, -1);
    EXPECT_LT(f->Pos.x, 50 * kOne);  // on its way toward the origin
    const G3DPosition before = f->Pos;
    // Velocity and speed are zeroed so the 35th tick does not move the fighter. That is what lets
    // the new waypoint be compared exactly with the position recorded before the tick.
    f->Velocity = G3DVector(0, 0, 0);
    f->Speed = 0;
    Run(f);
    EXPECT_EQ(f->AIStatus, ZVAI_INTERCEPT);
    EXPECT_EQ(f->AIFrame, 0);
    EXPECT_EQ(f->Waypoint.x, before.x);
    EXPECT_EQ(f->Waypoint.z, before.z);
}

// The only enemy is 500 units away, yet the search still takes it as the target and moves to the
// attack approach.
TEST_F(FighterTest, NearestEnemyBeyondSearchRangeIsStillTaken)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* far = AddEnemy("far", 500 * kOne);
    Run(f);
    EXPECT_EQ(f->AIStatus, ZVAI_STOATTACK);
    EXPECT_EQ(f->pTarget.Get(), far);
}

TEST_F(FighterTest, WhichStateChangesKeepTheTarget)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* enemy = AddEnemy("enemy", 20 * kOne);
    // Each case forces a state and a target, then calls SetAIState. Only the changes 4 to 6 and 6
    // to 4 drop the target. Every other pair listed keeps it, and AIStatus always ends at the
    // requested state.
    const struct {
        int32_t from, to;
        bool kept;
    } cases[] = {
        {4, 6, false}, {1, 6, true}, {2, 6, true}, {3, 6, true}, {5, 10, true}, {8, 10, true}, {6, 4, false},
        {3, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        f->AIStatus = c.from;
        f->pTarget = enemy;
        f->SetAIState(c.to);
        EXPECT_EQ(f->pTarget.Get() == enemy, c.kept);
        EXPECT_EQ(f->AIStatus, c.to);
    }
}

// Going from 3 to 8 keeps the target, as in the table above. Once the scene broadcasts that
// target's destruction, the fighter drops it and returns to intercept.
TEST_F(FighterTest, JumpingShipWhoseTargetDiesFallsBackToSix)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* enemy = AddEnemy("enemy", 20 * kOne);
    f->pTarget = enemy;
    f->AIStatus = ZVAI_SGOAWAY;
    f->SetAIState(ZVAI_TOHYPERSPACE);
    ASSERT_EQ(f->pTarget.Get(), enemy);
    battle_->Broadcast(enemy, ZVEVENT_DESTROYED, 0, 0, enemy);
    EXPECT_EQ(f->AIStatus, ZVAI_INTERCEPT);
    EXPECT_FALSE(f->pTarget);
}

// The fire bit held in a state without a handler: what each distance draws.
TEST_F(FighterTest, MissilesAndLasersByDistance)
{
    // The three distances separate the weapons: at 10 both fire, at 40 only missiles launch, and
    // at 5 only lasers fire.
    const struct {
        int32_t distance;
        bool missiles, lasers;
    } cases[] = {{10 * kOne, true, true}, {40 * kOne, true, false}, {5 * kOne, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance / kOne);
        // The scene and the record of created templates are cleared, so each case counts only its
        // own launches.
        battle_->DeleteAllObjects();
        host_.templates.clear();
        ZVFighter* f = AddFighter();
        zvtest::Probe* enemy = AddEnemy("enemy", 100 * kOne);
        f->pTarget = enemy;
        f->AIStatus = ZVAI_SLEEP;
        f->AIFlags = ZVAI_FIRE;
        f->TargetDist = c.distance;
        f->UseMissile = 1;
        f->MissileNum = 2;
        std::strcpy(f->MissileName, "Missile");
        f->GunNum = 4;
        f->FireMode = 1;
        // Seeding with 7 makes the cooldown draws repeatable, so the expected launch ticks can be
        // recomputed below from the same two draws.
        CvSrand(7);
        std::vector<int> launches, shots;
        // Over 120 ticks, a tick counts as a launch when host_.templates grew during it, and as a
        // shot when the global LaserShots counter rose.
        for (int tick = 1; tick <= 120; ++tick) {
            const size_t before = host_.templates.size();
            const int32_t shotsBefore = LaserShots;
            Run(f);
            if (host_.templates.size() > before)
                launches.push_back(tick);
            if (LaserShots > shotsBefore)
                shots.push_back(tick);
        }
        if (c.missiles) {
            // Reseeding replays the first two draws. Each cooldown is ((rand/4 + 32768) * 30) /
            // 32768 frames. The first missile leaves on tick 1 and the second one tick after a
            // cooldown of length first. For example, first = 30 puts it on tick 32.
            CvSrand(7);
            const int first = ((CvRand() / 4 + 32768) * 30) / 32768;
            const int second = ((CvRand() / 4 + 32768) * 30) / 32768;
            EXPECT_GE(first, 30);
            EXPECT_LE(second, 37);
            EXPECT_EQ(launches, (std::vector<int>{1, 2 + first}));
            if (c.lasers) {
                ASSERT_FALSE(shots.empty());
                // Lasers start only after both missiles are gone: first shot = 2 + first + second
                // + 1.
                EXPECT_EQ(shots.front(), 2 + first + second + 1);
            }
        } else {
            EXPECT_TRUE(launches.empty());
        }
        EXPECT_EQ(shots.empty(), !c.lasers);
        // Each launch spends one of the two missiles, so the count reaches 0 exactly when both
        // were launched.
        EXPECT_EQ(f->MissileNum, c.missiles ? 0 : 2);
    }
}

TEST_F(FighterTest, LaunchesAlternateSidesAndUpdateAtOnce)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* enemy = AddEnemy("enemy", 30 * kOne);
    std::vector<int32_t> xs;
    for (int i = 0; i < 3; ++i) {
        f->LaunchMissile(battle_.get(), enemy, "Missile", 1);
        // A new object is linked at the head of pObjects, so the head is the rocket that was just
        // launched.
        auto* r = dynamic_cast<ZVRocket*>(battle_->pObjects);
        ASSERT_NE(r, nullptr);
        xs.push_back(static_cast<int32_t>(r->Pos.x));
        EXPECT_EQ(r->Pos.y, 0x3333);
        // The rocket has already had one update inside LaunchMissile, which is why its TTL is one
        // below the data set's value.
        EXPECT_EQ(r->TTL, 129);  // its first update ran at launch
        EXPECT_EQ(r->Homing, 1);
        EXPECT_EQ(r->pTarget.Get(), enemy);
        EXPECT_EQ(r->pOwner.Get(), f);
        EXPECT_EQ(f->LockState, ZVLOCK_LOCKING);
    }
    // With MissileSide starting at 1, the launch offset alternates sides, starting positive.
    EXPECT_EQ(xs, (std::vector<int32_t>{0x4CCC, -0x4CCC, 0x4CCC}));

    // TTL 1 starts dying in that first update.
    host_.create = [](const char*, ZVObject*) -> ZVObject* {
        auto* r = new ZVRocket();
        r->Hull = 1;
        r->TTL = 1;
        return r;
    };
    f->LaunchMissile(battle_.get(), enemy, "Missile", 0);
    EXPECT_EQ(dynamic_cast<ZVRocket*>(battle_->pObjects)->IsDying, 1);
}

// A template that builds a non-rocket leaves the object list untouched. The object it built is
// deleted exactly once, as the probe's journal shows.
TEST_F(FighterTest, TemplateThatMakesNoRocketLaunchesNothing)
{
    ZVFighter* f = AddFighter();
    const G3DObject* head = battle_->pObjects;
    f->LaunchMissile(battle_.get(), nullptr, "Probe", 1);
    EXPECT_EQ(battle_->pObjects, head);
    EXPECT_EQ(With("notarocket:deleted").size(), 1u);
}

// The watcher's journal reveals the departure broadcast. The loop is capped at 400 ticks so that a
// fighter that never leaves fails the test instead of hanging it.
TEST_F(FighterTest, JumpOutTurnsAcceleratesAndLeaves)
{
    ZVFighter* f = AddFighter();
    Add("watcher");
    f->SetAIState(ZVAI_TOHYPERSPACE);
    f->JumpDir = G3DVector(kOne, 0, 0);
    int ticks = 0;
    for (;;) {
        Run(f);
        ++ticks;
        // For the first 79 frames the fighter only turns toward JumpDir, and its speed stays 0.
        if (f->AIFrame <= 79) {
            ASSERT_EQ(f->Speed, 0);
        }
        if (!With("watcher:event2(1,0,fighter)").empty())
            break;
        ASSERT_LT(ticks, 400);
    }
    // After 79 turning ticks come 103 accelerating ticks at 0x3000 each. The final speed is
    // therefore 103 * 0x3000.
    EXPECT_EQ(ticks, 79 + 103);
    EXPECT_EQ(f->Speed, 103 * 0x3000);
    // Only the watcher remains in the scene, so the departed fighter is deleted here by the test.
    EXPECT_EQ(Names(), "watcher");
    EXPECT_EQ(f->SteerDir.x, kOne);
    delete f;
}

// Runs arrival twice: once with no queued state (-1), which falls back to intercept, and once with
// state 3 queued.
TEST_F(FighterTest, ArrivalComesFromBehindAndBrakes)
{
    for (int32_t next : {-1, 3}) {
        SCOPED_TRACE(next);
        battle_->DeleteAllObjects();
        ZVFighter* f = AddFighter();
        f->MaxSpeed = kOne / 2;
        f->NextAIState = next;
        f->SetAIState(ZVAI_FROMHYPERSPACE);
        Run(f);
        // The first tick starts the fighter far behind on negative z and moves it one step at
        // speed 0x200000.
        EXPECT_EQ(f->Pos.z, -int64_t(0xAAAAAAA + 0x100000) + 0x200000);
        EXPECT_EQ(f->Speed, 0x200000);
        int ticks = 1;
        while (f->AIStatus == ZVAI_FROMHYPERSPACE && ticks < 400) {
            Run(f);
            ++ticks;
        }
        // The arrival lasts 172 ticks in all. It ends at MaxSpeed and within 40 units of the
        // origin where the fighter was placed.
        EXPECT_EQ(ticks, 1 + 171);
        EXPECT_EQ(f->Speed, kOne / 2);
        EXPECT_EQ(f->AIStatus, next == -1 ? ZVAI_INTERCEPT : next);
        EXPECT_LT(std::llabs(f->Pos.z), 40 * kOne);  // close to where it was placed
    }
}

// A hit of 5 against shield 10 sets the dodge flag, starts a dodge of 480 ticks and triggers the
// shield flash. The second hit, 50 against shield 2, leaves FlashTrigger at 0.
TEST_F(FighterTest, HitsStartDodgesAndFlashes)
{
    ZVFighter* f = AddFighter();
    f->Shield = 10;
    f->OnEvent(battle_.get(), ZVEVENT_HIT, 5, 1, nullptr);
    EXPECT_EQ(f->AIFlags & ZVAI_DODGE, ZVAI_DODGE);
    EXPECT_EQ(f->DodgeCounter, 480);
    EXPECT_EQ(f->FlashTrigger, 1);
    f->FlashTrigger = 0;
    f->Shield = 2;
    f->OnEvent(battle_.get(), ZVEVENT_HIT, 50, 1, nullptr);
    EXPECT_EQ(f->FlashTrigger, 0);
}

// A dodge in state 10 flies away for 250 ticks; in state 3 toward a point behind the
// target for 480, or back to 2 at once when the target is the attacker beyond 12.0.
TEST_F(FighterTest, DodgeLengthsAndTheAttackerRule)
{
    // The expected ticks count the final tick, on which the dodge flag clears: 251 = 250 + 1 and
    // 481 = 480 + 1. With the attacker at 50 units, the dodge ends after a single tick and the
    // state becomes 2.
    const struct {
        int32_t state;
        int64_t distance;
        bool attacker;
        int ticks;
        int32_t after;
    } cases[] = {
        {ZVAI_FLYTOTARGET, 50, false, 251, ZVAI_FLYTOTARGET},
        {ZVAI_SGOAWAY, 5, false, 481, ZVAI_SGOAWAY},
        {ZVAI_SGOAWAY, 50, true, 1, ZVAI_STOATTACK},
        {ZVAI_SGOAWAY, 10, true, 481, ZVAI_SGOAWAY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " at " << c.distance);
        battle_->DeleteAllObjects();
        ZVFighter* f = AddFighter();
        zvtest::Probe* enemy = AddEnemy("enemy", c.distance * kOne);
        enemy->SetRotation(0, 0, 0, kOne);
        f->pTarget = enemy;
        f->AIStatus = c.state;
        f->AttackDist = 100 * kOne;
        f->RetargetTimer = 1000;
        if (c.attacker)
            f->pLastAttacker = enemy;
        f->OnEvent(battle_.get(), ZVEVENT_HIT, 0, 2, nullptr);
        int ticks = 0;
        // Each tick the fighter is put back at the origin and RetargetTimer is refilled, so the
        // distance stays as set and no retarget ends the dodge early.
        while ((f->AIFlags & ZVAI_DODGE) && ticks < 1000) {
            Run(f);
            ++ticks;
            f->Pos.Set(0, 0, 0);
            f->RetargetTimer = 1000;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(f->AIStatus, c.after);
    }
}

// At difficulty 0 the fighter only records the attacker. At level 2 it also switches target to the
// attacker, moves to the attack approach and starts a 480-tick dodge. The level is reset to 0
// afterwards.
TEST_F(FighterTest, AttackedByReactsOnlyAboveTheEasiestLevel)
{
    for (int level : {0, 2}) {
        SCOPED_TRACE(level);
        battle_->DeleteAllObjects();
        context_.difficulty = level;
        ZVFighter* f = AddFighter();
        zvtest::Probe* enemy = AddEnemy("enemy", 20 * kOne);
        zvtest::Probe* other = AddEnemy("other", 30 * kOne);
        f->pTarget = enemy;
        f->AIStatus = ZVAI_SATTACK;
        f->OnAttackedBy(battle_.get(), other);
        EXPECT_EQ(f->pLastAttacker.Get(), other);
        EXPECT_EQ(f->pTarget.Get(), level ? other : enemy);
        EXPECT_EQ(f->AIStatus, level ? ZVAI_STOATTACK : ZVAI_SATTACK);
        EXPECT_EQ(f->DodgeCounter, level ? 480 : 0);
    }
    context_.difficulty = 0;
}

// In the sleep state, TimerDamage 5 is taken off the hull whenever AIFrame reaches a multiple of
// ten, giving frames 10, 20 and 30 over 30 ticks.
TEST_F(FighterTest, TimerDamageEveryTenFrames)
{
    ZVFighter* f = AddFighter();
    f->AIStatus = ZVAI_SLEEP;
    f->TimerDamage = 5;
    std::vector<int> hits;
    for (int tick = 1; tick <= 30; ++tick) {
        const int32_t hull = f->Hull;
        Run(f);
        if (f->Hull < hull) {
            EXPECT_EQ(hull - f->Hull, 5);
            hits.push_back(f->AIFrame);
        }
    }
    EXPECT_EQ(hits, (std::vector<int>{10, 20, 30}));
}

// With the avoid flag set, the signs of AvoidDir's x and y choose a roll and a pitch of a full
// step of 40. Evade then returns 0 and clears the fire bit. A push straight ahead while dodging,
// or no avoid flag at all, returns 1 and leaves the orientation as it was.
TEST_F(FighterTest, EvadeTable)
{
    const struct {
        G3DVector push;
        int32_t flags;
        int result;
        G3DAngle roll, pitch;
    } cases[] = {
        {{kOne, kOne, 0}, ZVAI_AVOID, 0, -40, 40},
        {{-kOne, kOne, 0}, ZVAI_AVOID, 0, 40, 40},
        {{kOne, -kOne, 0}, ZVAI_AVOID, 0, 40, -40},
        {{-kOne, -kOne, 0}, ZVAI_AVOID, 0, -40, -40},
        {{0, 0, kOne}, ZVAI_AVOID | ZVAI_DODGE, 1, 0, 0},
        {{kOne, kOne, 0}, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        ZVFighter f;
        f.SetRotation(0, 0, 0, kOne);
        f.MaxDx = f.MaxDz = 40;
        f.AIFlags = c.flags | ZVAI_FIRE;
        f.AvoidDir = c.push;
        EXPECT_EQ(f.Evade(battle_.get()), c.result);
        ZVFighter expected;
        expected.SetRotation(0, 0, 0, kOne);
        // The expected matrix applies roll before pitch, and memcmp demands a bit-for-bit match,
        // so the order of the two turns matters.
        if (c.result == 0) {
            expected.Roll(c.roll);
            expected.Pitch(c.pitch);
            EXPECT_EQ(f.AIFlags & ZVAI_FIRE, 0);
        }
        EXPECT_EQ(std::memcmp(&f.Orientation, &expected.Orientation, sizeof f.Orientation), 0);
    }
}

// Steer returns 0 when the steer point is close enough ahead, and 1 when it had to turn further. A
// point far off the nose uses the full step of 40 on one axis.
TEST_F(FighterTest, SteerTable)
{
    const struct {
        G3DVector dir;
        int32_t useMissile, targetDist;
        int result;
        G3DAngle pitch, roll;
    } cases[] = {
        {{0, 0, kOne}, 0, 10 * kOne, 0, 0, 0},
        {{0, 0, kOne}, 0, 130 * kOne, 1, 0, 0},     // beyond the laser's alignment range
        {{0, 0, kOne}, 1, 130 * kOne, 0, 0, 0},     // missiles align at any range
        {{0, 1000, kOne}, 0, 0, 0, 1000 * 40 / 4017, 0},
        {{0, -kOne, 0}, 0, 0, 1, -40, 0},
        {{kOne, 0, 0}, 0, 0, 1, 0, 40},
        {{0, 0, -kOne}, 0, 0, 1, -40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y << "," << c.dir.z);
        ZVFighter f;
        f.SetRotation(0, 0, 0, kOne);
        f.MaxDx = f.MaxDz = 40;
        f.SinMaxDx = f.SinMaxDz = 4017;
        f.UseMissile = c.useMissile;
        f.TargetDist = c.targetDist;
        f.SetSteerPoint(c.dir);
        EXPECT_EQ(f.Steer(), c.result);
        ZVFighter expected;
        expected.SetRotation(0, 0, 0, kOne);
        // Here the expected fighter pitches before it rolls, which is the reverse of the order in
        // the evade table.
        if (c.pitch)
            expected.Pitch(c.pitch);
        if (c.roll)
            expected.Roll(c.roll);
        EXPECT_EQ(std::memcmp(&f.Orientation, &expected.Orientation, sizeof f.Orientation), 0);
    }
}

// A raider seen in a flight of the second game's sample, 91 units past its target
// and turning: with the first game's turn steps (pitch 24, roll 40) its pitch and
// roll together turn it about an axis that points at the goal behind it, and it cones
// about that axis flying off for good; with the second game's stand-in raider (a roll
// step of at most half the pitch step, tools/sampledata/fighters2.h) it turns back.
TEST_F(FighterTest, ARaiderThatRollsAsFastAsItPitchesConesOffWhileTheSecondGamesTurnsBack)
{
    // Looks up a numeric key of a template in the second game's sample data. The pointer skips a
    // leading '_' when one is present. It returns 0.0 when the key is missing, which the ASSERT_GT
    // on pitch catches.
    auto number = [](const std::string& templ, const char* key) {
        for (const auto& t : dmtools::Game2FighterTemplates())
            if (t.name == templ)
                for (const auto& k : t.keys)
                    if (k.name == key) return std::atof(k.values[0].c_str() + (k.values[0][0] == '_'));
        return 0.0;
    };
    const struct {
        const char* what;
        int pitch, roll;
        double speed;
        bool back;
    } cases[] = {
        {"the first game's raider", 24, 40, 0.5, false},
        {"the second game's raider", static_cast<int>(number("Raider", "MaxDx")),
         static_cast<int>(number("Raider", "MaxDz")), number("Raider", "MaxSpeed"), true},
    };
    // Its orientation (rows, 1.0 = 2^30), velocity and place, and the goal's place.
    const double m[3][3] = {{0.189681, -0.861921, -0.470226}, {0.844030, -0.101543, 0.526595},
                            {-0.501632, -0.496770, 0.708227}};
    const double velocity[3] = {-0.100830, 0.138596, 0.336823};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.pitch, 0);
        ZVFighter* f = AddFighter();
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) f->Orientation.m[r][k] = static_cast<int32_t>(std::lround(m[r][k] * (1 << 30)));
        f->MaxDx = c.pitch;
        f->MaxDz = c.roll;
        // The per-step sines are computed from the step size, with 4096 steps to a full turn, and
        // scaled by kOne.
        f->SinMaxDx = static_cast<int32_t>(std::lround(std::sin(c.pitch * 2 * M_PI / 4096) * kOne));
        f->SinMaxDz = static_cast<int32_t>(std::lround(std::sin(c.roll * 2 * M_PI / 4096) * kOne));
        f->Speed = f->MaxSpeed = static_cast<int32_t>(std::lround(c.speed * kOne));
        f->Velocity = G3DVector(static_cast<int32_t>(std::lround(velocity[0] * kOne)),
                                static_cast<int32_t>(std::lround(velocity[1] * kOne)),
                                static_cast<int32_t>(std::lround(velocity[2] * kOne)));
        // Positions are written in thousandths of a unit, so -46525 means -46.525.
        f->Pos.Set(-46525 * int64_t{kOne} / 1000, -1255 * int64_t{kOne} / 1000, 226611 * int64_t{kOne} / 1000);
        zvtest::Probe* goal = AddEnemy("goal", 0);
        goal->Pos.Set(-6495 * int64_t{kOne} / 1000, -265 * int64_t{kOne} / 1000, 144168 * int64_t{kOne} / 1000);
        f->SetTarget(goal);
        int64_t closest = G3DPosSub(goal->Pos, f->Pos).Length();
        // Tracks the closest approach over 1500 ticks, while the fighter must stay in the attack
        // state throughout. A fighter that turns back comes within 30 units. One that cones off
        // never gets within 85 and ends beyond 300.
        for (int tick = 0; tick < 1500; ++tick) {
            Run(f);
            ASSERT_EQ(f->AIStatus, ZVAI_SATTACK);
            closest = std::min(closest, G3DPosSub(goal->Pos, f->Pos).Length());
        }
        const int64_t last = G3DPosSub(goal->Pos, f->Pos).Length();
        if (c.back) {
            EXPECT_LT(closest, 30 * int64_t{kOne});
        } else {
            EXPECT_GT(closest, 85 * int64_t{kOne});
            EXPECT_GT(last, 300 * int64_t{kOne});
        }
    }
}

TEST_F(FighterTest, ShieldFlashFadesOverTwelveFrames)
{
    ZVFighter* f = AddFighter();
    CVINIKEY key;
    CVINIVALUE v;
    v.Index = 0;
    v.Type = CVINI_STRING;
    v.Str = new char[std::strlen(dmtools::kShieldHitSprite) + 1];
    std::strcpy(v.Str, dmtools::kShieldHitSprite);
    key.AddValue(v);
    // Property 74 loads the shield-hit sprite. The test then expects twelve alphas falling from 32
    // to 2, after which FlashLevel is back at 0.
    f->SetPropertyById(key, 74, battle_.get());
    ASSERT_TRUE(f->pShieldHit);
    f->FlashTrigger = 1;
    EXPECT_EQ(zvtest::ShieldFlashAlphas(*f, battle_.get()),
              (std::vector<int32_t>{32, 29, 26, 24, 21, 18, 16, 13, 10, 8, 5, 2}));
    EXPECT_EQ(f->FlashLevel, 0);
    zvtest::ExpectShieldFlashOnOwner(*f, battle_.get());
}

TEST_F(FighterTest, LockMachineUsesTheTargetsTimes)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* enemy = AddEnemy("enemy", 20 * kOne);
    enemy->LockTime = 3;
    enemy->UnlockTime = 2;
    // Without a target, UpdateLock returns 1 straight away.
    EXPECT_EQ(f->UpdateLock(), 1);  // no target
    f->pTarget = enemy;
    f->AIFlags = ZVAI_FIRE;
    std::vector<int> states, results;
    // The lock state stays 2 for the target's LockTime of 3 calls, then becomes 1, and the fifth
    // call returns 1. Clearing the fire bit keeps state 1 for one more call before it moves to 3.
    for (int i = 0; i < 5; ++i) {
        results.push_back(f->UpdateLock());
        states.push_back(f->LockState);
    }
    f->AIFlags = 0;
    for (int i = 0; i < 3; ++i) {
        results.push_back(f->UpdateLock());
        states.push_back(f->LockState);
    }
    EXPECT_EQ(states, (std::vector<int>{2, 2, 2, 1, 1, 1, 3, 3}));
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0}));
}

// With no shield, a collision of 50 keeps the long explosion. A collision of 500 takes the hull to
// zero or below and switches to the short explosion.
TEST_F(FighterTest, RammedToDeathDiesShort)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* rock = Add("rock");
    f->Shield = 0;
    f->OnEvent(battle_.get(), ZVEVENT_COLLISION, 50, 1, rock);
    EXPECT_EQ(f->IsLongExplosion, 1);
    f->OnEvent(battle_.get(), ZVEVENT_COLLISION, 500, 1, rock);
    EXPECT_LE(f->Hull, 0);
    EXPECT_EQ(f->IsLongExplosion, 0);
}

// Scene that records each ship passed to FireArrivedEvents, so the test can count arrivals.
class ArrivalScene : public ZVScene {
public:
    using ZVScene::ZVScene;
    void FireArrivedEvents(ZVObject* ship) override { arrivals.push_back(ship); }
    std::vector<ZVObject*> arrivals;
};

// Uses its own scene so the arrival hook can be observed. The beacon is 10 units ahead of a
// fighter flying at half speed.
TEST_F(FighterTest, FlyToTargetArrivesOnce)
{
    ArrivalScene scene(nullptr, 0, 0);
    scene.pCamera = new G3DCamera(0, 272, 0, 480, 1365, 1365, 256);
    auto* f = new ZVFighter();
    f->SetRotation(0, 0, 0, kOne);
    f->Hull = 10;
    f->System = 1;
    f->MaxDx = f->MaxDz = 40;
    f->SinMaxDx = f->SinMaxDz = 4017;
    f->Speed = kOne / 2;
    auto* beacon = new zvtest::Probe(journal_, "beacon");
    beacon->Pos.Set(0, 0, 10 * kOne);
    scene.AddObject(beacon);
    scene.AddObject(f);
    f->pTarget = beacon;
    f->SetAIState(ZVAI_FLYTOTARGET);
    // In 60 ticks the fighter arrives exactly once. It then cruises with its target cleared.
    for (int i = 0; i < 60; ++i)
        f->Update(&scene, scene.pCamera);
    ASSERT_EQ(scene.arrivals.size(), 1u);
    EXPECT_EQ(scene.arrivals[0], f);
    EXPECT_EQ(f->AIStatus, ZVAI_CRUISE);
    EXPECT_FALSE(f->pTarget);
}

// States 1, 3 and 10 without a target coast with the fire bit clear.
TEST_F(FighterTest, TargetlessStatesCoast)
{
    // Enemy group "none" matches nothing, so no search can hand the fighter a target. Speed kOne
    // must still carry it forward on z.
    for (int32_t state : {ZVAI_SATTACK, ZVAI_SGOAWAY, ZVAI_FLYTOTARGET}) {
        SCOPED_TRACE(state);
        battle_->DeleteAllObjects();
        ZVFighter* f = AddFighter();
        std::strcpy(f->EnemyGroup, "none");
        f->AIStatus = state;
        f->AIFlags = ZVAI_FIRE;
        f->Speed = kOne;
        f->RetargetTimer = 1000;
        Run(f);
        EXPECT_EQ(f->AIStatus, state);
        EXPECT_EQ(f->AIFlags & ZVAI_FIRE, 0);
        EXPECT_GT(f->Pos.z, 0);
    }
}

TEST_F(FighterTest, TargetObjTakesOnlyALiveHandle)
{
    ZVFighter* f = AddFighter();
    zvtest::Probe* enemy = AddEnemy("enemy", 20 * kOne);
    zvtest::Probe* gone = AddEnemy("gone", 30 * kOne);
    // The handle is taken before deletion, so it refers to an object that no longer exists.
    const int32_t stale = static_cast<int32_t>(gone->Handle());
    battle_->DeleteObject(gone);
    const struct {
        int32_t value;
        ZVObject* expected;
    } cases[] = {{static_cast<int32_t>(enemy->Handle()), enemy}, {stale, nullptr}, {3, nullptr}};
    // Only the handle of a live object sets the target. A stale handle or the arbitrary value 3
    // clears it, and AIStatus reads intercept in each case.
    for (const auto& c : cases) {
        CVINIKEY key;
        CVINIVALUE v;
        v.Index = 0;
        v.Type = CVINI_INT;
        v.Int = c.value;
        key.AddValue(v);
        f->pTarget = enemy;
        f->SetPropertyById(key, ZVPROP_TARGETOBJ, battle_.get());
        EXPECT_EQ(f->pTarget.Get(), c.expected);
        EXPECT_EQ(f->AIStatus, ZVAI_INTERCEPT);
    }
}

TEST_F(FighterTest, PropertiesAndDebugLine)
{
    ZVFighter* f = AddFighter();
    // Numbers the values 0, 1, 2 and so on, in the order given, before adding them to the key.
    auto set = [&](int id, std::vector<CVINIVALUE> values) {
        CVINIKEY key;
        for (size_t i = 0; i < values.size(); ++i) {
            values[i].Index = static_cast<int>(i);
            key.AddValue(values[i]);
        }
        f->SetPropertyById(key, id, battle_.get());
    };
    auto real = [](double r) {
        CVINIVALUE v;
        v.Type = CVINI_REAL;
        v.Real = r;
        return v;
    };
    auto integer = [](int32_t i) {
        CVINIVALUE v;
        v.Type = CVINI_INT;
        v.Int = i;
        return v;
    };
    auto text = [](const char* t) {
        CVINIVALUE v;
        v.Type = CVINI_STRING;
        v.Str = new char[std::strlen(t) + 1];
        std::strcpy(v.Str, t);
        return v;
    };
    set(26, {real(8.5)});
    EXPECT_EQ(f->AttackDist, 8 * kOne + kOne / 2);
    set(64, {integer(2)});
    // The value 2 leaves UseMissile at 0, while 1 sets it to 1.
    EXPECT_EQ(f->UseMissile, 0);
    set(64, {integer(1)});
    EXPECT_EQ(f->UseMissile, 1);
    set(63, {integer(6)});
    EXPECT_EQ(f->MissileNum, 6);
    const std::string longName(100, 'm');
    set(62, {text(longName.c_str())});
    // The name is cut to its first 63 characters.
    EXPECT_EQ(std::string(f->MissileName), longName.substr(0, 63));
    set(68, {real(3.0), real(0.0), real(4.0)});
    // The direction 3, 0, 4 is normalised to 0.6, 0, 0.8, within 2 fixed-point units.
    EXPECT_NEAR(f->JumpDir.x, kOne * 3 / 5, 2);
    EXPECT_NEAR(f->JumpDir.z, kOne * 4 / 5, 2);
    set(77, {integer(4)});
    EXPECT_EQ(f->NextAIState, 4);
    set(79, {integer(5)});
    EXPECT_EQ(f->TimerDamage, 5);
    set(67, {integer(ZVAI_SLEEP)});
    EXPECT_EQ(f->AIStatus, ZVAI_SLEEP);
    set(76, {text("sounds/ingame/laser1.wav")});
    EXPECT_EQ(f->LaserSound, L"sounds/ingame/laser1.wav");

    // Each index of the position property reads one coordinate back as a real.
    f->Pos.Set(3 * kOne / 2, -2 * kOne, 7 * kOne);
    for (int index = 0; index < 3; ++index) {
        CVINIKEY out;
        f->GetPropertyById(out, ZVPROP_POSITION, index);
        ASSERT_EQ(out.Count(), 1);
        EXPECT_EQ(out.Values[0]->Real, (std::vector<double>{1.5, -2.0, 7.0})[static_cast<size_t>(index)]);
    }

    zvtest::Probe* enemy = AddEnemy("enemy", 20 * kOne);
    // With no target, the radio line shows "NONE", the state name and the laser hit percentage,
    // LaserHits * 100 / LaserShots, or 0 when no shot has been fired. It stays up for 10.
    f->DebugStatus(battle_.get());
    EXPECT_STREQ(battle_->RadioText, (std::string("t:NONE,s:AI_SLEEP h:") +
                                      std::to_string(LaserShots ? int64_t(LaserHits) * 100 / LaserShots : 0))
                                         .c_str());
    EXPECT_EQ(battle_->RadioTime, 10);
    f->pTarget = enemy;
    f->AIStatus = ZVAI_FLYTOTARGET;
    f->DebugStatus(battle_.get());
    // With a target in state 10, the line carries the target's name and an empty state name.
    EXPECT_EQ(std::string(battle_->RadioText).rfind("t:enemy,s: h:", 0), 0u);
}

}  // namespace
