// The player's ship. Declared here with what the battle scene, the HUD and the game
// functions use of it: the hyperjump flags, the weapon bays and the selection flag.
#pragma once

#include <memory>

#include "objects/zvfighter.h"
#include "objects/zvscene.h"
#include "objects/zvweaponinfo.h"

class ZVPlayer : public ZVFighter {
public:
    // Never drawn, never steered around obstacles, hit by ray tests; the jump key is
    // ignored until the script allows it.
    ZVPlayer()
    {
        HitTestKind = 1;
        IsVisible = 0;
        IsMovable = 0;
    }

    int32_t JumpFlag = -1;        // -1: the hyperjump key is ignored
    int32_t HyperRunning = 0;     // 1 while a jump runs
    int32_t HyperPhase = 0;       // the jump's phase, 1 while charging
    int32_t WeaponChanged = 1;    // set when the selection changes; the HUD clears it
    std::unique_ptr<ZVWeaponInfo> Bays[4];  // weapon bays; empty ones are null and come last
    std::unique_ptr<char[]> Cockpit;  // cockpit name, null: none
    int32_t CurrentBay = 0;       // the selected bay
    int32_t TargetSpeed = 0;      // 16.16, the speed the ship approaches
    int32_t MissileFired = 0;     // set at each missile launch; the HUD clears it
    int32_t StylusFire = 0;       // 1 while the on-screen fire button is held
    int32_t FireToggle = 0;       // 1 while continuous fire is on
    int32_t ChargeCounter = 0;    // ticks of hyperjump charging, 0 to 64

    // Selects the next filled bay (from the last back to bay 0) and applies a laser.
    void NextWeapon()
    {
        if (++CurrentBay >= 4 || !Bays[CurrentBay])
            CurrentBay = 0;
        WeaponChanged = 1;
        const ZVWeaponInfo* w = Bays[CurrentBay].get();
        if (w && w->Kind == ZVWEAPON_LASER) {
            LaserColor = w->Color * 512;
            LaserPower = w->Power;
            IsLaserHit = w->HitKind == ZVHIT_HULL ? 1 : 0;
            LTTL = w->LaserTTL;
        }
        LockState = ZVLOCK_SEARCHING;
    }
    // The nearest object in the lock cone becomes the target.
    void SelectNearestTarget(ZVScene* scene)
    {
        int32_t best = 0x7FFFFFFF;
        for (G3DObject* o = scene ? scene->pObjects : nullptr; o; o = o->pNext) {
            auto* object = static_cast<ZVObject*>(o);
            int32_t distance = 0;
            if (object == this || object->IsDying || !InLockCone(object, &distance) || distance >= best)
                continue;
            best = distance;
            pTarget = object;
            LockState = ZVLOCK_SEARCHING;
        }
    }
};
