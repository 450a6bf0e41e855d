// The sky sphere: its grid's step angles, the texture coordinates facing ahead and
// after a quarter turn, the camera left as it was, the grid drawer's seam rule and a
// material that does not load.
#include "game2/g3dskysphere.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "tests/g3d/g3dassettest.h"

namespace {

constexpr int32_t kOne = 65536;
constexpr int kN = G3DSkySphere::kCorners;

// A 512 x 256 sky whose texel (x, y) has the palette index (x + y) & 255 and a
// palette of distinct colours.
class G3DSkySphereTest : public g3dtest::AssetTest {
protected:
    void SetUp() override
    {
        g3dtest::AssetTest::SetUp();
        G3DRaster::Init(G3DRaster::Game2Layout);
        dmtools::MaterialImage sky;
        sky.width = 512;
        sky.height = 256;
        for (uint32_t i = 0; i < 256; ++i)
            sky.palette.push_back(g3dtest::DistinctColour(i));
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 512; ++x)
                sky.pixels.push_back(static_cast<uint8_t>((x + y) & 255));
        WriteMaterial("sky.bmp", sky);
        frame_.assign(480 * 640, 0x1234);
        G3DFrame = frame_.data();
        camera_ = std::make_unique<G3DCamera>(0, 512, 0, 480, 1365, 682, 256);
    }
    void TearDown() override
    {
        camera_.reset();
        G3DFrame = nullptr;
        g3dtest::AssetTest::TearDown();
    }

    struct Coordinates {
        int32_t u[kN * kN], v[kN * kN];
        int32_t U(int j, int i) const { return u[j * kN + i]; }
        int32_t V(int j, int i) const { return v[j * kN + i]; }
    };
    Coordinates Of(const G3DSkySphere& sky) const
    {
        Coordinates c{};
        sky.Corners(*camera_, c.u, c.v);
        return c;
    }

    std::vector<uint16_t> frame_;
    std::unique_ptr<G3DCamera> camera_;
};

TEST_F(G3DSkySphereTest, GridStepsSpanAbout25DegreesEachWay)
{
    for (const auto& [step, angle] : {std::pair{0, -285}, {4, 0}, {8, 285}, {9, 357}})
        EXPECT_EQ(G3DSkySphere::StepAngle(step), angle) << step;
    const G3DSkySphere sky("sky.bmp");
    EXPECT_EQ(sky.Grid[4 * 10 + 4].x, 0);
    EXPECT_EQ(sky.Grid[4 * 10 + 4].z, kOne);
    EXPECT_LT(sky.Grid[0].x, 0);
    EXPECT_EQ(sky.Grid[0].x, sky.Grid[0].y);
}

TEST_F(G3DSkySphereTest, FacingAheadTheCentreIsTheTexturesMiddleColumnMirrored)
{
    const G3DSkySphere sky("sky.bmp");
    ASSERT_GE(sky.Material, 0);
    const Coordinates c = Of(sky);
    EXPECT_EQ(c.U(4, 4), 512);
    EXPECT_EQ(c.V(4, 4), 0);
    // Mirrored: u falls from left to right, symmetric about the centre; v is the same
    // across a row and rises up the grid (elevation steps run down the screen).
    for (int j = 0; j < 8; ++j)
        EXPECT_GT(c.U(j, 4), c.U(j + 1, 4)) << j;
    EXPECT_NEAR(c.U(0, 4) - 512, 512 - c.U(8, 4), 1);
    EXPECT_NEAR(c.U(0, 4), 512 + 285 / 8, 1);
    EXPECT_EQ(c.V(0, 4), c.V(8, 4));
    EXPECT_GT(c.V(4, 0), c.V(4, 8));
}

TEST_F(G3DSkySphereTest, AQuarterTurnMovesUByAQuarterOfTheTexture)
{
    const G3DSkySphere sky("sky.bmp");
    const G3DVector up(0, -kOne, 0);
    camera_->SetAxes(G3DVector(-kOne, 0, 0), up);
    EXPECT_EQ(Of(sky).U(4, 4), 512 + 128);
    // The other way the half unit added before the cut rounds toward the centre.
    camera_->SetAxes(G3DVector(kOne, 0, 0), up);
    EXPECT_EQ(Of(sky).U(4, 4), 512 - 127);
    EXPECT_EQ(Of(sky).V(4, 4), 0);
}

TEST_F(G3DSkySphereTest, DrawLeavesTheCameraAsItWas)
{
    G3DSkySphere sky("sky.bmp");
    camera_->SetAxes(G3DVector(27146, 0, 59652), G3DVector(0, -kOne, 0));
    G3DMatrix before = camera_->ViewMatrix;
    sky.Draw(nullptr, camera_.get());
    EXPECT_EQ(std::memcmp(&before, &camera_->ViewMatrix, sizeof before), 0);
    // The whole view is painted, nothing beyond it.
    EXPECT_NE(frame_[0], 0x1234);
    EXPECT_NE(frame_[511 * 480 + 479], 0x1234);
    EXPECT_EQ(frame_[512 * 480], 0x1234);
}

TEST_F(G3DSkySphereTest, ACellAcrossTheSeamIsMovedByTheTextureSize)
{
    const int material = G3DMaterialGet("sky.bmp");
    ASSERT_GE(material, 0);
    // A grid running smoothly past u 511 and v 255, written once unwrapped and once with
    // the corners past the seam brought back into the texture: the same picture.
    int32_t u[kN * kN], v[kN * kN], uWrapped[kN * kN], vWrapped[kN * kN];
    for (int j = 0; j < kN; ++j) {
        for (int i = 0; i < kN; ++i) {
            const int k = j * kN + i;
            u[k] = 420 + 30 * j;
            v[k] = 180 + 20 * i;
            uWrapped[k] = u[k] & 511;
            vWrapped[k] = v[k] & 255;
        }
    }
    G3DRaster::DrawSkySphere(u, v, material);
    const std::vector<uint16_t> unwrapped = frame_;
    std::fill(frame_.begin(), frame_.end(), 0x1234);
    G3DRaster::DrawSkySphere(uWrapped, vWrapped, material);
    EXPECT_TRUE(frame_ == unwrapped);
    EXPECT_NE(frame_[300 * 480 + 300], 0x1234);
}

TEST_F(G3DSkySphereTest, AMaterialThatDoesNotLoadDrawsNothing)
{
    G3DSkySphere sky("missing.bmp");
    EXPECT_EQ(sky.Material, -1);
    sky.Draw(nullptr, camera_.get());
    int32_t u[kN * kN] = {}, v[kN * kN] = {};
    G3DRaster::DrawSkySphere(u, v, -1);
    for (uint16_t p : frame_)
        ASSERT_EQ(p, 0x1234);
}

}  // namespace
