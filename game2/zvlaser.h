// The second game's laser bolt: its hit test searches the scene's z-sorted table of
// laser-hittable objects near the bolt instead of walking the object list.
#pragma once

#include "objects/zvlaser.h"

namespace game2 {

class ZVLaser : public ::ZVLaser {
public:
    using ::ZVLaser::ZVLaser;

    // Tests the table's entries within 5 units of the bolt's whole-unit position
    // (|dz| < 5 to start, <= 5 to go on, |dx| <= 5, |dy| < 6), skipping the shooter:
    // spheres by the ray, meshes by the segment on odd ages; the first hit wins. A hit
    // ends the bolt, counts, tells the object who attacked it (bolts with the hit flag)
    // and damages its hull (hit flag) or system at the offset. Always 1.
    int HitTest(G3DScene* scene, G3DCamera* camera) override;
};

}  // namespace game2
