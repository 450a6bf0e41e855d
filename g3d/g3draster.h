// The software triangle rasterizer: renderer globals (frame, z-buffer, clip
// rectangle, reciprocal table), the screen vertex and the sprite, laser, flat,
// Gouraud, textured and textured-lit fillers with their spans. Integer arithmetic only.
//
// Depths: a pixel's depth is its view z (16.16) >> 10 as an unsigned number; smaller is
// nearer, 0xFFFF is empty, and a pixel passes only when its depth is strictly less than
// the stored one. View z of 1024.0 and beyond (depth 65536 and more) does not fit the
// 16-bit buffer: such depths saturate to 0xFFFF, so they never pass, whether a pixel is
// written alone or as part of a pixel pair.
#pragma once

#include "base/libc/cvvariant.h"

#include <cstdint>
#include <vector>

class CVBITMAP;

// A triangle corner in screen space.
struct G3DScreenVertex {
    int32_t x;      // column, whole pixels (within +-32767)
    int32_t y;      // row, whole pixels
    int32_t u;      // texture coordinates, whole texels; for lasers v runs across the beam (0 and 255)
    int32_t v;
    int32_t z;      // view depth, 16.16
    uint32_t light; // levels 0-255: bits 24-31 red, 16-23 green, 8-15 blue
};

// Left, top, right, bottom; right and bottom are exclusive.
struct G3DRect {
    uint16_t left, top, right, bottom;
};

// The size of the renderer's target: frame and z-buffer of width x height pixels (the
// width is the row stride of both) and the length of the reciprocal table.
struct G3DFrameLayout {
    int32_t width;
    int32_t height;
    int32_t recipEntries;
};

// The 16-bit pixels a textured sprite triangle samples: power-of-two sides, width 16 to 256.
struct G3DTexels {
    const uint16_t* pPixels;
    int32_t Width;
    int32_t Height;
};

// One row of a textured filler: the row's frame and depth elements (element y *
// G3DFrameWidth of each buffer), the material's registry index, and the left and right
// values (16.16 x, u, v, light level; z as given).
using G3DTexturedSpan = void (*)(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                                 int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR);
using G3DTexturedLitSpan = void (*)(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow,
                                    uint16_t material, int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL,
                                    int32_t zR, int32_t lightL, int32_t lightR);

// The textured spans by texture width: entry log2(width) - 4 for widths 16 to 256.
extern const G3DTexturedSpan G3DTexturedSpans[5];
extern const G3DTexturedLitSpan G3DTexturedLitSpans[5];

// RGB565 pixels of the current target, 4-byte aligned, G3DFrameWidth pixels per row.
extern uint16_t* G3DFrame;
// One depth per pixel, indexed like G3DFrame; 0xFFFF is empty.
extern uint16_t* G3DZBuffer;
// Fillers write only inside it; it must lie inside the frame. Initially 10, 10, 470, 262.
extern G3DRect G3DClipRect;
// Entry i = 65536 / i for i = 1 to G3DRecipEntries - 1.
extern int32_t* G3DRecipTable;
extern int32_t G3DRecipEntries;
// The current frame size (row stride and rows) set by G3DRaster::Init.
extern int32_t G3DFrameWidth;
extern int32_t G3DFrameHeight;

class G3DRaster {
public:
    // The first game's 480 x 272 target and the second game's 480 x 640 target.
    static constexpr G3DFrameLayout Game1Layout{CV_VARIANT_GAME1.frameWidth, CV_VARIANT_GAME1.frameHeight,
                                                CV_VARIANT_GAME1.recipEntries};
    static constexpr G3DFrameLayout Game2Layout{CV_VARIANT_GAME2.frameWidth, CV_VARIANT_GAME2.frameHeight,
                                                CV_VARIANT_GAME2.recipEntries};

    // Allocates the reciprocal table and the z-buffer for the running game's layout,
    // starts the material registry and sets the clip rectangle to the game's first one.
    static void Init();
    // The same for an explicit layout.
    static void Init(const G3DFrameLayout& layout);
    // Frees the z-buffer and the table and ends the material registry.
    static void Free();
    // Writes entries 1 to G3DRecipEntries - 1 of the reciprocal table.
    static void InitRecipTable();
    // 65536 / n for n > 0, from the table where it reaches.
    static int32_t Recip(int32_t n)
    {
        return n < G3DRecipEntries ? G3DRecipTable[n] : 65536 / n;
    }

    // Black over the clip rectangle of the frame.
    static void ClearColor();
    // The colour over whole frame rows, from the clip top to the clip bottom - 1 and
    // across the full frame width (also when the clip is narrower): blocks of the
    // block fill, then the rest of the rows pixel by pixel.
    static void ClearColor(uint16_t colour);
    // Copies count pixels into the frame from column 0 of the clip top row on, stopping
    // at the frame's end.
    static void CopyRow(const uint16_t* pixels, int32_t count);
    // 0xFFFF over the clip rectangle of the z-buffer.
    static void ClearZ();

    // Textured from the texels, no depth test or write. Texels that could be read outside
    // the pixel array (a side of 0 or below, or masks that reach past the end) draw nothing.
    static void DrawTriSprite(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                              const G3DTexels* bitmap);
    // The same from a plain bitmap of the engine (the sky pictures); a run-length
    // bitmap or a null one draws nothing.
    static void DrawTriSprite(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                              const CVBITMAP* bitmap);
    // One row a sprite span covers after clipping: the row's first element (y times the
    // frame width), the first column and the pixel count (n >= 1).
    struct SpanCover {
        int32_t row, x, n;
    };
    // While set, the sprite spans only add the rows they would draw to it, drawing
    // nothing (to learn what a set of sprite triangles covers).
    static std::vector<SpanCover>* SpriteCoverage;
    // Depth-tested; the profiled colour is added to the frame with saturation.
    static void DrawTriLaser(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                             int32_t colour);
    // Depth-tested, one colour.
    static void DrawTriFlat(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                            uint16_t colour);
    // Depth-tested, the colour scaled per channel by the interpolated light levels.
    static void DrawTriGouraud(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                               uint16_t colour);

    // Depth-tested, texels from the material's RGB565 palette. The material (a registry
    // index) is addressed as width x width texels repeating in u and v; an index naming
    // no loaded material, or one wider than 256 or less tall than wide, draws nothing.
    static void DrawTriTextured(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                uint16_t material);
    // As DrawTriTextured, each texel's expanded colour shaded by the interpolated light
    // level (bits 16-23 of the corners' light).
    static void DrawTriTexturedLit(const G3DScreenVertex* a, const G3DScreenVertex* b, const G3DScreenVertex* c,
                                   uint16_t material);
    // An expanded palette colour scaled by the top five bits of a 16.16 light level:
    // each channel times (light >> 19) / 32.
    static uint16_t ShadeColor(uint32_t expanded, uint32_t light)
    {
        const uint32_t t = (expanded * (light >> 19)) >> 5;
        return static_cast<uint16_t>((t & 0x1F) | ((t >> 5) & 0x7E0) | ((t >> 10) & 0xF800));
    }

    // 16 -> 4, 32 -> 5, 64 -> 6, 128 -> 7, 256 -> 8, any other size -> 1.
    static int32_t TexShift(int32_t size);
    // (15 - |(v >> 20) - 8|) * colour: the laser's colour across the beam.
    static int32_t LaserProfile(int32_t v, int32_t colour);
    // The saturating per-channel sum of two RGB565 colours the laser span writes.
    static uint16_t AddSaturate(uint16_t pixel, int32_t colour);

    // One row of each filler. x and the interpolated values are 16.16; row is the element
    // index of the row's first pixel (y * G3DFrameWidth).
    static void SpanSprite(int32_t xL, int32_t xR, int32_t row, const G3DTexels* bitmap, int32_t uL, int32_t vL,
                           int32_t uR, int32_t vR);
    static void SpanLaser(int32_t xL, int32_t xR, int32_t row, int32_t vL, int32_t vR, int32_t zL, int32_t zR,
                          int32_t colour);
    static void SpanFlat(int32_t xL, int32_t xR, int32_t row, uint16_t colour, int32_t zL, int32_t zR);
    static void SpanGouraud(int32_t xL, int32_t xR, int32_t row, uint16_t colour, int32_t zL, int32_t zR,
                            int32_t redL, int32_t greenL, int32_t blueL, int32_t redR, int32_t greenR,
                            int32_t blueR);

    // The textured spans, one per texture width (floor rule, depth-tested, pixel pairs
    // whose two stored depths read as one 32-bit number fall below z skipped whole). A
    // material that is not loaded with that width and at least as tall draws nothing.
    static void SpanTextured16(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                               int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR);
    static void SpanTextured32(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                               int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR);
    static void SpanTextured64(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                               int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR);
    static void SpanTextured128(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                                int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR);
    static void SpanTextured256(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                                int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR);
    static void SpanTexturedLit16(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                                  int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR,
                                  int32_t lightL, int32_t lightR);
    static void SpanTexturedLit32(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                                  int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR,
                                  int32_t lightL, int32_t lightR);
    static void SpanTexturedLit64(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow, uint16_t material,
                                  int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL, int32_t zR,
                                  int32_t lightL, int32_t lightR);
    static void SpanTexturedLit128(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow,
                                   uint16_t material, int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL,
                                   int32_t zR, int32_t lightL, int32_t lightR);
    static void SpanTexturedLit256(int32_t xL, int32_t xR, uint16_t* frameRow, uint16_t* depthRow,
                                   uint16_t material, int32_t uL, int32_t vL, int32_t uR, int32_t vR, int32_t zL,
                                   int32_t zR, int32_t lightL, int32_t lightR);
};
