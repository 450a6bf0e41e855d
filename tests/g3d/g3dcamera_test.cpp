// The camera: construction and the clip rectangle, the projections with their near
// limit and per-axis off-screen marker, the axes and the background colour.
#include <gtest/gtest.h>

#include "base/sprites/bitmap/cvbitmap.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"

namespace {

// One in 16.16 fixed point; view-space vectors below are built in these units.
constexpr int32_t kOne = 65536;

// Each test gets the sine tables and the first game's frame. TearDown puts the brightness back to
// 128, since a test here raises it and it is shared state.
class G3DCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        G3DInitTables();
        G3DRaster::Init(G3DRaster::Game1Layout);
        // With identity_ as the turn and zero_ as the offset, Project sees each vector exactly as
        // given.
        G3DMatIdentity(identity_);
    }
    void TearDown() override
    {
        G3DRaster::Free();
        CvColorBrightness = 128;
    }

    G3DMatrix identity_;
    G3DVector zero_{0, 0, 0};
};

TEST_F(G3DCameraTest, BattleViewportSetsFieldsAndClip)
{
    // The clip is filled with unrelated values first, so the checks below show that the
    // constructor replaces it with the viewport.
    G3DClipRect = {1, 2, 3, 4};
    // Arguments run top, bottom, left, right, then the two scales and the plane distance. The
    // centre is the viewport's midpoint: (0 + 480) / 2 = 240 and (0 + 240) / 2 = 120. NearZ takes
    // the plane distance, 256.
    G3DCamera camera(0, 240, 0, 480, 1365, 1365, 256);
    EXPECT_EQ(camera.CenterX, 240);
    EXPECT_EQ(camera.CenterY, 120);
    EXPECT_EQ(camera.ScaleX, 1365);
    EXPECT_EQ(camera.PlaneDist, 256);
    EXPECT_EQ(camera.ViewAngleH, 1409);
    EXPECT_EQ(camera.ViewAngleV, 571);
    EXPECT_EQ(camera.NearZ, 256);
    EXPECT_EQ(camera.Shift, 8);
    EXPECT_EQ(camera.PlaneNormal.z, kOne);
    EXPECT_EQ(camera.PlaneNormal.x, 0);
    EXPECT_EQ(G3DClipRect.left, 0);
    EXPECT_EQ(G3DClipRect.top, 0);
    EXPECT_EQ(G3DClipRect.right, 480);
    EXPECT_EQ(G3DClipRect.bottom, 240);
}

// The clip is cut to the layout's frame: 480 x 272 for the first game and 480 x 640 for the
// second. The camera keeps the viewport it was given.
TEST_F(G3DCameraTest, OversizeViewportIsHeldToTheFrame)
{
    struct Case {
        G3DFrameLayout layout;
        uint16_t bottom, right;
        uint16_t clipBottom, clipRight;
    };
    const Case cases[] = {
        {G3DRaster::Game1Layout, 1000, 2000, 272, 480},
        {G3DRaster::Game1Layout, 272, 480, 272, 480},
        {G3DRaster::Game2Layout, 1000, 2000, 640, 480},
        {G3DRaster::Game2Layout, 600, 300, 600, 300},
    };
    for (const Case& c : cases) {
        G3DRaster::Init(c.layout);
        G3DCamera camera(0, c.bottom, 0, c.right, 0, 0, 256);
        EXPECT_EQ(G3DClipRect.bottom, c.clipBottom);
        EXPECT_EQ(G3DClipRect.right, c.clipRight);
        EXPECT_EQ(camera.Bottom, c.bottom);  // the viewport itself is kept
        // A top past the frame is also held, so the clip's top becomes the frame height rather
        // than 700.
        camera.Top = 700;
        camera.ApplyClip();
        EXPECT_EQ(G3DClipRect.top, c.layout.height);
    }
}

// Only z above NearZ is projected. At 256, only z is written and x and y keep -1. At 257, x = 240
// + 5 / (257 >> 8) = 245 and y = 120 - 7 = 113.
TEST_F(G3DCameraTest, ProjectNeedsViewZAbove256)
{
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    for (const auto& [z, projected] : {std::pair{256, false}, {257, true}}) {
        G3DVector v(5, -7, z);
        G3DPoint out{-1, -1, 0};
        camera.Project(v, out, identity_, zero_);
        EXPECT_EQ(out.z, z);
        EXPECT_EQ(out.x, projected ? 245 : -1);
        EXPECT_EQ(out.y, projected ? 113 : -1);
        G3DVector r(5, -7, z);
        G3DPoint rotated{-1, -1, 0};
        camera.ProjectRotated(r, rotated, identity_);
        EXPECT_EQ(rotated.x, projected ? 245 : -1);
    }
}

TEST_F(G3DCameraTest, ProjectMarksEachAxisOnItsOwn)
{
    // At view z 256 * kOne, z >> 8 is 65536, so an offset of n * kOne moves n pixels. Up to 320
    // pixels either way is kept; 321 marks that axis alone as G3DOFFSCREEN.
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    // At view z 256.0 one pixel of offset is one unit.
    struct Case {
        int32_t ox, oy;
        int32_t x, y;
    };
    const Case cases[] = {
        {320, 0, 560, 120},           {321, 0, G3DOFFSCREEN, 120}, {-320, 5, -80, 125},
        {-321, 5, G3DOFFSCREEN, 125}, {7, 320, 247, 440},          {7, 321, 247, G3DOFFSCREEN},
        {7, -321, 247, G3DOFFSCREEN}, {400, 400, G3DOFFSCREEN, G3DOFFSCREEN},
    };
    for (const Case& c : cases) {
        G3DVector v(c.ox * kOne, c.oy * kOne, 256 * kOne);
        G3DPoint out{};
        camera.Project(v, out, identity_, zero_);
        EXPECT_EQ(out.x, c.x) << c.ox << "," << c.oy;
        EXPECT_EQ(out.y, c.y) << c.ox << "," << c.oy;
    }
}

TEST_F(G3DCameraTest, ProjectTurnsThenMoves)
{
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    G3DMatrix turn;
    // A quarter turn about y takes (1, 0, 0) to z near -1. The offset of 10 then leaves z near 9,
    // and Project writes this turned and moved vector back into v.
    G3DMatRotY(turn, 1024);  // a quarter turn about y
    G3DVector v(kOne, 0, 0);
    G3DPoint out{};
    camera.Project(v, out, turn, G3DVector(0, 0, 10 * kOne));
    EXPECT_NEAR(v.z, 10 * kOne - kOne, 2);
    EXPECT_EQ(out.z, v.z);
    EXPECT_EQ(out.x, 240 + v.x / (v.z >> 8));
}

// ProjectPoint and ProjectRotated take no off-screen limit: 1000 pixels right gives x = 1240 and
// 2000 up gives y = -1880. ScreenOffsetX returns the offset from the centre, without it.
TEST_F(G3DCameraTest, PointAndRotatedProjectionsNeverMark)
{
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    G3DVector far(1000 * kOne, -2000 * kOne, 256 * kOne);
    G3DPoint out{};
    camera.ProjectPoint(far, out);
    EXPECT_EQ(out.x, 1240);
    EXPECT_EQ(out.y, -1880);
    G3DVector r = far;
    camera.ProjectRotated(r, out, identity_);
    EXPECT_EQ(out.x, 1240);
    EXPECT_EQ(out.y, -1880);
    EXPECT_EQ(camera.ScreenOffsetX(far), 1000);

    // At or before NearZ: z only.
    G3DPoint near{-3, -4, 0};
    // z 256 is not past NearZ, so only z is written and ScreenOffsetX gives 0. At z 257, x = 240 +
    // 3 / 1 = 243.
    camera.ProjectPoint(G3DVector(kOne, kOne, 256), near);
    EXPECT_EQ(near.x, -3);
    EXPECT_EQ(near.z, 256);
    EXPECT_EQ(camera.ScreenOffsetX(G3DVector(kOne, 0, 256)), 0);
    camera.ProjectPoint(G3DVector(3, 0, 257), near);
    EXPECT_EQ(near.x, 243);
}

TEST_F(G3DCameraTest, SetAxesLookingAlongZIsTheIdentity)
{
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    // PlaneNormal is set to a stray value so the checks below show that SetAxes resets it to the
    // forward axis.
    camera.PlaneNormal.Set(1, 2, 3);
    camera.SetAxes(G3DVector(0, 0, kOne), G3DVector(0, -kOne, 0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(camera.ViewMatrix.m[r][c], r == c ? 0x40000000 : 0) << r << c;
    EXPECT_EQ(camera.PlaneNormal.z, kOne);
    EXPECT_EQ(camera.PlaneNormal.x, 0);
}

TEST_F(G3DCameraTest, SetAxesFillsTheRows)
{
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    const G3DVector forward(kOne, 0, 0), up(0, -kOne, 0);
    camera.SetAxes(forward, up);
    const G3DVector c = G3DVecCross(forward, up);
    // The rows are right (forward x up), down (-up) and forward, each shifted left 14 to go from
    // 16.16 to 2.30.
    const G3DVector rows[3] = {c, -up, forward};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(camera.ViewMatrix.m[row][0], rows[row].x << 14);
        EXPECT_EQ(camera.ViewMatrix.m[row][1], rows[row].y << 14);
        EXPECT_EQ(camera.ViewMatrix.m[row][2], rows[row].z << 14);
    }
}

// A camera turned to a heading on the sine table: a point placed ten units along its
// forward axis lies straight ahead in view space, and a point to the camera's right
// (forward x up) has a positive view x.
TEST_F(G3DCameraTest, SetAxesPutsWhatLiesAheadInFront)
{
    for (int heading : {0, 300, 1024, 1950, 2048, 3000, 3500}) {
        G3DCamera camera(0, 240, 0, 180, 1365, 682, 256);
        // The sine table shifted right 14 gives 16.16. Index heading + 1024 reads the cosine, so
        // forward is (cos, 0, sin) of the heading.
        const G3DVector forward(G3DSinTable[(heading + 1024) & 4095] >> 14, 0, G3DSinTable[heading & 4095] >> 14);
        const G3DVector up(0, -kOne, 0);
        camera.SetAxes(forward, up);
        G3DVector ahead = G3DVecScale(forward, 10 * kOne);
        ahead.Mul(camera.ViewMatrix);
        EXPECT_NEAR(ahead.z, 10 * kOne, 64) << heading;
        EXPECT_NEAR(ahead.x, 0, 64) << heading;
        EXPECT_NEAR(ahead.y, 0, 64) << heading;
        G3DVector right = G3DVecCross(forward, up);
        right.Mul(camera.ViewMatrix);
        EXPECT_GT(right.x, kOne - 64) << heading;
        EXPECT_NEAR(right.z, 0, 64) << heading;
    }
}

TEST_F(G3DCameraTest, BackColorFollowsTheColourCorrection)
{
    G3DCamera camera(0, 240, 0, 480, 0, 0, 256);
    // At brightness 128 the constructor leaves the back colour at 0. ResetBackColor recomputes
    // black through colour correction, which at 170 is no longer 0.
    EXPECT_EQ(camera.BackColor, 0);
    CvColorBrightness = 170;
    camera.ResetBackColor();
    EXPECT_EQ(camera.BackColor, CvMakeColor(COLORCORRECT | GFX_RGB565, 0, 0, 0));
    EXPECT_NE(camera.BackColor, 0);
}

}  // namespace
