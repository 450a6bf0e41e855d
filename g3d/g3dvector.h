// A vector of three 16.16 components and its fixed-point operations. Sums wrap in
// 32 bits; "64-bit" products widen both factors and cut the shifted result to 32 bits.
#pragma once

#include <cstdint>

#include "g3d/g3dmatrix.h"

class G3DPosition;

class G3DVector {
public:
    // Leaves the components unset (arrays of vectors are filled afterwards).
    G3DVector() = default;
    G3DVector(int32_t x, int32_t y, int32_t z) : x(x), y(y), z(z) {}

    int32_t GetX() const { return x; }
    int32_t GetY() const { return y; }
    int32_t GetZ() const { return z; }
    G3DVector& SetX(int32_t v) { x = v; return *this; }
    G3DVector& SetY(int32_t v) { y = v; return *this; }
    G3DVector& SetZ(int32_t v) { z = v; return *this; }
    G3DVector& Set(int32_t nx, int32_t ny, int32_t nz) { x = nx; y = ny; z = nz; return *this; }
    G3DVector& SetAll(int32_t v) { x = y = z = v; return *this; }

    G3DVector& operator+=(const G3DVector& v);
    G3DVector& operator-=(const G3DVector& v);
    G3DVector operator-() const;
    G3DVector& ShiftLeft(int n);
    G3DVector& ShiftRight(int n);

    // Each component becomes (c << 16) / s in 64 bits. s must not be 0.
    G3DVector& DivFixed(int32_t s);
    // (x >> 8)^2 + (y >> 8)^2 + (z >> 8)^2 in 32 bits.
    int32_t LengthSq() const;
    // The 16.16 length; defined for vectors shorter than 128.0.
    int32_t Length() const;
    // Scales to length 1.0; a length below 1/512 counts as 1.0 (a zero vector stays zero).
    G3DVector& Normalize();

    // v = M * v, 64-bit products >> 30 summed in 32 bits.
    G3DVector& Mul(const G3DMatrix& m);
    // v = M * v with (M >> 22) * (v >> 8) in 32 bits: coarse and fast.
    G3DVector& MulFast(const G3DMatrix& m);
    // v = transpose(M) * v, 64-bit products >> 30.
    G3DVector& MulTransposed(const G3DMatrix& m);

    // The low 32 bits of each component of a position.
    G3DVector& SetPosition(const G3DPosition& p);

    int32_t x, y, z;
};

G3DVector G3DVecAdd(G3DVector a, G3DVector b);
G3DVector G3DVecSub(G3DVector a, G3DVector b);
// Each component * s >> 16 (64-bit products), s in 16.16.
G3DVector G3DVecScale(G3DVector v, int32_t s);
G3DVector G3DScaleVec(int32_t s, G3DVector v);
// Each component (c << 16) / s in 64 bits. s must not be 0.
G3DVector G3DVecDiv(G3DVector v, int32_t s);
// Dot product of the components each shifted right 8 first, in 32 bits.
int32_t G3DVecDot(const G3DVector& a, const G3DVector& b);
// Sum of the three 64-bit products each >> 16, summed in 32 bits.
int32_t G3DVecDotPrecise(const G3DVector& a, const G3DVector& b);
// Cross product, 64-bit products >> 16.
G3DVector G3DVecCross(G3DVector a, G3DVector b);
