// A ship that flies and fights on its own. Declared here with what the battle scene
// and the game functions use of it: the current target.
#pragma once

#include "objects/zvhandle.h"
#include "objects/zvobject.h"

// The attack state a new target puts the ship in.
constexpr int32_t ZVAI_STOATTACK = 2;

class ZVFighter : public ZVObject {
public:
    // Aims at the object (null: none): it becomes the target, the ship turns to attack
    // it and looks for another target only after 250 ticks.
    void SetTarget(ZVObject* target)
    {
        pTarget = target;
        AIStatus = ZVAI_STOATTACK;
        RetargetTimer = 250;
    }

    ZVHandle<ZVObject> pTarget;   // current target; null once it is gone
    int32_t AIStatus = 0;
    int32_t RetargetTimer = 0;
};
