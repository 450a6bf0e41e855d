// The RGB565 pixel operations against their check values and against the
// per-channel model, exhaustively where the domain is small.
#include "base/core/cvpixelops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// The vector forms, lane by lane, against the channel model (this test program is
// built for the baseline instruction set; the x86-64-v3 build of the same forms
// is checked through its blitter loops).
TEST(PixelOps, VectorFormsMatchTheChannelModel)
{
    PairGen gen;
    constexpr int kLanes = CV_PIXEL_LANES;
    for (int i = 0; i < 40000; ++i) {
        uint16_t s[kLanes], d[kLanes], a[kLanes], out[kLanes];
        for (int k = 0; k < kLanes; ++k) {
            s[k] = gen.Next();
            d[k] = gen.Next();
            a[k] = uint16_t((i * kLanes + k) % 33);
        }
        // Some black operands for lighten and darken.
        if (i % 4 == 0) s[i % kLanes] = 0;
        const CvPixels vs = CvLoadPixels(s), vd = CvLoadPixels(d), va = CvLoadPixels(a);
        CvStorePixels(out, CvBlendLanes(vs, vd, va));
        for (int k = 0; k < kLanes; ++k) ASSERT_EQ(out[k], blitref::Blend(s[k], d[k], a[k])) << std::hex << s[k] << " " << d[k];
        CvStorePixels(out, CvScaleLanes(vs, va));
        for (int k = 0; k < kLanes; ++k) ASSERT_EQ(out[k], blitref::Scale(s[k], a[k]));
        CvStorePixels(out, CvHalfSumLanes(vs, vd));
        for (int k = 0; k < kLanes; ++k) ASSERT_EQ(out[k], blitref::HalfSum(s[k], d[k]));
        CvStorePixels(out, CvLightenLanes(vd, vs));
        for (int k = 0; k < kLanes; ++k) ASSERT_EQ(out[k], blitref::Lighten(d[k], s[k])) << std::hex << d[k] << " " << s[k];
        CvStorePixels(out, CvDarkenLanes(vd, vs));
        for (int k = 0; k < kLanes; ++k) ASSERT_EQ(out[k], blitref::Darken(d[k], s[k])) << std::hex << d[k] << " " << s[k];
    }
}

// The row operations over every length up to a few vectors (whole vectors and
// the rest), against the one-pixel operations.
TEST(PixelOps, RowOperationsMatchThePixelOperations)
{
    PairGen gen;
    for (size_t n = 0; n <= 3 * CV_PIXEL_LANES + 3; ++n) {
        for (uint32_t a : {0u, 1u, 13u, 31u, 32u, 40u}) {
            const uint16_t colour = gen.Next();
            std::vector<uint16_t> row(n + 1), blend, lighten, darken;
            for (auto& p : row) p = gen.Next();
            blend = lighten = darken = row;
            CvBlendColorRow565(blend.data(), n, colour, a);
            CvLightenColorRow565(lighten.data(), n, colour);
            CvDarkenColorRow565(darken.data(), n, colour);
            for (size_t k = 0; k < n; ++k) {
                ASSERT_EQ(blend[k], CvBlend565(colour, row[k], a)) << n << " " << a;
                ASSERT_EQ(lighten[k], CvLighten565(row[k], colour));
                ASSERT_EQ(darken[k], CvDarken565(row[k], colour));
            }
            // Nothing past the row is touched.
            ASSERT_EQ(blend[n], row[n]);
            ASSERT_EQ(lighten[n], row[n]);
            ASSERT_EQ(darken[n], row[n]);
        }
    }
}

}  // namespace
