/*
 * Derives a pilot's rank from the three progress counters in 16.16 fixed point.
 */
#include "game1/zvpilot.h"

#include <cstdint>

int ZvPilotRank(int progressWins, int progressFailures, int progressLosses)
{
    // Three wins and one failure give 393216 - 32768 = 360448, which shifted right by 16 is rank
    // 5.
    const int64_t r = static_cast<int64_t>(progressWins) * (int64_t{1} << 17) -
                      static_cast<int64_t>(progressFailures) * 32768 - static_cast<int64_t>(progressLosses) * 52428;
    if (r < 0) return 0;
    const int64_t rank = r >> 16;
    return rank > ZV_RANK_MAX ? ZV_RANK_MAX : static_cast<int>(rank);
}
