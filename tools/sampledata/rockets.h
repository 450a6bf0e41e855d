// The sample sprites and sound of missiles and fireworks: the rocket's sprite at three
// sizes, the five firework colours (one picture each, used at every size), the
// shield flash and the launch sound.
#pragma once

#include "tools/sampledata/sampledata.h"

namespace dmtools {

inline constexpr const char* kRocketSprites[3] = {"gfx/efx/rocket_l.spr", "gfx/efx/rocket_m.spr",
                                                  "gfx/efx/rocket_s.spr"};
inline constexpr const char* kShieldHitSprite = "gfx/efx/shieldhit.spr";
inline constexpr const char* kLaunchSound = "sounds/ingame/rocket1.wav";
// Firework style n (1 to 5) draws "gfx/efx/firew<n>.spr".
inline constexpr int kFireworkStyles = 5;

DataSet RocketData();

}  // namespace dmtools
