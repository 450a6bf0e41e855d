// The sample HUD settings (gfx/hud/hud.ini): section [HUD] with the radar's keys and
// the battle screen's button rectangles (tools/sampledata/battle.h). The radar marks
// directions around its centre (xDiff, yDiff), RadarXs pixels to the side and RadarYs
// up and down; the sample puts it at the lower left of the battle's view (where the
// camera's viewport lets it draw) for either frame height. Before writing, the
// generator refuses what the engine would mishandle and says why.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>

namespace dmtools {

constexpr const char* kHudSettings = "gfx/hud/hud.ini";

// The radar keys, in the order the radar reads them.
struct RadarSettings {
    int radarCenter = 0;
    int bottomSize = 0;
    int topSize = 0;
    int zSize = 0;
    int radius = 0;
    int xScale = 0;  // RadarXs
    int yScale = 0;  // RadarYs
    int centreX = 0; // xDiff
    int centreY = 0; // yDiff
};

// The sample radar for a frame of width x height.
RadarSettings SampleRadar(int width, int height);

// Why the engine would mishandle the radar: empty when it does not. Every dot and
// target frame (the scale around the centre, two pixels more) must lie on the frame,
// or the blips at the radar's edges are clipped away.
std::string RefuseRadar(const RadarSettings& radar, int width, int height);

// The file's text.
std::string HudSettingsText(const RadarSettings& radar);

// The files for a frame of width x height; throws std::invalid_argument with the
// reason when the radar is refused.
DataSet HudData(int width, int height);

}  // namespace dmtools
