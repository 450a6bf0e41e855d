// The scripted route of the second game's probe (`--scripted`): campaign missions and
// the survival flight launched from the hangar, the ship put where a player would fly
// it, and what the missions' scripts show checked as their texts say: the first
// mission's title line and top message with its face, its heal orb's radio line; the
// second mission's radio line at the relay; the survival flight's pilot name and
// title lines, the score after a raider is destroyed, the extra life after five, the
// package icon of an ammunition crate that refills the racks. Frames:
// "scripted_top", "scripted_orb", "scripted_position", "scripted_survival",
// "scripted_score", "scripted_life", "scripted_package".
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kScriptedRouteMarks = 7;

// From the main page through the flights; the caller closes the window after it.
std::vector<ProbeStep> ScriptedRoute();

}  // namespace dmtools
