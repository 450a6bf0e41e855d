// The sprite, laser, flat and Gouraud fillers and their spans. The spans do a row's
// setup here; the flat, Gouraud and sprite pixel loops come from the span table in
// use (g3dspankernels.h).

#include "g3d/g3dspankernels.h"
#include "g3d/g3draster.h"

#include "base/sprites/bitmap/cvbitmap.h"
#include "g3d/g3daddpixel.h"
#include "g3d/g3dtrisetup.h"

namespace {

// Pixels of a span go through this writer one by one in column order. Pixel pairs that
// share a 32-bit word give the same result as single pixels (depths beyond the buffer
// saturate, see g3draster.h), so the order of the values is all that matters.
inline bool DepthPass(uint16_t* zbuffer, int32_t p, int32_t z)
{
    // A pixel passes only when its depth is strictly below the stored one, so a second surface at
    // exactly the same depth never overwrites the first.
    const uint32_t depth = G3DDepthOf(z);
    if (depth >= zbuffer[p])
        return false;
    // The new depth is stored before the caller decides what colour to write, so later pixels at
    // this element compare against it.
    zbuffer[p] = static_cast<uint16_t>(depth);
    return true;
}

// Whether every texel index the sprite span can form lies inside the pixel array.
bool TexelsAreSafe(const G3DTexels* t)
{
    // Null texels, a null pixel array, or a zero or negative size are refused outright: a zero
    // width would make the span's mask Width - 1 equal -1.
    if (!t || !t->pPixels || t->Width <= 0 || t->Height <= 0)
        return false;
    // The largest index a span can form is maskU plus maskV shifted by the row shift, because the
    // masks Width - 1 and Height - 1 bound each coordinate. It is formed in 64 bits so a large
    // height shifted left cannot overflow before the comparison.
    const int64_t maxIndex = static_cast<int64_t>(t->Width - 1) + (static_cast<int64_t>(t->Height - 1)
                                                                   << G3DRaster::TexShift(t->Width));
    return maxIndex < static_cast<int64_t>(t->Width) * t->Height;
}

// The run of a depth-tested one-colour span of n pixels from element p, cut pixels
// clipped at its left.
G3DSpanRun DepthTestedRun(int32_t p, int32_t n, uint16_t colour, int32_t zL, int32_t dz, int32_t cut)
{
    G3DSpanRun run;
    run.frame = G3DFrame + p;
    run.depth = G3DZBuffer + p;
    run.n = n;
    // z is advanced by the clipped pixels so the first drawn pixel gets the depth it would have
    // had unclipped; for example zL = 1000, dz = 10, cut = 3 gives z = 1030.
    run.z = G3DWrapAdd(zL, G3DWrapMul(dz, cut));
    run.dz = dz;
    run.colour = colour;
    return run;
}

} // namespace

// When set, SpanSprite appends each span's row, first column and count after clipping instead of
// drawing, and reads no texels.
std::vector<G3DRaster::SpanCover>* G3DRaster::SpriteCoverage = nullptr;

int32_t G3DRaster::LaserProfile(int32_t v, int32_t colour)
{
    // d is the distance of v >> 20 from 8, so the weight 15 - d peaks at 15 when v >> 20 is 8, is
    // 7 at 0, and reaches 0 at 23, which SpanLaser then skips.
    int32_t d = (v >> 20) - 8;
    if (d < 0)
        d = -d;
    return G3DWrapMul(15 - d, colour);
}

uint16_t G3DRaster::AddSaturate(uint16_t pixel, int32_t colour)
{
    // The colour is narrowed to 16 bits before the sum, so only its low 16 bits reach the pixel.
    return G3DAddPixelSum(pixel, static_cast<uint16_t>(colour));
}

void G3DRaster::SpanSprite(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL, int32_t vL,
                           int32_t uR, int32_t vR)
{
    int32_t x, n;
    // The cover turns the edge positions into a first column x and a pixel count n; a count of
    // zero or less means the row holds no pixel.
    G3DCoverFloor(xL, xR, x, n);
    if (n <= 0)
        return;
    // The steps come from the unclipped count, before G3DClipSpan shortens the span, so clipping
    // does not stretch the gradient over the visible part; cut is the number of pixels removed at
    // the left.
    const int32_t r = Recip(n);
    const int32_t du = G3DSpanStep(r, uL, uR), dv = G3DSpanStep(r, vL, vR);
    const int32_t cut = G3DClipSpan(x, n);
    // Clipping can remove the whole span, so the count is checked again.
    if (n <= 0)
        return;
    if (SpriteCoverage) {
        SpriteCoverage->push_back({row, x, n});
        return;
    }
    G3DSpanRun run;
    // row is added straight to the column, so it is the element offset of the row's first pixel,
    // not a row number.
    run.frame = G3DFrame + (row + x);
    run.n = n;
    // u and v skip the clipped pixels so the first visible pixel samples the texel it would have
    // had unclipped.
    run.u = G3DWrapAdd(uL, G3DWrapMul(du, cut));
    run.du = du;
    run.v = G3DWrapAdd(vL, G3DWrapMul(dv, cut));
    run.dv = dv;
    run.pixels = bitmap->pPixels;
    // The masks wrap each coordinate into the texture and the shift sets the row stride;
    // TexelsAreSafe already checked that the largest such index fits.
    run.maskU = bitmap->Width - 1;
    run.maskV = bitmap->Height - 1;
    run.shift = TexShift(bitmap->Width);
    G3DActiveSpanKernels().sprite(run);
}

void G3DRaster::SpanLaser(int32_t xL, int32_t xR, int32_t row, int32_t vL, int32_t vR, int32_t zL, int32_t zR,
                          int32_t colour)
{
    int32_t x, n;
    G3DCoverFloor(xL, xR, x, n);
    if (n <= 0)
        return;
    const int32_t r = Recip(n);
    const int32_t dv = G3DSpanStep(r, vL, vR), dz = G3DSpanStep(r, zL, zR);
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    // v and z start at the first visible pixel, skipping the cut pixels.
    int32_t v = G3DWrapAdd(vL, G3DWrapMul(dv, cut)), z = G3DWrapAdd(zL, G3DWrapMul(dz, cut));
    const int32_t p0 = row + x;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t p = p0 + i;
        // The depth is written even when the profile comes out 0, so a zero-weight pixel still
        // hides farther ones.
        if (DepthPass(G3DZBuffer, p, z)) {
            const int32_t c = LaserProfile(v, colour);
            if (c != 0)
                G3DFrame[p] = AddSaturate(G3DFrame[p], c);
        }
        // Both values advance whether or not the pixel passed, so each pixel keeps its own place
        // along the span.
        v = G3DWrapAdd(v, dv);
        z = G3DWrapAdd(z, dz);
    }
}

void G3DRaster::SpanFlat(int32_t xL, int32_t xR, int32_t row, uint16_t colour, int32_t zL, int32_t zR)
{
    int32_t x, n;
    // Flat and Gouraud spans use the rounding cover, where sprite and laser spans use the floor
    // cover.
    G3DCoverRound(xL, xR, x, n);
    if (n <= 0)
        return;
    // The step is a plain truncating division rather than a reciprocal: a difference of 100 over 3
    // pixels gives dz = 33, so the depths run zL, zL + 33, zL + 66.
    const int32_t dz = G3DWrapSub(zR, zL) / n;
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    const G3DSpanRun run = DepthTestedRun(row + x, n, colour, zL, dz, cut);
    G3DActiveSpanKernels().flat(run);
}

void G3DRaster::SpanGouraud(int32_t xL, int32_t xR, int32_t row, uint16_t colour, int32_t zL, int32_t zR,
                            int32_t redL, int32_t greenL, int32_t blueL, int32_t redR, int32_t greenR,
                            int32_t blueR)
{
    int32_t x, n;
    G3DCoverRound(xL, xR, x, n);
    if (n <= 0)
        return;
    const int32_t r = Recip(n);
    // Depth and all three colour steps share one reciprocal and are all taken before clipping.
    const int32_t dz = G3DSpanStep(r, zL, zR);
    const int32_t dr = G3DSpanStep(r, redL, redR), dg = G3DSpanStep(r, greenL, greenR),
                  db = G3DSpanStep(r, blueL, blueR);
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    G3DSpanRun run = DepthTestedRun(row + x, n, colour, zL, dz, cut);
    // Red, green and blue go to light[0], light[1] and light[2], each advanced past the cut
    // pixels.
    const int32_t levels[3] = {redL, greenL, blueL}, steps[3] = {dr, dg, db};
    for (int c = 0; c < 3; ++c) {
        run.light[c] = G3DWrapAdd(levels[c], G3DWrapMul(steps[c], cut));
        run.dlight[c] = steps[c];
    }
    G3DActiveSpanKernels().gouraud(run);
}

void G3DRaster::DrawTriSprite(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                              const G3DTexels* bitmap)
{
    // Unsafe texels are refused before any setup, so SpanSprite can index the pixel array without
    // checking.
    if (!TexelsAreSafe(bitmap))
        return;
    static constexpr G3DLerp kinds[2] = {G3DLerp::Whole, G3DLerp::Whole};
    G3DFillTriangle<2>(
        a, b, c, kinds,
        [](const G3DScreenVertex& v, int32_t* raw) {
            raw[0] = v.u;
            raw[1] = v.v;
        },
        [bitmap](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            SpanSprite(xL, xR, row, bitmap, qL[0], qL[1], qR[0], qR[1]);
        });
}

void G3DRaster::DrawTriSprite(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                              const CVBITMAP* bitmap)
{
    // Null bitmaps and bitmaps flagged GFX_RLE are not drawn, since the spans index the pixels as
    // a plain array.
    if (!bitmap || (bitmap->Flags & GFX_RLE))
        return;
    // The texel view lives on the stack for the whole fill, which finishes before this call
    // returns.
    const G3DTexels texels{bitmap->pPixels, bitmap->Width, bitmap->Height};
    DrawTriSprite(a, b, c, &texels);
}

void G3DRaster::DrawTriLaser(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                             int32_t colour)
{
    // Only v and z are interpolated: the laser weight depends on v alone.
    static constexpr G3DLerp kinds[2] = {G3DLerp::Whole, G3DLerp::Depth};
    G3DFillTriangle<2>(
        a, b, c, kinds,
        [](const G3DScreenVertex& v, int32_t* raw) {
            raw[0] = v.v;
            raw[1] = v.z;
        },
        [colour](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            SpanLaser(xL, xR, row, qL[0], qR[0], qL[1], qR[1], colour);
        });
}

void G3DRaster::DrawTriFlat(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                            uint16_t colour)
{
    // A flat triangle interpolates depth only; the colour is fixed.
    static constexpr G3DLerp kinds[1] = {G3DLerp::Depth};
    G3DFillTriangle<1>(
        a, b, c, kinds, [](const G3DScreenVertex& v, int32_t* raw) { raw[0] = v.z; },
        [colour](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            SpanFlat(xL, xR, row, colour, qL[0], qR[0]);
        });
}

void G3DRaster::DrawTriGouraud(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                               uint16_t colour)
{
    static constexpr G3DLerp kinds[4] = {G3DLerp::Depth, G3DLerp::Whole, G3DLerp::Whole, G3DLerp::Whole};
    G3DFillTriangle<4>(
        a, b, c, kinds,
        [](const G3DScreenVertex& v, int32_t* raw) {
            raw[0] = v.z;
            // Red is read from bits 24 and up, green from bits 16 to 23 and blue from bits 8 to
            // 15; for example 0x20804000 gives red 32, green 128, blue 64.
            raw[1] = static_cast<int32_t>(v.light >> 24);
            raw[2] = static_cast<int32_t>((v.light >> 16) & 0xFF);
            raw[3] = static_cast<int32_t>((v.light >> 8) & 0xFF);
        },
        [colour](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            // The attribute order is left red, green and blue, then right red, green and blue.
            SpanGouraud(xL, xR, row, colour, qL[0], qR[0], qL[1], qL[2], qL[3], qR[1], qR[2], qR[3]);
        });
}
