// The second game's cut of the sample set: the files of the modules both games share
// (models, ships, UI widgets, templates, effects, missions, the cut-scene ...) that no
// path of the second game asks for (title and menu pages, pilot, HQ, hangar, flights
// of the campaign and the free game, results, replay, help, credits, the scripts its
// missions run). The first game's set keeps them all.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// Files left out of the second game's set, with why the second game never asks for them.
struct Game2Drop {
    const char* why;
    std::vector<std::string> names;
};
const std::vector<Game2Drop>& Game2Drops();

// Removes every name of Game2Drops from the set (names the set lacks are skipped).
void CutToGame2(DataSet& set);

}  // namespace dmtools
