#include "game2/g3dskysphere.h"

#include <cmath>

#include "g3d/g3dangles.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"

namespace {

// The grid spans 571.5 G3DAngle units (about 50 degrees) in 8 steps, centred on the view.
constexpr double kSpan = 571.5033231989581;
constexpr double kHalfSpan = 285.75166159947906;
// Half a unit of the angles, added before they are cut to texels.
constexpr int32_t kHalfUnit = 0x8000;

// The 16.16 sine of an angle from the 2.30 sine table.
int32_t Sine(int32_t angle)
{
    return G3DSinTable[angle & 0xFFF] >> 14;
}

} // namespace

G3DSkySphere::G3DSkySphere(const char* materialName) : Material(G3DMaterialGet(materialName))
{
    Pos.Set(0, 0, 0);
    for (int j = 0; j < kSteps; ++j) {
        for (int i = 0; i < kSteps; ++i) {
            const int32_t x = Sine(StepAngle(j)), y = Sine(StepAngle(i));
            const int64_t rest = 0x10000 - ((int64_t(x) * x) >> 16) - ((int64_t(y) * y) >> 16);
            Grid[j * kSteps + i] = G3DVector(x, y, G3DFixSqrt(static_cast<int32_t>(rest)));
        }
    }
}

int32_t G3DSkySphere::StepAngle(int step)
{
    return static_cast<int32_t>(std::trunc(step * kSpan / 8 - kHalfSpan));
}

void G3DSkySphere::Corners(const G3DCamera& camera, int32_t* u, int32_t* v) const
{
    // View to world: the transpose of the camera's world-to-view matrix.
    G3DMatrix toWorld;
    G3DMatTransposeTo(toWorld, camera.ViewMatrix);
    for (int j = 0; j < kCorners; ++j) {
        for (int i = 0; i < kCorners; ++i) {
            G3DVector d = Grid[j * kSteps + i];
            d.Mul(toWorld);
            const int32_t s = G3DAngle2D(-d.x, d.z) + kHalfUnit;
            const int32_t t = G3DArcSinAngle(-d.y) + kHalfUnit;
            u[j * kCorners + i] = (s >> 7) / 4096 + 512;
            v[j * kCorners + i] = (t >> 8) / 2048;
        }
    }
}

void G3DSkySphere::Draw(G3DScene*, G3DCamera* camera)
{
    int32_t u[kCorners * kCorners], v[kCorners * kCorners];
    Corners(*camera, u, v);
    G3DRaster::DrawSkySphere(u, v, Material);
}
