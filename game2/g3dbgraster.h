// The second game's background fills of the renderer: the dithered four-corner
// gradient, one frame of the animated plasma and the saturating additive copy of a
// small picture into the frame. They write G3DFrame with the frame layout's row stride.
#pragma once

#include <array>
#include <cstdint>

namespace game2 {

class G3DBGRaster {
public:
    // Fills the clip rectangle in whole 16 x 8 blocks with the gradient between the
    // four RGB565 corner colours; each block has a 2 x 2 ordered dither of the
    // fraction, columns and rows short of a whole block stay as they are.
    static void FillGradient(uint16_t topLeft, uint16_t topRight, uint16_t bottomRight, uint16_t bottomLeft);
    // Steps the three plasma counters (+2, +1, -1), then fills the clip rectangle in
    // whole 8 x 8 blocks with the plasma pattern moved by the phases.
    static void DrawPlasma(int32_t phaseX, int32_t phaseY);
    // Adds a width x height picture (rows of width pixels) to the frame at (x, y)
    // with per-channel saturation; source pixels of 0 leave the frame as it is. The
    // part outside the frame is not drawn.
    static void AddBlit(const uint16_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height);

    // The plasma's cosine table: 127.5 + 127.5 cos(2 pi i / 256), rounded.
    static const std::array<uint8_t, 256>& PlasmaWave();
    // floor((W[i & 255] - 128) / 2) and floor((W[i & 255] - 128) / 4).
    static int32_t PlasmaHalf(int32_t i);
    static int32_t PlasmaQuarter(int32_t i);
    // The plasma's frame counters, shared by every background for the program's life.
    struct PlasmaCounters {
        int32_t c1 = 0, c2 = 0, c3 = 0;
    };
    static PlasmaCounters& Counters();
};

}  // namespace game2
