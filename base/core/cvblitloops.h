// The blitter pixel loops: one template per geometry, instantiated for every
// supported selector. The selector is resolved at compile time, so no flag is
// tested per pixel. Every geometry ends in the same vector row operation
// (MixRow): the unscaled loop hands it the bitmap row, the zoomed, high-quality
// and turned loops first gather the row's source pixels (and alphas) into short
// buffers.
//
// Included only by the kernel table files (cvblitkernels.cpp for the baseline
// instruction set, cvblitkernels_v3.cpp for x86-64-v3): everything here has
// internal linkage, so each table keeps the code compiled for its own target.
// For the same reason it uses no library template that would be shared.
#pragma once

#include "base/core/cvblitkernels.h"
#include "base/core/cvpixelops.h"
#include "base/sprites/bitmap/cvbitmap.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSSE3__)
#include <immintrin.h>
#endif

namespace {

constexpr int32_t kLanes = CV_PIXEL_LANES;
// Pixels gathered per pass of the scaled and turned loops (a whole number of vectors).
constexpr int32_t kChunk = 256;
static_assert(kChunk % kLanes == 0);

// The per-pixel operation of a selector, on a vector of pixels.
template <uint32_t Sel>
struct PixelOp {
    static constexpr uint32_t kAlphaMode = Sel & 7;  // 0 none, 1 layer, 2 pixel, 3 both, 4 semi
    static constexpr bool kKey = (Sel & CV_SEL_TRANS_COLOR) != 0;
    static constexpr uint32_t kBlend = Sel & (CV_SEL_LIGHTEN | CV_SEL_DARKEN);
    static constexpr bool kUsesPlane = kAlphaMode == 2 || kAlphaMode == 3;
    static constexpr bool kMixes = kAlphaMode != 0 || kBlend != 0;

    // The alphas of source pixels from the sprite alpha and their plane bytes
    // (not yet limited to 32).
    static inline CvPixels Alpha(CvPixels sprite, CvPixels plane)
    {
        if constexpr (kAlphaMode == 1) return sprite;
        else if constexpr (kAlphaMode == 2) return plane;
        else if constexpr (kAlphaMode == 3) return (plane * sprite) >> 5;
        else return CvSplat(CV_ALPHA_OPAQUE);
    }

    // The new destination from source s, destination d and alpha a.
    static inline CvPixels Mix(CvPixels s, CvPixels d, CvPixels a)
    {
        if constexpr (kAlphaMode == 1 || kAlphaMode == 2 || kAlphaMode == 3) a = CvMinLanes(a, CvSplat(CV_ALPHA_OPAQUE));
        if constexpr (kBlend == 0) {
            if constexpr (kAlphaMode == 0) return s;
            else if constexpr (kAlphaMode == 4) return CvHalfSumLanes(s, d);
            else return CvBlendLanes(s, d, a);
        } else {
            CvPixels t;
            if constexpr (kAlphaMode == 0) t = s;
            else if constexpr (kAlphaMode == 4) t = CvHalfSumLanes(s, d);
            else t = CvScaleLanes(s, a);
            if constexpr (kBlend == CV_SEL_LIGHTEN) return CvLightenLanes(d, t);
            else return CvDarkenLanes(d, t);
        }
    }
};

// One vector of a row. The alphas come from the sprite alpha alone, from plane
// bytes (AlphaT uint8_t, resolved by the selector) or already resolved (AlphaT
// uint16_t). The colour key is tested on key[], which is src[] except for the
// high-quality zoom, and keeps the destination (a select, not a branch).
template <uint32_t Sel, typename AlphaT>
inline void MixVector(uint16_t* dst, const uint16_t* src, const uint16_t* key, const AlphaT* alpha, CvPixels sprite)
{
    using Op = PixelOp<Sel>;
    const CvPixels s = CvLoadPixels(src);
    const CvPixels d = CvLoadPixels(dst);
    CvPixels a = sprite;
    if constexpr (Op::kUsesPlane) {
        if constexpr (sizeof(AlphaT) == 1) a = Op::Alpha(sprite, CvLoadAlphaBytes(alpha));
        else a = CvLoadPixels(alpha);
    } else {
        a = Op::Alpha(sprite, sprite);
    }
    CvPixels m = Op::Mix(s, d, a);
    if constexpr (Op::kKey) m = CvLoadPixels(key) == CV_COLORKEY ? d : m;
    CvStorePixels(dst, m);
}

// The selector's operation over n pixels of a row; the last partial vector runs
// on copies so that nothing beyond the row is read or written. Inlined into every
// loop, so that each keeps the form the compiler makes for its own arguments.
template <uint32_t Sel, typename AlphaT>
__attribute__((always_inline)) inline void MixRow(uint16_t* dst, const uint16_t* src, const uint16_t* key, const AlphaT* alpha, uint32_t spriteAlpha,
            int32_t n)
{
    constexpr bool kPlane = PixelOp<Sel>::kUsesPlane;
    const CvPixels sprite = CvSplat(static_cast<uint16_t>(spriteAlpha));
    int32_t k = 0;
    for (; k + kLanes <= n; k += kLanes)
        MixVector<Sel, AlphaT>(dst + k, src + k, key + k, kPlane ? alpha + k : nullptr, sprite);
    if (k == n) return;
    const size_t rest = static_cast<size_t>(n - k);
    uint16_t s[kLanes] = {}, kk[kLanes] = {}, d[kLanes] = {};
    AlphaT a[kLanes] = {};
    std::memcpy(s, src + k, rest * sizeof(uint16_t));
    std::memcpy(kk, key + k, rest * sizeof(uint16_t));
    std::memcpy(d, dst + k, rest * sizeof(uint16_t));
    if constexpr (kPlane) std::memcpy(a, alpha + k, rest * sizeof(AlphaT));
    MixVector<Sel, AlphaT>(d, s, kk, a, sprite);
    std::memcpy(dst + k, d, rest * sizeof(uint16_t));
}

inline uint16_t* TargetRow(const CVBLITJOB& job, int32_t y)
{
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(job.pTarget) +
                                       static_cast<ptrdiff_t>(y) * job.Stride);
}

inline int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }

// Unscaled: target (X, Y) takes phase pixel (X - X0, Y - Y0).
template <uint32_t Sel>
struct NormalLoop {
    static void Run(const CVBLITJOB& job)
    {
        const int32_t n = job.Right - job.Left;
        for (int32_t y = job.Top; y < job.Bottom; ++y) {
            const ptrdiff_t index = static_cast<ptrdiff_t>(job.PhaseOffset) +
                                    static_cast<ptrdiff_t>(y - job.Y0) * job.Width + (job.Left - job.X0);
            const uint16_t* src = job.pPixels + index;
            uint16_t* dst = TargetRow(job, y) + job.Left;
            if constexpr (Sel == 0) {
                std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
            } else {
                const uint8_t* plane = PixelOp<Sel>::kUsesPlane ? job.pAlpha + index : nullptr;
                MixRow<Sel, uint8_t>(dst, src, src, plane, job.Alpha, n);
            }
        }
    }
};

// The source columns of a stretch of up to kChunk target pixels of a zoomed row
// (the same in every row), and where the instruction set has a byte shuffle
// (SSSE3, in the x86-64-v3 table), the blocks of eight target pixels whose
// source columns lie within sixteen pixels of the block's first: such a block is
// gathered by one load and one shuffle (within eight pixels) or by two loads, two
// shuffles and an or (within sixteen, as when zooming out) instead of eight loads.
struct ZoomColumns {
    static constexpr int32_t kBlocks = kChunk / 8;
    int32_t column[kChunk];
#if defined(__SSSE3__)
    uint8_t loads[kBlocks];  // 0: one pixel at a time, 1 or 2: the loads of the block
    bool twoLoads = false;   // some block takes two
    int32_t oneLoadRun = 0;  // the leading blocks that take one load each (zooming in)
    __m128i lowOrder[kBlocks];
    __m128i highOrder[kBlocks];
    __m128i alphaOrder[kBlocks];
#endif
#if defined(__AVX2__)
    // Zooming in by two or more, each sixteen pixels of the leading wideRun pairs
    // of blocks lie within the eight of one load, copied to both halves of a
    // 256-bit vector and shuffled once.
    int32_t wideRun = 0;
    __m256i wideOrder[kBlocks / 2];
#endif

    // Columns of target pixels k0 .. k0 + m - 1 (relative to the first visible
    // column): (sum + offset) / 1024 with the running sum of the step, held at
    // most at clamp. A block may read eight or sixteen pixels from its first
    // column while that stays below limit.
    uint32_t firstSum = 0, step = 0, offset = 0;
    int32_t clamp = INT32_MAX;

    void Fill(uint32_t stepBy, int32_t k0, int32_t m, int64_t limit, uint32_t offsetBy = 0,
              int32_t clampAt = INT32_MAX)
    {
        step = stepBy;
        firstSum = static_cast<uint32_t>(k0) * step;
        offset = offsetBy;
        clamp = clampAt;
        uint32_t sum = firstSum;
        for (int32_t i = 0; i < m; ++i, sum += step) {
            const int32_t c = static_cast<int32_t>((sum + offset) >> 10);
            column[i] = c < clamp ? c : clamp;
        }
#if defined(__SSSE3__)
        twoLoads = false;
        oneLoadRun = 0;
        for (int32_t b = 0; b < kBlocks; ++b) {
            const int32_t i0 = b * 8;
            loads[b] = 0;
            if (i0 + 8 > m) continue;
            const int32_t span = column[i0 + 7] - column[i0];
            if (span < 8 && column[i0] + 8 <= limit) loads[b] = 1;
            else if (span < 16 && column[i0] + 16 <= limit) loads[b] = 2;
            twoLoads |= loads[b] == 2;
            if (loads[b] == 1 && oneLoadRun == b) ++oneLoadRun;
            if (!loads[b]) continue;
            alignas(16) uint8_t low[16], high[16], alpha[16];
            for (int32_t j = 0; j < 8; ++j) {
                const int32_t at = column[i0 + j] - column[i0];
                const bool inLow = at < 8;
                low[2 * j] = inLow ? static_cast<uint8_t>(2 * at) : 0x80;
                low[2 * j + 1] = inLow ? static_cast<uint8_t>(2 * at + 1) : 0x80;
                high[2 * j] = inLow ? 0x80 : static_cast<uint8_t>(2 * (at - 8));
                high[2 * j + 1] = inLow ? 0x80 : static_cast<uint8_t>(2 * (at - 8) + 1);
                alpha[j] = static_cast<uint8_t>(at);
                alpha[j + 8] = 0x80;  // cleared
            }
            lowOrder[b] = _mm_load_si128(reinterpret_cast<const __m128i*>(low));
            highOrder[b] = _mm_load_si128(reinterpret_cast<const __m128i*>(high));
            alphaOrder[b] = _mm_load_si128(reinterpret_cast<const __m128i*>(alpha));
        }
#if defined(__AVX2__)
        wideRun = 0;
        for (int32_t w = 0; 2 * w + 1 < oneLoadRun; ++w, ++wideRun) {
            const int32_t i0 = w * 16;
            if (column[i0 + 15] - column[i0] >= 8) break;
            alignas(32) uint8_t order[32];
            for (int32_t j = 0; j < 16; ++j) {
                const int32_t at = column[i0 + j] - column[i0];
                order[2 * j] = static_cast<uint8_t>(2 * at);
                order[2 * j + 1] = static_cast<uint8_t>(2 * at + 1);
            }
            wideOrder[w] = _mm256_load_si256(reinterpret_cast<const __m256i*>(order));
        }
#endif
#else
        (void)limit;
#endif
    }

    // Gathers the m pixels (and, with a plane, their alphas) of one row.
    template <bool kPlane>
    void Gather(const uint16_t* src, const uint8_t* plane, int32_t m, uint16_t* out, uint8_t* alphas) const
    {
#if defined(__SSSE3__)
        // The leading blocks that take one load run without a test per block.
        int32_t i = 0;
        if constexpr (!kPlane) {
#if defined(__AVX2__)
            for (int32_t w = 0; w < wideRun; ++w, i += 16) {
                const __m256i p =
                    _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + column[i])));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_shuffle_epi8(p, wideOrder[w]));
            }
#endif
            for (; i < oneLoadRun * 8; i += 8) {
                const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + column[i]));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(p, lowOrder[i / 8]));
            }
        }
        if (twoLoads) GatherBlocks<kPlane, true>(src, plane, i, m, out, alphas);
        else GatherBlocks<kPlane, false>(src, plane, i, m, out, alphas);
    }

    template <bool kPlane, bool kTwoLoads>
    void GatherBlocks(const uint16_t* src, const uint8_t* plane, int32_t i, int32_t m, uint16_t* out,
                      uint8_t* alphas) const
    {
        for (int32_t b = i / 8; b < kBlocks && i + 8 <= m; ++b, i += 8) {
            if (loads[b] == 0) {
                for (int32_t j = i; j < i + 8; ++j) {
                    out[j] = src[column[j]];
                    if constexpr (kPlane) alphas[j] = plane[column[j]];
                }
                continue;
            }
            const uint16_t* at = src + column[i];
            __m128i p = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), lowOrder[b]);
            const bool two = kTwoLoads && loads[b] == 2;
            if (two) {
                const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 8));
                p = _mm_or_si128(p, _mm_shuffle_epi8(q, highOrder[b]));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), p);
            if constexpr (kPlane) {
                const uint8_t* alphaAt = plane + column[i];
                const __m128i a = two ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(alphaAt))
                                      : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(alphaAt));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(alphas + i), _mm_shuffle_epi8(a, alphaOrder[b]));
            }
        }
        for (; i < m; ++i) {
            out[i] = src[column[i]];
            if constexpr (kPlane) alphas[i] = plane[column[i]];
        }
#else
        // Without a shuffle the running sum is cheaper than reading the columns back.
        uint32_t sum = firstSum + offset;
        for (int32_t i = 0; i < m; ++i, sum += step) {
            const int32_t c = static_cast<int32_t>(sum >> 10) < clamp ? static_cast<int32_t>(sum >> 10) : clamp;
            out[i] = src[c];
            if constexpr (kPlane) alphas[i] = plane[c];
        }
#endif
    }
};

// Zoomed, nearest pixel: row (Y - Y0) * Step / 1024; in each row the k-th pixel
// takes column (Left - X0) * Step / 1024 + k * Step / 1024 (a running sum). The
// columns are worked out once per stretch of the target and serve every row.
template <uint32_t Sel>
struct ZoomedLoop {
    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        const int32_t n = job.Right - job.Left;
        const uint32_t step = job.Step;
        const ptrdiff_t firstColumn = static_cast<ptrdiff_t>((static_cast<uint64_t>(job.Left - job.X0) * step) >> 10);
        ZoomColumns columns;
        uint16_t pixels[kChunk];
        uint8_t alphas[kChunk];
        for (int32_t k0 = 0; k0 < n; k0 += kChunk) {
            const int32_t m = Smaller(kChunk, n - k0);
            columns.Fill(step, k0, m, static_cast<int64_t>(job.SizeX) - firstColumn);
            for (int32_t y = job.Top; y < job.Bottom; ++y) {
                const ptrdiff_t row = static_cast<ptrdiff_t>((static_cast<uint64_t>(y - job.Y0) * step) >> 10);
                const ptrdiff_t index = static_cast<ptrdiff_t>(job.PhaseOffset) + row * job.Width + firstColumn;
                const uint8_t* plane = Op::kUsesPlane ? job.pAlpha + index : nullptr;
                uint16_t* dst = TargetRow(job, y) + job.Left + k0;
                // A plain copy gathers straight into the target.
                uint16_t* out = Op::kMixes || Op::kKey ? pixels : dst;
                columns.Gather<Op::kUsesPlane>(job.pPixels + index, plane, m, out, alphas);
                if constexpr (Op::kMixes || Op::kKey) MixRow<Sel, uint8_t>(dst, pixels, pixels, alphas, job.Alpha, m);
            }
        }
    }
};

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

inline int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// One edge pair of the turned draw: the k of a row for which
// lo < start + k * step < hi, as the interval [from, to]. From one row to the
// next, start moves by delta. When delta is at most a few steps the bounds are
// moved by single steps, each one an exact test, instead of divided anew.
struct RunEdge {
    static constexpr int64_t kWalkSteps = 8;
    static constexpr int64_t kAll = int64_t(1) << 40;  // beyond any row
    int64_t start = 0, step = 0, delta = 0, lo = 0, hi = 0;
    int64_t from = 0, to = -1;
    bool walk = false;

    void Begin(int64_t s, int64_t st, int64_t rowDelta, int64_t l, int64_t h)
    {
        if (st < 0) {  // mirrored, so that the step is positive
            const int64_t t = -h;
            h = -l;
            l = t;
            s = -s;
            st = -st;
            rowDelta = -rowDelta;
        }
        start = s;
        step = st;
        delta = rowDelta;
        lo = l;
        hi = h;
        walk = st != 0 && (rowDelta < 0 ? -rowDelta : rowDelta) <= kWalkSteps * st;
        Solve();
    }

    void Solve()
    {
        if (step == 0) {
            const bool inside = lo < start && start < hi;
            from = inside ? -kAll : 1;
            to = inside ? kAll : 0;
            return;
        }
        from = FloorDiv(lo - start, step) + 1;
        to = -FloorDiv(start - hi, step) - 1;  // ceil((hi - start) / step) - 1
    }

    void NextRow()
    {
        start += delta;
        if (!walk) {
            Solve();
            return;
        }
        while (start + from * step <= lo) ++from;
        while (start + (from - 1) * step > lo) --from;
        while (start + to * step >= hi) --to;
        while (start + (to + 1) * step < hi) ++to;
    }
};

// The source offsets (from the phase centre) of m target pixels of a turned row:
// trunc(v / 65536) * width + trunc(u / 65536) with u, v starting at the given values
// and stepping by ux, vx. Every u and v of the m pixels fits 32 bits and so does
// every offset (RotoZoomLoop checks); lanes past m are computed with wrapping sums
// and not used. out has room for m rounded up to whole vectors.
inline void TurnedOffsets(int32_t u, int32_t v, int32_t ux, int32_t vx, int32_t width, int32_t m, int32_t* out)
{
    constexpr int32_t kWords = kLanes / 2;
    typedef uint32_t Words __attribute__((vector_size(4 * kWords)));
    typedef int32_t SignedWords __attribute__((vector_size(4 * kWords)));
    Words lane;
    for (int32_t j = 0; j < kWords; ++j) lane[j] = static_cast<uint32_t>(j);
    Words uu = static_cast<uint32_t>(u) + lane * static_cast<uint32_t>(ux);
    Words vv = static_cast<uint32_t>(v) + lane * static_cast<uint32_t>(vx);
    const uint32_t uStep = static_cast<uint32_t>(ux) * kWords, vStep = static_cast<uint32_t>(vx) * kWords;
    // Truncation toward zero: a negative value is moved up by 65535 before the shift.
    const auto whole = [](Words x) {
        const Words up = (Words)((SignedWords)x >> 31) & 0xFFFF;
        return (SignedWords)(x + up) >> 16;
    };
    for (int32_t i = 0; i < m; i += kWords, uu += uStep, vv += vStep) {
        const Words offset = (Words)whole(vv) * static_cast<uint32_t>(width) + (Words)whole(uu);
        std::memcpy(out + i, &offset, sizeof offset);
    }
}

// Turned and zoomed: target (X, Y) maps back to U = (X - Cx) Ux + (Y - Cy) Uy,
// V = (X - Cx) Vx + (Y - Cy) Vy (16.16); u, v are U, V / 65536 truncated toward
// zero, and the pixel is drawn when -Hw < u < Hw and -Hh < v < Hh, from phase
// column Hw + u and row Hh + v. A turned rectangle meets every row in one run;
// the run's ends follow from row to row (RunEdge).
//
// The target is walked in bands of kBandRows rows and, inside a band, in tiles of
// kTileColumns columns, so that the source pixels one tile reads (a small turned
// square) stay in the first-level cache; each band's rows are then blended whole.
// The source offsets of a tile's row come from 32-bit vector sums (TurnedOffsets)
// when every value fits 32 bits, else from the 64-bit sums one pixel at a time.
template <uint32_t Sel>
struct RotoZoomLoop {
    static constexpr int32_t kBandRows = 16;
    static constexpr int32_t kTileColumns = 32;

    static void Run(const CVBLITJOB& job)
    {
        using Op = PixelOp<Sel>;
        constexpr bool kBuffered = Op::kMixes || Op::kKey;
        const int64_t uEdge = static_cast<int64_t>(job.Hw) * 65536;
        const int64_t vEdge = static_cast<int64_t>(job.Hh) * 65536;
        const ptrdiff_t centre = static_cast<ptrdiff_t>(job.PhaseOffset) +
                                 static_cast<ptrdiff_t>(job.Hh) * job.Width + job.Hw;
        const uint16_t* pixelsAt = job.pPixels + centre;
        const uint8_t* alphasAt = Op::kUsesPlane ? job.pAlpha + centre : nullptr;
        const int32_t n = job.Right - job.Left;
        const int64_t ux = job.Ux, vx = job.Vx;
        const int64_t dx = job.Left - job.Cx;
        const int64_t dy = job.Top - job.Cy;
        // Inside the run |u| < uEdge and |v| < vEdge; the offsets stay below
        // (Hh + 1) * Width + Hw.
        const bool words = uEdge < (int64_t(1) << 31) && vEdge < (int64_t(1) << 31) &&
                           (static_cast<int64_t>(job.Hh) + 1) * job.Width + job.Hw < (int64_t(1) << 31);
        RunEdge uRun, vRun;
        uRun.Begin(dx * job.Ux + dy * job.Uy, job.Ux, job.Uy, -uEdge, uEdge);
        vRun.Begin(dx * job.Vx + dy * job.Vy, job.Vx, job.Vy, -vEdge, vEdge);
        int64_t u0 = dx * job.Ux + dy * job.Uy;
        int64_t v0 = dx * job.Vx + dy * job.Vy;

        int64_t first[kBandRows], last[kBandRows], uRow[kBandRows], vRow[kBandRows];
        uint16_t pixels[kBuffered ? kBandRows : 1][kChunk];
        uint8_t alphas[Op::kUsesPlane ? kBandRows : 1][kChunk];
        int32_t offsets[kTileColumns + kLanes];
        for (int32_t y0 = job.Top; y0 < job.Bottom; y0 += kBandRows) {
            const int32_t rows = Smaller(kBandRows, job.Bottom - y0);
            int64_t bandFirst = n, bandLast = -1;
            for (int32_t r = 0; r < rows; ++r, u0 += job.Uy, v0 += job.Vy, uRun.NextRow(), vRun.NextRow()) {
                first[r] = uRun.from > vRun.from ? uRun.from : vRun.from;
                last[r] = uRun.to < vRun.to ? uRun.to : vRun.to;
                if (first[r] < 0) first[r] = 0;
                if (last[r] > n - 1) last[r] = n - 1;
                uRow[r] = u0;
                vRow[r] = v0;
                if (first[r] > last[r]) continue;
                if (first[r] < bandFirst) bandFirst = first[r];
                if (last[r] > bandLast) bandLast = last[r];
            }
            for (int64_t c0 = bandFirst; c0 <= bandLast; c0 += kChunk) {
                const int64_t c1 = c0 + kChunk - 1 < bandLast ? c0 + kChunk - 1 : bandLast;
                for (int64_t t0 = c0; t0 <= c1; t0 += kTileColumns) {
                    const int64_t t1 = t0 + kTileColumns - 1 < c1 ? t0 + kTileColumns - 1 : c1;
                    for (int32_t r = 0; r < rows; ++r) {
                        const int64_t a = first[r] > t0 ? first[r] : t0;
                        const int64_t b = last[r] < t1 ? last[r] : t1;
                        if (a > b) continue;
                        const int32_t m = static_cast<int32_t>(b - a + 1);
                        uint16_t* out = kBuffered ? pixels[kBuffered ? r : 0] + (a - c0)
                                                  : TargetRow(job, y0 + r) + job.Left + a;
                        uint8_t* outAlpha = alphas[Op::kUsesPlane ? r : 0] + (a - c0);
                        int64_t u = uRow[r] + a * ux, v = vRow[r] + a * vx;
                        if (words) {
                            TurnedOffsets(static_cast<int32_t>(u), static_cast<int32_t>(v), job.Ux, job.Vx, job.Width,
                                          m, offsets);
                            for (int32_t i = 0; i < m; ++i) {
                                out[i] = pixelsAt[offsets[i]];
                                if constexpr (Op::kUsesPlane) outAlpha[i] = alphasAt[offsets[i]];
                            }
                            continue;
                        }
                        for (int32_t i = 0; i < m; ++i, u += ux, v += vx) {
                            const ptrdiff_t offset =
                                static_cast<ptrdiff_t>(v / 65536) * job.Width + static_cast<ptrdiff_t>(u / 65536);
                            out[i] = pixelsAt[offset];
                            if constexpr (Op::kUsesPlane) outAlpha[i] = alphasAt[offset];
                        }
                    }
                }
                if constexpr (kBuffered) {
                    for (int32_t r = 0; r < rows; ++r) {
                        const int64_t a = first[r] > c0 ? first[r] : c0;
                        const int64_t b = last[r] < c1 ? last[r] : c1;
                        if (a > b) continue;
                        MixRow<Sel, uint8_t>(TargetRow(job, y0 + r) + job.Left + a, pixels[r] + (a - c0),
                                             pixels[r] + (a - c0), alphas[Op::kUsesPlane ? r : 0] + (a - c0),
                                             job.Alpha, static_cast<int32_t>(b - a + 1));
                    }
                }
            }
        }
    }
};

template <uint32_t... S>
struct SelectorList {};

// Every selector with a loop: the 26 combinations of alpha mode, colour key and
// lighten or darken. (The colour key with ALPHA_PIXEL under lighten or darken,
// ALPHA_SEMI with another alpha mode, lighten with darken, the dynamic mode and
// the flip, turn and unnamed bits have none.)
using Supported = SelectorList<0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0010, 0x0011, 0x0012, 0x0013, 0x0014,
                               0x1000, 0x1001, 0x1002, 0x1003, 0x1004, 0x1010, 0x1011, 0x1014, 0x2000, 0x2001,
                               0x2002, 0x2003, 0x2004, 0x2010, 0x2011, 0x2014>;
constexpr size_t kSelectorCount = 26;

// The loops of one geometry, in the order of Supported.
template <template <uint32_t> class Loop, uint32_t... S>
struct LoopRow {
    static constexpr CVBLITKERNEL kKernels[sizeof...(S)] = {&Loop<S>::Run...};
};

template <template <uint32_t> class Loop, uint32_t... S>
constexpr const CVBLITKERNEL* Kernels(SelectorList<S...>)
{
    return LoopRow<Loop, S...>::kKernels;
}

template <uint32_t... S>
struct SelectorRow {
    static constexpr uint32_t kSelectors[sizeof...(S)] = {S...};
};

template <uint32_t... S>
constexpr const uint32_t* Selectors(SelectorList<S...>)
{
    static_assert(sizeof...(S) == kSelectorCount);
    return SelectorRow<S...>::kSelectors;
}

constexpr const CVBLITKERNEL* kLoopTable[CV_BLIT_GEOMETRIES] = {
    Kernels<NormalLoop>(Supported{}), Kernels<ZoomedLoop>(Supported{}), Kernels<ZoomedHQLoop>(Supported{}),
    Kernels<RotoZoomLoop>(Supported{})};

// The loop of a geometry for a selector in this file's table, or null.
inline CVBLITKERNEL FindLoop(int geometry, uint32_t selector)
{
    if (geometry < 0 || geometry >= CV_BLIT_GEOMETRIES) return nullptr;
    const uint32_t* selectors = Selectors(Supported{});
    for (size_t i = 0; i < kSelectorCount; ++i) {
        if (selectors[i] == selector) return kLoopTable[geometry][i];
    }
    return nullptr;
}

}  // namespace
