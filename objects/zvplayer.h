// The player's ship. Declared here with what the battle scene, the HUD and the game
// functions use of it: the hyperjump flags, the weapon bays and the selection flag.
#pragma once

#include <memory>

#include "objects/zvfighter.h"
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
};
