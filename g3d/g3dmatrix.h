// 3x3 orientation matrices in 2.30 fixed point (1.0 = 0x40000000) and the 3D angle
// (4096 units per turn; only the low 12 bits count).
#pragma once

#include <cstdint>

class G3DVector;

typedef int32_t G3DAngle;

// Row-major: m[row][column].
struct G3DMatrix {
    int32_t m[3][3];
};

// The diagonal 0x40000000, all other entries 0.
void G3DMatIdentity(G3DMatrix& out);
// Rotations by a G3DAngle, built from the sine table.
void G3DMatRotX(G3DMatrix& out, G3DAngle a);
void G3DMatRotY(G3DMatrix& out, G3DAngle a);
void G3DMatRotZ(G3DMatrix& out, G3DAngle a);
// out = B * A: applying out to a vector applies A first, then B. out may be A or B.
void G3DMatMul(G3DMatrix& out, const G3DMatrix& a, const G3DMatrix& b);
// out = the transpose of m; out may be m.
void G3DMatTransposeTo(G3DMatrix& out, const G3DMatrix& m);
// Column i as a 16.16 vector (entries >> 14).
void G3DMatGetColumn(G3DVector& out, const G3DMatrix& m, int i);
// The rows become the three 16.16 vectors, each component << 14.
void G3DMatSetRows(G3DMatrix& out, const G3DVector& a, const G3DVector& b, const G3DVector& c);
