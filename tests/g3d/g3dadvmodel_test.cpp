// Model drawing: the range and cone culls, far dots of both variants, levels of
// detail, the winding and near-corner rules, lighting, the orientation, and models
// whose meshes or materials are missing.
#include "tests/g3d/g3dscenetest.h"

#include <set>

#include "base/libc/cvrandom.h"
#include "g3d/g3dadvmodel.h"

namespace {

using g3dtest::FlatFace;
using g3dtest::kOne;
using g3dtest::MeshShape;

// These RGB565 primaries serve as face colours, so the mesh level that drew can be told apart.
constexpr uint16_t kBlue = 0x001F, kGreen = 0x07E0, kRed = 0xF800;

// A triangle facing the camera, half size k (16.16) around the model's centre; seen
// from the front its screen corners turn the way the winding rule draws.
MeshShape FrontTriangle(int32_t k, uint16_t colour, uint16_t flags = 0)
{
    // At depth 20 with k 2.0, the triangle covers (225, 121), 15 pixels left of and above the
    // screen centre (240, 136), which the tests probe.
    MeshShape m;
    m.vertices = {{-k, -k, 0}, {-k, k, 0}, {k, -k, 0}};
    m.faces = {FlatFace(0, 1, 2, colour, flags)};
    return m;
}

class G3DAdvModelTest : public g3dtest::SceneTest {
protected:
    // A mesh-variant model of one mesh for all levels at (x, y, z) (16.16).
    void Place(int mesh, int64_t x, int64_t y, int64_t z, int32_t mode = 0)
    {
        // All three levels share the mesh and every distance is 1000.0, so neither level switching
        // nor the far dot comes in unless a test changes them.
        model_.MeshIndex[0] = model_.MeshIndex[1] = model_.MeshIndex[2] = mesh;
        model_.LodDist0 = model_.LodDist1 = model_.FarDist = 1000 * kOne;
        model_.DrawMode = mode;
        model_.Pos.Set(x, y, z);
    }
    void Draw()
    {
        // Frame and Z buffer are cleared each time, so every check sees only this draw.
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
        model_.Draw(&scene_, camera_.get());
    }
    std::set<uint16_t> Colours() const
    {
        // Collects the distinct colours drawn, leaving out the background 0.
        std::set<uint16_t> colours(frame_.begin(), frame_.end());
        colours.erase(0);
        return colours;
    }

    G3DAdvModel model_;
};

TEST_F(G3DAdvModelTest, NewModelHasNoMeshes)
{
    G3DAdvModel m;
    // A new model has no mesh at any level, sits at the origin, and reports its ViewPos as a white
    // blip.
    EXPECT_EQ(m.MeshIndex[0], -1);
    EXPECT_EQ(m.MeshIndex[2], -1);
    EXPECT_EQ(m.Pos.x, 0);
    G3DVector* blip = nullptr;
    uint16_t colour = 0;
    m.GetRadarBlip(&blip, &colour);
    EXPECT_EQ(blip, &m.ViewPos);
    EXPECT_EQ(colour, 0xFFFF);
}

TEST_F(G3DAdvModelTest, RangeEndsAt8192OnEachAxis)
{
    Place(AddMesh(FrontTriangle(kOne, kGreen)), int64_t(8192) * kOne, 0, 0);
    Draw();
    // 8192.0 on an axis is still in range; one raw unit more on z is out, and -8192.0 on y is in
    // again.
    EXPECT_EQ(model_.InRange, 1);
    EXPECT_EQ(model_.ViewPos.x, 8192 * kOne);
    model_.Pos.Set(0, 0, int64_t(8192) * kOne + 1);
    Draw();
    EXPECT_EQ(model_.InRange, 0);
    EXPECT_EQ(model_.ViewPos.x, 8192 * kOne);  // kept from the last draw in range
    model_.Pos.Set(0, -int64_t(8192) * kOne, 0);
    Draw();
    EXPECT_EQ(model_.InRange, 1);
}

TEST_F(G3DAdvModelTest, FarDistanceSwitchesToAWhiteDot)
{
    Place(AddMesh(FrontTriangle(2 * kOne, kGreen)), 0, 0, 20 * kOne);
    // A FarDist equal to the depth still draws the mesh. One raw unit less turns it into one white
    // pixel at the screen centre, whose Z value is the view z shifted right by 10.
    model_.FarDist = 20 * kOne;
    Draw();
    EXPECT_EQ(Pixel(225, 121), kGreen);
    model_.FarDist = 20 * kOne - 1;
    Draw();
    EXPECT_EQ(Colours(), std::set<uint16_t>{0xFFFF});
    EXPECT_EQ(Pixel(240, 136), 0xFFFF);
    EXPECT_EQ(Depth(240, 136), (20 * kOne) >> 10);
    EXPECT_EQ(Lit(), 1u);
}

TEST_F(G3DAdvModelTest, TwinklingDotIsOnePixelFarAndFourNearer)
{
    const int mesh = AddMesh(FrontTriangle(2 * kOne, kGreen));
    struct Case {
        int32_t farDist;
        size_t pixels;
    };
    // At depth 20 the dot stays one pixel while FarDist is at most 10.0, half the depth; just
    // above that it grows to 2 × 2.
    for (const Case& c : {Case{5 * kOne, 1}, Case{10 * kOne, 1}, Case{10 * kOne + 1, 4}}) {
        Place(mesh, 0, 0, 20 * kOne, G3DDRAW_TWINKLING);
        model_.FarDist = c.farDist;
        // Seeding with 99 twice lets the test read the same random number the dot will use. grey
        // runs from 16 to 31, and grey × 0x0841 puts it in every RGB565 channel.
        CvSrand(99);
        const int grey = 16 + (CvRand() & 15);
        CvSrand(99);
        Draw();
        EXPECT_EQ(Lit(), c.pixels);
        EXPECT_EQ(Pixel(240, 136), grey * 0x0841);
        EXPECT_EQ(Pixel(241, 137), c.pixels == 4 ? grey * 0x0841 : 0);
    }
}

TEST_F(G3DAdvModelTest, DotsOutsideTheClipOrBehindAreNotWritten)
{
    for (int32_t mode : {0, G3DDRAW_TWINKLING}) {
        Place(AddMesh(FrontTriangle(kOne, kGreen)), 0, 0, 20 * kOne, mode);
        model_.FarDist = kOne;
        // A right edge of 240 excludes column 240, where the dot falls.
        G3DClipRect.right = 240;  // the centre column is outside
        Draw();
        EXPECT_EQ(Pixel(240, 136), 0);
        G3DClipRect.right = 480;
        // The Z buffer and the frame are cleared by hand, because Draw would also wipe the planted
        // depth of 10. That depth is nearer than the dot's 1280, which is 20.0 shifted right by
        // 10.
        ClearZ();
        G3DZBuffer[136 * 480 + 240] = 10;  // something nearer
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        model_.Draw(&scene_, camera_.get());
        EXPECT_EQ(Pixel(240, 136), 0);
    }
}

TEST_F(G3DAdvModelTest, FarDotsAt1024OrBeyondAreNeverDrawn)
{
    for (const auto& [z, drawn] : {std::pair{int64_t(1023) * kOne, true}, {int64_t(1024) * kOne, false}}) {
        Place(AddMesh(FrontTriangle(kOne, kGreen)), 0, 0, z);
        model_.FarDist = kOne;
        Draw();
        EXPECT_EQ(Pixel(240, 136), drawn ? 0xFFFF : 0) << z;
    }
}

// At view z 256.0 one unit is one pixel: the corners (0, 0), (0, b), (a, 0) give c = a * b.
TEST_F(G3DAdvModelTest, WindingRuleDrawsFromSix)
{
    struct Case {
        int32_t a, b;
        uint16_t flags;
        bool drawn;
    };
    // c is the same product of the corner offsets used above; -20 × 20 = -400 means the face turns
    // away, and only G3DFACE_TWOSIDED draws it then.
    const Case cases[] = {
        {3, 2, 0, true},                   // c = 6
        {5, 1, 0, false},                  // c = 5
        {5, 1, G3DFACE_TWOSIDED, true},    // two-sided: any winding
        {-20, 20, 0, false},               // turned away
        {-20, 20, G3DFACE_TWOSIDED, true},
    };
    for (const Case& c : cases) {
        MeshShape m;
        m.vertices = {{0, 0, 0}, {0, c.b * kOne, 0}, {c.a * kOne, 0, 0}};
        m.faces = {FlatFace(0, 1, 2, kGreen, c.flags)};
        Place(AddMesh(m), 0, 0, 256 * kOne);
        Draw();
        EXPECT_EQ(Lit() > 0, c.drawn) << c.a << " x " << c.b << " flags " << c.flags;
    }
}

TEST_F(G3DAdvModelTest, NearestCornerDepthOfEachVariant)
{
    struct Case {
        int32_t mode, z;
        bool drawn;
    };
    // Corner z here is raw, not 16.16: the mesh variant needs the nearest corner beyond 512, and
    // the twinkling variant needs it at 1024 or beyond.
    const Case cases[] = {{0, 512, false}, {0, 513, true}, {G3DDRAW_TWINKLING, 1023, false},
                          {G3DDRAW_TWINKLING, 1024, true}};
    for (const Case& c : cases) {
        MeshShape m;
        m.vertices = {{0, 0, c.z}, {0, 80, c.z}, {80, 0, c.z}};
        m.faces = {FlatFace(0, 1, 2, kGreen)};
        Place(AddMesh(m), 0, 0, 0, c.mode);
        Draw();
        EXPECT_EQ(Lit() > 0, c.drawn) << c.mode << " z " << c.z;
    }
}

TEST_F(G3DAdvModelTest, ACornerBeyondTheProjectionRangeDropsTheFace)
{
    // At depth 256.0 a unit is a pixel. A corner 320 pixels right of the centre still projects,
    // but at 321 the whole face is dropped, though its other corners are in view.
    for (const auto& [a, drawn] : {std::pair{320, true}, {321, false}}) {
        MeshShape m;
        m.vertices = {{0, 0, 0}, {0, 50 * kOne, 0}, {a * kOne, 0, 0}};
        m.faces = {FlatFace(0, 1, 2, kGreen)};
        Place(AddMesh(m), 0, 0, 256 * kOne);
        Draw();
        EXPECT_EQ(Lit() > 0, drawn) << a;
    }
}

TEST_F(G3DAdvModelTest, LightLevelsFollowTheNormalsAndBrightness)
{
    scene_.IsLight = 1;
    MeshShape m = FrontTriangle(2 * kOne, 0xFFFF);
    // Normal 0 faces the camera and normal 1 is edge-on; the face gives normal 0 to its first
    // corner and normal 1 to the other two.
    m.normals = {{0, 0, -kOne}, {kOne, 0, 0}};
    m.faces[0].Normals[0] = 0;
    m.faces[0].Normals[1] = 1;
    m.faces[0].Normals[2] = 1;
    const int evenly = AddMesh(m, "even");
    // The flag makes each corner take its own normal, so the face shades across instead of being
    // lit evenly.
    m.faces[0].Flags = G3DFACE_NORMALS3;
    const int perCorner = AddMesh(m, "corners");

    Place(evenly, 0, 0, 20 * kOne);
    Draw();
    // The level fills the top three bytes, one per channel, with the low byte zero.
    EXPECT_EQ(G3DNormalLight[0], 0xFFFFFF00u);  // head-on: 255
    EXPECT_EQ(G3DNormalLight[1], 0x38383800u);  // edge-on: 56
    EXPECT_EQ(Colours().size(), 1u);            // one normal lights the face evenly

    Place(perCorner, 0, 0, 20 * kOne);
    Draw();
    EXPECT_GT(Colours().size(), 1u);

    // Draw rebuilds the light table, so the new brightness takes effect on this draw.
    CvColorBrightness = 170;
    Draw();
    EXPECT_EQ(G3DNormalLight[0], 0xFFFFFF00u);
    EXPECT_EQ(G3DNormalLight[1], 0x62626200u);  // 0 + 170 - 72 = 98
}

TEST_F(G3DAdvModelTest, ANormalBeyondTheMeshLightsAsEdgeOn)
{
    scene_.IsLight = 1;
    MeshShape m = FrontTriangle(2 * kOne, 0xFFFF);
    m.normals = {{0, 0, -kOne}, {kOne, 0, 0}};
    // Normal 1 is edge-on. Index 9 points past the two normals and the third mesh has none at all,
    // yet both must light like the edge-on one.
    m.faces[0].Normals[0] = 1;
    const int edgeOn = AddMesh(m, "edge");
    m.faces[0].Normals[0] = 9;
    const int beyond = AddMesh(m, "beyond");
    m.normals.clear();
    const int none = AddMesh(m, "none");

    Place(edgeOn, 0, 0, 20 * kOne);
    Draw();
    const uint16_t expected = Pixel(225, 121);
    EXPECT_NE(expected, 0);
    for (int mesh : {beyond, none}) {
        Place(mesh, 0, 0, 20 * kOne);
        Draw();
        EXPECT_EQ(Pixel(225, 121), expected);
    }
}

TEST_F(G3DAdvModelTest, OrientationTurnsAboutXThenYThenZ)
{
    // Angles are stored shifted left by 16, and the matrix is Rx × Ry × Rz, so a vector multiplied
    // by it turns about x, then y, then z.
    model_.SetRotation(100, 700, 1500, kOne);
    EXPECT_EQ(model_.AngleX, 100 << 16);
    EXPECT_EQ(model_.AngleZ, 1500 << 16);
    EXPECT_EQ(model_.Scale, kOne);
    G3DMatrix rx, ry, rz, t, expected;
    G3DMatRotX(rx, 100);
    G3DMatRotY(ry, 700);
    G3DMatRotZ(rz, 1500);
    G3DMatMul(t, rx, ry);
    G3DMatMul(expected, t, rz);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(model_.Orientation.m[r][c], expected.m[r][c]);

    G3DVector stepwise(kOne, 2 * kOne, -3 * kOne), whole = stepwise;
    stepwise.Mul(rx).Mul(ry).Mul(rz);
    whole.Mul(model_.Orientation);
    // Rounding in three separate fixed-point multiplies allows a few raw units of difference.
    EXPECT_NEAR(whole.x, stepwise.x, 4);
    EXPECT_NEAR(whole.y, stepwise.y, 4);
    EXPECT_NEAR(whole.z, stepwise.z, 4);

    // A changed angle field only reaches the matrix through UpdateMatrix; with AngleY 0 the y turn
    // is the identity, which leaves Rx × Rz.
    model_.AngleY = 0;
    model_.UpdateMatrix();
    G3DMatMul(expected, rx, rz);
    EXPECT_EQ(model_.Orientation.m[0][1], expected.m[0][1]);
}

TEST_F(G3DAdvModelTest, SideCullKeepsASphereTouchingTheViewAndDropsOneUnitBeyond)
{
    // A 384 x 384 viewport at focal length 256: each side plane's normal has the length
    // sqrt(256^2 + 192^2) = 320, so a sphere of radius 1.0 at depth 100.0 touches the
    // plane from outside when its centre lies at (192 * 100.0 + 320 * 1.0) / 256 = 76.25.
    camera_ = std::make_unique<G3DCamera>(0, 384, 0, 384, 1365, 1365, 256);
    scene_.SetCamera(camera_.get());
    ASSERT_EQ(camera_->Shift, 8);
    MeshShape m = FrontTriangle(kOne / 4, kGreen, G3DFACE_TWOSIDED);
    m.radius = kOne;
    const int mesh = AddMesh(m);
    // 76.25 × 65536 = 4997120; the cases step one raw unit past it on each side plane and on both
    // diagonals.
    constexpr int64_t kTouch = 4997120;  // 76.25
    struct Case {
        int64_t x, y;
        bool kept;
    };
    const Case cases[] = {
        {kTouch, 0, true},       {kTouch + 1, 0, false},  {-kTouch, 0, true},      {-kTouch - 1, 0, false},
        {0, kTouch, true},       {0, kTouch + 1, false},  {0, -kTouch, true},      {0, -kTouch - 1, false},
        {kTouch, -kTouch, true}, {-kTouch - 1, kTouch, false},
    };
    for (const Case& c : cases) {
        Place(mesh, c.x, c.y, 100 * kOne);
        Draw();
        EXPECT_EQ(model_.InViewCone(model_.ViewPos, -kOne, *camera_), c.kept) << c.x << "," << c.y;
        EXPECT_EQ(model_.ViewPos.x, c.x);  // written also when culled
        if (!c.kept)
            EXPECT_EQ(Lit(), 0u) << c.x << "," << c.y;
    }
    // The near test holds: the centre up to minZ behind the eye.
    EXPECT_FALSE(model_.InViewCone(G3DVector(0, 0, -kOne - 1), -kOne, *camera_));
    EXPECT_TRUE(model_.InViewCone(G3DVector(0, 0, -kOne), -kOne, *camera_));
}

TEST_F(G3DAdvModelTest, LevelOfDetailByViewDepth)
{
    model_.MeshIndex[0] = AddMesh(FrontTriangle(2 * kOne, kBlue), "near");
    model_.MeshIndex[1] = AddMesh(FrontTriangle(2 * kOne, kGreen), "middle");
    model_.MeshIndex[2] = AddMesh(FrontTriangle(2 * kOne, kRed), "far");
    model_.LodDist0 = 10 * kOne;
    // Depth up to LodDist0 picks level 0, up to LodDist1 level 1, and beyond that level 2, each
    // bound inclusive.
    model_.LodDist1 = 20 * kOne;
    model_.FarDist = 1000 * kOne;
    const std::pair<int64_t, uint16_t> cases[] = {
        {10 * kOne, kBlue}, {10 * kOne + 1, kGreen}, {20 * kOne, kGreen}, {20 * kOne + 1, kRed}};
    for (const auto& [z, colour] : cases) {
        model_.Pos.Set(0, 0, z);
        Draw();
        EXPECT_EQ(Pixel(235, 131), colour) << z;
    }
}

TEST_F(G3DAdvModelTest, MissingMeshesDrawNothing)
{
    const int nearMesh = AddMesh(FrontTriangle(2 * kOne, kBlue));
    // This is an index that holds no loaded mesh, as opposed to -1.
    const int emptySlot = G3DModelFreeSlot();
    for (int32_t mode : {0, G3DDRAW_TWINKLING}) {
        // No near mesh: nothing, not even the dot, but the model is still placed.
        Place(-1, 3 * kOne, 0, 20 * kOne, mode);
        Draw();
        EXPECT_EQ(Lit(), 0u);
        EXPECT_EQ(model_.InRange, 1);
        EXPECT_EQ(model_.ViewPos.x, 3 * kOne);
        model_.FarDist = kOne;
        Draw();
        EXPECT_EQ(Lit(), 0u);

        // The chosen level's slot is empty: nothing; the near level still draws.
        Place(nearMesh, 0, 0, 20 * kOne, mode);
        // Depth 20, between 10.0 and 30.0, selects level 1, which is the empty slot. At 40, level
        // 2 is -1. Only at 10 does level 0 draw.
        model_.MeshIndex[1] = emptySlot;
        model_.MeshIndex[2] = -1;
        model_.LodDist0 = 10 * kOne;
        model_.LodDist1 = 30 * kOne;
        Draw();
        EXPECT_EQ(Lit(), 0u);
        model_.Pos.Set(0, 0, 40 * kOne);
        Draw();
        EXPECT_EQ(Lit(), 0u);
        model_.Pos.Set(0, 0, 10 * kOne);
        Draw();
        EXPECT_EQ(Pixel(235, 131), kBlue);
    }
}

TEST_F(G3DAdvModelTest, TexturedFaceWithoutItsMaterialDrawsInItsColour)
{
    WriteMaterial("tex64.bmp", g3dtest::TestMaterial(64, 64));
    const int material = G3DMaterialGet("tex64.bmp");
    ASSERT_GE(material, 0);
    MeshShape m = FrontTriangle(2 * kOne, kGreen, G3DFACE_TEXTURED);
    // The texture coordinates span the 64 × 64 material from 0 to 63.
    m.faces[0].Material = static_cast<uint16_t>(material);
    const int32_t tex[6] = {0, 0, 0, 63, 63, 0};
    std::copy(tex, tex + 6, m.faces[0].Tex);
    Place(AddMesh(m), 0, 0, 20 * kOne);
    for (int lit : {0, 1}) {
        scene_.IsLight = lit;
        Draw();
        EXPECT_GT(Colours().size(), 1u) << lit;  // texels
    }
    // Once the material is released, the face falls back to its flat green when unlit, and to one
    // shaded colour when lit.
    G3DMaterialRelease("tex64.bmp");
    scene_.IsLight = 0;
    Draw();
    EXPECT_EQ(Colours(), std::set<uint16_t>{kGreen});
    scene_.IsLight = 1;
    Draw();
    EXPECT_EQ(Colours().size(), 1u);
    EXPECT_NE(Pixel(225, 121), 0);
}

TEST_F(G3DAdvModelTest, BuffersGrowToTheMesh)
{
    scene_.IsLight = 1;
    MeshShape m;
    // This builds a 40-wide grid of 1500 vertices an eighth of a unit apart and 2000 normals. The
    // face refers to vertex 1499 and normal 1999, so the shared buffers must grow to hold both.
    for (int i = 0; i < 1500; ++i)
        m.vertices.push_back({(i % 40 - 20) * kOne / 8, (i / 40 - 20) * kOne / 8, 0});
    for (int i = 0; i < 2000; ++i)
        m.normals.push_back({0, 0, -kOne});
    G3DFace f = FlatFace(1460, 1499, 1480, 0xFFFF, G3DFACE_NORMALS3 | G3DFACE_TWOSIDED);
    f.Normals[0] = 1999;
    f.Normals[1] = 1800;
    f.Normals[2] = 1000;
    m.faces = {f};
    Place(AddMesh(m), 0, 0, 20 * kOne);
    Draw();
    EXPECT_GE(G3DVertexBuffer.size(), 1500u);
    EXPECT_GE(G3DNormalLight.size(), 2000u);
    EXPECT_EQ(G3DNormalLight[1999], 0xFFFFFF00u);
    EXPECT_GT(Lit(), 0u);
}

TEST_F(G3DAdvModelTest, TwinklingModelsBehindTheNearPlaneAreNotDrawn)
{
    camera_ = std::make_unique<G3DCamera>(0, 272, 0, 480, 0, 0, 10 * kOne);
    scene_.SetCamera(camera_.get());
    // dot(plane normal, centre) - plane distance = 5 - 10 = -5 against -radius / 2.
    for (const auto& [radius, drawn] : {std::pair{2 * kOne, false}, {12 * kOne, true}}) {
        MeshShape m = FrontTriangle(kOne, kGreen);
        m.radius = radius;
        Place(AddMesh(m), 0, 0, 5 * kOne, G3DDRAW_TWINKLING);
        Draw();
        EXPECT_EQ(Lit() > 0, drawn) << radius;
        Place(model_.MeshIndex[0], 0, 0, 5 * kOne, 0);  // the mesh variant has no such test
        Draw();
        EXPECT_GT(Lit(), 0u);
    }
}

TEST_F(G3DAdvModelTest, SetModelLoadsTheLevels)
{
    dmtools::G3dmModel file;
    file.tmap = {{0x00FF00, ""}};
    file.vertices = {{-kOne, -kOne, 0}, {-kOne, kOne, 0}, {kOne, -kOne, 0}};
    dmtools::G3dmFace face;
    face.vertices = {0, 1, 2};
    file.faces = {face};
    WriteModel("tri.g3d", dmtools::WriteG3dm(file));
    model_.Pos.Set(1, 2, 3);
    // The file that cannot be loaded leaves its level at -1, and the file named twice shares one
    // mesh index. The distances and the draw mode are stored, and the position's z reads 0
    // afterwards.
    model_.SetModel("tri.g3d", 10 * kOne, "missing.g3d", 20 * kOne, "tri.g3d", 30 * kOne, 1);
    EXPECT_GE(model_.MeshIndex[0], 0);
    EXPECT_EQ(model_.MeshIndex[1], -1);
    EXPECT_EQ(model_.MeshIndex[2], model_.MeshIndex[0]);
    EXPECT_EQ(model_.LodDist0, 10 * kOne);
    EXPECT_EQ(model_.LodDist1, 20 * kOne);
    EXPECT_EQ(model_.FarDist, 30 * kOne);
    EXPECT_EQ(model_.DrawMode, 1);
    EXPECT_EQ(model_.Pos.z, 0);
}

}  // namespace
