// Writes the second game's one mission pack: missions/piratepack/piratepack.def with
// its [missions] (16 campaign missions) and [messages] (their mails), the sixteen
// campaign mission files it names and the survival mission
// missions/piratepack/scenes/freegame/free_m1.def. Each scene lists its template files:
// the stand-ins (fighters2.h), the first game's campaign templates, the hangar's ships
// and the second game's own (templates2.h, whose Blinker mission 8 flies).
#pragma once

#include "tools/sampledata/game1.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

struct PiratePackSpec {
    std::vector<PackMission> missions;
    std::vector<PackMail> mails;  // one [messages] section
};

constexpr const char* kPiratePackFile = "missions/piratepack/piratepack.def";
constexpr const char* kSurvivalMissionFile = "missions/piratepack/scenes/freegame/free_m1.def";

// The pack file's text. Throws std::runtime_error, naming the reason, for mission
// numbers that are not 1 to N without a gap.
std::string PiratePackFile(const PiratePackSpec& spec);

// The sample: 16 missions and one mail per mission (threshold = its index).
PiratePackSpec SamplePiratePack();

// The pack file, the mission files it names and the survival mission.
DataSet PiratePackData();

}  // namespace dmtools
