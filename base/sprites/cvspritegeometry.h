// The geometry a sprite shares with the blitters that draw it: the placement of
// an image by the grab bits of a sprite flag word, the drawn side of a zoomed
// image, and the steps and box of a turned and zoomed phase.
#pragma once

#include <cstdint>

// Moves the top-left corner of a w x h image by the grab bits of a sprite flag
// word: right alone by w, horizontal centre alone by w / 2 (both or neither:
// no move); bottom alone by h, vertical centre alone by h / 2.
inline void CvBlitGrab(uint32_t flags, int32_t w, int32_t h, int32_t& x0, int32_t& y0)
{
    switch (flags & 0x6000000) {
    case 0x2000000: x0 -= w; break;
    case 0x4000000: x0 -= w / 2; break;
    default: break;
    }
    switch (flags & 0x9000000) {
    case 0x1000000: y0 -= h; break;
    case 0x8000000: y0 -= h / 2; break;
    default: break;
    }
}

// The drawn side of a zoomed image: (size * zoom + 512) >> 10, unsigned.
inline int32_t CvZoomedSize(int32_t size, uint32_t zoom)
{
    return static_cast<int32_t>((static_cast<uint32_t>(size) * zoom + 512) >> 10);
}

// The geometry of a turned and zoomed phase about its centre: the 16.16 source
// steps per target column (Ux, Vx) and row (Uy, Vy), and the box of the turned
// phase as whole-pixel offsets from the centre (MinX, MinY inclusive, MaxX, MaxY
// exclusive). The second game forms the 16.16 products from operands cut by 8 bits.
struct CVROTOZOOM {
    int32_t Ux, Uy, Vx, Vy;
    int32_t MinX, MinY, MaxX, MaxY;
};
// Answers false (and fills nothing) for a zoom of 0 or less, which draws nothing.
bool CvRotoZoomGeometry(int32_t sizeX, int32_t sizeY, uint32_t zoom, int32_t rotation, CVROTOZOOM* out);
