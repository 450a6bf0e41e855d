// The second game's player ship: the four target markers of the cockpit layer
// (an arrow at the screen's edge for a target off screen, a bracket for the current
// target in view).
#include <algorithm>

#include "base/libc/cvtools.h"
#include "base/sprites/cvsprite.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dposition.h"
#include "g3d/g3dtables.h"
#include "game2/zvobject2rules.h"
#include "game2/zvplayer.h"
#include "objects/zvobject.h"

namespace game2 {

namespace {

// Both screen axes are scaled by 240 pixels, so a direction held at the clamp lands 240 pixels
// from the view's center.
constexpr int32_t kHalfView = 480 / 2;  // both axes scale by the half width
constexpr int32_t kMarkerAngle = 285;   // G3DAngle units of the view's half width
// A unit z below 0.1 counts as behind the eye. Such a target is pushed to a side edge instead of
// being projected.
constexpr int64_t kBehindZ = 6553;      // 0.1
constexpr int32_t kScreenRight = 480;
constexpr int32_t kSideMargin = 3;
// No marker goes above y = 60.
constexpr int32_t kTopY = 60;
// Arrows are rotated about this point, and the hidden bracket sprite is parked here.
constexpr int32_t kPivotX = 240, kPivotY = 320;
// The current target's arrow draws above the tracked ones.
constexpr int32_t kCurrentZ = 101, kOtherZ = 100;

// The cockpit's lower edge: below it a marker would hide behind the cockpit.
constexpr int32_t kEdge[][2] = {{0, 470},   {50, 460},  {90, 410},  {150, 400}, {190, 370},
                                {290, 370}, {330, 400}, {390, 410}, {430, 460}, {480, 470}};

}  // namespace

// Interpolates linearly along the polyline segment that holds x. For example, x = 70 lies between
// (50, 460) and (90, 410), giving 460 − 50 × 20 / 40 = 435. Below x = 0 and from x = 480 up it
// returns 470.
int32_t ZvCockpitEdge(int32_t x)
{
    constexpr int last = static_cast<int>(sizeof kEdge / sizeof kEdge[0]) - 1;
    for (int i = 0; i < last; ++i) {
        const int32_t x0 = kEdge[i][0], y0 = kEdge[i][1], x1 = kEdge[i + 1][0], y1 = kEdge[i + 1][1];
        if (x >= x0 && x < x1)
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
    return x < kEdge[0][0] ? kEdge[0][1] : kEdge[last][1];
}

namespace {

// An object without a second-game record counts as no target type.
int32_t TargetTypeOf(const ZVObject& object)
{
    const ZVObjectRecord2* r = Record2(object);
    return r ? r->TargetType : ZVTARGET_NONE;
}

// Each target type has its own 16-bit bracket colour, and every other type shares the default.
uint16_t TypeColour(int32_t type)
{
    switch (type) {
    case ZVTARGET_HOSTILE: return 0xF800;
    case ZVTARGET_KIND2: return 0xFFE0;
    case ZVTARGET_KIND3: return 0x07E0;
    default: return 0x8410;
    }
}

}  // namespace

// Every marker is hidden and unrotated each frame, then markers 1 to 3 are shown for the tracked
// targets and marker 0 for the current one.
void ZVPlayer::DrawHUD(G3DScene*, G3DCamera* camera)
{
    for (CVSPRITE* marker : pMarker) {
        if (marker) {
            marker->Show(0);
            marker->SetRotation(0);
        }
    }
    // No markers are drawn while charging a jump or without a camera.
    if (HyperPhase == ZVJUMP_CHARGE || !camera)
        return;
    // Hostile objects with System at 0 get no marker; every other type is always shown.
    const auto shown = [](const ZVObject& o) { return TargetTypeOf(o) != ZVTARGET_HOSTILE || o.System != 0; };
    int32_t distance = 0;
    for (int i = 0; i < ZV_TRACKED; ++i) {
        ZVObject* object = Tracked[i].object.Get();
        if (!object || !shown(*object))
            continue;
        if (pMarker[i + 1])
            pMarker[i + 1]->Show(1);
        DrawTargetMarker(object, camera, distance, LockState, 0, i + 1);
    }
    if (ZVObject* target = pTarget.Get(); target && shown(*target)) {
        if (pMarker[0])
            pMarker[0]->Show(1);
        DrawTargetMarker(target, camera, distance, LockState, 1, 0);
    }
}

// The lock state argument is not read. `distance` receives the camera distance of the latest call.
ZVMarkerPlace ZVPlayer::DrawTargetMarker(ZVObject* target, G3DCamera* camera, int32_t& distance, int32_t,
                                         int32_t isCurrent, int marker)
{
    ZVMarkerPlace place;
    if (!target || !camera)
        return place;
    G3DPosition v = G3DPosSub(target->Pos, camera->Pos);
    // Offsets beyond the 32-bit range are not drawn, so the normalization below stays in range.
    if (!v.IsWithin(0x7FFFFFFF))
        return place;
    v.Rotate(camera->ViewMatrix);
    G3DPosition unit = v;
    distance = static_cast<int32_t>(static_cast<uint64_t>(unit.Normalize()));
    // Each axis of the unit direction is clamped to ±s, so a target outside the view's half angle
    // is held to an edge.
    const int64_t s = G3DSinTable[kMarkerAngle] >> 14;
    const int64_t ux = std::clamp<int64_t>(unit.x, -s, s), uy = std::clamp<int64_t>(unit.y, -s, s);
    int32_t x = static_cast<int32_t>(camera->CenterX + (ux * kHalfView) / s);
    int32_t y = static_cast<int32_t>(camera->CenterY + (uy * kHalfView) / s);
    // Ahead, the bracket or arrow goes where the camera draws the target (held to the
    // view's edges); the angle above only places a target behind the eye.
    if (unit.z >= kBehindZ)
        ZvProjectOntoView(*camera, v, x, y);
    CVSPRITE* sprite = Marker(marker);
    const int32_t w = sprite ? sprite->SizeX : 0;
    bool off = false;
    if (unit.z < kBehindZ) {
        // Behind: to the side the target lies on.
        off = true;
        // A target left of the center goes to x 0, anything else to 480. The margin clamp below
        // then pulls it inward.
        x = 2 * camera->CenterX - x > camera->CenterX ? 0 : kScreenRight;
    }
    if (y < kTopY) {
        off = true;
        y = kTopY;
    }
    // With a 20-pixel sprite, x is held between 13 and 467, and a clamped marker counts as off
    // screen.
    if (x < w / 2 + kSideMargin) {
        off = true;
        x = w / 2 + kSideMargin;
    } else if (x >= kScreenRight - kSideMargin - w / 2) {
        off = true;
        x = kScreenRight - kSideMargin - w / 2;
    }
    // A marker that would sit under the cockpit is raised to its edge and treated as off screen.
    if (const int32_t edge = ZvCockpitEdge(x); y > edge) {
        off = true;
        y = edge;
    }
    place = {x, y, off};
    if (off) {
        if (sprite) {
            sprite->Show(1);
            if (isCurrent) {
                const int32_t type = TargetTypeOf(*target);
                // Only the current target's arrow changes phase: 1 for hostile, 2 for the third
                // kind, 3 for the rest.
                sprite->SetPhase(type == ZVTARGET_HOSTILE ? 1 : type == ZVTARGET_KIND3 ? 2 : 3);
            }
            sprite->SetPos(x, y, isCurrent ? kCurrentZ : kOtherZ);
            // The arrow is turned to point along the line from the pivot to its place.
            sprite->SetRotation(CV_ANGLE_90 - CvFixedAngle(kPivotX << 16, kPivotY << 16, x << 16, y << 16));
        }
        return place;
    }
    if (sprite)
        sprite->Show(0);
    // In view, tracked targets get no mark at all; only the current target gets a bracket.
    if (!isCurrent)
        return place;
    const int64_t zs = v.z >> 6;
    if (zs <= 0)
        return place;
    if (sprite)
        sprite->SetPos(kPivotX, kPivotY, kOtherZ);
    // The half size shrinks with depth but is never below 6. For example, a radius of 655360 at
    // v.z 1310720 gives zs 20480 and half 3276800 / 20480 = 160.
    const int64_t half = std::max<int64_t>(int64_t(target->Radius) * 5 / zs, 6);
    const int64_t depth = std::max<int64_t>(v.z - target->Radius, 0) >> 10;
    ZvDrawCornerBracket(x, y, half, depth, TypeColour(TargetTypeOf(*target)));
    return place;
}

}  // namespace game2
