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

}  // namespace dmtools
