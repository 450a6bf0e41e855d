// The sky grid drawer: 8 x 8 cells of a material spread over the clip rectangle, each
// two triangles filled without depth through a span that wraps the texture at the
// material's own sides.
#include <cstdint>

#include "g3d/g3dmaterial.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtrisetup.h"

namespace {

constexpr int kCells = 8;
constexpr int kCorners = kCells + 1;
// A neighbour corner further than half the texture from a cell's first corner lies
// across the texture's seam: it is moved by the whole width or height.
constexpr int32_t kSeamU = 256, kWrapU = 512;
constexpr int32_t kSeamV = 128, kWrapV = 256;

int32_t AcrossSeam(int32_t value, int32_t first, int32_t seam, int32_t wrap)
{
    if (value - first > seam)
        return value - wrap;
    if (first - value > seam)
        return value + wrap;
    return value;
}

// One row of a cell: texels of the material masked by its width and height, no depth.
void SkySpan(int32_t xL, int32_t xR, int32_t row, const G3DMaterial& m, int32_t uL, int32_t vL, int32_t uR,
             int32_t vR)
{
    int32_t x, n;
    G3DCoverFloor(xL, xR, x, n);
    if (n <= 0)
        return;
    const int32_t r = G3DRaster::Recip(n);
    const int32_t du = G3DSpanStep(r, uL, uR), dv = G3DSpanStep(r, vL, vR);
    const int32_t cut = G3DClipSpan(x, n);
    if (n <= 0)
        return;
    int32_t u = G3DWrapAdd(uL, G3DWrapMul(du, cut)), v = G3DWrapAdd(vL, G3DWrapMul(dv, cut));
    const int32_t maskU = m.Width() - 1, maskV = m.Height - 1, shift = m.Log2Width;
    const uint8_t* texels = m.Pixels.data();
    uint16_t* out = G3DFrame + (row + x);
    for (int32_t i = 0; i < n; ++i) {
        out[i] = m.Palette[texels[((v >> 16) & maskV) << shift | ((u >> 16) & maskU)]];
        u = G3DWrapAdd(u, du);
        v = G3DWrapAdd(v, dv);
    }
}

void SkyTriangle(const G3DScreenVertex& a, const G3DScreenVertex& b, const G3DScreenVertex& c, const G3DMaterial& m)
{
    static constexpr G3DLerp kinds[2] = {G3DLerp::Whole, G3DLerp::Whole};
    G3DFillTriangle<2>(
        &a, &b, &c, kinds,
        [](const G3DScreenVertex& p, int32_t* raw) {
            raw[0] = p.u;
            raw[1] = p.v;
        },
        [&m](int32_t xL, int32_t xR, int32_t row, const int32_t* qL, const int32_t* qR) {
            SkySpan(xL, xR, row, m, qL[0], qL[1], qR[0], qR[1]);
        });
}

} // namespace

void G3DRaster::DrawSkySphere(const int32_t* u, const int32_t* v, int32_t material)
{
    const G3DMaterial* m = material < 0 ? nullptr : G3DMaterialAt(material);
    if (!m || !G3DFrame || !u || !v)
        return;
    const G3DRect& clip = G3DClipRect;
    const int32_t width = clip.right - clip.left, height = clip.bottom - clip.top;
    auto corner = [&](int j, int i, int32_t firstU, int32_t firstV) {
        const int k = j * kCorners + i;
        return G3DScreenVertex{clip.left + j * width / kCells, clip.top + i * height / kCells,
                               AcrossSeam(u[k], firstU, kSeamU, kWrapU), AcrossSeam(v[k], firstV, kSeamV, kWrapV),
                               0, 0};
    };
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const int32_t firstU = u[j * kCorners + i], firstV = v[j * kCorners + i];
            const G3DScreenVertex a = corner(j, i, firstU, firstV), b = corner(j + 1, i, firstU, firstV),
                                  c = corner(j, i + 1, firstU, firstV), d = corner(j + 1, i + 1, firstU, firstV);
            SkyTriangle(a, b, c, *m);
            SkyTriangle(b, d, c, *m);
        }
    }
}
