// The game's laser bolts: a two-unit beam that flies straight from its shooter, hits
// at most one game object (a ray against the sphere, or every second tick a segment
// against the collision mesh), damages it through its hit handler and vanishes after
// one more draw where it hit, or when its time to live runs out.
#pragma once

#include <cstdint>

#include "g3d/g3dlaser.h"
#include "objects/zvhandle.h"

class ZVObject;

// Bolts that hit something, over the whole run (with LaserShots, the hit percentage).
extern int32_t LaserHits;

// The game's side of the engine's bolt; it adds nothing.
class ZVAbstractLaser : public G3DLaser {
public:
    using G3DLaser::G3DLaser;
};

class ZVLaser : public ZVAbstractLaser {
public:
    // A bolt from -direction to +direction around the position, moving by
    // direction * speed per tick. The shooter is held weakly: a bolt may outlive it.
    ZVLaser(ZVObject* shooter, const G3DPosition& position, const G3DVector& direction, uint32_t colour,
            int32_t speed, int32_t timeToLive, int32_t power, int32_t laserDamage);

    // A finished bolt leaves the scene (0); a bolt that hit waits for its last draw;
    // otherwise it moves, tests for a hit and ages, leaving the scene (0) when its age
    // reaches the time to live.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // The beam; a bolt that hit is finished by this draw.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // The first game object in list order that the beam meets is hit: it hears who
    // attacked it, the player's bolt makes it the player's target, and it takes the
    // damage with the impact point in its own axes. Always 1.
    virtual int HitTest(G3DScene* scene, G3DCamera* camera);

    int32_t Speed;
    ZVHandle<ZVObject> Shooter;   // null once the shooter is gone
    G3DVector Direction;
    G3DVector Velocity;
    int32_t Age = 0;
    int32_t TimeToLive;           // 0 or less: never expires by age
    int32_t Power;
    int32_t Hit = 0;
    int32_t Finished = 0;
    int32_t LaserDamage;          // the shooter's IsLaserHit: 1 hull, 0 system damage

private:
    // Takes the bolt out of the scene's laser list.
    void Leave(G3DScene* scene);
};
