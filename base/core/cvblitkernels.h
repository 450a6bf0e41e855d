// The pixel loops of the sprite blitters. One loop exists per geometry (unscaled,
// zoomed, high-quality zoomed, turned and zoomed) and per supported selector (the
// sprite flags AND 0xFFF0F7: alpha mode, colour key, lighten or darken). They are
// generated from one template per geometry (cvblitloop_*.h); the per-pixel
// operations are the vector forms of cvpixelops.h. The loops exist in two tables
// with the same results: one for the baseline instruction set and, on x86-64,
// one compiled for x86-64-v3; the first use picks the best the processor runs. The loops work on raw pixel arrays: placement, clipping, flag
// handling and reporting belong to the CVLAYER blitters (cvlayer_blitters.h).
#pragma once

#include <cstddef>
#include <cstdint>

// Selector bits (the sprite flag words of the same value).
constexpr uint32_t CV_SEL_ALPHA_LAYER = 0x1;
constexpr uint32_t CV_SEL_ALPHA_PIXEL = 0x2;
constexpr uint32_t CV_SEL_ALPHA_SEMI = 0x4;
constexpr uint32_t CV_SEL_TRANS_COLOR = 0x10;
constexpr uint32_t CV_SEL_LIGHTEN = 0x1000;
constexpr uint32_t CV_SEL_DARKEN = 0x2000;
// The bits of a flag word that choose the loop.
constexpr uint32_t CV_BLIT_SELECTOR_MASK = 0xFFF0F7;

enum CvBlitGeometry : int {
    CV_BLIT_NORMAL = 0,      // unscaled
    CV_BLIT_ZOOMED = 1,      // scaled, nearest source pixel
    CV_BLIT_ZOOMEDHQ = 2,    // scaled, four samples averaged
    CV_BLIT_ROTOZOOMED = 3,  // turned and scaled about the centre
    CV_BLIT_GEOMETRIES = 4
};

// One draw, resolved to what the loop needs.
struct CVBLITJOB {
    // Target: the pixel (X, Y) lies at pTarget + Y * Stride bytes + X pixels.
    uint16_t* pTarget = nullptr;
    int32_t Stride = 0;
    // The rectangle of the target scanned, right and bottom exclusive, already
    // inside the clip (and for the three upright geometries inside the image).
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;

    // Source: the phase's pixel (c, r) has the index PhaseOffset + r * Width + c
    // in pPixels and in pAlpha (which may be null unless the selector has
    // ALPHA_PIXEL).
    const uint16_t* pPixels = nullptr;
    const uint8_t* pAlpha = nullptr;
    int32_t Width = 0;
    int32_t PhaseOffset = 0;
    int32_t SizeX = 0, SizeY = 0;
    // The sprite's alpha for ALPHA_LAYER, 0..32.
    uint32_t Alpha = 32;

    // Upright geometries: the target position of the phase's top-left pixel.
    int32_t X0 = 0, Y0 = 0;
    // Zoomed geometries: source pixels per target pixel in 1/1024 (0x100000 / zoom).
    uint32_t Step = 1024;
    // Turned geometry: the centre, the 16.16 source steps per target column (Ux,
    // Vx) and row (Uy, Vy), and the half phase size.
    int32_t Cx = 0, Cy = 0;
    int32_t Ux = 0x10000, Uy = 0, Vx = 0, Vy = 0x10000;
    int32_t Hw = 0, Hh = 0;
};

using CVBLITKERNEL = void (*)(const CVBLITJOB& job);

// The loop of a geometry for a selector in the table in use, or null when none exists.
CVBLITKERNEL CvFindBlitKernel(int geometry, uint32_t selector);

enum CvBlitTable : int {
    CV_BLIT_TABLE_BASELINE = 0,  // every x86-64 (SSE2)
    CV_BLIT_TABLE_X86V3 = 1      // AVX2, BMI2, FMA and the rest of x86-64-v3
};

// True when the table is built into the program and the processor runs it.
bool CvBlitTableAvailable(CvBlitTable table);
// The table CvFindBlitKernel reads: the x86-64-v3 one when available, unless
// CvUseBlitTable chose otherwise.
CvBlitTable CvActiveBlitTable();
// Makes CvFindBlitKernel read the given table (tests run both); false, and no
// change, when it is not available.
bool CvUseBlitTable(CvBlitTable table);
// The loop of a geometry for a selector in the given table, or null (also when
// the table is not built in; check CvBlitTableAvailable before running it).
CVBLITKERNEL CvFindBlitKernelIn(CvBlitTable table, int geometry, uint32_t selector);
// The rows of the tables: each geometry's loops in the order of CvBlitSelectors,
// one file each (cvblitrow_*.cpp; the x86-64-v3 rows are built only on x86-64).
const CVBLITKERNEL* CvBlitRowNormal();
const CVBLITKERNEL* CvBlitRowZoomed();
const CVBLITKERNEL* CvBlitRowZoomedHQ();
const CVBLITKERNEL* CvBlitRowRotoZoom();
const CVBLITKERNEL* CvBlitRowNormalX86V3();
const CVBLITKERNEL* CvBlitRowZoomedX86V3();
const CVBLITKERNEL* CvBlitRowZoomedHQX86V3();
const CVBLITKERNEL* CvBlitRowRotoZoomX86V3();

// The selectors that have a loop (the same in every geometry), ascending.
const uint32_t* CvBlitSelectors(size_t* count);
