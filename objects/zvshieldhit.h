// The short flash shown where a capital ship's shield is hit: sixteen updates that
// step the sprite through phases 0 to 4 while its alpha swells and settles.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/zvbitmap.h"

class ZVShieldHit : public ZVBitmap {
public:
    // The billboard part with no set and no animation; the counter starts at 64.
    ZVShieldHit(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector* offset,
                ZVObject* owner, int32_t size, int32_t scale, const G3DCamera* camera);

    // Alpha from the counter (at least 32), the counter down by 4; at 0 out of the
    // effect list with 0, otherwise the phase (64 - counter) * 5 / 64 and the
    // billboard's update.
    int Update(G3DScene* scene, G3DCamera* camera) override;

    int32_t Counter = 64;
};
