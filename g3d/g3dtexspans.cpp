// The textured and textured-lit fillers and their spans: one span template on the
// texture width serves both span function tables. The spans do a row's setup here;
// the pixel loops come from the span table in use (g3dspankernels.h).

#include <cstdint>

#include "g3d/g3dmaterial.h"
#include "g3d/g3dspankernels.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtrisetup.h"

namespace {

// The material of a face's index when the spans can address it; 0xFFFF names none.
const G3DMaterial* SpanMaterial(uint16_t index)
{
    // The no-material index 0xFFFF is passed on as -1, and whatever comes back is checked for
    // null.
    const G3DMaterial* m = G3DMaterialAt(index == 0xFFFF ? -1 : index);
    // A material the spans cannot address counts as none, so both fillers and every span draw
    // nothing for it.
    return m && m->SpanAddressable() ? m : nullptr;
}

// One row. L is log2 of the texture width; the texture is addressed as W x W texels.
// The dithered row takes its offsets from the row's parity and its first column's.
template <int L, bool Lit, bool Dither = false>
void TexturedSpan(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material, int32_t uL,
                  int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR, int32_t lightL, int32_t lightR)
{
    // Each row checks the material again and skips itself when the texture's width does not match
    // L, so the template's fixed width always fits the texture.
    const G3DMaterial* m = SpanMaterial(material);
    if (!m || m->Log2Width != L)
        return;
    int32_t x, n;
    G3DCoverFloor(xL, xR, x, n);
    if (n <= 0)
        return;
    const int32_t r = G3DRaster::Recip(n);
    // All steps come from the unclipped count, before G3DClipSpan removes cut pixels at the left.
    const int32_t du = G3DSpanStep(r, uL, uR), dv = G3DSpanStep(r, vL, vR), dz = G3DSpanStep(r, zL, zR);
    // Unlit spans get a zero light step and skip the division.
    const int32_t dl = Lit ? G3DSpanStep(r, lightL, lightR) : 0;
    // The parity is taken from the first column before clipping moves it.
    const int32_t startParity = x & 1;
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    G3DSpanRun run;
    // The two dither offsets depend on the parity of the row and of the first column.
    if (Dither)
        G3DDitherOffsets(G3DRowParity, startParity, run.ditherFirst, run.ditherSecond);
    // frameRow and depthRow are row bases, so adding x points both at the first visible pixel.
    run.frame = frameRow + x;
    run.depth = depthRow + x;
    run.n = n;
    run.u = G3DWrapAdd(uL, G3DWrapMul(du, cut));
    run.du = du;
    run.v = G3DWrapAdd(vL, G3DWrapMul(dv, cut));
    run.dv = dv;
    run.z = G3DWrapAdd(zL, G3DWrapMul(dz, cut));
    run.dz = dz;
    // Only light[0] is used: the textured spans carry a single light level.
    run.light[0] = Lit ? G3DWrapAdd(lightL, G3DWrapMul(dl, cut)) : 0;
    run.dlight[0] = dl;
    // The run points into the material's own pixel and palette data, which must stay in place
    // while the kernel runs.
    run.texels = m->Pixels.data();
    run.palette = m->Palette;
    run.expanded = m->ExpandedPalette;
    // L - 4 maps widths 16 to 256 onto entries 0 to 4, and the dithered spans use entries 5 to 9;
    // for example a dithered width of 64 (L = 6) gives entry 7.
    const G3DSpanKernels& kernels = G3DActiveSpanKernels();
    (Lit ? kernels.texturedLit : kernels.textured)[L - 4 + (Dither ? 5 : 0)](run);
}

// Unlit spans pass a light of zero at both ends.
template <int L, bool Dither = false>
void Unlit(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material, int32_t uL,
           int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR)
{
    TexturedSpan<L, false, Dither>(xL, xR, frameRow, depthRow, material, uL, vL, uR, vR, zL, zR, 0, 0);
}

// u, v, z, and for the lit filler the light level.
constexpr G3DLerp kUnlitKinds[3] = {G3DLerp::Whole, G3DLerp::Whole, G3DLerp::Depth};
// The count of kinds, four for the lit filler, is what FillTextured uses to choose the lit span
// call.
constexpr G3DLerp kLitKinds[4] = {G3DLerp::Whole, G3DLerp::Whole, G3DLerp::Depth, G3DLerp::Whole};

// Runs the triangle setup for a textured span.
template <int N, class Span>
void FillTextured(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c, uint16_t material,
                  const G3DLerp (&kinds)[N], Span span)
{
    // Lit depends only on N, so the kinds array and the span type passed in must agree.
    constexpr bool Lit = N == 4;
    G3DFillTriangle<N, true>(
        a, b, c, kinds,
        [](const G3DScreenVertex& v, int32_t* raw) {
            raw[0] = v.u;
            raw[1] = v.v;
            raw[2] = v.z;
            if (Lit)
                raw[3] = static_cast<int32_t>((v.light >> 16) & 0xFF);
        },
        [span, material](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            // row is an element offset, so adding it gives each row's start in both buffers.
            uint16_t* frameRow = G3DFrame + row;
            uint16_t* depthRow = G3DZBuffer + row;
            // The check must be made at compile time: the unlit span takes no light arguments, so
            // the lit call would not compile for it.
            if constexpr (Lit)
                span(xL, xR, frameRow, depthRow, material, qL[0], qL[1], qR[0], qR[1], qL[2], qR[2], qL[3], qR[3]);
            else
                span(xL, xR, frameRow, depthRow, material, qL[0], qL[1], qR[0], qR[1], qL[2], qR[2]);
        });
}

} // namespace

// Each width W with log2 L gets four entry points: unlit, lit, dithered unlit and dithered lit.
#define G3D_TEXTURED_SPANS(W, L)                                                                                   \
    void G3DRaster::SpanTextured##W(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow,               \
                                    uint16_t material, int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, \
                                    int32_t zR)                                                                    \
    {                                                                                                              \
        Unlit<L>(xL, xR, frameRow, depthRow, material, uL, vL, uR, vR, zL, zR);                                    \
    }                                                                                                              \
    void G3DRaster::SpanTexturedLit##W(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow,            \
                                       uint16_t material, int32_t uL, int32_t vL, int32_t uR, int32_t vR,          \
                                       int32_t zL, int32_t zR, int32_t lightL, int32_t lightR)                     \
    {                                                                                                              \
        TexturedSpan<L, true>(xL, xR, frameRow, depthRow, material, uL, vL, uR, vR, zL, zR, lightL, lightR);       \
    }                                                                                                              \
    void G3DRaster::SpanTexturedDither##W(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow,         \
                                          uint16_t material, int32_t uL, int32_t vL, int32_t uR, int32_t vR,      \
                                          int32_t zL, int32_t zR)                                                  \
    {                                                                                                              \
        Unlit<L, true>(xL, xR, frameRow, depthRow, material, uL, vL, uR, vR, zL, zR);                              \
    }                                                                                                              \
    void G3DRaster::SpanTexturedLitDither##W(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow,      \
                                             uint16_t material, int32_t uL, int32_t vL, int32_t uR, int32_t vR,   \
                                             int32_t zL, int32_t zR, int32_t lightL, int32_t lightR)               \
    {                                                                                                              \
        TexturedSpan<L, true, true>(xL, xR, frameRow, depthRow, material, uL, vL, uR, vR, zL, zR, lightL, lightR); \
    }

// The five widths from 16 to 256 give twenty span functions.
G3D_TEXTURED_SPANS(16, 4)
G3D_TEXTURED_SPANS(32, 5)
G3D_TEXTURED_SPANS(64, 6)
G3D_TEXTURED_SPANS(128, 7)
G3D_TEXTURED_SPANS(256, 8)

#undef G3D_TEXTURED_SPANS

const G3DTexturedSpan G3DTexturedSpans[10] = {
    G3DRaster::SpanTextured16,       G3DRaster::SpanTextured32,       G3DRaster::SpanTextured64,
    G3DRaster::SpanTextured128,      G3DRaster::SpanTextured256,      G3DRaster::SpanTexturedDither16,
    G3DRaster::SpanTexturedDither32, G3DRaster::SpanTexturedDither64, G3DRaster::SpanTexturedDither128,
    G3DRaster::SpanTexturedDither256};
// Both tables hold the five plain widths first, then the five dithered ones, in the order that the
// index L - 4 plus 5 for dithering expects.
const G3DTexturedLitSpan G3DTexturedLitSpans[10] = {
    G3DRaster::SpanTexturedLit16,       G3DRaster::SpanTexturedLit32,       G3DRaster::SpanTexturedLit64,
    G3DRaster::SpanTexturedLit128,      G3DRaster::SpanTexturedLit256,      G3DRaster::SpanTexturedLitDither16,
    G3DRaster::SpanTexturedLitDither32, G3DRaster::SpanTexturedLitDither64, G3DRaster::SpanTexturedLitDither128,
    G3DRaster::SpanTexturedLitDither256};

void G3DRaster::DrawTriTextured(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                uint16_t material, int32_t dither)
{
    // The span is chosen from the material's Log2Width, and the span checks it again; for example
    // Log2Width 8 with dither gives entry 9, SpanTexturedDither256.
    const G3DMaterial* m = SpanMaterial(material);
    if (m)
        FillTextured(a, b, c, material, kUnlitKinds, G3DTexturedSpans[m->Log2Width - 4 + (dither ? 5 : 0)]);
}

void G3DRaster::DrawTriTexturedLit(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                   uint16_t material, int32_t dither)
{
    // The lit filler picks its span the same way, from the lit table.
    const G3DMaterial* m = SpanMaterial(material);
    if (m)
        FillTextured(a, b, c, material, kLitKinds, G3DTexturedLitSpans[m->Log2Width - 4 + (dither ? 5 : 0)]);
}
