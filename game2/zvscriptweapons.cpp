// The second game's script functions on the player ship's weapon bays.
#include <cstring>

#include "game2/zvscriptapi.h"
#include "game2/zvscriptcontext.h"
#include "objects/zvweaponinfo.h"

namespace game2 {

namespace {

// ResetWeapons compares this with a bay's Name, and DuplicateShipAmmo compares it with a bay's
// template name.
constexpr const char* kSmartBomb = "SMARTBOMB";
// A missile bay grows by one up to this many missiles.
constexpr int32_t kMaxDuplicatedCapacity = 12;

}  // namespace

int ZvApiSetWeaponBay(VStack* stack)
{
    ZvApiArgs args(stack, "SetWeaponBay", {VT_LONG, VT_LONG});
    if (ZVScene* scene = ZvApiScene2())
        scene->SetWeaponBay(args.Long(0), args.Long(1));
    return -1;
}

// ResetWeapons(ship) refills every weapon in bays 1-3 except the smart bomb to its capacity; bay 0
// is left alone. A handle that names no player ship does nothing.
int ZvApiResetWeapons(VStack* stack)
{
    ZvApiArgs args(stack, "ResetWeapons", {VT_RESOURCE});
    ZVPlayer* ship = ZvApiShip(args, 0);
    if (!ship)
        return -1;
    for (int bay = 1; bay <= 3; ++bay) {
        ZVWeaponInfo* w = ship->Bays[bay].get();
        if (w && std::strcmp(w->Name, kSmartBomb) != 0)
            w->Ammo = w->Capacity;
    }
    ship->BaysChanged = 1;
    return -1;
}

int ZvApiDuplicateShipAmmo(VStack* stack)
{
    ZvApiArgs args(stack, "DuplicateShipAmmo", {VT_RESOURCE});
    ZVPlayer* ship = ZvApiShip(args, 0);
    if (!ship)
        return -1;
    for (int bay = 1; bay <= 3; ++bay) {
        ZVWeaponInfo* w = ship->Bays[bay].get();
        // Only missile bays below 12 grow, by one per call, and are refilled; for example,
        // capacity 11 becomes 12 and the next call leaves it there.
        if (!w || w->Kind != ZVWEAPON_MISSILE || w->Capacity >= kMaxDuplicatedCapacity)
            continue;
        if (w->pTemplate && std::strcmp(w->pTemplate.get(), kSmartBomb) == 0)
            continue;
        w->Capacity += 1;
        w->Ammo = w->Capacity;
    }
    ship->BaysChanged = 1;
    return -1;
}

// A bay without a weapon holds no ammunition: it counts as 0.
int ZvApiIsPlayerNeedAmmo(VStack* stack)
{
    ZvApiArgs args(stack, "IsPlayerNeedAmmo", {VT_RESOURCE});
    const ZVPlayer* ship = ZvApiShip(args, 0);
    // With no ship the answer is 0. With a ship it is 1 only when none of bays 1-3 holds
    // ammunition, so three empty bays give 1.
    bool empty = ship != nullptr;
    for (int bay = 1; ship && bay <= 3; ++bay) {
        const ZVWeaponInfo* w = ship->Bays[bay].get();
        if (w && w->Ammo != 0)
            empty = false;
    }
    stack->Push(VValue::Long(empty ? 1 : 0));
    return -1;
}

int ZvApiAddWeapon(VStack* stack)
{
    // AddWeapon(bay, name, ammo) passes its arguments unchanged to the scene.
    ZvApiArgs args(stack, "AddWeapon", {VT_LONG, VT_STRING, VT_LONG});
    if (ZVScene* scene = ZvApiScene2())
        scene->AddWeapon(args.Long(0), args.Text(1), args.Long(2));
    return -1;
}

}  // namespace game2
