// The second game played from start to finish as a player would (game2probe
// --end-to-end), in pieces that other routes can repeat: the title sequence's two
// loading pictures and the main page; Profile, where a new pilot's name is typed on
// the on-screen keyboard and by multi-tap, accepted, and the pilot selected again;
// Campaign, a mail of the HQ page opened and closed; the hangar, the second ship
// chosen and launched; the flight left alone until the mission's time event ends it
// with status 0 on its results page; *CONTINUE back to the HQ page with the next
// mission's mails; back to the main page and the quit through the exit picture.
//
// A piece writes frames game2probe_<prefix><mark>.bmp at its marks when it is given a
// prefix, and none with an empty one (a route that repeats the pieces); its checks
// are the same either way: calls after the marks, whose failures are findings.
#pragma once

#include "tools/probesupport/proberoute.h"

#include <string>
#include <vector>

namespace dmtools {

// The pilot the end-to-end route makes: typed "A" on the keyboard, then "NN" by
// multi-tap ('6' twice, again after the repeat time) and "A" ('2').
constexpr const char* kEndToEndPilot = "ANNA";
// The mails of the campaign's first and second mission on the sample HQ page.
constexpr int kFirstMissionMails = 3;
constexpr int kSecondMissionMails = 5;

// The steps of one piece, with frames named `prefix` + mark (none when empty).
// From the start to the main page: the two loading pictures, then the main page resting.
std::vector<ProbeStep> EndToEndTitle(const std::string& prefix);
// From the main page with entry `from` selected (0 Campaign ... 5 Credits) into Profile,
// a new pilot kEndToEndPilot made in the slot the page opens on (the active pilot's,
// whose pilot it replaces), Down and Up select the next slot and it again, back to the
// main page (the page saves the settings when it is left); the main selection stays on
// Profile.
std::vector<ProbeStep> EndToEndPilot(const std::string& prefix, int from);
// From the main page with Profile selected into Campaign's HQ page: the first mission's
// mails, the next one opened and closed (the second on the route's first visit), then on to the hangar, the second ship chosen and
// launched, until "Battle".
std::vector<ProbeStep> EndToEndHQAndHangar(const std::string& prefix);
// The flight until its time event ends it with status 0 on the results page; *CONTINUE
// (Return) back to the HQ page with the second mission's mails.
std::vector<ProbeStep> EndToEndFlight(const std::string& prefix);
// From the HQ page back to the main page (Campaign selected).
std::vector<ProbeStep> EndToEndBackToMain(const std::string& prefix);
// From the main page, '1' quits through the exit picture.
std::vector<ProbeStep> EndToEndQuit(const std::string& prefix);

// The whole route, frames game2probe_e2e_<mark>.bmp.
std::vector<ProbeStep> EndToEndRoute();
// Its marks, in order.
extern const char* const kEndToEndMarks[];
extern const int kEndToEndMarkCount;

// What the route saw of the flight: the seconds its results page booked as the
// mission's time (0 before the page).
int EndToEndMissionTime();

}  // namespace dmtools
