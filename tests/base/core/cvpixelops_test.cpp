// The RGB565 pixel operations against their check values and against the
// per-channel model, exhaustively where the domain is small.
#include "base/core/cvpixelops.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "blitreference.h"

namespace {

// A fixed pseudo-random sequence of pixel pairs (no library generator).
struct PairGen {
    uint32_t state = 12345;
    uint16_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return uint16_t(state >> 16);
    }
};

TEST(PixelOps, CheckValues)
{
    EXPECT_EQ(CvLighten565(0xFFFF, 0xFFFF), 0xF7DE);
    EXPECT_EQ(CvBlend565(0xFFFF, 0x0000, 16), 0x7BEF);
    EXPECT_EQ(CvHalfSum565(0xFFFF, 0x0000), 0x7BEF);
    EXPECT_EQ(CvBlend565(0x1234, 0xABCD, 32), 0x1234);
    EXPECT_EQ(CvBlend565(0x1234, 0xABCD, 0), 0xABCD);
    EXPECT_EQ(CvScale565(0xFFFF, 0), 0);
    EXPECT_EQ(CvScale565(0xFFFF, 16), 0x7BEF);
    EXPECT_EQ(CvScale565(0xABCD, 32), 0xABCD);
    EXPECT_EQ(CvPixelBrightness(0xFFFF), 248u + 252u + 248u);
    EXPECT_EQ(CvPixelBrightness(0x0000), 0u);
}

TEST(PixelOps, SpreadFormRoundTrips)
{
    for (uint32_t p = 0; p <= 0xFFFF; ++p) ASSERT_EQ(CvPack565(CvSpread565(p)), p);
}

TEST(PixelOps, DarkenBySelfIsBlackAndBlackLeavesEveryBit)
{
    for (uint32_t d = 0; d <= 0xFFFF; ++d) {
        const uint16_t p = uint16_t(d);
        ASSERT_EQ(CvDarken565(p, p), 0) << std::hex << d;
        ASSERT_EQ(CvLighten565(p, 0), p);
        ASSERT_EQ(CvDarken565(p, 0), p);
    }
}

// Alphas above 32 count as opaque; callers hand over sprite alphas up to 48.
TEST(PixelOps, AlphaAboveOpaqueCopiesTheSource)
{
    for (uint32_t a : {33u, 40u, 48u, 64u, 255u}) {
        EXPECT_EQ(CvBlend565(0x1234, 0xABCD, a), 0x1234) << a;
        EXPECT_EQ(CvScale565(0x1234, a), 0x1234) << a;
    }
}

TEST(PixelOps, MatchTheChannelModelOnRandomPairs)
{
    PairGen gen;
    for (int i = 0; i < 200000; ++i) {
        const uint16_t s = gen.Next(), d = gen.Next();
        ASSERT_EQ(CvHalfSum565(s, d), blitref::HalfSum(s, d));
        ASSERT_EQ(CvLighten565(d, s), blitref::Lighten(d, s)) << std::hex << d << " " << s;
        ASSERT_EQ(CvDarken565(d, s), blitref::Darken(d, s)) << std::hex << d << " " << s;
        const uint32_t a = uint32_t(i % 34);
        ASSERT_EQ(CvBlend565(s, d, a), blitref::Blend(s, d, a)) << std::hex << s << " " << d << " " << a;
        ASSERT_EQ(CvScale565(s, a), blitref::Scale(s, a));
    }
}

// Every channel value of one operand against every channel value of the other,
// one channel at a time (the others at their extremes), so carries and borrows
// between channels are covered exhaustively.
TEST(PixelOps, LightenAndDarkenChannelByChannel)
{
    const uint16_t shifts[3] = {11, 5, 0};
    const uint16_t maxima[3] = {31, 63, 31};
    for (int ch = 0; ch < 3; ++ch) {
        for (uint16_t others : {uint16_t(0), uint16_t(0xFFFF)}) {
            const uint16_t rest = others & uint16_t(~(maxima[ch] << shifts[ch]));
            for (uint16_t x = 0; x <= maxima[ch]; ++x) {
                for (uint16_t y = 0; y <= maxima[ch]; ++y) {
                    const uint16_t d = rest | uint16_t(x << shifts[ch]);
                    const uint16_t t = rest | uint16_t(y << shifts[ch]);
                    ASSERT_EQ(CvLighten565(d, t), blitref::Lighten(d, t));
                    ASSERT_EQ(CvDarken565(d, t), blitref::Darken(d, t));
                }
            }
        }
    }
}

}  // namespace
