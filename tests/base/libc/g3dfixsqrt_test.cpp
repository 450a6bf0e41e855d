/*
 * Pins G3DFixSqrtFast, a 16.16 fixed-point square root. Negative inputs give 0, and zero gives 181
 * rather than 0. Exact squares come out slightly high: 25.0 gives 327872, not 327680. A sweep over
 * growing inputs keeps each result within 4 % of the true root and checks the step across the
 * 255/256 boundary.
 */
#include "base/libc/g3dfixsqrt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(FixSqrtFast, TiersReadTheHalfStepTable)
{
    struct Case {
        int32_t x;
        int32_t root;
    };
    const Case cases[] = {
        {-1, 0},           {INT_MIN, 0},        {0, 181},            {1, 313},
        {255, 4091},       {256, 4156},         {65535, 65528},      {65536, 66496},
        {25 << 16, 327872}, {(1 << 24) - 1, 1048448}, {1 << 24, 1063936}, {INT_MAX, 11860992},
    };
    for (const Case& c : cases) EXPECT_EQ(G3DFixSqrtFast(c.x), c.root) << c.x;
}

TEST(FixSqrtFast, StaysCloseToTheTrueRootAcrossTiers)
{
    // x grows by ×3 + 7 from 256, reaching several tiers in a few steps. The loop stops before the
    // next step could pass INT_MAX.
    for (int32_t x = 1 << 8; x > 0 && x < INT_MAX / 3; x = x * 3 + 7) {
        double exact = std::sqrt(static_cast<double>(x) * 65536.0);
        double root = G3DFixSqrtFast(x);
        EXPECT_NEAR(root / exact, 1.0, 0.04) << x;
    }
    // Neighbours across the first tier boundary differ by less than 2 %.
    EXPECT_LT(std::abs(G3DFixSqrtFast(256) - G3DFixSqrtFast(255)), G3DFixSqrtFast(255) / 50);
}

}  // namespace
