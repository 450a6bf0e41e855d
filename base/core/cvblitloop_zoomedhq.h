// The high-quality zoomed blitter loop (four samples averaged).
// Included only by its two row files, one per kernel table.
#pragma once

#include "base/core/cvblitloops.h"

namespace {

// The averaged colours of four samples: red and green rounded down, blue to the
// nearest; s0 alone where one of the other three is the colour key. (The sums of
// the red fields shifted down and of the green fields in place fit 16 bits; each
// is brought to its place and cut by one mask.)
inline CvPixels Average4(CvPixels s0, CvPixels s1, CvPixels s2, CvPixels s3)
{
    const auto keyed = (s1 == CV_COLORKEY) | (s2 == CV_COLORKEY) | (s3 == CV_COLORKEY);
    const CvPixels r = (((s0 >> 11) + (s1 >> 11) + (s2 >> 11) + (s3 >> 11)) << 9) & 0xF800;
    const CvPixels g = (((s0 & 0x07E0) + (s1 & 0x07E0) + (s2 & 0x07E0) + (s3 & 0x07E0)) >> 2) & 0x07E0;
    const CvPixels b = ((s0 & 0x1F) + (s1 & 0x1F) + (s2 & 0x1F) + (s3 & 0x1F) + 2) >> 2;
    return keyed ? s0 : (r | g | b);
}

#if defined(__AVX2__)
// The steps of sixteen target pixels of a stretch (kChunk pixels) whose samples
// can be taken by byte shuffles: in each half (eight pixels) the left and right
// columns lie within eight (one load) or sixteen (two loads) source pixels of the
// half's first left column, with that many pixels readable there. Both halves'
// loads of a source row go into the two 128-bit halves of one vector, and both
// columns' samples, and their alphas (already widened to 16 bits), come from the
// same loads. Other steps take their samples one pixel at a time.
struct SampleSteps {
    static constexpr int32_t kSteps = kChunk / 16;
    uint8_t loads[kSteps];  // 0: one pixel at a time, else the loads of a row
    int32_t twoLoadRun = 0;  // the leading steps that take two loads each (zooming out)
    int32_t first[kSteps][2];
    __m256i leftLow[kSteps], leftHigh[kSteps], rightLow[kSteps], rightHigh[kSteps];
    __m256i leftAlpha[kSteps], rightAlpha[kSteps];

    __attribute__((noinline)) void Fill(const ZoomColumns& left, const ZoomColumns& right, int32_t m, int64_t limit)
    {
        twoLoadRun = 0;
        for (int32_t u = 0; u < kSteps; ++u) {
            const int32_t i0 = u * 16;
            loads[u] = 0;
            if (i0 + 16 > m) continue;
            int32_t span = 0;
            bool room8 = true, room16 = true;
            for (int h = 0; h < 2; ++h) {
                const int32_t c0 = left.column[i0 + 8 * h];
                first[u][h] = c0;
                for (int32_t j = 0; j < 8; ++j) {
                    const int32_t last = right.column[i0 + 8 * h + j] - c0;
                    span = last > span ? last : span;
                }
                room8 &= c0 + 8 <= limit;
                room16 &= c0 + 16 <= limit;
            }
            if (span < 8 && room8) loads[u] = 1;
            else if (span < 16 && room16) loads[u] = 2;
            if (loads[u] == 2 && twoLoadRun == u) ++twoLoadRun;
            if (!loads[u]) continue;
            alignas(32) uint8_t order[6][32];
            for (int32_t j = 0; j < 16; ++j) {
                const int32_t h = j / 8, byte = 16 * h + 2 * (j % 8);
                const int32_t at[2] = {left.column[i0 + j] - first[u][h], right.column[i0 + j] - first[u][h]};
                for (int k = 0; k < 2; ++k) {
                    const bool inLow = at[k] < 8;
                    const uint8_t low = inLow ? static_cast<uint8_t>(2 * at[k]) : 0x80;
                    const uint8_t high = inLow ? 0x80 : static_cast<uint8_t>(2 * (at[k] - 8));
                    order[2 * k][byte] = low;
                    order[2 * k][byte + 1] = inLow ? static_cast<uint8_t>(low + 1) : 0x80;
                    order[2 * k + 1][byte] = high;
                    order[2 * k + 1][byte + 1] = inLow ? 0x80 : static_cast<uint8_t>(high + 1);
                    order[4 + k][byte] = static_cast<uint8_t>(at[k]);
                    order[4 + k][byte + 1] = 0x80;  // the alpha's high byte: zero
                }
            }
            const auto load = [&](int k) { return _mm256_load_si256(reinterpret_cast<const __m256i*>(order[k])); };
            leftLow[u] = load(0);
            leftHigh[u] = load(1);
            rightLow[u] = load(2);
            rightHigh[u] = load(3);
            leftAlpha[u] = load(4);
            rightAlpha[u] = load(5);
        }
    }

    // The loads of step u from a row, offset pixels (or alpha bytes) on: the first
    // half's in the low 128 bits, the second half's in the high.
    template <typename T>
    inline __m256i Load(const T* row, int32_t u, int32_t offset) const
    {
        return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(row + first[u][1] + offset),
                                   reinterpret_cast<const __m128i*>(row + first[u][0] + offset));
    }
    // Eight alpha bytes of each half (a step of one load may read no further).
    inline __m256i LoadAlphas8(const uint8_t* row, int32_t u) const
    {
        return _mm256_set_m128i(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[u][1])),
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + first[u][0])));
    }
};
#endif

// High-quality zoom: four samples per target pixel, S0 and S1 half a step apart
// in the row, S2 and S3 below them by the whole rows in half a step. Samples
// beyond the last column or row of the phase take the last one. The colour key
// is tested on S0; the alpha is the rounded mean of the four samples' alphas.
// The two columns of every target pixel are worked out once per stretch of the
// target (ZoomColumns) and serve every row.
// What every row of a high-quality zoomed draw shares: the step and half a step,
// the first visible column and the limits of the columns, and the two source rows
// of each target row.
struct HqPlacement {
    int32_t n;
    uint32_t step, half, rowsInHalf, lastRow, firstColumn;
    int32_t lastColumn;  // the last column of the phase, from the first visible one
    int64_t limit;       // the columns readable from the first visible one

    explicit HqPlacement(const CVBLITJOB& job)
        : n(job.Right - job.Left), step(job.Step), half(job.Step / 2), rowsInHalf(half >> 10),
          lastRow(static_cast<uint32_t>(job.SizeY - 1)),
          firstColumn(static_cast<uint32_t>((static_cast<uint64_t>(job.Left - job.X0) * step) >> 10)),
          lastColumn(static_cast<int32_t>(static_cast<uint32_t>(job.SizeX - 1) - firstColumn)),
          limit(static_cast<int64_t>(job.SizeX) - firstColumn)
    {
    }

    // The indexes of the first visible pixel of target row y's two source rows.
    void Rows(const CVBLITJOB& job, int32_t y, ptrdiff_t& row0, ptrdiff_t& row1) const
    {
        const uint32_t r0 = static_cast<uint32_t>((static_cast<uint64_t>(y - job.Y0) * step) >> 10);
        const uint32_t r1 = r0 + rowsInHalf > lastRow ? lastRow : r0 + rowsInHalf;
        row0 = static_cast<ptrdiff_t>(job.PhaseOffset) + static_cast<ptrdiff_t>(r0) * job.Width + firstColumn;
        row1 = static_cast<ptrdiff_t>(job.PhaseOffset) + static_cast<ptrdiff_t>(r1) * job.Width + firstColumn;
    }
};

template <uint32_t Sel>
struct ZoomedHQLoop {
#if defined(__AVX2__)
    // Sixteen target pixels a step: their four samples (and alphas) straight into
    // vectors, averaged, mixed and stored; a step at the end of a stretch works on
    // copies of the target so that nothing beyond the row is written.
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const HqPlacement at(job);
        const auto& [n, step, half, rowsInHalf, lastRow, firstColumn, lastColumn, limit] = at;
        SampleSteps steps;
        ZoomColumns left, right;
        const CvPixels sprite = CvSplat(static_cast<uint16_t>(job.Alpha));
        uint16_t copy[kLanes] = {};  // the target of a step at the end of a stretch
        for (int32_t k0 = 0; k0 < n; k0 += kChunk) {
            const int32_t m = Smaller(kChunk, n - k0);
            left.Fill(step, k0, m, limit, 0, INT32_MAX, false);
            right.Fill(step, k0, m, limit, half, lastColumn, false);
            steps.Fill(left, right, m, limit);
            for (int32_t y = job.Top; y < job.Bottom; ++y) {
                ptrdiff_t row0, row1;
                at.Rows(job, y, row0, row1);
                const uint16_t* src0 = job.pPixels + row0;
                const uint16_t* src1 = job.pPixels + row1;
                const uint8_t* plane0 = Op::kUsesPlane ? job.pAlpha + row0 : nullptr;
                const uint8_t* plane1 = Op::kUsesPlane ? job.pAlpha + row1 : nullptr;
                uint16_t* dst = TargetRow(job, y) + job.Left + k0;
                // One step of count (at most kLanes) pixels from i with the given loads
                // (0: one pixel at a time); inlined for the leading steps of two loads,
                // the other whole steps and the part one at the end.
                const auto run = [&](int32_t i, int32_t count, int32_t loads) __attribute__((always_inline)) {
                    const int32_t u = i / kLanes;
                    CvPixels s0, s1, s2, s3, a = sprite;
                    if (count == kLanes && loads) {
                        const bool two = loads == 2;
                        // The left and right samples of a source row.
                        const auto take = [&](const uint16_t* row, CvPixels& l, CvPixels& r) {
                            const __m256i p = steps.Load(row, u, 0);
                            __m256i ll = _mm256_shuffle_epi8(p, steps.leftLow[u]);
                            __m256i rr = _mm256_shuffle_epi8(p, steps.rightLow[u]);
                            if (two) {
                                const __m256i q = steps.Load(row, u, 8);
                                ll = _mm256_or_si256(ll, _mm256_shuffle_epi8(q, steps.leftHigh[u]));
                                rr = _mm256_or_si256(rr, _mm256_shuffle_epi8(q, steps.rightHigh[u]));
                            }
                            l = reinterpret_cast<CvPixels>(ll);
                            r = reinterpret_cast<CvPixels>(rr);
                        };
                        take(src0, s0, s1);
                        take(src1, s2, s3);
                        if constexpr (Op::kUsesPlane) {
                            const __m256i q0 = two ? steps.Load(plane0, u, 0) : steps.LoadAlphas8(plane0, u);
                            const __m256i q1 = two ? steps.Load(plane1, u, 0) : steps.LoadAlphas8(plane1, u);
                            const auto pick = [&](__m256i q, __m256i order) {
                                return Op::Alpha(sprite, reinterpret_cast<CvPixels>(_mm256_shuffle_epi8(q, order)));
                            };
                            a = pick(q0, steps.leftAlpha[u]) + pick(q0, steps.rightAlpha[u]) +
                                pick(q1, steps.leftAlpha[u]) + pick(q1, steps.rightAlpha[u]);
                        }
                    } else {
                        uint16_t t[4][kLanes] = {};
                        uint8_t q[4][kLanes] = {};
                        for (int32_t j = 0; j < count; ++j) {
                            const int32_t c0 = left.column[i + j], c1 = right.column[i + j];
                            t[0][j] = src0[c0];
                            t[1][j] = src0[c1];
                            t[2][j] = src1[c0];
                            t[3][j] = src1[c1];
                            if constexpr (Op::kUsesPlane) {
                                q[0][j] = plane0[c0];
                                q[1][j] = plane0[c1];
                                q[2][j] = plane1[c0];
                                q[3][j] = plane1[c1];
                            }
                        }
                        s0 = CvLoadPixels(t[0]);
                        s1 = CvLoadPixels(t[1]);
                        s2 = CvLoadPixels(t[2]);
                        s3 = CvLoadPixels(t[3]);
                        if constexpr (Op::kUsesPlane) {
                            a = Op::Alpha(sprite, CvLoadAlphaBytes(q[0])) + Op::Alpha(sprite, CvLoadAlphaBytes(q[1])) +
                                Op::Alpha(sprite, CvLoadAlphaBytes(q[2])) + Op::Alpha(sprite, CvLoadAlphaBytes(q[3]));
                        }
                    }
                    if constexpr (Op::kUsesPlane) a = (a + 2) >> 2;
                    else a = Op::Alpha(sprite, sprite);
                    const CvPixels mean = Average4(s0, s1, s2, s3);
                    uint16_t* out = dst + i;
                    if (count < kLanes) {
                        std::memcpy(copy, out, static_cast<size_t>(count) * sizeof(uint16_t));
                        out = copy;
                    }
                    const CvPixels d = CvLoadPixels(out);
                    CvPixels mixed = Op::Mix(mean, d, a);
                    if constexpr (Op::kKey) mixed = s0 == CV_COLORKEY ? d : mixed;
                    CvStorePixels(out, mixed);
                    if (count < kLanes) std::memcpy(dst + i, copy, static_cast<size_t>(count) * sizeof(uint16_t));
                };
                int32_t i = 0;
                for (; i < steps.twoLoadRun * kLanes; i += kLanes) run(i, kLanes, 2);
                for (; i + kLanes <= m; i += kLanes) run(i, kLanes, steps.loads[i / kLanes]);
                if (i < m) run(i, m - i, 0);
            }
        }
    }
#else
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const HqPlacement at(job);
        const auto& [n, step, half, rowsInHalf, lastRow, firstColumn, lastColumn, limit] = at;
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
                ptrdiff_t row0, row1;
                at.Rows(job, y, row0, row1);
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
#endif
};

}  // namespace
