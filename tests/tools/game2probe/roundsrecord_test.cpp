// The rounds route's record: which holdings count as grown once the first rounds have
// settled, and the table the probe prints.
#include "tools/game2probe/roundsrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dmtools::RoundHoldings;

// Only the counts the growth cases vary are parameters. bitmaps stays at 49 and every other
// holding keeps its default.
RoundHoldings Holding(int sprites, int objects = 0, int flightObjects = 7)
{
    RoundHoldings h;
    h.sprites = sprites;
    h.objects = objects;
    h.flightObjects = flightObjects;
    h.bitmaps = 49;
    return h;
}

struct GrowthCase {
    const char* what;
    std::vector<RoundHoldings> record;
    int settle;
    std::vector<std::string> grown;
};

// Growth is measured from the holding after round `settle`; the reported end is the first later
// round above it. In "growth after settling", the baseline is 127 after round 2, and the report
// names 128 after round 4, not 129 after round 5. Falling (126) is not growth, and settle 0
// behaves as 1.
TEST(RoundsRecord, GrowthCountsOnlyAfterTheSettlingRounds)
{
    const GrowthCase cases[] = {
        {"no rounds", {}, 2, {}},
        {"one round", {Holding(120)}, 2, {}},
        {"flat", {Holding(127), Holding(127), Holding(127), Holding(127)}, 2, {}},
        {"growth while settling", {Holding(100), Holding(127), Holding(127)}, 2, {}},
        {"fewer after settling", {Holding(127), Holding(127), Holding(126)}, 2, {}},
        {"growth after settling",
         {Holding(100), Holding(127), Holding(127), Holding(128), Holding(129)},
         2,
         {"sprite stock entries grew from 127 after round 2 to 128 after round 4"}},
        {"settle 1 measures from the first round",
         {Holding(100), Holding(127)},
         1,
         {"sprite stock entries grew from 100 after round 1 to 127 after round 2"}},
        {"settle 0 counts as 1", {Holding(100), Holding(101)}, 0,
         {"sprite stock entries grew from 100 after round 1 to 101 after round 2"}},
        {"two holdings grew, in the record's order",
         {Holding(127, 0, 7), Holding(127, 0, 7), Holding(127, 3, 9)},
         2,
         {"the flight's live objects grew from 7 after round 2 to 9 after round 3",
          "live objects grew from 0 after round 2 to 3 after round 3"}},
    };
    // The case's name is printed with any mismatch.
    for (const GrowthCase& c : cases) EXPECT_EQ(dmtools::RoundsGrowth(c.record, c.settle), c.grown) << c.what;
}

TEST(RoundsRecord, TheTableHasAHeadingAndARowPerRound)
{
    RoundHoldings h = Holding(127);
    h.samples = 5;
    h.flightTables = 1;
    // The first row is round 1. Each number is right-aligned under its heading. Fields the holding
    // never set print as 0, and samples 5 and flightTables 1 show only in round 1's row.
    const std::string table = dmtools::RoundsTable({h, Holding(128)});
    EXPECT_EQ(table,
              "round  flight-objects  objects  flight-tables  bitmaps  sprites  samples  materials  models\n"
              "    1               7        0              1       49      127        5          0       0\n"
              "    2               7        0              0       49      128        0          0       0\n");
}

}  // namespace
