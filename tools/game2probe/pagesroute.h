// The pages route of the second game's probe: from the main page through the menu
// pages the player reaches there. Profile: the pilot slots, a name typed by
// multi-tap ('6', '2', '9' twice: MAX) and accepted with '4'; Down to the second slot,
// '4' and '4' again: a new pilot accepted without a name, PLAYER2; back with Left (the
// file is written). Settings: Return four times on the music slider (round through 0,
// the music stopped, to 1, the title music again), the next button to the
// controls page, Fire armed and bound to R, '4' restoring the defaults, Left twice
// back to the main page. Help: unrolled, Return into its first topic, Left back
// through BACK, Down and Right into its second topic, Left back, Left to the main page. Credits: faded in, Left back. Free game: its
// page, Return into the replay page with the pilot at mission 9, Down six times (the
// bar, then the list scrolling), Right into the hangar with mission 7 and '1' back to
// the replay page (mission 7 still chosen), Left twice back; '1' quits through the exit picture.
// Frames: "pages_pilot", "pages_entry", "pages_newpilot", "pages_settings",
// "pages_controls", "pages_help", "pages_helpkeys", "pages_helpmissions", "pages_credits",
// "pages_freegame", "pages_replay", "pages_replayscrolled".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kPagesRouteMarks = 12;

// The steps, from the wait for "MENUSCREEN" to the exit picture; the game closes
// its window itself.
std::vector<ProbeStep> PagesRoute();

}  // namespace dmtools
