// The game functions offered to mission scripts: the 35-row table of the first game
// (ended by a null row) and each handler by name, so the second game's longer table
// can reuse them. Every handler pops its own arguments (the last first), converts each
// to the type it reads and pushes at most one result; resource arguments are resolved
// through the live-object table, so a stale handle is a null object.
#pragma once

#include <cstdint>

#include "plugins/script/vmachine.h"

constexpr int ZVAPI_ROWS = 35;
extern const ApiEntry ZvApiTable[ZVAPI_ROWS + 1];

// Rand's state: one seed for the whole program, 0 at start.
extern int32_t ZvApiRandSeed;

int ZvApiRegisterTimeEvent(VStack* stack);
int ZvApiRegisterGroupMemberDestroyed(VStack* stack);
int ZvApiCreateObject(VStack* stack);
int ZvApiGetObject(VStack* stack);
int ZvApiSetProperty(VStack* stack);
int ZvApiSetMatrix(VStack* stack);
int ZvApiGetProperty(VStack* stack);
int ZvApiSetPosition(VStack* stack);
int ZvApiSetRotation(VStack* stack);
int ZvApiWriteLog(VStack* stack);
int ZvApiWriteMsg(VStack* stack);
int ZvApiRand(VStack* stack);
int ZvApiSeed(VStack* stack);
int ZvApiDeleteAllObject(VStack* stack);
int ZvApiRegisterShipDestroyed(VStack* stack);
int ZvApiRegisterShipDisabled(VStack* stack);
int ZvApiSetVector(VStack* stack);
int ZvApiEnableHyperJump(VStack* stack);
int ZvApiDoHyperJump(VStack* stack);
int ZvApiSetJumpFlag(VStack* stack);
int ZvApiRegisterShipAttacked(VStack* stack);
int ZvApiRegisterShipArrived(VStack* stack);
int ZvApiUnRegisterEvent(VStack* stack);
int ZvApiCos(VStack* stack);
int ZvApiSin(VStack* stack);
int ZvApiLoadBackground(VStack* stack);
int ZvApiRegisterObjPickedUp(VStack* stack);
int ZvApiGetAdvProperty(VStack* stack);
int ZvApiGetDistance(VStack* stack);
int ZvApiRegisterPositionReached(VStack* stack);
int ZvApiGetDifficulty(VStack* stack);
int ZvApiResetStatus(VStack* stack);
int ZvApiRegisterPlayerUnHide(VStack* stack);
int ZvApiSetMusic(VStack* stack);

// The first game's rows in their order, each handler by name: the second game's
// longer table begins with them.
#define ZVAPI_GAME1_ROWS \
    {"RegisterTimeEvent", ZvApiRegisterTimeEvent}, \
    {"RegisterTimeEvent", ZvApiRegisterTimeEvent}, \
    {"RegisterGroupMemberDestroyed", ZvApiRegisterGroupMemberDestroyed}, \
    {"CreateObject", ZvApiCreateObject}, \
    {"GetObject", ZvApiGetObject}, \
    {"SetProperty", ZvApiSetProperty}, \
    {"SetMatrix", ZvApiSetMatrix}, \
    {"GetProperty", ZvApiGetProperty}, \
    {"SetPosition", ZvApiSetPosition}, \
    {"SetRotation", ZvApiSetRotation}, \
    {"WriteLog", ZvApiWriteLog}, \
    {"WriteMsg", ZvApiWriteMsg}, \
    {"Rand", ZvApiRand}, \
    {"Seed", ZvApiSeed}, \
    {"DeleteAllObject", ZvApiDeleteAllObject}, \
    {"RegisterShipDestroyed", ZvApiRegisterShipDestroyed}, \
    {"RegisterShipDisabled", ZvApiRegisterShipDisabled}, \
    {"SetVector", ZvApiSetVector}, \
    {"EnableHyperJump", ZvApiEnableHyperJump}, \
    {"DoHyperJump", ZvApiDoHyperJump}, \
    {"SetJumpFlag", ZvApiSetJumpFlag}, \
    {"RegisterShipAttacked", ZvApiRegisterShipAttacked}, \
    {"RegisterShipArrived", ZvApiRegisterShipArrived}, \
    {"UnRegisterEvent", ZvApiUnRegisterEvent}, \
    {"Cos", ZvApiCos}, \
    {"Sin", ZvApiSin}, \
    {"LoadBackground", ZvApiLoadBackground}, \
    {"RegisterObjPickedUp", ZvApiRegisterObjPickedUp}, \
    {"GetAdvProperty", ZvApiGetAdvProperty}, \
    {"GetDistance", ZvApiGetDistance}, \
    {"RegisterPositionReached", ZvApiRegisterPositionReached}, \
    {"GetDifficulty", ZvApiGetDifficulty}, \
    {"ResetStatus", ZvApiResetStatus}, \
    {"RegisterPlayerUnHide", ZvApiRegisterPlayerUnHide}, \
    {"SetMusic", ZvApiSetMusic},
