// The saturating add of one RGB565 colour onto a frame pixel, shared by the laser and
// additive spans and the additive image copies: the low bit of red and of green is
// dropped from both, the channels are added, and a channel that overflows into the bit
// above it is set full (blue 31, green 63, red 31).
#pragma once

#include <cstdint>

// The saturated sum (a colour of 0 still drops the pixel's low red and green bits).
inline uint16_t G3DAddPixelSum(uint16_t pixel, uint16_t colour)
{
    uint32_t sum = (pixel & 0xF7DFu) + (colour & 0xF7DFu);
    if (sum & 0x20u)
        sum |= 0x1Fu;
    if (sum & 0x800u)
        sum |= 0x7E0u;
    if (sum & 0x10000u)
        sum |= 0xF800u;
    return static_cast<uint16_t>(sum);
}

// A texel added onto a pixel: a texel of 0 adds nothing and leaves the pixel as it is.
inline uint16_t G3DAddPixel(uint16_t pixel, uint16_t texel)
{
    return texel == 0 ? pixel : G3DAddPixelSum(pixel, texel);
}
