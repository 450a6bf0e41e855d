#include "g3d/g3dlaser.h"

#include <algorithm>

#include "base/libc/cvvariant.h"
#include "base/libc/g3dfixsqrt.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "g3d/g3dwrap.h"

namespace {

// Screen columns a bolt's ends must lie within (the rows: RowLimit).
constexpr int32_t kScreenLimit = 400;
// The side cone applies beyond this view z (5.0).
constexpr int32_t kConeStart = 0x50000;
// The view z a start behind the eye is moved up to (0.25).
constexpr int32_t kMovedStartZ = 0x4000;
// The half-width in pixels at view z 512 raw units and below.
constexpr double kHalfWidth = 1024.0;

bool OffScreen(int32_t c, int32_t limit)
{
    return c < -limit || c > limit;
}

// The half-width offset for an end at view z: one component of the beam's unit normal.
int32_t Offset(double unit, int32_t z)
{
    return static_cast<int32_t>(unit * kHalfWidth / std::max(z / 512, 1));
}

} // namespace

G3DLaser::G3DLaser(const G3DVector& start, const G3DVector& end, uint32_t colourBytes)
    : Start(start), End(end), Colour(ColourFromBytes(colourBytes)), PixelRight(G3DFrameWidth),
      PixelBottom(std::min(CvGetVariantTable().laserPixelBottom, G3DFrameHeight)),
      RowLimit(CvGetVariantTable().laserEndRowLimit)
{
    Pos.Set(0, 0, 0);
}

int32_t G3DLaser::ColourFromBytes(uint32_t colourBytes)
{
    const int32_t blue = (colourBytes >> 8) & 0xFF, green = (colourBytes >> 16) & 0xFF,
                  red = (colourBytes >> 24) & 0xFF;
    const int32_t g = green == 0 ? 1 : 2 * green;
    return red * 2048 + g * 32 + blue;
}

int64_t G3DLaser::FastRoot64(int64_t x)
{
    if (x < (int64_t(1) << 31))
        return G3DFixSqrtFast(static_cast<int32_t>(x));
    return FastRoot64(x >> 8) << 4;
}

void G3DLaser::Draw(G3DScene*, G3DCamera* camera)
{
    G3DVector c;
    c.SetPosition(G3DPosSub(Pos, camera->Pos));
    c.MulFast(camera->ViewMatrix);
    if (c.z < -camera->NearZ)
        return;
    if (c.z > kConeStart && (G3DAbs(c.x) > c.z >> 1 || G3DAbs(c.y) > c.z >> 1))
        return;

    G3DPoint p0{0, 0, 0}, p1{0, 0, 0};
    G3DVector s = Start, e = End;
    camera->Project(s, p0, camera->ViewMatrix, c);
    camera->Project(e, p1, camera->ViewMatrix, c);
    if (p1.z > kMovedStartZ && p0.z < camera->NearZ) {
        // Along the beam from the end to where it crosses view z 0.25.
        s = G3DVecAdd(e, G3DVecDiv(G3DVecScale(G3DVecSub(s, e), e.z - kMovedStartZ), e.z - s.z));
        camera->ProjectPoint(s, p0);
    }
    if (OffScreen(p0.x, kScreenLimit) || OffScreen(p0.y, RowLimit) || OffScreen(p1.x, kScreenLimit) ||
        OffScreen(p1.y, RowLimit))
        return;
    const int64_t dx = p1.x - p0.x, ny = p0.y - p1.y;
    const double length = static_cast<double>(FastRoot64((ny * ny + dx * dx) << 16)) / 65536.0;
    if (p0.z <= camera->NearZ || p1.z <= camera->NearZ)
        return;

    // The beam's unit normal on the screen; ends on one pixel have none.
    const double nx = length > 0 ? static_cast<double>(ny) / length : 0.0;
    const double nyUnit = length > 0 ? static_cast<double>(dx) / length : 0.0;
    const int32_t ax = Offset(nx, p0.z), ay = Offset(nyUnit, p0.z);
    const int32_t bx = Offset(nx, p1.z), by = Offset(nyUnit, p1.z);

    if (p0.x == p1.x && p0.y == p1.y && ax == bx && ay == by && p0.x > 0 && p0.x < PixelRight && p0.y > 0 &&
        p0.y < PixelBottom) {
        const size_t p = static_cast<size_t>(p0.y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(p0.x);
        const int32_t depth = p0.z >> 10;
        if (G3DZBuffer[p] > depth) {
            G3DFrame[p] = static_cast<uint16_t>(G3DWrapMul(Colour, 31));
            G3DZBuffer[p] = static_cast<uint16_t>(depth);
        }
        return;
    }
    const G3DScreenVertex a{p0.x + ax, p0.y + ay, 0, 0, p0.z, 0};
    const G3DScreenVertex b{p1.x + bx, p1.y + by, 0, 0, p1.z, 0};
    const G3DScreenVertex cc{p1.x - bx, p1.y - by, 0, 255, p1.z, 0};
    const G3DScreenVertex d{p0.x - ax, p0.y - ay, 0, 255, p0.z, 0};
    G3DRaster::DrawTriLaser(&a, &b, &d, Colour);
    G3DRaster::DrawTriLaser(&b, &cc, &d, Colour);
}
