// A particle: a billboard without owner that drifts by its velocity, fades with its
// lifetime (alpha = lifetime / 2) and ends when the lifetime runs out.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/zvbitmap.h"

class ZVParticle : public ZVBitmap {
public:
    ZVParticle(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector& velocity,
               int32_t lifetime, int32_t size, int32_t scale, const G3DCamera* camera);

    // Moves by the velocity and counts the lifetime down by 1; when it has run out,
    // out of the effect list with 0; otherwise the sprite's alpha is lifetime >> 1 and
    // the billboard's update follows.
    int Update(G3DScene* scene, G3DCamera* camera) override;

    int32_t Lifetime;
    G3DVector Velocity;
};
