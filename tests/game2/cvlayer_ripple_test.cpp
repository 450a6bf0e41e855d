// The ripple layer: its table, the strength steps, what a paint lights, the
// interlaced halves, the centre pixel, and odd sizes and clips.
#include "game2/cvlayer_ripple.h"

#include "base/sprites/bitmap/cvbitmap.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using game2::CVLAYER_RIPPLE;

// A plain side x side bitmap of one colour.
std::unique_ptr<CVBITMAP> Texture(int side, uint16_t colour)
{
    // Makes a side x side bitmap with every pixel set to the given colour.
    auto bitmap = std::make_unique<CVBITMAP>();
    bitmap->Width = bitmap->Height = side;
    bitmap->pPixels = new uint16_t[static_cast<size_t>(side) * static_cast<size_t>(side)];
    std::fill_n(bitmap->pPixels, side * side, colour);
    return bitmap;
}

// A target of exactly width x height pixels (no padding, so the sanitizer sees any
// write past it) and its paint record with the clip given.
struct Target {
    // Starting every pixel at 0xBEEF tells untouched pixels apart from written ones, including
    // black.
    Target(int width, int height, RECT clip) : pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0xBEEF)
    {
        // The third value is the stride in bytes, two per pixel, and the last is the clip
        // rectangle.
        paint = CVPAINTDATA{16, 2, width * 2, pixels.data(), clip};
    }
    // Stride / 2 turns the byte stride into a pixel count.
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(paint.Stride / 2) + static_cast<size_t>(x)]; }
    std::vector<uint16_t> pixels;
    CVPAINTDATA paint;
};

class RippleTest : public ::testing::Test {
protected:
    // Each call replaces the previous layer and sets Strength directly, without stepping.
    CVLAYER_RIPPLE* Layer(int width, int height, int strength)
    {
        layer_ = std::make_unique<CVLAYER_RIPPLE>();
        layer_->SetSize(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        layer_->SetTexture(texture_.get());
        layer_->Strength = strength;
        return layer_.get();
    }

    dmtest::TempDir dir_;  // the warning log is written in the working folder
    dmtest::ReportCapture capture_;
    // A 512 x 512 white texture. The texture test shows that a smaller one is refused.
    std::unique_ptr<CVBITMAP> texture_ = Texture(512, 0xFFFF);
    std::unique_ptr<CVLAYER_RIPPLE> layer_;
};

TEST_F(RippleTest, TableFullUpTo160AndZeroFrom409)
{
    CVLAYER_RIPPLE layer;
    EXPECT_EQ(layer.nKind, 14);
    EXPECT_EQ(layer.Flags, 0x30u);
    const struct {
        int index, entry;
    } cases[] = {
        {0, 0},     {16, 32},  {48, -32}, {144, 32}, {160, 0},  {176, -30},  // 90 and 270 degrees
        {168, -21}, {400, 2},  {408, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layer.RippleTable[static_cast<size_t>(c.index)], c.entry) << c.index;
    // Checks indices 16, 80 and 144, all at the full value of 32.
    for (int i = 16; i <= 160; i += 64)  // every 90 degrees within the full amplitude
        EXPECT_EQ(layer.RippleTable[static_cast<size_t>(i)], 32) << i;
    // Indices 409 to 511 hold zero.
    for (int i = 409; i < 512; ++i)
        EXPECT_EQ(layer.RippleTable[static_cast<size_t>(i)], 0) << i;
}

TEST_F(RippleTest, StepsRunBetweenMinus32And160)
{
    CVLAYER_RIPPLE layer;
    // Starting from a fresh layer, the first 160 StepUp calls report false. The 161st reports true
    // with Strength at 160.
    for (int i = 0; i < 160; ++i)
        ASSERT_FALSE(layer.StepUp()) << i;
    EXPECT_TRUE(layer.StepUp());
    EXPECT_EQ(layer.Strength, 160);
    layer.Reset();
    // After Reset, 32 steps down report false and the 33rd reports true at -32.
    for (int i = 0; i < 32; ++i)
        ASSERT_FALSE(layer.StepDown()) << i;
    EXPECT_TRUE(layer.StepDown());
    EXPECT_EQ(layer.Strength, -32);
    layer.SetFull();
    EXPECT_EQ(layer.Strength, 160);
}

TEST_F(RippleTest, StrengthZeroPaintsBlackAndTwoPaintsCoverEachRowOnce)
{
    CVLAYER_RIPPLE* layer = Layer(40, 30, 0);
    Target target(40, 30, RECT{0, 0, 40, 30});
    layer->Paint(&target.paint);
    // One paint writes only the odd rows, in black. The even rows keep 0xBEEF until the second
    // paint.
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(target.At(7, y), (y & 1) ? 0 : 0xBEEF) << y;
    layer->Paint(&target.paint);
    for (uint16_t p : target.pixels)
        ASSERT_EQ(p, 0);
}

TEST_F(RippleTest, AtFullStrengthPixelsBelowDistance1016AreLit)
{
    // 1100 columns: the distance entries reach past 1016 along the middle row.
    CVLAYER_RIPPLE* layer = Layer(1100, 4, 128);
    Target target(1100, 4, RECT{0, 0, 1100, 4});
    layer->Paint(&target.paint);
    layer->Paint(&target.paint);
    // Index of the start of row 2. The two paints cover both halves, so row 2 is written.
    const size_t row = 2 * 1100;
    int checked = 0;
    for (int x = 0; x < 1100; ++x) {
        const int d = layer->Distances[row + static_cast<size_t>(x)];
        // t = 127 - d / 8: white darkened by t / 32 is black only for t below 2.
        if (d >= 1016) {
            EXPECT_EQ(target.At(x, 2), 0) << x;
        } else if (d < 1008) {
            EXPECT_NE(target.At(x, 2), 0) << x;
        }
        checked += d >= 1016 || d < 1008;
    }
    // Makes sure almost every column fell outside the unchecked band, and that column 0 lies far
    // enough out to be black.
    EXPECT_GT(checked, 1000);
    EXPECT_TRUE(layer->Distances[row] >= 1016);
}

TEST_F(RippleTest, CentrePixelSamplesThePlainZoomedPosition)
{
    // Marks the texture's centre texel (256, 256).
    texture_->pPixels[256 * 512 + 256] = 0x1234;
    CVLAYER_RIPPLE* layer = Layer(64, 48, 128);
    Target target(64, 48, RECT{0, 0, 64, 48});
    layer->Paint(&target.paint);
    layer->Paint(&target.paint);
    // At the picture's centre (32, 24), distance and direction are both zero, so the marked texel
    // is sampled. Its neighbour samples elsewhere.
    EXPECT_EQ(layer->Distances[24 * 64 + 32], 0);
    EXPECT_EQ(layer->Directions[24 * 64 + 32], 0);
    EXPECT_EQ(target.At(32, 24), 0x1234);
    EXPECT_NE(target.At(33, 24), 0x1234);
}

TEST_F(RippleTest, HalfResolutionBelow64WritesPairs)
{
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y)
            texture_->pPixels[y * 512 + x] = static_cast<uint16_t>(x + 1);  // a different texel per column
    // Below strength 64, each left pixel of an even-odd pair is copied to its right neighbour.
    CVLAYER_RIPPLE* layer = Layer(64, 48, 63);
    Target target(64, 48, RECT{0, 0, 64, 48});
    layer->Paint(&target.paint);
    layer->Paint(&target.paint);
    for (int x = 0; x < 64; x += 2)
        EXPECT_EQ(target.At(x, 24), target.At(x + 1, 24)) << x;
    // From 64 on every pixel is its own: some neighbours differ.
    layer->Strength = 64;
    layer->Paint(&target.paint);
    layer->Paint(&target.paint);
    int differ = 0;
    for (int x = 0; x < 64; x += 2)
        differ += target.At(x, 24) != target.At(x + 1, 24);
    EXPECT_GT(differ, 0);
}

TEST_F(RippleTest, OddSizesAndClipsStayInside)
{
    struct Case {
        int width, height, strength;
        RECT clip;
    };
    const Case cases[] = {
        {7, 5, 10, RECT{0, 0, 7, 5}},  {7, 5, 100, RECT{0, 0, 7, 5}}, {33, 9, 20, RECT{3, 1, 30, 8}},
        {33, 9, 90, RECT{5, 2, 6, 3}}, {1, 1, 40, RECT{0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CVLAYER_RIPPLE* layer = Layer(c.width, c.height, c.strength);
        Target target(c.width, c.height, c.clip);
        // Four paints cover each interlaced half twice. Clips such as {5, 2, 6, 3} leave just one
        // pixel inside.
        for (int k = 0; k < 4; ++k)
            layer->Paint(&target.paint);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (x < c.clip.left || x >= c.clip.right || y < c.clip.top || y >= c.clip.bottom) {
                    EXPECT_EQ(target.At(x, y), 0xBEEF) << x << ", " << y;
                }
    }
}

TEST_F(RippleTest, WithoutATextureOfFullSizeNothingIsPainted)
{
    auto small = Texture(511, 0xFFFF);
    CVLAYER_RIPPLE* layer = Layer(16, 16, 100);
    // A 511-sided texture is refused: pTexture stays null and one report is raised. With no
    // texture, both paints leave the target untouched.
    layer->SetTexture(small.get());
    EXPECT_EQ(layer->pTexture, nullptr);
    EXPECT_EQ(capture_.Boxes().size(), 1u);
    Target target(16, 16, RECT{0, 0, 16, 16});
    layer->Paint(&target.paint);
    layer->Paint(&target.paint);
    for (uint16_t p : target.pixels)
        ASSERT_EQ(p, 0xBEEF);
    layer->SetTexture(nullptr);
    EXPECT_EQ(capture_.Boxes().size(), 1u);  // no texture at all is not a fault
}

TEST_F(RippleTest, MapsFollowTheLayerSize)
{
    CVLAYER_RIPPLE* layer = Layer(20, 10, 100);
    // The maps follow the size passed to BuildMaps, not the one given to SetSize: 20 x 10 gives
    // 200 entries and 30 x 10 gives 300.
    layer->BuildMaps(20, 10);
    ASSERT_EQ(layer->Distances.size(), 200u);
    // Straight right of the centre: direction (127, 0); straight up: (0, -128).
    EXPECT_EQ(static_cast<int8_t>(layer->Directions[5 * 20 + 19] & 0xFF), 127);
    EXPECT_EQ(static_cast<int8_t>(layer->Directions[5 * 20 + 19] >> 8), 0);
    EXPECT_EQ(static_cast<int8_t>(layer->Directions[0 * 20 + 10] >> 8), -128);
    layer->BuildMaps(30, 10);
    EXPECT_EQ(layer->Distances.size(), 300u);
}

}  // namespace
