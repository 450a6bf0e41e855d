// Writes the first game's debriefing data: the page set "menu/deb_menu.def" (the
// text layer, monitor and cover places as constants, NEXT, REPLAY and the pause
// box bound to PSD) and the pictures the pack's [gfx] keys name: five status
// panels (three for a win, one for a lost ship, one for a failure), the monitor,
// the two fading covers (32-bit, with an opacity plane), the final screen's sky
// panel and its frame-wide overlay (the colour key outside its border and banner).
#pragma once

#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dmtools {

// The debriefing page set's places.
constexpr int kDebTextX = 215, kDebTextY = 30, kDebTextWidth = 250, kDebTextHeight = 180;
constexpr int kDebMonitorX = 200, kDebMonitorY = 0;
constexpr int kDebCoverHeight = 24;
// The status panel's inside colour, by "DebriefingBG" value.
constexpr uint32_t kDebPanelColour[5] = {0x20A040, 0x2080C0, 0x40C0A0, 0xC02020, 0xE08020};
constexpr uint32_t kDebMonitorScreen = 0x081808;  // the monitor's screen behind the text
constexpr uint32_t kDebFinalSky = 0x100830;       // the final screen's sky panel
constexpr uint32_t kDebFinalGold = 0xE0B040;      // the final overlay's border and banner

// The [gfx] keys of the pack's resource file that name the debriefing's pictures,
// each with its values.
std::vector<std::pair<std::string, std::vector<std::string>>> DebriefingGfxKeys();

// The page set and the pictures.
DataSet DebriefingData();

}  // namespace dmtools
