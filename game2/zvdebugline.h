// The second game's state lines on the debug channel (DRAVIMONT_DEBUG_OUTPUT=1 sends
// them to standard error), in the style of the engine's "screen: NAME": a menu page
// taking input, a pilot made or chosen, the HQ's mails shown, the hangar's ship shown,
// the pause menu. A program driving the game from outside (the window runs) waits
// for these instead of for a time.
#pragma once

#include <string>

namespace game2 {

// Writes the line (bytes widened) and its line end.
void ZvDebugLine(const std::string& line);
// A menu page's name in "page: NAME" (MAIN, HQ, FREEGAME, SETTINGS, HELP, CREDITS,
// HANGAR, PILOT, REPLAY, CONTROLS); null for an id that is no page.
const char* ZvPageName(int page);

}  // namespace game2
