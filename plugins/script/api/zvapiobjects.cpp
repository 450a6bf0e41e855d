// Game functions that make, find and configure game objects: creation from the
// mission's templates, lookups, property reads and stores, vectors and matrices,
// distances and the status refill.
#include <cstdint>

#include "base/libc/cverror.h"
#include "base/tools/cviniread.h"
#include "objects/zvmissionhost.h"
#include "objects/zvplayer.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "plugins/script/api/zvapi.h"
#include "plugins/script/api/zvapiargs.h"

namespace {

// The reals, value indices 0 to count - 1, to the object's property of that id.
void SetReals(ZVObject& object, int32_t id, const double* reals, int count)
{
    // Each real becomes one value whose index is its position, so three reals fill indices 0 to 2.
    // The index is stored as a byte.
    CVINIKEY list;
    for (int i = 0; i < count; ++i) {
        CVINIVALUE v;
        v.Index = static_cast<uint8_t>(i);
        v.Type = CVINI_REAL;
        v.Real = reals[i];
        list.AddValue(v);
    }
    object.SetPropertyById(list, id, ZvApiScene());
}

// (object, x, y, z) to the property of that id.
int SetThree(VStack* stack, const char* handler, int32_t id)
{
    // Shared by SetPosition and SetRotation. A null object leaves the property unchanged, but the
    // four arguments are still popped.
    ZvApiArgs args(stack, handler, {VT_RESOURCE, VT_FLOAT, VT_FLOAT, VT_FLOAT});
    if (ZVObject* object = args.Object(0)) {
        const double reals[3] = {args.Single(1), args.Single(2), args.Single(3)};
        SetReals(*object, id, reals, 3);
    }
    return 0;
}

// (object, name, index): the property's value, -1 for a null object.
int GetValue(VStack* stack, ZvApiArgs& args, int32_t index)
{
    // Shared by GetProperty (index 0) and GetAdvProperty (the script's index); args still holds
    // the popped arguments here.
    ZVObject* object = args.Object(0);
    if (!object) {
        stack->Push(VValue::Long(-1));
        return 0;
    }
    VValue out;
    if (!ZvGetPropertyValue(*object, ZvGetPropertyId(args.Text(1)), index, out))
        args.Fail("unknown property");
    stack->Push(out);
    return 0;
}

}  // namespace

int ZvApiCreateObject(VStack* stack)
{
    ZvApiArgs args(stack, "CreateObject", {VT_STRING, VT_STRING});
    ZVMissionHost* host = ZvApiHost();
    ZVScene* scene = ZvApiScene();
    VRes handle = 0;
    if (host && scene) {
        // Built from the template named by the first argument. The second argument becomes its
        // name before the scene takes the object. The pushed handle stays 0 when there is no host
        // or scene.
        ZVObject* rv = host->CreateObject(args.Text(0), nullptr);
        CV_ASSERT(rv);
        rv->SetName(args.Text(1));
        scene->AddObject(rv);
        handle = rv->Handle();
    }
    stack->Push(VValue::Resource(handle));
    return 0;
}

int ZvApiGetObject(VStack* stack)
{
    ZvApiArgs args(stack, "GetObject", {VT_STRING});
    ZVScene* scene = ZvApiScene();
    ZVObject* object = scene ? scene->FindObject(args.Text(0)) : nullptr;
    // The handle is 0 when there is no scene or no object of that name.
    stack->Push(VValue::Resource(object ? object->Handle() : 0));
    return 0;
}

int ZvApiSetProperty(VStack* stack)
{
    ZvApiArgs args(stack, "SetProperty", {VT_RESOURCE, VT_STRING, VT_ANY});
    const int type = args.Value(2).type;
    // The type check comes before the object lookup, so a value of a non-storable type is a run
    // error even for a null handle.
    if (!ValueIsStorable(type))
        args.Fail("unknown data type");
    if (ZVObject* object = args.Object(0))
        ZvSetPropertyValue(*object, ZvGetPropertyId(args.Text(1)), args.Value(2), ZvApiScene());
    return 0;
}

int ZvApiGetProperty(VStack* stack)
{
    ZvApiArgs args(stack, "GetProperty", {VT_RESOURCE, VT_STRING});
    return GetValue(stack, args, 0);
}

int ZvApiGetAdvProperty(VStack* stack)
{
    ZvApiArgs args(stack, "GetAdvProperty", {VT_RESOURCE, VT_STRING, VT_LONG});
    // Args is read for the index before GetValue uses it; the third argument picks which value of
    // the property is read.
    return GetValue(stack, args, args.Long(2));
}

int ZvApiSetVector(VStack* stack)
{
    ZvApiArgs args(stack, "SetVector", {VT_RESOURCE, VT_STRING, VT_FLOAT, VT_FLOAT, VT_FLOAT});
    if (ZVObject* object = args.Object(0)) {
        const double reals[3] = {args.Single(2), args.Single(3), args.Single(4)};
        SetReals(*object, ZvGetPropertyId(args.Text(1)), reals, 3);
    }
    return 0;
}

int ZvApiSetPosition(VStack* stack)
{
    return SetThree(stack, "SetPosition", ZVPROP_POSITION);
}

int ZvApiSetRotation(VStack* stack)
{
    return SetThree(stack, "SetRotation", ZVPROP_ROTATION);
}

// The flight direction l and the negated down axis h give the columns g = -(l x h),
// h and l of the orientation (not normalised).
int ZvApiSetMatrix(VStack* stack)
{
    ZvApiArgs args(stack, "SetMatrix", {VT_RESOURCE, VT_FLOAT, VT_FLOAT, VT_FLOAT, VT_FLOAT, VT_FLOAT, VT_FLOAT});
    ZVObject* object = args.Object(0);
    if (!object)
        return 0;
    const double l[3] = {args.Single(1), args.Single(2), args.Single(3)};
    const double h[3] = {-args.Single(4), -args.Single(5), -args.Single(6)};
    // Worked case: direction (0,0,1) and down (0,-1,0) give h = (0,1,0) and g = (1,0,0). The nine
    // reals then form the identity, stored column by column as g, h, l.
    const double g[3] = {-(l[1] * h[2] - l[2] * h[1]), -(l[2] * h[0] - l[0] * h[2]), -(l[0] * h[1] - l[1] * h[0])};
    const double reals[9] = {g[0], g[1], g[2], h[0], h[1], h[2], l[0], l[1], l[2]};
    SetReals(*object, ZVPROP_MATRIX, reals, 9);
    return 0;
}

int ZvApiGetDistance(VStack* stack)
{
    ZvApiArgs args(stack, "GetDistance", {VT_RESOURCE, VT_RESOURCE});
    ZVObject* a = args.Object(0);
    ZVObject* b = args.Object(1);
    int32_t distance = -1;
    if (a && b) {
        // The position is copied, so neither object's position is changed. The result is the
        // length of a minus b, or -1 when either handle is null.
        G3DPosition d = a->Pos;
        d -= b->Pos;
        distance = static_cast<int32_t>(static_cast<uint32_t>(d.Length()));
    }
    stack->Push(VValue::Long(distance));
    return 0;
}

int ZvApiResetStatus(VStack* stack)
{
    ZvApiArgs args(stack, "ResetStatus", {VT_RESOURCE});
    ZVObject* ship = args.Object(0);
    if (!ship)
        return 0;
    // Shield, hull and system go back to their maxima for any object.
    ship->Shield = ship->MaxShield;
    ship->Hull = ship->MaxHull;
    ship->System = ship->MaxSystem;
    // Only the scene's player has weapon bays.
    ZVScene* scene = ZvApiScene();
    // Null bay entries are skipped, and WeaponChanged is raised after the refill.
    if (scene && scene->pPlayer && static_cast<ZVObject*>(scene->pPlayer) == ship) {
        for (auto& bay : scene->pPlayer->Bays)
            if (bay)
                bay->Ammo = bay->Capacity;
        scene->pPlayer->WeaponChanged = 1;
    }
    return 0;
}

int ZvApiDeleteAllObject(VStack*)
{
    // Takes no arguments, so nothing is popped; without a scene it does nothing.
    if (ZVScene* scene = ZvApiScene())
        scene->DeleteAllObjects();
    return 0;
}
