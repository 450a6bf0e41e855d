// The lost-ship route of the second game's probe (`--lost`): Free Game chosen on the
// main page, Survival on its page, the flight launched from the hangar, the ship's
// shield emptied and a damage over time set on it (TimerDamage, the property a
// mission sets: a twentieth of its hull every ten frames) while it flies at the
// nearest raider without firing, with no refill, until its hull is gone: the auto-aim
// marks hidden, the death sequence (the cockpit, HUD and survival displays hidden,
// the view over the whole frame, the camera drifting back from the turning ship),
// then the respawn: a whole ship, the cockpit back, RESPAWN and LIFES: 2. Frames:
// "lost_death" (the death view), "lost_respawn" (the respawned flight).
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kLostRouteMarks = 2;

// The steps from the wait for "MENUSCREEN" to the respawn.
std::vector<ProbeStep> LostRoute();

}  // namespace dmtools
