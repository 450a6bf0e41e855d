// Loading a bitmap file by its kind (the first two bytes: "BM" or "RL"), the
// reading of a bitmap file by name, and the reload of a bitmap in place.
#pragma once

#include "base/sprites/bitmap/cvbitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads a whole file by name into out; answers false when it cannot be read.
using CVBITMAPFILEREADER = bool (*)(const wchar_t* name, std::vector<uint8_t>& out);
// Replaces the way bitmap files are read by name (null restores the default,
// which reads a loose file relative to the working directory, '\' and '/' both
// separating folders).
void CvSetBitmapFileReader(CVBITMAPFILEREADER reader);
bool CvReadBitmapFile(const wchar_t* name, std::vector<uint8_t>& out);

// Decodes a bitmap file held in memory by its first two bytes. A request
// without a format bit (0xF00) gets GFX_RGB565. "BM" goes to the BMP reader,
// "RL" to the run-length reader registered with CvSetRleHandlers (refused, null,
// while none is registered). Answers the reader's bitmap or null; any other
// first two bytes are the fatal assertion "pBmp".
CVBITMAP* CvDecodeBitmap(const uint8_t* data, size_t size, uint32_t flags);

// Reads the file by name and decodes it; null when the file cannot be read or
// the reader refuses it.
CVBITMAP* CvLoadBitmapFile(const wchar_t* name, uint32_t flags);

// Decodes the file again into an existing bitmap, so that everything pointing
// at the record shows the new pixels (after a change of the colour correction).
// The new content replaces the old only when the file still reads and decodes
// to a bitmap of the same size and kind (plain or run-length, double size or
// not); otherwise the bitmap keeps its pixels. Answers 1 when replaced, else 0.
int CvReloadBitmap(CVBITMAP* bmp, const wchar_t* name, uint32_t flags);
