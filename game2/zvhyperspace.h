// The second game's hyperspace object: it keeps the streak origin of the shared one
// but draws nothing; the background's tunnel is the picture of hyperspace.
#pragma once

#include "objects/zvhyperspace.h"

namespace game2 {

class ZVHyperspace : public ::ZVHyperspace {
public:
    // The streak origin (the camera position times 16, z modulo 128.0, plus the
    // player's velocity times 800.0) into Origin; nothing is drawn.
    void Draw(G3DScene* scene, G3DCamera* camera) override;

    G3DVector Origin{0, 0, 0};
};

}  // namespace game2
