/*
 * Each update of the hit flash sets alpha from the counter, takes 4 off, and removes the effect at
 * 0; otherwise it advances the sprite phase and then runs the billboard update.
 */
#include "objects/zvshieldhit.h"

#include <algorithm>

#include "base/sprites/cvsprite.h"
#include "objects/zveffecthost.h"

ZVShieldHit::ZVShieldHit(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector* offset,
                         ZVObject* owner, int32_t size, int32_t scale, const G3DCamera* camera)
    : ZVBitmap(std::move(sprite), position, offset, owner, size, scale, camera, nullptr, nullptr)
{
}

int ZVShieldHit::Update(G3DScene* scene, G3DCamera* camera)
{
    const int32_t c = Counter;
    // The counter values 64, 60, 56, 52 and 48 give 24, 30, 36, 42 and 48, shown as 32, 32, 36, 42
    // and 48 once raised to at least 32.
    const int32_t a = c > 48 ? ((80 - c) * 3) / 2 : c;
    if (Sprite)
        Sprite->SetAlpha(static_cast<uint32_t>(std::max(a, 32)));
    Counter -= 4;
    if (Counter == 0) {
        ZvRemoveEffect(scene, this);
        return 0;
    }
    if (Sprite)
        Sprite->SetPhase(((64 - Counter) * 5) / 64);
    return ZVBitmap::Update(scene, camera);
}
