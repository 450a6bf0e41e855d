// The additive filler onto empty depth: texels added with saturation where nothing
// was drawn since the last depth clear, each such pixel then marked so that a second
// additive triangle over it adds nothing.
#include "g3d/g3daddpixel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dspankernels.h"
#include "g3d/g3dtrisetup.h"

namespace {

constexpr uint16_t kEmpty = 0xFFFF;
constexpr uint16_t kAdded = 0xFFFE;

// One row, in pixel pairs from even columns (a lone first or last pixel without the
// dither offset).
template <bool Dither>
void AddEmptyZRow(const G3DSpanRun& r)
{
    const uint16_t* texels = r.pixels;
    uint16_t* out = r.frame;
    uint16_t* depth = r.depth;
    int32_t u = r.u, v = r.v;
    auto pixel = [&](int32_t i, int32_t offset) {
        if (depth[i] == kEmpty) {
            const int32_t lu = Dither ? G3DWrapAdd(u, offset) : u, lv = Dither ? G3DWrapAdd(v, offset) : v;
            out[i] = G3DAddPixel(out[i], texels[((lu >> 16) & r.maskU) + (((lv >> 16) & r.maskV) << r.shift)]);
            depth[i] = kAdded;
        }
        u = G3DWrapAdd(u, r.du);
        v = G3DWrapAdd(v, r.dv);
    };
    int32_t i = 0;
    if (reinterpret_cast<uintptr_t>(out) & 2)
        pixel(i++, 0);
    for (; i + 1 < r.n; i += 2) {
        pixel(i, r.ditherFirst);
        pixel(i + 1, r.ditherSecond);
    }
    if (i < r.n)
        pixel(i, 0);
}

} // namespace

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
