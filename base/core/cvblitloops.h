// The blitter pixel loops: one template per geometry, instantiated for every
// supported selector. The selector is resolved at compile time, so no flag is
// tested per pixel. Every geometry ends in the same vector row operation
// (MixRow): the unscaled loop hands it the bitmap row, the zoomed, high-quality
// and turned loops first gather the row's source pixels (and alphas) into short
// buffers.
//
// This header holds what every geometry shares: the per-pixel operations, the row
// operation, the zoomed columns and the list of selectors. Each geometry's loop
// lives in its own header (cvblitloop_*.h) and is instantiated in a file of its
// own for each table (cvblitrow_*.cpp for the baseline instruction set,
// cvblitrow_*_v3.cpp for x86-64-v3), so that the loops compile in parallel and no
// file takes much longer than the others. Everything here has internal linkage,
// so each file keeps the code compiled for its own target; for the same reason
// it uses no library template that would be shared.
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

    // Compiled once per file, not into every loop. Without shuffles only the
    // columns are worked out (for a loop that takes its samples otherwise).
    __attribute__((noinline)) void Fill(uint32_t stepBy, int32_t k0, int32_t m, int64_t limit, uint32_t offsetBy = 0,
                                        int32_t clampAt = INT32_MAX, bool shuffles = true)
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
        for (int32_t b = 0; b < kBlocks && shuffles; ++b) {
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
        (void)shuffles;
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

}  // namespace

// Defines Name(), the loops of geometry Loop for every supported selector in the
// order of Supported (a row of a kernel table; see cvblitkernels.h).
#define CV_BLIT_LOOP_ROW(Loop, Name) \
    const CVBLITKERNEL* Name() { return Kernels<Loop>(Supported{}); }
