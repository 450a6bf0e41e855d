// The high-quality zoomed blitter loop (four samples averaged).
// Included only by its two row files, one per kernel table.
#pragma once

#include "base/core/cvblitloops.h"

namespace {

// The averaged colours of four samples: red and green rounded down, blue to the
// nearest; s0 alone where one of the other three is the colour key.
inline CvPixels Average4(CvPixels s0, CvPixels s1, CvPixels s2, CvPixels s3)
{
    const auto keyed = (s1 == CV_COLORKEY) | (s2 == CV_COLORKEY) | (s3 == CV_COLORKEY);
    const CvPixels r = (((s0 >> 11) + (s1 >> 11) + (s2 >> 11) + (s3 >> 11)) >> 2) << 11;
    const CvPixels g = ((((s0 >> 5) & 0x3F) + ((s1 >> 5) & 0x3F) + ((s2 >> 5) & 0x3F) + ((s3 >> 5) & 0x3F)) >> 2) << 5;
    const CvPixels b = ((s0 & 0x1F) + (s1 & 0x1F) + (s2 & 0x1F) + (s3 & 0x1F) + 2) >> 2;
    return keyed ? s0 : (r | g | b);
}

// High-quality zoom: four samples per target pixel, S0 and S1 half a step apart
// in the row, S2 and S3 below them by the whole rows in half a step. Samples
// beyond the last column or row of the phase take the last one. The colour key
// is tested on S0; the alpha is the rounded mean of the four samples' alphas.
// The two columns of every target pixel are worked out once per stretch of the
// target (ZoomColumns) and serve every row.
template <uint32_t Sel>
struct ZoomedHQLoop {
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const int32_t n = job.Right - job.Left;
        const uint32_t step = job.Step;
        const uint32_t half = step / 2;
        const uint32_t rowsInHalf = half >> 10;
        const uint32_t lastRow = static_cast<uint32_t>(job.SizeY - 1);
        const uint32_t firstColumn = static_cast<uint32_t>((static_cast<uint64_t>(job.Left - job.X0) * step) >> 10);
        const int32_t lastColumn = static_cast<int32_t>(static_cast<uint32_t>(job.SizeX - 1) - firstColumn);
        const int64_t limit = static_cast<int64_t>(job.SizeX) - firstColumn;
        const CvPixels sprite = CvSplat(static_cast<uint16_t>(job.Alpha));
        ZoomColumns left, right;
        uint16_t s[4][kChunk];
        uint8_t p[4][kChunk];
        uint16_t mean[kChunk], alpha[kChunk];
        for (int32_t k0 = 0; k0 < n; k0 += kChunk) {
            const int32_t m = Smaller(kChunk, n - k0);
            left.Fill(step, k0, m, limit);
            right.Fill(step, k0, m, limit, half, lastColumn);
            // Whole vectors are averaged; the lanes past m hold zeros.
            const int32_t padded = (m + kLanes - 1) / kLanes * kLanes;
            for (int32_t i = m; i < padded; ++i) {
                for (int j = 0; j < 4; ++j) {
                    s[j][i] = 0;
                    p[j][i] = 0;
                }
            }
            for (int32_t y = job.Top; y < job.Bottom; ++y) {
                const uint32_t r0 = static_cast<uint32_t>((static_cast<uint64_t>(y - job.Y0) * step) >> 10);
                uint32_t r1 = r0 + rowsInHalf;
                if (r1 > lastRow) r1 = lastRow;
                const ptrdiff_t row0 =
                    static_cast<ptrdiff_t>(job.PhaseOffset) + static_cast<ptrdiff_t>(r0) * job.Width + firstColumn;
                const ptrdiff_t row1 =
                    static_cast<ptrdiff_t>(job.PhaseOffset) + static_cast<ptrdiff_t>(r1) * job.Width + firstColumn;
                const uint8_t* plane0 = Op::kUsesPlane ? job.pAlpha + row0 : nullptr;
                const uint8_t* plane1 = Op::kUsesPlane ? job.pAlpha + row1 : nullptr;
#if defined(__SSSE3__)
                left.Gather<Op::kUsesPlane>(job.pPixels + row0, plane0, m, s[0], p[0]);
                right.Gather<Op::kUsesPlane>(job.pPixels + row0, plane0, m, s[1], p[1]);
                left.Gather<Op::kUsesPlane>(job.pPixels + row1, plane1, m, s[2], p[2]);
                right.Gather<Op::kUsesPlane>(job.pPixels + row1, plane1, m, s[3], p[3]);
#else
                // Without a shuffle one pass takes the four samples of a pixel, its two
                // columns worked out once.
                const uint16_t* src0 = job.pPixels + row0;
                const uint16_t* src1 = job.pPixels + row1;
                uint32_t sum = left.firstSum;
                for (int32_t i = 0; i < m; ++i, sum += step) {
                    const uint32_t c0 = sum >> 10;
                    const uint32_t c1 = Smaller(static_cast<int32_t>((sum + half) >> 10), lastColumn);
                    s[0][i] = src0[c0];
                    s[1][i] = src0[c1];
                    s[2][i] = src1[c0];
                    s[3][i] = src1[c1];
                    if constexpr (Op::kUsesPlane) {
                        p[0][i] = plane0[c0];
                        p[1][i] = plane0[c1];
                        p[2][i] = plane1[c0];
                        p[3][i] = plane1[c1];
                    }
                }
#endif
                for (int32_t i = 0; i < padded; i += kLanes) {
                    CvStorePixels(mean + i, Average4(CvLoadPixels(s[0] + i), CvLoadPixels(s[1] + i),
                                                     CvLoadPixels(s[2] + i), CvLoadPixels(s[3] + i)));
                    if constexpr (Op::kUsesPlane) {
                        const CvPixels a = Op::Alpha(sprite, CvLoadAlphaBytes(p[0] + i)) +
                                           Op::Alpha(sprite, CvLoadAlphaBytes(p[1] + i)) +
                                           Op::Alpha(sprite, CvLoadAlphaBytes(p[2] + i)) +
                                           Op::Alpha(sprite, CvLoadAlphaBytes(p[3] + i));
                        CvStorePixels(alpha + i, (a + 2) >> 2);
                    }
                }
                MixRow<Sel, uint16_t>(TargetRow(job, y) + job.Left + k0, mean, s[0], alpha, job.Alpha, m);
            }
        }
    }
};

}  // namespace
