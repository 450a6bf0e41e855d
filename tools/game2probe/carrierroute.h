// The carrier route of the second game's probe (`--carrier`): the campaign's first
// carrier mission (8) launched from the hangar, the auto-fire switch tapped off, the
// ship flown into the lane of the carrier "Maul" (its x and y) as it comes, unfiring,
// until the carrier's turrets fire at it (within their 46 units plus the carrier's
// radius); then the carrier hit with the ship's lasers: the hits booked, the shield
// flash riding on the carrier where the bolts struck, its shield down; then the
// carrier rammed: its collision damage takes the whole ship (no refill): the death
// view and then the lost mission's results page. The probe keeps the ship whole until
// the ram. Frames: "carrier_turrets" (the carrier ahead, its bolts coming),
// "carrier_flash" (the flash on the carrier), "carrier_death" (the cockpit gone, the
// view over the whole frame), "carrier_results" (the lost mission's page).
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kCarrierRouteMarks = 4;

// The steps from the wait for "MENUSCREEN" to the results page.
std::vector<ProbeStep> CarrierRoute();

// The battle shows the death view: the cockpit, HUD, tubes and radar hidden, the 3D
// view and the camera over the whole 480 x 640 frame, the pause menu not allowed.
bool DeathViewShown();

}  // namespace dmtools
