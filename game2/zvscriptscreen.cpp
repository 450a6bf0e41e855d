// The second game's script functions that reach the battle screen: texts, the
// package notice, pauses, the fade layer, the background's colours and tunnel, and
// the sound manager. The script's argument order is not always the screen's.
#include "base/libc/cvtools.h"
#include "base/sound/cvsound.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvscriptapi.h"
#include "game2/zvscriptcontext.h"

namespace game2 {

namespace {

// The sound manager of the running scene's battle screen. It is null when the scene is not the
// second game's or has no battle screen, and the handlers below then do nothing.
CVSOUND* Sound()
{
    ZVBattleApi* battle = ZvApiBattle();
    return battle ? battle->Sound() : nullptr;
}

// The battle screen's star background, null under the same conditions.
G3DBGStars* Background()
{
    ZVBattleApi* battle = ZvApiBattle();
    return battle ? battle->Background() : nullptr;
}

}  // namespace

// PlaySound(name, n): the narrow name is widened before it reaches the sound manager.
int ZvApiPlaySound(VStack* stack)
{
    ZvApiArgs args(stack, "PlaySound", {VT_STRING, VT_LONG});
    if (CVSOUND* sound = Sound())
        sound->PlaySample(CvWiden(args.Text(0)).c_str(), args.Long(1));
    return -1;
}

// StopMusic reads no arguments from the stack.
int ZvApiStopMusic(VStack* /*stack*/)
{
    if (CVSOUND* sound = Sound())
        sound->StopMusic();
    return -1;
}

int ZvApiPlayMusic(VStack* stack)
{
    ZvApiArgs args(stack, "PlayMusic", {VT_STRING, VT_LONG});
    if (CVSOUND* sound = Sound())
        sound->PlayMusic(CvWiden(args.Text(0)).c_str(), args.Long(1));
    return -1;
}

// Components 0-255 become the background's 5/6/5-bit channel units.
int ZvApiSetFogColor(VStack* stack)
{
    // A shift by 3 keeps the top 5 bits and a shift by 2 the top 6, so 255 becomes 31 for red and
    // blue and 63 for green. The six values are two red, green and blue triples.
    ZvApiArgs args(stack, "SetFogColor", {VT_LONG, VT_LONG, VT_LONG, VT_LONG, VT_LONG, VT_LONG});
    if (G3DBGStars* stars = Background())
        stars->SetGradientColours(args.Long(0) >> 3, args.Long(1) >> 2, args.Long(2) >> 3, args.Long(3) >> 3,
                                  args.Long(4) >> 2, args.Long(5) >> 3);
    return -1;
}

int ZvApiChangeTunnelTexture(VStack* stack)
{
    ZvApiArgs args(stack, "ChangeTunnelTexture", {VT_STRING});
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->ChangeTunnelTexture(args.Text(0));
    return -1;
}

int ZvApiSetPackageIcon(VStack* stack)
{
    ZvApiArgs args(stack, "SetPackageIcon", {VT_LONG, VT_STRING});
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->SetPackageIcon(args.Long(0), args.Text(1));
    return -1;
}

// The script writes (text, time, x, y); the screen takes (text, x, y, time).
int ZvApiWriteText(VStack* stack)
{
    ZvApiArgs args(stack, "WriteText", {VT_STRING, VT_LONG, VT_LONG, VT_LONG});
    // For example, WriteText("HI", 100, 10, 20) shows the text at x 10, y 20 for a time of 100.
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->WriteText(args.Text(0), args.Long(2), args.Long(3), args.Long(1));
    return -1;
}

int ZvApiWriteText2(VStack* stack)
{
    ZvApiArgs args(stack, "WriteText2", {VT_STRING, VT_LONG, VT_LONG, VT_LONG});
    // WriteText2 reorders its arguments the same way as WriteText.
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->WriteText2(args.Text(0), args.Long(2), args.Long(3), args.Long(1));
    return -1;
}

int ZvApiSetFogColor2(VStack* stack)
{
    ZvApiArgs args(stack, "SetFogColor2", {VT_LONG});
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->SetFogColor2(args.Long(0));
    return -1;
}

int ZvApiPauseGame(VStack* stack)
{
    ZvApiArgs args(stack, "PauseGame", {VT_LONG});
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->PauseGame(args.Long(0));
    return -1;
}

int ZvApiPressJump(VStack* stack)
{
    ZvApiArgs args(stack, "PressJump", {VT_LONG});
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->PressJump(args.Long(0));
    return -1;
}

int ZvApiSetFadeLayer(VStack* stack)
{
    // The five values reach the screen in the script's own order.
    ZvApiArgs args(stack, "SetFadeLayer", {VT_LONG, VT_LONG, VT_LONG, VT_LONG, VT_LONG});
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->SetFadeLayer(args.Long(0), args.Long(1), args.Long(2), args.Long(3), args.Long(4));
    return -1;
}

int ZvApiSetWarpColors(VStack* /*stack*/)
{
    // SetWarpColors and EndWarpColors read no arguments.
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->SetWarpColors();
    return -1;
}

int ZvApiEndWarpColors(VStack* /*stack*/)
{
    if (ZVBattleApi* battle = ZvApiBattle())
        battle->EndWarpColors();
    return -1;
}

}  // namespace game2
