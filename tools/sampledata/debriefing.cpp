#include "tools/sampledata/debriefing.h"

#include "tools/bmpwriter.h"
#include "tools/sampledata/ui.h"

namespace dmtools {

namespace {

constexpr uint32_t kKey = 0xFF00FF;  // the colour key
constexpr int kPanelWidth = 200;
constexpr int kMonitorWidth = 280;
constexpr int kFrameWidth = 480;
constexpr int kFrameHeight = 272;

const char* const kPanels[5] = {"gfx/debriefing/won1.bmp", "gfx/debriefing/won2.bmp", "gfx/debriefing/won3.bmp",
                                "gfx/debriefing/wasted.bmp", "gfx/debriefing/failed.bmp"};
constexpr const char* kMonitor = "gfx/debriefing/monitor.bmp";
constexpr const char* kCovers[2] = {"gfx/debriefing/cover_top.bmp", "gfx/debriefing/cover_bottom.bmp"};
constexpr const char* kFinalSky = "gfx/debriefing/final_sky.bmp";
constexpr const char* kFinalOverlay = "gfx/debriefing/final_frame.bmp";

// A status panel: a dark frame, the status colour inside and an emblem by the kind:
// a bar for a win, a cross for a lost ship, a broken bar for a failure.
std::string Panel(int index)
{
    BmpImage image = UiImage(kPanelWidth, kFrameHeight, 0x101820);
    UiFill(image, 8, 8, kPanelWidth - 16, kFrameHeight - 16, kDebPanelColour[index]);
    const uint32_t mark = 0xF0F0F0;
    if (index < 3) {
        UiFill(image, 40, 120 - index * 20, 120, 24, mark);
    } else if (index == 3) {
        for (int i = 0; i < 100; ++i) {
            UiFill(image, 50 + i, 80 + i, 6, 6, mark);
            UiFill(image, 150 - i, 80 + i, 6, 6, mark);
        }
    } else {
        UiFill(image, 40, 120, 50, 24, mark);
        UiFill(image, 110, 130, 50, 24, mark);
    }
    return WriteBmp(image);
}

// The monitor: a grey casing around a dark screen that the text scrolls over.
std::string Monitor()
{
    BmpImage image = UiImage(kMonitorWidth, kFrameHeight, 0x505860);
    UiFill(image, kDebTextX - kDebMonitorX - 5, kDebTextY - 5, kDebTextWidth + 10, kDebTextHeight + 10, 0x283030);
    UiFill(image, kDebTextX - kDebMonitorX, kDebTextY, kDebTextWidth, kDebTextHeight, kDebMonitorScreen);
    return WriteBmp(image);
}

// A cover over the text's top or bottom edge: the screen's colour, opaque at the
// edge and fading to clear toward the middle.
std::string Cover(bool top)
{
    BmpImage image = UiImage(kDebTextWidth, kDebCoverHeight, 0);
    image.bits = 32;
    for (int y = 0; y < kDebCoverHeight; ++y) {
        const int fromEdge = top ? y : kDebCoverHeight - 1 - y;
        const uint32_t alpha = static_cast<uint32_t>(255 - fromEdge * 255 / (kDebCoverHeight - 1));
        UiFill(image, 0, y, kDebTextWidth, 1, alpha << 24 | kDebMonitorScreen);
    }
    return WriteBmp(image);
}

// The final screen's sky behind the fireworks, darker at the top.
std::string FinalSky()
{
    BmpImage image = UiImage(kPanelWidth, kFrameHeight, kDebFinalSky);
    UiFill(image, 0, 0, kPanelWidth, 60, 0x080418);
    return WriteBmp(image);
}

// The final overlay, as wide as the frame: a gold border around the fireworks' view
// and a banner under it; the colour key everywhere else.
std::string FinalOverlay()
{
    BmpImage image = UiImage(kFrameWidth, kFrameHeight, kKey);
    UiFill(image, 0, 0, 184, 4, kDebFinalGold);
    UiFill(image, 0, 236, 184, 4, kDebFinalGold);
    UiFill(image, 0, 0, 4, 240, kDebFinalGold);
    UiFill(image, 180, 0, 4, 240, kDebFinalGold);
    UiFill(image, 0, 248, 184, 16, kDebFinalGold);
    return WriteBmp(image);
}

std::string PageSet()
{
    auto n = [](int v) { return std::to_string(v); };
    const int coverBottomY = kDebTextY + kDebTextHeight - kDebCoverHeight;
    return "; The debriefing: where the text layer, the monitor and the covers go, and the\n"
           "; commands under the monitor.\n"
           "<CONST TEXTLAYER_X=" + n(kDebTextX) + " TEXTLAYER_Y=" + n(kDebTextY) + " TEXTLAYER_SX=" +
           n(kDebTextWidth) + " TEXTLAYER_SY=" + n(kDebTextHeight) + ">\n"
           "<CONST MONITORX=" + n(kDebMonitorX) + " MONITORY=" + n(kDebMonitorY) + " COVERX=" + n(kDebTextX) +
           " COVERY=" + n(kDebTextY) + " COVER2X=" + n(kDebTextX) + " COVER2Y=" + n(coverBottomY) + " PSD=0>\n"
           "<PAGE NAME=DEBRIEFING FONT=font1 ALIGN=LEFT>\n"
           "<TEXT TITLE=\"DEBRIEFING\" X=" + n(kDebTextX) + " Y=12 NOHEIGHT=1>\n"
           "<BUTTON TITLE=\"REPLAY\" PAGE=REPLAY X=215 Y=232 OBJNAME=replay>\n"
           "<CHECK TITLE=\"PAUSE\" VAR=PSD PAGE=*PAUSE X=305 Y=236 OBJNAME=pause>\n"
           "<BUTTON TITLE=\"NEXT\" PAGE=NEXT X=405 Y=232 OBJNAME=next>\n";
}

}  // namespace

std::vector<std::pair<std::string, std::vector<std::string>>> DebriefingGfxKeys()
{
    std::vector<std::string> panels(std::begin(kPanels), std::end(kPanels));
    return {
        {"DebriefingBG", panels},
        {"DebriefingMonitor", {kMonitor}},
        {"DebriefingCover", {kCovers[0], kCovers[1]}},
        {"FinalBGBG", {kFinalSky}},
        {"FinalBG", {kFinalOverlay}},
    };
}

DataSet DebriefingData()
{
    DataSet set = {
        {"menu/deb_menu.def", PageSet()},
        {kMonitor, Monitor()},
        {kCovers[0], Cover(true)},
        {kCovers[1], Cover(false)},
        {kFinalSky, FinalSky()},
        {kFinalOverlay, FinalOverlay()},
    };
    for (int i = 0; i < 5; ++i) set[kPanels[i]] = Panel(i);
    return set;
}

}  // namespace dmtools
