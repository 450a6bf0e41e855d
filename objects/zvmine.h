// A stationary gun platform: it looks for a member of its enemy group, turns toward
// an intercept course on it with a fighter's bank-and-pull steering, fires when
// aligned and close, flashes its shield when a hit is absorbed, and when destroyed
// tumbles through small explosions over its hull before a final one removes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "g3d/g3dposition.h"
#include "objects/zvbitmap.h"
#include "objects/zvhandle.h"
#include "objects/zvobject.h"

class ZVMine : public ZVObject {
public:
    static constexpr int32_t RetargetTicks = 250;
    static constexpr int32_t FireDistance = 0x210000;    // 33.0
    static constexpr int32_t AlignDistance = 7864300;    // just under 120.0
    static constexpr int32_t AlignCone = 6799;
    static constexpr int32_t SearchRange = 0x640000;     // 100.0
    static constexpr int32_t FireBit = 2;

    ZVMine();

    // One tick: the death sequence while dying; otherwise, unless disabled, the
    // target search, aiming and firing; then the life step. 0 once finished.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // A hit the shield absorbs starts the flash; the target's destruction clears it
    // and the fire bit; then the object's own handling.
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // The model, then the shield flash (48 down by 4 per frame, alpha level * 32 / 48).
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // ExplosionRadius (also the flash's size), TargetObj, ShieldHit, LaserSound; every
    // other property as for any object.
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;
    // Blows up at once. Nothing marks a mine as a pick-up, so nothing calls it.
    void OnPickedUp(G3DScene* scene, ZVObject* picker) override;

    // Searches the enemy group when the timer has run out (every 250 ticks).
    void Retarget(ZVScene* scene);
    // Aims at the target's lead point; the fire bit follows the alignment.
    void AimAndAttack(G3DScene* scene);
    // Rolls and pitches toward SteerDir; 0 when aligned.
    int Aim();
    void SetTarget(ZVObject* target);
    void SetSteerPoint(const G3DVector& direction);
    // One tick of the death: drift when not disabled, tumble, small explosions over
    // the hull every third tick below 100, the final one at 110, gone at 150 (0).
    int DeathSequence(G3DScene* scene, G3DCamera* camera);

    G3DVector SteerDir{0, 0, 0};
    ZVHandle<ZVObject> pTarget;              // null once the target is gone
    std::wstring LaserSound;
    int32_t AIFlags = 0;
    int32_t FlashLevel = 0;
    int32_t DeathFrame = 0;
    int32_t FlashTrigger = 0;
    std::unique_ptr<ZVBitmap> pShieldHit;
    int32_t TargetDist = 0;                  // 16.16
    int32_t LeadValid = 0;
    int32_t RetargetTimer = 1;
};
