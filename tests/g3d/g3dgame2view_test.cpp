// The camera and laser rows of both games: the projection's shift and near distance,
// the marker range, the buffers a second camera leaves alone, the 64-bit vector length
// and the laser's near limit and one-pixel rows on the second game's 480 x 640 frame.
#include "tests/g3d/g3dscenetest.h"

#include "base/libc/cvvariant.h"
#include "g3d/g3dadvmodel.h"
#include "g3d/g3dlaser.h"

namespace {

using g3dtest::kOne;
using g3dtest::VariantInUse;

struct GameRows {
    CvVariant game;
    G3DFrameLayout layout;
    int32_t shift, nearZ, pixelBottom;
};
const GameRows kGames[] = {
    {CvVariant::Game1, G3DRaster::Game1Layout, 8, 256, 272},
    {CvVariant::Game2, G3DRaster::Game2Layout, 9, 512, 480},
};

TEST(G3DCameraRows, EachGameProjectsWithItsShiftAndNearDistance)
{
    const G3DRect savedClip = G3DClipRect;
    G3DInitTables();
    G3DMatrix identity;
    G3DMatIdentity(identity);
    const G3DVector zero(0, 0, 0);
    for (const GameRows& g : kGames) {
        SCOPED_TRACE(int(g.game));
        VariantInUse variant(g.game);
        G3DRaster::Init(g.layout);
        const G3DCamera camera(0, 512, 0, 480, 1365, 682, 256);
        EXPECT_EQ(camera.Shift, g.shift);
        EXPECT_EQ(camera.NearZ, g.nearZ);
        EXPECT_EQ(G3DLaser(zero, zero, 0).PixelBottom, g.pixelBottom);

        // At the near distance nothing is projected; one unit beyond, the divisor is 1.
        for (const auto& [z, projected] : {std::pair{g.nearZ, false}, {g.nearZ + 1, true}}) {
            G3DVector v(5, -7, z);
            G3DPoint out{-1, -1, 0};
            camera.Project(v, out, identity, zero);
            EXPECT_EQ(out.z, z);
            EXPECT_EQ(out.x, projected ? 245 : -1) << z;
            EXPECT_EQ(out.y, projected ? 249 : -1) << z;
            G3DPoint point{-1, -1, 0};
            camera.ProjectPoint(G3DVector(5, -7, z), point);
            EXPECT_EQ(point.x, projected ? 245 : -1) << z;
        }
        // At view z (1 << shift) units one unit of offset is one pixel: +-320 kept, +-321 marked.
        const int32_t z = (1 << g.shift) * kOne;
        for (const auto& [offset, x] : {std::pair{320, 560}, {-320, -80}, {321, G3DOFFSCREEN}, {-321, G3DOFFSCREEN}}) {
            G3DVector v(offset * kOne, offset * kOne, z);
            G3DPoint out{};
            camera.Project(v, out, identity, zero);
            EXPECT_EQ(out.x, x) << offset;
            EXPECT_EQ(out.y, x == G3DOFFSCREEN ? G3DOFFSCREEN : x + 16) << offset;
        }
        G3DRaster::Free();
    }
    G3DClipRect = savedClip;
}

TEST(G3DCameraRows, LengthSumsTheSquaresIn64Bits)
{
    G3DInitTables();
    for (CvVariant game : {CvVariant::Game1, CvVariant::Game2}) {
        VariantInUse variant(game);
        EXPECT_EQ(G3DVector(0x20000, 0, 0).Length(), 0x20000);
        EXPECT_EQ(G3DVector(0, -0x30000, 0x40000).Length(), 0x50000);
    }
}

// The second game's battle view: a camera over rows 0 to 511 of the 480 x 640 frame.
class G3DGame2ViewTest : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        g3dtest::SceneTest::SetUp();
        UseLayout(G3DRaster::Game2Layout);
        camera_ = std::make_unique<G3DCamera>(0, 512, 0, 480, 1365, 682, 256);
        scene_.SetCamera(camera_.get());
    }
    void TearDown() override
    {
        g3dtest::SceneTest::TearDown();
        G3DClipRect = savedClip_;
    }

    // A one-colour bolt from start to end at (x, y, z), drawn once into a clear frame.
    void DrawBolt(G3DVector start, G3DVector end, int64_t x, int64_t y, int64_t z)
    {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
        G3DLaser bolt(start, end, 1u << 24);  // red 1: colour 0x0820
        bolt.Pos.Set(x, y, z);
        bolt.Draw(&scene_, camera_.get());
    }

    VariantInUse variant_{CvVariant::Game2};
    G3DRect savedClip_ = G3DClipRect;
};

TEST_F(G3DGame2ViewTest, LaserBehindTheEyeIsKeptTo512)
{
    const int32_t x = kOne / 20;
    const G3DVector start(x, 0, 0), end(x, 0, 2 * kOne);
    DrawBolt(start, end, 0, 0, -512);
    EXPECT_GT(Lit(), 0u) << "a reference point at view z -512 is drawn";
    DrawBolt(start, end, 0, 0, -513);
    EXPECT_EQ(Lit(), 0u) << "one unit further behind it is not";
}

// Ends on rows up to 640 are drawn (a limit of 400, as the columns have, would lose
// bolts in the lower fifth of the view); a bolt on one pixel is a pixel down to row 479.
TEST_F(G3DGame2ViewTest, OnePixelBoltsDownToRow479)
{
    const G3DVector origin(0, 0, 0);
    const uint16_t written = static_cast<uint16_t>(0x0820 * 31);
    // At view z 4.0 the divisor is 512: 512 raw units of y are one row below the centre (256).
    struct Case {
        int row;
        bool pixel;
    };
    for (const Case c : {Case{1, true}, Case{256, true}, Case{479, true}, Case{480, false}, Case{511, false}}) {
        DrawBolt(origin, origin, 0, (c.row - 256) * 512, 4 * kOne);
        EXPECT_EQ(Pixel(240, c.row), c.pixel ? written : 0) << c.row;
        // Below row 480 the quad path runs, which has no area for a bolt on one pixel.
        EXPECT_EQ(Lit(), c.pixel ? 1u : 0u) << c.row;
    }
}

TEST_F(G3DGame2ViewTest, BoltsInTheLowerViewAreDrawn)
{
    // A vertical bolt at view z 4.0 from row 450 to row 500.
    DrawBolt(G3DVector(0, 194 * 512, 0), G3DVector(0, 244 * 512, 0), 0, 0, 4 * kOne);
    EXPECT_NE(Pixel(240, 470), 0);
    EXPECT_EQ(Pixel(240, 520), 0);
    // Rows beyond 576 lie outside the projection's range of 320: nothing.
    DrawBolt(G3DVector(0, 194 * 512, 0), G3DVector(0, 330 * 512, 0), 0, 0, 4 * kOne);
    EXPECT_EQ(Lit(), 0u);
}

TEST_F(G3DGame2ViewTest, ASecondCameraKeepsTheProjectedVertices)
{
    g3dtest::MeshShape shape;
    for (int i = 0; i < 1500; ++i)
        shape.vertices.push_back(G3DVector((i % 40 - 20) * kOne / 4, (i / 40 - 20) * kOne / 4, 0));
    shape.faces.push_back(g3dtest::FlatFace(0, 1, 40, 0xFFFF, G3DFACE_TWOSIDED));
    G3DAdvModel model;
    model.MeshIndex[0] = model.MeshIndex[1] = model.MeshIndex[2] = AddMesh(shape);
    model.LodDist0 = model.LodDist1 = model.FarDist = 1000 * kOne;
    model.SetRotation(0, 0, 0, 0);
    model.Pos.Set(0, 0, 40 * int64_t(kOne));
    model.Draw(&scene_, camera_.get());
    ASSERT_GE(G3DVertexBuffer.size(), 1500u);
    const std::vector<G3DPoint> before = G3DVertexBuffer;
    const G3DPoint* storage = G3DVertexBuffer.data();

    const G3DCamera second(0, 640, 0, 480, 0, 0, 256);
    EXPECT_EQ(G3DVertexBuffer.data(), storage);
    ASSERT_EQ(G3DVertexBuffer.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(G3DVertexBuffer[i].x, before[i].x) << i;
        ASSERT_EQ(G3DVertexBuffer[i].y, before[i].y) << i;
        ASSERT_EQ(G3DVertexBuffer[i].z, before[i].z) << i;
    }
    EXPECT_EQ(before[0].x, 240 + (-5 * kOne) / ((40 * kOne) >> 9)) << "projected with shift 9";
}

}  // namespace
