// The sample sprites and sound of missiles and fireworks: the rocket's sprite at three
// sizes, the five firework colours (one picture each, used at every size), the
// shield flash and the launch sound; the templates of missiles and the fighters
// that launch them.
#pragma once

#include "tools/iniwriter.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/templates.h"

#include <string>
#include <vector>

namespace dmtools {

inline constexpr const char* kRocketSprites[3] = {"gfx/efx/rocket_l.spr", "gfx/efx/rocket_m.spr",
                                                  "gfx/efx/rocket_s.spr"};
inline constexpr const char* kShieldHitSprite = "gfx/efx/shieldhit.spr";
inline constexpr const char* kLaunchSound = "sounds/ingame/rocket1.wav";
// Firework style n (1 to 5) draws "gfx/efx/firew<n>.spr".
inline constexpr int kFireworkStyles = 5;

// A template of an armed ship or of a missile (missions/fighters.ini): the common
// keys, then the class's own keys in order.
struct ArmedTemplate {
    ObjectTemplate base;
    bool rocket = false;
    std::string missileName;    // ships: the rocket template they launch; empty: none
    std::vector<IniKey> keys;   // further keys, written as they stand
};

// Why the engine would mishandle the templates: empty when it would not. Refused,
// besides what the common template check refuses: a MissileName that names no rocket
// template of the set (a launch would build something that is not a missile).
std::string RefuseArmedTemplates(const std::vector<ArmedTemplate>& templates);

// The sample missile, and two fighter groups that launch it. Fighters die short
// (IsLongExplosion 0).
std::vector<ArmedTemplate> SampleArmedTemplates();

// The sprites, the sound and missions/fighters.ini.
DataSet RocketData();

}  // namespace dmtools
