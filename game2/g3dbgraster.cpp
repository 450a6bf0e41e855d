/*
 * Fills the renderer's clip rectangle with backgrounds and adds pictures into the frame.
 * FillGradient and DrawPlasma work in whole blocks of 8 rows. FillBlock gives each block an
 * ordered dither: even rows alternate one pixel pair and odd rows another. The gradient
 * interpolates channels held with 14 fraction bits. The plasma sums cosine-table lookups driven by
 * counters that live across calls and move on each call. AddBlit combines a picture with the frame
 * through G3DAddPixel.
 */
#include "game2/g3dbgraster.h"

#include <cmath>
#include <cstddef>

#include "g3d/g3daddpixel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"

namespace game2 {

namespace {

// The frame pixel at column x of row y.
uint16_t* FramePixel(int32_t x, int32_t y)
{
    // There is no bounds check; the callers keep x and y inside the frame.
    return G3DFrame + static_cast<ptrdiff_t>(y) * G3DFrameWidth + x;
}

// Channels of an RGB565 colour, each held as value << 14.
struct Channels {
    int32_t r, g, b;
};

Channels Split(uint16_t c)
{
    // The 14 fraction bits stop small per-pixel steps from rounding to zero. Red 31 fading to 0
    // over 320 pixels steps by 507904 / 320, which is about -1587 per pixel.
    return Channels{((c >> 11) & 31) << 14, ((c >> 5) & 63) << 14, (c & 31) << 14};
}

Channels Step(const Channels& from, const Channels& to, int32_t n)
{
    // Integer division truncates toward zero.
    return Channels{(to.r - from.r) / n, (to.g - from.g) / n, (to.b - from.b) / n};
}

uint16_t Pack(int32_t r, int32_t g, int32_t b)
{
    return static_cast<uint16_t>((((r >> 14) & 31) << 11) | (((g >> 14) & 63) << 5) | ((b >> 14) & 31));
}

// A block of 8 rows from (x, y): rows 0, 2, 4 and 6 repeat the pair (a0, a1), rows
// 1, 3, 5 and 7 the pair (b0, b1), across width pixels (even).
void FillBlock(int32_t x, int32_t y, int32_t width, uint16_t a0, uint16_t a1, uint16_t b0, uint16_t b1)
{
    for (int32_t row = 0; row < 8; ++row) {
        uint16_t* p = FramePixel(x, y + row);
        const uint16_t first = (row & 1) ? b0 : a0, second = (row & 1) ? b1 : a1;
        for (int32_t k = 0; k < width; k += 2) {
            p[k] = first;
            p[k + 1] = second;
        }
    }
}

// The block's column index: n / 8 toward zero, as a table index.
int32_t Index(int32_t n)
{
    // Negative n also lands in 0 to 255; for example, -9 / 8 = -1, and -1 & 255 = 255.
    return (n / 8) & 255;
}

}  // namespace

void G3DBGRaster::FillGradient(uint16_t topLeft, uint16_t topRight, uint16_t bottomRight, uint16_t bottomLeft)
{
    const G3DRect& clip = G3DClipRect;
    const int32_t w = clip.right - clip.left, h = clip.bottom - clip.top;
    // Only whole blocks are drawn. A clip 100 pixels wide gets six 16-pixel blocks, and its last 4
    // columns are left untouched.
    if (w < 16 || h < 8)
        return;
    Channels left = Split(topLeft), right = Split(topRight);
    const Channels leftStep = Step(left, Split(bottomLeft), h);
    const Channels rightStep = Step(right, Split(bottomRight), h);
    for (int32_t y = 0; y < h - 7; y += 8) {
        // Recomputed for each block row from the current edge colours.
        const Channels across = Step(left, right, w);
        int32_t r = left.r, g = left.g, b = left.b;
        for (int32_t x = 0; x < w - 15; x += 16) {
            // Red and blue use offsets of 0, 1/2, 1/4 and 3/4 of a channel step (0x4000) across
            // the 2 x 2 pattern, and green the same set in another order. A fraction of 0.6 rounds
            // up on the two pixels with offsets 1/2 and 3/4.
            const uint16_t a0 = Pack(r, g + 0x2000, b), a1 = Pack(r + 0x2000, g, b + 0x2000);
            const uint16_t b0 = Pack(r + 0x1000, g + 0x3000, b + 0x1000);
            const uint16_t b1 = Pack(r + 0x3000, g + 0x1000, b + 0x3000);
            FillBlock(clip.left + x, clip.top + y, 16, a0, a1, b0, b1);
            // Each block has one colour, so the colour moves on 16 pixels at a time.
            r += 16 * across.r;
            g += 16 * across.g;
            b += 16 * across.b;
        }
        left = Channels{left.r + 8 * leftStep.r, left.g + 8 * leftStep.g, left.b + 8 * leftStep.b};
        right = Channels{right.r + 8 * rightStep.r, right.g + 8 * rightStep.g, right.b + 8 * rightStep.b};
    }
}

const std::array<uint8_t, 256>& G3DBGRaster::PlasmaWave()
{
    // Entry 0 is 255, entry 64 is 128 (lround rounds half away from zero), and entry 128 is 0.
    static const std::array<uint8_t, 256> wave = [] {
        std::array<uint8_t, 256> w{};
        const double pi = std::acos(-1.0);
        for (int i = 0; i < 256; ++i)
            w[static_cast<size_t>(i)] = static_cast<uint8_t>(std::lround(127.5 + 127.5 * std::cos(2 * pi * i / 256)));
        return w;
    }();
    return wave;
}

int32_t G3DBGRaster::PlasmaHalf(int32_t i)
{
    // This spans -64 to 63; the quarter spans -32 to 31.
    return (PlasmaWave()[static_cast<size_t>(i & 255)] - 128) >> 1;
}

int32_t G3DBGRaster::PlasmaQuarter(int32_t i)
{
    return (PlasmaWave()[static_cast<size_t>(i & 255)] - 128) >> 2;
}

G3DBGRaster::PlasmaCounters& G3DBGRaster::Counters()
{
    // One set of counters serves every call, so each DrawPlasma moves the plasma one step.
    static PlasmaCounters counters;
    return counters;
}

void G3DBGRaster::DrawPlasma(int32_t phaseX, int32_t phaseY)
{
    PlasmaCounters& c = Counters();
    c.c1 = G3DWrapAdd(c.c1, 2);
    c.c2 = G3DWrapAdd(c.c2, 1);
    c.c3 = G3DWrapSub(c.c3, 1);
    // The halves and quarters by table index, read once for the frame.
    static const std::array<std::array<int8_t, 256>, 2> parts = [] {
        std::array<std::array<int8_t, 256>, 2> p{};
        for (int32_t i = 0; i < 256; ++i) {
            p[0][static_cast<size_t>(i)] = static_cast<int8_t>(PlasmaHalf(i));
            p[1][static_cast<size_t>(i)] = static_cast<int8_t>(PlasmaQuarter(i));
        }
        return p;
    }();
    const std::array<int8_t, 256>& half = parts[0];
    const std::array<int8_t, 256>& quarter = parts[1];
    auto at = [](int32_t n) { return static_cast<size_t>(Index(n)); };
    const G3DRect& clip = G3DClipRect;
    const int32_t w = clip.right - clip.left, h = clip.bottom - clip.top;
    // Every sum wraps in 32 bits like the counters and phases it is made of: each term
    // is split into its row part (from Y) and its column part (from X).
    const int32_t c1c2c3 = G3DWrapAdd(G3DWrapAdd(c.c1, c.c2), c.c3);
    for (int32_t y0 = 0; y0 < h - 7; y0 += 8) {
        const int32_t y = G3DWrapAdd(y0, phaseY);
        // These are the row halves of each term, formed once per block row.
        const int32_t r1 = G3DWrapAdd(c.c1, G3DWrapMul(3, y)), r2 = G3DWrapAdd(y, c.c3);
        const int32_t g1 = G3DWrapAdd(G3DWrapAdd(c.c2, c.c1), y / 2), g2 = G3DWrapSub(y, c.c2);
        const int32_t b1 = G3DWrapAdd(c1c2c3, G3DWrapMul(2, y)), b2 = G3DWrapMul(2, y);
        for (int32_t x0 = 0; x0 < w - 7; x0 += 8) {
            const int32_t x = G3DWrapAdd(x0, phaseX), x2 = G3DWrapMul(2, x);
            // Red and green stay within 0 to 190 and blue within 0 to 126. Even with the largest
            // offset of 12, each sum fits its 8-bit mask and cannot spill into another field.
            const int32_t red = 96 + half[at(G3DWrapAdd(x / 2, r1))] + quarter[at(G3DWrapAdd(x2, r2))];
            const int32_t green = 96 + quarter[at(G3DWrapAdd(x2, g1))] + half[at(G3DWrapAdd(x, g2))];
            const int32_t blue = 64 + quarter[at(G3DWrapAdd(x, b1))] + quarter[at(G3DWrapAdd(x2, b2))];
            auto pixel = [&](int32_t o) {
                return static_cast<uint16_t>((((red + o) & 0xF8) << 8) | (((green + o) & 0xFC) << 3) |
                                             ((blue + o) >> 3));
            };
            // The offsets are 0 and 8 on even rows and 12 and 4 on odd rows, which dithers each 8
            // x 8 block.
            FillBlock(clip.left + x0, clip.top + y0, 8, pixel(0), pixel(8), pixel(12), pixel(4));
        }
    }
}

void G3DBGRaster::AddBlit(const uint16_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A null picture or a null frame draws nothing.
    if (!pixels || !G3DFrame)
        return;
    for (int32_t i = 0; i < height; ++i) {
        const int64_t fy = static_cast<int64_t>(y) + i;
        // Clipped against the whole frame, not against G3DClipRect.
        if (fy < 0 || fy >= G3DFrameHeight)
            continue;
        for (int32_t j = 0; j < width; ++j) {
            const int64_t fx = static_cast<int64_t>(x) + j;
            if (fx < 0 || fx >= G3DFrameWidth)
                continue;
            uint16_t* d = FramePixel(static_cast<int32_t>(fx), static_cast<int32_t>(fy));
            *d = G3DAddPixel(*d, pixels[static_cast<size_t>(i) * static_cast<size_t>(width) + static_cast<size_t>(j)]);
        }
    }
}

}  // namespace game2
