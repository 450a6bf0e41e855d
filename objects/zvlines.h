// Lines drawn straight into the renderer's frame (no depth test), clipped to its clip
// rectangle: a grey whose brightness runs from one end to the other, and a one-colour
// twin that walks the same pixels. Both step along the longer axis in 8.8 fixed point.
#pragma once

#include <cstdint>

// The RGB565 grey of a brightness level 0..255.
inline uint16_t ZvGrey(int32_t level)
{
    return static_cast<uint16_t>(((level & 0xF8) << 8) | ((level & 0xFC) << 3) | ((level >> 3) & 0x1F));
}

// From (x0, y0) to (x1, y1), both ends included; the levels (0..255) belong to their
// ends. The ends are walked from the one with the smaller coordinate on the longer
// axis (x when the two spans are equal).
void ZvDrawLineGradient(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t level0, int32_t level1);
// The same pixels in one colour.
void ZvDrawLineFlat(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour);
