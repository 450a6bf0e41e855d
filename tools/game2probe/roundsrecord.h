// The record of the second game's probe along its rounds route: what the game holds
// after each round, the holdings that grew once the first rounds settled, and the
// record as a table.
#pragma once

#include <string>
#include <vector>

namespace dmtools {

// What a round's flight held at its pause, and what the game holds on the main page
// after the round.
struct RoundHoldings {
    int flightObjects = 0;  // the flight's table of live objects at the pause
    int objects = 0;       // the game's table of live objects
    int flightTables = 0;  // 1 while a flight's own table still exists
    int bitmaps = 0;       // entries of the bitmap stock
    int sprites = 0;       // entries of the sprite stock
    int samples = 0;       // the sound manager's cached samples
    int materials = 0;     // loaded materials (the 3D textures)
    int models = 0;        // loaded models
};

// Rounds after this many may not hold more than the last of them. Holdings that
// grow after that are a leak of a round: a page, a flight or a cache keeping what it
// should have let go.
constexpr int kRoundsSettle = 2;

// A line per holding that grew after the settling rounds, naming the first round that
// held more (empty: none grew; a settle below 1 counts as 1). Rounds are numbered
// from 1.
std::vector<std::string> RoundsGrowth(const std::vector<RoundHoldings>& record, int settle = kRoundsSettle);

// The record as a table: a heading line, then one line per round.
std::string RoundsTable(const std::vector<RoundHoldings>& record);

}  // namespace dmtools
