// The sprite, laser, flat and Gouraud fillers and their spans.

#include "g3d/g3draster.h"

#include "base/sprites/bitmap/cvbitmap.h"
#include "g3d/g3dtrisetup.h"

namespace {

// Pixels of a span go through this writer one by one in column order. Pixel pairs that
// share a 32-bit word give the same result as single pixels (depths beyond the buffer
// saturate, see g3draster.h), so the order of the values is all that matters.
inline bool DepthPass(uint16_t* zbuffer, int32_t p, int32_t z)
{
    const uint32_t depth = G3DDepthOf(z);
    if (depth >= zbuffer[p])
        return false;
    zbuffer[p] = static_cast<uint16_t>(depth);
    return true;
}

// Whether every texel index the sprite span can form lies inside the pixel array.
bool TexelsAreSafe(const G3DTexels* t)
{
    if (!t || !t->pPixels || t->Width <= 0 || t->Height <= 0)
        return false;
    const int64_t maxIndex = static_cast<int64_t>(t->Width - 1) + (static_cast<int64_t>(t->Height - 1)
                                                                   << G3DRaster::TexShift(t->Width));
    return maxIndex < static_cast<int64_t>(t->Width) * t->Height;
}

} // namespace

int32_t G3DRaster::LaserProfile(int32_t v, int32_t colour)
{
    int32_t d = (v >> 20) - 8;
    if (d < 0)
        d = -d;
    return G3DWrapMul(15 - d, colour);
}

uint16_t G3DRaster::AddSaturate(uint16_t pixel, int32_t colour)
{
    uint32_t s = (pixel & 0xF7DFu) + (static_cast<uint32_t>(colour) & 0xF7DFu);
    if (s & 0x20)
        s |= 0x1F;
    if (s & 0x800)
        s |= 0x7E0;
    if (s & 0x10000)
        s |= 0xF800;
    return static_cast<uint16_t>(s);
}

void G3DRaster::SpanSprite(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL, int32_t vL,
                           int32_t uR, int32_t vR)
{
    int32_t x, n;
    G3DCoverFloor(xL, xR, x, n);
    if (n <= 0)
        return;
    const int32_t r = Recip(n);
    const int32_t du = G3DSpanStep(r, uL, uR), dv = G3DSpanStep(r, vL, vR);
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    int32_t u = G3DWrapAdd(uL, G3DWrapMul(du, cut)), v = G3DWrapAdd(vL, G3DWrapMul(dv, cut));
    const uint16_t* texels = bitmap->pPixels;
    const int32_t maskU = bitmap->Width - 1, maskV = bitmap->Height - 1, shift = TexShift(bitmap->Width);
    uint16_t* out = G3DFrame + (row + x);
    for (int32_t i = 0; i < n; ++i) {
        out[i] = texels[((u >> 16) & maskU) + (((v >> 16) & maskV) << shift)];
        u = G3DWrapAdd(u, du);
        v = G3DWrapAdd(v, dv);
    }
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
    int32_t v = G3DWrapAdd(vL, G3DWrapMul(dv, cut)), z = G3DWrapAdd(zL, G3DWrapMul(dz, cut));
    const int32_t p0 = row + x;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t p = p0 + i;
        if (DepthPass(G3DZBuffer, p, z)) {
            const int32_t c = LaserProfile(v, colour);
            if (c != 0)
                G3DFrame[p] = AddSaturate(G3DFrame[p], c);
        }
        v = G3DWrapAdd(v, dv);
        z = G3DWrapAdd(z, dz);
    }
}

void G3DRaster::SpanFlat(int32_t xL, int32_t xR, int32_t row, uint16_t colour, int32_t zL, int32_t zR)
{
    int32_t x, n;
    G3DCoverRound(xL, xR, x, n);
    if (n <= 0)
        return;
    const int32_t dz = G3DWrapSub(zR, zL) / n;
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    int32_t z = G3DWrapAdd(zL, G3DWrapMul(dz, cut));
    uint16_t* __restrict frame = G3DFrame + (row + x);
    uint16_t* __restrict zbuffer = G3DZBuffer + (row + x);
    // Branch-free select so that the compiler can fill several pixels at once.
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t depth = G3DDepthOf(z);
        const uint16_t stored = zbuffer[i];
        const uint16_t old = frame[i];
        const bool pass = depth < stored;
        zbuffer[i] = pass ? static_cast<uint16_t>(depth) : stored;
        frame[i] = pass ? colour : old;
        z = G3DWrapAdd(z, dz);
    }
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
    const int32_t dz = G3DSpanStep(r, zL, zR);
    const int32_t dr = G3DSpanStep(r, redL, redR), dg = G3DSpanStep(r, greenL, greenR),
                  db = G3DSpanStep(r, blueL, blueR);
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    int32_t z = G3DWrapAdd(zL, G3DWrapMul(dz, cut));
    int32_t lr = G3DWrapAdd(redL, G3DWrapMul(dr, cut)), lg = G3DWrapAdd(greenL, G3DWrapMul(dg, cut)),
            lb = G3DWrapAdd(blueL, G3DWrapMul(db, cut));
    const int32_t r5 = colour >> 11, g6 = (colour >> 5) & 63, b5 = colour & 31;
    uint16_t* __restrict frame = G3DFrame + (row + x);
    uint16_t* __restrict zbuffer = G3DZBuffer + (row + x);
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t depth = G3DDepthOf(z);
        const uint16_t stored = zbuffer[i];
        const bool pass = depth < stored;
        int32_t cr = G3DWrapMul(r5, lr >> 8) >> 16, cg = G3DWrapMul(g6, lg >> 8) >> 16,
                cb = G3DWrapMul(b5, lb >> 8) >> 16;
        cr = cr > 31 ? 31 : cr;
        cg = cg > 63 ? 63 : cg;
        cb = cb > 31 ? 31 : cb;
        const uint16_t lit = static_cast<uint16_t>((cr & 31) << 11 | (cg & 63) << 5 | (cb & 31));
        const uint16_t old = frame[i];
        zbuffer[i] = pass ? static_cast<uint16_t>(depth) : stored;
        frame[i] = pass ? lit : old;
        z = G3DWrapAdd(z, dz);
        lr = G3DWrapAdd(lr, dr);
        lg = G3DWrapAdd(lg, dg);
        lb = G3DWrapAdd(lb, db);
    }
}

void G3DRaster::DrawTriSprite(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                              const G3DTexels* bitmap)
{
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
    if (!bitmap || (bitmap->Flags & GFX_RLE))
        return;
    const G3DTexels texels{bitmap->pPixels, bitmap->Width, bitmap->Height};
    DrawTriSprite(a, b, c, &texels);
}

void G3DRaster::DrawTriLaser(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                             int32_t colour)
{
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
            raw[1] = static_cast<int32_t>(v.light >> 24);
            raw[2] = static_cast<int32_t>((v.light >> 16) & 0xFF);
            raw[3] = static_cast<int32_t>((v.light >> 8) & 0xFF);
        },
        [colour](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            SpanGouraud(xL, xR, row, colour, qL[0], qR[0], qL[1], qL[2], qL[3], qR[1], qR[2], qR[3]);
        });
}
