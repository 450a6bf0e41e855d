// Loading a bitmap file by its kind (the first two bytes: "BM" or "RL") and
// the reload of a bitmap in place. Files are read through the file system.
#pragma once

#include "base/sprites/bitmap/cvbitmap.h"

#include <cstddef>
#include <cstdint>

struct CVFILE;
class CVFILESYS;

// Decodes a bitmap file held in memory by its first two bytes. A request
// without a format bit (0xF00) gets GFX_RGB565. "BM" goes to the BMP reader,
// "RL" to the run-length reader registered with CvSetRleHandlers (refused, null,
// while none is registered). Answers the reader's bitmap or null; any other
// first two bytes are the fatal assertion "pBmp".
CVBITMAP* CvDecodeBitmap(const uint8_t* data, size_t size, uint32_t flags);

// The same for a file opened through the file system and not read yet: reads
// its first two bytes and hands the stream to the reader of its kind. The
// caller closes the stream.
CVBITMAP* CvLoadBitmapStream(CVFILE* file, uint32_t flags);

// Decodes the named file again into an existing bitmap, so that everything
// pointing at the record shows the new pixels (after a change of the colour
// correction). The new content replaces the old only when the file still opens
// and decodes to a bitmap of the same size and kind (plain or run-length,
// double size or not); otherwise the bitmap keeps its pixels. A file that is no
// longer a bitmap at all is skipped too. Answers 1 when replaced, else 0.
int CvReloadBitmap(CVBITMAP* bmp, CVFILESYS* fs, const wchar_t* name, uint32_t flags);
