// The second game's clears and row copy on the 480 x 640 frame: ClearColor(colour) over
// whole rows whatever the clip's width and row count, ClearZ over exactly the clip,
// CopyRow held to the frame; and the saturating add of one texel onto a pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "g3d/g3daddpixel.h"
#include "g3d/g3draster.h"

namespace {

constexpr uint16_t kBack = 0x1234;

class G3DClearsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        G3DRaster::Init(G3DRaster::Game2Layout);
        frame_.assign(480 * 640, kBack);
        G3DFrame = frame_.data();
    }
    void TearDown() override
    {
        G3DClipRect = saved_;
        G3DFrame = nullptr;
        G3DRaster::Free();
    }
    uint16_t Pixel(int x, int y) const { return frame_[static_cast<size_t>(y) * 480 + x]; }
    uint16_t Depth(int x, int y) const { return G3DZBuffer[static_cast<size_t>(y) * 480 + x]; }

    // The first pixel that differs from what rows top to bottom - 1 filled with colour and
    // kBack elsewhere would give, or -1.
    long FirstWrong(int top, int bottom, uint16_t colour) const
    {
        for (size_t i = 0; i < frame_.size(); ++i) {
            const int row = static_cast<int>(i / 480);
            if (frame_[i] != (row >= top && row < bottom ? colour : kBack))
                return static_cast<long>(i);
        }
        return -1;
    }

    std::vector<uint16_t> frame_;
    G3DRect saved_ = G3DClipRect;
};

TEST_F(G3DClearsTest, ClearColorFillsEveryPixelOfTheClipRows)
{
    struct Case {
        G3DRect clip;
        uint16_t colour;
    };
    const Case cases[] = {
        {{0, 0, 480, 512}, 0x07E0},    // the battle view: a whole number of blocks
        {{0, 0, 480, 511}, 0x0000},    // 511 rows: 96 pixels beyond the last block, cleared to 0
        {{0, 0, 480, 511}, 0xF81F},
        {{100, 7, 300, 10}, 0xABCD},   // a narrow clip: whole rows all the same
        {{0, 1, 480, 2}, 0x0001},      // one row: less than two blocks
        {{0, 639, 480, 640}, 0xFFFF},  // the frame's last row
        {{0, 20, 480, 20}, 0xFFFF},    // no rows
    };
    for (const Case& c : cases) {
        std::fill(frame_.begin(), frame_.end(), kBack);
        G3DClipRect = c.clip;
        G3DRaster::ClearColor(c.colour);
        EXPECT_EQ(FirstWrong(c.clip.top, c.clip.bottom, c.colour), -1)
            << "rows " << c.clip.top << " to " << c.clip.bottom << " colour " << c.colour;
    }
}

TEST_F(G3DClearsTest, ClearZClearsExactlyTheClip)
{
    std::fill_n(G3DZBuffer, 480 * 640, uint16_t(7));
    G3DClipRect = G3DRect{100, 20, 300, 511};
    G3DRaster::ClearZ();
    for (const auto& [x, y, cleared] : {std::tuple{100, 20, true}, {299, 510, true}, {99, 20, false},
                                        {300, 20, false}, {100, 19, false}, {100, 511, false}}) {
        EXPECT_EQ(Depth(x, y), cleared ? 0xFFFF : 7) << x << "," << y;
    }
    G3DClipRect = G3DRect{0, 0, 480, 512};
    G3DRaster::ClearZ();
    EXPECT_EQ(Depth(479, 511), 0xFFFF);
    EXPECT_EQ(Depth(0, 512), 7);
}

TEST_F(G3DClearsTest, CopyRowWritesFromTheClipTopAndStopsAtTheFrameEnd)
{
    std::vector<uint16_t> row(1000);
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<uint16_t>(i + 1);
    G3DClipRect = G3DRect{50, 3, 200, 100};
    G3DRaster::CopyRow(row.data(), 500);
    EXPECT_EQ(Pixel(0, 3), 1) << "column 0, not the clip's left";
    EXPECT_EQ(Pixel(479, 3), 480);
    EXPECT_EQ(Pixel(19, 4), 500);
    EXPECT_EQ(Pixel(20, 4), kBack);
    EXPECT_EQ(Pixel(479, 2), kBack);

    G3DClipRect = G3DRect{0, 639, 480, 640};
    G3DRaster::CopyRow(row.data(), 1000);  // only 480 pixels of frame remain
    EXPECT_EQ(Pixel(479, 639), 480);
    G3DRaster::CopyRow(row.data(), -5);
    EXPECT_EQ(Pixel(0, 639), 1);
}

TEST(G3DAddPixel, SaturatesEachChannelAndSkipsTexelZero)
{
    struct Case {
        uint16_t pixel, texel, result;
    };
    const Case cases[] = {
        {0x1234, 0x0000, 0x1234},  // texel 0 leaves the pixel, low bits and all
        {0x0000, 0x0821, 0x0001},  // the low bits of red and green are dropped
        {0x0010, 0x0008, 0x0018},  // blue adds
        {0x0010, 0x0010, 0x003F},  // blue overflows: blue 31 (and the carry bit stays)
        {0x0400, 0x0400, 0x0FE0},  // green overflows: green 63 (and the carry bit stays)
        {0x8000, 0x8000, 0xF800},  // red overflows: red 31
        {0xFFFF, 0xFFFF, 0xFFFF},
        {0x8410, 0x0200, 0x8610},
    };
    for (const Case& c : cases)
        EXPECT_EQ(G3DAddPixel(c.pixel, c.texel), c.result) << std::hex << c.pixel << " + " << c.texel;
}

}  // namespace
