// The sample mission (missions/battle1.ini in the campaign's form): its settings name
// the compiled script and the weapon-system file, its template section names its
// template file (the player and a target ship), and its script "battle1.vrc" (with
// its .lin and .var) is assembled from the text form here. Before writing, the
// generator checks that every function the game calls by name has the parameters and
// result the game gives and reads.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

// What the mission's end answers: the text and status of each ending.
constexpr const char* kMissionWonText = "The raider is destroyed. Well flown!";
constexpr const char* kMissionLostText = "The raider got away.";
constexpr const char* kMissionRadioLine = "Beta wing: destroy the raider before it jumps out.";

// A function the game calls by name: the result type code it reads and the
// parameter type codes of what it pushes.
struct ScriptCall {
    const char* name;
    int result;
    std::vector<uint8_t> params;
};

// Why the script (assembled as the module `file`) does not fit how the game calls
// it: a function missing, or one that takes or gives other types; empty when it fits.
std::string RefuseScriptCalls(const std::string& source, const std::string& file, const std::vector<ScriptCall>& calls);

// Why the script's functions do not fit how the game calls them: empty when they do.
std::string RefuseMissionScript(const std::string& source);

// missions/battle1.ini, missions/battle1_templates.ini and the script with its debug files.
DataSet MissionData();

}  // namespace dmtools
