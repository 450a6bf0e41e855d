// The span pixel loops. The depth-tested flat and Gouraud loops run whole vectors
// of pixels (8 with SSE2, 16 with AVX2): depths, light levels and the depth test
// in 16-bit lanes, the running sums in 32-bit lanes so that they wrap exactly like
// the one-pixel sums. A span ends with one more vector laid over its last pixels
// (a pixel drawn twice at the same depth fails the second test, so it keeps what
// the first wrote); spans shorter than a vector run one pixel at a time. With AVX2
// the sprite and textured loops also run eight pixels a step, their texels and
// palette colours gathered; the baseline table runs them one pixel at a time.
//
// Included only by the span table files (g3dspankernels.cpp for the baseline
// instruction set, g3dspankernels_v3.cpp for x86-64-v3): everything here has
// internal linkage and uses no shared inline helper, so each table keeps the code
// compiled for its own target.
#pragma once

#include <cstdint>

#include <emmintrin.h>
#if defined(__AVX2__)
#include <immintrin.h>
#endif

#include "g3d/g3dspankernels.h"

namespace {

// ---- Scalar helpers ----------------------------------------------------------

inline int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
inline int32_t Mul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// The stored depth of a view z: z >> 10 unsigned, saturated to 0xFFFF.
inline uint32_t DepthOf(int32_t z)
{
    const uint32_t d = static_cast<uint32_t>(z) >> 10;
    return d < 0xFFFFu ? d : 0xFFFFu;
}

// ---- Vectors -----------------------------------------------------------------
// kPixels 16-bit lanes, or kPixels / 2 32-bit lanes, per vector.

#if defined(__AVX2__)
using Vec = __m256i;
constexpr int32_t kPixels = 16;
inline Vec Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
inline void Store(void* p, Vec v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
inline Vec Splat32(int32_t x) { return _mm256_set1_epi32(x); }
inline Vec Splat16(uint16_t x) { return _mm256_set1_epi16(static_cast<short>(x)); }
inline Vec Add32(Vec a, Vec b) { return _mm256_add_epi32(a, b); }
inline Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
template <int K>
inline Vec Shl16(Vec a) { return _mm256_slli_epi16(a, K); }
inline Vec MulHigh16(Vec a, Vec b) { return _mm256_mulhi_epu16(a, b); }
// min(z >> 10, 0xFFFF) of two vectors of z, as 16-bit lanes: the lanes of a come
// first in each 128-bit half, then those of b.
inline Vec PackDepths(Vec a, Vec b) { return _mm256_packus_epi32(_mm256_srli_epi32(a, 10), _mm256_srli_epi32(b, 10)); }
// The high 16 bits of the 32-bit lanes, those of even in the even 16-bit lanes and
// those of odd in the odd ones.
inline Vec HighHalves(Vec even, Vec odd) { return _mm256_blend_epi16(_mm256_srli_epi32(even, 16), odd, 0xAA); }
// All ones where the unsigned 16-bit lane of d is at least that of s.
inline Vec NotBelow16(Vec d, Vec s) { return _mm256_cmpeq_epi16(_mm256_subs_epu16(s, d), _mm256_setzero_si256()); }
inline Vec Min16(Vec a, Vec b) { return _mm256_min_epu16(a, b); }
// mask ? a : b, lane by lane (masks are whole lanes).
inline Vec Select(Vec mask, Vec a, Vec b) { return _mm256_blendv_epi8(b, a, mask); }
#else
using Vec = __m128i;
constexpr int32_t kPixels = 8;
inline Vec Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store(void* p, Vec v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }
inline Vec Splat32(int32_t x) { return _mm_set1_epi32(x); }
inline Vec Splat16(uint16_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
inline Vec Add32(Vec a, Vec b) { return _mm_add_epi32(a, b); }
inline Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
template <int K>
inline Vec Shl16(Vec a) { return _mm_slli_epi16(a, K); }
inline Vec MulHigh16(Vec a, Vec b) { return _mm_mulhi_epu16(a, b); }
// SSE2 packs with signed saturation: the depths are moved down by 0x8000 around it.
inline Vec PackDepths(Vec a, Vec b)
{
    const Vec bias = _mm_set1_epi32(0x8000);
    const Vec packed =
        _mm_packs_epi32(_mm_sub_epi32(_mm_srli_epi32(a, 10), bias), _mm_sub_epi32(_mm_srli_epi32(b, 10), bias));
    return _mm_xor_si128(packed, _mm_set1_epi16(static_cast<short>(0x8000)));
}
inline Vec HighHalves(Vec even, Vec odd)
{
    return _mm_or_si128(_mm_srli_epi32(even, 16), _mm_and_si128(odd, _mm_set1_epi32(static_cast<int32_t>(0xFFFF0000u))));
}
inline Vec NotBelow16(Vec d, Vec s) { return _mm_cmpeq_epi16(_mm_subs_epu16(s, d), _mm_setzero_si128()); }
inline Vec Min16(Vec a, Vec b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
inline Vec Select(Vec mask, Vec a, Vec b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
#endif

constexpr int32_t kWords = kPixels / 2;

// A value stepped per pixel, held for kPixels pixels in two vectors of 32-bit
// lanes. Packed order (for PackDepths): within every four lanes, a holds four
// pixels and b the next four. Interleaved order (for HighHalves): a holds the
// even pixels, b the odd ones.
class Lanes {
public:
    enum Order { Packed, Interleaved };

    Lanes(int32_t first, int32_t step, Order order) : first_(first), step_(step)
    {
        alignas(32) int32_t a[kWords], b[kWords];
        for (int32_t j = 0; j < kWords; ++j) {
            const int32_t pa = order == Packed ? (j / 4) * 8 + j % 4 : 2 * j;
            const int32_t pb = order == Packed ? pa + 4 : pa + 1;
            a[j] = Mul(pa, step);
            b[j] = Mul(pb, step);
        }
        offsetA_ = Load(a);
        offsetB_ = Load(b);
        stride_ = Splat32(Mul(kPixels, step));
        Seek(0);
    }

    // The vectors for pixels i to i + kPixels - 1.
    void Seek(int32_t i)
    {
        const Vec base = Splat32(Add(first_, Mul(i, step_)));
        a_ = Add32(base, offsetA_);
        b_ = Add32(base, offsetB_);
    }

    // The depths (packed order) of the current pixels, then steps to the next ones.
    Vec NextDepths()
    {
        const Vec d = PackDepths(a_, b_);
        Step();
        return d;
    }

    // The high halves (interleaved order) of the current pixels, then steps.
    Vec NextHighHalves()
    {
        const Vec h = HighHalves(a_, b_);
        Step();
        return h;
    }

private:
    void Step()
    {
        a_ = Add32(a_, stride_);
        b_ = Add32(b_, stride_);
    }

    int32_t first_, step_;
    Vec offsetA_, offsetB_, stride_, a_{}, b_{};
};

// The depth test of kPixels pixels: where the depth is below the stored one, the
// depth is stored and the colour written.
inline void DepthTestedStore(uint16_t* frame, uint16_t* depth, Vec z, Vec colour)
{
    const Vec stored = Load(depth);
    const Vec keep = NotBelow16(z, stored);
    Store(depth, Min16(z, stored));
    Store(frame, Select(keep, Load(frame), colour));
}

// Runs whole vectors over [0, n), n >= kPixels, the last one laid over the end:
// draw(i) draws pixels i to i + kPixels - 1 and steps its lanes; seek(i) moves the
// lanes to pixel i.
template <class Draw, class Seek>
inline void RunVectors(int32_t n, Draw draw, Seek seek)
{
    int32_t i = 0;
    for (; i + kPixels <= n; i += kPixels)
        draw(i);
    if (i < n) {
        seek(n - kPixels);
        draw(n - kPixels);
    }
}

// ---- Flat --------------------------------------------------------------------

void FlatLoop(const G3DSpanRun& r)
{
    uint16_t* __restrict frame = r.frame;
    uint16_t* __restrict depth = r.depth;
    if (r.n < kPixels) {
        int32_t z = r.z;
        for (int32_t i = 0; i < r.n; ++i) {
            const uint32_t d = DepthOf(z);
            if (d < depth[i]) {
                depth[i] = static_cast<uint16_t>(d);
                frame[i] = r.colour;
            }
            z = Add(z, r.dz);
        }
        return;
    }
    Lanes z(r.z, r.dz, Lanes::Packed);
    const Vec colour = Splat16(r.colour);
    RunVectors(
        r.n, [&](int32_t i) { DepthTestedStore(frame + i, depth + i, z.NextDepths(), colour); },
        [&](int32_t i) { z.Seek(i); });
}

// ---- Gouraud -----------------------------------------------------------------

// One channel value: (c * (level >> 8)) >> 16 as a wrapping 32-bit product, held
// at max and cut to its bits.
inline int32_t Channel(int32_t c, int32_t level, int32_t max)
{
    const int32_t x = Mul(c, level >> 8) >> 16;
    return (x > max ? max : x) & max;
}

void GouraudOneByOne(const G3DSpanRun& r)
{
    const int32_t r5 = r.colour >> 11, g6 = (r.colour >> 5) & 63, b5 = r.colour & 31;
    uint16_t* __restrict frame = r.frame;
    uint16_t* __restrict depth = r.depth;
    int32_t z = r.z, lr = r.light[0], lg = r.light[1], lb = r.light[2];
    for (int32_t i = 0; i < r.n; ++i) {
        const uint32_t d = DepthOf(z);
        if (d < depth[i]) {
            depth[i] = static_cast<uint16_t>(d);
            frame[i] = static_cast<uint16_t>(Channel(r5, lr, 31) << 11 | Channel(g6, lg, 63) << 5 |
                                             Channel(b5, lb, 31));
        }
        z = Add(z, r.dz);
        lr = Add(lr, r.dlight[0]);
        lg = Add(lg, r.dlight[1]);
        lb = Add(lb, r.dlight[2]);
    }
}

// Whether a level stays in [0, 2^24) over the n pixels (it moves in a straight line,
// so its ends tell). Then level >> 8 fits 16 bits, the channel value is the high half
// of a 16-bit product and never reaches its maximum, and level << 8 steps without
// losing the bits that hold level >> 8.
inline bool LevelFits16(int32_t first, int32_t step, int32_t n)
{
    const int64_t last = first + static_cast<int64_t>(step) * (n - 1);
    return first >= 0 && first < (1 << 24) && last >= 0 && last < (1 << 24);
}

void GouraudLoop(const G3DSpanRun& r)
{
    const int32_t n = r.n;
    if (n < kPixels || !LevelFits16(r.light[0], r.dlight[0], n) || !LevelFits16(r.light[1], r.dlight[1], n) ||
        !LevelFits16(r.light[2], r.dlight[2], n)) {
        GouraudOneByOne(r);
        return;
    }
    uint16_t* __restrict frame = r.frame;
    uint16_t* __restrict depth = r.depth;
    Lanes z(r.z, r.dz, Lanes::Packed);
    // The levels times 256: the high halves are the levels >> 8.
    Lanes red(Mul(r.light[0], 256), Mul(r.dlight[0], 256), Lanes::Interleaved);
    Lanes green(Mul(r.light[1], 256), Mul(r.dlight[1], 256), Lanes::Interleaved);
    Lanes blue(Mul(r.light[2], 256), Mul(r.dlight[2], 256), Lanes::Interleaved);
    const Vec r5 = Splat16(static_cast<uint16_t>(r.colour >> 11));
    const Vec g6 = Splat16(static_cast<uint16_t>((r.colour >> 5) & 63));
    const Vec b5 = Splat16(static_cast<uint16_t>(r.colour & 31));
    RunVectors(
        n,
        [&](int32_t i) {
            const Vec cr = MulHigh16(red.NextHighHalves(), r5);
            const Vec cg = MulHigh16(green.NextHighHalves(), g6);
            const Vec cb = MulHigh16(blue.NextHighHalves(), b5);
            DepthTestedStore(frame + i, depth + i, z.NextDepths(), Or(Or(Shl16<11>(cr), Shl16<5>(cg)), cb));
        },
        [&](int32_t i) {
            z.Seek(i);
            red.Seek(i);
            green.Seek(i);
            blue.Seek(i);
        });
}

// ---- Sprite ------------------------------------------------------------------

void SpriteOneByOne(const G3DSpanRun& r, int32_t first)
{
    const uint16_t* __restrict texels = r.pixels;
    uint16_t* __restrict out = r.frame;
    int32_t u = Add(r.u, Mul(first, r.du)), v = Add(r.v, Mul(first, r.dv));
    for (int32_t i = first; i < r.n; ++i) {
        out[i] = texels[((u >> 16) & r.maskU) + (((v >> 16) & r.maskV) << r.shift)];
        u = Add(u, r.du);
        v = Add(v, r.dv);
    }
}

#if defined(__AVX2__)
// Eight 32-bit lanes counting 0 to 7 times the step from first.
inline __m256i Ramp8(int32_t first, int32_t step)
{
    return _mm256_add_epi32(_mm256_set1_epi32(first),
                            _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), _mm256_set1_epi32(step)));
}

// The low 16 bits of eight 32-bit lanes (each below 0x10000) as eight 16-bit values.
inline __m128i Narrow8(__m256i x)
{
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi32(x, x), 0x08));
}

// Eight texels a step, gathered as the 32-bit words that hold them: a word starts at
// an even texel index, so it stays inside the pixels when the largest index the masks
// can form is odd (as with every power-of-two width); otherwise one by one.
void SpriteLoop(const G3DSpanRun& r)
{
    const int64_t largest = r.maskU + (static_cast<int64_t>(r.maskV) << r.shift);
    if (r.n < 8 || (largest & 1) == 0) {
        SpriteOneByOne(r, 0);
        return;
    }
    const int* words = reinterpret_cast<const int*>(r.pixels);
    uint16_t* __restrict out = r.frame;
    const __m256i maskU = _mm256_set1_epi32(r.maskU), maskV = _mm256_set1_epi32(r.maskV);
    const __m128i shift = _mm_cvtsi32_si128(r.shift);
    const __m256i one = _mm256_set1_epi32(1), low = _mm256_set1_epi32(0xFFFF);
    const __m256i stepU = _mm256_set1_epi32(Mul(8, r.du)), stepV = _mm256_set1_epi32(Mul(8, r.dv));
    __m256i u = Ramp8(r.u, r.du), v = Ramp8(r.v, r.dv);
    int32_t i = 0;
    for (; i + 8 <= r.n; i += 8) {
        const __m256i index =
            _mm256_add_epi32(_mm256_and_si256(_mm256_srai_epi32(u, 16), maskU),
                             _mm256_sll_epi32(_mm256_and_si256(_mm256_srai_epi32(v, 16), maskV), shift));
        const __m256i word = _mm256_i32gather_epi32(words, _mm256_srli_epi32(index, 1), 4);
        const __m256i texel = _mm256_and_si256(
            _mm256_srlv_epi32(word, _mm256_slli_epi32(_mm256_and_si256(index, one), 4)), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), Narrow8(texel));
        u = _mm256_add_epi32(u, stepU);
        v = _mm256_add_epi32(v, stepV);
    }
    if (i < r.n)
        SpriteOneByOne(r, i);
}
#else
void SpriteLoop(const G3DSpanRun& r) { SpriteOneByOne(r, 0); }
#endif

// ---- Textured ----------------------------------------------------------------

// An expanded palette colour scaled by the top five bits of a 16.16 light level,
// as G3DRaster::ShadeColor (a copy of its own in each table).
inline uint16_t Shade(uint32_t expanded, uint32_t light)
{
    const uint32_t t = (expanded * (light >> 19)) >> 5;
    return static_cast<uint16_t>((t & 0x1F) | ((t >> 5) & 0x7E0) | ((t >> 10) & 0xF800));
}

#if defined(__AVX2__)
// Eight elements a step from element `first` (a pair boundary) while eight remain:
// the four pairs' quick rejections, the depth tests, the texels and palette colours
// gathered (as the 32-bit words that hold them, so that no read leaves the texture or
// palette) for all eight, and the passing elements' depths and colours blended in.
template <int L, bool Lit, bool Dither>
void TexturedVectors(const G3DSpanRun& r, int32_t first)
{
    constexpr int32_t kMask = (1 << L) - 1;
    const int* texelWords = reinterpret_cast<const int*>(r.texels);
    const int* paletteWords = reinterpret_cast<const int*>(r.palette);
    const int* expanded = reinterpret_cast<const int*>(r.expanded);
    uint16_t* __restrict frame = r.frame;
    uint16_t* __restrict depth = r.depth;
    const __m256i mask = _mm256_set1_epi32(kMask), three = _mm256_set1_epi32(3), one = _mm256_set1_epi32(1);
    const __m256i byte = _mm256_set1_epi32(0xFF), sign = _mm256_set1_epi32(static_cast<int32_t>(0x80000000u));
    const __m256i maxDepth = _mm256_set1_epi32(0xFFFF);
    const __m256i stepU = _mm256_set1_epi32(Mul(8, r.du)), stepV = _mm256_set1_epi32(Mul(8, r.dv));
    const __m256i stepZ = _mm256_set1_epi32(Mul(8, r.dz)), stepL = _mm256_set1_epi32(Lit ? Mul(8, r.dlight[0]) : 0);
    __m256i u = Ramp8(Add(r.u, Mul(first, r.du)), r.du);
    __m256i v = Ramp8(Add(r.v, Mul(first, r.dv)), r.dv);
    __m256i z = Ramp8(Add(r.z, Mul(first, r.dz)), r.dz);
    __m256i light = Lit ? Ramp8(Add(r.light[0], Mul(first, r.dlight[0])), r.dlight[0]) : _mm256_setzero_si256();
    // The lanes alternate between the first and the second pixel of a pair.
    const __m256i dither = Dither ? _mm256_setr_epi32(r.ditherFirst, r.ditherSecond, r.ditherFirst, r.ditherSecond,
                                                      r.ditherFirst, r.ditherSecond, r.ditherFirst, r.ditherSecond)
                                  : _mm256_setzero_si256();
    for (int32_t i = first; i + 8 <= r.n; i += 8) {
        const __m128i stored16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(depth + i));
        const __m256i stored = _mm256_cvtepu16_epi32(stored16);
        // Each pair's stored depths as one number against the z of its first element,
        // unsigned (both flipped at the sign bit), given to both elements.
        const __m256i pair = _mm256_cvtepu32_epi64(stored16);
        const __m256i pairs = _mm256_or_si256(pair, _mm256_slli_epi64(pair, 32));
        const __m256i zFirst = _mm256_shuffle_epi32(z, 0xA0);
        const __m256i rejected =
            _mm256_cmpgt_epi32(_mm256_xor_si256(zFirst, sign), _mm256_xor_si256(pairs, sign));
        const __m256i d = _mm256_min_epu32(_mm256_srli_epi32(z, 10), maxDepth);
        const __m256i pass = _mm256_andnot_si256(rejected, _mm256_cmpgt_epi32(stored, d));
        if (!_mm256_testz_si256(pass, pass)) {
            const __m256i lu = Dither ? _mm256_add_epi32(u, dither) : u;
            const __m256i lv = Dither ? _mm256_add_epi32(v, dither) : v;
            const __m256i index =
                _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(_mm256_srai_epi32(lv, 16), mask), L),
                                _mm256_and_si256(_mm256_srai_epi32(lu, 16), mask));
            const __m256i word = _mm256_i32gather_epi32(texelWords, _mm256_srli_epi32(index, 2), 4);
            const __m256i t =
                _mm256_and_si256(_mm256_srlv_epi32(word, _mm256_slli_epi32(_mm256_and_si256(index, three), 3)), byte);
            __m256i colour;
            if (Lit) {
                // Shade: (expanded * (light >> 19)) >> 5, its fields packed to 5-6-5.
                const __m256i e = _mm256_i32gather_epi32(expanded, t, 4);
                const __m256i s = _mm256_srli_epi32(_mm256_mullo_epi32(e, _mm256_srli_epi32(light, 19)), 5);
                colour = _mm256_or_si256(
                    _mm256_or_si256(_mm256_and_si256(s, _mm256_set1_epi32(0x1F)),
                                    _mm256_and_si256(_mm256_srli_epi32(s, 5), _mm256_set1_epi32(0x7E0))),
                    _mm256_and_si256(_mm256_srli_epi32(s, 10), _mm256_set1_epi32(0xF800)));
            } else {
                const __m256i p = _mm256_i32gather_epi32(paletteWords, _mm256_srli_epi32(t, 1), 4);
                colour = _mm256_and_si256(_mm256_srlv_epi32(p, _mm256_slli_epi32(_mm256_and_si256(t, one), 4)),
                                          maxDepth);
            }
            const __m128i pass16 = Narrow8(_mm256_srli_epi32(pass, 16));
            const __m128i oldFrame = _mm_loadu_si128(reinterpret_cast<const __m128i*>(frame + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(depth + i), _mm_blendv_epi8(stored16, Narrow8(d), pass16));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + i), _mm_blendv_epi8(oldFrame, Narrow8(colour), pass16));
        }
        u = _mm256_add_epi32(u, stepU);
        v = _mm256_add_epi32(v, stepV);
        z = _mm256_add_epi32(z, stepZ);
        if (Lit)
            light = _mm256_add_epi32(light, stepL);
    }
}
#endif

// L is log2 of the texture width; the texture is addressed as W x W texels. Pixel
// pairs whose two stored depths read as one 32-bit number fall below z are skipped
// whole. The dithered twin looks the texels of a pair up at u and v plus the run's
// dither offsets.
template <int L, bool Lit, bool Dither>
void TexturedLoop(const G3DSpanRun& r)
{
    constexpr int32_t kMask = (1 << L) - 1;
    const uint8_t* __restrict texels = r.texels;
    const uint16_t* __restrict palette = r.palette;
    const uint32_t* __restrict expanded = r.expanded;
    uint16_t* __restrict frame = r.frame;
    uint16_t* __restrict depth = r.depth;
    const int32_t n = r.n, du = r.du, dv = r.dv, dz = r.dz, dl = Lit ? r.dlight[0] : 0;
    int32_t u = r.u, v = r.v, z = r.z, light = Lit ? r.light[0] : 0;

    auto step = [&](int32_t k) {
        u = Add(u, Mul(du, k));
        v = Add(v, Mul(dv, k));
        z = Add(z, Mul(dz, k));
        if (Lit)
            light = Add(light, Mul(dl, k));
    };
    // Tests and writes element i at the current values (its texel looked up with the
    // offset), then steps once.
    auto element = [&](int32_t i, int32_t offset) {
        const uint32_t d = DepthOf(z);
        if (d < depth[i]) {
            const int32_t lu = Dither ? Add(u, offset) : u, lv = Dither ? Add(v, offset) : v;
            const uint8_t t = texels[((lv >> 16) & kMask) << L | ((lu >> 16) & kMask)];
            depth[i] = static_cast<uint16_t>(d);
            frame[i] = Lit ? Shade(expanded[t], static_cast<uint32_t>(light)) : palette[t];
        }
        step(1);
    };

    int32_t i = 0;
    if (reinterpret_cast<uintptr_t>(depth) & 2)
        element(i++, 0); // the first element ends a 32-bit word
#if defined(__AVX2__)
    if (n - i >= 8) {
        TexturedVectors<L, Lit, Dither>(r, i);
        const int32_t done = i + ((n - i) & ~7);
        step(done - i);
        i = done;
    }
#endif
    for (; i + 1 < n; i += 2) {
        // Quick rejection: the pair's stored depths as one number (the right one high)
        // against z itself.
        const uint32_t pair = static_cast<uint32_t>(depth[i]) | static_cast<uint32_t>(depth[i + 1]) << 16;
        if (pair < static_cast<uint32_t>(z)) {
            step(2);
            continue;
        }
        element(i, r.ditherFirst);
        element(i + 1, r.ditherSecond);
    }
    if (i < n)
        element(i, 0);
}

constexpr G3DSpanKernels kSpanKernels = {
    FlatLoop,
    GouraudLoop,
    SpriteLoop,
    {TexturedLoop<4, false, false>, TexturedLoop<5, false, false>, TexturedLoop<6, false, false>,
     TexturedLoop<7, false, false>, TexturedLoop<8, false, false>, TexturedLoop<4, false, true>,
     TexturedLoop<5, false, true>, TexturedLoop<6, false, true>, TexturedLoop<7, false, true>,
     TexturedLoop<8, false, true>},
    {TexturedLoop<4, true, false>, TexturedLoop<5, true, false>, TexturedLoop<6, true, false>,
     TexturedLoop<7, true, false>, TexturedLoop<8, true, false>, TexturedLoop<4, true, true>,
     TexturedLoop<5, true, true>, TexturedLoop<6, true, true>, TexturedLoop<7, true, true>,
     TexturedLoop<8, true, true>},
};

} // namespace
