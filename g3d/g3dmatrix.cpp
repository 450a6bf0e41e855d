// Orientation matrices.
#include "g3d/g3dmatrix.h"

#include "g3d/g3dtables.h"
#include "g3d/g3dvector.h"
#include "g3d/g3dwrap.h"

namespace {

// 1.0 in 2.30 fixed point: products shift by 30, and G3DMatGetColumn's shift by 14 turns this into
// 0x10000.
constexpr int32_t kOne = 0x40000000;

// The mask makes a whole turn 4096 steps. Cosine reads the same table a quarter turn (1024) ahead.
int32_t Sin(G3DAngle a) { return G3DSinTable[a & 0xFFF]; }
int32_t Cos(G3DAngle a) { return G3DSinTable[(a + 1024) & 0xFFF]; }

void SetRowsOf(G3DMatrix& out, int32_t a0, int32_t a1, int32_t a2, int32_t b0, int32_t b1, int32_t b2,
               int32_t c0, int32_t c1, int32_t c2)
{
    out.m[0][0] = a0; out.m[0][1] = a1; out.m[0][2] = a2;
    out.m[1][0] = b0; out.m[1][1] = b1; out.m[1][2] = b2;
    out.m[2][0] = c0; out.m[2][1] = c1; out.m[2][2] = c2;
}

} // namespace

void G3DMatIdentity(G3DMatrix& out)
{
    SetRowsOf(out, kOne, 0, 0, 0, kOne, 0, 0, 0, kOne);
}

void G3DMatRotX(G3DMatrix& out, G3DAngle a)
{
    const int32_t s = Sin(a), c = Cos(a);
    SetRowsOf(out, kOne, 0, 0, 0, c, s, 0, -s, c);
}

void G3DMatRotY(G3DMatrix& out, G3DAngle a)
{
    const int32_t s = Sin(a), c = Cos(a);
    SetRowsOf(out, c, 0, s, 0, kOne, 0, -s, 0, c);
}

void G3DMatRotZ(G3DMatrix& out, G3DAngle a)
{
    const int32_t s = Sin(a), c = Cos(a);
    SetRowsOf(out, c, -s, 0, s, c, 0, 0, 0, kOne);
}

// Each element is b's row dotted with a's column, so the result is b times a. The products keep
// 2.30 and their sums wrap.
void G3DMatMul(G3DMatrix& out, const G3DMatrix& a, const G3DMatrix& b)
{
    // Building into a temporary lets out be the same object as a or b.
    G3DMatrix r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int32_t sum = 0;
            for (int k = 0; k < 3; ++k)
                sum = G3DWrapAdd(sum, G3DMulShift(b.m[row][k], a.m[k][col], 30));
            r.m[row][col] = sum;
        }
    out = r;
}

void G3DMatTransposeTo(G3DMatrix& out, const G3DMatrix& m)
{
    // The temporary lets out be the same matrix as m.
    G3DMatrix r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.m[row][col] = m.m[col][row];
    out = r;
}

void G3DMatGetColumn(G3DVector& out, const G3DMatrix& m, int i)
{
    // Shifting by 14 turns 2.30 entries into 16.16 vector components.
    out.Set(m.m[0][i] >> 14, m.m[1][i] >> 14, m.m[2][i] >> 14);
}

void G3DMatSetRows(G3DMatrix& out, const G3DVector& a, const G3DVector& b, const G3DVector& c)
{
    const G3DVector rows[3] = {a, b, c};
    for (int r = 0; r < 3; ++r) {
        // The reverse of G3DMatGetColumn, 16.16 to 2.30; components above 2.0 wrap.
        out.m[r][0] = G3DWrapShl(rows[r].GetX(), 14);
        out.m[r][1] = G3DWrapShl(rows[r].GetY(), 14);
        out.m[r][2] = G3DWrapShl(rows[r].GetZ(), 14);
    }
}
