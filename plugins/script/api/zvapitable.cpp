// The first game's table of game functions, in its fixed order (RegisterTimeEvent
// twice: binding takes the first row of a name, so the second changes nothing).
#include "plugins/script/api/zvapi.h"

const ApiEntry ZvApiTable[ZVAPI_ROWS + 1] = {
    ZVAPI_GAME1_ROWS
    {nullptr, nullptr},
};
