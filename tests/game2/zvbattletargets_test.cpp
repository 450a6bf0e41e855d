// Targets in the flights of the generated sample set: in every campaign mission and in
// the Free Game's survival flight, once the first enemies are in the scene the player
// has a hostile target, the HUD's target lines show its name and distance, Return
// moves the target to another object in sight, and the target's bracket is drawn
// where the camera draws the target; the radar blinks the target's blip. The
// templates' target kinds are read from the objects the mission state builds. Mission 8
// paints the blinking lights of its Blinker and rolls its carrier.
#include "base/libc/cvtools.h"
#include "game2/zvobject2record.h"
#include "game2/zvplayer.h"
#include "objects/zvfighter.h"
#include "objects/zvmine.h"
#include "tests/game2/battle2test.h"
#include "tools/sampledata/piratepack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using g2test::Battle2Test;

constexpr int kVkReturn = 0x0D;
constexpr int kTargetGameKey = 6;  // the game key the key map gives Return
constexpr uint16_t kHostileBracket = 0xF800;
// Ticks the test waits at most for the first enemies (every sample flight brings its
// first wave at its start).
constexpr int kFirstWaveTicks = 5;

int32_t KindOf(const ZVObject* o)
{
    const game2::ZVObjectRecord2* r = o ? game2::Record2(*o) : nullptr;
    return r ? r->TargetType : -1;
}

class BattleTargetsTest : public Battle2Test {
protected:
    game2::ZVPlayer* Ship() const { return dynamic_cast<game2::ZVPlayer*>(Player()); }

    // A living ship of the player's enemy group in the scene.
    bool EnemyInScene() const
    {
        const ZVObject* ship = Player();
        for (ZVObject* o = Scene()->pObjects; o; o = static_cast<ZVObject*>(o->pNext)) {
            if (o == ship || o->IsDying || std::strncmp(o->Group, ship->EnemyGroup, sizeof o->Group) != 0) continue;
            if (dynamic_cast<const ::ZVFighter*>(o) || dynamic_cast<const ::ZVMine*>(o)) return true;
        }
        return false;
    }
    void Paint()
    {
        battle->PrePaint();
        CvPaintScreen();
    }
    // Where the camera draws a point of the world: its view-space place projected at
    // the camera's focal length from the viewport's centre (false behind the eye).
    bool Drawn(const ZVObject* o, double& x, double& y) const
    {
        return DrawnAt({static_cast<double>(o->Pos.GetX()), static_cast<double>(o->Pos.GetY()),
                        static_cast<double>(o->Pos.GetZ())},
                       x, y);
    }
    // The same for a point given in 16.16 world units.
    bool DrawnAt(const std::array<double, 3>& at, double& x, double& y) const
    {
        const G3DCamera& c = *Scene()->pCamera;
        const double d[3] = {at[0] - static_cast<double>(c.Pos.GetX()), at[1] - static_cast<double>(c.Pos.GetY()),
                             at[2] - static_cast<double>(c.Pos.GetZ())};
        double v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = (c.ViewMatrix.m[i][0] * d[0] + c.ViewMatrix.m[i][1] * d[1] + c.ViewMatrix.m[i][2] * d[2]) / (1 << 30);
        if (v[2] <= 0) return false;
        const double focal = static_cast<double>(1 << c.Shift);
        x = c.CenterX + v[0] * focal / v[2];
        y = c.CenterY + v[1] * focal / v[2];
        return true;
    }
    // The bounding box of the hostile bracket's pixels within `reach` of a point.
    int BracketPixels(int cx, int cy, int reach, int box[4])
    {
        int n = 0;
        box[0] = box[1] = 1 << 20;
        box[2] = box[3] = -1;
        for (int y = std::max(0, cy - reach); y <= std::min(639, cy + reach); ++y)
            for (int x = std::max(0, cx - reach); x <= std::min(479, cx + reach); ++x)
                if (hd->Frame(x, y) == kHostileBracket) {
                    ++n;
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
        return n;
    }
    ZVObject* Named(const char* name) const
    {
        for (ZVObject* o = Scene()->pObjects; o; o = static_cast<ZVObject*>(o->pNext))
            if (std::strcmp(o->Name, name) == 0) return o;
        return nullptr;
    }
    void PressReturn()
    {
        battle->OnKey(CV_KEY_DOWN, kTargetGameKey, kVkReturn);
        battle->OnKey(CV_KEY_UP, kTargetGameKey, kVkReturn);
    }

    // One flight to its first enemies, and the checks.
    void CheckFlight(const std::wstring& file, int mode)
    {
        NewMission(file.c_str());
        Launch(mode);
        ASSERT_NE(Ship(), nullptr);
        int ticks = 0;
        while (!EnemyInScene() && ticks < kFirstWaveTicks) {
            Ticks(1);
            ++ticks;
        }
        ASSERT_TRUE(EnemyInScene()) << "no enemy after " << ticks << " ticks";
        Ticks(1);  // the player's update picks its target
        ZVObject* target = Ship()->pTarget.Get();
        ASSERT_NE(target, nullptr) << "no target with enemies in the scene";
        EXPECT_EQ(KindOf(target), game2::ZVTARGET_HOSTILE) << target->Name;
        EXPECT_EQ(Scene()->RadarTarget(), target) << "the radar blinks the target's blip";

        Paint();
        // The HUD's target lines: the name and the distance.
        const game2::CVLAYER_HUD& hud = *battle->pHud;
        EXPECT_EQ(hud.TargetTexts[0], CvWiden(target->Name));
        EXPECT_EQ(hud.TargetTexts[1], CVLAYER_HUDBASE::DistanceText(target, Ship()));
        EXPECT_FALSE(hud.TargetTexts[1].empty());
        EXPECT_NE(hud.pTargetText[0], nullptr);
        EXPECT_NE(hud.pTargetText[1], nullptr);

        // The bracket frames the place where the camera draws the target.
        double x = 0, y = 0;
        ASSERT_TRUE(Drawn(target, x, y)) << target->Name << " behind the eye";
        int box[4];
        const int pixels = BracketPixels(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), 60, box);
        ASSERT_GT(pixels, 0) << target->Name << " has no bracket near (" << x << ", " << y << ")";
        EXPECT_NEAR((box[0] + box[2]) / 2.0, x, 2.0) << target->Name;
        EXPECT_NEAR((box[1] + box[3]) / 2.0, y, 2.0) << target->Name;

        // Return moves the target to another object in sight.
        std::vector<ZVObject*> inSight;
        for (ZVObject* o = Scene()->pObjects; o; o = static_cast<ZVObject*>(o->pNext))
            if (o != Ship() && !o->IsDying && KindOf(o) > 0 && Ship()->IsInSight(o)) inSight.push_back(o);
        ASSERT_GE(inSight.size(), 2u) << "two objects to choose from";
        PressReturn();
        ZVObject* next = Ship()->pTarget.Get();
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, target) << "Return kept " << target->Name;
        EXPECT_TRUE(Ship()->IsInSight(next)) << next->Name;
        EXPECT_GT(KindOf(next), 0) << next->Name;
        Paint();
        EXPECT_EQ(hud.TargetTexts[0], CvWiden(next->Name)) << "the lines follow the new target";
    }
};

TEST_F(BattleTargetsTest, TheSampleTemplatesBuildObjectsOfTheirRolesTargetKinds)
{
    const struct {
        const char* templ;
        int32_t kind;
    } kinds[] = {
        {"Raider", game2::ZVTARGET_HOSTILE}, {"RaiderLeader", game2::ZVTARGET_HOSTILE},
        {"Scout", game2::ZVTARGET_HOSTILE},  {"Striker", game2::ZVTARGET_HOSTILE},
        {"Hunter", game2::ZVTARGET_HOSTILE}, {"Carrier", game2::ZVTARGET_HOSTILE},
        {"Mine", game2::ZVTARGET_HOSTILE},   {"Wingman", game2::ZVTARGET_KIND2},
        {"Heal", game2::ZVTARGET_KIND3},     {"Asteroid", game2::ZVTARGET_NONE},
        {"Missile_Seeker", game2::ZVTARGET_NONE},
    };
    Launch();  // the flight reads the mission's template files
    for (const auto& k : kinds) {
        try {
            ZVObject* o = game->pMissionState->CreateNewObject(k.templ);
            EXPECT_EQ(KindOf(o), k.kind) << k.templ;
            delete o;
        } catch (const dmtest::FatalExit&) {
            ADD_FAILURE() << k.templ << ": " << Reports();
        }
    }
}

// A seeker bay of the sample's weapons locks on a hostile held ahead of the ship within
// the lock range, and the auto-fire switch (on at the easiest difficulty) launches it.
TEST_F(BattleTargetsTest, ASeekerBayLocksOnTheHostileAheadAndAutoFireLaunchesIt)
{
    Launch();
    game2::ZVPlayer* ship = Ship();
    ASSERT_NE(ship, nullptr);
    // Two missiles in each missile bay (the fixture's ship leaves them empty).
    for (auto& bay : ship->Bays)
        if (bay && bay->Kind == ZVWEAPON_MISSILE) bay->Ammo = 2;
    for (int i = 0; i < 4 && !(ship->Bay() && ship->Bay()->Kind == ZVWEAPON_MISSILE && ship->Bay()->NeedsLock); ++i)
        ship->NextWeapon();
    ASSERT_TRUE(ship->Bay() && ship->Bay()->NeedsLock) << "a seeker among the mission's bays: bay " << ship->CurrentBay;
    ASSERT_EQ(ship->FireToggle, 1) << "auto-fire at the easiest difficulty";
    Ticks(2);
    ZVObject* target = ship->pTarget.Get();
    ASSERT_NE(target, nullptr);
    const int fired = Pilot().MissionMissilesFired;
    bool locked = false;
    for (int i = 0; i < 200 && Pilot().MissionMissilesFired == fired; ++i) {
        // The hostile held 20 units ahead of the ship.
        const G3DMatrix& m = ship->Orientation;
        target->Pos.Set(ship->Pos.GetX() + ((int64_t{m.m[0][2]} * 20) >> 14),
                        ship->Pos.GetY() + ((int64_t{m.m[1][2]} * 20) >> 14),
                        ship->Pos.GetZ() + ((int64_t{m.m[2][2]} * 20) >> 14));
        Ticks(1);
        locked = locked || ship->LockState == ZVLOCK_LOCKED;
    }
    EXPECT_TRUE(locked) << "the bay locked on " << target->Name;
    EXPECT_GT(Pilot().MissionMissilesFired, fired) << "the locked seeker was launched";
}

// The target's gauges of a ship whose hull fell below 0 (the hits of its death) stand
// empty: their phase is never -1, which would pick a phase at random from the engine's
// generator and so change the flight's own random course.
TEST_F(BattleTargetsTest, TheGaugesOfATargetWhoseHullFellBelowZeroStandEmpty)
{
    Launch();
    Ticks(2);
    ZVObject* target = Ship()->pTarget.Get();
    ASSERT_NE(target, nullptr);
    ASSERT_GT(target->MaxHull, 19);
    const int32_t full = target->MaxHull;
    // The most negative hull whose phase, hull x 19 / MaxHull, is -1.
    const int32_t dying = -((2 * full - 1) / 19);
    ASSERT_EQ(int64_t{dying} * 19 / full, -1);
    for (int i = 0; i < 5; ++i) {
        target->Hull = full;
        Paint();
        EXPECT_EQ(battle->pHud->pTHull->Phase, 19);
        target->Hull = dying;
        target->System = -1;
        Paint();
        EXPECT_EQ(battle->pHud->pTHull->Phase, 0) << "hull " << dying << " of " << full;
    }
}

// One flight of each campaign mission (1 to 16).
class CampaignTargetsTest : public BattleTargetsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CampaignTargetsTest, TheFirstEnemiesAreTargetsOnTheHudUnderTheirBracketAndReturnMoves)
{
    const dmtools::PackMission m = dmtools::SamplePiratePack().missions.at(static_cast<size_t>(GetParam() - 1));
    ASSERT_EQ(m.number, GetParam());
    CheckFlight(CvWiden(m.file.c_str()), game2::ZV_MODE_CAMPAIGN);
}

INSTANTIATE_TEST_SUITE_P(Missions, CampaignTargetsTest, ::testing::Range(1, 17));

// The sample blink light's red ring (0xFF2020) and white core in the frame.
constexpr uint16_t kLightRed = 0xF904;
constexpr uint16_t kLightCore = 0xFFFF;
// A light 15 units ahead is drawn 17 pixels wide.
constexpr int kLightReach = 9;

// Pixels of a blink light's red ring within `reach` of a point.
int LightPixels(dmtest::HeadlessDisplay& hd, int cx, int cy, int reach)
{
    int n = 0;
    for (int y = std::max(0, cy - reach); y <= std::min(639, cy + reach); ++y)
        for (int x = std::max(0, cx - reach); x <= std::min(479, cx + reach); ++x) n += hd.Frame(x, y) == kLightRed;
    return n;
}

// Mission 8 flies the Blinker of the second game's templates, whose wing lights are
// painted where they stand on it while they flash and not while they are dark, and the
// carrier Maul, which rolls about its course 2 angle units a tick.
TEST_F(BattleTargetsTest, TheCarrierMissionPaintsTheBlinkersLightsAndRollsTheCarrier)
{
    const dmtools::PackMission m = dmtools::SamplePiratePack().missions.at(7);
    NewMission(CvWiden(m.file.c_str()).c_str());
    Launch();
    Ticks(1);  // the script's start
    ZVObject* blinker = Named("Blinker");
    ZVObject* maul = Named("Maul");
    ASSERT_NE(blinker, nullptr) << "the mission makes the Blinker";
    ASSERT_NE(maul, nullptr);
    const game2::ZVObjectRecord2& lights = *game2::Record2(*blinker);
    ASSERT_EQ(lights.BlinkNum, 2);
    ASSERT_NE(lights.pBlinkSet, nullptr) << "its blink sprites";

    // The Maul turns about its forward axis, which stays.
    const G3DMatrix before = maul->Orientation;
    Ticks(10);
    const G3DMatrix after = maul->Orientation;
    const double one = 1 << 30, step = 2 * 10 * 2 * M_PI / 4096;
    EXPECT_NEAR(std::acos(std::clamp((double(before.m[0][1]) * after.m[0][1] + double(before.m[1][1]) * after.m[1][1] +
                                      double(before.m[2][1]) * after.m[2][1]) /
                                         (one * one),
                                     -1.0, 1.0)),
                step, step / 4)
        << "the up axis turned by 20 angle units";
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(after.m[i][2] / one, before.m[i][2] / one, 1e-3) << "the course, row " << i;

    // The Blinker held 15 units ahead of the ship, its tail to the camera; neither fires.
    game2::Record2(*Ship())->CanUseWeapons = 0;
    game2::Record2(*blinker)->CanUseWeapons = 0;
    int lit = 0, dark = 0;
    for (int tick = 0; tick < 40; ++tick) {
        const G3DMatrix& o = Ship()->Orientation;
        blinker->Orientation = o;
        blinker->Pos.Set(Ship()->Pos.GetX() + ((int64_t{o.m[0][2]} * 15) >> 14),
                         Ship()->Pos.GetY() + ((int64_t{o.m[1][2]} * 15) >> 14),
                         Ship()->Pos.GetZ() + ((int64_t{o.m[2][2]} * 15) >> 14));
        Ticks(1);
        Paint();
        // The first light, as the draw places it: the object's place and matrix times its position.
        std::array<double, 3> at = {static_cast<double>(blinker->Pos.GetX()), static_cast<double>(blinker->Pos.GetY()),
                                    static_cast<double>(blinker->Pos.GetZ())};
        const G3DMatrix& b = blinker->Orientation;
        for (size_t i = 0; i < 3; ++i)
            at[i] += (double(b.m[i][0]) * lights.BlinkPos[0].x + double(b.m[i][1]) * lights.BlinkPos[0].y +
                     double(b.m[i][2]) * lights.BlinkPos[0].z) /
                        one;
        double x = 0, y = 0;
        ASSERT_TRUE(DrawnAt(at, x, y));
        const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
        const int pixels = LightPixels(*hd, cx, cy, kLightReach);
        const int32_t timer = lights.BlinkTimer[0];
        if (timer == game2::ZV_BLINK_FULL) {
            ++lit;
            EXPECT_GT(pixels, 0) << "tick " << tick << ": the flashing light at (" << x << ", " << y << ")";
            EXPECT_EQ(hd->Frame(cx, cy), kLightCore) << "tick " << tick << ": its core";
        } else if (timer > game2::ZV_BLINK_FULL) {
            ++dark;
            EXPECT_EQ(pixels, 0) << "tick " << tick << ": the dark light at (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(lit, 0) << "the light flashed";
    EXPECT_GT(dark, 0) << "the light was dark";
}

TEST_F(BattleTargetsTest, InTheFreeGamesSurvivalFlightTheFirstRaidersAreTargets)
{
    CheckFlight(CvWiden(dmtools::kSurvivalMissionFile), game2::ZV_MODE_SURVIVAL);
}

}  // namespace
