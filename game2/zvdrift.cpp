/*
 * Projects each dust point to the screen with the second game's divisor and plots it as a 2 x 2
 * depth-tested block in the shared frame and z-buffer, greyer with distance.
 */
#include "game2/zvdrift.h"

#include <algorithm>

#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"

namespace game2 {

namespace {

constexpr int32_t kNear = 512;
constexpr int32_t kShift = 9;
constexpr int32_t kFarZ = 0x80000;    // 8.0: from here on the greyest step
constexpr int32_t kFarFade = 31;
constexpr int32_t kWhite = 0xFFDF;    // 65503
constexpr int32_t kGreyStep = 0x0841; // 2113: one step of each channel

}  // namespace

void ZvProjectDust(const G3DCamera& camera, const G3DVector& point, G3DPoint& out, const G3DMatrix& matrix)
{
    G3DVector v = point;
    v.Mul(matrix);
    out.z = v.z;
    // At view z 512 or nearer, x and y are left as they were given, so the caller must reject such
    // points by their z.
    if (v.z <= kNear)
        return;
    // Since z is above 512 here, d is at least 1. For example, z 1024 gives d 2, so x becomes v.x
    // / 2 around CenterX.
    const int32_t d = v.z >> kShift;
    out.x = G3DWrapAdd(v.x / d, camera.CenterX);
    out.y = G3DWrapAdd(v.y / d, camera.CenterY);
}

void ZVDrift::Draw(G3DScene*, G3DCamera* camera)
{
    const G3DVector c = ZvDriftOrigin(camera->Pos);
    const int32_t right = std::min<int32_t>(camera->Right, G3DFrameWidth);
    const int32_t bottom = std::min<int32_t>(camera->Bottom, G3DFrameHeight);
    for (int32_t i = 0; i < Count; ++i) {
        const G3DVector q = ZvDriftFold(Points[i], c);
        // Zeroed so that a point the projection leaves at z 0 fails the near test.
        G3DPoint s{0, 0, 0};
        ZvProjectDust(*camera, q, s, camera->ViewMatrix);
        if (s.z <= kNear || s.x <= 0 || s.x >= right || s.y <= 0 || s.y >= bottom)
            continue;
        // Below 0x80000 the fade is z >> 14. For example, z 0x40000 gives 16 and colour 0xFFDF -
        // 16 * 0x0841 = 0x7BCF. From 0x80000 on, the fade stays 31.
        const int32_t fade = s.z < kFarZ ? s.z >> 14 : kFarFade;
        const auto colour = static_cast<uint16_t>(kWhite - fade * kGreyStep);
        const auto depth = static_cast<uint16_t>(s.z >> 10);
        for (int32_t dy = 0; dy < 2; ++dy)
            for (int32_t dx = 0; dx < 2; ++dx) {
                const int32_t x = s.x + dx, y = s.y + dy;
                // Block pixels past the right or bottom bound are dropped; the block only grows
                // right and down from the point.
                if (x >= right || y >= bottom)
                    continue;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(x);
                if ((s.z >> 10) >= G3DZBuffer[at])
                    continue;
                G3DFrame[at] = colour;
                G3DZBuffer[at] = depth;
            }
    }
}

}  // namespace game2
