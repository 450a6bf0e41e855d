// What differs between the games that run the mission state: how a laser's power is
// scaled, which classes the templates' Class names make, the script functions the
// mission's script links against and the condition text of the template reports.
// Each game fills one and hands it to every mission state it makes.
#pragma once

#include "plugins/script/vmachine.h"

class ZVObject;
class ZVScene;

struct ZVMissionPolicy {
    // The laser factor (1/256) of a difficulty: a laser's power is stored as
    // power * factor >> 8 in unsigned 32 bits. Null: the power is stored as written.
    int (*laserFactor)(int difficulty) = nullptr;
    // A new object of the class of that name (compared exactly), or null for a name the
    // game does not know. The scene is the mission state's current one (may be null).
    ZVObject* (*createObjectOfClass)(const char* className, ZVScene* scene) = nullptr;
    // The script-function table installed before the mission's script loads.
    const ApiEntry* apiTable = nullptr;
    // The run-error report of the script machine; null: the machine's own.
    VRunErrorReport runErrorReport = nullptr;
    // The condition text of the "Template Not Found" report.
    const wchar_t* fatalExpression = L"false";
};
