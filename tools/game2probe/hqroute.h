// The HQ route of the second game's probe: from the main page Return into the HQ
// page (campaign mode, the mails of the pilot's first mission typed out), Down to the
// second mail and Return to open it, Return to close it, Up to the first (the long
// orders) and Return, a press held in the lower half of the reading area scrolls the
// text, released; Return closes; the third mail's row tapped opens that mail, Return
// closes it (the bar back on its row); Right goes on to the hangar: the first ship turns
// with its statistics and bays, Down slides the camera away and back to the second
// ship, Return launches the flight ("Battle"). Frames: "hq_list", "hq_open",
// "hq_scroll", "hq_tapped", "hq_hangar", "hq_slide", "hq_stats".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kHQRouteMarks = 7;

// The hangar page rests on its current ship: the sliders at its statistics, no slide.
bool ProbeHangarShipShown();

// The steps, from the wait for "MENUSCREEN" to the launch.
std::vector<ProbeStep> HQRoute();

}  // namespace dmtools
