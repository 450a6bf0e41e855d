// What the SDL2 backend needs to show the 16-bit frame in a window surface of
// the display's own pixel format, scaled by a whole factor, without a GPU
// renderer: a table of the surface's pixel value for every RGB565 value, the
// scaled copy of a rectangle through it, and the placement of the scaled window.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <cstring>
#include <vector>

struct PlatPixelTable {
    int bytesPerPixel = 0;          // 2, 3 or 4
    std::vector<uint32_t> values;   // 65,536 entries, indexed by the RGB565 value
    // Set for 4-byte pixels with red, green and blue in bytes 2, 1 and 0 (the usual
    // X11 and Wayland surface): the copy then computes each value with shifts,
    // which keeps the 256 KB table out of the cache.
    bool xrgb8888 = false;
    uint32_t alpha = 0;             // the opaque alpha of such a surface
};

// An RGB565 value widened to 8 bits a channel (each channel's top bits repeated
// below it) as an 8-8-8 surface pixel with the given alpha bits.
inline uint32_t PlatXrgb8888(uint32_t c, uint32_t alpha)
{
    const uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
    return alpha | ((r5 << 3 | r5 >> 2) << 16) | ((g6 << 2 | g6 >> 4) << 8) | (b5 << 3 | b5 >> 2);
}

// Pixels from .. width - 1 of a row of an 8-8-8 surface, one at a time, each
// repeated scale times (the end of a row the vector forms leave).
inline void PlatXrgbPixels(const uint16_t* source, int from, int width, uint32_t alpha, uint8_t* out, int scale)
{
    for (int x = from; x < width; ++x) {
        const uint32_t value = PlatXrgb8888(source[x], alpha);
        for (int k = 0; k < scale; ++k) std::memcpy(out + (static_cast<size_t>(x) * scale + k) * 4, &value, 4);
    }
}

// The forms of the 8-8-8 row copy: one for every x86-64 (SSE2) and one compiled
// for x86-64-v3 (AVX2, sixteen pixels a step). The best the processor runs is
// chosen at the first copy; both give the same bytes.
enum class PlatCopyForm { Baseline, X86V3 };
// True when the form is built in and the processor runs it.
bool PlatCopyFormAvailable(PlatCopyForm form);
PlatCopyForm PlatActiveCopyForm();
// Makes the copy use the given form (tests run both); false, and no change, when
// it is not available.
bool PlatUseCopyForm(PlatCopyForm form);
// The x86-64-v3 row (scaledwindow_v3.cpp): width source pixels to 8-8-8 surface
// pixels, each repeated scale (1 or 2) times.
void PlatXrgbRowX86V3(const uint16_t* source, int width, uint32_t alpha, uint8_t* out, int scale);

// The table for a surface whose pixels hold red, green and blue (and, when
// alphaMask is not 0, an opaque alpha) in the given bit masks.
PlatPixelTable PlatMakePixelTable(int bytesPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                  uint32_t alphaMask);
// Copies rect of frame (frameWidth pixels a row) into surface (pitch bytes a
// row): pixel (x, y) of the frame fills the scale x scale block at (x * scale,
// y * scale). The caller clips rect to what the surface holds.
void PlatScaledCopy(const PlatPixelTable& table, const uint16_t* frame, int frameWidth, const RECT& rect, int scale,
                    uint8_t* surface, int pitch);
// The left (or top) edge of a window of size * scale pixels: the scaled window
// keeps the centre of the window of size pixels placed at position, and stays
// on a desktop of desktopSize pixels when it fits there (at 0 when it does not).
int PlatScaledPosition(int position, int size, int scale, int desktopSize);
