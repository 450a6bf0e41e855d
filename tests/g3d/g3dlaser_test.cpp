// Laser bolts: the colour, the culls, the one-pixel path, a start behind the eye, the
// screen bounds and the beam's width (also for ends near the eye and long bolts).
#include "tests/g3d/g3dscenetest.h"

#include <cmath>

#include "base/libc/g3dfixsqrt.h"
#include "g3d/g3dlaser.h"

namespace {

using g3dtest::kOne;

// Colour bytes: byte 1 blue, byte 2 green, byte 3 red.
constexpr uint32_t Bytes(uint32_t blue, uint32_t green, uint32_t red, uint32_t ignored = 0)
{
    return ignored | blue << 8 | green << 16 | red << 24;
}

class G3DLaserTest : public g3dtest::SceneTest {
protected:
    // A bolt at (x, y, z) from start to end, drawn once into a clear frame.
    void Draw(G3DVector start, G3DVector end, int64_t x, int64_t y, int64_t z)
    {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
        G3DLaser bolt(start, end, Bytes(0, 0, 1));
        bolt.Pos.Set(x, y, z);
        bolt.Draw(&scene_, camera_.get());
    }
    uint16_t MinDepth() const { return *std::min_element(G3DZBuffer, G3DZBuffer + frame_.size()); }

    G3DVector origin_{0, 0, 0};
};

TEST_F(G3DLaserTest, ColourFromItsBytes)
{
    struct Case {
        uint32_t bytes;
        int32_t colour;
    };
    for (const Case& c : {Case{Bytes(0, 0, 1), 0x0820}, Case{Bytes(0, 0, 1, 0xAB), 0x0820},
                          Case{Bytes(31, 31, 31), 0xFFDF}, Case{Bytes(5, 0, 0), 0x0025},
                          Case{Bytes(0, 3, 0), 0x00C0}}) {
        EXPECT_EQ(G3DLaser::ColourFromBytes(c.bytes), c.colour) << std::hex << c.bytes;
        EXPECT_EQ(G3DLaser(origin_, origin_, c.bytes).Colour, c.colour);
    }
}

TEST_F(G3DLaserTest, OnePixelBoundsFollowTheFrame)
{
    EXPECT_EQ(G3DLaser(origin_, origin_, 0).PixelRight, 480);
    EXPECT_EQ(G3DLaser(origin_, origin_, 0).PixelBottom, 272);
    // The bottom is the running game's row, held to a frame less tall than it.
    UseLayout(G3DFrameLayout{480, 200, 512});
    EXPECT_EQ(G3DLaser(origin_, origin_, 0).PixelBottom, 200);
    UseLayout(G3DRaster::Game2Layout);
    EXPECT_EQ(G3DLaser(origin_, origin_, 0).PixelBottom, 272);
}

TEST_F(G3DLaserTest, SideConeAppliesBeyondFiveUnits)
{
    camera_->CenterX = 40;  // keeps both cases on the screen
    const G3DVector end(0, 0, kOne);
    Draw(origin_, end, 203161, 0, 6 * kOne);  // 3.1 to the side of 6.0: beyond z / 2
    EXPECT_EQ(Lit(), 0u);
    Draw(origin_, end, 203161, 0, 4 * kOne);
    EXPECT_GT(Lit(), 0u);
    Draw(origin_, end, 0, 203161, 6 * kOne);
    EXPECT_EQ(Lit(), 0u);
    Draw(origin_, end, 0, 0, -257);  // behind the camera
    EXPECT_EQ(Lit(), 0u);
}

TEST_F(G3DLaserTest, OnePixelNeedsXAboveZero)
{
    camera_->CenterX = 0;
    const uint16_t written = static_cast<uint16_t>(0x0820 * 31);
    // At view z 4.0 a pixel is 1024 raw units.
    Draw(origin_, origin_, 1024, 0, 4 * kOne);
    EXPECT_EQ(Pixel(1, 136), written);
    EXPECT_EQ(Depth(1, 136), (4 * kOne) >> 10);
    EXPECT_EQ(Lit(), 1u);
    Draw(origin_, origin_, 0, 0, 4 * kOne);  // (0, y): the quad path, which has no area here
    EXPECT_EQ(Lit(), 0u);

    // Bounds of the path are its own, not the clip; the depth test applies.
    G3DLaser bolt(origin_, origin_, Bytes(0, 0, 1));
    bolt.Pos.Set(1024, 0, 4 * kOne);
    G3DClipRect.left = 100;
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    bolt.Draw(&scene_, camera_.get());
    EXPECT_EQ(Pixel(1, 136), written);
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    bolt.PixelRight = 1;
    bolt.Draw(&scene_, camera_.get());
    EXPECT_EQ(Lit(), 0u);
    bolt.PixelRight = 480;
    ClearZ();
    G3DZBuffer[136 * 480 + 1] = 10;
    bolt.Draw(&scene_, camera_.get());
    EXPECT_EQ(Lit(), 0u);
}

TEST_F(G3DLaserTest, StartBehindTheEyeMovesUpToAQuarterUnit)
{
    const int32_t x = kOne / 20;
    Draw(G3DVector(x, 0, -kOne), G3DVector(x, 0, kOne), 0, 0, kOne / 2);
    EXPECT_GT(Lit(), 0u);
    EXPECT_EQ(MinDepth(), 0x4000 >> 10);
    // Both ends before a quarter unit: nothing.
    Draw(G3DVector(x, 0, -kOne), G3DVector(x, 0, -kOne / 4 - kOne / 20), 0, 0, kOne / 2);
    EXPECT_EQ(Lit(), 0u);
}

TEST_F(G3DLaserTest, EndsMustLieWithin400OnTheScreen)
{
    // At view z 4.0 an offset of 160 pixels reaches x = 400.
    for (const auto& [pixels, drawn] : {std::pair{160, true}, {161, false}}) {
        Draw(origin_, G3DVector(pixels * 1024, 0, 0), 0, 0, 4 * kOne);
        EXPECT_EQ(Lit() > 0, drawn) << pixels;
    }
}

TEST_F(G3DLaserTest, HalfWidthFallsWithDepth)
{
    // A vertical bolt at view z 1.0: 1024 / (65536 / 512) = 8 pixels each side.
    Draw(G3DVector(0, -50 * 256, 0), G3DVector(0, 50 * 256, 0), 0, 0, kOne);
    EXPECT_NE(Pixel(240 + 5, 136), 0);
    EXPECT_NE(Pixel(240 - 5, 136), 0);
    EXPECT_EQ(Pixel(240 + 10, 136), 0);
    EXPECT_EQ(Pixel(240 - 10, 136), 0);
    EXPECT_EQ(Depth(240, 136), kOne >> 10);
}

TEST_F(G3DLaserTest, EndsNearerThan512HaveAWidthOf1024)
{
    // The start at view z 356 raw (below 512), the end at about 1.0 and 127 pixels right.
    Draw(G3DVector(0, 0, 100), G3DVector(kOne / 2, 0, kOne), 0, 0, 256);
    EXPECT_NE(Pixel(241, 0), 0);
    EXPECT_NE(Pixel(241, 271), 0);
}

TEST_F(G3DLaserTest, LongBoltsKeepTheirWidth)
{
    // 300 pixels across at view z 1.0: the squared length exceeds 32 bits.
    Draw(G3DVector(-150 * 256, 0, 0), G3DVector(150 * 256, 0, 0), 0, 0, kOne);
    for (int x : {100, 240, 380}) {
        EXPECT_NE(Pixel(x, 136 - 5), 0) << x;
        EXPECT_NE(Pixel(x, 136 + 5), 0) << x;
        EXPECT_EQ(Pixel(x, 136 - 10), 0) << x;
        EXPECT_EQ(Pixel(x, 136 + 10), 0) << x;
    }
}

TEST_F(G3DLaserTest, WideRootMatchesTheCoarseRootBelow32Bits)
{
    for (int64_t x : {int64_t(0), int64_t(255), int64_t(65535), int64_t(1) << 24, (int64_t(1) << 31) - 1}) {
        EXPECT_EQ(G3DLaser::FastRoot64(x), G3DFixSqrtFast(static_cast<int32_t>(x))) << x;
    }
    for (int64_t pixels : {int64_t(181), int64_t(300), int64_t(800), int64_t(1131)}) {
        const int64_t x = (pixels * pixels) << 16;
        const double root = static_cast<double>(G3DLaser::FastRoot64(x)) / 65536.0;
        EXPECT_NEAR(root, static_cast<double>(pixels), static_cast<double>(pixels) * 0.02) << pixels;
    }
}

}  // namespace
