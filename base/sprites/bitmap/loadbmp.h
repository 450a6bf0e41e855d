// The BMP reader: uncompressed Windows bitmaps with the 40-byte information
// header, 4, 8, 16, 24 or 32 bits per pixel, rows bottom row first directly after
// the palette. Colours go through CvMakeColor with the load flags; a 32-bit
// file's alpha becomes the opacity plane.
#pragma once

#include "base/sprites/bitmap/cvbitmap.h"

#include <cstddef>
#include <cstdint>

struct CVFILE;

// Largest side and largest pixel count of a bitmap the reader accepts.
constexpr int32_t CV_BMP_MAX_SIDE = 32767;
constexpr int64_t CV_BMP_MAX_PIXELS = int64_t(1) << 26;

// Decodes a whole BMP file (its magic "BM" included) into a new plain bitmap
// (Flags 0), or answers null when the file is refused: not "BM", compressed,
// a width or height outside 1..CV_BMP_MAX_SIDE or too many pixels, another
// depth, or fewer bytes than the header, palette and rows need. The palette
// ("colours used" entries, all of the depth for 0) is cut to what the depth can
// index, and an index beyond it reads palette entry 0.
// The flags are used as given: a request without a format bit packs every
// colour as 0 (the loading by kind, cvbitmapfile.h, adds GFX_RGB565 first).
CVBITMAP* CvDecodeBmp(const uint8_t* data, size_t size, uint32_t flags);

// Reads a BMP file from an open stream positioned just after its magic "BM"
// (the caller opened the file, read the magic and closes it), through the file
// system that opened the stream. Answers a new bitmap or null, refusing what
// CvDecodeBmp refuses. A null stream is the fatal assertion "pStream".
CVBITMAP* CvLoadBmp(CVFILE* pStream, uint32_t flags);
