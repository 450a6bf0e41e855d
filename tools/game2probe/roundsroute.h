// The rounds route of the second game's probe (`--rounds N`): from the main page the
// same round N times. A round: Profile, Down to the next pilot slot (that pilot
// chosen), a new pilot started there with '4', "AD" typed by multi-tap and accepted
// with '4', Left back (the file is written); Campaign into the HQ page, the first mail
// opened and closed, Right to the hangar, Return launches the flight; the fire row
// held for a while, the pause row tapped, the flight's live objects counted, and the
// pause menu's EXIT taken back to the main page, where the game's holdings are
// counted (roundsrecord.h). After the last round '1' quits through the exit picture.
#pragma once

#include "tools/game2probe/roundsrecord.h"
#include "tools/probesupport/proberoute.h"

#include <memory>
#include <string>
#include <vector>

namespace dmtools {

// The holdings counted now (flightObjects left 0).
RoundHoldings CountHoldings();

// The steps, from the wait for "MENUSCREEN" to the exit picture ('1' on the main page
// after the last round; the game closes its window itself); each round appends its
// holdings to *record.
std::vector<ProbeStep> RoundsRoute(int rounds, std::shared_ptr<std::vector<RoundHoldings>> record);

// The process's peak resident memory is set back to what it holds now, after the
// freed memory went back to the system: the rounds measure the game, not the data set
// generated before it. Answers false where the system cannot do that.
bool ResetPeakMemory();
// The process's peak resident memory in KB (-1 when unknown).
long PeakMemoryKB();

// The screens a run of that many rounds shows: "MENUSCREEN Battle MENUSCREEN ...".
std::string RoundsScreens(int rounds);

}  // namespace dmtools
