// The second game's player ship: the lock cone, the sight and aim tests, target
// tracking and choice, and the target markers.
#include "tests/game2/zvplayer2test.h"

#include <cmath>

#include "base/libc/cvtools.h"
#include "g3d/g3draster.h"

namespace g2player {
namespace {

using PlayerTargetTest = PlayerFixture;

// An object 20 units away whose direction makes the given cosine (of 65536) with
// the nose, off to the right.
zvtest::Probe* AtCosine(PlayerFixture& f, zvtest::Probe* (PlayerFixture::*add)(const char*, int32_t, int64_t, int64_t,
                                                                                int64_t),
                        const char* name, double cosine, double distance = 20.0)
{
    // The probe is created at the origin as a hostile, then moved. Only the cosine and the
    // distance decide where it ends up.
    zvtest::Probe* p = (f.*add)(name, game2::ZVTARGET_HOSTILE, 0, 0, 0);
    // c is the cosine as a fraction, and s is its matching sine. For example, 65536 gives c = 1
    // and s = 0, so the probe sits dead ahead.
    const double c = cosine / 65536.0, s = std::sqrt(1.0 - c * c);
    // The distance is split between x (sideways) and z (forward) and rounded to fixed point. For
    // example, cosine 65536 at 20 units gives (0, 0, 20 * kOne).
    p->Pos.Set(std::llround(distance * s * kOne), 0, std::llround(distance * c * kOne));
    return p;
}

// This fixture adds At, so a test can place an object by its angle from the nose.
class PlayerTargetFixture : public PlayerFixture {
protected:
    zvtest::Probe* At(const char* name, double cosine, double distance = 20.0)
    {
        // AddAt is named through the derived class, which lets its protected access form the
        // member pointer.
        return AtCosine(*this, &PlayerTargetFixture::AddAt, name, cosine, distance);
    }
};

using LockConeTest = PlayerTargetFixture;

TEST_F(LockConeTest, TheConeNarrowsWithTheDifficultyAndEndsAt31)
{
    // Each row gives a cosine and whether it falls inside the cone at difficulties 0, 1 and 2.
    // Each threshold lies between two neighbouring rows, e.g. 63250 is inside only at difficulty
    // 0.
    const struct {
        double cosine;
        bool in[3];
    } cases[] = {
        {62500, {false, false, false}},
        {63250, {true, false, false}},
        {64000, {true, true, false}},
        {65000, {true, true, true}},
    };
    for (const auto& c : cases) {
        zvtest::Probe* p = At("t", c.cosine);
        for (int d = 0; d < 3; ++d) {
            api_.difficulty = d;
            // The difficulty is read from the battle double at every call, so changing the field
            // is enough.
            EXPECT_EQ(player_->InLockCone(p) != 0, c.in[d]) << c.cosine << " d " << d;
        }
        // Deleting the probe leaves only one object under test in each case.
        scene_->DeleteObject(p);
    }
    // Difficulty 0 gives the widest cone for the range checks.
    api_.difficulty = 0;
    zvtest::Probe* near = AddAt("near", game2::ZVTARGET_HOSTILE, 0, 0, 0);
    // With kOne = 65536, 2048000 is 31.25 units straight ahead.
    near->Pos.Set(0, 0, 2048000);  // 31.25
    int32_t distance = 0;
    // The optional out value returns the distance along with the answer.
    EXPECT_TRUE(player_->InLockCone(near, &distance));
    // The reported distance must be within 128 fixed-point steps of 2048000.
    EXPECT_NEAR(distance, 2048000, 128);
    near->Pos.Set(0, 0, 2049400);  // beyond 2049023 (31.27)
    EXPECT_FALSE(player_->InLockCone(near));
}

TEST_F(LockConeTest, SightAndTheAimFlag)
{
    // 54000 and 56000 bracket the sight limit, which is wider than any lock cone.
    zvtest::Probe* wide = At("wide", 54000);
    zvtest::Probe* sight = At("sight", 56000);
    EXPECT_FALSE(player_->IsInSight(wide));
    EXPECT_TRUE(player_->IsInSight(sight));
    // Each row sets a cosine, a distance and a type, and gives the aim flag that UpdateAimFlag
    // must leave.
    const struct {
        double cosine, distance;
        int32_t type;
        int32_t flag;
    } cases[] = {
        {62600, 20.0, game2::ZVTARGET_HOSTILE, 0},
        {63300, 20.0, game2::ZVTARGET_HOSTILE, 1},
        {63300, 20.0, game2::ZVTARGET_KIND2, 0},  // only hostiles
        {65536, 31.2, game2::ZVTARGET_HOSTILE, 1},
        {65536, 31.3, game2::ZVTARGET_HOSTILE, 0},  // D >> 10 above 1999
        {65536, 0.0, game2::ZVTARGET_HOSTILE, 0},   // on the ship itself: no direction, no division
    };
    for (const auto& c : cases) {
        zvtest::Probe* t = At("aim", c.cosine, c.distance);
        R(*t).TargetType = c.type;
        // The flag is first set to the opposite of the expected value, so the call is shown
        // writing it in both directions.
        R(*player_).bTargetInSight = 1 - c.flag;
        player_->UpdateAimFlag(t);
        EXPECT_EQ(R(*player_).bTargetInSight, c.flag) << c.cosine << " " << c.distance << " " << c.type;
        scene_->DeleteObject(t);
    }
    // A null target clears the flag.
    player_->UpdateAimFlag(nullptr);
    EXPECT_EQ(R(*player_).bTargetInSight, 0);
}

using TrackingTest = PlayerTargetFixture;

// The tracked slots hold the farther objects first; an object goes before the first
// slot it is farther than, the slots after it moving down, into an empty slot too.
TEST_F(TrackingTest, TrackingInsertsByDistanceAndLosesNoEntryBeforeAnEmptySlot)
{
    // The current target stays in the scene through every round. It is hostile and nearest, yet it
    // never appears in the slots (see n = 1).
    zvtest::Probe* target = AddAt("target", game2::ZVTARGET_HOSTILE, 0, 0, 3);
    player_->pTarget = target;
    // The scene links new objects at the head: added in reverse, met in this order.
    const struct {
        const char* name;
        int64_t z;
    } order[] = {{"d10", 10}, {"d20", 20}, {"d30", 30}, {"d5", 5}, {"d40", 40}};
    // These are the slots after each round. At n = 2, d20 is farther than d10, so it takes slot 0
    // and pushes d10 into the empty slot 1. At n = 4, d5 is nearer than all three slots and is
    // left out. At n = 5, d40 goes first and pushes d10 out.
    const std::vector<std::vector<std::string>> after = {
        {"d10", "", ""}, {"d20", "d10", ""}, {"d30", "d20", "d10"}, {"d30", "d20", "d10"}, {"d40", "d30", "d20"}};
    for (size_t n = 1; n <= std::size(order); ++n) {
        // Objects are added in reverse so that the head-first list meets them in the order given.
        for (size_t i = n; i-- > 0;) AddAt(order[i].name, game2::ZVTARGET_HOSTILE, 0, 0, order[i].z);
        // This object is the farthest, but it is not hostile, so it never takes a slot.
        AddAt("friend", game2::ZVTARGET_KIND2, 0, 0, 50);  // not hostile: never tracked
        player_->UpdateTracking(scene_.get(), 0);
        std::vector<std::string> slots;
        // An empty slot is recorded as an empty string.
        for (const game2::ZVTracked& t : player_->Tracked) slots.push_back(t.object.Get() ? t.object.Get()->Name : "");
        ASSERT_EQ(slots, after[n - 1]) << n;
        // The distance stored with slot 0 must match DistanceTo for the same object.
        EXPECT_EQ(player_->Tracked[0].distance, player_->DistanceTo(player_->Tracked[0].object.Get()));
        for (G3DObject* o = scene_->pObjects; o;) {
            // The link is read before the object is deleted, so the walk never reads a deleted
            // object.
            G3DObject* next = o->pNext;
            if (o != player_ && o != target)
                scene_->DeleteObject(static_cast<ZVObject*>(o));
            o = next;
        }
    }
}

TEST_F(TrackingTest, AutoTargetTakesTheNearestInTheConeElseTheNearestHostileThenKindsTwoAndThree)
{
    // With auto-targeting on, objects inside the lock cone are preferred over nearer ones outside
    // it.
    context_.autoTarget = 1;
    zvtest::Probe* far = At("far", 65000, 25.0);
    zvtest::Probe* nearOut = At("near-outside", 50000, 5.0);
    // near-inside (15 units) beats far (25, also inside) and near-outside (5, outside the cone).
    zvtest::Probe* near = At("near-inside", 65000, 15.0);
    player_->UpdateTracking(scene_.get(), 0);
    EXPECT_EQ(player_->pTarget.Get(), near);
    EXPECT_EQ(R(*player_).bTargetInSight, 1);
    EXPECT_EQ(player_->LockState, ZVLOCK_SEARCHING);
    // Nothing in the cone and no target: the nearest hostile.
    scene_->DeleteObject(near);
    scene_->DeleteObject(far);
    // The target and the flag are cleared so that a new choice is made.
    player_->pTarget = nullptr;
    R(*player_).bTargetInSight = 0;
    player_->UpdateTracking(scene_.get(), 0);
    EXPECT_EQ(player_->pTarget.Get(), nearOut);
    // AutoTarget off, no hostile: the nearest of kinds 2 and 3; kind 0 never.
    context_.autoTarget = 0;
    scene_->DeleteObject(nearOut);
    player_->pTarget = nullptr;
    // plain is the nearest at 2 units, but type 0 is never chosen.
    AddAt("plain", game2::ZVTARGET_NONE, 0, 0, 2);
    AddAt("kind2", game2::ZVTARGET_KIND2, 0, 0, 9);
    // kind3 is behind, at 4 units, which is nearer than kind2 at 9, so it wins.
    zvtest::Probe* kind3 = AddAt("kind3", game2::ZVTARGET_KIND3, 0, 0, -4);
    player_->UpdateTracking(scene_.get(), 0);
    EXPECT_EQ(player_->pTarget.Get(), kind3);
    // A target is kept.
    AddAt("hostile", game2::ZVTARGET_HOSTILE, 0, 0, 3);
    player_->UpdateTracking(scene_.get(), 0);
    EXPECT_EQ(player_->pTarget.Get(), kind3);
}

TEST_F(TrackingTest, FindNextTargetScansOnFromTheTargetAndWraps)
{
    // List order a, b, c (the scene links at the head); all in sight; d behind.
    AddAt("d", game2::ZVTARGET_HOSTILE, 0, 0, -10);
    zvtest::Probe* c = AddAt("c", game2::ZVTARGET_KIND3, 0, 0, 30);
    zvtest::Probe* b = AddAt("b", game2::ZVTARGET_KIND2, 0, 0, 20);
    zvtest::Probe* a = AddAt("a", game2::ZVTARGET_HOSTILE, 0, 0, 10);
    // With no target, the scan starts from the head of the list.
    EXPECT_EQ(player_->FindNextTarget(scene_.get(), 0), a) << "no target: from the head";
    player_->pTarget = b;
    EXPECT_EQ(player_->FindNextTarget(scene_.get(), 0), c);
    player_->pTarget = c;
    EXPECT_EQ(player_->FindNextTarget(scene_.get(), 0), a) << "wraps to the head";
    // With a type filter, only b (KIND2) can match, starting after c.
    EXPECT_EQ(player_->FindNextTarget(scene_.get(), game2::ZVTARGET_KIND2), b);
    player_->pTarget = a;
    // The only other hostile is d, which is out of sight, so the scan wraps round to a itself.
    EXPECT_EQ(player_->FindNextTarget(scene_.get(), game2::ZVTARGET_HOSTILE), a) << "the start itself comes last";
    // A nonzero second argument acts as the target key and moves the target to the next one after
    // a.
    player_->UpdateTracking(scene_.get(), 1);
    EXPECT_EQ(player_->pTarget.Get(), b) << "the target key";
}

using MarkerTest = PlayerTargetFixture;

TEST_F(MarkerTest, TheCockpitEdgeAtSegmentEndsAndMiddles)
{
    // These are sample points on the cockpit outline. The odd entries are segment midpoints, e.g.
    // x = 25 lies halfway between 470 and 460.
    const struct {
        int32_t x, y;
    } cases[] = {{0, 470},   {25, 465},  {50, 460},  {70, 435},  {90, 410},  {120, 405}, {150, 400},
                 {170, 385}, {190, 370}, {240, 370}, {290, 370}, {310, 385}, {330, 400}, {360, 405},
                 {390, 410}, {410, 435}, {430, 460}, {455, 465}, {479, 469}, {480, 470}};
    for (const auto& c : cases) EXPECT_EQ(game2::ZvCockpitEdge(c.x), c.y) << c.x;
}

TEST_F(MarkerTest, NoMarkersWhileTheJumpCharges)
{
    // The target is behind, so it would normally get an off-screen marker.
    zvtest::Probe* t = AddAt("t", game2::ZVTARGET_HOSTILE, 0, 0, -20);
    player_->pTarget = t;
    // While the jump charges, every marker stays hidden.
    player_->HyperPhase = ZVJUMP_CHARGE;
    player_->DrawHUD(scene_.get(), scene_->pCamera);
    for (int i = 0; i < game2::ZV_MARKERS; ++i) EXPECT_FALSE(player_->Marker(i)->IsVisible()) << i;
    player_->HyperPhase = 0;
    // Once the phase is back to 0, marker 0 shows again.
    player_->DrawHUD(scene_.get(), scene_->pCamera);
    EXPECT_TRUE(player_->Marker(0)->IsVisible());
}

// A target behind goes to the edge of its side, inside the sprite's half width plus 3,
// turned along the line from (240, 320).
TEST_F(MarkerTest, ATargetBehindGoesToItsSideTurnedTowardTheCentre)
{
    G3DCamera& camera = *scene_->pCamera;
    camera.Pos.Set(0, 0, 0);
    // The marker's width sets how far in from the edge it is placed.
    const int32_t w = player_->Marker(0)->SizeX;
    ASSERT_GT(w, 0);
    for (int side : {-1, 1}) {
        // The probe is 3 units to one side and 20 behind the camera.
        zvtest::Probe* t = AddAt("t", game2::ZVTARGET_HOSTILE, side * 3, 0, -20);
        int32_t distance = 0;
        // The last two arguments are the current-target flag and the marker index.
        const game2::ZVMarkerPlace place = player_->DrawTargetMarker(t, &camera, distance, 3, 1, 0);
        EXPECT_TRUE(place.offScreen);
        CVSPRITE* m = player_->Marker(0);
        EXPECT_TRUE(m->IsVisible());
        EXPECT_EQ(m->Phase, 1) << "a hostile current target";
        // The current target's marker sits at depth 101, and a tracked marker sits at 100.
        EXPECT_EQ(m->PosZ, 101);
        EXPECT_EQ(m->PosX, place.x);
        // On the left the marker's centre is its half width plus 3 from x = 0. On the right it is
        // the same amount in from 480, i.e. 477 minus the half width.
        const int32_t edgeX = m->PosX < 240 ? w / 2 + 3 : 477 - w / 2;
        EXPECT_EQ(place.x, edgeX) << side;
        // The rotation is 90 degrees minus the angle from the screen point (240, 320) to the
        // marker.
        EXPECT_EQ(m->Rotation, CV_ANGLE_90 - CvFixedAngle(240 << 16, 320 << 16, place.x << 16, place.y << 16));
        // The distance is sqrt(3^2 + 20^2), about 20.22 units, within 1/64 of a unit.
        EXPECT_NEAR(distance, std::sqrt(9.0 + 400.0) * kOne, kOne / 64);
        scene_->DeleteObject(t);
    }
    zvtest::Probe* left = AddAt("left", game2::ZVTARGET_HOSTILE, -3, 0, -20);
    zvtest::Probe* right = AddAt("right", game2::ZVTARGET_HOSTILE, 3, 0, -20);
    int32_t distance = 0;
    EXPECT_NE(player_->DrawTargetMarker(left, &camera, distance, 3, 1, 0).x,
              player_->DrawTargetMarker(right, &camera, distance, 3, 1, 0).x)
        << "left and right go to opposite sides";
    // Phases of the current target off screen: 2 for kind 3, 3 for others; the tracked keep theirs.
    R(*left).TargetType = game2::ZVTARGET_KIND3;
    // When the current target is KIND3 and off screen, it takes phase 2.
    player_->DrawTargetMarker(left, &camera, distance, 3, 1, 0);
    EXPECT_EQ(player_->Marker(0)->Phase, 2);
    R(*left).TargetType = game2::ZVTARGET_KIND2;
    // Any other type of current target takes phase 3.
    player_->DrawTargetMarker(left, &camera, distance, 3, 1, 0);
    EXPECT_EQ(player_->Marker(0)->Phase, 3);
    // A tracked (non-current) marker at index 2 keeps phase 0 and depth 100.
    player_->DrawTargetMarker(left, &camera, distance, 3, 0, 2);
    EXPECT_EQ(player_->Marker(2)->Phase, 0);
    EXPECT_EQ(player_->Marker(2)->PosZ, 100);
}

TEST_F(MarkerTest, MarkersStayBelowTheTopAndAboveTheCockpitEdge)
{
    G3DCamera& camera = *scene_->pCamera;
    camera.Pos.Set(0, 0, 0);
    std::vector<int32_t> ys;
    for (int up : {-1, 1}) {
        // With y at 40 units against z at 10, each probe lies well off the top or the bottom of
        // the view.
        zvtest::Probe* t = AddAt("t", game2::ZVTARGET_HOSTILE, 0, up * 40, 10);
        int32_t distance = 0;
        const game2::ZVMarkerPlace place = player_->DrawTargetMarker(t, &camera, distance, 3, 0, 1);
        EXPECT_TRUE(place.offScreen);
        EXPECT_EQ(place.x, 240);
        ys.push_back(place.y);
        scene_->DeleteObject(t);
    }
    // After sorting, the result does not depend on which sign of y points up.
    std::sort(ys.begin(), ys.end());
    // 60 is the top limit. 370 is the cockpit edge at x = 240.
    EXPECT_EQ(ys, (std::vector<int32_t>{60, 370}));
}

// In view the current target's marker hides and a bracket of its type's colour is
// drawn, of half size radius x 5 / (z >> 6), at least 6.
TEST_F(MarkerTest, ATargetInViewGetsABracketOfItsTypesColour)
{
    G3DCamera& camera = *scene_->pCamera;
    camera.Pos.Set(0, 0, 0);
    // The clip rectangle covers the whole 480 x 640 frame.
    G3DClipRect = {0, 0, 480, 640};
    const struct {
        int32_t type;
        uint16_t colour;
    } cases[] = {{game2::ZVTARGET_HOSTILE, 0xF800},
                 {game2::ZVTARGET_KIND2, 0xFFE0},
                 {game2::ZVTARGET_KIND3, 0x07E0},
                 {game2::ZVTARGET_NONE, 0x8410}};
    for (const auto& c : cases) {
        std::fill(frame_.begin(), frame_.end(), 0);
        // The frame and the depth buffer are reset, so each case draws onto the same blank state.
        std::fill(G3DZBuffer, G3DZBuffer + 480 * 640, 0xFFFF);
        zvtest::Probe* t = AddAt("t", c.type, 0, 0, 20);
        t->Radius = 8 * kOne;
        int32_t distance = 0;
        const game2::ZVMarkerPlace place = player_->DrawTargetMarker(t, &camera, distance, 3, 1, 0);
        ASSERT_FALSE(place.offScreen);
        // In view, the sprite marker hides but keeps its place at the screen centre.
        EXPECT_FALSE(player_->Marker(0)->IsVisible());
        EXPECT_EQ(player_->Marker(0)->PosX, 240);
        EXPECT_EQ(player_->Marker(0)->PosY, 320);
        // Working it through: 8 * 65536 * 5 = 2621440, and (20 * 65536) >> 6 = 20480, which gives
        // a half size of 128.
        const int64_t half = (int64_t(8 * kOne) * 5) / ((20 * kOne) >> 6);
        EXPECT_EQ(frame_[size_t(place.y - half) * 480 + size_t(place.x - half)], c.colour) << c.type;
        EXPECT_EQ(frame_[size_t(place.y + half) * 480 + size_t(place.x + half)], c.colour) << c.type;
        // The bracket draws only corners, so the centre pixel stays 0.
        EXPECT_EQ(frame_[size_t(place.y) * 480 + size_t(place.x)], 0) << "only the corners";
        // A small far target keeps the bracket at half size 6.
        t->Radius = kOne / 16;
        std::fill(frame_.begin(), frame_.end(), 0);
        std::fill(G3DZBuffer, G3DZBuffer + 480 * 640, 0xFFFF);
        player_->DrawTargetMarker(t, &camera, distance, 3, 1, 0);
        EXPECT_EQ(frame_[size_t(place.y - 6) * 480 + size_t(place.x - 6)], c.colour);
        // A tracked target in view draws nothing.
        std::fill(frame_.begin(), frame_.end(), 0);
        // Flag 0 with index 1 is a tracked target in view, and it leaves no pixel of its colour.
        player_->DrawTargetMarker(t, &camera, distance, 3, 0, 1);
        EXPECT_EQ(std::count(frame_.begin(), frame_.end(), c.colour), 0);
        scene_->DeleteObject(t);
    }
}

// A target ahead is bracketed where the camera draws its centre: at the middle, to
// each side, up and down and in the corners of the part of the view above the cockpit.
TEST_F(MarkerTest, ATargetAheadIsBracketedWhereTheCameraDrawsIt)
{
    G3DCamera& camera = *scene_->pCamera;
    camera.Pos.Set(0, 0, 0);
    G3DClipRect = {0, 0, 480, 640};
    const int places[][2] = {{0, 0}, {-180, 0}, {180, 0}, {0, -170}, {0, 100}, {-180, -170}, {180, -170}, {-120, 90},
                             {120, 90}};
    for (const auto& place : places) {
        const int64_t z = 50 * kOne;
        zvtest::Probe* t = AddAt("t", game2::ZVTARGET_HOSTILE, 0, 0, 0);
        // Each position is scaled by z / 512, so the projected centre lands at a spread of places
        // on screen.
        t->Pos.Set(place[0] * z / 512, place[1] * z / 512, z);
        t->Radius = 2 * kOne;
        G3DPoint drawn{};
        // The camera's own projection gives the expected pixel for the bracket.
        camera.ProjectPoint(G3DVector(static_cast<int32_t>(t->Pos.x), static_cast<int32_t>(t->Pos.y),
                                      static_cast<int32_t>(t->Pos.z)),
                            drawn);
        std::fill(frame_.begin(), frame_.end(), 0);
        std::fill(G3DZBuffer, G3DZBuffer + 480 * 640, 0xFFFF);
        int32_t distance = 0;
        const game2::ZVMarkerPlace at = player_->DrawTargetMarker(t, &camera, distance, 3, 1, 0);
        EXPECT_FALSE(at.offScreen) << place[0] << " " << place[1];
        EXPECT_EQ(at.x, drawn.x) << place[0] << " " << place[1];
        EXPECT_EQ(at.y, drawn.y) << place[0] << " " << place[1];
        // Working it through: 2 * 65536 * 5 = 655360, and (50 * 65536) >> 6 = 51200, which gives a
        // half size of 12 (above the minimum of 6).
        const int64_t half = std::max<int64_t>((int64_t(2 * kOne) * 5) / (z >> 6), 6);
        EXPECT_EQ(frame_[size_t(drawn.y - half) * 480 + size_t(drawn.x - half)], 0xF800) << place[0] << " " << place[1];
        EXPECT_EQ(frame_[size_t(drawn.y + half) * 480 + size_t(drawn.x + half)], 0xF800) << place[0] << " " << place[1];
        scene_->DeleteObject(t);
    }
}

TEST_F(MarkerTest, DrawHudShowsTheTrackedAndTheTargetButNotDisabledHostiles)
{
    G3DCamera& camera = *scene_->pCamera;
    camera.Pos.Set(0, 0, 0);
    zvtest::Probe* target = AddAt("target", game2::ZVTARGET_HOSTILE, 0, 0, -10);
    zvtest::Probe* tracked = AddAt("tracked", game2::ZVTARGET_HOSTILE, 5, 0, -10);
    // A hostile with System at 0 must not get a marker, whether it is tracked or not.
    zvtest::Probe* disabled = AddAt("disabled", game2::ZVTARGET_HOSTILE, -5, 0, -10);
    disabled->System = 0;
    player_->pTarget = target;
    // Tracking fills the slots from the hostiles other than the target.
    player_->UpdateTracking(scene_.get(), 0);
    player_->DrawHUD(scene_.get(), &camera);
    int shown = 0;
    for (int i = 0; i < game2::ZV_MARKERS; ++i) shown += player_->Marker(i)->IsVisible();
    // Only two markers are visible: the target's and the tracked hostile's.
    EXPECT_EQ(shown, 2) << "the target and one tracked; the disabled hostile has none";
    EXPECT_TRUE(player_->Marker(0)->IsVisible());
    (void)tracked;
}

}  // namespace
}  // namespace g2player
