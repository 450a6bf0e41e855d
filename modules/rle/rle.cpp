// Run-length files: the checked loader, the pixel reader and the phase blitter.
#include "modules/rle/rle.h"

#include "base/core/cvpixelops.h"
#include "base/libc/cverror.h"
#include "base/sprites/cvspritebase.h"
#include "platform/bytereader.h"

#include <cstring>
#include <limits>
#include <vector>

namespace {

// Loads run-length sprite files, checking every row before keeping the body as it is, and reads
// and draws pixels straight from the codes. CvRleLoad validates rows with RowIsSound and copies
// the body into the bitmap's pixel block, with a table of row offsets. CvRleGetPixel and DrawRows
// walk a row's codes with ReadCode, taking colours from that block through PaletteColour and
// PaletteAlpha. CvRleDrawPhase clips, picks the pixel operation from the flag selector, runs the
// matching DrawRows and restores the flags. Both clear kinds are negative, so a colour at or above
// 0 is a palette index.
constexpr int kClearRun = -1;    // 255 n
constexpr int kClearPixel = -2;  // code 0

// Little-endian: bytes 0x34 0x12 give 0x1234.
inline uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reads the code at p: its length in pixels and its colour (a palette index, or
// one of the clear kinds). Answers the code's size in bytes, 0 when end cuts it.
inline int ReadCode(const uint8_t* p, const uint8_t* end, int& length, int& colour)
{
    const uint8_t c = *p;
    if (c == 254) {
        if (end - p < 3) return 0;
        colour = p[1];
        length = p[2];
        return 3;
    }
    // A 255 run may have length 0, which covers no column.
    if (c == 255) {
        if (end - p < 2) return 0;
        colour = kClearRun;
        length = p[1];
        return 2;
    }
    // Codes 1..253 are themselves the palette index; code 0 becomes kClearPixel.
    colour = c == 0 ? kClearPixel : c;
    length = 1;
    return 1;
}

// The bitmap's pixel block holds the file body's bytes, palette first.
inline const uint8_t* Body(const CVBITMAP* bmp) { return reinterpret_cast<const uint8_t*>(bmp->pPixels); }

// Entry index sits at byte 2*index of the body.
inline uint16_t PaletteColour(const CVBITMAP* bmp, int index) { return ReadWord(Body(bmp) + 2 * index); }

// The opacity bytes follow the nPalette words, so entry i's opacity is at byte 2*nPalette + i;
// only GFX_RLEALPHA bodies carry them.
inline uint8_t PaletteAlpha(const CVBITMAP* bmp, int index) { return Body(bmp)[2 * bmp->nPalette + index]; }

// Checks one row's code stream: every code whole, every colour inside the
// palette, the lengths adding up to exactly the width.
bool RowIsSound(CvByteReader row, uint32_t width, uint32_t colours)
{
    uint32_t column = 0;
    while (!row.AtEnd()) {
        const uint8_t code = row.U8();
        uint32_t length = 1;
        if (code == 254) {
            const uint8_t colour = row.U8();
            length = row.U8();
            if (colour >= colours) return false;
        } else if (code == 255) {
            length = row.U8();
        } else if (code != 0 && code >= colours) {
            return false;
        }
        if (!row.Ok()) return false;  // a code cut by the end of the row
        column += length;
        // A row is refused as soon as it overshoots the width.
        if (column > width) return false;
    }
    // With at least four colours, a width-4 row of 254 3 2 then 0 sums to 3 and is refused; one
    // more 0 makes it sound.
    return column == width;
}

[[noreturn]] void DecodeFail() { CV_FATAL(L"false", nullptr, nullptr); }

// The pixel operations of the run-length blitter, by selector.
enum class RleOp { Copy, Layer, Pixel, LayerPixel, Lighten, Darken };

// A run of n pixels of colour s (palette entry colour) over the target, by the
// row operations of the shared pixel header.
template <RleOp op>
inline void PutRun(uint16_t* d, size_t n, uint16_t s, const CVBITMAP* bmp, int colour, uint32_t alpha)
{
    // Copy writes s over the run; the blends mix s in by the sprite alpha, by the palette entry's
    // opacity, or by their product.
    if constexpr (op == RleOp::Copy) {
        for (size_t k = 0; k < n; ++k) d[k] = s;
    } else if constexpr (op == RleOp::Layer) {
        CvBlendColorRow565(d, n, s, alpha);
    } else if constexpr (op == RleOp::Pixel) {
        CvBlendColorRow565(d, n, s, PaletteAlpha(bmp, colour));
    } else if constexpr (op == RleOp::LayerPixel) {
        // Opacities run 0..32, so >>5 scales the sprite alpha by opacity/32: alpha 16 with opacity
        // 32 gives 16, and with opacity 16 gives 8.
        CvBlendColorRow565(d, n, s, (alpha * PaletteAlpha(bmp, colour)) >> 5);
    } else if constexpr (op == RleOp::Lighten) {
        // Lighten and Darken ignore both alphas.
        CvLightenColorRow565(d, n, s);
    } else {
        CvDarkenColorRow565(d, n, s);
    }
}

// One draw's settings for DrawRows: left, top, right and bottom are the clipped rectangle in
// target pixels and x0, y0 the phase's top-left there, so target row y shows bitmap row firstRow +
// y - y0.
struct RleRows {
    CVPAINTDATA* target;
    const CVBITMAP* bmp;
    int32_t firstRow;  // bitmap row drawn at target row y0
    int32_t x0, y0;
    int32_t left, top, right, bottom;
    uint32_t alpha;
};

// Draws each target row of the clipped rectangle by walking the row's codes from the phase's left
// edge, skipping clear kinds and drawing only the part of each coloured code between left and
// right. op is fixed at compile time, so each selector gets its own loop.
template <RleOp op>
void DrawRows(const RleRows& r)
{
    const CVBITMAP* bmp = r.bmp;
    const bool doubled = (bmp->Flags & GFX_DOUBLE) != 0;
    const int scale = doubled ? 2 : 1;
    const int rows = bmp->RleRowCount();
    const uint8_t* body = Body(bmp);
    const uint8_t* end = body + bmp->nRleSize;
    const int32_t rowEnd = r.x0 + bmp->Width;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        // At double size every file row stands for two bitmap rows.
        const int64_t bitmapRow = static_cast<int64_t>(r.firstRow) + (y - r.y0);
        // Example at double size: firstRow 0 and y - y0 = 5 give bitmap row 5, file row 2.
        const int64_t row = bitmapRow / scale;
        // A row outside the bitmap ends the whole draw, not just this row.
        if (bitmapRow < 0 || row >= rows) break;
        // out points at column 0 of target row y; the code's columns are added when drawing.
        uint16_t* out = CvPaintPixel(r.target, 0, y);
        const uint8_t* p = body + bmp->pRowOffsets[row];
        int32_t column = r.x0;
        // The walk stops at the right clip, the end of the sprite's row or the end of the body,
        // whichever comes first.
        while (column < r.right && column < rowEnd && p < end) {
            int length = 0;
            int colour = 0;
            const int size = ReadCode(p, end, length, colour);
            if (size == 0) break;
            p += size;
            // Each code covers length*scale target columns: column 10 with length 3 at double size
            // ends at 16, and with left 12 columns 12 to 15 are drawn.
            const int32_t codeEnd = column + length * scale;
            if (colour >= 0 && codeEnd > r.left) {
                const uint16_t s = PaletteColour(bmp, colour);
                const int32_t from = column > r.left ? column : r.left;
                const int32_t to = codeEnd < r.right ? codeEnd : r.right;
                if (from < to) PutRun<op>(out + from, static_cast<size_t>(to - from), s, bmp, colour, r.alpha);
            }
            // Clear codes only move the column.
            column = codeEnd;
        }
    }
}

}  // namespace

// Every check runs before the bitmap is made, so a refused file creates no bitmap and answers
// null.
CVBITMAP* CvRleLoad(const uint8_t* data, size_t size, uint32_t flags)
{
    CvByteReader file(data, size);
    if (!file.Tag("RL")) return nullptr;
    const uint16_t headerFlags = file.U16();
    const uint32_t width = file.U16();
    const uint32_t height = file.U16();
    const uint32_t colours = file.U16();
    // The reserved word is skipped unread; only bit 0 of the header flags is used.
    file.Skip(2);
    // Ok is false when the header ran past the data.
    if (!file.Ok() || width == 0 || height == 0) return nullptr;

    // The body is kept as it is; offsets below are counted from its start.
    CvByteReader body = file.Sub(file.Remaining());
    const size_t bodySize = body.Size();
    // Row offsets are stored as int32, so bodies beyond the int32 range are refused.
    if (bodySize > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return nullptr;
    const bool hasAlpha = (headerFlags & 1) != 0;
    // N colours take 2 bytes each, or 3 with opacity: 16 colours with opacity skip 48 bytes.
    body.Skip(static_cast<size_t>(colours) * (hasAlpha ? 3 : 2));

    // The row-length table (a byte, or 255 and a big-endian word), then the
    // streams back to back after it.
    std::vector<uint32_t> lengths(height);
    for (uint32_t& length : lengths) {
        length = body.U8();
        // A length byte of 255 is followed by a big-endian word: 255 0x01 0x2C gives 300.
        if (length == 255) length = body.U16Big();
    }
    if (!body.Ok()) return nullptr;
    std::vector<int32_t> offsets(height);
    for (uint32_t r = 0; r < height; ++r) {
        // Each row's offset is taken before Sub consumes its stream, so the rows lie back to back
        // in table order.
        offsets[r] = static_cast<int32_t>(body.Pos());
        // body.Ok fails when a row's length runs past the body.
        if (!RowIsSound(body.Sub(lengths[r]), width, colours) || !body.Ok()) return nullptr;
    }
    const uint8_t* bodyBytes = body.Data();

    CVBITMAP* bmp = new CVBITMAP;
    bmp->Width = static_cast<int32_t>(width);
    bmp->Height = static_cast<int32_t>(height);
    bmp->Flags = GFX_RLE | (hasAlpha ? GFX_RLEALPHA : 0);
    // Double size doubles only the reported sides; the row table keeps one entry per file row.
    if (flags & GFX_DOUBLE) {
        bmp->Flags |= GFX_DOUBLE;
        bmp->Width *= 2;
        bmp->Height *= 2;
    }
    bmp->nPalette = static_cast<uint16_t>(colours);
    bmp->nRleSize = static_cast<uint32_t>(bodySize);
    // The word count is rounded up for an odd byte count and the block is zero-filled, then the
    // body bytes are copied in.
    bmp->pPixels = new uint16_t[(bodySize + 1) / 2]();
    std::memcpy(bmp->pPixels, bodyBytes, bodySize);
    bmp->pRowOffsets = new int32_t[height];
    std::memcpy(bmp->pRowOffsets, offsets.data(), sizeof(int32_t) * height);
    return bmp;
}

// Walks the codes of file row y/scale until their columns pass x, then answers that code's colour.
// At double size the code 254 5 3 covers columns 0..5, so x = 4 answers palette colour 5.
uint16_t CvRleGetPixel(const CVBITMAP* bmp, int x, int y)
{
    CV_ASSERT(bmp);
    const int scale = (bmp->Flags & GFX_DOUBLE) ? 2 : 1;
    // Negative coordinates and rows past the file rows are fatal at once; an x past the row's
    // codes fails after the walk.
    if (x < 0 || y < 0 || y / scale >= bmp->RleRowCount()) DecodeFail();
    const uint8_t* body = Body(bmp);
    const uint8_t* end = body + bmp->nRleSize;
    const uint8_t* p = body + bmp->pRowOffsets[y / scale];
    int column = 0;
    while (column < bmp->Width && p < end) {
        int length = 0;
        int colour = 0;
        const int size = ReadCode(p, end, length, colour);
        if (size == 0) break;
        p += size;
        column += length * scale;
        if (column > x) {
            if (colour == kClearRun) return CV_COLORKEY;
            if (colour == kClearPixel) return bmp->nPalette ? PaletteColour(bmp, 0) : 0;
            return PaletteColour(bmp, colour);
        }
    }
    DecodeFail();
}

void CvRleSetPixel(CVBITMAP*, int, int) { CV_FATAL(L"0", nullptr, nullptr); }

// A count of 0 or below writes nothing and answers that count.
int CvFillWords(uint16_t* words, uint16_t value, int count)
{
    for (int i = 0; i < count; ++i) words[i] = value;
    return count;
}

// Only installs the handlers; nothing is loaded or drawn here.
void CvRleRegister()
{
    CVRLEHANDLERS handlers;
    handlers.decode = CvRleLoad;
    handlers.getPixel = CvRleGetPixel;
    CvSetRleHandlers(handlers);
    CvSetRleBlitter(CvRleBlit);
}

void CvRleDrawPhase(CVPAINTDATA* pPaintData, const CVBITMAP* bmp, int32_t phaseRow, int32_t x, int32_t y,
                    int32_t sizeX, int32_t sizeY, uint32_t& flags, uint32_t alpha, const CVBLITCLIP* clip)
{
    CV_ASSERT(pPaintData);
    CV_ASSERT(bmp && clip);
    // ALPHA_PIXEL is added before saved is taken, which is why it outlives the call.
    if (bmp->Flags & GFX_RLEALPHA) flags |= ALPHA_PIXEL;

    // Coordinates become relative to the clip origin, then CvBlitGrab applies the flags' grab bits
    // to the corner and size.
    int32_t x0 = x - clip->OriginX;
    int32_t y0 = y - clip->OriginY;
    CvBlitGrab(flags, sizeX, sizeY, x0, y0);
    // The draw rectangle is the clip's intersection with the phase; an empty one returns before
    // any other flag change.
    const int32_t left = clip->Left > x0 ? clip->Left : x0;
    const int32_t top = clip->Top > y0 ? clip->Top : y0;
    const int32_t right = clip->Right < x0 + sizeX ? clip->Right : x0 + sizeX;
    const int32_t bottom = clip->Bottom < y0 + sizeY ? clip->Bottom : y0 + sizeY;
    if (!(top < bottom && left < right)) return;

    const uint32_t saved = flags;
    if (flags & BLT_DYNAMIC) {
        flags &= ~BLT_DYNAMIC;
        // The mean brightness of the target area picks the operation: 128 or more darkens,
        // anything below lightens.
        const uint32_t mean = CvMeasureBrightness(pPaintData->pPixels, pPaintData->Stride, left, top, right, bottom);
        flags |= mean >= 128 ? BLT_DARKEN : BLT_LIGHTEN;
    }
    // PaletteAlpha reads opacity bytes that only GFX_RLEALPHA bodies have, so ALPHA_PIXEL is
    // dropped for every other bitmap.
    if (!(bmp->Flags & GFX_RLEALPHA)) flags &= ~ALPHA_PIXEL;

    const RleRows rows{pPaintData, bmp, phaseRow, x0, y0, left, top, right, bottom, alpha};
    // The 0x0010 bit is ignored for the first three operations; 0x0013 and any other value only
    // warn and draw nothing.
    switch (flags & CV_BLIT_SELECTOR_MASK) {
    case 0x0000:
    case 0x0010: DrawRows<RleOp::Copy>(rows); break;
    case 0x0001:
    case 0x0011: DrawRows<RleOp::Layer>(rows); break;
    case 0x0002:
    case 0x0012: DrawRows<RleOp::Pixel>(rows); break;
    case 0x0003: DrawRows<RleOp::LayerPixel>(rows); break;
    case 0x1000: DrawRows<RleOp::Lighten>(rows); break;
    case 0x2000: DrawRows<RleOp::Darken>(rows); break;
    default: CV_WARNING(L"0", L"RLE Blitter not found"); break;
    }
    // Restores the flags as they stood after the ALPHA_PIXEL step.
    flags = saved;
}
