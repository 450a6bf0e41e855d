// The bitmap record, its outline and copy operations, pixel access, and the
// colour conversion of the loaders.
#include "base/sprites/bitmap/cvbitmap.h"

#include "base/libc/cverror.h"

#include <algorithm>
#include <cstring>

// At 128 each, Correct maps every c to itself; contrast 64 with brightness 128 maps 200 to 72 * 64
// / 128 + 128 = 164.
int CvColorContrast = 128;
int CvColorBrightness = 128;

namespace {

// Empty until CvSetRleHandlers copies the run-length module's functions in; GetPixel asserts on a
// null getPixel.
CVRLEHANDLERS rleHandlers;

inline uint16_t Pack565(int r, int g, int b)
{
    // Keeps the top 5 bits of red, 6 of green and 5 of blue, so 255,255,255 gives 0xFFFF and
    // 255,0,255 gives the colour key 0xF81F.
    return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

inline int Correct(int c)
{
    // Signed division truncates toward zero, as the correction is defined.
    int v = (c - 128) * CvColorContrast / 128 + CvColorBrightness;
    // Results outside 0..255 are clamped: contrast 256 turns 250 into 122 * 256 / 128 + 128 = 372,
    // stored as 255.
    return std::clamp(v, 0, 255);
}

}  // namespace

uint16_t CvMakeColor(uint32_t flags, int r, int g, int b)
{
    // A request of exactly GFX_RGB565 and no other bit skips every adjustment and correction.
    if (flags == GFX_RGB565) return Pack565(r, g, b);

    if (flags & (GRAYSCALE | GFX_INVERT | GFX_NORED | GFX_NOGREEN | GFX_NOBLUE)) {
        if (flags & GFX_INVERT) {
            r = 255 - r;
            g = 255 - g;
            b = 255 - b;
        }
        if (flags & GFX_NORED) r = 0;
        if (flags & GFX_NOGREEN) g = 0;
        if (flags & GFX_NOBLUE) b = 0;
        // Grey runs after inversion and channel removal and weights green twice: 100,200,40 gives
        // (100 + 400 + 40) >> 2 = 135.
        if (flags & GRAYSCALE) r = g = b = (r + 2 * g + b) >> 2;
    }

    if ((flags & COLORCORRECT) && !(CvColorContrast == 128 && CvColorBrightness == 128)) {
        // Colours near the key pass unchanged, so the key survives correction.
        bool nearKey = r >= 248 && g <= 8 && b >= 248;
        if (!nearKey) {
            r = Correct(r);
            g = Correct(g);
            b = Correct(b);
        }
    }

    // Format bits are tried in the order 565, 555, 444; a request with none of them packs every
    // colour as 0.
    if (flags & GFX_RGB565) return Pack565(r, g, b);
    if (flags & GFX_RGB555) return static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
    if (flags & GFX_RGB444) return static_cast<uint16_t>(((r & 0xF0) << 4) | (g & 0xF0) | (b >> 4));
    return 0;
}

CVBITMAP::~CVBITMAP()
{
    delete[] pRowOffsets;
    delete[] pPixels;
    delete[] pAlpha;
}

void CVBITMAP::Outline8(uint16_t colour) { Outline(colour, true); }

void CVBITMAP::Outline4(uint16_t colour) { Outline(colour, false); }

// Reads only the old pixels and writes into a new array, so outline pixels set in this pass never
// count as neighbours; anything outside the bitmap counts as key.
void CVBITMAP::Outline(uint16_t colour, bool diagonals)
{
    // Only plain pixels can be outlined; a run-length body is no pixel array.
    CV_ASSERT(!(Flags & GFX_RLE));
    CV_ASSERT(pPixels);
    const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    uint16_t* out = new uint16_t[count];
    auto isKey = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= Width || y >= Height) return true;
        return pPixels[static_cast<size_t>(y) * Width + x] == CV_COLORKEY;
    };
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const size_t i = static_cast<size_t>(y) * Width + x;
            uint16_t p = pPixels[i];
            if (p != CV_COLORKEY) {
                out[i] = p;
                continue;
            }
            bool edge = !isKey(x, y - 1) || !isKey(x, y + 1) || !isKey(x - 1, y) || !isKey(x + 1, y);
            if (!edge && diagonals)
                edge = !isKey(x - 1, y - 1) || !isKey(x + 1, y - 1) || !isKey(x - 1, y + 1) || !isKey(x + 1, y + 1);
            out[i] = edge ? colour : CV_COLORKEY;
        }
    }
    // The new array replaces the old one; the opacity plane no longer matches the outlined pixels,
    // so it is freed.
    delete[] pPixels;
    pPixels = out;
    delete[] pAlpha;
    pAlpha = nullptr;
}

CVBITMAP* CVBITMAP::Clone() const
{
    CVBITMAP* copy = new CVBITMAP;
    copy->Width = Width;
    copy->Height = Height;
    copy->Flags = Flags;
    copy->nPalette = nPalette;
    copy->nRleSize = nRleSize;
    if (Flags & GFX_RLE) {
        // A run-length body and its row table are copied by their own sizes.
        if (pPixels) {
            // Value-initialised words, so an odd size such as 5 bytes gets 3 words whose last byte
            // is zero.
            copy->pPixels = new uint16_t[(nRleSize + 1) / 2]();
            std::memcpy(copy->pPixels, pPixels, nRleSize);
        }
        // With GFX_DOUBLE a bitmap of Height 100 copies 50 offsets.
        const int rows = RleRowCount();
        if (pRowOffsets && rows > 0) {
            copy->pRowOffsets = new int32_t[rows];
            std::memcpy(copy->pRowOffsets, pRowOffsets, sizeof(int32_t) * rows);
        }
        // A run-length copy takes no opacity plane, even when pAlpha is set.
        return copy;
    }
    const size_t count = static_cast<size_t>(Width) * static_cast<size_t>(Height);
    if (pPixels) {
        copy->pPixels = new uint16_t[count];
        std::memcpy(copy->pPixels, pPixels, count * sizeof(uint16_t));
    }
    if (pAlpha) {
        copy->pAlpha = new uint8_t[count];
        std::memcpy(copy->pAlpha, pAlpha, count);
    }
    return copy;
}

uint16_t CVBITMAP::GetPixel(int x, int y) const
{
    if (Flags & GFX_RLE) {
        CV_ASSERT(rleHandlers.getPixel);
        return rleHandlers.getPixel(this, x, y);
    }
    return pPixels[static_cast<size_t>(y) * Width + x];
}

void CVBITMAP::SetPixel(int x, int y, uint16_t value)
{
    // Run-length bitmaps cannot be written.
    if (Flags & GFX_RLE) CV_FATAL(L"0", nullptr, nullptr);
    pPixels[static_cast<size_t>(y) * Width + x] = value;
}

// Copies both function pointers; a later call replaces them, and a null member disables that
// handler again.
void CvSetRleHandlers(const CVRLEHANDLERS& handlers) { rleHandlers = handlers; }

const CVRLEHANDLERS& CvGetRleHandlers() { return rleHandlers; }
