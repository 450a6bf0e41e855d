// The second game's space dust: the shared dust field drawn as 2 x 2 blocks through
// the second game's projection (divisor view z >> 9, nothing at 512 or nearer), white
// near the eye toward grey with distance.
#pragma once

#include <cstdint>

#include "g3d/g3dcamera.h"
#include "objects/zvdrift.h"

namespace game2 {

// The dust's projection: v = matrix x point; out z = v.z; beyond view z 512 the
// screen point is v / (v.z >> 9) around the camera's centre (else x and y stay).
void ZvProjectDust(const G3DCamera& camera, const G3DVector& point, G3DPoint& out, const G3DMatrix& matrix);

class ZVDrift : public ::ZVDrift {
public:
    // Each point folded around the origin (ZvDriftOrigin, ZvDriftFold), projected, and drawn inside the camera's
    // right and bottom bounds (never on column or row 0) as a 2 x 2 block whose
    // pixels are depth-tested one by one and write their depth.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
};

}  // namespace game2
