// game1probe's taps route: the player's taps and keys on the menus that the other
// routes pass by: a pilot tapped and another deleted on the pilot list, the home
// screen's cursor keys, head tabs and difficulty buttons, the dock's ship keys and
// weapon slots, the stick dragged in flight, and the debriefing's buttons.
#pragma once

#include "tools/game1probe/probegame1.h"

#include <vector>

namespace g1probe {

// The route from the start sequence to the game's close; each check writes its frame
// game1probe_taps_<check>.bmp.
std::vector<Step> TapsRoute();

}  // namespace g1probe
