// 16.16 vectors.
#include "g3d/g3dvector.h"

#include "base/libc/cverror.h"
#include "g3d/g3dposition.h"
#include "g3d/g3dtables.h"
#include "g3d/g3dwrap.h"

namespace {

int32_t DivFixedComponent(int32_t c, int32_t s)
{
    return static_cast<int32_t>(static_cast<int64_t>(c) * 65536 / s);
}

// r-th component of M * v (or of transpose(M) * v), 64-bit products >> 30.
int32_t MulRow(const G3DMatrix& m, int r, const int32_t v[3], bool transposed)
{
    // A matrix entry of 1 << 30 passes its component through unchanged, because the product is
    // shifted right by 30.
    int32_t sum = 0;
    for (int k = 0; k < 3; ++k)
        sum = G3DWrapAdd(sum, G3DMulShift(transposed ? m.m[k][r] : m.m[r][k], v[k], 30));
    return sum;
}

} // namespace

G3DVector& G3DVector::operator+=(const G3DVector& v)
{
    x = G3DWrapAdd(x, v.x);
    y = G3DWrapAdd(y, v.y);
    z = G3DWrapAdd(z, v.z);
    return *this;
}

G3DVector& G3DVector::operator-=(const G3DVector& v)
{
    x = G3DWrapSub(x, v.x);
    y = G3DWrapSub(y, v.y);
    z = G3DWrapSub(z, v.z);
    return *this;
}

G3DVector G3DVector::operator-() const
{
    return G3DVector(G3DWrapNeg(x), G3DWrapNeg(y), G3DWrapNeg(z));
}

G3DVector& G3DVector::ShiftLeft(int n)
{
    x = G3DWrapShl(x, n);
    y = G3DWrapShl(y, n);
    z = G3DWrapShl(z, n);
    return *this;
}

G3DVector& G3DVector::ShiftRight(int n)
{
    // For signed values this is an arithmetic shift, so negative components round toward minus
    // infinity: -1 stays -1.
    x >>= n;
    y >>= n;
    z >>= n;
    return *this;
}

G3DVector& G3DVector::DivFixed(int32_t s)
{
    CV_ASSERT(s != 0);
    x = DivFixedComponent(x, s);
    y = DivFixedComponent(y, s);
    z = DivFixedComponent(z, s);
    return *this;
}

int32_t G3DVector::LengthSq() const
{
    // After the shift each component keeps 8 fraction bits, so each square has 16. For example,
    // 2.0 becomes 512, and 512 * 512 = 0x40000, which is 4.0. The sum wraps in 32 bits.
    const int32_t a = x >> 8, b = y >> 8, c = z >> 8;
    return G3DWrapAdd(G3DWrapAdd(G3DWrapMul(a, a), G3DWrapMul(b, b)), G3DWrapMul(c, c));
}

int32_t G3DVector::Length() const
{
    // The squares are summed unsigned: three squares of 32-bit values fit in 64 unsigned bits.
    const uint64_t s = static_cast<uint64_t>(static_cast<int64_t>(x) * x) +
                       static_cast<uint64_t>(static_cast<int64_t>(y) * y) +
                       static_cast<uint64_t>(static_cast<int64_t>(z) * z);
    return G3DFixSqrt64(static_cast<int64_t>(s)) >> 8;
}

G3DVector& G3DVector::Normalize()
{
    int32_t length = Length();
    // Any length below 128 is replaced by 1.0. This means the division never divides by zero, and
    // a zero vector stays zero.
    if (length < 128)
        length = 65536;
    x = DivFixedComponent(x, length);
    y = DivFixedComponent(y, length);
    z = DivFixedComponent(z, length);
    return *this;
}

G3DVector& G3DVector::Mul(const G3DMatrix& m)
{
    // The original components are copied first so that the y and z rows still read the old x.
    const int32_t v[3] = {x, y, z};
    x = MulRow(m, 0, v, false);
    y = MulRow(m, 1, v, false);
    z = MulRow(m, 2, v, false);
    return *this;
}

G3DVector& G3DVector::MulFast(const G3DMatrix& m)
{
    // The matrix entry keeps 8 fraction bits after >> 22 and the component keeps 8 after >> 8, so
    // each product has 16. For example, 256 * 256 = 1.0.
    const int32_t v[3] = {x >> 8, y >> 8, z >> 8};
    int32_t out[3];
    for (int r = 0; r < 3; ++r) {
        int32_t sum = 0;
        for (int k = 0; k < 3; ++k)
            sum = G3DWrapAdd(sum, G3DWrapMul(m.m[r][k] >> 22, v[k]));
        out[r] = sum;
    }
    // The results go into out[] first and are written back together, because every row reads the
    // original v.
    return Set(out[0], out[1], out[2]);
}

G3DVector& G3DVector::MulTransposed(const G3DMatrix& m)
{
    const int32_t v[3] = {x, y, z};
    x = MulRow(m, 0, v, true);
    y = MulRow(m, 1, v, true);
    z = MulRow(m, 2, v, true);
    return *this;
}

G3DVector& G3DVector::SetPosition(const G3DPosition& p)
{
    return Set(static_cast<int32_t>(p.GetX()), static_cast<int32_t>(p.GetY()), static_cast<int32_t>(p.GetZ()));
}

G3DVector G3DVecAdd(G3DVector a, G3DVector b)
{
    return a += b;
}

G3DVector G3DVecSub(G3DVector a, G3DVector b)
{
    return a -= b;
}

G3DVector G3DVecScale(G3DVector v, int32_t s)
{
    // An s of 0x8000 halves each component.
    return G3DVector(G3DMulShift(v.x, s, 16), G3DMulShift(v.y, s, 16), G3DMulShift(v.z, s, 16));
}

G3DVector G3DScaleVec(int32_t s, G3DVector v)
{
    return G3DVecScale(v, s);
}

G3DVector G3DVecDiv(G3DVector v, int32_t s)
{
    return v.DivFixed(s);
}

int32_t G3DVecDot(const G3DVector& a, const G3DVector& b)
{
    // Each factor keeps 8 fraction bits, so each product comes out as 16.16.
    return G3DWrapAdd(G3DWrapAdd(G3DWrapMul(a.x >> 8, b.x >> 8), G3DWrapMul(a.y >> 8, b.y >> 8)),
                      G3DWrapMul(a.z >> 8, b.z >> 8));
}

int32_t G3DVecDotPrecise(const G3DVector& a, const G3DVector& b)
{
    return G3DWrapAdd(G3DWrapAdd(G3DMulShift(a.x, b.x, 16), G3DMulShift(a.y, b.y, 16)), G3DMulShift(a.z, b.z, 16));
}

G3DVector G3DVecCross(G3DVector a, G3DVector b)
{
    // Each pair of 16.16 factors is shifted right by 16 so that the result stays 16.16.
    return G3DVector(G3DWrapSub(G3DMulShift(a.y, b.z, 16), G3DMulShift(a.z, b.y, 16)),
                     G3DWrapSub(G3DMulShift(a.z, b.x, 16), G3DMulShift(a.x, b.z, 16)),
                     G3DWrapSub(G3DMulShift(a.x, b.y, 16), G3DMulShift(a.y, b.x, 16)));
}
