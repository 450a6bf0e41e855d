// The star background: the star field's two generators, which stars are drawn where
// and how large, the clears, and the sky pictures.
#include "tests/g3d/g3dscenetest.h"

#include "base/sprites/cvsprite.h"
#include "g3d/g3dbgstars.h"
#include "tests/g3d/g3dspantable.h"

namespace {

using g3dtest::kOne;

// The grey of brightness step k.
constexpr uint16_t Grey(int k)
{
    return static_cast<uint16_t>(0x7BCF + k * 0x0841);
}

class G3DBGStarsTest : public g3dtest::SceneTest {
protected:
    // Builds count stars, then puts them at the given view directions (the camera is
    // the identity): their colours depend only on their index.
    void PlaceStars(const std::vector<G3DVector>& directions)
    {
        stars_.StarNum = static_cast<int32_t>(directions.size());
        stars_.MakeStars();
        for (size_t i = 0; i < directions.size(); ++i)
            stars_.Stars[i] = directions[i];
    }
    // A direction in front: x and y in steps of 256 (what the coarse turn reads).
    static G3DVector At(int32_t stepsX, int32_t stepsY) { return G3DVector(stepsX * 256, stepsY * 256, kOne); }
    // Where a direction in front lands (302 pixels per unit around the centre).
    static int X(const G3DVector& v) { return ((v.x * 302) >> 16) + 240; }
    static int Y(const G3DVector& v) { return ((v.y * 302) >> 16) + 136; }

    G3DBGStars stars_{G3DBG_CLEAR | G3DBG_STARS};
};

TEST_F(G3DBGStarsTest, SeedGivesTheSameField)
{
    stars_.StarSeed = 1234;
    stars_.StarNum = 3;
    stars_.MakeStars();
    const std::pair<int, int> angles[] = {{254, 13}, {797, 547}, {1441, 482}};
    for (int i = 0; i < 3; ++i) {
        G3DVector expected;
        G3DBGStars::DirFromAngles(expected, angles[i].first, angles[i].second, 1);
        EXPECT_EQ(stars_.Stars[i].x, expected.x) << i;
        EXPECT_EQ(stars_.Stars[i].y, expected.y) << i;
        EXPECT_EQ(stars_.Stars[i].z, expected.z) << i;
        EXPECT_GE(stars_.Stars[i].z, 0);
    }
}

TEST_F(G3DBGStarsTest, DirectionsFromAngles)
{
    G3DVector v;
    G3DBGStars::DirFromAngles(v, 0, 1024, 1);  // the x axis
    EXPECT_NEAR(v.x, kOne, 2);
    EXPECT_NEAR(v.y, 0, 2);
    EXPECT_EQ(v.z, 0);
    G3DBGStars::DirFromAngles(v, 1024, 1024, 1);
    EXPECT_NEAR(v.z, kOne, 2);
    G3DBGStars::DirFromAngles(v, 1024, 1024, -1);
    EXPECT_NEAR(v.z, -kOne, 2);
    G3DBGStars::DirFromAngles(v, 0, 0, 1);  // straight up the screen
    EXPECT_EQ(v.y, -kOne);
}

TEST_F(G3DBGStarsTest, GreysComeFromTheFixedColourSeed)
{
    stars_.StarSeed = 77;  // the positions' seed does not change the greys
    const std::vector<G3DVector> at = {At(-30, 0), At(0, 0), At(30, 0)};
    PlaceStars(at);
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(Pixel(X(at[0]), 136), Grey(7));
    EXPECT_EQ(Pixel(240, 136), Grey(4));
    EXPECT_EQ(Pixel(X(at[2]), 136), Grey(7));
}

TEST_F(G3DBGStarsTest, StarSizeFollowsTheIndex)
{
    std::vector<G3DVector> at;
    for (int i = 0; i < 6; ++i)
        at.push_back(At(-75 + 30 * i, 10));
    PlaceStars(at);
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    for (int i = 0; i < 6; ++i) {
        const int x = X(at[static_cast<size_t>(i)]), y = Y(at[static_cast<size_t>(i)]);
        const bool block = (i & 2) == 0;
        EXPECT_NE(Pixel(x, y), 0) << i;
        EXPECT_EQ(Pixel(x + 1, y) != 0, block) << i;
        EXPECT_EQ(Pixel(x, y + 1) != 0, block) << i;
        EXPECT_EQ(Pixel(x + 1, y + 1) != 0, block) << i;
    }
    EXPECT_EQ(Lit(), 4u * 4 + 2);
}

TEST_F(G3DBGStarsTest, StarsBehindAreDrawnAtTheirOppositePoint)
{
    PlaceStars({G3DVector(24576, 0, -58982), G3DVector(-24576, 0, 58982)});
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_NE(Pixel(240 - 114, 136), 0);
    EXPECT_EQ(Pixel(240 - 115, 136), 0);
    EXPECT_EQ(Lit(), 4u);  // both blocks on the same four pixels
}

TEST_F(G3DBGStarsTest, StarsBeyondTheLimitOrTheClipAreNotDrawn)
{
    PlaceStars({G3DVector(26041, 0, kOne), G3DVector(0, -26041, kOne), G3DVector(26040, 0, kOne)});
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(Lit(), 4u);  // only the third, a block at the limit

    // A block at the clip's right edge loses its right column only.
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    const G3DVector edge = At(10, 0);
    PlaceStars({edge});
    G3DClipRect.right = static_cast<uint16_t>(X(edge) + 1);
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_NE(Pixel(X(edge), 136), 0);
    EXPECT_NE(Pixel(X(edge), 137), 0);
    EXPECT_EQ(Pixel(X(edge) + 1, 136), 0);
    EXPECT_EQ(Lit(), 2u);
}

TEST_F(G3DBGStarsTest, StarCountsAndFlags)
{
    stars_.StarNum = 0;
    stars_.MakeStars();
    EXPECT_NE(stars_.Stars, nullptr);  // an empty field
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(Lit(), 0u);

    stars_.StarNum = -5;  // counts as none
    stars_.MakeStars();
    EXPECT_NE(stars_.Stars, nullptr);
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(Lit(), 0u);

    stars_.StarNum = 500;
    stars_.MakeStars();
    stars_.MakeStars();  // the earlier field is freed (the leak checker watches)
    stars_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_GT(Lit(), 0u);
    stars_.Clear();
    EXPECT_EQ(stars_.Stars, nullptr);
    EXPECT_EQ(stars_.StarNum, 0);

    G3DBGStars none(G3DBG_CLEAR);
    none.StarNum = 10;
    none.MakeStars();
    EXPECT_EQ(none.Stars, nullptr);
}

TEST_F(G3DBGStarsTest, PaintClearsDepthAndFrameByTheFlags)
{
    for (const int32_t flags : {0, G3DBG_CLEAR}) {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0x1234));
        std::fill_n(G3DZBuffer, frame_.size(), uint16_t(7));
        G3DClipRect = {10, 20, 100, 200};
        G3DBGStars background(flags);
        background.Paint(nullptr, frame_.data(), &scene_, camera_.get());
        EXPECT_EQ(G3DFrame, frame_.data());
        EXPECT_EQ(Depth(10, 20), 0xFFFF);
        EXPECT_EQ(Depth(9, 20), 7);
        EXPECT_EQ(Pixel(50, 50), flags ? 0 : 0x1234);
        EXPECT_EQ(Pixel(5, 5), 0x1234);
    }
}

class G3DSkyPictureTest : public G3DBGStarsTest {
protected:
    void SetUp() override
    {
        G3DBGStarsTest::SetUp();
        WriteBitmap("sky.bmp", 32, 32, [](int x, int) { return x < 16 ? 0xFF0000u : 0x0000FFu; });
    }
    G3DBGStars sky_{G3DBG_CLEAR | G3DBG_PICTURES};
};

TEST_F(G3DSkyPictureTest, PictureFacingTheCameraIsDrawn)
{
    // Azimuth 1024 and elevation 1024 face along +z.
    sky_.AddSprite("sky.bmp", 1024, 1024, 100, 100);
    ASSERT_EQ(sky_.SpriteCount, 1);
    ASSERT_EQ(sky_.Corners.size(), 4u);
    EXPECT_EQ(sky_.Sprites[0]->Flags, RZ_ROTOZOOMED);
    for (const G3DVector& c : sky_.Corners)
        EXPECT_GT(c.z, 0);
    sky_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_GT(Lit(), 1000u);
    EXPECT_EQ(Pixel(0, 0), 0);  // the picture stays inside its corners
}

TEST_F(G3DSkyPictureTest, APictureWithACornerBehindIsNotDrawn)
{
    sky_.AddSprite("sky.bmp", 1024, 1024, 100, 100);
    for (const auto& [z, drawn] : {std::pair{0, true}, {-1, false}}) {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        sky_.Corners[2].z = z;
        sky_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
        EXPECT_EQ(Lit() > 0, drawn) << z;
    }
}

TEST_F(G3DSkyPictureTest, LaterPicturesCoverEarlierOnes)
{
    WriteBitmap("green.bmp", 16, 16, [](int, int) { return 0x00FF00u; });
    sky_.AddSprite("sky.bmp", 1024, 1024, 100, 100);
    sky_.AddSprite("green.bmp", 1024, 1024, 50, 50);
    sky_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(Pixel(240, 136), 0x07E0);
}

// A damaged picture file is refused as a missing one is: the file report names it.
TEST_F(G3DSkyPictureTest, ADamagedPictureIsReportedByName)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child reads this test's folder
    dmtest::WriteFile("broken.bmp", "BM not a picture");
    EXPECT_EXIT(sky_.AddSprite("broken.bmp", 1024, 1024, 100, 100), ::testing::ExitedWithCode(1),
                "Failed to open file:\nbroken\\.bmp");
}

// A picture slot without a description (its bitmap did not decode) is kept but skipped.
TEST_F(G3DSkyPictureTest, APictureWithoutADescriptionIsSkipped)
{
    sky_.AddSprite("sky.bmp", 1024, 1024, 100, 100);
    sky_.AddSprite("sky.bmp", 0, 1024, 100, 100);  // sideways: off the view
    sky_.Sprites[0]->pBase = nullptr;
    EXPECT_EQ(sky_.SpriteCount, 2);
    sky_.Paint(nullptr, frame_.data(), &scene_, camera_.get());
    EXPECT_EQ(Lit(), 0u);
    sky_.Clear();
    EXPECT_EQ(sky_.SpriteCount, 0);
    EXPECT_TRUE(sky_.Sprites.empty());
}

// Where the pictures cover the whole view the frame is not cleared first: every frame
// comes out as the clear followed by the pictures would leave it, on either span table.
TEST_F(G3DSkyPictureTest, TheClearIsSkippedOnlyWhereThePicturesCoverTheView)
{
    WriteBitmap("green.bmp", 16, 16, [](int, int) { return 0x00FF00u; });
    struct Case {
        const char* what;
        G3DAngle halfWidth, halfHeight;  // of the first picture
        bool secondOnTop, cornerBehind, covers;
    } cases[] = {
        {"a picture wider than the view", 900, 300, false, false, true},
        {"and a small one over it", 900, 300, true, false, true},
        {"a picture inside the view", 100, 100, false, false, false},
        {"a wide picture with a corner behind", 900, 300, false, true, false},
        {"a picture short of the view's corners", 700, 200, false, false, false},
    };
    const G3DRect savedClip = G3DClipRect;
    G3DClipRect = G3DRect{40, 40, 440, 232};
    for (CvBlitTable table : g3dtest::kSpanTables) {
        g3dtest::SpanTableInUse inUse;
        if (!inUse.Use(table))
            continue;
        for (const Case& c : cases) {
            G3DBGStars withClear(G3DBG_CLEAR | G3DBG_PICTURES), without(G3DBG_PICTURES);
            for (G3DBGStars* sky : {&withClear, &without}) {
                sky->AddSprite("sky.bmp", 1024, 1024, c.halfWidth, c.halfHeight);
                if (c.secondOnTop)
                    sky->AddSprite("green.bmp", 1024, 1024, 50, 50);
                if (c.cornerBehind)
                    sky->Corners[2].z = -1;
            }
            EXPECT_EQ(withClear.PicturesCoverView(camera_.get()), c.covers) << c.what;
            std::fill(frame_.begin(), frame_.end(), uint16_t(0x1234));
            withClear.Paint(nullptr, frame_.data(), &scene_, camera_.get());
            const std::vector<uint16_t> skipped = frame_;
            std::fill(frame_.begin(), frame_.end(), uint16_t(0x1234));
            G3DFrame = frame_.data();
            G3DRaster::ClearColor();
            without.Paint(nullptr, frame_.data(), &scene_, camera_.get());
            EXPECT_EQ(skipped, frame_) << c.what << " table " << table;
        }
    }
    G3DClipRect = savedClip;
}

}  // namespace
