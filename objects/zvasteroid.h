// A rock that spins at constant rates about its three axes and otherwise flies,
// takes hits and dies as any object.
#pragma once

#include <cstdint>

#include "objects/zvobject.h"

class ZVAsteroid : public ZVObject {
public:
    // Unturned, hit by lasers against its collision mesh, short death.
    ZVAsteroid();

    // Adds the spins to the angles and rebuilds the orientation from them, then the
    // tick of any object.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // Rotation (three reals, G3DAngle units per tick) sets the spins; every other
    // property as for any object.
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;

    int32_t SpinX = 0, SpinY = 0, SpinZ = 0;  // G3DAngle << 16 per tick
};
