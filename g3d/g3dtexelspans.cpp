// The texel spans that run outside the span tables, one pixel at a time in pixel
// pairs: the dithered sprite span, and the additive spans onto empty depth (texels
// added with saturation where nothing was drawn since the last depth clear, each such
// pixel then marked so that a second additive triangle over it adds nothing).
#include "g3d/g3daddpixel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dspankernels.h"
#include "g3d/g3dtrisetup.h"

namespace {

constexpr uint16_t kEmpty = 0xFFFF;
constexpr uint16_t kAdded = 0xFFFE;

// Walks a row of r.n pixels in pairs from even columns: pixel(i, offset) with the
// run's dither offsets for the two pixels of a pair and 0 for a lone first or last one.
template <class Pixel>
void PixelPairs(const G3DSpanRun& r, Pixel pixel)
{
    int32_t i = 0;
    if (reinterpret_cast<uintptr_t>(r.frame) & 2)
        pixel(i++, 0);
    for (; i + 1 < r.n; i += 2) {
        pixel(i, r.ditherFirst);
        pixel(i + 1, r.ditherSecond);
    }
    if (i < r.n)
        pixel(i, 0);
}

// The texel of the run at u and v plus the offset.
inline uint16_t TexelAt(const G3DSpanRun& r, int32_t u, int32_t v, int32_t offset)
{
    const int32_t lu = G3DWrapAdd(u, offset), lv = G3DWrapAdd(v, offset);
    return r.pixels[((lu >> 16) & r.maskU) + (((lv >> 16) & r.maskV) << r.shift)];
}

void SpriteDitherRow(const G3DSpanRun& r)
{
    int32_t u = r.u, v = r.v;
    PixelPairs(r, [&](int32_t i, int32_t offset) {
        r.frame[i] = TexelAt(r, u, v, offset);
        u = G3DWrapAdd(u, r.du);
        v = G3DWrapAdd(v, r.dv);
    });
}

template <bool Dither>
void AddEmptyZRow(const G3DSpanRun& r)
{
    int32_t u = r.u, v = r.v;
    PixelPairs(r, [&](int32_t i, int32_t offset) {
        if (r.depth[i] == kEmpty) {
            r.frame[i] = G3DAddPixel(r.frame[i], TexelAt(r, u, v, Dither ? offset : 0));
            r.depth[i] = kAdded;
        }
        u = G3DWrapAdd(u, r.du);
        v = G3DWrapAdd(v, r.dv);
    });
}

} // namespace

void G3DRaster::SpanSpriteDither(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL,
                                 int32_t vL, int32_t uR, int32_t vR)
{
    G3DSpanRun run;
    if (G3DSpriteRun(xL, xR, row, bitmap, uL, vL, uR, vR, run, true))
        SpriteDitherRow(run);
}

void G3DRaster::SpanAddEmptyZ(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL,
                              int32_t vL, int32_t uR, int32_t vR)
{
    G3DSpanRun run;
    if (G3DSpriteRun(xL, xR, row, bitmap, uL, vL, uR, vR, run, false))
        AddEmptyZRow<false>(run);
}

void G3DRaster::SpanAddEmptyZDither(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL,
                                    int32_t vL, int32_t uR, int32_t vR)
{
    G3DSpanRun run;
    if (G3DSpriteRun(xL, xR, row, bitmap, uL, vL, uR, vR, run, false))
        AddEmptyZRow<true>(run);
}

void G3DRaster::DrawTriAddEmptyZ(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                 const G3DTexels* bitmap, int32_t dither)
{
    if (G3DTexelsAreSafe(bitmap) && G3DZBuffer)
        G3DFillTexelTriangle(a, b, c, bitmap, dither ? SpanAddEmptyZDither : SpanAddEmptyZ);
}
