// The marker and heal pick-ups.
#include "objects/zvpickup.h"

#include <algorithm>

#include "objects/zvproperties.h"
#include "objects/zvscene.h"

// SharedOnCollision sends a collider that meets an object flagged as a pick-up to OnTouchPickup
// instead of taking damage; the sphere test and non-solid flag go with that.
ZVNULL::ZVNULL()
{
    IsPickup = 1;
    HitTestKind = ZVHITTEST_SPHERE;
    IsSolid = 0;
}

void ZVNULL::OnPickedUp(G3DScene* scene, ZVObject* picker)
{
    // Taken is set before the scene's picked-up events fire.
    Taken = 1;
    if (auto* battle = dynamic_cast<ZVScene*>(scene))
        battle->FirePickedUpEvents(this, picker);
}

int ZVNULL::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    // A hit after being taken sets Hull to -1, so the next Update removes it; earlier hits get the
    // normal handling.
    if (type == ZVEVENT_HIT && Taken) {
        Shield = 0;
        Hull = -1;
        return 1;
    }
    return ZVObject::OnEvent(scene, type, a, b, other);
}

int ZVNULL::Update(G3DScene* scene, G3DCamera* camera)
{
    if (Hull >= 0)
        return ZVObject::Update(scene, camera);
    // With Hull below 0 but not taken, it stays and does nothing.
    if (!Taken)
        return 1;
    if (auto* battle = dynamic_cast<ZVScene*>(scene)) {
        battle->Broadcast(this, ZVEVENT_DESTROYED, 0, 0, this);
        battle->RemoveObject(this);
    }
    // 0 even outside a battle, where nothing was broadcast or removed.
    return 0;
}

void ZVNULL::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    // Markers ignore the rocket sprite property.
    if (id != ZVPROP_ROCKETSPR)
        ZVObject::SetPropertyById(values, id, scene);
}

void ZVHeal::OnPickedUp(G3DScene* scene, ZVObject* picker)
{
    ZVNULL::OnPickedUp(scene, picker);
    if (!picker)
        return;
    // Summed in 64 bits, capped at MaxShield, then held to the int range; e.g. 80 + 50 with a
    // maximum of 100 gives 100. A null picker still marks the pick-up taken.
    const int64_t shield = int64_t(picker->Shield) + HealShield;
    picker->Shield = static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(shield, picker->MaxShield),
                                                              INT32_MIN, INT32_MAX));
}

void ZVHeal::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    if (id == ZVPROP_HEALSHIELD)
        ZvReadInt(values, 0, HealShield);
    else
        ZVObject::SetPropertyById(values, id, scene);
}
