// The end route of the second game's probe (`--end`): the HQ route's campaign launch,
// then the first campaign mission flown untouched until its time event (or the ship's
// loss) ends it on the results page; Return presses CONTINUE back to the menu; the
// survival flight is prepared and launched from the hangar; two deaths respawn the
// ship (RESPAWN and LIFES announced over a yellow flash), the third shows the
// survival page. Frames: "end_campaign", "end_respawn", "end_lives", "end_survival".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <string>
#include <vector>

namespace dmtools {

constexpr int kEndRouteMarks = 4;

// The name of the results page the battle shows, empty while it shows none.
std::wstring ProbeResultsPage();

// The steps after the HQ route's launch into "Battle".
std::vector<ProbeStep> EndRoute();

}  // namespace dmtools
