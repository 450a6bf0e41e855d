// Fixed-point 3D math: the start-up tables, the roots, vectors, positions, matrices
// and the direction functions, pinned to the bit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "g3d/g3dmatrix.h"
#include "g3d/g3dposition.h"
#include "g3d/g3dtables.h"
#include "g3d/g3dvector.h"

namespace {

// 1.0 in the 16.16 fixed-point form that vectors and positions use.
constexpr int32_t kFix = 65536;
// 1.0 in the 2.30 form of the sine table values and matrix entries; G3DMatIdentity places it on
// the diagonal.
constexpr int32_t kOne30 = 0x40000000;

class G3DMathTest : public ::testing::Test {
protected:
    // Built once for the suite, because the roots, rotations and lengths below read G3DSinTable
    // and G3DSqrtTable.
    static void SetUpTestSuite() { G3DInitTables(); }
};

void ExpectVec(const G3DVector& v, int32_t x, int32_t y, int32_t z)
{
    EXPECT_EQ(v.GetX(), x);
    EXPECT_EQ(v.GetY(), y);
    EXPECT_EQ(v.GetZ(), z);
}

void ExpectPos(const G3DPosition& p, int64_t x, int64_t y, int64_t z)
{
    EXPECT_EQ(p.GetX(), x);
    EXPECT_EQ(p.GetY(), y);
    EXPECT_EQ(p.GetZ(), z);
}

// ---- tables ----------------------------------------------------------------

TEST_F(G3DMathTest, SineTableEntries)
{
    // A full turn is 4096 entries: 1024 is a quarter turn at exactly 1.0 (2^30), 2048 a half turn
    // at 0 and 3072 at -1.0, with 1023 and 1025 equal on either side of the peak.
    struct { int index; int32_t value; } cases[] = {
        {0, 0}, {1, 1647098}, {2, 3294193}, {100, 164064728}, {512, 759250124}, {1023, 1073740560},
        {1024, 0x40000000}, {1025, 1073740560}, {1500, 799999705}, {2047, 1647098}, {2048, 0},
        {2049, -1647098}, {3071, -1073740560}, {3072, -0x40000000}, {4095, -1647098},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G3DSinTable[c.index], c.value) << "entry " << c.index;
}

TEST_F(G3DMathTest, SineTableIsOddAndSymmetric)
{
    // Index 4096 - i checks sin(-a) = -sin(a) and 2048 - i checks sin(half turn - a) = sin(a), so
    // the first quarter fixes the whole table.
    for (int i = 1; i < 2048; ++i) {
        ASSERT_EQ(G3DSinTable[4096 - i], -G3DSinTable[i]) << i;
        ASSERT_EQ(G3DSinTable[2048 - i], G3DSinTable[i]) << i;
    }
}

TEST_F(G3DMathTest, SquareRootTableEntries)
{
    // Entry i is sqrt(i) * 1024 truncated: 100 gives 10 * 1024 = 10240, and 4095 gives about 63.99
    // * 1024 = 65527.
    struct { int index; int32_t value; } cases[] = {
        {0, 0}, {1, 1024}, {2, 1448}, {3, 1773}, {100, 10240}, {1024, 32768}, {2048, 46340}, {4095, 65527},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G3DSqrtTable[c.index], c.value) << "entry " << c.index;
    // The entries never decrease across all 4096 indices.
    for (int i = 1; i < 4096; ++i)
        ASSERT_GE(G3DSqrtTable[i], G3DSqrtTable[i - 1]);
}

TEST_F(G3DMathTest, InitTablesTwiceGivesTheSameTables)
{
    // Entries captured before a second G3DInitTables and a G3DFreeTables read the same afterwards.
    const int32_t s = G3DSinTable[777], q = G3DSqrtTable[777];
    G3DInitTables();
    G3DFreeTables();
    EXPECT_EQ(G3DSinTable[777], s);
    EXPECT_EQ(G3DSqrtTable[777], q);
}

// ---- roots -----------------------------------------------------------------

TEST_F(G3DMathTest, TopBitPair)
{
    // The result is the index of the highest non-zero bit pair, floor(log2(x) / 2): 65535 has top
    // bit 15, so pair 7; 2^63 gives pair 31; 0 gives 0, as 1 does.
    struct { uint64_t x; int pair; } cases[] = {
        {0, 0}, {1, 0}, {3, 0}, {4, 1}, {15, 1}, {16, 2}, {65535, 7}, {65536, 8},
        {0x7FFFFFFF, 15}, {uint64_t(1) << 46, 23}, {uint64_t(1) << 63, 31}, {~uint64_t(0), 31},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G3DTopBitPair(c.x), c.pair) << c.x;
}

TEST_F(G3DMathTest, FixSqrt)
{
    // Below 1.0 the root is read from the table at x >> 4: 16 >> 4 = 1 gives 1024, which is
    // sqrt(16 / 65536) * 65536; larger inputs use a table entry shifted left by a whole number of
    // bits.
    struct { int32_t x; int32_t root; } cases[] = {
        {0, 0},
        {16, 1024},                 // below 1.0: the table at x >> 4
        {65535, 65527},             // entry 4095
        {65536, 65536},             // 1.0
        {4 * 65536, 131072},        // 2.0
        {2 * 65536, 92680},         // entry 2048 << 1
        {100 * 65536, 655360},      // 10.0
        {0x40000000, 8388608},      // bit 30: entry 1024 << 8
        {0x7FFFFFFF, 46329 << 8},   // entry 2047 << 8
    };
    for (const auto& c : cases)
        EXPECT_EQ(G3DFixSqrt(c.x), c.root) << c.x;
}

TEST_F(G3DMathTest, FixSqrt64MatchesFixSqrtAndWrapsAbove2To46)
{
    // On values that fit in 32 bits the 64-bit form agrees with G3DFixSqrt; its result stays
    // 32-bit, so 2^46, whose root is 2^31, comes out as INT32_MIN.
    for (int32_t x : {0, 17, 65536, 123456789, 0x7FFFFFFF})
        EXPECT_EQ(G3DFixSqrt64(x), G3DFixSqrt(x)) << x;
    EXPECT_EQ(G3DFixSqrt64(int64_t(1) << 44), 1 << 30);          // sqrt(2^44) * 256
    EXPECT_EQ(G3DFixSqrt64(int64_t(1) << 46), INT32_MIN);        // 2^31 does not fit
}

TEST_F(G3DMathTest, FixSqrtWide)
{
    // The wide form returns 64 bits, so 2^46 gives 2^31 and 2^60 gives 2^38; inputs below 2^14
    // give 0.
    struct { int64_t x; int64_t root; } cases[] = {
        {0, 0},
        {(1 << 14) - 1, 0},                    // below 2^14
        {1 << 14, 32768},                      // pair 7: entry 1024
        {65536, 65536},
        {int64_t(1) << 46, int64_t(1) << 31},  // fits in 64 bits
        {int64_t(1) << 60, int64_t(1) << 38},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G3DFixSqrtWide(c.x), c.root) << c.x;
}

TEST_F(G3DMathTest, FixSqrtFastIsTheSharedCoarseRoot)
{
    // -1 gives 0, but zero gives 181 rather than 0; the roots of 255 and 256 differ by under 2%,
    // and the root of 25.0 is within 1% of 5.0.
    EXPECT_EQ(G3DFixSqrtFast(-1), 0);
    EXPECT_EQ(G3DFixSqrtFast(0), 181);   // sqrt(0.5) * 256
    const double a = G3DFixSqrtFast(255), b = G3DFixSqrtFast(256);
    EXPECT_LT(std::abs(a - b) / b, 0.02);
    EXPECT_NEAR(G3DFixSqrtFast(25 * kFix), 5 * kFix, 5 * kFix / 100);
}

TEST_F(G3DMathTest, Abs)
{
    EXPECT_EQ(G3DAbs(5), 5);
    EXPECT_EQ(G3DAbs(-5), 5);
    EXPECT_EQ(G3DAbs(0), 0);
    // Negating INT32_MIN wraps in two's complement, so its absolute value comes back negative.
    EXPECT_EQ(G3DAbs(INT32_MIN), INT32_MIN);
}

// ---- vectors ---------------------------------------------------------------

TEST_F(G3DMathTest, VectorComponentwiseOperations)
{
    G3DVector v(1, 2, 3);
    // The setters return the vector so calls chain; += and -= wrap per component, negation leaves
    // INT32_MIN unchanged, ShiftLeft drops bit 31 and ShiftRight rounds -3 down to -2.
    v.SetX(10).SetZ(-30);
    ExpectVec(v, 10, 2, -30);
    v.SetAll(7);
    ExpectVec(v, 7, 7, 7);
    v.Set(INT32_MAX, -4, 8);
    v += G3DVector(1, 1, 1);
    ExpectVec(v, INT32_MIN, -3, 9);                 // wraps
    v -= G3DVector(1, 1, 1);
    ExpectVec(v, INT32_MAX, -4, 8);
    ExpectVec(-G3DVector(1, -2, INT32_MIN), -1, 2, INT32_MIN);
    ExpectVec(G3DVector(-3, 3, 0x40000001).ShiftLeft(1), -6, 6, static_cast<int32_t>(0x80000002u));
    ExpectVec(G3DVector(-3, 3, 256).ShiftRight(1), -2, 1, 128);   // arithmetic
    ExpectVec(G3DVecAdd(G3DVector(1, 2, 3), G3DVector(10, 20, 30)), 11, 22, 33);
    ExpectVec(G3DVecSub(G3DVector(1, 2, 3), G3DVector(10, 20, 30)), -9, -18, -27);
}

TEST_F(G3DMathTest, VectorScaleAndDivide)
{
    // 3.0 * 0.5 = 1.5; -1 raw * 0.5 rounds towards minus infinity.
    ExpectVec(G3DVecScale(G3DVector(3 * kFix, -1, -3 * kFix), kFix / 2), 3 * kFix / 2, -1, -3 * kFix / 2);
    // G3DScaleVec takes the scale first and gives the same components as G3DVecScale.
    ExpectVec(G3DScaleVec(kFix / 2, G3DVector(3 * kFix, -1, -3 * kFix)), 3 * kFix / 2, -1, -3 * kFix / 2);
    // 64-bit products: 30000.0 * 2.0 = 60000.0 cut to 32 bits wraps.
    EXPECT_EQ(G3DVecScale(G3DVector(30000 * kFix, 0, 0), 2 * kFix).GetX(), static_cast<int32_t>(60000u * 65536u));
    // Divisions truncate towards zero.
    ExpectVec(G3DVecDiv(G3DVector(kFix, -kFix, 1), 3 * kFix), 21845, -21845, 0);
    // DivFixed divides each component in place by a 16.16 divisor: 7.0 / 2.0 = 3.5.
    G3DVector v(kFix, -kFix, 7 * kFix);
    v.DivFixed(2 * kFix);
    ExpectVec(v, kFix / 2, -kFix / 2, 7 * kFix / 2);
}

TEST_F(G3DMathTest, DotProducts)
{
    const G3DVector a(2 * kFix, 3 * kFix, -kFix), b(kFix / 2, kFix, 4 * kFix);
    // 1.0 + 3.0 - 4.0 = 0, both forms.
    EXPECT_EQ(G3DVecDot(a, b), 0);
    EXPECT_EQ(G3DVecDotPrecise(a, b), 0);
    // The fast form drops the low 8 bits of each factor.
    const G3DVector c(0x1FF, 0, 0), d(0x1FF, 0, 0);
    // 0x1FF >> 8 is 1, so the fast form gives 1 * 1 = 1, while the precise form keeps every bit:
    // 511 * 511 = 261121, and 261121 >> 16 = 3.
    EXPECT_EQ(G3DVecDot(c, d), 1);
    EXPECT_EQ(G3DVecDotPrecise(c, d), (0x1FF * 0x1FF) >> 16);
    EXPECT_EQ(G3DVecDotPrecise(G3DVector(-1, 0, 0), G3DVector(1, 0, 0)), -1);   // each product >> 16
    // A term of the fast form overflows beyond 32768.0.
    EXPECT_EQ(G3DVecDot(G3DVector(256 * kFix, 0, 0), G3DVector(128 * kFix, 0, 0)), INT32_MIN);
    // LengthSq follows the fast dot product: (-256 >> 8)^2 = 1 and 255 >> 8 = 0, so the second
    // vector gives 1.
    EXPECT_EQ(G3DVector(3 * kFix, 4 * kFix, 0).LengthSq(), 25 << 16);
    EXPECT_EQ(G3DVector(-256, 255, 0).LengthSq(), 1);
}

TEST_F(G3DMathTest, CrossProduct)
{
    // Unit x cross unit y is unit z, and swapping the operands flips the sign; (2, 3, 4) x (5, 6,
    // 7) = (3*7 - 4*6, 4*5 - 2*7, 2*6 - 3*5) = (-3, 6, -3).
    ExpectVec(G3DVecCross(G3DVector(kFix, 0, 0), G3DVector(0, kFix, 0)), 0, 0, kFix);
    ExpectVec(G3DVecCross(G3DVector(0, kFix, 0), G3DVector(kFix, 0, 0)), 0, 0, -kFix);
    ExpectVec(G3DVecCross(G3DVector(2 * kFix, 3 * kFix, 4 * kFix), G3DVector(5 * kFix, 6 * kFix, 7 * kFix)),
              -3 * kFix, 6 * kFix, -3 * kFix);
    // Each product is shifted before the subtraction: (1 * 1 >> 16) - (0) = 0, (-1 >> 16) = -1.
    ExpectVec(G3DVecCross(G3DVector(0, 1, 0), G3DVector(0, 0, -1)), -1, 0, 0);
}

TEST_F(G3DMathTest, VectorLength)
{
    EXPECT_EQ(G3DVector(kFix, 0, 0).Length(), kFix);
    EXPECT_EQ(G3DVector(0, -2 * kFix, 0).Length(), 2 * kFix);
    const int32_t five = G3DVector(3 * kFix, 4 * kFix, 0).Length();
    EXPECT_NEAR(five, 5 * kFix, 5 * kFix / 512);
    EXPECT_EQ(five, 5 * kFix);   // 25.0 * 2^32: entry 1600 (40960) << 11, >> 8
    EXPECT_EQ(G3DVector(0, 0, 0).Length(), 0);
}

TEST_F(G3DMathTest, VectorNormalize)
{
    G3DVector zero(0, 0, 0);
    // A zero vector stays zero, and (0, -5.0, 0) divides to exactly (0, -1.0, 0).
    ExpectVec(zero.Normalize(), 0, 0, 0);
    // A length below 128 counts as 1.0: the vector stays as it is.
    G3DVector tiny(100, -50, 0);
    ExpectVec(tiny.Normalize(), 100, -50, 0);
    G3DVector v(0, -5 * kFix, 0);
    ExpectVec(v.Normalize(), 0, -kFix, 0);
    G3DVector w(3 * kFix, 4 * kFix, 0);
    w.Normalize();
    ExpectVec(w, 39321, 52428, 0);   // (c << 16) / 5.0, truncated
}

TEST_F(G3DMathTest, VectorSetPositionKeepsLow32Bits)
{
    // SetPosition keeps the low 32 bits of each component: (5 << 32) + 7 gives 7, and 2^31 reads
    // as INT32_MIN.
    G3DVector v;
    v.SetPosition(G3DPosition((int64_t(5) << 32) + 7, -1, int64_t(1) << 31));
    ExpectVec(v, 7, -1, INT32_MIN);
}

// ---- matrices --------------------------------------------------------------

TEST_F(G3DMathTest, RotationsPlaceTheSinesAsListed)
{
    // Index 1124 is 100 plus a quarter turn, so c is the cosine that goes with s as the sine of
    // angle 100.
    const int32_t s = G3DSinTable[100], c = G3DSinTable[1124];
    G3DMatrix m;
    G3DMatRotX(m, 100);
    const int32_t rx[3][3] = {{kOne30, 0, 0}, {0, c, s}, {0, -s, c}};
    const int32_t ry[3][3] = {{c, 0, s}, {0, kOne30, 0}, {-s, 0, c}};
    const int32_t rz[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, kOne30}};
    const struct { void (*rot)(G3DMatrix&, G3DAngle); const int32_t (*want)[3]; } cases[] = {
        {G3DMatRotX, rx}, {G3DMatRotY, ry}, {G3DMatRotZ, rz}};
    for (const auto& k : cases) {
        k.rot(m, 100);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(m.m[r][col], k.want[r][col]) << r << "," << col;
    }
    G3DMatrix a, b;
    // Angles wrap modulo 4096: 5120 and -3072 both build the same matrix as 1024.
    G3DMatRotZ(a, 4096 + 1024);
    G3DMatRotZ(b, 1024);
    EXPECT_EQ(0, memcmp(&a, &b, sizeof a));
    G3DMatRotZ(a, -3072);
    EXPECT_EQ(0, memcmp(&a, &b, sizeof a));
    G3DMatIdentity(a);
    const int32_t id[3][3] = {{kOne30, 0, 0}, {0, kOne30, 0}, {0, 0, kOne30}};
    EXPECT_EQ(0, memcmp(a.m, id, sizeof id));
}

TEST_F(G3DMathTest, QuarterTurnsMoveTheAxes)
{
    G3DMatrix m;
    // A quarter turn about z takes x to y, one about x takes y to -z, and one about y takes x to
    // -z.
    G3DMatRotZ(m, 1024);
    G3DVector v(kFix, 0, 0);
    ExpectVec(v.Mul(m), 0, kFix, 0);
    G3DMatRotX(m, 1024);
    v.Set(0, kFix, 0);
    ExpectVec(v.Mul(m), 0, 0, -kFix);
    G3DMatRotY(m, 1024);
    v.Set(kFix, 0, 0);
    ExpectVec(v.Mul(m), 0, 0, -kFix);
}

TEST_F(G3DMathTest, MatMulAppliesTheFirstMatrixFirst)
{
    G3DMatrix a, b, ab, ba;
    G3DMatRotX(a, 300);
    G3DMatRotZ(b, 700);
    // G3DMatMul(out, a, b) is one matrix that applies a and then b: it matches Mul(a).Mul(b)
    // within 4 raw units of rounding, while b then a lands far away.
    G3DMatMul(ab, a, b);
    G3DMatMul(ba, b, a);
    const G3DVector start(kFix, 2 * kFix, -3 * kFix);
    G3DVector stepwise = start;
    stepwise.Mul(a).Mul(b);
    G3DVector once = start;
    once.Mul(ab);
    EXPECT_NEAR(once.GetX(), stepwise.GetX(), 4);
    EXPECT_NEAR(once.GetY(), stepwise.GetY(), 4);
    EXPECT_NEAR(once.GetZ(), stepwise.GetZ(), 4);
    G3DVector other = start;
    other.Mul(ba);
    EXPECT_GT(std::abs(other.GetX() - stepwise.GetX()) + std::abs(other.GetZ() - stepwise.GetZ()), 1000);
    // Exact entry: out[0][0] = sum of B[0][k] * A[k][0] >> 30 = B[0][0] (A's first column is the x axis).
    EXPECT_EQ(ab.m[0][0], static_cast<int32_t>((int64_t(b.m[0][0]) * kOne30) >> 30));
    // The output may be one of the inputs.
    G3DMatrix alias = a;
    // With out aliasing the first input, the product equals the one written to a separate matrix,
    // bit for bit.
    G3DMatMul(alias, alias, b);
    EXPECT_EQ(0, memcmp(&alias, &ab, sizeof ab));
}

TEST_F(G3DMathTest, MatrixProductsPinned)
{
    // Entries chosen so that each 64-bit product is shifted separately.
    G3DMatrix a{}, b{};
    a.m[0][0] = 3; a.m[1][0] = 5; a.m[2][0] = -7;
    b.m[0][0] = kOne30 / 2 + 1; b.m[0][1] = kOne30 / 2 + 1; b.m[0][2] = kOne30 / 2 + 1;
    G3DMatrix out;
    // If the products were summed before a single shift, (3 + 5 - 7) * (2^29 + 1) >> 30 would be
    // 0; the pinned -1 comes from shifting each product first.
    G3DMatMul(out, a, b);
    // (2^29 + 1) * 3 >> 30 = 1, * 5 >> 30 = 2, * -7 >> 30 = -4: 1 + 2 - 4 = -1.
    EXPECT_EQ(out.m[0][0], -1);

    G3DMatrix m{};
    m.m[0][0] = kOne30; m.m[0][1] = kOne30 / 2; m.m[1][2] = -kOne30; m.m[2][0] = 1 << 22;
    G3DVector v(kFix + 0xFF, -2 * kFix, 3);
    G3DVector precise = v, fast = v, transposed = v;
    // Mul takes component r from row r of m against v: x = 1.0 * 65791 + 0.5 * -131072 = 255, and
    // y = -1.0 * 3 = -3.
    precise.Mul(m);
    ExpectVec(precise, 0xFF, -3, 256);   // (2^22 * 65791) >> 30 = 256
    // In the fast form the input z of 3 becomes 0 after the >> 8, so y comes out 0 where Mul gives
    // -3.
    fast.MulFast(m);
    // (2^30 >> 22) * (v.x >> 8) + (2^29 >> 22) * (v.y >> 8); (-2^30 >> 22) * (3 >> 8); (1) * (v.x >> 8)
    ExpectVec(fast, 256 * 256 + 128 * -512, 0, 256);
    // MulTransposed takes component c from column c of m instead of row c.
    transposed.MulTransposed(m);
    // column 0: 1.0 * x + 0 + (2^22 * 3 >> 30 = 0); column 1: 0.5 * x; column 2: -1.0 * y
    ExpectVec(transposed, kFix + 0xFF, (kFix + 0xFF) / 2, 2 * kFix);
}

TEST_F(G3DMathTest, TransposeColumnsAndRows)
{
    G3DMatrix m, t;
    G3DMatRotY(m, 321);
    G3DMatTransposeTo(t, m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(t.m[r][c], m.m[c][r]);
    // The transpose may also be written over its own input.
    G3DMatTransposeTo(m, m);
    EXPECT_EQ(0, memcmp(&m, &t, sizeof t));

    G3DMatrix rows;
    // SetRows shifts each 16.16 component left by 14 into 2.30: 1.0 becomes 2^30 and -1 raw
    // becomes -16384.
    G3DMatSetRows(rows, G3DVector(kFix, -1, 2), G3DVector(3, 4, 5), G3DVector(-kFix, 0, 1));
    EXPECT_EQ(rows.m[0][0], kOne30);
    EXPECT_EQ(rows.m[0][1], -(1 << 14));
    EXPECT_EQ(rows.m[2][0], -kOne30);
    G3DVector col;
    // GetColumn shifts each entry back right by 14, so column 1 recovers (-1, 4, 0).
    G3DMatGetColumn(col, rows, 1);
    ExpectVec(col, -1, 4, 0);
    G3DMatGetColumn(col, rows, 2);
    ExpectVec(col, 2, 5, 1);
    rows.m[1][0] = -1;   // entries shift right arithmetically
    G3DMatGetColumn(col, rows, 0);
    ExpectVec(col, kFix, -1, -kFix);
}

// ---- positions -------------------------------------------------------------

TEST_F(G3DMathTest, PositionArithmetic)
{
    // Components are 64-bit: an added vector is sign-extended, and G3DPosAddVec carries INT32_MAX
    // + 7 past 32 bits without wrapping.
    G3DPosition p(int64_t(1) << 40, -5, 0);
    p.Add(G3DVector(-1, -1, INT32_MIN));
    ExpectPos(p, (int64_t(1) << 40) - 1, -6, INT32_MIN);
    p += G3DVector(1, 6, 0);
    ExpectPos(p, int64_t(1) << 40, 0, INT32_MIN);
    p -= G3DPosition(int64_t(1) << 40, 1, -(int64_t(1) << 33));
    ExpectPos(p, 0, -1, (int64_t(1) << 33) + INT32_MIN);
    ExpectPos(G3DPosSub(G3DPosition(5, 6, 7), G3DPosition(1, 10, -7)), 4, -4, 14);
    ExpectPos(G3DPosAddVec(G3DPosition(5, 6, 7), G3DVector(-5, 0, INT32_MAX)), 0, 6, int64_t(INT32_MAX) + 7);
    p.SetVector(G3DVector(-1, 2, INT32_MIN));
    ExpectPos(p, -1, 2, INT32_MIN);
}

TEST_F(G3DMathTest, PositionIsWithinIsInclusive)
{
    // Each component must lie within -limit to limit, both ends included; INT64_MIN lies outside.
    const int64_t limit = 0x20000000;
    EXPECT_TRUE(G3DPosition(-limit, limit, 0).IsWithin(limit));
    EXPECT_FALSE(G3DPosition(0, -limit - 1, 0).IsWithin(limit));
    EXPECT_FALSE(G3DPosition(0, 0, limit + 1).IsWithin(limit));
    EXPECT_FALSE(G3DPosition(INT64_MIN, 0, 0).IsWithin(limit));
}

TEST_F(G3DMathTest, PositionRotateCutsEachProductTo32Bits)
{
    G3DMatrix m;
    G3DMatRotZ(m, 1024);
    // A quarter turn about z moves 1.0 on x over to y and leaves z at 5.
    G3DPosition p(kFix, 0, 5);
    p.Rotate(m);
    ExpectPos(p, 0, kFix, 5);
    // 8.0 * 2^32 is cut to its low 32 bits (0) after the shift.
    G3DMatIdentity(m);
    // Under the identity, 2^32 + 3 keeps only the 3 and -2^32 becomes 0, because each product is
    // cut to its low 32 bits.
    G3DPosition far((int64_t(1) << 32) + 3, -(int64_t(1) << 32), 0);
    far.Rotate(m);
    ExpectPos(far, 3, 0, 0);
}

TEST_F(G3DMathTest, PositionLength)
{
    // Lengths are 16.16 values in 64 bits: 100 raw gives 0, while 1.0 and 16384.0 come out exact.
    EXPECT_EQ(G3DPosition(0, 0, 0).Length(), 0);
    EXPECT_EQ(G3DPosition(100, 0, 0).Length(), 0);               // below 1/512
    EXPECT_EQ(G3DPosition(kFix, 0, 0).Length(), kFix);
    EXPECT_EQ(G3DPosition(0, -kFix, 0).Length(), kFix);
    EXPECT_EQ(G3DPosition(0x40000000, 0, 0).Length(), 0x40000000); // 16384.0 exactly
    const int64_t big = int64_t(40000) << 16;                       // the scaling path
    const int64_t l = G3DPosition(big, 0, 0).Length();
    EXPECT_NEAR(static_cast<double>(l), static_cast<double>(big), big / 1000.0);
    // 40000.0 takes the scaling path and reads 2620653568 against the true 2621440000, about 0.03%
    // short.
    EXPECT_EQ(l, 2620653568);
    const int64_t far = int64_t(1) << 50;                           // 2^34 world units
    // 2^50 on a single axis comes out exactly, sign dropped.
    EXPECT_EQ(G3DPosition(0, 0, -far).Length(), far);
    // Three components near 32768.0: the sum of squares needs all 64 bits unsigned.
    const int64_t c = int64_t(30000) << 16;
    EXPECT_NEAR(static_cast<double>(G3DPosition(c, c, c).Length()), 1.7320508 * c, c / 500.0);
}

TEST_F(G3DMathTest, PositionNormalize)
{
    G3DPosition zero(0, 0, 0);
    // Normalize returns the length it divided by; a length of 0 leaves the position untouched,
    // even at 5 raw units.
    EXPECT_EQ(zero.Normalize(), 0);
    ExpectPos(zero, 0, 0, 0);
    G3DPosition tiny(5, -5, 0);   // length 0: unchanged
    EXPECT_EQ(tiny.Normalize(), 0);
    ExpectPos(tiny, 5, -5, 0);
    G3DPosition p(0, -(int64_t(3) << 16), int64_t(4) << 16);
    const int64_t l = p.Normalize();
    EXPECT_EQ(l, 5 * kFix);
    // (0, -3.0, 4.0) has length 5.0 and divides to (0, -0.6, 0.8), truncated towards zero: -39321
    // and 52428.
    ExpectPos(p, 0, -39321, 52428);
    // Large components take the coarser forms: c < 2^55 divides (c << 8) by (L >> 8).
    G3DPosition q(int64_t(1) << 50, 0, 0);
    EXPECT_EQ(q.Normalize(), int64_t(1) << 50);
    ExpectPos(q, kFix, 0, 0);
    // 2^58 on two axes gives components near 0.7071 * 65536 = 46341, with opposite signs.
    G3DPosition r(int64_t(1) << 58, 0, -(int64_t(1) << 58));
    r.Normalize();
    EXPECT_NEAR(static_cast<double>(r.GetX()), 46341, 64);
    EXPECT_EQ(r.GetZ(), -r.GetX());   // large negative components mirror the positive forms
}

TEST_F(G3DMathTest, GetDirection)
{
    const G3DPosition origin(int64_t(7) << 16, 0, -(int64_t(1) << 36));
    G3DVector dir(1, 2, 3);
    int32_t dist = 99;
    // Equal positions succeed with a zero direction and a distance of 0.
    EXPECT_TRUE(G3DGetDirection(dir, dist, origin, origin));
    ExpectVec(dir, 0, 0, 0);
    EXPECT_EQ(dist, 0);

    // Exactly 16384.0 away: the limit is inclusive.
    G3DPosition at = origin;
    at.SetX(origin.GetX() + 0x40000000);
    EXPECT_TRUE(G3DGetDirection(dir, dist, origin, at));
    ExpectVec(dir, kFix, 0, 0);
    EXPECT_EQ(dist, 0x40000000);

    // 16400.0 away: fails, the direction is still written, the distance is not.
    at = origin;
    at.SetY(origin.GetY() - (int64_t(16400) << 16));
    dist = 99;
    dir.Set(1, 2, 3);
    // G3DGetDirection2 reports failure beyond 16384.0 yet still writes the normalized direction;
    // dist keeps its 99.
    EXPECT_FALSE(G3DGetDirection2(dir, dist, origin, at));
    ExpectVec(dir, 0, -65537, 0);   // the table root comes out a little short: 1074757632
    EXPECT_EQ(dist, 99);

    at = origin;
    at.SetZ(origin.GetZ() + (int64_t(3) << 16));
    at.SetX(origin.GetX() + (int64_t(4) << 16));
    // 4.0 on x and 3.0 on z give distance 5.0 and direction (0.8, 0, 0.6), truncated.
    EXPECT_TRUE(G3DGetDirection2(dir, dist, origin, at));
    EXPECT_EQ(dist, 5 * kFix);
    ExpectVec(dir, 52428, 0, 39321);
}

TEST_F(G3DMathTest, GetLeadDirection)
{
    const G3DPosition from(0, 0, 0);
    G3DVector dir(1, 2, 3);
    int32_t dist = 99;
    // A target 100.0 ahead moving sideways by 0.1 per tick is led by 125 ticks: 12.5 sideways.
    const G3DPosition to(0, 0, int64_t(100) << 16);
    const G3DVector velocity(kFix / 10, 0, 0);
    EXPECT_TRUE(G3DGetLeadDirection(dir, dist, from, to, velocity));
    G3DPosition led(0, 0, int64_t(100) << 16);
    // The lead time is the distance times 320 / 256 = 1.25, so 100.0 gives 125.0 ticks, and the
    // target is moved by velocity * 125.0 = 12.5 units sideways before normalizing.
    const int32_t k = static_cast<int32_t>((led.Length() * 320) >> 8);
    EXPECT_EQ(k, 125 * kFix);
    led += G3DVecScale(velocity, k);
    EXPECT_EQ(led.GetX(), (kFix / 10 * int64_t(125 * kFix)) >> 16);
    G3DPosition unit = led;
    const int64_t ledLength = unit.Normalize();
    // The distance and direction written are those of the led offset after normalizing.
    EXPECT_EQ(dist, static_cast<int32_t>(ledLength));
    ExpectVec(dir, static_cast<int32_t>(unit.GetX()), 0, static_cast<int32_t>(unit.GetZ()));
    EXPECT_GT(dir.GetX(), 0);

    // Beyond 16384.0: nothing is written.
    dir.Set(1, 2, 3);
    dist = 99;
    // A target beyond 16384.0 fails before anything is written.
    EXPECT_FALSE(G3DGetLeadDirection(dir, dist, from, G3DPosition(0, int64_t(16500) << 16, 0), velocity));
    ExpectVec(dir, 1, 2, 3);
    EXPECT_EQ(dist, 99);

    // Within range, but the led point is not: the direction is written, the distance not.
    // 16000.0 ahead moving 0.5 per tick: led by 1.25 times the table length (1048526848)
    // to 1703905280, whose table length is 1703673856.
    EXPECT_FALSE(G3DGetLeadDirection(dir, dist, from, G3DPosition(0, int64_t(16000) << 16, 0),
                                     G3DVector(0, kFix / 2, 0)));
    ExpectVec(dir, 0, 65544, 0);
    EXPECT_EQ(dist, 99);
}

} // namespace
