// The plasma (wave table, counters shared by every background, phases) and the
// saturating additive copy.
#include "tests/game2/g3dbgtest.h"

#include <vector>

namespace {

using game2::G3DBGRaster;
using Background = game2::G3DBGStars;

class PlasmaTest : public g2bgtest::BackgroundTest {};

// Half and quarter are taken from the wave value minus 128 and rounded down: 255 gives 127, so 63
// and 31, and 127 gives -1, so -1 for both. Index 448 gives the same result as index 192.
TEST_F(PlasmaTest, WaveTableAndFlooredHalvesAndQuarters)
{
    const auto& w = G3DBGRaster::PlasmaWave();
    EXPECT_EQ(w[0], 255);
    EXPECT_EQ(w[64], 128);
    EXPECT_EQ(w[128], 0);
    EXPECT_EQ(w[192], 127);
    const struct {
        int index, half, quarter;
    } cases[] = {
        {0, 63, 31},      // 127 / 2, 127 / 4
        {64, 0, 0},       // 0
        {128, -64, -32},  // -128
        {192, -1, -1},    // -1: floor, not truncation toward zero
        {256 + 192, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(G3DBGRaster::PlasmaHalf(c.index), c.half) << c.index;
        EXPECT_EQ(G3DBGRaster::PlasmaQuarter(c.index), c.quarter) << c.index;
    }
}

// The 8 x 8 block repeats a 2 x 2 cell, with one colour pair on even rows and another on odd rows.
TEST_F(PlasmaTest, FirstFrameBlockPairs)
{
    // Counters 2, 1, -1 in the first frame; block (0, 0) with phases 0: R = G = 190, B = 126.
    G3DBGRaster::DrawPlasma(0, 0);
    const uint16_t even[2] = {0xBDEF, 0xC630}, odd[2] = {0xCE51, 0xC610};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(Pixel(x, y), (y & 1 ? odd : even)[x & 1]) << x << ", " << y;
    EXPECT_EQ(Pixel(0, 512), 0);  // below the clip rectangle
}

// Each paint of any plasma background moves the shared counters by (2, 1, -1). Three paints spread
// over two objects therefore give (6, 3, -3).
TEST_F(PlasmaTest, CountersAreSharedByEveryBackground)
{
    Background a(game2::G3DBG_PLASMA, 0, 0, 0, 0, 0, 0), b(game2::G3DBG_PLASMA, 0, 0, 0, 0, 0, 0);
    a.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    b.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    a.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(G3DBGRaster::Counters().c1, 6);
    EXPECT_EQ(G3DBGRaster::Counters().c2, 3);
    EXPECT_EQ(G3DBGRaster::Counters().c3, -3);
}

// The two phase calls add up, so 8 + 8 gives 16 for X. Resetting the counters makes this paint use
// the same counters as the still frame, so the pattern shows only the 16-pixel shift on both axes.
// Only block corners are compared.
TEST_F(PlasmaTest, PhasesSlideThePattern)
{
    G3DBGRaster::DrawPlasma(0, 0);
    const std::vector<uint16_t> still = frame_;
    Background bg(game2::G3DBG_PLASMA, 0, 0, 0, 0, 0, 0);
    bg.AddPlasmaPhase(8, 16);
    bg.AddPlasmaPhase(8, 0);
    EXPECT_EQ(bg.PlasmaPhaseX, 16);
    G3DBGRaster::Counters() = {};
    Fill(0);
    bg.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    for (int y = 0; y < 400; y += 8)
        for (int x = 0; x < 400; x += 8)
            ASSERT_EQ(Pixel(x, y), still[static_cast<size_t>(y + 16) * 480 + static_cast<size_t>(x + 16)]) << x << ", " << y;
}

// Adding 2 to 0x7FFFFFFE wraps c1 to the lowest int, and 0x7FFFFFFF + 1 wraps PhaseY the same way.
TEST_F(PlasmaTest, HugeCountersAndPhasesWrapWithoutFault)
{
    G3DBGRaster::Counters() = {0x7FFFFFFE, 0x7FFFFFFF, -0x7FFFFFFF - 1};
    Background bg(game2::G3DBG_PLASMA, 0, 0, 0, 0, 0, 0);
    bg.AddPlasmaPhase(0x7FFFFFFF, 0x7FFFFFFF);
    bg.AddPlasmaPhase(0x7FFFFFFF, 1);
    bg.Paint(nullptr, frame_.data(), &scene_, camera_.get());  // sanitizers: no signed overflow
    EXPECT_EQ(G3DBGRaster::Counters().c1, -0x7FFFFFFF - 1);
    EXPECT_EQ(bg.PlasmaPhaseY, -0x7FFFFFFF - 1);
}

// A clip rectangle 16 wide and 8 tall has room for exactly 128 changed pixels, all inside it.
TEST_F(PlasmaTest, PlasmaStartsAtTheClipsLeftEdgeWithTheFrameStride)
{
    G3DClipRect = G3DRect{4, 2, 20, 10};
    Fill(0x1234);
    G3DBGRaster::DrawPlasma(0, 0);
    // Two blocks (W 16, H 8) at (4, 2); nothing else.
    size_t changed = 0;
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 480; ++x)
            if (Pixel(x, y) != 0x1234) {
                ++changed;
                EXPECT_TRUE(x >= 4 && x < 20 && y >= 2 && y < 10) << x << ", " << y;
            }
    EXPECT_EQ(changed, 16u * 8);
}

class AddBlitTest : public g2bgtest::BackgroundTest {};

// Each case writes one pixel, so the neighbour at (11, 20) must keep the fill colour.
TEST_F(AddBlitTest, SaturatesPerChannelAndLeavesTheCarryInTheNeighbour)
{
    const struct {
        const char* name;
        uint16_t frame, source, result;
    } cases[] = {
        {"0 leaves the pixel", 0x1234, 0x0000, 0x1234},
        {"white gives white", 0x1234, 0xFFFF, 0xFFFF},
        {"plain sum", 0x1082, 0x1082, 0x2104},
        {"blue full, the carry left in green's low bit", 0x001F, 0x0001, 0x003F},
        {"green full, the carry left in red's low bit", 0x07C0, 0x0040, 0x0FE0},
        {"red full", 0xF000, 0x1000, 0xF800},
        {"the low bits of green and red are dropped", 0x0820, 0x0820, 0x0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(c.frame);
        G3DBGRaster::AddBlit(&c.source, 10, 20, 1, 1);
        EXPECT_EQ(Pixel(10, 20), c.result);
        EXPECT_EQ(Pixel(11, 20), c.frame);
    }
}

// A 4 x 4 source clipped at an edge keeps two columns or rows (8 pixels), or one row at y = -3 (4
// pixels). A source fully outside the frame writes nothing.
TEST_F(AddBlitTest, ClipsToTheFrame)
{
    const std::vector<uint16_t> source(16, 0x0001);
    struct Case {
        int x, y;
        size_t changed;
    };
    for (const Case& c : {Case{-2, 5, 8u}, Case{478, 5, 8u}, Case{5, -3, 4u}, Case{5, 638, 8u}, Case{-10, -10, 0u},
                          Case{480, 640, 0u}}) {
        Fill(0);
        G3DBGRaster::AddBlit(source.data(), c.x, c.y, 4, 4);
        EXPECT_EQ(Lit(), c.changed) << c.x << ", " << c.y;
    }
}

}  // namespace
