// ZVObject in a battle: the on-screen marker, the player's target bracket,
// the engine flames and the radar blip.
#include "objects/zvobject.h"

#include <algorithm>
#include <cstdlib>

#include "base/libc/cvvariant.h"
#include "base/sprites/cvsprite.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "objects/zvbitmap.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace {

// Threshold on the z of the normalized direction from the camera: at or above it the object counts
// as in front for the marker and the bracket, and below it as behind or too far aside.
constexpr int32_t kNearZ = 0x1999;            // 0.1

// Plots a pixel inside the renderer's clip rectangle.
void Plot(int64_t x, int64_t y, uint16_t colour)
{
    const G3DRect& c = G3DClipRect;
    // Left and top are inclusive and right and bottom exclusive, so x == right is already outside
    // and nothing is written.
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom)
        return;
    // The frame is one row-major array, G3DFrameWidth pixels per row.
    G3DFrame[y * G3DFrameWidth + x] = colour;
}

// A run of pixels from (x0, y) to (x1, y) or from (x, y0) to (x, y1), clipped first
// so that a huge outline costs no more than the clip rectangle.
void HorizontalRun(int64_t x0, int64_t x1, int64_t y, uint16_t colour)
{
    const G3DRect& c = G3DClipRect;
    // Starting at max(x0, left) and stopping at right - 1 means a run lying wholly outside, or
    // with x1 < x0, draws nothing; Plot still rejects a row outside the clip.
    for (int64_t x = std::max<int64_t>(x0, c.left); x <= std::min<int64_t>(x1, c.right - 1); ++x)
        Plot(x, y, colour);
}

void VerticalRun(int64_t x, int64_t y0, int64_t y1, uint16_t colour)
{
    const G3DRect& c = G3DClipRect;
    for (int64_t y = std::max<int64_t>(y0, c.top); y <= std::min<int64_t>(y1, c.bottom - 1); ++y)
        Plot(x, y, colour);
}

}  // namespace

// The outline of the square of half-side s centred on (x, y), 2s + 1 pixels per edge, with the
// corner pixels plotted twice; e.g. s = 6 around (100, 50) spans x 94..106 and y 44..56.
void ZvDrawSquareOutline(int64_t x, int64_t y, int64_t s, uint16_t colour)
{
    HorizontalRun(x - s, x + s, y - s, colour);
    HorizontalRun(x - s, x + s, y + s, colour);
    VerticalRun(x + s, y - s, y + s, colour);
    VerticalRun(x - s, y - s, y + s, colour);
}

// The radar colour, unless it equals the camera's background colour; then the Manhattan distance
// to the view centre, divided by 8 and capped at 31, lowers the field above bit 6; e.g. 40 px
// right and 24 down gives off = 8 and (23 << 6) + 0x1803.
uint16_t ZVObject::BracketColour(const G3DCamera& camera, int64_t x, int64_t y) const
{
    if (RadarColor != camera.BackColor)
        return static_cast<uint16_t>(RadarColor);
    // Green, brighter towards the screen centre.
    const int64_t off = (std::llabs(x - camera.CenterX) + std::llabs(y - camera.CenterY)) >> 3;
    return static_cast<uint16_t>(((31 - std::min<int64_t>(31, off)) << 6) + 0x1803);
}

// The dim marker needs a battle scene whose player has a hull of at least 0, and it is skipped for
// that player's current target; it is drawn before the model itself.
void ZVObject::Draw(G3DScene* scene, G3DCamera* camera)
{
    if (!Valid || !IsVisible)
        return;
    auto* battle = dynamic_cast<ZVScene*>(scene);
    ZVPlayer* player = battle ? battle->pPlayer : nullptr;
    if (player && player->Hull >= 0 && player->pTarget.Get() != this)
        DrawMarker(camera);
    G3DAdvModel::Draw(scene, camera);
}

// Fills out with the camera-space offset, its length, the normalized z and a screen point; false
// when the offset is beyond what IsWithin accepts or a view half-angle gives no positive sine.
bool ZVObject::ProjectMarker(const G3DCamera* camera, MarkerPoint& out) const
{
    G3DPosition d = G3DPosSub(Pos, camera->Pos);
    if (!d.IsWithin(0x7FFFFFFF))
        return false;
    d.Rotate(camera->ViewMatrix);
    out.view = d;
    // The sine table index is half the view angle masked to 0..0xFFF.
    const int32_t hx = G3DSinTable[(camera->ViewAngleH / 2) & 0xFFF] >> 14;
    const int32_t hy = G3DSinTable[(camera->ViewAngleV / 2) & 0xFFF] >> 14;
    if (hx <= 0 || hy <= 0)
        return false;  // no view to place it in
    G3DPosition n = d;
    out.length = n.Normalize();
    out.nz = n.z;
    // Clamping to the half-extents pins an object beyond the view to its edge: nx = hx gives
    // CenterX + FrameWidth / 2, and nx = hx / 2 with a width of 320 gives CenterX + 80.
    const auto nx = static_cast<int32_t>(std::clamp<int64_t>(n.x, -hx, hx));
    const auto ny = static_cast<int32_t>(std::clamp<int64_t>(n.y, -hy, hy));
    out.x = camera->CenterX + (nx * (G3DFrameWidth / 2)) / hx;
    out.y = camera->CenterY + (ny * (G3DFrameHeight / 2)) / hy;
    // In front, the marker goes where the camera draws the object's centre; the view
    // angles above only say which edge an object behind or far aside lies towards.
    if (out.nz >= kNearZ)
        ZvProjectOntoView(*camera, d, out.x, out.y);
    // True even when ZvProjectOntoView refuses the point; x and y then keep the edge placement
    // from above.
    return true;
}

// Perspective divide: z shifted right by camera.Shift is the divisor, and each offset is clamped
// to the camera's Left..Right and Top..Bottom around the centre; e.g. z = 0x40000 and Shift 8 give
// 1024, so x = 51200 lands 50 px right. A divisor of 0 or less leaves x and y unchanged and
// returns false.
bool ZvProjectOntoView(const G3DCamera& camera, const G3DPosition& view, int32_t& x, int32_t& y)
{
    const int64_t divisor = view.GetZ() >> camera.Shift;
    if (divisor <= 0)
        return false;
    const int64_t dx = std::clamp<int64_t>(view.GetX() / divisor, int64_t(camera.Left) - camera.CenterX,
                                           int64_t(camera.Right) - camera.CenterX);
    const int64_t dy = std::clamp<int64_t>(view.GetY() / divisor, int64_t(camera.Top) - camera.CenterY,
                                           int64_t(camera.Bottom) - camera.CenterY);
    x = static_cast<int32_t>(camera.CenterX + dx);
    y = static_cast<int32_t>(camera.CenterY + dy);
    return true;
}

void ZVObject::DrawMarker(G3DCamera* camera)
{
    MarkerPoint p;
    if (!camera || !ProjectMarker(camera, p))
        return;
    // A point exactly on a camera edge is one the clamps pinned there, so only objects truly
    // inside the view get a marker.
    if (p.nz < kNearZ || p.x == camera->Left || p.x == camera->Right || p.y == camera->Top ||
        p.y == camera->Bottom)
        return;
    const auto colour = static_cast<uint16_t>((RadarColor & 0xF7DE) >> 1);  // half brightness
    // The depth of the object's near side, in z-buffer units, so nearer geometry hides the marker.
    const int64_t depth = std::max<int64_t>(p.view.z - Radius, 0) >> 10;
    // The half-size is Radius / zs, at least 4; e.g. Radius 0x10000 at z 0x80000 gives zs 4096 and
    // a half-size of 16. A z below 128 makes zs 0 and the marker is skipped rather than divided by
    // zero.
    const int64_t zs = p.view.z >> 7;
    if (zs <= 0)
        return;
    ZvDrawCornerBracket(p.x, p.y, std::max<int64_t>(Radius / zs, 4), depth, colour);
}

// Three passes of eight points draw an L of three pixels along each side of every corner of the
// square around (sx, sy); a pixel is written only where the stored depth is greater than depth,
// and then that depth is stored.
void ZvDrawCornerBracket(int64_t sx, int64_t sy, int64_t s, int64_t depth, uint16_t colour)
{
    const G3DRect& c = G3DClipRect;
    for (int64_t i = 0; i < 3; ++i) {
        const int64_t corners[8][2] = {
            {sx - s + i, sy - s}, {sx + s - i, sy - s}, {sx - s + i, sy + s}, {sx + s - i, sy + s},
            {sx - s, sy - s + i}, {sx - s, sy + s - i}, {sx + s, sy - s + i}, {sx + s, sy + s - i},
        };
        for (const auto& [x, y] : corners) {
            if (x < c.left || x >= c.right || y < c.top || y >= c.bottom)
                continue;
            const int64_t at = y * G3DFrameWidth + x;
            if (G3DZBuffer[at] <= depth)
                continue;
            G3DFrame[at] = colour;
            G3DZBuffer[at] = static_cast<uint16_t>(depth);
        }
    }
}

void ZVObject::SharedDrawTargetBracket(G3DCamera* camera, int32_t& distance, int32_t&, int32_t)
{
    MarkerPoint p;
    if (!camera || !ProjectMarker(camera, p))
        return;
    // The distance output is the length of the camera-space offset.
    distance = static_cast<int32_t>(static_cast<uint32_t>(p.length));
    int64_t sx = p.x, sy = p.y;
    const CvVariantTable& variant = CvGetVariantTable();
    const int32_t bracketTop = variant.bracketTop, bracketBottom = variant.bracketBottom;
    // In view means in front, not pinned to the left or right edge, and with y inside the variant
    // table's bracket band.
    const bool inView = p.nz >= kNearZ && sx != camera->Left && sx != camera->Right && sy >= bracketTop &&
                        sy <= bracketBottom;
    if (inView) {
        const uint16_t colour = BracketColour(*camera, sx, sy);
        const int64_t zs = p.view.z >> 7;
        if (zs <= 0)
            return;
        // The framing square has a half-size of Radius / zs, at least 6.
        ZvDrawSquareOutline(sx, sy, std::max<int64_t>(Radius / zs, 6), colour);
        return;
    }
    if (p.nz < kNearZ)
        sy = sy >= camera->CenterY ? bracketBottom : bracketTop;  // behind: at the top or bottom
    sx += camera->Left;
    sy = std::clamp<int64_t>(sy, bracketTop, bracketBottom);
    ZvDrawSquareOutline(sx, sy, 8, 0xFFFF);
}

// Nothing is drawn without bursts, speed or working systems. The billboard is built on the first
// draw and takes pBurstSprites; later draws reuse it.
void ZVObject::SharedDrawEngineBursts(G3DScene* scene, G3DCamera* camera)
{
    if (!Valid || !IsVisible || BurstNum == 0 || Speed == 0 || System == 0)
        return;
    if (!pBurstBillboard) {
        pBurstBillboard = std::make_unique<ZVBitmap>(nullptr, &Pos, nullptr, nullptr, BurstRadius, 1024, camera,
                                                     std::move(pBurstSprites), nullptr);
        pBurstBillboard->Alpha = 32;
    }
    ZVBitmap& b = *pBurstBillboard;
    G3DVector step(0, 0, -(BurstRadius >> 4));  // a sixteenth of the burst backwards
    step.Mul(Orientation);
    // BurstPos is read for at most four engines.
    const int engines = std::min(BurstNum, 4);
    for (int k = 0; k < engines; ++k) {
        G3DVector engine = BurstPos[k];
        engine.Mul(Orientation);
        G3DPosition p = G3DPosAddVec(Pos, engine);
        b.Scale = 1024;
        // For each engine the core is drawn at 2048 and then 1024 at the nozzle, then 11 draws
        // step backwards from there, shrinking by 42: 1024, 982, ... down to 604.
        for (int j = 0; j < 12; ++j) {
            b.Pos = p;
            if (j == 0) {
                b.Scale = 2048;  // the core, drawn large and then at the normal size
                b.Draw(scene, camera);
                b.Scale = 1024;
                continue;
            }
            b.Draw(scene, camera);
            p += step;
            b.Scale -= 42;
        }
    }
}

// A blip needs a non-zero radar colour, the object in range and not dying; the position points at
// the object's own ViewPos. Otherwise both outputs are cleared.
void ZVObject::GetRadarBlip(G3DVector** position, uint16_t* colour)
{
    if (RadarColor != 0 && InRange && !IsDying) {
        *position = &ViewPos;
        *colour = static_cast<uint16_t>(RadarColor);
        return;
    }
    *position = nullptr;
    *colour = 0;
}
