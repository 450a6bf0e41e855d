// The flown battle of the battle probe: the player's ship (laser and homing-missile
// bays) among fighters of two groups over stars, space dust and the radar, ticked and
// painted by an engine screen (headless or in a window). Headless, a fixed key script
// flies it; with live keys the player's keys come from the keyboard (xdotool under a
// virtual X server). Every tenth frame is written as battleprobe_fly_NNN.bmp; the
// frames show whether the view turned and the player's bolts appeared.
#pragma once

namespace dmtools {

// Runs the flight for the given number of ticks in the current folder, which holds
// the generated data set; prints its findings and answers 0 (PASS) or 1 (FAIL).
int RunBattleFlight(int ticks, bool liveKeys);

}  // namespace dmtools
