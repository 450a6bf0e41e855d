// The pixel loops of the spans (flat, Gouraud, sprite, textured and textured lit).
// The G3DRaster span functions do a row's setup (coverage, steps, clipping) and
// hand the loop a G3DSpanRun. The loops exist in two tables with the same results:
// one for the baseline instruction set and, on x86-64, one compiled for x86-64-v3;
// the first use picks the best the processor runs (the same choice as the blitter
// tables, CvBlitTableAvailable), and tests can force either.
#pragma once

#include <cstdint>

#include "base/core/cvblitkernels.h"

// One row after setup: n >= 1 pixels from frame (and depth), every value at the
// row's first pixel and its step per pixel. The sums wrap like 32-bit machine sums.
struct G3DSpanRun {
    uint16_t* frame = nullptr;
    uint16_t* depth = nullptr;   // depth-tested spans
    int32_t n = 0;
    int32_t z = 0, dz = 0;       // view depth, 16.16
    int32_t u = 0, du = 0;       // texel coordinates, 16.16
    int32_t v = 0, dv = 0;
    int32_t light[3] = {};       // 16.16 levels: Gouraud red, green, blue; textured lit light[0]
    int32_t dlight[3] = {};
    uint16_t colour = 0;         // flat and Gouraud
    // Sprite: 16-bit texels addressed ((v >> 16) & maskV) << shift | ((u >> 16) & maskU).
    const uint16_t* pixels = nullptr;
    int32_t maskU = 0, maskV = 0, shift = 0;
    // Textured: the material's texel bytes (width x width addressed) and its palettes.
    const uint8_t* texels = nullptr;
    const uint16_t* palette = nullptr;
    const uint32_t* expanded = nullptr;
    // Dithered loops: added to copies of u and v (for the texel lookup only) at the
    // first and the second pixel of every pixel pair (a pair starts at an even column);
    // a lone first or last pixel is looked up without them.
    int32_t ditherFirst = 0, ditherSecond = 0;
};

using G3DSpanKernel = void (*)(const G3DSpanRun& run);

struct G3DSpanKernels {
    G3DSpanKernel flat;
    G3DSpanKernel gouraud;
    G3DSpanKernel sprite;
    // By log2(width) - 4, then the dithered twins at index + 5.
    G3DSpanKernel textured[10];
    G3DSpanKernel texturedLit[10];
};

// The table the span functions use: the x86-64-v3 one when available, unless
// G3DUseSpanTable chose otherwise.
const G3DSpanKernels& G3DActiveSpanKernels();
CvBlitTable G3DActiveSpanTable();
// Makes the span functions use the given table; false, and no change, when the
// table is not built in or the processor does not run it.
bool G3DUseSpanTable(CvBlitTable table);
// The tables themselves (the x86-64-v3 one is built only on x86-64).
const G3DSpanKernels& G3DSpanKernelsBaseline();
const G3DSpanKernels& G3DSpanKernelsX86V3();
