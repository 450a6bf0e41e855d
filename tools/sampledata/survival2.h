// The second game's survival flight: the script free_m1.vrc that the survival mission
// (missions/piratepack/scenes/freegame/free_m1.def) flies. "Init" loads the
// background and sends the first raiders; every 30 seconds another wave of raiders
// comes from further away, for as long as the ship lives. The flight has no time
// limit: it ends when the last life is lost; "Done_GetStatus" answers the lost flag
// it is given (1 when the ship was lost, 0 for a script's result). Every
// script the second game flies must answer "Done_GetStatus" (the battle asks it at the
// end of every flight): RefuseGame2Script says why one would not.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>

namespace dmtools {

constexpr const char* kSurvivalScript = "free_m1.vrc";
// Frames between the survival waves (30 a second).
constexpr int kSurvivalWaveFrames = 900;

// Why the second game could not end a flight of the script (assembled as the module
// `file`): "Done_GetStatus" missing or not a function of one long answering a long
// (the only end function its battle asks for); empty when it could.
std::string RefuseGame2Script(const std::string& source, const std::string& file);

// The survival script's source.
std::string SurvivalScript();

// The compiled survival script with its debug files.
DataSet SurvivalData();

}  // namespace dmtools
