// The ion laser route of the second game's probe (`--ion`): the first campaign
// mission launched on the hangar's second ship (its first bay an ion laser), the ion
// laser's bay chosen by tapping the cockpit's weapon icon (the readout shows its
// picture), the nearest scout chased and hit with the ion laser until it is disabled:
// its System 0 and its Speed 0, alive, standing where it stopped, its guns silent.
// The probe keeps the ship whole while it fights. Frames: "ion_bay" (the ion laser on
// the weapon readout), "ion_disabled" (the disabled scout ahead).
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kIonRouteMarks = 2;

// The steps from the wait for "MENUSCREEN" to the disabled scout.
std::vector<ProbeStep> IonRoute();

}  // namespace dmtools
