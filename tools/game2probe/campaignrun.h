// The campaign run of game2probe (`--campaign-all [--from N] [--to M] [--pilot aimed|keys]`):
// the sample set written into a temporary folder, the game started headless on the
// campaign route (campaignroute.h), the table of flights printed with its findings,
// "game2probe: PASS" or "FAIL".
#pragma once

#include "tools/probesupport/proberoute.h"

namespace dmtools {

// Whether the options ask for the campaign run.
bool CampaignRunAsked(int argc, char** argv);
// The run on the probe's route runner; answers the exit code (0 pass, 1 fail).
int CampaignRun(int argc, char** argv, ProbeRoute& runner);

// What the campaign's runs share: the missions of `--from N` and `--to M` (1 to 16 by
// default), false with the reason printed when they are no range of the campaign; the
// second game set up, its sample set written into a temporary folder and the game
// started headless, false with the reason printed when that fails.
bool ReadMissionRange(int argc, char** argv, int& from, int& to);
bool StartSampleGame2();

}  // namespace dmtools
