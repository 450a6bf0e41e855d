// The missile: a short-lived object that flies along its nose at its speed, steers
// toward an intercept course on its target when launched with a lock, and explodes
// when its time runs out or when it touches something, dealing ExplosionPower to
// what it rams. It can be drawn as a sprite instead of a model.
#pragma once

#include <cstdint>

#include "objects/zvbitmap.h"
#include "objects/zvhandle.h"
#include "objects/zvobject.h"

class ZVRocket : public ZVObject {
public:
    // Collides but is never tested by laser bolts nor steered around; 130 ticks to live.
    ZVRocket();

    // TTL down by one (at or below 0 the rocket explodes), the lead steering while it
    // homes on a target, the straight flight and the life step. 0 once it has gone.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // A hit or a collision makes it explode on its next update; the destroyed event of
    // its target drops the target. Other events as for every object. Always 1.
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // ExplosionPower of the rocket's hit kind; ramming drops the target.
    int GetCollisionDamage(int& flag) override;
    // Model (radius 1.0 after it), ExplosionPower, TTL and RocketSpr (three sprite
    // names, small to large); the others as for every object.
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;

    void SetTarget(ZVObject* target) { pTarget = target; }
    void SetSteerDir(const G3DVector& direction) { SteerDir = direction; }
    // Turns toward SteerDir about the rocket's own y axis, then its x axis, each by at
    // most its limit; a rocket never rolls.
    void Steer();

    G3DVector SteerDir{0, 0, 0};   // wanted flight direction, unit vector in world space
    ZVHandle<ZVObject> pTarget;    // null once gone
    int32_t ExplosionPower = 0;
    int32_t TTL = 130;
    int32_t Homing = 0;            // 1: steers toward the target (launched with a lock)
    ZVHandle<ZVBitmap> pBurst;     // the sprite that draws the rocket (the scene's effect)
};
