// The engine's picture in memory: 16-bit RGB565 pixels with an optional opacity
// plane, or the encoded body of a run-length file; the load and record flag bits;
// the conversion of 8-bit colour channels into the 16-bit formats.
#pragma once

#include <cstddef>
#include <cstdint>

// The colour key: magenta in RGB565. Sprites drawn with the colour-key mode,
// fonts and text outlines treat pixels of this value as transparent.
constexpr uint16_t CV_COLORKEY = 0xF81F;

// Load flags (what a caller asks for) and record flags (what CVBITMAP::Flags
// holds) share one bit space.
constexpr uint32_t GFX_RLEALPHA = 0x1;       // record: the run-length palette carries opacity
constexpr uint32_t FLIPHORZ = 0x10;          // load: only tells stock entries apart
constexpr uint32_t FLIPVERT = 0x20;          // load: only tells stock entries apart
constexpr uint32_t GFX_RGB444 = 0x200;       // load: pack as 4:4:4
constexpr uint32_t GFX_RGB555 = 0x400;       // load: pack as 5:5:5
constexpr uint32_t GFX_RGB565 = 0x800;       // load: pack as 5:6:5
constexpr uint32_t GFX_FORMATMASK = 0xF00;   // the format bits; a request without any gets GFX_RGB565
constexpr uint32_t GRAYSCALE = 0x10000;      // load: colours to grey
constexpr uint32_t GFX_INVERT = 0x20000;     // load: invert colours
constexpr uint32_t GFX_NORED = 0x40000;      // load: red channel 0
constexpr uint32_t GFX_NOGREEN = 0x80000;    // load: green channel 0
constexpr uint32_t GFX_NOBLUE = 0x100000;    // load: blue channel 0
constexpr uint32_t COLORCORRECT = 0x200000;  // load: apply CvColorContrast and CvColorBrightness
constexpr uint32_t GFX_RLE = 0x1000000;      // record: the pixels hold run-length data
constexpr uint32_t GFX_DOUBLE = 0x2000000;   // load and record: run-length bitmap at double size

// The global colour correction used by COLORCORRECT: gain (128 = 1.0) and the
// level added after the gain (128 = unchanged). Both start at 128.
extern int CvColorContrast;
extern int CvColorBrightness;

// Three 8-bit channels (0..255) to one 16-bit pixel by the load flags.
uint16_t CvMakeColor(uint32_t flags, int r, int g, int b);

// A bitmap. Arrays are allocated with new[] and owned by the record:
// - plain bitmap: pPixels holds Width x Height pixels, top row first; pAlpha is
//   null or Width x Height opacities (0 transparent .. 32 opaque) laid out alike.
// - run-length bitmap (GFX_RLE): pPixels holds the file's body (palette, opacity
//   bytes, row-length table, code streams) in nRleSize bytes, allocated as
//   (nRleSize + 1) / 2 words; pRowOffsets holds one byte offset into the body per
//   row of the file (Height rows, Height / 2 with GFX_DOUBLE); nPalette colours.
class CVBITMAP {
public:
    CVBITMAP() = default;
    ~CVBITMAP();
    CVBITMAP(const CVBITMAP&) = delete;
    CVBITMAP& operator=(const CVBITMAP&) = delete;

    // Draws an outline of colour around the opaque shapes of a plain bitmap: a
    // colour-key pixel next to a pixel of another value takes the colour (eight
    // neighbours, or the four edge neighbours). The opacity plane is dropped.
    void Outline8(uint16_t colour);
    void Outline4(uint16_t colour);
    // A deep copy with its own arrays (run-length bodies and row tables too).
    CVBITMAP* Clone() const;
    // Pixel access without coordinate checks: callers keep 0 <= x < Width and
    // 0 <= y < Height. A run-length bitmap is read by decoding; writing into one
    // is a fatal assertion.
    uint16_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint16_t value);

    // Number of entries of pRowOffsets of a run-length bitmap.
    int RleRowCount() const { return (Flags & GFX_DOUBLE) ? Height / 2 : Height; }

    int32_t Width = 0;
    int32_t Height = 0;
    uint32_t Flags = 0;
    uint16_t* pPixels = nullptr;
    uint8_t* pAlpha = nullptr;
    uint16_t nPalette = 0;
    int32_t* pRowOffsets = nullptr;
    uint32_t nRleSize = 0;

private:
    void Outline(uint16_t colour, bool diagonals);
};

// The run-length module lives above this folder; it registers its file reader
// and its pixel reader here when the engine starts. Until it does, run-length
// files are refused and reading a run-length pixel is a fatal assertion.
struct CVRLEHANDLERS {
    // Decodes a whole file (its magic "RL" included); null when refused.
    CVBITMAP* (*decode)(const uint8_t* data, size_t size, uint32_t flags) = nullptr;
    uint16_t (*getPixel)(const CVBITMAP* bmp, int x, int y) = nullptr;
};
void CvSetRleHandlers(const CVRLEHANDLERS& handlers);
const CVRLEHANDLERS& CvGetRleHandlers();
