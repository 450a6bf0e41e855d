// The battle route of the second game's probe: from the main page Return into the HQ
// page, Right to the hangar and Return to launch the first ship; in the flight the
// HUD and the radar come up ("battle_hud"), a tap on the HUD's target picture picks
// the nearest target, shown on the radar ("battle_radar"), a radio line as the
// mission script's log writes it slides in ("battle_radio"), and the pause row opens
// the pause menu over the halted flight ("battle_pause"); its RETURN button resumes
// the flight and the window is closed.
#pragma once

#include "tools/probesupport/proberoute.h"

#include <vector>

namespace dmtools {

constexpr int kBattleRouteMarks = 4;

// The steps, from the wait for "MENUSCREEN" to the flight resumed.
std::vector<ProbeStep> BattleRoute();

}  // namespace dmtools
