// The second game's battle-scene sample: missions/scene2.ini, fighters of two groups,
// a capital ship, a rocket and a pick-up of the group "Supplies" built on the pirate
// pack's templates, and scene2.vrc, the callbacks a flight of them registers (group
// pick-up, group destroyed, the hyperjump button starting a jump and the name called at its end)
// and the end of the flight ("Done_GetText", "Done_GetStatus": 1 when the ship was lost), assembled by vasm.
#pragma once

#include "tools/sampledata/sampledata.h"

namespace dmtools {

constexpr const char* kScene2Templates = "missions/scene2.ini";
constexpr const char* kScene2Script = "scene2.vrc";

// The template file and the script with its debug files. Throws when the script is refused.
DataSet Scene2Data();

}  // namespace dmtools
