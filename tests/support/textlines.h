// Reading the lines of a painted text back from a frame: how many blank rows stand
// between them. Shared by the HUD tests of both games (their top messages).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dmtest {

// Where a text was painted: its box in the frame and the rows from one of its lines to
// the next (a font sets its lines one glyph phase apart).
struct TextBox {
    int x = 0, y = 0, width = 0, height = 0;
    int lineStep = 0;
};

// The blank rows between the lines of a text, one count per pair of inked lines. In
// each line, the rows that the text changed (the frame against the same frame painted
// without it) run from its first to its last inked row; a gap is the rows from the last
// of one line to the first of the next. A frame is `frameWidth` pixels a row.
inline std::vector<int> LineGaps(const std::vector<uint16_t>& frame, const std::vector<uint16_t>& bare,
                                 int frameWidth, const TextBox& box)
{
    auto inked = [&](int y) {
        for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, frameWidth); ++x) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(frameWidth) + static_cast<size_t>(x);
            if (y >= 0 && at < frame.size() && at < bare.size() && frame[at] != bare[at]) return true;
        }
        return false;
    };
    std::vector<int> gaps;
    if (box.lineStep <= 0) return gaps;
    int lastInked = -1;
    for (int top = box.y; top + box.lineStep <= box.y + box.height; top += box.lineStep) {
        int first = -1, last = -1;
        for (int y = top; y < top + box.lineStep; ++y) {
            if (!inked(y)) continue;
            if (first < 0) first = y;
            last = y;
        }
        if (first < 0) continue;
        if (lastInked >= 0) gaps.push_back(first - lastInked - 1);
        lastInked = last;
    }
    return gaps;
}

}  // namespace dmtest
