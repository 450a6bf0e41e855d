// A plain per-pixel, per-channel model of the blitter arithmetic, written from
// the channel formulas rather than the packed tricks, for the tests to compare
// the engine's pixel operations and loops against.
#pragma once

#include <algorithm>
#include <cstdint>

namespace blitref {

constexpr uint16_t kKey = 0xF81F;

struct Rgb {
    uint32_t r, g, b;
};

inline Rgb Split(uint16_t p) { return {uint32_t(p >> 11), uint32_t((p >> 5) & 0x3F), uint32_t(p & 0x1F)}; }
inline uint16_t Join(Rgb c) { return uint16_t((c.r << 11) | (c.g << 5) | c.b); }

inline uint16_t Blend(uint16_t s, uint16_t d, uint32_t a)
{
    a = std::min(a, 32u);
    const Rgb cs = Split(s), cd = Split(d);
    return Join({(a * cs.r + (32 - a) * cd.r) / 32, (a * cs.g + (32 - a) * cd.g) / 32,
                 (a * cs.b + (32 - a) * cd.b) / 32});
}

inline uint16_t Scale(uint16_t s, uint32_t a)
{
    a = std::min(a, 32u);
    const Rgb c = Split(s);
    return Join({a * c.r / 32, a * c.g / 32, a * c.b / 32});
}

inline uint16_t HalfSum(uint16_t s, uint16_t d)
{
    const Rgb cs = Split(s), cd = Split(d);
    return Join({cs.r / 2 + cd.r / 2, cs.g / 2 + cd.g / 2, cs.b / 2 + cd.b / 2});
}

inline uint16_t Lighten(uint16_t d, uint16_t t)
{
    if (t == 0) return d;
    const Rgb ct = Split(t), cd = Split(d);
    return Join({2 * std::min(15u, ct.r / 2 + cd.r / 2), 2 * std::min(31u, ct.g / 2 + cd.g / 2),
                 2 * std::min(15u, ct.b / 2 + cd.b / 2)});
}

inline uint16_t Darken(uint16_t d, uint16_t t)
{
    if (t == 0) return d;
    const Rgb ct = Split(t), cd = Split(d);
    auto sub = [](uint32_t x, uint32_t y) { return x / 2 > y / 2 ? 2 * (x / 2 - y / 2) : 0u; };
    return Join({sub(cd.r, ct.r), sub(cd.g, ct.g), sub(cd.b, ct.b)});
}

// The alpha of a selector for one source pixel: the sprite alpha, the plane
// byte, both multiplied, or opaque.
inline uint32_t ResolveAlpha(uint32_t selector, uint32_t spriteAlpha, uint32_t plane)
{
    switch (selector & 3) {
    case 1: return spriteAlpha;
    case 2: return plane;
    case 3: return plane * spriteAlpha >> 5;
    default: return 32;
    }
}

// The operation of a selector on one pixel: source s over destination d with
// the resolved alpha a; keyTest is the pixel the colour key is tested on (s
// except for the high-quality zoom). Answers the new destination.
inline uint16_t Apply(uint32_t selector, uint16_t s, uint16_t keyTest, uint16_t d, uint32_t a)
{
    if ((selector & 0x10) && keyTest == kKey) return d;
    const bool semi = (selector & 4) != 0;
    const uint16_t t = semi ? HalfSum(s, d) : (selector & 3) ? Scale(s, a) : s;
    switch (selector & 0x3000) {
    case 0x1000: return Lighten(d, t);
    case 0x2000: return Darken(d, t);
    default: return semi ? HalfSum(s, d) : Blend(s, d, a);
    }
}

}  // namespace blitref
