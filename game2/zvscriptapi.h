// The second game's script functions: a table of 65 rows, the first game's 35 in
// their order and under their names (rows 0-34), then the second game's own 30
// (rows 35-64), ended by a null row; and its run-error report. The handlers pop their
// arguments (the last first), reach the game through the script machine's scene (the
// second game's scene, its battle screen and active pilot) and push at most one result.
#pragma once

#include "plugins/script/vmachine.h"

class VThread;

namespace game2 {

constexpr int ZV_API2_ROWS = 65;
extern const ApiEntry ZvApi2Table[ZV_API2_ROWS + 1];

// Rows 35-64 (zvscriptweapons.cpp: the player's bays; zvscriptscreen.cpp: the battle
// screen, background and sound; zvscriptscene.cpp: the rest).
int ZvApiSetWeaponBay(VStack* stack);
int ZvApiGetTargetDistance(VStack* stack);
int ZvApiPlaySound(VStack* stack);
int ZvApiResetWeapons(VStack* stack);
int ZvApiRand2(VStack* stack);
int ZvApiSetFogColor(VStack* stack);
int ZvApiAddScore(VStack* stack);
int ZvApiDestroyAllGroupMember(VStack* stack);
int ZvApiAddLife(VStack* stack);
int ZvApiSetPackageIcon(VStack* stack);
int ZvApiWriteText(VStack* stack);
int ZvApiWriteText2(VStack* stack);
int ZvApiDuplicateShipAmmo(VStack* stack);
int ZvApiSetFogColor2(VStack* stack);
int ZvApiIsPlayerNeedAmmo(VStack* stack);
int ZvApiGetPlayerName(VStack* stack);
int ZvApiAddWeapon(VStack* stack);
int ZvApiLog(VStack* stack);
int ZvApiPauseGame(VStack* stack);
int ZvApiPressJump(VStack* stack);
int ZvApiSetFadeLayer(VStack* stack);
int ZvApiGetResolution(VStack* stack);
int ZvApiStopMusic(VStack* stack);
int ZvApiPlayMusic(VStack* stack);
int ZvApiChangeTunnelTexture(VStack* stack);
int ZvApiSetWarpColors(VStack* stack);
int ZvApiEndWarpColors(VStack* stack);
int ZvApiRegisterGroupMemberPickedUp(VStack* stack);
int ZvApiGetObjectByGroup(VStack* stack);
int ZvApiLevelCallBack(VStack* stack);

// The second game's run-error report: "Runerror" and its dashes in the reset debug
// stream, the panic "RunError" with that text, ending the program with -1. Neither
// the frames, the variables nor the message are reported.
[[noreturn]] void ZvRunError2(VThread& thread, const char* message);

}  // namespace game2
