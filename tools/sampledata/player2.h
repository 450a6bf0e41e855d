// The second game's player-ship sample: gfx/hud/target.spr, the four target markers
// (phase 0 a tracked target, 1 the current hostile target, 2 the current target of
// kind 3 off screen, 3 any other current target off screen), each an arrow pointing up.
#pragma once

#include "tools/sampledata/sampledata.h"

namespace dmtools {

constexpr const char* kTargetMarkerSprite = "gfx/hud/target.spr";
constexpr const char* kTargetMarkerBitmap = "gfx/hud/target.bmp";
// The side of one marker phase in pixels.
constexpr int kTargetMarkerSize = 24;

// The marker sprite with that many phases. Throws for fewer than four (the player
// ship shows phases 0 to 3).
DataSet TargetMarkerData(int phases = 4);

// Everything of the player-ship sample.
DataSet Player2Data();

}  // namespace dmtools
