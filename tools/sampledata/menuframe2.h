// Writes the files of the second game's menu frame: the bottom bar
// (ui/menu_bottom.spr), the exit button (ui/exit_btn.spr, phases 0-2: quit, back,
// exit), the next button (ui/Next_btn.spr, phases 0-7, one per next action of the
// pages), the fade picture the page wipe writes into (ui/fade.spr, a 480 x 640
// bitmap of its own, used by nothing else), the scan line (controls/wipe.spr) and
// the menu font "sp_age_mini" (fonts/sp_age_mini.fnt, the 3 x 5 letters and digits
// drawn twice as large).
#pragma once

#include "tools/sampledata/sampledata.h"

#include <cstdint>

namespace dmtools {

// The size of the pictures, as the frame places them.
constexpr int kFrameBarHeight = 48;
constexpr int kFrameButtonWidth = 96;
constexpr int kFrameButtonHeight = 40;
constexpr int kFrameExitPhases = 3;
constexpr int kFrameNextPhases = 8;
constexpr int kFrameScanHeight = 6;
// Colours (0xRRGGBB, exact in RGB565).
constexpr uint32_t kFrameBar = 0x183860;
constexpr uint32_t kFrameScan = 0x40F8F8;
constexpr uint32_t kFrameFadeTop = 0x000000;
constexpr uint32_t kFrameFont = 0xF8F8F8;

// The files for a display of width x height. The wipe copies the whole display
// into the fade picture, so it must be the display's size: throws
// std::invalid_argument for any size but 480 x 640.
DataSet MenuFrameData(int width, int height);

}  // namespace dmtools
