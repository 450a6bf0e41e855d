// The second game's script functions on the scene, the active pilot and the
// generator, and the ones without an effect.
#include <cstdint>

#include "base/libc/cvrandom.h"
#include "game2/zvpilot.h"
#include "game2/zvscriptapi.h"
#include "game2/zvscriptcontext.h"

namespace game2 {

int ZvApiGetTargetDistance(VStack* stack)
{
    ZVScene* scene = ZvApiScene2();
    stack->Push(VValue::Long(scene ? scene->GetTargetDistance() : -1));
    return -1;
}

// lo plus a number of the engine's generator below the width; a width below one
// (hi below lo) gives lo, still drawing the number. The width is taken in 64 bits, so
// the whole range of longs has one.
int ZvApiRand2(VStack* stack)
{
    ZvApiArgs args(stack, "Rand2", {VT_LONG, VT_LONG});
    const int64_t lo = args.Long(0);
    const int64_t width = static_cast<int64_t>(args.Long(1)) - lo + 1;
    const int64_t drawn = static_cast<uint32_t>(CvRand());
    stack->Push(VValue::Long(static_cast<int32_t>(width > 0 ? lo + drawn % width : lo)));
    return -1;
}

int ZvApiAddScore(VStack* stack)
{
    ZvApiArgs args(stack, "AddScore", {VT_LONG});
    if (ZVScene* scene = ZvApiScene2())
        scene->AddScore(args.Long(0));
    return -1;
}

int ZvApiDestroyAllGroupMember(VStack* stack)
{
    ZvApiArgs args(stack, "DestroyAllGroupMember", {VT_STRING, VT_LONG});
    if (ZVScene* scene = ZvApiScene2())
        scene->DestroyAllGroupMember(args.Text(0), args.Long(1));
    return -1;
}

int ZvApiAddLife(VStack* stack)
{
    ZvApiArgs args(stack, "AddLife", {VT_LONG});
    if (ZVScene* scene = ZvApiScene2())
        scene->AddLife(args.Long(0));
    return -1;
}

int ZvApiGetPlayerName(VStack* stack)
{
    ZVScene* scene = ZvApiScene2();
    const char* name = scene && scene->pPilot ? scene->pPilot->Name.c_str() : "";
    stack->Push(VValue::String(VStrDup(name)));
    return -1;
}

int ZvApiLog(VStack* stack)
{
    ZvApiArgs args(stack, "Log", {VT_STRING});
    if (ZVScene* scene = ZvApiScene2())
        scene->Log(args.Text(0));
    return -1;
}

int ZvApiGetResolution(VStack* stack)
{
    stack->Push(VValue::Long(1));
    return -1;
}

int ZvApiRegisterGroupMemberPickedUp(VStack* stack)
{
    ZvApiArgs args(stack, "RegisterGroupMemberPickedUp", {VT_STRING, VT_STRING});
    if (ZVScene* scene = ZvApiScene2())
        scene->RegisterGroupMemberPickedUp(args.Text(0), args.Text(1));
    return -1;
}

int ZvApiGetObjectByGroup(VStack* stack)
{
    ZvApiArgs args(stack, "GetObjectByGroup", {VT_STRING});
    ZVScene* scene = ZvApiScene2();
    const ZVObject* object = scene ? scene->FindObjectByGroup(args.Text(0)) : nullptr;
    stack->Push(VValue::Resource(object ? object->Handle() : 0));
    return -1;
}

int ZvApiLevelCallBack(VStack* stack)
{
    ZvApiArgs args(stack, "LevelCallBack", {VT_LONG});
    return -1;
}

}  // namespace game2
