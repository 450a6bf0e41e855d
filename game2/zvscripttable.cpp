// The second game's table of script functions: the first game's rows, then its own.
#include "game2/zvscriptapi.h"
#include "plugins/script/api/zvapi.h"

namespace game2 {

// ZVAPI_GAME1_ROWS supplies rows 0-34. The 30 rows here follow in the header's order, so a
// function's row is its place in this list plus 35. The null row fills the array's last element
// and ends the table, so adding a row also means raising ZV_API2_ROWS.
const ApiEntry ZvApi2Table[ZV_API2_ROWS + 1] = {
    ZVAPI_GAME1_ROWS
    {"SetWeaponBay", ZvApiSetWeaponBay},
    {"GetTargetDistance", ZvApiGetTargetDistance},
    {"PlaySound", ZvApiPlaySound},
    {"ResetWeapons", ZvApiResetWeapons},
    {"Rand2", ZvApiRand2},
    {"SetFogColor", ZvApiSetFogColor},
    {"AddScore", ZvApiAddScore},
    {"DestroyAllGroupMember", ZvApiDestroyAllGroupMember},
    {"AddLife", ZvApiAddLife},
    {"SetPackageIcon", ZvApiSetPackageIcon},
    {"WriteText", ZvApiWriteText},
    {"WriteText2", ZvApiWriteText2},
    {"DuplicateShipAmmo", ZvApiDuplicateShipAmmo},
    {"SetFogColor2", ZvApiSetFogColor2},
    {"IsPlayerNeedAmmo", ZvApiIsPlayerNeedAmmo},
    {"GetPlayerName", ZvApiGetPlayerName},
    {"AddWeapon", ZvApiAddWeapon},
    {"Log", ZvApiLog},
    {"PauseGame", ZvApiPauseGame},
    {"PressJump", ZvApiPressJump},
    {"SetFadeLayer", ZvApiSetFadeLayer},
    {"GetResolution", ZvApiGetResolution},
    {"StopMusic", ZvApiStopMusic},
    {"PlayMusic", ZvApiPlayMusic},
    {"ChangeTunnelTexture", ZvApiChangeTunnelTexture},
    {"SetWarpColors", ZvApiSetWarpColors},
    {"EndWarpColors", ZvApiEndWarpColors},
    {"RegisterGroupMemberPickedUp", ZvApiRegisterGroupMemberPickedUp},
    {"GetObjectByGroup", ZvApiGetObjectByGroup},
    {"LevelCallBack", ZvApiLevelCallBack},
    {nullptr, nullptr},
};

}  // namespace game2
