// The large ship: it flies straight on unless a script sends it to an object or into
// hyperspace, may spin about its own axes, defends itself with turret guns fixed on
// hull vertices chosen by a seed, flashes its shield where a hit lands and destroys
// anything that rams it.
#pragma once

#include <cstdint>

#include "objects/zvfighter.h"

class ZVCapitalShip : public ZVFighter {
public:
    static constexpr int32_t TurretRange = 0x2E0000;   // 46.0, Manhattan, plus the radius
    static constexpr int32_t SearchTicks = 5;          // turret target search interval
    static constexpr int32_t ArrivalDistance = 0x30000; // 3.0

    // Keeps its course; laser bolts test it against its mesh; collisions stay on while
    // it explodes.
    ZVCapitalShip();

    // One tick: spin; unless disabled the hyperspace steps, the fly-to step, the
    // turrets and straight flight; then the life step. 0 once gone.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // The destroyed event forgets the turret target and the last attacker; every other
    // event as for any object (no dodging).
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // A hit the shield holds flashes there (when a ShieldHit sprite is set), then the
    // damage as for any object.
    void OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact) override;
    // Rotation (three reals) and GunSeed; the rest as for fighters.
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;
    // Whatever rams the ship takes the largest int as hull damage.
    int GetCollisionDamage(int& flag) override;

    // Flies to pTarget; within 3.0 the state becomes cruise and the arrival events
    // fire. Without a target it only flies on.
    void AiFlyToTarget(ZVScene* scene) override;
    // One turret shot every FireRate / GunNum ticks at a member of the enemy group in
    // range, the guns in turn, led and scattered.
    void FireTurrets(ZVScene* scene);
    // The hull offset (ship axes) of gun `gun` for the seed: the same vertex on every
    // call; the centre when the first mesh has no vertex.
    G3DVector GunVertex(int32_t gun) const;

    ZVHandle<ZVObject> pTurretTarget;       // null once gone
    int32_t Rotation[3] = {0, 0, 0};        // spin per tick, G3DAngle << 16
    uint32_t GunSeed = 0;
};
