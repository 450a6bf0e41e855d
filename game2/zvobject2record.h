// The members the second game adds to every game object: one record per object,
// made by the second game's object rules (zvobject2rules.h) and owned by the object.
// Flags are 0 or 1.
#pragma once

#include <cstdint>
#include <memory>

#include "g3d/g3dvector.h"
#include "objects/zvbitmap.h"
#include "objects/zvobjectrules.h"
#include "objects/zvspriteset.h"

class ZVObject;

namespace game2 {

// The number of blink lights an object has.
constexpr int ZV_BLINK_LIGHTS = 4;
// A blink timer at or below this is the light's opacity; above it, dark frames to wait.
constexpr int32_t ZV_BLINK_FULL = 32;

// TargetType values.
enum ZVTargetType : int32_t {
    ZVTARGET_NONE = 0,
    ZVTARGET_HOSTILE = 1,  // the aim assist and the automatic target take it
    ZVTARGET_KIND2 = 2,
    ZVTARGET_KIND3 = 3,
};

// LastAttackWeapon values.
enum ZVAttackWeapon : int32_t {
    ZVATTACK_NONE = 0,
    ZVATTACK_HIT = 1,        // a laser hit
    ZVATTACK_COLLISION = 2,  // a missile or a ram
};

class ZVObjectRecord2 : public ZVObjectRecord {
public:
    // The billboard that draws every blink light, made on first use from pBlinkSet
    // (which it then owns); replacing the set drops the billboard too.
    std::unique_ptr<ZVBitmap> pBlinkSprite;
    std::unique_ptr<ZVSpriteSet> pBlinkSet;
    int32_t BlinkRadius = 0;                     // 16.16
    int32_t BlinkNum = 0;                        // lights in use, 0 to ZV_BLINK_LIGHTS
    int32_t BlinkDelay[ZV_BLINK_LIGHTS] = {};    // frames before the first blink
    int32_t BlinkPause[ZV_BLINK_LIGHTS] = {};    // dark frames between blinks
    int32_t BlinkTimer[ZV_BLINK_LIGHTS] = {ZV_BLINK_FULL, ZV_BLINK_FULL, ZV_BLINK_FULL, ZV_BLINK_FULL};
    int32_t BlinkDelta = 4;                      // opacity lost per frame while fading
    G3DVector BlinkPos[ZV_BLINK_LIGHTS] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};  // object frame
    int32_t PlayerCanShootMe = 1;
    int32_t TargetType = ZVTARGET_NONE;          // a ZVTargetType
    int32_t CollisionDamage = -1;                // -1: the default rule
    int32_t CanUseWeapons = 1;                   // 0: the ship does not fire
    int32_t bIsPlayer = 0;
    int32_t LastAttackWeapon = ZVATTACK_NONE;    // a ZVAttackWeapon
    int32_t bDisabledFired = 0;                  // the ShipDisabled events have fired
    int32_t bNoKillCredit = 0;                   // never counted as a kill
    int32_t PlayerKillMe = 0;                    // the player destroyed it
    int32_t bRamProof = 0;                       // a ram by the player does not kill it; long death
    int32_t bScaleByDifficulty = 0;              // template values grow with the difficulty
    int32_t NotCollide = 0;                      // the collision pass ignores its contacts
    int32_t bIsMissile = 0;
    int32_t bTargetInSight = 0;
    int32_t Invulnerable = 0;                    // hits and rams do no damage
    int32_t RotationRate[3] = {0, 0, 0};         // 16.16 G3DAngle units per frame about x, y, z
    int32_t bRotating = 0;                       // a rate was set non-zero (never cleared)
    int32_t bFireLatch = 0;
};

// The record of an object that follows the second game's rules, else null.
ZVObjectRecord2* Record2(ZVObject& object);
const ZVObjectRecord2* Record2(const ZVObject& object);

}  // namespace game2
