#include "tools/sampledata/player2.h"

#include <stdexcept>

#include "tools/bmpwriter.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"

namespace dmtools {

namespace {

constexpr uint32_t kKey = 0xFF00FF;
// Tracked, hostile, kind 3, other.
constexpr uint32_t kPhaseColour[4] = {0xA0A0A0, 0xF82000, 0x20F020, 0x8080F8};

// An arrow pointing up: a triangle over a short shaft, in the phase's cell.
void Arrow(BmpImage& image, int top, uint32_t colour)
{
    const int n = kTargetMarkerSize;
    for (int y = 2; y < n / 2 + 2; ++y) {
        const int half = (y - 2) * 3 / 4;
        UiFill(image, n / 2 - half - 1, top + y, 2 * half + 2, 1, colour);
    }
    UiFill(image, n / 2 - 3, top + n / 2 + 2, 6, n / 2 - 4, colour);
}

}  // namespace

DataSet TargetMarkerData(int phases)
{
    if (phases < 4)
        throw std::invalid_argument(std::string(kTargetMarkerSprite) + ": " + std::to_string(phases) +
                                    " phases, the player ship shows four");
    const int n = kTargetMarkerSize;
    BmpImage image = UiImage(n, n * phases, kKey);
    for (int p = 0; p < phases; ++p) Arrow(image, p * n, kPhaseColour[p % 4]);
    DataSet set;
    set[kTargetMarkerBitmap] = WriteBmp(image);
    set[kTargetMarkerSprite] =
        WriteSpr({.bmp = kTargetMarkerBitmap, .defFlags = "TRANS_COLOR | GRAB_CENTER", .stripes = phases});
    return set;
}

DataSet Player2Data()
{
    return TargetMarkerData();
}

}  // namespace dmtools
