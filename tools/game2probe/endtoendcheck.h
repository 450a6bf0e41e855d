// What the end-to-end run checks after the game closed: the pilot the route made, as
// the game saved it in gamesettings.ini, and the names the game asked of its file
// system against the data set. The probe prints the game's peak memory itself.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <set>
#include <string>
#include <vector>

namespace dmtools {

// Reads gamesettings.ini from the working directory (through a file system of its own:
// the game's is gone) and prints the route's pilot; true when it holds the pilot named
// kEndToEndPilot with MissionsPlayed 1, MissionsCompleted 1, CampaignMission 1 and
// `flightTime` seconds of flight (more than 0).
bool EndToEndPilotSaved(int flightTime);

// The names asked that the set does not write, as UnwrittenReads finds them, besides
// what the second game writes itself: gamesettings.ini and the hyperspace tunnel's
// tables (computed and written when missing).
std::vector<std::string> Game2UnwrittenReads(const DataSet& set, const std::set<std::string>& asked);


}  // namespace dmtools
