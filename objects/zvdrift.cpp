/*
 * Scatters fixed random points in an 8.0 cube and, on each draw, re-centres the cube on the eye.
 * The doubled camera position, reduced into the cube, is the origin. Each point's offset from it
 * is folded per axis into -4.0 .. 4.0, projected, and written straight into the frame and depth
 * buffers.
 */
#include "objects/zvdrift.h"

#include <algorithm>

#include "base/libc/cvrandom.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"

namespace {

constexpr int32_t kSide = 0x80000;  // 8.0
constexpr int32_t kHalf = 0x40000;  // 4.0

// The remainder modulo 8.0 moved into [0, 8.0).
int32_t IntoCube(int32_t v)
{
    // C++ % keeps the sign of v: v = -1.0 gives r = -1.0, which is raised to 7.0.
    const int32_t r = v % kSide;
    return r < 0 ? r + kSide : r;
}

// A difference of two values in [0, 8.0) brought into [-4.0, 4.0].
int32_t Wrap(int32_t d)
{
    // Both inputs lie in [0, 8.0), so one shift of 8.0 is enough: 7.0 - 1.0 = 6.0 becomes -2.0.
    if (d > kHalf)
        return d - kSide;
    if (d < -kHalf)
        return d + kSide;
    return d;
}

}  // namespace

G3DVector ZvDriftOrigin(const G3DPosition& camera)
{
    G3DVector c;
    c.SetPosition(camera);
    return G3DVector(IntoCube(G3DWrapShl(c.x, 1)), IntoCube(G3DWrapShl(c.y, 1)), IntoCube(G3DWrapShl(c.z, 1)));
}

G3DVector ZvDriftFold(const G3DVector& point, const G3DVector& origin)
{
    return G3DVector(Wrap(point.x - origin.x), Wrap(point.y - origin.y), Wrap(point.z - origin.z));
}

ZVDrift::ZVDrift() : Points(std::make_unique<G3DVector[]>(ZVDRIFT_POINTS))
{
    for (int32_t i = 0; i < Count; ++i) {
        const int32_t z = CvRand() << 4;
        const int32_t y = CvRand() << 4;
        const int32_t x = CvRand() << 4;
        Points[i].Set(x, y, z);
    }
}

void ZVDrift::Draw(G3DScene*, G3DCamera* camera)
{
    const G3DMatrix& m = camera->ViewMatrix;
    const G3DVector c = ZvDriftOrigin(camera->Pos);
    // Column 0 and row 0 are never drawn; the right and bottom stay inside the frame.
    const int32_t right = std::min<int32_t>(camera->Right, G3DFrameWidth);
    const int32_t bottom = std::min<int32_t>(camera->Bottom, G3DFrameHeight);
    for (int32_t i = 0; i < Count; ++i) {
        G3DVector q = ZvDriftFold(Points[i], c);
        G3DPoint s{0, 0, 0};
        camera->ProjectRotated(q, s, m);
        if (s.z <= 256 || s.x <= 0 || s.x >= right || s.y <= 0 || s.y >= bottom)
            continue;
        const size_t at = static_cast<size_t>(s.y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(s.x);
        const int32_t depth = s.z >> 10;
        // A smaller depth is nearer. Writing the depth lets later drawing test against the dust.
        if (depth >= G3DZBuffer[at])
            continue;
        // One brightness step per 0x4000 of projected z: z below 0x4000 gives 31 * 0x0841 =
        // 0xFFDF, and 0x7C000 or more gives 0.
        const int32_t e = std::min(s.z >> 14, 31);
        G3DFrame[at] = static_cast<uint16_t>((31 - e) * 0x0841);
        G3DZBuffer[at] = static_cast<uint16_t>(depth);
    }
}

int ZVDrift::OnEvent(G3DScene*, int, int, int, G3DObject*)
{
    return 1;
}

int ZVDrift::Update(G3DScene*, G3DCamera*)
{
    return 1;
}
