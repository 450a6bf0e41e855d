// Collision tests on small generated meshes: sphere against sphere, sphere against a
// mesh (vertex pass, candidate faces, degenerate faces, nearest vertex), ray against
// a sphere, segment against a mesh (edge tolerance, nearest crossing, in-plane
// segments), the face data built once, objects without a collision mesh and a mesh
// of more vertices than the old scratch array held.
#include "tests/g3d/g3dassettest.h"

#include "g3d/g3dcollide.h"

namespace {

using dmtools::G3dmFace;
using dmtools::G3dmModel;
using dmtools::G3dmVector;
using g3dtest::AssetTest;

constexpr int32_t kOne = 65536;

int32_t Fix(double v) { return static_cast<int32_t>(v * kOne); }
G3dmVector Vec(double x, double y, double z) { return {Fix(x), Fix(y), Fix(z)}; }
G3DPosition Pos(double x, double y, double z) { return G3DPosition(Fix(x), Fix(y), Fix(z)); }

// A plain-coloured model of the given corners and faces.
G3dmModel Model(const std::vector<G3dmVector>& corners, const std::vector<std::array<uint16_t, 3>>& faces)
{
    G3dmModel m;
    m.tmap = {{0xFFFFFF, ""}};
    m.vertices = corners;
    for (const auto& f : faces) {
        G3dmFace face;
        face.vertices = f;
        m.faces.push_back(face);
    }
    return m;
}

// The triangle (0,0,0), (4,0,0), (0,4,0): its normal points along +z.
G3dmModel Triangle(double z = 0)
{
    return Model({Vec(0, 0, z), Vec(4, 0, z), Vec(0, 4, z)}, {{0, 1, 2}});
}

class G3DCollideTest : public AssetTest {
protected:
    // Writes the model under models/<name> and loads it; the view names it as the
    // collision mesh of an object at the origin, unturned, with the mesh's radius.
    G3DCollisionView Load(const std::string& name, const G3dmModel& model, double maxFaceSize = 100.0)
    {
        WriteModel(name, dmtools::WriteG3dm(model));
        G3DCollisionView view;
        view.Pos = Pos(0, 0, 0);
        G3DMatIdentity(view.Orientation);
        view.MaxFaceSize = Fix(maxFaceSize);
        view.MeshIndex = G3DModelGet(name.c_str());
        EXPECT_GE(view.MeshIndex, 0) << name;
        if (view.MeshIndex >= 0)
            view.Radius = G3DModelAt(view.MeshIndex)->Radius;
        return view;
    }
};

TEST_F(G3DCollideTest, SpheresTouchByTheMeanOfTheRadii)
{
    G3DCollisionView object;
    object.Radius = 2 * kOne;
    struct Case {
        double x;
        int32_t radius;
        int32_t range;
        int details;
        int result, hit;
        double distance;  // < 0: not written
    } cases[] = {
        {1.5, 2 * kOne, 10 * kOne, 0, 1, -1, -1},       // 1.5^2 < ((2 + 2) / 2)^2
        {2.5, 2 * kOne, 10 * kOne, 0, 0, -1, -1},       // radii overlap, but 2.5^2 > 4.0
        {8.0, kOne / 4, 10 * kOne, 1, 0, 1, 8.0},       // inside the box: details, no touch
        {12.0, kOne / 4, 10 * kOne, 1, 0, 0, -1},       // outside the box
        {-1.5, 2 * kOne, 10 * kOne, 1, 1, 1, 1.5},
    };
    for (const Case& c : cases) {
        int hit = -1;
        G3DVector v{7, 7, 7};
        int32_t distance = -1;
        const int result = G3DCollideSpheres(object, Pos(c.x, 0, 0), c.radius, c.range, c.details, hit, v, distance);
        EXPECT_EQ(result, c.result) << c.x;
        EXPECT_EQ(hit, c.hit) << c.x;
        if (c.distance >= 0) {
            EXPECT_NEAR(distance / 65536.0, c.distance, 1.0 / 256) << c.x;
        } else {
            EXPECT_EQ(distance, -1) << c.x;
        }
        EXPECT_EQ(v.x, c.hit != 0 ? Fix(c.x) : 7) << c.x;
    }
}

TEST_F(G3DCollideTest, FaceDataOfATriangleAndOfACollinearFace)
{
    const G3DCollisionView tri = Load("tri.g3d", Triangle());
    const G3DCollisionView line = Load("line.g3d", Model({Vec(0, 0, 0), Vec(2, 0, 0), Vec(4, 0, 0)}, {{0, 1, 2}}));
    ASSERT_EQ(G3DModelBuildCollision(tri.MeshIndex), 1);
    ASSERT_EQ(G3DModelBuildCollision(line.MeshIndex), 1);
    const G3DFaceCollision& f = G3DModelAt(tri.MeshIndex)->Collision.at(0);
    EXPECT_EQ(f.A.y, 4 * kOne);
    EXPECT_EQ(f.B.x, 4 * kOne);
    EXPECT_EQ(f.N.x, 0);
    EXPECT_EQ(f.N.y, 0);
    EXPECT_EQ(f.N.z, 64589);  // B x A over the coarse table root of 256.0 (16.23)
    EXPECT_EQ(f.AA, 16 * kOne);
    EXPECT_EQ(f.AB, 0);
    EXPECT_EQ(f.BB, 16 * kOne);
    EXPECT_EQ(f.Det, -256 * kOne);
    const G3DFaceCollision& g = G3DModelAt(line.MeshIndex)->Collision.at(0);
    EXPECT_EQ(g.Det, 0);
    EXPECT_EQ(g.N.x | g.N.y | g.N.z, 0);
}

TEST_F(G3DCollideTest, SphereMeshVertexContactAndCandidateFaces)
{
    // A large triangle: its middle lies far from all three corners. A loose vertex
    // above it makes the box deep enough to reach the plane-distance test.
    const G3DCollisionView big =
        Load("big.g3d", Model({Vec(0, 0, 0), Vec(8, 0, 0), Vec(0, 8, 0), Vec(0, 0, 3)}, {{0, 1, 2}}));
    struct Case {
        const char* what;
        G3DPosition centre;
        double maxFaceSize;
        int result, hit;
        G3DVector vector;
        int32_t distance;
    } cases[] = {
        {"centre on a vertex", Pos(0, 0, 0), 1.0, 1, 1, {0, 0, 0}, 0},
        {"over the middle, corners beyond MaxFaceSize", Pos(2, 2, 0.5), 1.0, 0, -1, {9, 9, 9}, -1},
        {"over the middle, corners within MaxFaceSize", Pos(2, 2, 0.5), 100.0, 1, -1, {0, 0, Fix(-0.5)}, -1},
        {"over the middle, beyond the radius", Pos(2, 2, 1.5), 100.0, 0, -1, {9, 9, 9}, -1},
        {"beside the face, outside the triangle", Pos(5, 5, 0.5), 100.0, 0, -1, {9, 9, 9}, -1},
        {"outside the box", Pos(2, 2, -3), 100.0, 0, 0, {9, 9, 9}, -1},
    };
    for (const Case& c : cases) {
        G3DCollisionView view = big;
        view.MaxFaceSize = Fix(c.maxFaceSize);
        int hit = -1;
        G3DVector v{9, 9, 9};
        int32_t distance = -1;
        EXPECT_EQ(G3DCollideSphereMesh(view, c.centre, kOne, 0, 0, hit, v, distance), c.result) << c.what;
        EXPECT_EQ(hit, c.hit) << c.what;
        EXPECT_EQ(distance, c.distance) << c.what;
        EXPECT_EQ(v.x, c.vector.x) << c.what;
        EXPECT_EQ(v.y, c.vector.y) << c.what;
        EXPECT_NEAR(v.z, c.vector.z, 64) << c.what;
    }
}

TEST_F(G3DCollideTest, DegenerateFacesAreNeverHit)
{
    // Collinear corners: no plane, det 0. The sphere's corners are flagged, so the
    // face would be a candidate but for its det.
    const G3DCollisionView line = Load("line.g3d", Model({Vec(0, 0, 0), Vec(2, 0, 0), Vec(4, 0, 0)}, {{0, 1, 2}}));
    int hit = -1;
    G3DVector v{0, 0, 0};
    int32_t distance = 0;
    EXPECT_EQ(G3DCollideSphereMesh(line, Pos(1, 0.3, 0), Fix(0.5), 0, 0, hit, v, distance), 0);
    G3DVector point{0, 0, 0};
    EXPECT_EQ(G3DCollideSegmentMesh(line, Pos(1, 0, -1), Pos(1, 0, 1), 3 * kOne, point), 0);
}

TEST_F(G3DCollideTest, NearestVertexIsReportedInWorldAxes)
{
    G3DCollisionView view = Load("tri.g3d", Triangle(), 0.0);
    G3DMatRotZ(view.Orientation, 1024);
    view.Pos = Pos(10, 0, 0);
    // The corner (4, 0, 0) of the model lies at Pos + M (4, 0, 0) in the world.
    G3DVector corner(4 * kOne, 0, 0);
    corner.Mul(view.Orientation);
    const G3DPosition centre = G3DPosAddVec(view.Pos, G3DVecAdd(corner, G3DVector(0, 0, Fix(3))));
    int hit = 0;
    G3DVector v{0, 0, 0};
    int32_t distance = 0;
    EXPECT_EQ(G3DCollideSphereMesh(view, centre, kOne, 5 * kOne, 1, hit, v, distance), 0);
    EXPECT_EQ(hit, 1);
    EXPECT_NEAR(distance, Fix(3), 256);
    EXPECT_NEAR(v.x, 0, 64);
    EXPECT_NEAR(v.y, 0, 64);
    EXPECT_NEAR(v.z, Fix(-3), 64);
}

TEST_F(G3DCollideTest, RayAgainstTheBoundingSphere)
{
    G3DCollisionView object;
    object.Pos = Pos(0, 0, 0);
    object.Radius = kOne;
    const G3DVector alongX(kOne, 0, 0);
    G3DVector diagonal(kOne, kOne, kOne);
    diagonal.Normalize();
    struct Case {
        const char* what;
        G3DPosition start;
        G3DVector dir;
        int32_t length;
        int result;
    } cases[] = {
        {"enters", Pos(-2, 0, 0), alongX, 3 * kOne, 1},
        {"nearest point behind the start, start inside", Pos(0.5, 0, 0), alongX, 3 * kOne, 0},
        {"nearest point past the length", Pos(-0.9, -0.9, -0.9), diagonal, kOne, 0},
        {"nearest point within a longer length", Pos(-0.9, -0.9, -0.9), diagonal, 2 * kOne, 1},
        {"passes beside", Pos(-2, 1.5, 0), alongX, 3 * kOne, 0},
        {"object beyond the length on an axis", Pos(-4, 0, 0), alongX, 3 * kOne, 0},
    };
    for (const Case& c : cases) {
        G3DVector point{0, 0, 0};
        EXPECT_EQ(G3DCollideRaySphere(object, c.start, c.dir, c.length, point), c.result) << c.what;
    }
    G3DVector point{0, 0, 0};
    ASSERT_EQ(G3DCollideRaySphere(object, Pos(-2, 0.5, 0), alongX, 3 * kOne, point), 1);
    EXPECT_NEAR(point.x, Fix(-0.866), 256);  // enters where x^2 + 0.5^2 = 1
    EXPECT_EQ(point.y, Fix(0.5));
}

TEST_F(G3DCollideTest, SegmentCrossesWithAnEdgeTolerance)
{
    const G3DCollisionView tri = Load("tri.g3d", Triangle());
    struct Case {
        double x, y;  // where the segment along z crosses the plane
        int result;
    } cases[] = {
        {1, 1, 1},
        {-0.2, 1, 1},   // barycentric -0.05 on the B edge
        {-0.8, 1, 0},   // -0.2
        {1, -0.2, 1},
        {1, -0.8, 0},
        {2.15, 2.15, 1},  // s + t = 1.075
        {2.6, 2.6, 0},
    };
    for (const Case& c : cases) {
        G3DVector point{0, 0, 0};
        const int result = G3DCollideSegmentMesh(tri, Pos(c.x, c.y, -1), Pos(c.x, c.y, 1), 6 * kOne, point);
        EXPECT_EQ(result, c.result) << c.x << ", " << c.y;
        if (result) {
            EXPECT_NEAR(point.x, Fix(c.x), 2);
            EXPECT_NEAR(point.y, Fix(c.y), 2);
            EXPECT_EQ(point.z, 0);
        }
    }
}

TEST_F(G3DCollideTest, SegmentReportsTheCrossingNearestItsStart)
{
    G3dmModel two = Model({Vec(0, 0, 0), Vec(4, 0, 0), Vec(0, 4, 0), Vec(0, 0, 0.5), Vec(4, 0, 0.5), Vec(0, 4, 0.5)},
                          {{0, 1, 2}, {3, 4, 5}});
    const G3DCollisionView view = Load("two.g3d", two);
    G3DVector point{0, 0, 0};
    ASSERT_EQ(G3DCollideSegmentMesh(view, Pos(1, 1, -1), Pos(1, 1, 1), 3 * kOne, point), 1);
    EXPECT_EQ(point.z, 0);
    ASSERT_EQ(G3DCollideSegmentMesh(view, Pos(1, 1, 1), Pos(1, 1, -1), 3 * kOne, point), 1);
    EXPECT_EQ(point.z, Fix(0.5));
}

TEST_F(G3DCollideTest, SegmentMissesItsOwnPlaneAndFarMeshes)
{
    G3DCollisionView tri = Load("tri.g3d", Triangle());
    G3DVector point{0, 0, 0};
    EXPECT_EQ(G3DCollideSegmentMesh(tri, Pos(-1, 1, 0), Pos(5, 1, 0), 6 * kOne, point), 0);  // in the plane
    EXPECT_EQ(G3DCollideSegmentMesh(tri, Pos(1, 1, 0.2), Pos(1, 1, 1), 3 * kOne, point), 0);  // stops short
    EXPECT_EQ(G3DCollideSegmentMesh(tri, Pos(9, 1, -1), Pos(9, 1, 1), 3 * kOne, point), 0);  // beside the box
    // Turned and moved: the model's plane z = 0 becomes the world plane x = 10.
    G3DMatRotY(tri.Orientation, 1024);
    tri.Pos = Pos(10, 0, 0);
    G3DVector corner(kOne, kOne, 0);
    corner.Mul(tri.Orientation);
    const G3DPosition hitAt = G3DPosAddVec(tri.Pos, corner);
    G3DVector across(0, 0, kOne);
    across.Mul(tri.Orientation);
    EXPECT_EQ(G3DCollideSegmentMesh(tri, G3DPosAddVec(hitAt, -across), G3DPosAddVec(hitAt, across), 3 * kOne, point),
              1);
    EXPECT_NEAR(point.x, kOne, 16);
    EXPECT_NEAR(point.y, kOne, 16);
    EXPECT_NEAR(point.z, 0, 16);
}

TEST_F(G3DCollideTest, ObjectsWithoutACollisionMeshAreNeverTouched)
{
    G3DCollisionView none = Load("tri.g3d", Triangle());
    const int index = none.MeshIndex;
    G3DModelRelease("tri.g3d");
    for (const int mesh : {-1, index, 9999}) {
        none.MeshIndex = mesh;
        int hit = -1;
        G3DVector v{0, 0, 0};
        int32_t distance = 0;
        EXPECT_EQ(G3DCollideSphereMesh(none, Pos(0, 0, 0), kOne, 0, 1, hit, v, distance), 0) << mesh;
        EXPECT_EQ(hit, 0) << mesh;
        G3DVector point{0, 0, 0};
        EXPECT_EQ(G3DCollideSegmentMesh(none, Pos(1, 1, -1), Pos(1, 1, 1), 3 * kOne, point), 0) << mesh;
        EXPECT_EQ(G3DModelBuildCollision(mesh), 0) << mesh;
    }
}

TEST_F(G3DCollideTest, FaceDataIsBuiltOnce)
{
    const G3DCollisionView tri = Load("tri.g3d", Triangle());
    G3DMesh* mesh = G3DModelAt(tri.MeshIndex);
    EXPECT_FALSE(mesh->HasCollision);
    ASSERT_EQ(G3DModelBuildCollision(tri.MeshIndex), 1);
    const G3DFaceCollision* data = mesh->Collision.data();
    mesh->Collision[0].AA = 12345;  // a rebuild would restore it
    ASSERT_EQ(G3DModelBuildCollision(tri.MeshIndex), 1);
    EXPECT_EQ(mesh->Collision.data(), data);
    EXPECT_EQ(mesh->Collision[0].AA, 12345);
}

TEST_F(G3DCollideTest, MeshesOfTwoThousandVertices)
{
    // A 50 x 40 grid of points 1.0 apart around the origin; the last cell's two faces use the last
    // vertices, so flags past 1800 are written and read.
    std::vector<G3dmVector> corners;
    for (int i = 0; i < 2000; ++i)
        corners.push_back(Vec(i % 50 - 25, i / 50 - 20, 0));
    const G3DCollisionView grid =
        Load("grid.g3d", Model(corners, {{1948, 1949, 1998}, {1949, 1999, 1998}, {0, 1, 50}}), 100.0);
    int hit = 0;
    G3DVector v{0, 0, 0};
    int32_t distance = 0;
    EXPECT_EQ(G3DCollideSphereMesh(grid, Pos(23.7, 18.7, 0.4), Fix(0.5), 0, 0, hit, v, distance), 1);
    EXPECT_NEAR(v.z, Fix(-0.4), 1024);  // the coarse root leaves unit normals 1.5% short
    G3DVector point{0, 0, 0};
    EXPECT_EQ(G3DCollideSegmentMesh(grid, Pos(23.7, 18.7, -1), Pos(23.7, 18.7, 1), 3 * kOne, point), 1);
}

}  // namespace
