// One script event registration of the battle scene: what it watches and the script
// function called when it happens.
#pragma once

#include <cstdint>
#include <memory>

#include "g3d/g3dposition.h"

// What a registration watches.
enum ZVSceneEventKind : int32_t {
    ZVSEVENT_NONE = -1,           // the PlayerUnHide record while disarmed
    ZVSEVENT_TIME = 1,            // the frame number Value is reached
    ZVSEVENT_GROUP_DESTROYED = 2, // a member of group Name destroyed or gone by hyperjump
    ZVSEVENT_DISABLED = 3,        // object Name's systems used up
    ZVSEVENT_DESTROYED = 4,       // object Name destroyed or gone by hyperjump
    ZVSEVENT_ARRIVED = 6,         // ship Name reached its target point
    ZVSEVENT_PICKED_UP = 7,       // pick-up Name taken
    ZVSEVENT_POSITION = 8,        // the player nearer to Point than Value (16.16)
    ZVSEVENT_UNHIDE = 9,          // the PlayerUnHide record while armed
    ZVSEVENT_GROUP_PICKED_UP = 10, // a pick-up of group Name taken (second game)
};

struct ZVSceneEvent {
    int32_t Kind = ZVSEVENT_NONE;
    int64_t Value = 0;                 // time: the frame; position: the distance
    std::unique_ptr<char[]> pName;     // watched object or group name, or null
    std::unique_ptr<char[]> pCallback; // script function
    G3DPosition Point{0, 0, 0};
    bool OutOfPlay = false;            // unregistered or fired during a walk; deleted after it
};
