// The scripted-all run of game2probe (`--scripted-all [--from N] [--to M] [--no-survival]`):
// every campaign mission of the second game launched from the hangar in turn, and
// the survival flight after them, each flown until what its mission script writes
// has happened, and each effect checked from the game's state as the player meets
// it: the title line and the fog colours of every mission; the radio lines and the
// top messages with their faces; the song changed and stopped; the tunnel's texture
// in the tunnel; the warp look on at the drive's opening and off at the arrival with
// the fade; seekers given, the racks refilled; a weapon bay jammed and cleared; the
// jump pressed by a countdown; the pause; the fleet's arrival; the package icon and
// the end of its notice; the raiders destroyed by the nova orb; the won results page
// where a ship's end or an arrival wins. The probe helps where a player would take
// long: it puts the ship before what it is to reach or hit, ends a ship's hull and
// shield where the script waits for its end (the carriers, the leader), empties the
// racks a player would have fired, wears the shield down, and keeps the ship whole
// otherwise. Every wait is bounded in scene frames. It prints a table per mission
// and "game2probe: PASS" or "FAIL".
#pragma once

#include "tools/probesupport/proberoute.h"

namespace dmtools {

bool ScriptedAllRunAsked(int argc, char** argv);
// The run on the probe's route runner; answers the exit code (0 pass, 1 fail).
int ScriptedAllRun(int argc, char** argv, ProbeRoute& runner);

}  // namespace dmtools
