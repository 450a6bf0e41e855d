// World positions: three 64-bit components on the 16.16 scale, and the direction
// functions the game objects aim and steer with.
#pragma once

#include <cstdint>

#include "g3d/g3dmatrix.h"
#include "g3d/g3dvector.h"

class G3DPosition {
public:
    // Leaves the components unset.
    G3DPosition() = default;
    G3DPosition(int64_t x, int64_t y, int64_t z) : x(x), y(y), z(z) {}

    int64_t GetX() const { return x; }
    int64_t GetY() const { return y; }
    int64_t GetZ() const { return z; }
    void SetX(int64_t v) { x = v; }
    void SetY(int64_t v) { y = v; }
    void SetZ(int64_t v) { z = v; }
    void Set(int64_t nx, int64_t ny, int64_t nz) { x = nx; y = ny; z = nz; }
    // Each component from the vector's, sign-extended.
    void SetVector(const G3DVector& v) { Set(v.x, v.y, v.z); }

    void Add(const G3DVector& v);
    G3DPosition& operator+=(const G3DVector& v);
    G3DPosition& operator-=(const G3DPosition& p);

    // True when |x|, |y| and |z| are each at most the limit (inclusive).
    bool IsWithin(int64_t limit) const;
    // Multiplies by a matrix: each 64-bit product >> 30 cut to 32 bits, the three
    // summed in 32 bits, the sum stored sign-extended.
    void Rotate(const G3DMatrix& m);
    // The 64-bit length on the 16.16 scale; lengths below 1/512 come out as 0.
    int64_t Length() const;
    // Turns the position into a 16.16 unit vector held in the 64-bit components and
    // returns the former length; a length of 0 leaves the components unchanged.
    int64_t Normalize();
    // The second game's 64-bit vector forms (g3dpositionfast.cpp): the fixed-point
    // root of the summed squares (64-bit products, wrapping, summed, >> 16), and each
    // component replaced by (c << 16) / len in 64 bits (len 0 changes nothing).
    int64_t FastLength() const;
    void DivideBy(int64_t len);

    int64_t x, y, z;
};

G3DPosition G3DPosSub(G3DPosition a, const G3DPosition& b);
G3DPosition G3DPosAddVec(G3DPosition p, const G3DVector& v);
// The sum of the three 64-bit products each >> 16, as a 64-bit value (products and sum wrap).
int64_t G3DPosDot(const G3DPosition& a, const G3DPosition& b);

// The unit direction from one position to another and the distance. The direction is
// always written; false (distance untouched) when the distance exceeds 16384.0.
bool G3DGetDirection(G3DVector& dir, int32_t& dist, const G3DPosition& from, const G3DPosition& to);
// The same function under the name the lock-cone test uses.
bool G3DGetDirection2(G3DVector& dir, int32_t& dist, const G3DPosition& from, const G3DPosition& to);
// The direction to where a target moving by the velocity will be, led by 1.25 times
// its distance in ticks. False without writing anything when the target is farther
// than 16384.0; false with the direction written when the led point is.
bool G3DGetLeadDirection(G3DVector& dir, int32_t& dist, const G3DPosition& from, const G3DPosition& to,
                         const G3DVector& velocity);
