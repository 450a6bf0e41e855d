// game1probe's scripted-events route: the sample campaign's missions flown for the
// events their scripts register, each checked as it fires (its radio line, its top
// message with its face, a refill, a ship's AI state, the mission's end).
#pragma once

#include <functional>
#include <vector>

#include "tools/probesupport/proberoute.h"

namespace game1probe {

// The route from the main menu: a pilot goes home, then each mission is chosen, launched
// and flown by the probe's director until its events have fired (or their time is up),
// debriefed and left. `whole`: every mission of the campaign; otherwise the short form
// (missions 1 and 3: an arrival that wins, a top message, an attack, two looks at the
// flight, a point reached, a heal orb's full repair). `whole` starts at the mission of
// index `from`. `goHome` makes the pilot and goes home.
std::vector<dmtools::ProbeStep> ScriptedRoute(bool whole, int from, std::function<bool()> goHome);

// Run at every wait of the message loop: the director's frame.
void ScriptedEachWait();

// Prints what fired in each mission and the findings; answers whether all held.
bool ScriptedReport();

}  // namespace game1probe
