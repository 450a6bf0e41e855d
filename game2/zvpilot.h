// The second game's pilot profile: a name of at most 15 characters, the campaign
// position and difficulty, the counters kept across flights (saved), and the
// counters, score and lives of the flight being flown (not saved).
#pragma once

#include <cstddef>
#include <string>

namespace game2 {

// A pilot's name keeps at most this many characters.
constexpr size_t ZV_PILOT_NAME_MAX = 15;
// The campaign ends at this mission index: a pilot there keeps flying it.
constexpr int ZV_CAMPAIGN_LAST = 15;
// Difficulty levels run from 0 (easy) to this (hard).
constexpr int ZV_DIFFICULTY_HARD = 2;

struct ZVPilot {
    std::string Name;           // at most ZV_PILOT_NAME_MAX bytes
    int CampaignMission = 0;    // the campaign mission flown next, 0 to ZV_CAMPAIGN_LAST
    int Difficulty = 0;         // 0 easy, 1 normal, 2 hard
    int MissionsPlayed = 0;     // campaign flights started
    int MissionsCompleted = 0;  // campaign missions won
    int Status2Count = 0;       // campaign flights that ended with status 2
    int Status1Count = 0;       // campaign flights that ended with status 1
    int FlightTime = 0;         // seconds, all flights
    int LasersFired = 0;
    int MissilesFired = 0;
    int LaserHits = 0;
    int MissileHits = 0;
    int LaserKills = 0;
    int MissileKills = 0;
    // The current flight's (not saved).
    int MissionReplays = 0;
    int MissionTime = 0;
    int MissionLasersFired = 0;
    int MissionMissilesFired = 0;
    int MissionLaserHits = 0;
    int MissionMissileHits = 0;
    int MissionLaserKills = 0;
    int MissionMissileKills = 0;
    int Score = 0;
    int Lives = 0;
    int Hiscore = 0;            // best Score of any flight, compared as unsigned

    // The thirteen saved counters in the order of a pilot line (values 1 to 13).
    static constexpr int SAVED_COUNTERS = 13;
    // Counter n (1-13), or null outside them.
    int* SavedCounter(int n);
    // Its value (0 outside them).
    int SavedValue(int n) const
    {
        const int* counter = const_cast<ZVPilot*>(this)->SavedCounter(n);
        return counter ? *counter : 0;
    }
};

// A name as the record keeps it: cut to ZV_PILOT_NAME_MAX bytes.
std::string ZvPilotName(const std::string& name);

}  // namespace game2
