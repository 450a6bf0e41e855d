// The pick-up route of the second game's probe (`--pickup`): the first campaign
// mission launched from the hangar, the ship's shield worn down to a quarter (as a
// fight leaves it) near the heal orb the mission places, the ship flown into the
// orb: the orb is taken (gone from the scene the tick it is touched) and the shield
// grows by the orb's HealShield at once, the HUD's shield glow with it. Frames:
// "pickup_orb" (the orb ahead, the glow dim), "pickup_mended" (the orb gone, the
// glow brighter).
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kPickupRouteMarks = 2;

// The steps from the wait for "MENUSCREEN" to the mended shield.
std::vector<ProbeStep> PickupRoute();

}  // namespace dmtools
