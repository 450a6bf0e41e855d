#include "g3d/g3dadvmodel.h"

#include <algorithm>

#include "base/libc/cvrandom.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "g3d/g3dtables.h"
#include "g3d/g3dwrap.h"

std::vector<G3DPoint> G3DVertexBuffer;
std::vector<uint32_t> G3DNormalLight;

namespace {

// Models farther than this from the camera on any axis are not drawn (16.16).
constexpr int64_t kDrawRange = int64_t(8192) << 16;
// Back faces and faces smaller than this (twice the area in pixels) are dropped.
constexpr int32_t kMinWinding = 6;
// The nearest corner depth each variant draws (16.16 raw).
constexpr int32_t kMeshNearestCorner = 513;
constexpr int32_t kTwinklingNearestCorner = 1024;

// A grey light level in the packed form of the screen vertex.
uint32_t GreyLight(int32_t level)
{
    const auto l = static_cast<uint32_t>(std::clamp(level, 0, 255));
    return l << 24 | l << 16 | l << 8;
}

// The light of a normal turned into view space: by how directly it faces the viewer.
uint32_t NormalLevel(int32_t viewZ)
{
    const int32_t az = G3DAbs(viewZ);
    const int32_t l = az > 0xFFFF ? 255 : az >> 8;
    return GreyLight(l + CvColorBrightness - 72);
}

// Whether a sphere of the radius about a view-space point lies wholly beyond one side
// plane of the view: the plane through the eye where the screen offset |c| * f / z
// reaches `reach` pixels (f the focal length in pixels). The centre's distance past the
// plane, a / sqrt(f^2 + reach^2), is compared with the radius exactly: a and the plane's
// squared length fit 64 bits, the squares are compared in 128.
bool BeyondSide(int32_t c, int32_t z, int64_t focal, int64_t reach, int32_t radius)
{
    const int64_t a = (c < 0 ? -int64_t(c) : int64_t(c)) * focal - reach * int64_t(z);
    if (a <= 0)
        return false;
    using Wide = unsigned __int128;
    const auto r = static_cast<uint64_t>(radius < 0 ? -int64_t(radius) : int64_t(radius));
    const auto normal = static_cast<uint64_t>(focal * focal + reach * reach);
    return Wide(uint64_t(a)) * uint64_t(a) > Wide(r * r) * normal;
}

template <class T>
void GrowTo(std::vector<T>& buffer, size_t n)
{
    if (buffer.size() < n)
        buffer.resize(n);
}

// One pixel of a far dot: inside the clip rectangle and nearer than what is stored.
void PlotDot(int32_t x, int32_t y, int32_t depth, uint16_t colour)
{
    const G3DRect& clip = G3DClipRect;
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
        return;
    const size_t p = static_cast<size_t>(y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(x);
    if (G3DZBuffer[p] > depth) {
        G3DFrame[p] = colour;
        G3DZBuffer[p] = static_cast<uint16_t>(depth);
    }
}

void LightNormals(const G3DMesh& mesh, const G3DMatrix& m)
{
    GrowTo(G3DNormalLight, mesh.Normals.size());
    for (size_t i = 0; i < mesh.Normals.size(); ++i) {
        G3DVector n = mesh.Normals[i];
        n.MulFast(m);
        G3DNormalLight[i] = NormalLevel(n.z);
    }
}

void ProjectVertices(const G3DMesh& mesh, const G3DMatrix& m, const G3DVector& t, const G3DCamera& camera)
{
    GrowTo(G3DVertexBuffer, mesh.Vertices.size());
    for (size_t i = 0; i < mesh.Vertices.size(); ++i) {
        G3DVector v = mesh.Vertices[i];
        camera.Project(v, G3DVertexBuffer[i], m, t);
    }
}

// The light of one normal: an index beyond the mesh's normals lights as an edge-on one.
uint32_t LightOf(const G3DMesh& mesh, uint16_t normal)
{
    return normal < mesh.Normals.size() ? G3DNormalLight[normal] : NormalLevel(0);
}

void DrawFaces(const G3DMesh& mesh, bool lit, int32_t nearestCorner)
{
    for (const G3DFace& face : mesh.Faces) {
        G3DScreenVertex s[3];
        bool visible = true;
        for (int k = 0; k < 3 && visible; ++k) {
            const G3DPoint& p = G3DVertexBuffer[face.Vertices[k]];
            visible = p.z >= nearestCorner && p.x != G3DOFFSCREEN && p.y != G3DOFFSCREEN;
            s[k] = G3DScreenVertex{p.x, p.y, 0, 0, p.z, 0};
        }
        if (!visible)
            continue;
        if (!(face.Flags & G3DFACE_TWOSIDED)) {
            const int32_t c = G3DWrapSub(G3DWrapMul(s[0].x - s[1].x, s[2].y - s[1].y),
                                         G3DWrapMul(s[0].y - s[1].y, s[2].x - s[1].x));
            if (c < kMinWinding)
                continue;
        }
        // A material that is gone (or no longer fits the spans) leaves the face its colour.
        const G3DMaterial* material = (face.Flags & G3DFACE_TEXTURED) ? G3DMaterialAt(face.Material) : nullptr;
        const bool textured = material && material->SpanAddressable();
        if (textured) {
            for (int k = 0; k < 3; ++k) {
                s[k].u = face.Tex[2 * k];
                s[k].v = face.Tex[2 * k + 1];
            }
        }
        if (!lit) {
            if (textured)
                G3DRaster::DrawTriTextured(&s[0], &s[1], &s[2], face.Material, G3DDitherTextures);
            else
                G3DRaster::DrawTriFlat(&s[0], &s[1], &s[2], face.Colour);
            continue;
        }
        if (face.Flags & G3DFACE_NORMALS3) {
            for (int k = 0; k < 3; ++k)
                s[k].light = LightOf(mesh, face.Normals[k]);
        } else {
            s[0].light = s[1].light = s[2].light = LightOf(mesh, face.Normals[0]);
        }
        if (textured)
            G3DRaster::DrawTriTexturedLit(&s[0], &s[1], &s[2], face.Material, G3DDitherTextures);
        else
            G3DRaster::DrawTriGouraud(&s[0], &s[1], &s[2], face.Colour);
    }
}

} // namespace

G3DAdvModel::G3DAdvModel()
{
    Pos.Set(0, 0, 0);
    G3DMatIdentity(Orientation);
}

void G3DAdvModel::SetModel(const char* name0, int32_t dist0, const char* name1, int32_t dist1, const char* name2,
                           int32_t dist2, int32_t mode)
{
    Pos.Set(0, 0, 0);
    MeshIndex[0] = G3DModelGet(name0);
    MeshIndex[1] = G3DModelGet(name1);
    MeshIndex[2] = G3DModelGet(name2);
    LodDist0 = dist0;
    LodDist1 = dist1;
    FarDist = dist2;
    DrawMode = mode;
}

void G3DAdvModel::SetRotation(G3DAngle a, G3DAngle b, G3DAngle c, int32_t scale)
{
    AngleX = G3DWrapShl(a, 16);
    AngleY = G3DWrapShl(b, 16);
    AngleZ = G3DWrapShl(c, 16);
    Scale = scale;
    UpdateMatrix();
}

void G3DAdvModel::UpdateMatrix()
{
    G3DMatrix t, r;
    G3DMatIdentity(t);
    G3DMatRotX(r, AngleX >> 16);
    G3DMatMul(Orientation, t, r);
    G3DMatRotY(r, AngleY >> 16);
    G3DMatMul(t, Orientation, r);
    G3DMatRotZ(r, AngleZ >> 16);
    G3DMatMul(Orientation, t, r);
}

void G3DAdvModel::Draw(G3DScene* scene, G3DCamera* camera)
{
    if (DrawMode == G3DDRAW_TWINKLING)
        DrawTwinkling(scene, camera);
    else
        DrawMesh(scene, camera);
}

void G3DAdvModel::GetRadarBlip(G3DVector** position, uint16_t* colour)
{
    *position = &ViewPos;
    *colour = 0xFFFF;
}

bool G3DAdvModel::InViewCone(const G3DVector& v, int32_t minZ, const G3DCamera& camera) const
{
    const G3DMesh* nearest = G3DModelAt(MeshIndex[0]);
    if (!nearest || v.z < minZ)
        return false;
    // The view reaches from the centre to the farther edge of the viewport on each axis.
    const int64_t focal = int64_t(1) << camera.Shift;
    const int64_t across = std::max(camera.CenterX - camera.Left, camera.Right - camera.CenterX);
    const int64_t down = std::max(camera.CenterY - camera.Top, camera.Bottom - camera.CenterY);
    return !BeyondSide(v.x, v.z, focal, across, nearest->Radius) &&
           !BeyondSide(v.y, v.z, focal, down, nearest->Radius);
}

void G3DAdvModel::DrawMesh(G3DScene* scene, G3DCamera* camera)
{
    DrawModel(scene, camera, false);
}

void G3DAdvModel::DrawTwinkling(G3DScene* scene, G3DCamera* camera)
{
    DrawModel(scene, camera, true);
}

void G3DAdvModel::DrawModel(G3DScene* scene, G3DCamera* camera, bool twinkling)
{
    const G3DPosition d = G3DPosSub(Pos, camera->Pos);
    if (!d.IsWithin(kDrawRange)) {
        InRange = 0;
        return;
    }
    InRange = 1;
    G3DMatrix m;
    G3DMatMul(m, Orientation, camera->ViewMatrix);
    ViewPos.SetPosition(d);
    ViewPos.Mul(camera->ViewMatrix);

    // A model whose near mesh did not load draws nothing.
    const G3DMesh* nearest = G3DModelAt(MeshIndex[0]);
    if (!nearest)
        return;
    if (!InViewCone(ViewPos, twinkling ? -camera->NearZ : -nearest->Radius, *camera))
        return;
    if (ViewPos.z > FarDist) {
        DrawFarDot(*camera, m, twinkling);
        return;
    }
    const int32_t index = ViewPos.z > LodDist1 ? MeshIndex[2] : ViewPos.z > LodDist0 ? MeshIndex[1] : MeshIndex[0];
    const G3DMesh* mesh = G3DModelAt(index);
    if (!mesh)
        return;
    if (twinkling &&
        G3DWrapSub(G3DVecDot(camera->PlaneNormal, ViewPos), camera->PlaneDist) < -(mesh->Radius / 2))
        return;
    ProjectVertices(*mesh, m, ViewPos, *camera);
    if (scene->IsLight)
        LightNormals(*mesh, m);
    DrawFaces(*mesh, scene->IsLight != 0, twinkling ? kTwinklingNearestCorner : kMeshNearestCorner);
}

void G3DAdvModel::DrawFarDot(const G3DCamera& camera, const G3DMatrix& m, bool twinkling) const
{
    GrowTo(G3DVertexBuffer, 1);
    G3DPoint& p = G3DVertexBuffer[0];
    // A centre too near to be projected leaves the marker, so no stale point is drawn.
    p.x = p.y = G3DOFFSCREEN;
    G3DVector centre(0, 0, 0);
    camera.Project(centre, p, m, ViewPos);
    const int32_t depth = p.z >> 10;
    if (!twinkling) {
        PlotDot(p.x, p.y, depth, 0xFFFF);
        return;
    }
    const auto grey = static_cast<uint16_t>(16 + (CvRand() & 15));
    const auto colour = static_cast<uint16_t>(grey * 0x0841);
    PlotDot(p.x, p.y, depth, colour);
    if (int64_t(ViewPos.z) < 2 * int64_t(FarDist)) {
        PlotDot(p.x + 1, p.y, depth, colour);
        PlotDot(p.x, p.y + 1, depth, colour);
        PlotDot(p.x + 1, p.y + 1, depth, colour);
    }
}
