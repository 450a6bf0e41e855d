// The player's ship. It runs no AI: the battle screen hands it game keys, the stylus
// deflection, a throttle value and fire buttons, and it turns, accelerates, fires its
// four weapon bays, locks missiles on, jumps through hyperspace and, once destroyed,
// flies the death camera and ends the mission. Life values scale with the difficulty.
#pragma once

#include <cstdint>
#include <memory>

#include "base/core/cvgamekey.h"
#include "objects/zvfighter.h"
#include "objects/zvweaponinfo.h"

// The battle screen reports the held game keys as a mask of CvGameKeyBit bits.

// Phases of a hyperjump.
constexpr int32_t ZVJUMP_CHARGE = 1;
constexpr int32_t ZVJUMP_ENTER = 2;
constexpr int32_t ZVJUMP_EXIT = 3;

class ZVPlayer : public ZVFighter {
public:
    // Never drawn, never steered around obstacles, hit by ray tests; the jump key is
    // ignored until the script allows it; four empty bays.
    ZVPlayer();
    ~ZVPlayer() override;

    // One tick: fire, the hyperjump phase, the lock, the life step, then the controls
    // and timer damage. Always 1: the scene never removes the player by its update.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // 1 hit, 2 destroyed (of the target), 6 scene cleared are handled here; 3 (key:
    // a = mask, b = 1 press or 2 release) goes to OnKey and, like all others, on to
    // the fighter's handling.
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // A game key changed: on a press, 0x40 selects the nearest target, 0x80 asks for
    // a hyperjump, 0x200 selects the next weapon. Keys takes the mask either way.
    virtual void OnKey(G3DScene* scene, int32_t mask, int32_t event, int32_t changed);
    // The player never shows on the radar.
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override;
    // The target's bracket.
    void DrawHUD(G3DScene* scene, G3DCamera* camera) override;
    // A hit takes the shield and then the hull: no flash, no system damage.
    void OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact) override;
    // A bolt of the player hit a living object: it becomes the target.
    void OnBoltHit(G3DScene* scene, ZVObject* target) override;
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;
    void GetPropertyById(CVINIKEY& out, int id, int index) override;
    // The death camera behind the ship over the whole frame; the screen hides its
    // cockpit, radar, sprite and HUD layers.
    void StartDying(G3DScene* scene, G3DCamera* camera) override;
    // Always 0; ends the mission (2) 250 ticks (long explosion) or 150 ticks after the
    // death began.
    int DyingUpdate(G3DScene* scene, G3DCamera* camera) override;
    // The scan of the target; the missile lock while a homing missile is selected.
    int UpdateLock() override;
    // Within 16384.0 and about 12.5 degrees of the nose; the distance comes back.
    int InLockCone(ZVObject* object, int32_t* distance = nullptr) override;

    void SelectNearestTarget(ZVScene* scene);
    void NextWeapon();
    void FireWeapon(ZVScene* scene);
    void Controls(ZVScene* scene, G3DCamera* camera);
    void HyperCharge(ZVScene* scene);
    void HyperEnter(ZVScene* scene);
    void HyperExit(ZVScene* scene);
    void TargetHitObject(ZVObject* object);
    // The selected bay's weapon; null when the selection is outside 0..3 or empty.
    ZVWeaponInfo* CurrentWeapon() const;

    int32_t Keys = 0;             // game-key mask, bit n = game key n held
    int32_t TurnRate = 0;         // 16.16 G3DAngle units, -0x200000..0x200000
    int32_t PitchRate = 0;
    std::unique_ptr<char[]> Cockpit;  // cockpit name, null: none
    int32_t TargetSpeed = 0;      // 16.16
    std::unique_ptr<ZVWeaponInfo> Bays[4];  // weapon bays; empty ones are null and come last
    int32_t CurrentBay = 0;
    int32_t HyperPhase = 0;       // ZVJUMP_CHARGE, ZVJUMP_ENTER or ZVJUMP_EXIT
    int32_t JumpFlag = -1;        // -1: the hyperjump key is ignored
    int32_t WeaponChanged = 1;    // set when the selection changes; the HUD clears it
    int32_t BaysChanged = 0;      // set when a script changes what the bays hold; the HUD clears it
    int32_t MissileFired = 0;     // set at each missile launch; the HUD clears it
    int32_t ScriptTarget = 0;     // set when a script or template writes TargetObj
    int32_t HyperRunning = 0;     // 1 while a jump runs
    int32_t StylusFire = 0;       // 1 while the on-screen fire button is held
    int32_t FireToggle = 0;       // 1 while continuous fire is on
    int32_t ChargeCounter = 0;    // ticks of hyperjump charging, 0..64
    int32_t PlayerTick = 0;       // updates since the last missile launch

private:
    // An empty missile bay refuses once per press of fire.
    bool refused_ = false;
};
