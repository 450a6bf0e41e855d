// The RGB565 pixel operations shared by every blitter, the RLE blitter and the
// fade layer: blend, scale, half-sum, lighten and darken. They work on whole
// packed pixels; no operation tests a channel on its own.
//
// Alphas run from 0 (transparent) to 32 (opaque). An alpha above 32 counts as
// 32: callers hand over sprite alphas up to 48 and plane bytes as stored.
#pragma once

#include <cstdint>

// The opaque alpha.
constexpr uint32_t CV_ALPHA_OPAQUE = 32;

// The spread form of a pixel: blue in bits 0-4, green in bits 10-15, red in bits
// 21-25, so that every channel has room for a product by up to 32 and the sum of
// two such products.
inline uint32_t CvSpread565(uint32_t p)
{
    return (p & 0x1F) | ((p & 0x7E0) << 5) | ((p >> 11) << 21);
}

// Packs a spread form (channels in place, after the shift by 5) back to RGB565.
inline uint16_t CvPack565(uint32_t x)
{
    return static_cast<uint16_t>(((x >> 10) & 0xF800) | ((x >> 5) & 0x7E0) | (x & 0x1F));
}

// Every channel becomes floor((a * s + (32 - a) * d) / 32): a = 32 gives s, 0 gives d.
inline uint16_t CvBlend565(uint16_t s, uint16_t d, uint32_t a)
{
    if (a >= CV_ALPHA_OPAQUE) return s;
    if (a == 0 || s == d) return d;
    return CvPack565((CvSpread565(s) * a + CvSpread565(d) * (CV_ALPHA_OPAQUE - a)) >> 5);
}

// Every channel becomes floor(a * s / 32): a = 32 leaves s, 0 gives black.
inline uint16_t CvScale565(uint16_t s, uint32_t a)
{
    if (a >= CV_ALPHA_OPAQUE) return s;
    return CvPack565((CvSpread565(s) * a) >> 5);
}

// Every channel becomes floor(s / 2) + floor(d / 2).
inline uint16_t CvHalfSum565(uint16_t s, uint16_t d)
{
    return static_cast<uint16_t>(((s & 0xF7DEu) >> 1) + ((d & 0xF7DEu) >> 1));
}

// Lighten and darken test the carry and borrow bits with masks, not branches.
// Saturating addition of the halved channels, doubled again: every channel
// becomes 2 * min(max / 2, floor(t / 2) + floor(d / 2)) with its lowest bit 0.
// The cleared lowest bit of each channel catches the carry of the channel below.
// A black t leaves d bit for bit.
inline uint16_t CvLighten565(uint16_t d, uint16_t t)
{
    uint32_t c = (t & 0xF7DEu) + (d & 0xF7DEu);
    // A carry out of a channel fills that channel.
    c |= ((c >> 16) & 1) * 0xF000u | ((c >> 11) & 1) * 0x7C0u | ((c >> 5) & 1) * 0x1Eu;
    return t ? static_cast<uint16_t>(c & 0xF7DE) : d;
}

// Saturating subtraction: every channel becomes 2 * max(0, floor(d / 2) - floor(t / 2)).
// The bits 0x10000, 0x800 and 0x20 lend to red, green and blue. A black t leaves d.
inline uint16_t CvDarken565(uint16_t d, uint16_t t)
{
    uint32_t c = (d | 0x10820u) - (t & 0xF7DEu);
    // A borrow taken by a channel empties that channel.
    c &= ~((((c >> 16) & 1) ^ 1) * 0xF000u | (((c >> 11) & 1) ^ 1) * 0x7C0u | (((c >> 5) & 1) ^ 1) * 0x1Eu);
    return t ? static_cast<uint16_t>(c & 0xF7DE) : d;
}

// The brightness measure of one pixel used by the dynamic blend mode: red, green
// and blue brought to 0..248, 0..252 and 0..248 and added.
inline uint32_t CvPixelBrightness(uint16_t p)
{
    return ((p >> 8) & 0xF8u) + ((p >> 3) & 0xFCu) + ((static_cast<uint32_t>(p) << 3) & 0xF8u);
}
