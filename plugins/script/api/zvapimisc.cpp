// Game functions for messages, random numbers, angles, the hyperjump, the space
// background, the difficulty and the music.
#include <cstdint>

#include "g3d/g3dbgstars.h"
#include "g3d/g3dtables.h"
#include "objects/zvmissionhost.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "plugins/script/api/zvapi.h"
#include "plugins/script/api/zvapiargs.h"

// The generator's state, shared by Rand and Seed. Seed stores its argument here unchanged.
int32_t ZvApiRandSeed = 0;

namespace {

// A sine table entry (2.30) as a float rounded to 32 bits.
VValue TableValue(int32_t index)
{
    // The index is masked to 0..4095, so any angle wraps into the table. The entry is read as 2.30
    // fixed point by dividing by 2^30, so 0x40000000 gives 1.0. The float narrowing matches
    // Single's precision.
    const float f = static_cast<float>(G3DSinTable[index & 0xFFF] / 1073741824.0);
    return VValue::Float(static_cast<double>(f));
}

}  // namespace

int ZvApiWriteLog(VStack* stack)
{
    ZvApiArgs args(stack, "WriteLog", {VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->WriteLog(args.Text(0));
    return 0;
}

// The scene keeps its own copy of the face, so the handler frees it like the others.
int ZvApiWriteMsg(VStack* stack)
{
    ZvApiArgs args(stack, "WriteMsg", {VT_STRING, VT_STRING, VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->WriteMsg(args.Text(0), args.Text(1), args.Text(2));
    return 0;
}

int ZvApiRand(VStack* stack)
{
    // A linear congruential step, done in unsigned so the wrap is defined. The result is bits 16
    // to 30, a value from 0 to 32767. From seed 0 the state becomes 2531011, and Rand pushes 38.
    ZvApiRandSeed = static_cast<int32_t>(static_cast<uint32_t>(ZvApiRandSeed) * 214013u + 2531011u);
    stack->Push(VValue::Long((ZvApiRandSeed >> 16) & 0x7FFF));
    return 0;
}

int ZvApiSeed(VStack* stack)
{
    ZvApiArgs args(stack, "Seed", {VT_LONG});
    ZvApiRandSeed = args.Long(0);
    return 0;
}

int ZvApiEnableHyperJump(VStack* stack)
{
    ZvApiArgs args(stack, "EnableHyperJump", {VT_LONG});
    if (ZVScene* scene = ZvApiScene())
        scene->EnableHyperJump(args.Long(0));
    return 0;
}

int ZvApiDoHyperJump(VStack* stack)
{
    ZvApiArgs args(stack, "DoHyperJump", {VT_STRING});
    if (ZVScene* scene = ZvApiScene())
        scene->DoHyperJump(args.Text(0));
    return 0;
}

int ZvApiSetJumpFlag(VStack* stack)
{
    ZvApiArgs args(stack, "SetJumpFlag", {VT_LONG});
    ZVScene* scene = ZvApiScene();
    if (scene && scene->pPlayer)
        scene->pPlayer->JumpFlag = args.Long(0);
    return 0;
}

int ZvApiCos(VStack* stack)
{
    ZvApiArgs args(stack, "Cos", {VT_LONG});
    // Adding 1024, a quarter of the 4096 table entries, turns the sine lookup into a cosine. The
    // addition is done in unsigned so a large long wraps instead of overflowing.
    stack->Push(TableValue(static_cast<int32_t>(static_cast<uint32_t>(args.Long(0)) + 1024u)));
    return 0;
}

int ZvApiSin(VStack* stack)
{
    ZvApiArgs args(stack, "Sin", {VT_LONG});
    stack->Push(TableValue(args.Long(0)));
    return 0;
}

int ZvApiLoadBackground(VStack* stack)
{
    ZvApiArgs args(stack, "LoadBackground", {VT_STRING});
    ZVScene* scene = ZvApiScene();
    ZVMissionHost* host = ZvApiHost();
    if (!scene || !scene->pStars)
        return 0;
    // The stars are cleared before the host check, so without a mission host the scene is left
    // with no background.
    scene->pStars->Clear();
    if (host)
        host->LoadBackground(scene, scene->pStars, args.Text(0));
    return 0;
}

int ZvApiGetDifficulty(VStack* stack)
{
    ZVMissionHost* host = ZvApiHost();
    // Takes no arguments; it pushes 0 when no mission host runs.
    stack->Push(VValue::Long(host ? host->Difficulty() : 0));
    return 0;
}

int ZvApiSetMusic(VStack* stack)
{
    ZvApiArgs args(stack, "SetMusic", {VT_STRING});
    return 0;
}
