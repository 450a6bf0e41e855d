#include "tools/sampledata/rockets.h"

#include "tools/sampledata/effects.h"
#include "tools/wavwriter.h"

#include <cmath>
#include <stdexcept>

namespace dmtools {

namespace {

EffectSprite Glow(const std::string& name, int side, uint32_t colour)
{
    EffectSprite s;
    s.name = name;
    s.kind = EffectKind::Burst;
    s.side = side;
    s.phases = 1;
    s.colour = colour;
    s.description.defFlags = "TRANS_COLOR | GRAB_CENTER | RZ_ZOOMED | ALPHA_LAYER";
    s.description.stripes = side;
    return s;
}

// A falling whistle.
std::string Whistle()
{
    std::vector<int16_t> out;
    const int samples = 8820;
    double phase = 0.0;
    for (int i = 0; i < samples; ++i) {
        phase += 2.0 * 3.14159265358979 * (1800.0 - 1200.0 * i / samples) / 22050.0;
        out.push_back(static_cast<int16_t>(std::sin(phase) * 9000.0 * (samples - i) / samples));
    }
    return WriteWav(22050, 1, 16, out);
}

}  // namespace

DataSet RocketData()
{
    std::vector<EffectSprite> sprites = {
        Glow(kRocketSprites[0], 16, 0xFFE0A0),
        Glow(kRocketSprites[1], 8, 0xFFE0A0),
        Glow(kRocketSprites[2], 4, 0xFFE0A0),
        Glow(kShieldHitSprite, 32, 0x4080FF),
    };
    const uint32_t colours[kFireworkStyles] = {0xFF4040, 0x40FF40, 0x4060FF, 0xFFFF40, 0xFF60FF};
    for (int i = 0; i < kFireworkStyles; ++i)
        sprites.push_back(Glow("gfx/efx/firew" + std::to_string(i + 1) + ".spr", 8, colours[i]));
    DataSet set;
    for (const EffectSprite& sprite : sprites) {
        std::string why;
        if (!WriteEffectSprite(sprite, set, why))
            throw std::logic_error("sample rocket sprite refused: " + why);
    }
    set[kLaunchSound] = Whistle();
    return set;
}

}  // namespace dmtools
