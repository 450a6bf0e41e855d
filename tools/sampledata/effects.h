// The sample effect sprites and sounds: the hit flash and the explosion (each with
// named animations that end, so an effect ends with its animation), the engine flame
// at three sizes, and the hit and death sounds. Before writing, the generator refuses
// a hit or explosion sprite that the engine would mishandle and says why.
#pragma once

#include "tools/sampledata/sampledata.h"
#include "tools/sprwriter.h"

#include <string>
#include <vector>

namespace dmtools {

// The files the objects name. The sprites take the names the sample templates give
// (missions/templates.ini), replacing the plain pictures that the template writer
// makes for its own checks when the whole set is gathered.
inline constexpr const char* kHitSprite = "fx/hit.spr";
inline constexpr const char* kExplosionSprite = "fx/explosion.spr";
inline constexpr const char* kBurstSprites[3] = {"fx/burst_l.spr", "fx/burst_m.spr", "fx/burst_s.spr"};
inline constexpr const char* kHitSound = "sounds/ingame/hit2.wav";
inline constexpr const char* kShortDeathSound = "sounds/ingame/fighter_exp.wav";
inline constexpr const char* kLongDeathSound = "sounds/ingame/capitalship_exp.wav";

enum class EffectKind { Hit, Explosion, Burst };

// One sprite: its description file, the picture's phase size and count, and the
// description written beside the picture (whose bitmap name is filled in).
struct EffectSprite {
    std::string name;             // the .spr file; the picture is the same name with .bmp
    EffectKind kind = EffectKind::Hit;
    int side = 16;                // width and phase height in pixels
    int phases = 1;
    uint32_t colour = 0xFFFFFF;   // 0xRRGGBB of the glow's core
    SpriteDescription description;
};

// Why the engine would mishandle the sprite: empty when it would not. Refused: a hit
// or explosion sprite without animations (its effect could not be animated, and an
// explosion waits for its animation's end); one whose animation loops (the effect
// would never end); an animation letter naming a phase the picture does not have.
std::string RefuseEffectSprite(const EffectSprite& sprite);

// Adds the picture and the description to the set. False with the reason when refused.
bool WriteEffectSprite(const EffectSprite& sprite, DataSet& set, std::string& why);

// The sample sprites described above.
std::vector<EffectSprite> SampleEffectSprites();

// The sprites and the three sounds.
DataSet EffectData();

}  // namespace dmtools
