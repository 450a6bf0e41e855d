/*
 * Maps a pilot's thirteen saved counters to the numbers 1 to 13, in the order of a pilot line, and
 * cuts pilot names to their kept length.
 */
#include "game2/zvpilot.h"

namespace game2 {

int* ZVPilot::SavedCounter(int n)
{
    int* const counters[SAVED_COUNTERS] = {&CampaignMission, &Difficulty,    &MissionsPlayed, &MissionsCompleted,
                                           &Status2Count,    &Status1Count,  &FlightTime,     &LasersFired,
                                           &MissilesFired,   &LaserHits,     &MissileHits,    &LaserKills,
                                           &MissileKills};
    // Number 1 gives CampaignMission and 13 gives MissileKills; 0 or 14 gives null.
    return (n >= 1 && n <= SAVED_COUNTERS) ? counters[n - 1] : nullptr;
}

// A 20-character name keeps its first 15; a shorter one comes back whole.
std::string ZvPilotName(const std::string& name) { return name.substr(0, ZV_PILOT_NAME_MAX); }

}  // namespace game2
