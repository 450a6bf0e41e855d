// Run-length sprite files (magic "RL") and their blitter. Such a bitmap stays
// encoded in memory: the CVBITMAP carries GFX_RLE, its pixel block holds the
// file's body (palette, opacity bytes, row-length table, code streams) and its
// row table the start of every row's code stream.
//
// File: "RL", then little-endian 16-bit header flags (bit 0: the palette carries
// an opacity byte per colour), width, height, colour count N and a reserved word;
// then the body: N RGB565 colours, N opacities (0..32) with header bit 0, the
// row-length table (a byte 0..254, or 255 and a big-endian 16-bit length) and the
// rows' code streams back to back. Codes: 0 one clear pixel; 1..253 one pixel of
// that colour; 254 i n a run of n pixels of colour i; 255 n a run of n clear pixels.
#pragma once

#include "base/core/cvlayer.h"
#include "base/core/cvlayer_blitters.h"
#include "base/sprites/bitmap/cvbitmap.h"

#include <cstddef>
#include <cstdint>

class CVSPRITE;

// Decodes a whole run-length file (magic included) into a new bitmap with
// GFX_RLE (plus GFX_RLEALPHA when the palette carries opacity, plus GFX_DOUBLE
// and doubled sides when flags ask for double size). Answers null when the file
// is refused: shorter than its header, no width or height, a palette, opacity
// bytes or row-length table that do not fit the body, a row stream outside the
// body, a truncated code, a colour index outside the palette, or a row whose
// codes do not add up to exactly the width.
CVBITMAP* CvRleLoad(const uint8_t* data, size_t size, uint32_t flags);

// The colour of the pixel at column x of row y (rows and columns of the
// bitmap's own size, doubled ones at double size): a clear run answers
// CV_COLORKEY, a colour code its palette colour; an isolated clear pixel
// (code 0) answers palette colour 0, as the format has always read it (black
// when the palette is empty). A pixel outside the bitmap is the fatal
// assertion "false".
uint16_t CvRleGetPixel(const CVBITMAP* bmp, int x, int y);

// Run-length bitmaps cannot be written: the fatal assertion "0".
[[noreturn]] void CvRleSetPixel(CVBITMAP* bmp, int x, int y);

// Writes count copies of value; answers count.
int CvFillWords(uint16_t* words, uint16_t value, int count);

// Registers the file reader and the pixel reader with the bitmap record and
// the blitter with the layers, so that bitmap files beginning with "RL" load,
// GFX_RLE pixels read and run-length sprites draw. The program registers it with
// CvAddStaticObjectsHook, so that the engine's static objects run it.
void CvRleRegister();

// Draws one phase of a run-length bitmap. phaseRow is the bitmap row at which
// the phase begins (phase offset / bitmap width), (x, y) the sprite's position
// before its grab bits, sizeX x sizeY the phase size, flags the sprite's flag
// word (GFX_RLEALPHA bitmaps add ALPHA_PIXEL to it for good; every other change
// made while drawing is undone) and alpha the sprite's alpha.
void CvRleDrawPhase(CVPAINTDATA* pPaintData, const CVBITMAP* bmp, int32_t phaseRow, int32_t x, int32_t y,
                    int32_t sizeX, int32_t sizeY, uint32_t& flags, uint32_t alpha, const CVBLITCLIP* clip);

// Draws a sprite whose bitmap is run-length encoded (CVLAYER::BlitRLE).
void CvRleBlit(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
