/*
 * Counts the battle screen's activations and deactivations, keeping each activation's mode.
 */
#include "game2/zvscreens.h"

namespace game2 {

void ZVBattle::Activate(void* param)
{
    Mode = ZvScreenParamValue(param);
    ++nActivations;
}

void ZVBattle::Deactivate() { ++nDeactivations; }

}  // namespace game2
