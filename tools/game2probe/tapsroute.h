// The taps route of the second game's probe: the menu pages and a flight driven by
// the pointer, as a player with a stylus drives them. Main page: Settings tapped;
// there the sound volume slider tapped on its third value, the audio quality slider
// on its second and the Auto Aiming box turned on; the next button into the controls
// page, a key row tapped (armed) and again (disarmed), its exit back to the
// settings, whose exit saves them. Help tapped, the page tapped beside its topics
// (the first still lit), the pointer pressed beside them and moved over MISSIONS
// (lit), 3 pressed and let go (MISSIONS still lit), the pointer moved off and let go
// (nothing opened), left by its exit. Free Game tapped, its Replay row and the next button into the replay page with the pilot at
// mission 9: Down six times and Up five (the list scrolled down and back up), the
// up arrow and the down arrow tapped, the second row tapped: the hangar, tapped, its
// exit back to the replay page, its next button into the hangar again and the
// hangar's next button: the launch. In flight: the stick dragged in the cockpit's
// stick area and let go, the auto-fire picture tapped twice (over and back), the
// keypad's 8 held and let go, a hostile picked on the target picture and held in
// the nose, the fire button held with auto aiming on, the pause row tapped and the
// pause menu's REPLAY tapped: the same mission again. Frames: "taps_settings",
// "taps_controls", "taps_help", "taps_replay", "taps_hangar", "taps_stick", "taps_autofire",
// "taps_fire", "taps_replayed".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kTapsRouteMarks = 9;

// The steps, from the wait for "MENUSCREEN" to the replayed flight under way.
std::vector<ProbeStep> TapsRoute();

}  // namespace dmtools
