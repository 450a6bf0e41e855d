// The jump route of the second game's probe (`--jump`): the sample campaign's first
// jump mission flown to its far side. The pilot is set to that mission on the main
// page, the HQ page and the hangar launch it; the drive is shut until the script opens
// it (the jump flag and the jump gate), the JUMP button then starts the charge, the
// tunnel leaves the near side behind, the far side's first wave stands at the
// arrival and its later wave comes at its time, and the far side's time limit ends
// the flight on a won results page. The probe keeps the ship whole through the flight
// (its hull and shield refilled while it waits), so that the time limit and not a
// loss ends it. Frames: "jump_ready", "jump_tunnel", "jump_far", "jump_results".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kJumpRouteMarks = 4;

// From the main page to the jump mission's results page.
std::vector<ProbeStep> JumpRoute();

}  // namespace dmtools
