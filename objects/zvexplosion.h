// Explosions: a billboard that grows and fades while its sprite's animation runs and
// ends with the animation, optionally telling everyone (event 7) that it has finished;
// and its variant that plays a positional sound for as long as it lives.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/zvbitmap.h"

class ZVExplosion : public ZVBitmap {
public:
    // The billboard part with no sprite set; the sprite's alpha starts at 32. An
    // explosion without a sprite has no animation and ends at its first update.
    ZVExplosion(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector* offset,
                ZVObject* owner, int32_t size, int32_t scale, int32_t countdown, const G3DCamera* camera,
                int32_t scaleStep, int32_t fadeStep, const char* animation, int32_t notify);

    // Grows by the scale step, fades by the fade step (down to 0), counts down; while
    // the animation runs, the billboard's update; once it has ended, event 7 when
    // notifying, out of the effect list, 0.
    int Update(G3DScene* scene, G3DCamera* camera) override;

    int32_t Countdown;
    int32_t ScaleStep;
    int32_t FadeStep;
    int32_t Notify;
};

class ZVExplosionWithSnd : public ZVExplosion {
public:
    // An explosion at a fixed point (no owner) that starts the sound at its place in
    // the scene when made.
    ZVExplosionWithSnd(G3DScene* scene, std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position,
                       int32_t size, int32_t scale, int32_t countdown, const G3DCamera* camera, int32_t scaleStep,
                       int32_t fadeStep, const char* animation, int32_t notify, const char* sound, int32_t volume);

    // The explosion's update, then the sound's volume for the explosion's distance.
    int Update(G3DScene* scene, G3DCamera* camera) override;

    int32_t Channel = -1;
    int32_t Volume;
};
