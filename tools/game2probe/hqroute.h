// The HQ route of the second game's probe: from the main page Return into the HQ
// page (campaign mode, the mails of the pilot's first mission typed out), Down to the
// second mail and Return to open it, Return to close it, Up to the first (the long
// orders) and Return, a press held in the lower half of the reading area scrolls the
// text, released; Return closes, '1' goes back to the main page and '1' quits.
// Frames: "hq_list", "hq_open", "hq_scroll".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kHQRouteMarks = 3;

// The steps, from the wait for "MENUSCREEN" to the exit picture.
std::vector<ProbeStep> HQRoute();

}  // namespace dmtools
