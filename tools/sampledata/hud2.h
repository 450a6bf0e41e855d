// The second game's battle cockpit: the cockpit file gfx/cockpit/cockpit1.ini (section
// [gfx]) for the 480 x 640 frame with its panel, tube overlay, HUD pictures, auto-aim
// marks, weapon icon and LEDs, disabled-bay mark and HUD font; the pilot-face frame;
// and the hull gauges of the HUD's hull table, one picture per player ship. The
// cockpit fills the rows below the 512-row view; the radar picture, the crosshatch and
// the marks lie inside the view, where the radar and the overlays can draw. Before
// writing, the generator refuses what the HUD would mishandle and says why.
#pragma once

#include "tools/sampledata/battle.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <utility>
#include <vector>

namespace dmtools {

constexpr int kView2Rows = 512;  // the second game's battle view: the frame's rows above the cockpit

// The HUD's hull table: each player ship and its hull gauge picture.
const std::vector<std::pair<std::string, std::string>>& HudHullTable();

// The second game's sample cockpit: the first game's cockpit description (pictures,
// positions) with the second game's keys in it (the auto-aim marks are frame-wide
// bitmaps), the phase of the face frame and the hull gauge's place and size.
struct Cockpit2 {
    Cockpit layout;
    int topMsgFrame = 0;
    CockpitPicture hull;          // only x, y in the file; the picture comes by the ship
    CockpitPicture disabledBay;   // the mark over an unusable weapon
};
Cockpit2 SampleCockpit2();

// The [gfx] keys whose file the HUD's Init loads (fatal when absent).
const std::vector<std::string>& Hud2LoadedKeys();

// Why the HUD or the battle screen would mishandle the cockpit: empty when they do
// not. Every loaded key must be there; the bars need phases; the crosshatch needs a
// phase for every sight of the sample weapon system; the radar picture must lie in the
// view; the auto-aim marks and the tube overlay must be frame-wide.
std::string RefuseCockpit2(const Cockpit2& cockpit);

// The cockpit file's text.
std::string Cockpit2Text(const Cockpit2& cockpit);

// The cockpit file, its pictures and font, the face frame and the hull gauges.
// Throws std::invalid_argument with the reason when the cockpit is refused.
DataSet Hud2Data();

}  // namespace dmtools
