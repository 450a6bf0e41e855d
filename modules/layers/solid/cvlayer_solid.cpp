/*
 * Paints the layer's clip rectangle either from a pixel bitmap or with one RGB565 colour,
 * overwriting whatever lay there. A bitmap set by SetBitmap sizes the layer and takes precedence
 * over the colour. The bitmap's rows start at the layer's PosY, while its columns match the
 * window's from 0. On destruction, the bitmap is handed back to the bitmap stock when a stock
 * still exists.
 */
#include "modules/layers/solid/cvlayer_solid.h"

#include "base/libc/cverror.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

CVLAYER_SOLID::CVLAYER_SOLID()
{
    nKind = 14;
    Flags = 0x78;
}

CVLAYER_SOLID::~CVLAYER_SOLID()
{
    // The stock deletes a bitmap it does not hold; without a stock (after the
    // engine stop) the bitmap went with it.
    if (pBitmap && CvBmpStock) CvBmpStock->Release(pBitmap);
}

void CVLAYER_SOLID::SetColor(uint16_t colour)
{
    Colour = colour;
    Invalidate();
}

void CVLAYER_SOLID::SetBitmap(CVBITMAP* bitmap)
{
    CV_ASSERT(bitmap);
    // A run-length body is no pixel array: it cannot be copied row by row.
    CV_ASSERT(!(bitmap->Flags & GFX_RLE));
    pBitmap = bitmap;
    SetSize(static_cast<uint32_t>(bitmap->Width), static_cast<uint32_t>(bitmap->Height));
    Invalidate();
}

void CVLAYER_SOLID::Paint(CVPAINTDATA* pPaintData)
{
    CV_ASSERT(pPaintData);
    RECT& clip = pPaintData->Clip;
    const size_t rowBytes = static_cast<size_t>(pPaintData->Stride);

    if (pBitmap) {
        // The bitmap's rows start at the layer's y; its columns are the window's.
        clip.top = std::max<int32_t>(clip.top, PosY);
        clip.bottom = std::min<int64_t>(clip.bottom, static_cast<int64_t>(PosY) + pBitmap->Height);
        clip.right = std::min<int32_t>(clip.right, pBitmap->Width);
        if (clip.left < 0) clip.left = 0;
        if (!(clip.top < clip.bottom && clip.left < clip.right)) return;
        const size_t count = static_cast<size_t>(clip.right - clip.left);
        // Top 0 and bottom equal to the height together force PosY to be 0, so bitmap rows and
        // buffer rows line up. With a stride of exactly one bitmap row, one copy then covers
        // everything.
        if (clip.top == 0 && clip.left == 0 && clip.right == pBitmap->Width && clip.bottom == pBitmap->Height &&
            rowBytes == count * 2) {
            std::memcpy(CvPaintPixel(pPaintData, 0, 0), pBitmap->pPixels, count * 2 * pBitmap->Height);
            return;
        }
        for (int32_t y = clip.top; y < clip.bottom; ++y) {
            const uint16_t* src = pBitmap->pPixels + static_cast<size_t>(y - PosY) * pBitmap->Width + clip.left;
            std::memcpy(CvPaintPixel(pPaintData, clip.left, y), src, count * 2);
        }
        return;
    }

    const size_t count = static_cast<size_t>(clip.right - clip.left);
    // A non-zero colour is written pixel by pixel; zero is all-zero bytes, which memset can clear.
    if (Colour != 0) {
        for (int32_t y = clip.top; y < clip.bottom; ++y) {
            uint16_t* row = CvPaintPixel(pPaintData, clip.left, y);
            std::fill(row, row + count, Colour);
        }
        return;
    }
    // Clip rows that start at column 0 and span the whole stride lie contiguously in the buffer.
    if (clip.left == 0 && count * 2 == rowBytes) {
        // Full rows: one block clear.
        std::memset(CvPaintPixel(pPaintData, 0, clip.top), 0, static_cast<size_t>(clip.bottom - clip.top) * rowBytes);
        return;
    }
    for (int32_t y = clip.top; y < clip.bottom; ++y) std::memset(CvPaintPixel(pPaintData, clip.left, y), 0, count * 2);
}

void CVLAYER_SOLID::Dump()
{
    wchar_t line[256];
    std::swprintf(line, 256, L"Solid Layer: Pos(%d,%d,%d), Size(%d,%d), Shift(%d,%d)", PosX, PosY,
                  static_cast<int>(PosZ), static_cast<int>(SizeX), static_cast<int>(SizeY), ShiftX, ShiftY);
    CvDumpLine(line);
}
