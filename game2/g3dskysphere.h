// A sky painted on a sphere around the eye: one material mapped onto the view through
// a 9 x 9 grid of view directions (about 25 degrees to each side of the view's
// centre), each turned into world space with the camera's orientation and read as a
// heading (u, one turn across 512 texels) and an elevation (v) on the material. No
// screen constructs it; the battle background is drawn otherwise.
#pragma once

#include <cstdint>

#include "g3d/g3dobject.h"
#include "g3d/g3dvector.h"

class G3DSkySphere : public G3DObject {
public:
    // Grid corners per side; the grid holds one step more each way.
    static constexpr int kCorners = 9;
    static constexpr int kSteps = 10;

    // The material of that name from the material registry (-1 when it does not load)
    // and the grid of view directions.
    explicit G3DSkySphere(const char* materialName);

    // The angle of grid step 0 to 9 in G3DAngle units: -285 at step 0, 0 at 4, 285 at 8
    // and 357 at 9 (one step beyond the drawn corners).
    static int32_t StepAngle(int step);
    // The texture coordinates of the 9 x 9 corners for the camera: u and v of corner
    // (azimuth step j, elevation step i) at [j * 9 + i]. The camera is not changed.
    void Corners(const G3DCamera& camera, int32_t* u, int32_t* v) const;

    // The corners' coordinates drawn by the rasterizer's sky grid drawer.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    void OnAdd() override {}

    int32_t Material;
    // View directions (16.16), [j * 10 + i] for azimuth step j and elevation step i.
    G3DVector Grid[kSteps * kSteps];
};
