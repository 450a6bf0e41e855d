/*
 * Tests a layer that either blends each pixel toward one colour by a level from 0 to 32, or
 * divides each RGB565 channel by its own divisor. Small frames are painted directly through one
 * clip to check pixel results, edge levels and divisor rounding against a per-channel formula. A
 * window holding a solid layer under the fade checks which setters mark the window dirty. The
 * dirty check matters because a repaint must start from the solid layer, so the tint is not
 * applied twice.
 */
#include "modules/layers/fade/cvlayer_fade.h"

#include "base/core/cvpixelops.h"
#include "modules/layers/solid/cvlayer_solid.h"
#include "tests/modules/layers/support/layertarget.h"

#include <gtest/gtest.h>

namespace {

using dmtest::Frame;
using dmtest::FrameWindow;

// One pixel painted through a fade layer of size 1 x 1.
uint16_t Faded(CVLAYER_FADE& layer, uint16_t p)
{
    // The frame starts filled with p, so the single pixel read back is p after one pass of the
    // layer.
    Frame f(1, 1, p);
    // The size must be set, because a layer of size 0 x 0 writes nothing (see
    // WritesOnlyTheClipAndNothingWithoutSize).
    layer.SizeX = layer.SizeY = 1;
    f.PaintLayer(layer, RECT{0, 0, 1, 1});
    return f.At(0, 0);
}

TEST(FadeLayer, NewLayerIsInAlphaModeAtLevel0)
{
    CVLAYER_FADE layer;
    EXPECT_EQ(layer.nKind, 14);
    EXPECT_EQ(layer.Flags, 0x78u);
    EXPECT_EQ(layer.Mode, 0);
    EXPECT_EQ(layer.Level, 0);
    // The product is 1, and the unchanged pixel below shows a new layer leaves pixels as they are.
    EXPECT_EQ(layer.DivRed * layer.DivGreen * layer.DivBlue, 1);
    EXPECT_EQ(Faded(layer, 0x1234), 0x1234);
}

TEST(FadeLayer, LevelsTowardAColour)
{
    struct Case {
        uint16_t colour;
        int level;
        uint16_t pixel;
        uint16_t want;
    };
    // Level 0 keeps the pixel and level 32 gives the colour. Level 16 halves each channel toward
    // the colour: white toward black gives red 31 to 15, green 63 to 31 and blue 31 to 15, which
    // is 0x7BEF. Levels outside 0..32 (-1, 33, 40, -3) leave the pixel untouched.
    const Case cases[] = {
        {0xF800, 0, 0x1234, 0x1234},  {0xF800, 32, 0x1234, 0xF800}, {0x0000, 32, 0xFFFF, 0x0000},
        {0x0000, 16, 0xFFFF, 0x7BEF}, {0xFFFF, 16, 0x0000, 0x7BEF}, {0x0000, 0, 0xFFFF, 0xFFFF},
        {0x07E0, -1, 0x1234, 0x1234}, {0x07E0, 33, 0x1234, 0x1234}, {0x0000, 40, 0x1234, 0x1234},
        {0x0000, -3, 0x1234, 0x1234},
    };
    for (const Case& c : cases) {
        CVLAYER_FADE layer;
        layer.SetColor(c.colour);
        layer.SetLevel(c.level);
        EXPECT_EQ(Faded(layer, c.pixel), c.want) << c.colour << " level " << c.level;
    }
}

TEST(FadeLayer, EveryLevelEqualsTheBlend)
{
    // The per-level loops toward black and the coloured tint both give
    // blend(colour, p, level) for every pixel.
    for (uint16_t colour : {uint16_t(0), uint16_t(0xA5C3)}) {
        // All 33 levels are checked against all 65536 RGB565 values. In a 256 x 256 frame, pixel
        // index i starts with value i, so every input value is covered once.
        for (int level = 0; level <= 32; ++level) {
            Frame f(256, 256);
            for (int i = 0; i < 65536; ++i) f.pixels[i] = static_cast<uint16_t>(i);
            CVLAYER_FADE layer;
            layer.SizeX = layer.SizeY = 256;
            layer.SetColor(colour);
            layer.SetLevel(level);
            f.PaintLayer(layer, RECT{0, 0, 256, 256});
            for (int i = 0; i < 65536; ++i)
                ASSERT_EQ(f.pixels[i], CvBlend565(colour, static_cast<uint16_t>(i), static_cast<uint32_t>(level)))
                    << colour << " level " << level << " pixel " << i;
        }
    }
}

TEST(FadeLayer, AddLevelIsLimitedTo0To32)
{
    CVLAYER_FADE layer;
    layer.SetLevel(10);
    // From 10, adding 40 stops at 32 and reports 1. Adding more at 32, or subtracting at 0,
    // reports 0.
    EXPECT_EQ(layer.AddLevel(40), 1);
    EXPECT_EQ(layer.Level, 32);
    EXPECT_EQ(layer.AddLevel(1), 0);
    layer.SetLevel(0);
    EXPECT_EQ(layer.AddLevel(-5), 0);
    EXPECT_EQ(layer.Level, 0);
    layer.SetDivisors(2, 2, 2);
    // After SetDivisors, AddLevel reports 1 even for a small step and puts the layer back into the
    // level mode (Mode 0).
    EXPECT_EQ(layer.AddLevel(3), 1);
    EXPECT_EQ(layer.Mode, 0);
}

TEST(FadeLayer, Divisors)
{
    struct Case {
        int r, g, b;
        uint16_t pixel;
        uint16_t want;
    };
    // Worked case {2, 2, 2} on white: blue 31/2 = 15 gives 0xF, green 0x7E0/2 masked to 0x3C0, red
    // 0xF800/2 masked to 0x7000, which together make 0x73CF.
    const Case cases[] = {
        {1, 1, 1, 0xFFFF, 0xFFFF},
        {1, 1, 2, 0xFFFF, 0xF7CF},  // red and green lose their lowest bit, blue halves
        {1, 2, 2, 0xFFFF, 0xF80F | 0x3C0},  // red whole, lowest bit included
        {2, 2, 2, 0xFFFF, 0x73CF},
        {2, 2, 1, 0xFFFF, 0x73DF},
        {4, 8, 16, 0xFFFF, 0x30C1},
        {0, 0, 0, 0x1234, 0x1234},    // divisors of 0 or below count as 1
        {-2, 1, 1, 0x1234, 0x1234},
        {0, -1, 2, 0xFFFF, 0xF7CF},
    };
    for (const Case& c : cases) {
        CVLAYER_FADE layer;
        layer.SetDivisors(c.r, c.g, c.b);
        EXPECT_EQ(layer.Mode, 1);
        EXPECT_EQ(Faded(layer, c.pixel), c.want) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(FadeLayer, DivisorLoopsMatchTheChannelDivision)
{
    // {3, 5, 7} checks divisors that are not powers of two, where the masks below must still
    // match.
    const int sets[][3] = {{2, 2, 2}, {2, 2, 1}, {1, 2, 2}, {3, 5, 7}};
    for (const auto& d : sets) {
        Frame f(256, 256);
        for (int i = 0; i < 65536; ++i) f.pixels[i] = static_cast<uint16_t>(i);
        CVLAYER_FADE layer;
        layer.SizeX = layer.SizeY = 256;
        layer.SetDivisors(d[0], d[1], d[2]);
        f.PaintLayer(layer, RECT{0, 0, 256, 256});
        for (uint32_t p = 0; p < 65536; ++p) {
            // Blue is divided whole. The results for red and green are masked to 0xF000 and 0x7C0,
            // so their lowest bit is dropped.
            uint32_t want = ((p & 0x1F) / d[2]) | (((p & 0x7E0) / d[1]) & 0x7C0) | (((p & 0xF800) / d[0]) & 0xF000);
            // Only the set {1, 2, 2} keeps red's lowest bit 0x800, as in the {1, 2, 2} case of the
            // Divisors table.
            if (d[0] == 1 && d[1] == 2 && d[2] == 2) want |= p & 0x800;
            ASSERT_EQ(f.pixels[p], want) << d[0] << d[1] << d[2] << " pixel " << p;
        }
    }
}

TEST(FadeLayer, WritesOnlyTheClipAndNothingWithoutSize)
{
    Frame f(20, 10, 0xFFFF);
    CVLAYER_FADE layer;
    layer.SetLevel(32);
    f.PaintLayer(layer, RECT{0, 0, 20, 10});
    EXPECT_EQ(f.At(5, 5), 0xFFFF);  // size 0 x 0
    layer.SizeX = 20;
    layer.SizeY = 10;
    // The clip covers only row 2, columns 4 to 8, so everything else must stay 0xFFFF.
    f.PaintLayer(layer, RECT{4, 2, 9, 3});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(f.At(x, y), (x >= 4 && x < 9 && y == 2) ? 0 : 0xFFFF);
}

TEST(FadeLayer, ColourAndLevelRepaintTheWholeWindowDivisorsNothing)
{
    FrameWindow w(48, 32, 0);
    auto* solid = new CVLAYER_SOLID;
    auto* fade = new CVLAYER_FADE;
    w.window.AddLayer(solid, 0);
    w.window.AddLayer(fade, 5);
    // The fade layer at 5 is painted over the solid white layer at 0, so the results show the tint
    // applied to white.
    solid->SetColor(0xFFFF);
    fade->SetColor(0);
    w.Paint();
    EXPECT_EQ(w.frame.At(47, 31), 0xFFFF);
    fade->SetLevel(16);
    EXPECT_TRUE(w.WholeDirty());
    w.Paint();
    // The solid layer painted afresh under the tint, so the tint is applied once.
    EXPECT_EQ(w.frame.At(0, 0), 0x7BEF);
    // Setting the same level again still marks the whole window.
    fade->SetLevel(16);
    EXPECT_TRUE(w.WholeDirty());
    w.Paint();
    EXPECT_EQ(w.frame.At(10, 10), 0x7BEF);
    fade->SetColor(0);
    EXPECT_TRUE(w.WholeDirty());
    w.Paint();
    // SetDivisors marks nothing, so PaintAll is needed to see its effect.
    fade->SetDivisors(2, 2, 2);
    EXPECT_FALSE(w.Dirty());
    w.PaintAll();
    // 0x73CF is white divided by 2 per channel with no level-16 tint, so the divisor mode replaced
    // the level mode.
    EXPECT_EQ(w.frame.At(10, 10), 0x73CF);
}

}  // namespace
