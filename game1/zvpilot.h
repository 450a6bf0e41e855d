// The first game's pilot record and its rank.
#pragma once

#include <cstddef>
#include <string>

// Bounded texts: a faction key keeps 63 characters, a name 25.
constexpr size_t ZV_FACTION_MAX = 63;
constexpr size_t ZV_PILOT_NAME_MAX = 25;
// The settings file holds at most this many pilots.
constexpr int ZV_MAX_PILOTS = 8;
// Ranks run from 0 to this.
constexpr int ZV_RANK_MAX = 31;

struct ZVPilot {
    std::wstring Faction;     // the key of the pilot's mission pack ("PIR" for new pilots)
    std::wstring Name;
    int Difficulty = 0;       // 0-4, changed on the home screen
    int MinDifficulty = 0;    // 0-4, given when the pilot was made
    int Progress = 0;         // index of the campaign mission to win next
    int Flown = 0;
    int Successful = 0;       // booked with status 0
    int Failed = 0;           // booked with status 2
    int Wasted = 0;           // booked with status 1
    int Extra = 0;            // kept unchanged
    int ProgressWins = 0;     // status-0 bookings of the progress mission
    int ProgressFailures = 0; // status-2 bookings of the progress mission
    int ProgressLosses = 0;   // status-1 bookings of the progress mission
    int Rank = 0;             // 0-31, derived from the three progress counters
    int Row[4] = {0, 0, 0, 0};  // the pilot's row in the main menu's list (not saved)
};

// Two ranks per campaign win, half a rank lost per failure, about 0.8 of a rank per
// wasted mission, clamped to 0-31 (worked out in 64 bits, so no counter overflows).
int ZvPilotRank(int progressWins, int progressFailures, int progressLosses);
