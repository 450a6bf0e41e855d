// The campaign route (`--campaign-all`): the second game's campaign flown headless,
// mission by mission from the hangar to the results page and back to the HQ page, by
// two pilots in turn. The aim-assisted pilot turns its nose straight at the nearest
// enemy each tick and flies at full speed; the keyboard pilot holds only what a player
// has: the arrow keys (the ship then slows to a fifth of its top speed and turns at
// its own rate), the fire key, the jump key and Return, the target key (pressed when
// an enemy ship is in sight and the target is none of them; it then steers at its
// target), and a tap on the cockpit's speed bar.
// Per flight it notes the bolts, hits and kills the game booked for the pilot, the
// hits and kills seen in the scene (the player's bolts that struck; the ships the
// player's lasers destroyed, each once), the enemies met and the closest approach to
// one, and the result page; the table is printed at the end and checked: every pilot
// kills in every mission, and what was booked matches what the scene saw.
#pragma once

#include "tools/probesupport/proberoute.h"

#include <string>
#include <vector>

namespace dmtools {

enum class CampaignPilot { Aimed, Keys };

struct CampaignFlight {
    CampaignPilot pilot = CampaignPilot::Aimed;
    int mission = 0;                       // 1 to 16
    int boltsFired = 0, hitsBooked = 0, killsBooked = 0;
    int sceneHits = 0, sceneKills = 0;     // what the scene saw
    int friendsKilled = 0;                 // of those kills, ships of the player's own group
    int unsure = 0;                        // ticks in which bolts of the player and others ran out as hits came
    int enemies = 0;                       // enemy ships seen in the flight
    int targetTicks = 0;                   // scene frames with an enemy ship as the target
    int returns = 0;                       // presses of the target key
    double closest = -1;                   // the closest approach to an enemy ship, units (-1: none met)
    std::wstring result;                   // the results page
    int ticks = 0;                         // the flight's scene frames
};

// The route: the first pilot's flights from mission `from` (1-based) to `to`, then the
// second's when `pilots` holds two; the flights land in `flights`, in order. The
// caller runs CampaignPilotTick at every wait of the route runner. With autoTarget the
// game's AutoTarget setting is turned on first (the aim help and the automatic target),
// as the Settings page turns it on.
std::vector<ProbeStep> CampaignRoute(int from, int to, const std::vector<CampaignPilot>& pilots,
                                     std::vector<CampaignFlight>* flights, bool autoTarget = false);
// The pilot at the controls and the scene's bookkeeping, once per scene frame.
void CampaignPilotTick();

// The table of flights, and the findings: a flight without a kill, booked hits that
// differ from the scene's by more than its unsure ticks, booked kills that differ.
std::string CampaignTable(const std::vector<CampaignFlight>& flights);
std::vector<std::string> CampaignFindings(const std::vector<CampaignFlight>& flights);

}  // namespace dmtools
