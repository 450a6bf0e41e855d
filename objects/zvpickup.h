// Things the player collects by flying into them: a marker (ZVNULL) whose pick-up
// the mission scripts watch, and a heal (ZVHeal) that also restores the picker's shield.
#pragma once

#include <cstdint>

#include "objects/zvobject.h"

class ZVNULL : public ZVObject {
public:
    // A pick-up that lasers test as a sphere and ships fly through.
    ZVNULL();

    // Marks it taken and fires the scene's ObjPickedUp callbacks for it.
    void OnPickedUp(G3DScene* scene, ZVObject* picker) override;
    // Once taken, a hit empties it (Shield 0, Hull -1) with no flash or sound;
    // otherwise as any object.
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // Below hull 0: a taken pick-up tells everyone it is gone and leaves the list (0);
    // an untaken one stays frozen (1). Otherwise as any object.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // RocketSpr is ignored; every other property as for any object.
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;

    int32_t Taken = 0;
};

class ZVHeal : public ZVNULL {
public:
    // As a marker's pick-up, then the picker's shield grows by HealShield, at most
    // to its MaxShield.
    void OnPickedUp(G3DScene* scene, ZVObject* picker) override;
    // HealShield is its own; every other property as for any object.
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;

    int32_t HealShield = 0;
};
