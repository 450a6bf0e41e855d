// The battle's two background objects: the space dust (its points, its wrap around
// the camera, its greys and depth test, the pixels it never draws) and the hyperspace
// tunnel (its points, the streaks it draws or skips, their brightness and the player's
// motion behind them), on both frame layouts.
#include "tests/objects/zvscenetest.h"

#include "base/libc/cvrandom.h"
#include "objects/zvdrift.h"
#include "objects/zvhyperspace.h"
#include "objects/zvlines.h"

namespace {

using g3dtest::kOne;

class ZvBackgroundsTest : public zvtest::SceneFixture {
protected:
    // The camera of the frame layout in use, at the origin looking along z.
    G3DCamera& Camera() { return *battle_->pCamera; }
    void UseGame2()
    {
        UseLayout(G3DRaster::Game2Layout);
        delete battle_->pCamera;
        battle_->pCamera = new G3DCamera(0, 640, 0, 480, 1365, 1365, 256);
    }
    void Clear()
    {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
    }
    // Draws the background with the given points only.
    template <class Background>
    void DrawPoints(Background& background, const std::vector<G3DVector>& points)
    {
        background.Count = static_cast<int32_t>(points.size());
        std::copy(points.begin(), points.end(), background.Points.get());
        background.Draw(battle_.get(), &Camera());
    }
};

TEST_F(ZvBackgroundsTest, DustPointsComeFromTheGeneratorZYX)
{
    CvSrand(77);
    ZVDrift dust;
    CvSrand(77);
    ASSERT_EQ(dust.Count, 300);
    for (int i = 0; i < dust.Count; ++i) {
        const int32_t z = CvRand() << 4, y = CvRand() << 4, x = CvRand() << 4;
        ASSERT_EQ(dust.Points[i].x, x) << i;
        ASSERT_EQ(dust.Points[i].y, y) << i;
        ASSERT_EQ(dust.Points[i].z, z) << i;
        ASSERT_LT(std::max({x, y, z}), 8 * kOne);
    }
    EXPECT_EQ(dust.OnEvent(battle_.get(), ZVEVENT_HIT, 5, 1, nullptr), 1);
    EXPECT_EQ(dust.Update(battle_.get(), &Camera()), 1);
}

TEST_F(ZvBackgroundsTest, TheDustRepeatsEveryFourUnitsOfCameraMotion)
{
    CvSrand(1);
    ZVDrift dust;
    G3DMatRotY(Camera().ViewMatrix, 100);
    dust.Draw(battle_.get(), &Camera());
    const std::vector<uint16_t> atOrigin = frame_;
    EXPECT_GT(Lit(), 20u) << "the points in the view cone";
    Clear();
    Camera().Pos.Set(8 * kOne, 16 * kOne, -24 * kOne);
    dust.Draw(battle_.get(), &Camera());
    EXPECT_EQ(frame_, atOrigin);
    Clear();
    Camera().Pos.Set(kOne, 0, 0);
    dust.Draw(battle_.get(), &Camera());
    EXPECT_NE(frame_, atOrigin);
}

TEST_F(ZvBackgroundsTest, DustGreysFadeWithDepth)
{
    struct Case {
        const char* what;
        G3DVector point;
        int x, y;
        uint16_t colour;
    } const cases[] = {
        {"view z 0.2", {0, 0, kOne / 5}, 240, 136, 0xFFDF},
        {"view z 4.0", {0, 0, 4 * kOne}, 240, 136, 0x7BCF},
        {"view z 1.0 to the right", {kOne / 2, 0, kOne}, 368, 136, 0xDEDB},
        {"7.0 ahead wraps to 1.0 behind", {0, 0, 7 * kOne}, -1, -1, 0},
        {"7.5 down wraps to 0.5 up", {0, 15 * kOne / 2, 2 * kOne}, 240, 72, 0xBDD7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        ZVDrift dust;
        DrawPoints(dust, {c.point});
        if (c.x < 0) {
            EXPECT_EQ(Lit(), 0u);
            continue;
        }
        EXPECT_EQ(Lit(), 1u);
        EXPECT_EQ(Pixel(c.x, c.y), c.colour);
    }
}

TEST_F(ZvBackgroundsTest, DustIsDepthTestedAndWritesItsDepth)
{
    ZVDrift dust;
    const G3DVector point(0, 0, 2 * kOne);  // depth 2.0 >> 10 = 128
    G3DZBuffer[136 * 480 + 240] = 128;      // nearer geometry, or as near
    DrawPoints(dust, {point});
    EXPECT_EQ(Lit(), 0u);
    G3DZBuffer[136 * 480 + 240] = 129;
    DrawPoints(dust, {point});
    EXPECT_EQ(Pixel(240, 136), 0xBDD7);
    EXPECT_EQ(Depth(240, 136), 128);
}

TEST_F(ZvBackgroundsTest, DustNeverDrawsColumnOrRowZeroNorPastTheViewport)
{
    // At view z 1.0 a pixel is 1/256: these land on x 0 and 1, y 0 and 1, x 479.
    const G3DVector column0(-240 * 256, 0, kOne), column1(-239 * 256, 0, kOne);
    const G3DVector row0(0, -136 * 256, kOne), row1(0, -135 * 256, kOne), last(239 * 256, 0, kOne);
    ZVDrift dust;
    DrawPoints(dust, {column0, column1, row0, row1, last});
    EXPECT_EQ(Lit(), 3u);
    EXPECT_NE(Pixel(1, 136), 0);
    EXPECT_NE(Pixel(240, 1), 0);
    EXPECT_NE(Pixel(479, 136), 0);

    Clear();
    Camera().Right = 479;  // the viewport's right is exclusive
    Camera().Bottom = 200;
    DrawPoints(dust, {last, G3DVector(0, 64 * 256, kOne), G3DVector(0, 63 * 256, kOne)});
    EXPECT_EQ(Lit(), 1u);
    EXPECT_NE(Pixel(240, 199), 0);

    // A viewport taller than the frame (a portrait camera over a landscape frame):
    // rows past the frame's last are not written.
    Clear();
    Camera().Bottom = 640;
    DrawPoints(dust, {G3DVector(0, 135 * 256, kOne), G3DVector(0, 136 * 256, kOne), G3DVector(0, 200 * 256, kOne)});
    EXPECT_EQ(Lit(), 1u);
    EXPECT_NE(Pixel(240, 271), 0);
}

TEST_F(ZvBackgroundsTest, DustBehindTheCameraIsNotDrawn)
{
    ZVDrift dust;
    DrawPoints(dust, {G3DVector(0, 0, -kOne), G3DVector(0, 0, 256), G3DVector(0, 0, 257)});
    EXPECT_EQ(Lit(), 1u) << "only the point beyond view z 256 / 65536";
}

TEST_F(ZvBackgroundsTest, DustUsesTheFrameLayoutsStride)
{
    UseGame2();
    ZVDrift dust;
    DrawPoints(dust, {G3DVector(0, kOne, kOne)});  // 256 rows below the centre at 320
    EXPECT_EQ(Pixel(240, 576), 0xDEDB);
    EXPECT_EQ(Depth(240, 576), 64);
    EXPECT_EQ(Lit(), 1u);
}

TEST_F(ZvBackgroundsTest, TunnelPointsComeFromTheGeneratorZYX)
{
    CvSrand(9);
    ZVHyperspace tunnel;
    CvSrand(9);
    ASSERT_EQ(tunnel.Count, 1300);
    for (int i = 0; i < tunnel.Count; ++i) {
        const int32_t z = CvRand() << 8, y = (CvRand() << 8) - 64 * kOne, x = (CvRand() << 8) - 64 * kOne;
        ASSERT_EQ(tunnel.Points[i].x, x) << i;
        ASSERT_EQ(tunnel.Points[i].y, y) << i;
        ASSERT_EQ(tunnel.Points[i].z, z) << i;
    }
    EXPECT_EQ(tunnel.Update(battle_.get(), &Camera()), 1);
}

TEST_F(ZvBackgroundsTest, TunnelStreaks)
{
    zvtest::PlayerProbe* player = AddPlayer();
    struct Case {
        const char* what;
        G3DVector point;
        G3DVector velocity;
        std::vector<std::pair<int, int>> ends;  // first and last pixel, none when skipped
        uint16_t colour;
    } const cases[] = {
        {"both ends at 64.0", {0, 0, 64 * kOne}, {0, 0, 0}, {{240, 136}, {240, 136}}, 0x7BEF},
        {"a tail of 800 times the motion", {0, 0, 64 * kOne}, {0x100, 0, 0}, {{228, 136}, {240, 136}}, 0x7BEF},
        {"one end at 0.5", {0, 0, kOne / 2}, {0, 0, -0x80}, {}, 0},
        {"both ends at 1.5 and beyond", {0, 0, 3 * kOne / 2}, {0, 0, -0x80}, {{240, 136}, {240, 136}}, 0xFFFF},
        {"both ends off the frame", {-65 * kOne, 0, 64 * kOne}, {-10650, 0, 0}, {}, 0},
        {"one end on the frame", {-65 * kOne, 0, 64 * kOne}, {-5000, 0, 0}, {{0, 136}, {225, 136}}, 0x7BEF},
        {"beyond 256.0", {0, 0, 64 * kOne}, {0, 0, -20000}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        player->Velocity = c.velocity;
        ZVHyperspace tunnel;
        DrawPoints(tunnel, {c.point});
        if (c.ends.empty()) {
            EXPECT_EQ(Lit(), 0u);
            continue;
        }
        EXPECT_EQ(Pixel(c.ends[0].first, c.ends[0].second), c.colour);
        EXPECT_EQ(Pixel(c.ends[1].first, c.ends[1].second), c.colour);
    }
    EXPECT_TRUE(std::all_of(G3DZBuffer, G3DZBuffer + frame_.size(), [](uint16_t d) { return d == 0xFFFF; }))
        << "the tunnel leaves the depth buffer alone";
}

TEST_F(ZvBackgroundsTest, TheTunnelRunsAlongZAndWrapsEvery128)
{
    ZVHyperspace tunnel;
    // Sixteen times the camera's z: camera at 1.0 puts the tunnel 16.0 back, so the
    // point at 8.0 is behind and comes round again at 120.0 (brightness 15).
    Camera().Pos.Set(0, 0, kOne);
    DrawPoints(tunnel, {G3DVector(0, 0, 8 * kOne)});
    EXPECT_EQ(Pixel(240, 136), ZvGrey(15));
    EXPECT_EQ(Lit(), 1u);
    // 8.0 further on is 128.0: the same picture.
    Clear();
    Camera().Pos.Set(0, 0, 9 * kOne);
    DrawPoints(tunnel, {G3DVector(0, 0, 8 * kOne)});
    EXPECT_EQ(Pixel(240, 136), ZvGrey(15));
    // x and y are not wrapped: the camera 1.0 to the right moves the point 16.0 left.
    Clear();
    Camera().Pos.Set(kOne, 0, 0);
    DrawPoints(tunnel, {G3DVector(0, 0, 64 * kOne)});
    EXPECT_EQ(Pixel(240 - 64, 136), 0x7BEF);
}

TEST_F(ZvBackgroundsTest, TheTunnelUsesTheFrameLayout)
{
    UseGame2();
    ZVHyperspace tunnel;
    // 20.0 down at 64.0 lands 80 rows below the centre at 320: row 400, off a 272-row frame.
    DrawPoints(tunnel, {G3DVector(0, 20 * kOne, 64 * kOne)});
    EXPECT_EQ(Pixel(240, 400), 0x7BEF);
    EXPECT_EQ(Lit(), 1u);
}

TEST_F(ZvBackgroundsTest, WithoutAPlayerTheStreaksHaveNoTail)
{
    ZVHyperspace tunnel;
    DrawPoints(tunnel, {G3DVector(0, 0, 64 * kOne)});
    EXPECT_EQ(Pixel(240, 136), 0x7BEF);
    EXPECT_EQ(Lit(), 1u);
    Clear();
    G3DScene plain(nullptr);
    tunnel.Draw(&plain, &Camera());
    EXPECT_EQ(Lit(), 1u);
}

}  // namespace
