// The textured and textured-lit fillers and their spans: one span template on the
// texture width serves both span tables.

#include <cstdint>

#include "g3d/g3dmaterial.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtrisetup.h"

namespace {

// The material of a face's index when the spans can address it; 0xFFFF names none.
const G3DMaterial* SpanMaterial(uint16_t index)
{
    const G3DMaterial* m = G3DMaterialAt(index == 0xFFFF ? -1 : index);
    return m && m->SpanAddressable() ? m : nullptr;
}

// One row. L is log2 of the texture width; the texture is addressed as W x W texels.
template <int L, bool Lit>
void TexturedSpan(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material, int32_t uL,
                  int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR, int32_t lightL, int32_t lightR)
{
    constexpr int32_t kMask = (1 << L) - 1;
    const G3DMaterial* m = SpanMaterial(material);
    if (!m || m->Log2Width != L)
        return;
    int32_t x, n;
    G3DCoverFloor(xL, xR, x, n);
    if (n <= 0)
        return;
    const int32_t r = G3DRaster::Recip(n);
    const int32_t du = G3DSpanStep(r, uL, uR), dv = G3DSpanStep(r, vL, vR), dz = G3DSpanStep(r, zL, zR);
    const int32_t dl = Lit ? G3DSpanStep(r, lightL, lightR) : 0;
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    int32_t u = G3DWrapAdd(uL, G3DWrapMul(du, cut)), v = G3DWrapAdd(vL, G3DWrapMul(dv, cut));
    int32_t z = G3DWrapAdd(zL, G3DWrapMul(dz, cut)), light = Lit ? G3DWrapAdd(lightL, G3DWrapMul(dl, cut)) : 0;

    const uint8_t* __restrict texels = m->Pixels.data();
    const uint16_t* __restrict palette = m->Palette;
    const uint32_t* __restrict expanded = m->ExpandedPalette;
    uint16_t* __restrict frame = frameRow + x;
    uint16_t* __restrict depth = depthRow + x;

    auto step = [&](int32_t k) {
        u = G3DWrapAdd(u, G3DWrapMul(du, k));
        v = G3DWrapAdd(v, G3DWrapMul(dv, k));
        z = G3DWrapAdd(z, G3DWrapMul(dz, k));
        if (Lit)
            light = G3DWrapAdd(light, G3DWrapMul(dl, k));
    };
    // Tests and writes element i at the current values, then steps once.
    auto element = [&](int32_t i) {
        const uint32_t d = G3DDepthOf(z);
        if (d < depth[i]) {
            const uint8_t t = texels[((v >> 16) & kMask) << L | ((u >> 16) & kMask)];
            depth[i] = static_cast<uint16_t>(d);
            frame[i] = Lit ? G3DRaster::ShadeColor(expanded[t], static_cast<uint32_t>(light)) : palette[t];
        }
        step(1);
    };

    int32_t i = 0;
    if (reinterpret_cast<uintptr_t>(depth) & 2)
        element(i++); // the first element ends a 32-bit word
    for (; i + 1 < n; i += 2) {
        // Quick rejection: the pair's stored depths as one number (the right one high)
        // against z itself.
        const uint32_t pair = static_cast<uint32_t>(depth[i]) | static_cast<uint32_t>(depth[i + 1]) << 16;
        if (pair < static_cast<uint32_t>(z)) {
            step(2);
            continue;
        }
        element(i);
        element(i + 1);
    }
    if (i < n)
        element(i);
}

template <int L>
void Unlit(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material, int32_t uL,
           int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR)
{
    TexturedSpan<L, false>(xL, xR, frameRow, depthRow, material, uL, vL, uR, vR, zL, zR, 0, 0);
}

// u, v, z, and for the lit filler the light level.
constexpr G3DLerp kUnlitKinds[3] = {G3DLerp::Whole, G3DLerp::Whole, G3DLerp::Depth};
constexpr G3DLerp kLitKinds[4] = {G3DLerp::Whole, G3DLerp::Whole, G3DLerp::Depth, G3DLerp::Whole};

// Runs the triangle setup for a textured span.
template <int N, class Span>
void FillTextured(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c, uint16_t material,
                  const G3DLerp (&kinds)[N], Span span)
{
    constexpr bool Lit = N == 4;
    G3DFillTriangle<N>(
        a, b, c, kinds,
        [](const G3DScreenVertex& v, int32_t* raw) {
            raw[0] = v.u;
            raw[1] = v.v;
            raw[2] = v.z;
            if (Lit)
                raw[3] = static_cast<int32_t>((v.light >> 16) & 0xFF);
        },
        [span, material](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            uint16_t* frameRow = G3DFrame + row;
            uint16_t* depthRow = G3DZBuffer + row;
            if constexpr (Lit)
                span(xL, xR, frameRow, depthRow, material, qL[0], qL[1], qR[0], qR[1], qL[2], qR[2], qL[3], qR[3]);
            else
                span(xL, xR, frameRow, depthRow, material, qL[0], qL[1], qR[0], qR[1], qL[2], qR[2]);
        });
}

} // namespace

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
    }

G3D_TEXTURED_SPANS(16, 4)
G3D_TEXTURED_SPANS(32, 5)
G3D_TEXTURED_SPANS(64, 6)
G3D_TEXTURED_SPANS(128, 7)
G3D_TEXTURED_SPANS(256, 8)

#undef G3D_TEXTURED_SPANS

const G3DTexturedSpan G3DTexturedSpans[5] = {G3DRaster::SpanTextured16, G3DRaster::SpanTextured32,
                                             G3DRaster::SpanTextured64, G3DRaster::SpanTextured128,
                                             G3DRaster::SpanTextured256};
const G3DTexturedLitSpan G3DTexturedLitSpans[5] = {G3DRaster::SpanTexturedLit16, G3DRaster::SpanTexturedLit32,
                                                   G3DRaster::SpanTexturedLit64, G3DRaster::SpanTexturedLit128,
                                                   G3DRaster::SpanTexturedLit256};

void G3DRaster::DrawTriTextured(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                uint16_t material)
{
    const G3DMaterial* m = SpanMaterial(material);
    if (m)
        FillTextured(a, b, c, material, kUnlitKinds, G3DTexturedSpans[m->Log2Width - 4]);
}

void G3DRaster::DrawTriTexturedLit(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                   uint16_t material)
{
    const G3DMaterial* m = SpanMaterial(material);
    if (m)
        FillTextured(a, b, c, material, kLitKinds, G3DTexturedLitSpans[m->Log2Width - 4]);
}
