/*
 * Turns the per-round holdings record into report lines. RoundsGrowth names each holding that rose
 * above its value at the last settling round. RoundsTable prints every round's counts under a
 * fixed heading. The kFields table of member pointers lets one loop check every holding by name
 * and value.
 */
#include "tools/game2probe/roundsrecord.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace dmtools {

std::vector<std::string> RoundsGrowth(const std::vector<RoundHoldings>& record, int settle)
{
    // Each pair gives a holding's report name and its RoundHoldings member. The array order fixes
    // the order of the growth lines.
    static const std::pair<const char*, int RoundHoldings::*> kFields[] = {
        {"the flight's live objects", &RoundHoldings::flightObjects},
        {"live objects", &RoundHoldings::objects},
        {"flight tables", &RoundHoldings::flightTables},
        {"bitmap stock entries", &RoundHoldings::bitmaps},
        {"sprite stock entries", &RoundHoldings::sprites},
        {"cached samples", &RoundHoldings::samples},
        {"loaded materials", &RoundHoldings::materials},
        {"loaded models", &RoundHoldings::models},
    };
    std::vector<std::string> grown;
    if (record.empty()) return grown;
    // The last settling round is the measure (the last round when there are fewer).
    const size_t base = std::min(static_cast<size_t>(std::max(settle, 1)), record.size()) - 1;
    for (const auto& [name, field] : kFields) {
        // Stops at the first later round above the base, so a holding yields at most one line. A
        // rise that stays at or below the base value is not reported.
        for (size_t r = base + 1; r < record.size(); ++r) {
            if (record[r].*field > record[base].*field) {
                char line[160];
                // Rounds are printed from 1 (base + 1, r + 1). A line longer than 159 characters
                // is cut by snprintf.
                std::snprintf(line, sizeof line, "%s grew from %d after round %zu to %d after round %zu", name,
                              record[base].*field, base + 1, record[r].*field, r + 1);
                grown.emplace_back(line);
                break;
            }
        }
    }
    return grown;
}

std::string RoundsTable(const std::vector<RoundHoldings>& record)
{
    // The heading's column widths match the field widths of the format below, so the numbers line
    // up under their names.
    std::string table = "round  flight-objects  objects  flight-tables  bitmaps  sprites  samples  materials  models\n";
    for (size_t r = 0; r < record.size(); ++r) {
        const RoundHoldings& h = record[r];
        char line[160];
        std::snprintf(line, sizeof line, "%5zu  %14d  %7d  %13d  %7d  %7d  %7d  %9d  %6d\n", r + 1, h.flightObjects,
                      h.objects, h.flightTables, h.bitmaps, h.sprites, h.samples, h.materials, h.models);
        table += line;
    }
    return table;
}

}  // namespace dmtools
