// The second game's dust and hyperspace objects: the field's origin for negative
// positions, 2 x 2 depth-tested blocks with their colours, the last column and row,
// and hyperspace drawing nothing.
#include <gtest/gtest.h>

#include "g3d/g3draster.h"
#include "game2/zvdrift.h"
#include "game2/zvhyperspace.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tests/g3d/g3dscenetest.h"

namespace {

using g3dtest::kOne;

class DustTest : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        g3dtest::SceneTest::SetUp();
        UseLayout(G3DRaster::Game2Layout);
        // A cleared depth buffer lets every pixel pass the depth test unless a test writes a
        // nearer value first.
        ClearZ();
        // Only Points[0] is drawn, so each DrawAt shows exactly one point.
        dust_.Count = 1;
    }
    // Draws the one point at that camera-relative place.
    void DrawAt(int32_t x, int32_t y, int32_t z)
    {
        dust_.Points[0].Set(x, y, z);
        dust_.Draw(nullptr, camera_.get());
    }
    // Declared before scope_, so the table exists when the scope is built from it and outlives the
    // scope on destruction.
    VObjectTable table_;
    VObjectTable::Scope scope_{table_};
    game2::ZVDrift dust_;
};

// The expected origins are twice the position wrapped into 0..8: x = -kOne doubles to -2 kOne,
// which wraps to 6 kOne, and y = -kOne/2 doubles to -kOne, which wraps to 7 kOne.
TEST_F(DustTest, TheOriginLiesInZeroToEightForEveryPosition)
{
    struct Case {
        int64_t x, y, z;
        G3DVector origin;
    } cases[] = {
        {0, 0, 0, {0, 0, 0}},
        {-kOne, 3 * kOne, 5 * kOne, {6 * kOne, 6 * kOne, 2 * kOne}},
        {-4 * kOne, -kOne / 2, -9 * kOne, {0, 7 * kOne, 6 * kOne}},
    };
    for (const Case& c : cases) {
        const G3DVector o = ZvDriftOrigin(G3DPosition(c.x, c.y, c.z));
        EXPECT_EQ(o.x, c.origin.x) << c.x;
        EXPECT_EQ(o.y, c.origin.y) << c.y;
        EXPECT_EQ(o.z, c.origin.z) << c.z;
    }
}

TEST_F(DustTest, APointIsATwoByTwoBlockTestedAndWrittenPixelByPixel)
{
    const int cx = camera_->CenterX, cy = camera_->CenterY;
    // Two of the four pixels lie behind something nearer (the depth 2.0 >> 10 = 128 is
    // not below 128) and one behind something farther.
    G3DZBuffer[static_cast<size_t>(cy) * G3DFrameWidth + cx + 1] = 128;
    G3DZBuffer[static_cast<size_t>(cy + 1) * G3DFrameWidth + cx] = 129;
    DrawAt(0, 0, 2 * kOne);
    const uint16_t colour = static_cast<uint16_t>(65503 - 8 * 2113);  // fade 2.0 >> 14 = 8
    EXPECT_EQ(Pixel(cx, cy), colour);
    EXPECT_EQ(Pixel(cx + 1, cy), 0) << "hidden";
    EXPECT_EQ(Pixel(cx, cy + 1), colour);
    EXPECT_EQ(Pixel(cx + 1, cy + 1), colour);
    // The farther pixel at depth 129 is overwritten with the point's 128, while the hidden one
    // keeps its own 128.
    EXPECT_EQ(Depth(cx, cy), 128);
    EXPECT_EQ(Depth(cx + 1, cy), 128);
    EXPECT_EQ(Depth(cx, cy + 1), 128);
    // Three of the four pixels pass, so three are lit.
    EXPECT_EQ(Lit(), 3u);
}

TEST_F(DustTest, ColoursFadeFromWhiteTowardGreyWithDistance)
{
    struct Case {
        int32_t z;
        uint16_t colour;
    } cases[] = {{513, 65503}, {kOne, 65503 - 4 * 2113}, {4 * kOne, 65503 - 16 * 2113}};
    for (const Case& c : cases) {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
        DrawAt(0, 0, c.z);
        EXPECT_EQ(Pixel(camera_->CenterX, camera_->CenterY), c.colour) << c.z;
    }
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    // The depth buffer is not cleared here, and nothing is drawn anyway.
    DrawAt(0, 0, 512);
    EXPECT_EQ(Lit(), 0u) << "512 and nearer is not projected";
}

TEST_F(DustTest, OnTheLastColumnAndRowOnlyThePixelsInsideAreDrawn)
{
    const int cx = camera_->CenterX, cy = camera_->CenterY;
    // Right and Bottom one past the centre leave only the block's top-left pixel inside, so
    // exactly one is lit.
    camera_->Right = static_cast<uint16_t>(cx + 1);
    camera_->Bottom = static_cast<uint16_t>(cy + 1);
    DrawAt(0, 0, 2 * kOne);
    EXPECT_NE(Pixel(cx, cy), 0);
    EXPECT_EQ(Lit(), 1u);
    // Column and row 0 are never drawn.
    camera_->Right = camera_->Bottom = 400;
    // With the centre at 0 the block starts on column and row 0, and no pixel is expected lit.
    camera_->CenterX = camera_->CenterY = 0;
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    ClearZ();
    DrawAt(0, 0, 2 * kOne);
    EXPECT_EQ(Lit(), 0u);
}

TEST_F(DustTest, HyperspaceKeepsItsStreakOriginAndDrawsNothing)
{
    ZVScene scene(nullptr, 0, 0);
    auto* player = new ZVPlayer;
    player->Velocity = G3DVector(0, 0, kOne / 800);
    scene.AddObject(player);
    // The streaks read the player's velocity through pPlayer, as the expected z below shows.
    scene.pPlayer = player;
    camera_->Pos = G3DPosition(kOne, 0, 9 * kOne);
    game2::ZVHyperspace streaks;
    streaks.Draw(&scene, camera_.get());
    EXPECT_EQ(Lit(), 0u);
    // The origin is the camera position times 16, wrapped to 128 kOne: x = kOne gives 16 kOne, and
    // z = 9 kOne gives 144 kOne, which wraps to 16 kOne before the scaled velocity is added.
    EXPECT_EQ(streaks.Origin.x, 16 * kOne);
    EXPECT_EQ(streaks.Origin.z, (144 * kOne) % (128 * kOne) + G3DVecScale(player->Velocity, 0x3200000).z);
}

}  // namespace
