/*
 * A particle billboard made with no owner or burst sprites. The constructor sets the sprite's
 * alpha to half the starting lifetime, or 0 if that lifetime is not positive. Each update moves it
 * and counts it down, and removes it at zero.
 */
#include "objects/zvparticle.h"

#include "base/sprites/cvsprite.h"
#include "objects/zveffecthost.h"

ZVParticle::ZVParticle(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector& velocity,
                       int32_t lifetime, int32_t size, int32_t scale, const G3DCamera* camera)
    : ZVBitmap(std::move(sprite), position, nullptr, nullptr, size, scale, camera, nullptr, nullptr),
      Lifetime(lifetime), Velocity(velocity)
{
    if (Sprite)
        Sprite->SetAlpha(static_cast<uint32_t>(Lifetime > 0 ? Lifetime >> 1 : 0) & 0xFF);
}

int ZVParticle::Update(G3DScene* scene, G3DCamera* camera)
{
    Pos += Velocity;
    --Lifetime;
    if (Lifetime <= 0) {
        ZvRemoveEffect(scene, this);
        return 0;
    }
    if (Sprite)
        Sprite->SetAlpha(static_cast<uint32_t>(Lifetime >> 1) & 0xFF);
    return ZVBitmap::Update(scene, camera);
}
