/*
 * Generates the effect sprites and their sounds. Each EffectSprite is drawn as a stack of square
 * glow phases and written with its .spr description, whose stripes equal the side, so each phase
 * is one square. RefuseEffectSprite gates hit and explosion sprites before anything is written;
 * bursts pass unchecked. EffectData writes every sample sprite plus three noise sounds and throws
 * std::logic_error if a sample is refused.
 */
#include "tools/sampledata/effects.h"

#include "tools/bmpwriter.h"
#include "tools/wavwriter.h"

#include <cmath>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr uint32_t kKey = 0xFF00FF;

// A round glow per phase: the core colour fading outwards on the key colour, its
// radius growing with the phase.
std::string Picture(const EffectSprite& s)
{
    BmpImage image;
    image.width = s.side;
    image.height = s.side * s.phases;
    // Phases are stacked top to bottom, and pixels are pushed row by row starting with phase 0.
    const double centre = (s.side - 1) / 2.0;
    for (int p = 0; p < s.phases; ++p) {
        // The glow grows from 0.52 of the half-side to the full half-side: side 16 with 5 phases
        // gives radius 4.16 for phase 0 and 8 for phase 4.
        const double radius = s.side / 2.0 * (0.4 + 0.6 * (p + 1) / s.phases);
        for (int y = 0; y < s.side; ++y) {
            for (int x = 0; x < s.side; ++x) {
                const double d = std::hypot(x - centre, y - centre) / radius;
                if (d >= 1.0) {
                    image.pixels.push_back(kKey);
                    continue;
                }
                // Brightness falls from full at the centre to 0.3 at the rim.
                const double light = 1.0 - 0.7 * d;
                uint32_t pixel = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    const auto c = static_cast<uint32_t>(((s.colour >> shift) & 0xFF) * light);
                    // The key colour's green channel is zero, so forcing a zero green to 1 keeps
                    // every glow pixel distinct from the key.
                    pixel |= (c == 0 && shift == 8 ? 1u : c) << shift;  // never the key colour
                }
                image.pixels.push_back(pixel);
            }
        }
    }
    return WriteBmp(image);
}

// A noise burst falling off over the length, lower for larger explosions.
std::string Rumble(int samples, int period)
{
    std::vector<int16_t> out;
    uint32_t state = 12345;
    int16_t held = 0;
    for (int i = 0; i < samples; ++i) {
        // A new noise value is drawn every period samples and held in between, so a larger period
        // sounds lower.
        if (i % period == 0) {
            state = state * 214013u + 2531011u;
            // Takes bits 16-30 of the state and centres them, giving -16384 to 16383.
            held = static_cast<int16_t>(static_cast<int32_t>((state >> 16) & 0x7FFF) - 0x4000);
        }
        // A linear fade: the first sample is at full strength and the last keeps 1/samples of it.
        out.push_back(static_cast<int16_t>(held * (samples - i) / samples));
    }
    return WriteWav(22050, 1, 16, out);
}

EffectSprite Effect(const std::string& stem, EffectKind kind, int side, int phases, uint32_t colour,
                    std::vector<SpriteAnimation> animations)
{
    EffectSprite s;
    s.name = "fx/" + stem + ".spr";
    s.kind = kind;
    s.side = side;
    s.phases = phases;
    s.colour = colour;
    s.description.defFlags = "TRANS_COLOR | GRAB_CENTER | RZ_ZOOMED | ALPHA_LAYER";
    // Stripes equal the side, so each phase is a square side x side.
    s.description.stripes = side;
    s.description.animations = std::move(animations);
    return s;
}

}  // namespace

std::string RefuseEffectSprite(const EffectSprite& sprite)
{
    // Bursts are exempt: they need no animations.
    if (sprite.kind == EffectKind::Burst)
        return "";
    const std::string what = sprite.kind == EffectKind::Hit ? "hit sprite " : "explosion sprite ";
    if (sprite.description.animations.empty())
        return "the " + what + sprite.name + " has no animations (its effect shows one of them and ends with it)";
    for (const SpriteAnimation& a : sprite.description.animations) {
        if (!a.loop.empty())
            return "the animation " + a.name + " of the " + what + sprite.name +
                   " loops, so the effect would never end";
        for (char c : a.intro + a.outro)
            if (c != '@' && (c < 'A' || c - 'A' >= sprite.phases))
                return "the animation " + a.name + " of the " + what + sprite.name + " names a phase '" +
                       std::string(1, c) + "' the picture does not have";
    }
    return "";
}

bool WriteEffectSprite(const EffectSprite& sprite, DataSet& set, std::string& why)
{
    why = RefuseEffectSprite(sprite);
    if (!why.empty())
        return false;
    // Replaces the last four characters: "fx/hit.spr" becomes "fx/hit.bmp".
    const std::string bmp = sprite.name.substr(0, sprite.name.size() - 4) + ".bmp";
    SpriteDescription description = sprite.description;
    description.bmp = bmp;
    // Overwrites any entry already in the set under these names.
    set[bmp] = Picture(sprite);
    set[sprite.name] = WriteSpr(description);
    return true;
}

std::vector<EffectSprite> SampleEffectSprites()
{
    return {
        Effect("hit", EffectKind::Hit, 16, 5, 0xA0D0FF,
               {{.name = "spark", .speed = 1, .intro = "ABCDE"}, {.name = "flare", .speed = 1, .intro = "BCDEDC"}}),
        Effect("explosion", EffectKind::Explosion, 32, 8, 0xFFB040,
               {{.name = "blast", .speed = 2, .intro = "ABCDEFGH"},
                {.name = "fireball", .speed = 3, .intro = "ABCDEFGHGH"}}),
        Effect("burst_l", EffectKind::Burst, 32, 1, 0x60A0FF, {}),
        Effect("burst_m", EffectKind::Burst, 16, 1, 0x60A0FF, {}),
        Effect("burst_s", EffectKind::Burst, 8, 1, 0x60A0FF, {}),
    };
}

DataSet EffectData()
{
    DataSet set;
    for (const EffectSprite& sprite : SampleEffectSprites()) {
        std::string why;
        if (!WriteEffectSprite(sprite, set, why))
            throw std::logic_error("sample effect refused: " + why);
    }
    // At 22050 Hz, these last 0.1, 0.5 and 1 second, with periods 2, 4 and 8 making the longer
    // sounds lower.
    set[kHitSound] = Rumble(2205, 2);
    set[kShortDeathSound] = Rumble(11025, 4);
    set[kLongDeathSound] = Rumble(22050, 8);
    return set;
}

}  // namespace dmtools
