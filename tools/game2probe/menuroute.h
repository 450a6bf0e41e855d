// The menu route of the second game's probe: the loading pictures, the main page
// typed out, Down to "Free Game", Return into its page (a page still to come) and
// '1' back to the main page, then '1' again quits through the exit picture, which
// saves the settings and closes the window. Frames: "menu_loading", "menu_main",
// "menu_down", "menu_page", "menu_back" and "menu_exit".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace game2 {
class ZVMenuScreen;
}

namespace dmtools {

// The running game's menu screen, null before it exists.
game2::ZVMenuScreen* ProbeMenu();
// The menu rests on the page: no move pending, the frame idle and open.
bool ProbeMenuResting(int page);
// The same with the menu the current screen (not a flight, nor the menu still
// behind a flight's end).
bool ProbeMenuShowing(int page);
// The menu is the current screen and rests on whichever page it shows.
bool ProbeMenuSettled();
// A step that waits until the menu rests on the page.
ProbeStep ProbeMenuRestOn(int page, const char* what);

constexpr int kMenuRouteMarks = 6;

// The steps, from the wait for "MENUSCREEN" to the exit picture; the game closes
// its window itself.
std::vector<ProbeStep> MenuRoute();

}  // namespace dmtools
