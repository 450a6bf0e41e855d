// The RGB565 pixel operations shared by every blitter, the RLE blitter and the
// fade layer: blend, scale, half-sum, lighten and darken. They come in two forms
// with the same results: one pixel at a time (whole packed pixels, no channel
// tested on its own), and a vector of pixels at a time with the channels apart in
// 16-bit lanes, which the row operations below and the blitter loops use.
//
// Alphas run from 0 (transparent) to 32 (opaque). An alpha above 32 counts as
// 32: callers hand over sprite alphas up to 48 and plane bytes as stored.
//
// The header is compiled for more than one instruction set (the blitter loops
// have a table built for x86-64-v3 beside the baseline one); each build of it
// lives in a namespace of its own so that the linker never mixes the two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Pixels per vector: 16 with AVX2 (256-bit registers), else 8 (128-bit).
#if defined(__AVX2__)
#define CV_PIXEL_LANES 16
inline namespace cvpixel_x86v3 {
#else
#define CV_PIXEL_LANES 8
inline namespace cvpixel_baseline {
#endif

// The opaque alpha.
constexpr uint32_t CV_ALPHA_OPAQUE = 32;

// The spread form of a pixel: blue in bits 0-4, green in bits 10-15, red in bits
// 21-25, so that every channel has room for a product by up to 32 and the sum of
// two such products.
inline uint32_t CvSpread565(uint32_t p)
{
    return (p & 0x1F) | ((p & 0x7E0) << 5) | ((p >> 11) << 21);
}

// Packs a spread form (channels in place, after the shift by 5) back to RGB565.
inline uint16_t CvPack565(uint32_t x)
{
    return static_cast<uint16_t>(((x >> 10) & 0xF800) | ((x >> 5) & 0x7E0) | (x & 0x1F));
}

// Every channel becomes floor((a * s + (32 - a) * d) / 32): a = 32 gives s, 0 gives d.
inline uint16_t CvBlend565(uint16_t s, uint16_t d, uint32_t a)
{
    if (a >= CV_ALPHA_OPAQUE) return s;
    if (a == 0 || s == d) return d;
    return CvPack565((CvSpread565(s) * a + CvSpread565(d) * (CV_ALPHA_OPAQUE - a)) >> 5);
}

// Every channel becomes floor(a * s / 32): a = 32 leaves s, 0 gives black.
inline uint16_t CvScale565(uint16_t s, uint32_t a)
{
    if (a >= CV_ALPHA_OPAQUE) return s;
    return CvPack565((CvSpread565(s) * a) >> 5);
}

// Every channel becomes floor(s / 2) + floor(d / 2).
inline uint16_t CvHalfSum565(uint16_t s, uint16_t d)
{
    return static_cast<uint16_t>(((s & 0xF7DEu) >> 1) + ((d & 0xF7DEu) >> 1));
}

// Lighten and darken test the carry and borrow bits with masks, not branches.
// Saturating addition of the halved channels, doubled again: every channel
// becomes 2 * min(max / 2, floor(t / 2) + floor(d / 2)) with its lowest bit 0.
// The cleared lowest bit of each channel catches the carry of the channel below.
// A black t leaves d bit for bit.
inline uint16_t CvLighten565(uint16_t d, uint16_t t)
{
    uint32_t c = (t & 0xF7DEu) + (d & 0xF7DEu);
    // A carry out of a channel fills that channel.
    c |= ((c >> 16) & 1) * 0xF000u | ((c >> 11) & 1) * 0x7C0u | ((c >> 5) & 1) * 0x1Eu;
    return t ? static_cast<uint16_t>(c & 0xF7DE) : d;
}

// Saturating subtraction: every channel becomes 2 * max(0, floor(d / 2) - floor(t / 2)).
// The bits 0x10000, 0x800 and 0x20 lend to red, green and blue. A black t leaves d.
inline uint16_t CvDarken565(uint16_t d, uint16_t t)
{
    uint32_t c = (d | 0x10820u) - (t & 0xF7DEu);
    // A borrow taken by a channel empties that channel.
    c &= ~((((c >> 16) & 1) ^ 1) * 0xF000u | (((c >> 11) & 1) ^ 1) * 0x7C0u | (((c >> 5) & 1) ^ 1) * 0x1Eu);
    return t ? static_cast<uint16_t>(c & 0xF7DE) : d;
}

// The brightness measure of one pixel used by the dynamic blend mode: red, green
// and blue brought to 0..248, 0..252 and 0..248 and added.
inline uint32_t CvPixelBrightness(uint16_t p)
{
    return ((p >> 8) & 0xF8u) + ((p >> 3) & 0xFCu) + ((static_cast<uint32_t>(p) << 3) & 0xF8u);
}

// ---- Vectors of pixels -------------------------------------------------------
// A vector holds CV_PIXEL_LANES pixels (or alphas, or channel values) in 16-bit
// lanes. Every product below stays inside its lane: a channel value (at most
// 63, green kept in place at most 63 << 5) times an alpha of at most 32.

typedef uint16_t CvPixels __attribute__((vector_size(2 * CV_PIXEL_LANES)));
typedef int16_t CvSignedLanes __attribute__((vector_size(2 * CV_PIXEL_LANES)));
typedef uint8_t CvAlphaBytes __attribute__((vector_size(CV_PIXEL_LANES)));

inline CvPixels CvLoadPixels(const uint16_t* p)
{
    CvPixels v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void CvStorePixels(uint16_t* p, CvPixels v) { std::memcpy(p, &v, sizeof v); }

// CV_PIXEL_LANES bytes (alpha plane bytes), one per lane.
inline CvPixels CvLoadAlphaBytes(const uint8_t* p)
{
    CvAlphaBytes b;
    std::memcpy(&b, p, sizeof b);
    return __builtin_convertvector(b, CvPixels);
}

inline CvPixels CvSplat(uint16_t x) { return CvPixels{} + x; }

// Lane minimum and maximum of values below 0x8000 (signed compares, which every
// x86-64 has for 16-bit lanes).
inline CvPixels CvMinLanes(CvPixels a, CvPixels b)
{
    // A vector cast keeps the bits of every lane.
    const CvSignedLanes x = (CvSignedLanes)a, y = (CvSignedLanes)b;
    return (CvPixels)(x < y ? x : y);
}

// CvBlend565 on every lane, a at most 32: floor((a * s + (32 - a) * d) / 32) per
// channel. Red is taken down to its value, green stays in place (its sum of
// products is the result times 32 plus a remainder), blue is in place already.
inline CvPixels CvBlendLanes(CvPixels s, CvPixels d, CvPixels a)
{
    const CvPixels b = CV_ALPHA_OPAQUE - a;
    const CvPixels r = (((s >> 11) * a + (d >> 11) * b) << 6) & 0xF800;
    const CvPixels g = (((s & 0x7E0) * a + (d & 0x7E0) * b) >> 5) & 0x7E0;
    const CvPixels bl = ((s & 0x1F) * a + (d & 0x1F) * b) >> 5;
    return r | g | bl;
}

// CvScale565 on every lane, a at most 32: floor(a * s / 32) per channel.
inline CvPixels CvScaleLanes(CvPixels s, CvPixels a)
{
    const CvPixels r = (((s >> 11) * a) << 6) & 0xF800;
    const CvPixels g = (((s & 0x7E0) * a) >> 5) & 0x7E0;
    const CvPixels bl = ((s & 0x1F) * a) >> 5;
    return r | g | bl;
}

inline CvPixels CvHalfSumLanes(CvPixels s, CvPixels d) { return ((s & 0xF7DE) >> 1) + ((d & 0xF7DE) >> 1); }

// CvLighten565 on every lane: the halved channels added and held at their halved
// maximum, doubled again in place; a black t leaves d.
inline CvPixels CvLightenLanes(CvPixels d, CvPixels t)
{
    const CvPixels r = CvMinLanes((t >> 12) + (d >> 12), CvSplat(15)) << 12;
    const CvPixels g = CvMinLanes(((t >> 6) & 31) + ((d >> 6) & 31), CvSplat(31)) << 6;
    const CvPixels b = CvMinLanes(((t >> 1) & 15) + ((d >> 1) & 15), CvSplat(15)) << 1;
    return t == 0 ? d : (r | g | b);
}

// CvDarken565 on every lane: the halved channels subtracted and held at 0.
inline CvPixels CvDarkenLanes(CvPixels d, CvPixels t)
{
    const auto down = [](CvPixels x, CvPixels y) {
        const CvSignedLanes diff = (CvSignedLanes)x - (CvSignedLanes)y;
        return (CvPixels)(diff > 0 ? diff : CvSignedLanes{});
    };
    const CvPixels r = down(d >> 12, t >> 12) << 12;
    const CvPixels g = down((d >> 6) & 31, (t >> 6) & 31) << 6;
    const CvPixels b = down((d >> 1) & 15, (t >> 1) & 15) << 1;
    return t == 0 ? d : (r | g | b);
}

// ---- Row operations ----------------------------------------------------------
// Whole vectors first, the remaining pixels one by one with the same results.

// Every pixel of the row becomes CvBlend565(colour, pixel, a): a run of one colour
// over the target, or a fade toward a colour (toward black with colour 0).
inline void CvBlendColorRow565(uint16_t* row, size_t n, uint16_t colour, uint32_t a)
{
    if (a == 0) return;
    size_t k = 0;
    if (a >= CV_ALPHA_OPAQUE) {
        for (; k < n; ++k) row[k] = colour;
        return;
    }
    const CvPixels s = CvSplat(colour), av = CvSplat(static_cast<uint16_t>(a));
    const size_t whole = n - n % CV_PIXEL_LANES;
    for (; k < whole; k += CV_PIXEL_LANES) CvStorePixels(row + k, CvBlendLanes(s, CvLoadPixels(row + k), av));
    for (; k < n; ++k) row[k] = CvBlend565(colour, row[k], a);
}

// Every pixel of the row becomes one(pixel, t), by vectors through lanes(pixels, t).
template <typename Lanes, typename One>
inline void CvMapRow565(uint16_t* row, size_t n, uint16_t t, Lanes lanes, One one)
{
    const CvPixels tv = CvSplat(t);
    const size_t whole = n - n % CV_PIXEL_LANES;
    size_t k = 0;
    for (; k < whole; k += CV_PIXEL_LANES) CvStorePixels(row + k, lanes(CvLoadPixels(row + k), tv));
    for (; k < n; ++k) row[k] = one(row[k], t);
}

// Every pixel of the row becomes CvLighten565(pixel, t).
inline void CvLightenColorRow565(uint16_t* row, size_t n, uint16_t t)
{
    if (t != 0) CvMapRow565(row, n, t, CvLightenLanes, CvLighten565);
}

// Every pixel of the row becomes CvDarken565(pixel, t).
inline void CvDarkenColorRow565(uint16_t* row, size_t n, uint16_t t)
{
    if (t != 0) CvMapRow565(row, n, t, CvDarkenLanes, CvDarken565);
}

}  // inline namespace
