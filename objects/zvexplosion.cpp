/*
 * Drives billboard explosions. Each update grows and fades the sprite; once its animation has
 * ended, it optionally broadcasts event 7, unlinks the effect and returns 0. The sound variant
 * starts its sound when built and refreshes the volume after every update, the last one included.
 */
#include "objects/zvexplosion.h"

#include "base/sprites/cvsprite.h"
#include "objects/zveffecthost.h"

ZVExplosion::ZVExplosion(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector* offset,
                         ZVObject* owner, int32_t size, int32_t scale, int32_t countdown, const G3DCamera* camera,
                         int32_t scaleStep, int32_t fadeStep, const char* animation, int32_t notify)
    : ZVBitmap(std::move(sprite), position, offset, owner, size, scale, camera, nullptr, animation),
      Countdown(countdown), ScaleStep(scaleStep), FadeStep(fadeStep), Notify(notify)
{
    if (Sprite)
        Sprite->SetAlpha(32);
}

int ZVExplosion::Update(G3DScene* scene, G3DCamera* camera)
{
    Scale += ScaleStep;
    if (Sprite) {
        // The alpha is a byte: a result that reads negative as a signed byte is 0.
        const auto faded = static_cast<int8_t>(static_cast<uint8_t>(Sprite->Alpha - FadeStep));
        // From alpha 32 with a fade step of 12 the alpha goes 20, then 8. Next, 8 - 12 wraps to
        // 0xFC, reads as -4 and is clamped to 0.
        Sprite->SetAlpha(faded < 0 ? 0u : static_cast<uint32_t>(faded));
    }
    // Stops at 0 instead of wrapping. The end comes from the animation, not from this count.
    if (Countdown != 0)
        --Countdown;
    if (Sprite && Sprite->Anim != -1)
        return ZVBitmap::Update(scene, camera);
    // Sent while the effect is still listed, with the effect itself as the event's object.
    if (Notify)
        ZvBroadcastEffectEvent(scene, 7, this);
    ZvRemoveEffect(scene, this);
    return 0;
}

ZVExplosionWithSnd::ZVExplosionWithSnd(G3DScene* scene, std::unique_ptr<CVSPRITE> sprite,
                                       const G3DPosition* position, int32_t size, int32_t scale, int32_t countdown,
                                       const G3DCamera* camera, int32_t scaleStep, int32_t fadeStep,
                                       const char* animation, int32_t notify, const char* sound, int32_t volume)
    : ZVExplosion(std::move(sprite), position, nullptr, nullptr, size, scale, countdown, camera, scaleStep, fadeStep,
                  animation, notify),
      Volume(volume)
{
    Channel = ZvPlayEffectSound(scene, this, sound, volume);
}

int ZVExplosionWithSnd::Update(G3DScene* scene, G3DCamera* camera)
{
    const int result = ZVExplosion::Update(scene, camera);
    ZvUpdateEffectSound(scene, this, Channel, Volume);
    return result;
}
