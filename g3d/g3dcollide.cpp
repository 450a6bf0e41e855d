#include "g3d/g3dcollide.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "g3d/g3dmodel.h"
#include "g3d/g3dtables.h"
#include "g3d/g3dwrap.h"

namespace {

// Three doubles, used only while building face normals.
struct G3DVectorD {
    double x = 0, y = 0, z = 0;

    static G3DVectorD SetFixed(const G3DVector& v) { return {v.x / 65536.0, v.y / 65536.0, v.z / 65536.0}; }
    G3DVectorD Cross(const G3DVectorD& b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    G3DVectorD operator-() const { return {-x, -y, -z}; }

    // The table root of |n|^2 in 16.16; a square that does not fit a signed 32-bit
    // integer gives 0.
    double Length() const
    {
        const double square = (x * x + y * y + z * z) * 65536.0;
        if (!(square < 2147483648.0))
            return 0.0;
        return G3DFixSqrtFast(static_cast<int32_t>(square)) / 65536.0;
    }
    // Divides by the length; a length below 1e-10 counts as 1.
    void Normalize()
    {
        double length = Length();
        if (length < 1e-10)
            length = 1.0;
        x /= length;
        y /= length;
        z /= length;
    }
};

// A double truncated toward zero, held to the 32-bit range (NaN gives 0).
int32_t SaturateToInt32(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// (diff << 16) / det in 64 bits, truncating toward zero; the low 32 bits of the quotient.
int32_t DivByDet(int32_t diff, int32_t det)
{
    return static_cast<int32_t>(static_cast<int64_t>(diff) * 65536 / det);
}

// The barycentric coordinates of w (a point of the face's plane minus vertex 0):
// s along edge A, t along edge B, 1.0 = 0x10000. The face's det must not be 0.
void Barycentric(const G3DFaceCollision& f, const G3DVector& w, int32_t& s, int32_t& t)
{
    const int32_t wA = G3DVecDotPrecise(w, f.A);
    const int32_t wB = G3DVecDotPrecise(w, f.B);
    s = DivByDet(G3DWrapSub(G3DMulShift(f.AB, wB, 16), G3DMulShift(f.BB, wA, 16)), f.Det);
    t = DivByDet(G3DWrapSub(G3DMulShift(f.AB, wA, 16), G3DMulShift(f.AA, wB, 16)), f.Det);
}

// The object's collision mesh with its face data (built on first use), or null when
// the object names none or its registry slot is empty.
const G3DMesh* CollisionMesh(const G3DCollisionView& object)
{
    if (!G3DModelBuildCollision(object.MeshIndex))
        return nullptr;
    return G3DModelAt(object.MeshIndex);
}

// p inside the mesh's box grown by `grow` on every side, bounds included.
bool InsideBox(const G3DMesh& mesh, const G3DVector& p, int32_t grow)
{
    return p.x >= G3DWrapSub(mesh.BoxMin.x, grow) && p.x <= G3DWrapAdd(mesh.BoxMax.x, grow) &&
           p.y >= G3DWrapSub(mesh.BoxMin.y, grow) && p.y <= G3DWrapAdd(mesh.BoxMax.y, grow) &&
           p.z >= G3DWrapSub(mesh.BoxMin.z, grow) && p.z <= G3DWrapAdd(mesh.BoxMax.z, grow);
}

G3DVector Truncated(const G3DPosition& p)
{
    G3DVector v;
    v.SetPosition(p);
    return v;
}

// The per-vertex candidate flags of the sphere test, sized by the largest mesh seen.
std::vector<uint8_t>& VertexFlags(size_t count)
{
    static std::vector<uint8_t> flags;
    if (flags.size() < count)
        flags.resize(count);
    return flags;
}

} // namespace

int G3DCollideSpheres(const G3DCollisionView& object, const G3DPosition& position, int32_t radius, int32_t range,
                      int wantDetails, int& hit, G3DVector& vector, int32_t& distance)
{
    const G3DPosition d = G3DPosSub(position, object.Pos);
    if (!d.IsWithin(range)) {
        hit = 0;
        return 0;
    }
    const G3DVector v = Truncated(d);
    vector = v;
    const int32_t r = G3DWrapAdd(radius, object.Radius) >> 1;
    const int result = static_cast<int64_t>(v.LengthSq()) < (static_cast<int64_t>(r) * r >> 16) ? 1 : 0;
    if (wantDetails) {
        hit = 1;
        distance = v.Length();
    }
    return result;
}

int G3DCollideSphereMesh(const G3DCollisionView& object, const G3DPosition& position, int32_t radius, int32_t range,
                         int wantNearest, int& hit, G3DVector& vector, int32_t& distance)
{
    const G3DPosition d = G3DPosSub(position, object.Pos);
    const G3DMesh* mesh = d.IsWithin(G3DWrapAdd(range, object.Radius)) ? CollisionMesh(object) : nullptr;
    if (!mesh) {
        hit = 0;
        return 0;
    }
    G3DVector p = Truncated(d);
    p.MulTransposed(object.Orientation);
    if (!wantNearest && !InsideBox(*mesh, p, radius)) {
        hit = 0;
        return 0;
    }

    // Vertex pass: a vertex inside the sphere is a contact; vertices within
    // MaxFaceSize make their faces candidates.
    const int32_t rr = G3DWrapMul(radius >> 8, radius >> 8);
    std::vector<uint8_t>& flags = VertexFlags(mesh->Vertices.size());
    bool anyFlagged = false, anySeen = false;
    int32_t nearestQ = 0;
    G3DVector nearestO{0, 0, 0};
    for (size_t i = 0; i < mesh->Vertices.size(); ++i) {
        const G3DVector o = G3DVecSub(mesh->Vertices[i], p);
        const int32_t q = o.LengthSq();
        if (q < rr) {
            vector = o;
            hit = 1;
            distance = G3DFixSqrt(q);
            return 1;
        }
        flags[i] = q < object.MaxFaceSize ? 1 : 0;
        anyFlagged = anyFlagged || flags[i];
        if (!anySeen || q < nearestQ) {
            nearestQ = q;
            nearestO = o;
            anySeen = true;
        }
    }
    if (wantNearest && anySeen) {
        hit = 1;
        distance = G3DFixSqrt(nearestQ);
        vector = nearestO.Mul(object.Orientation);
    }
    if (!anyFlagged)
        return 0;

    // Face pass over the candidates: the foot of the centre on the face's plane,
    // within the radius, inside the triangle.
    for (size_t i = 0; i < mesh->Faces.size(); ++i) {
        const G3DFace& face = mesh->Faces[i];
        const G3DFaceCollision& f = mesh->Collision[i];
        if (!(flags[face.Vertices[0]] || flags[face.Vertices[1]] || flags[face.Vertices[2]]) || f.Det == 0)
            continue;
        const G3DVector& v0 = mesh->Vertices[face.Vertices[0]];
        const int32_t e = G3DWrapNeg(G3DVecDotPrecise(f.N, G3DVecSub(p, v0)));
        if (static_cast<int64_t>(e) > radius || static_cast<int64_t>(e) < -static_cast<int64_t>(radius))
            continue;
        const G3DVector foot = G3DScaleVec(e, f.N);
        const G3DVector w = G3DVecSub(G3DVecAdd(p, foot), v0);
        int32_t s = 0, t = 0;
        Barycentric(f, w, s, t);
        if (s < 0 || s > 0x10000 || t < 0 || static_cast<int64_t>(s) + t > 0x10000)
            continue;
        vector = foot;
        return 1;
    }
    return 0;
}

int G3DCollideRaySphere(const G3DCollisionView& object, const G3DPosition& start, const G3DVector& direction,
                        int32_t length, G3DVector& point)
{
    const G3DVector d = Truncated(G3DPosSub(object.Pos, start));
    const auto beyond = [length](int32_t c) { return (c < 0 ? -static_cast<int64_t>(c) : c) > length; };
    if (beyond(d.x) || beyond(d.y) || beyond(d.z))
        return 0;
    const int32_t t = G3DVecDotPrecise(d, direction);
    if (t < 0 || t > length)
        return 0;
    const int64_t h = static_cast<int64_t>(G3DMulShift(object.Radius, object.Radius, 16)) -
                      G3DWrapSub(G3DVecDotPrecise(d, d), G3DMulShift(t, t, 16));
    if (h < 0)
        return 0;
    const int32_t k = G3DFixSqrt(static_cast<int32_t>(h));
    const G3DPosition entry = G3DPosAddVec(start, G3DVecScale(direction, G3DWrapSub(t, k)));
    point = Truncated(G3DPosSub(entry, object.Pos));
    return 1;
}

int G3DCollideSegmentMesh(const G3DCollisionView& object, const G3DPosition& start, const G3DPosition& end,
                          int32_t length, G3DVector& point)
{
    const int32_t margin = length / 6;
    const G3DMesh* mesh = CollisionMesh(object);
    if (!mesh)
        return 0;
    G3DVector a = Truncated(G3DPosSub(start, object.Pos));
    G3DVector b = Truncated(G3DPosSub(end, object.Pos));
    G3DVector m = G3DVecAdd(a, b).ShiftRight(1);
    b.MulTransposed(object.Orientation);
    a.MulTransposed(object.Orientation);
    if (!InsideBox(*mesh, b, margin) && !InsideBox(*mesh, m.MulTransposed(object.Orientation), margin) &&
        !InsideBox(*mesh, a, margin))
        return 0;

    const G3DVector dir = G3DVecSub(b, a);
    bool found = false;
    int32_t bestU = 0;
    for (size_t i = 0; i < mesh->Faces.size(); ++i) {
        const G3DFace& face = mesh->Faces[i];
        const G3DFaceCollision& f = mesh->Collision[i];
        const G3DVector& v0 = mesh->Vertices[face.Vertices[0]];
        const int32_t num = G3DWrapSub(G3DVecDotPrecise(f.N, v0), G3DVecDotPrecise(f.N, a));
        const int32_t den = G3DVecDotPrecise(f.N, dir);
        if (den > -0x800 && den < 0x800)
            continue; // nearly parallel to the plane
        if ((num > 0 && den < 0) || (num < 0 && den > 0))
            continue; // the plane lies behind the start
        const int64_t absNum = num < 0 ? -static_cast<int64_t>(num) : num;
        const int64_t absDen = den < 0 ? -static_cast<int64_t>(den) : den;
        if (absNum > absDen || f.Det == 0)
            continue; // the plane lies past the end, or the face is degenerate
        const int32_t u = static_cast<int32_t>(static_cast<int64_t>(num) * 65536 / den);
        const G3DVector x = G3DVecAdd(a, G3DVecScale(dir, u));
        int32_t s = 0, t = 0;
        Barycentric(f, G3DVecSub(x, v0), s, t);
        if (s < -0x1999 || s > 0x11999 || t < -0x1999 || static_cast<int64_t>(s) + t > 0x11999)
            continue;
        if (!found || u < bestU) {
            found = true;
            bestU = u;
            point = x;
        }
    }
    return found ? 1 : 0;
}

int G3DModelBuildCollision(int index)
{
    G3DMesh* mesh = G3DModelAt(index);
    if (!mesh)
        return 0;
    if (mesh->HasCollision)
        return 1;
    mesh->Collision.resize(mesh->Faces.size());
    for (size_t i = 0; i < mesh->Faces.size(); ++i) {
        const G3DFace& face = mesh->Faces[i];
        const G3DVector& v0 = mesh->Vertices[face.Vertices[0]];
        G3DFaceCollision& f = mesh->Collision[i];
        f.A = G3DVecSub(mesh->Vertices[face.Vertices[2]], v0);
        f.B = G3DVecSub(mesh->Vertices[face.Vertices[1]], v0);
        G3DVectorD n = G3DVectorD::SetFixed(f.A).Cross(G3DVectorD::SetFixed(f.B));
        n.Normalize();
        n = -n;
        f.N = G3DVector(SaturateToInt32(n.x * 65536.0), SaturateToInt32(n.y * 65536.0), SaturateToInt32(n.z * 65536.0));
        f.AA = G3DVecDotPrecise(f.A, f.A);
        f.AB = G3DVecDotPrecise(f.A, f.B);
        f.BB = G3DVecDotPrecise(f.B, f.B);
        f.Det = G3DWrapSub(G3DMulShift(f.AB, f.AB, 16), G3DMulShift(f.AA, f.BB, 16));
    }
    mesh->HasCollision = true;
    return 1;
}
