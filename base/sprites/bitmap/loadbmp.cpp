// The BMP reader. The file is checked whole before anything is allocated: every
// size, count and index that comes from the file is bounded first.
#include "base/sprites/bitmap/loadbmp.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"
#include "platform/bytereader.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kFileHeader = 14;                  // magic, file size, reserved, pixel offset
constexpr size_t kInfoHeader = 40;                  // the information header the reader understands
constexpr size_t kHeaders = kFileHeader + kInfoHeader;

// Bytes of one stored row: the pixels filled up to a multiple of 4.
inline uint64_t RowBytes(int bits, int64_t width) { return ((width * bits + 31) / 32) * 4; }

// Converts one colour. With exactly GFX_RGB565 the packing is inline; it equals
// CvMakeColor for these flags.
struct Converter {
    uint32_t flags;
    bool plain;
    uint16_t operator()(int r, int g, int b) const
    {
        if (plain) return static_cast<uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
        return CvMakeColor(flags, r, g, b);
    }
};

// The opacity of a 32-bit pixel's alpha: 0..31, and 32 from 251 on.
inline uint8_t Opacity(uint32_t alpha) { return alpha >= 0xFB ? 32 : static_cast<uint8_t>(alpha >> 3); }

// What the headers say, once they have passed the checks.
struct Header {
    int32_t width = 0;
    int32_t height = 0;
    int bits = 0;
    uint32_t entries = 0;   // palette entries the reader takes
    uint64_t rowBytes = 0;  // bytes of one stored row
    uint64_t size = 0;      // bytes of headers, palette and rows
};

// Reads and checks the magic and the two headers (kHeaders bytes). False when
// the file is refused: cut short, compressed, another depth, an empty,
// upside-down or oversized picture.
bool ReadHeader(CvByteReader& r, Header& h)
{
    if (!r.Tag("BM")) return false;
    r.Skip(12);  // file size, reserved, pixel offset: the rows follow the palette
    r.U32();     // information header size
    h.width = r.I32();
    h.height = r.I32();
    r.U16();  // planes
    h.bits = r.U16();
    const uint32_t compression = r.U32();
    r.Skip(12);  // image size, resolution
    const uint32_t coloursUsed = r.U32();
    r.U32();  // important colours
    if (!r.Ok()) return false;

    if (compression != 0) return false;
    if (h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) return false;
    // Rows stored top row first (negative height) are not read; nor are empty or
    // oversized pictures.
    if (h.width <= 0 || h.height <= 0 || h.width > CV_BMP_MAX_SIDE || h.height > CV_BMP_MAX_SIDE) return false;
    if (static_cast<int64_t>(h.width) * h.height > CV_BMP_MAX_PIXELS) return false;

    // The palette never holds more entries than the depth can index.
    h.entries = 0;
    if (h.bits <= 8) {
        const uint32_t most = 1u << h.bits;
        h.entries = (coloursUsed == 0 || coloursUsed > most) ? most : coloursUsed;
    }
    h.rowBytes = RowBytes(h.bits, h.width);
    h.size = kHeaders + uint64_t(h.entries) * 4 + h.rowBytes * static_cast<uint64_t>(h.height);
    return true;
}

// One stored row into a row of the picture (and of its opacity plane for 32 bits).
void ReadRow(CvByteReader row, int bits, int32_t width, const Converter& convert, const uint16_t* palette,
             uint32_t entries, uint16_t* out, uint8_t* alpha)
{
    // Indices beyond the palette read entry 0.
    auto colourOf = [&](uint32_t index) { return palette[index < entries ? index : 0]; };
    switch (bits) {
    case 4:
        for (int32_t x = 0; x < width; x += 2) {
            const uint8_t byte = row.U8();
            out[x] = colourOf(byte >> 4);
            if (x + 1 < width) out[x + 1] = colourOf(byte & 0x0F);
        }
        break;
    case 8:
        for (int32_t x = 0; x < width; ++x) out[x] = colourOf(row.U8());
        break;
    case 16:
        for (int32_t x = 0; x < width; ++x) {
            const uint16_t w = row.U16();
            out[x] = convert((w >> 7) & 0xF8, (w >> 2) & 0xF8, (w << 3) & 0xF8);
        }
        break;
    case 24:
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t b = row.U8();
            const uint8_t g = row.U8();
            out[x] = convert(row.U8(), g, b);
        }
        break;
    case 32:
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t v = row.U32();
            out[x] = convert((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            alpha[x] = Opacity(v >> 24);
        }
        break;
    }
}

}  // namespace

CVBITMAP* CvDecodeBmp(const uint8_t* data, size_t size, uint32_t flags)
{
    CvByteReader file(data, size);
    Header h;
    if (!ReadHeader(file, h)) return nullptr;
    if (h.size > size) return nullptr;  // cut short: refused before anything is allocated
    const int32_t width = h.width, height = h.height;

    // A correction that changes nothing is dropped, so plain GFX_RGB565 takes the
    // fast path.
    if ((flags & COLORCORRECT) && CvColorContrast == 128 && CvColorBrightness == 128) flags &= ~COLORCORRECT;

    const Converter convert{flags, flags == GFX_RGB565};
    std::array<uint16_t, 256> palette{};
    for (uint32_t i = 0; i < h.entries; ++i) {
        const uint8_t b = file.U8();
        const uint8_t g = file.U8();
        const uint8_t r = file.U8();
        file.U8();  // reserved
        palette[i] = convert(r, g, b);
    }

    CVBITMAP* bmp = new CVBITMAP;
    bmp->Width = width;
    bmp->Height = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    bmp->pPixels = new uint16_t[count];
    if (h.bits == 32) bmp->pAlpha = new uint8_t[count];

    // The file's first row is the bottom row of the picture.
    for (int32_t i = 0; i < height; ++i) {
        const size_t rowStart = static_cast<size_t>(height - 1 - i) * static_cast<size_t>(width);
        ReadRow(file.Sub(static_cast<size_t>(h.rowBytes)), h.bits, width, convert, palette.data(), h.entries,
                bmp->pPixels + rowStart, bmp->pAlpha ? bmp->pAlpha + rowStart : nullptr);
    }
    return bmp;
}

CVBITMAP* CvLoadBmp(CVFILE* pStream, uint32_t flags)
{
    CV_ASSERT(pStream);
    CV_ASSERT(pStream->pFileSys);
    CVFILESYS* fs = pStream->pFileSys;
    // The magic was read by the caller; the headers follow it.
    std::vector<uint8_t> file(kHeaders);
    file[0] = 'B';
    file[1] = 'M';
    if (fs->Read(pStream, file.data() + 2, kHeaders - 2) != kHeaders - 2) return nullptr;
    Header h;
    CvByteReader headers(file.data(), file.size());
    if (!ReadHeader(headers, h)) return nullptr;
    // Only what the headers promise is read, and only when the stream holds it.
    const uint64_t rest = h.size - kHeaders;
    if (rest > pStream->Size - pStream->Pos) return nullptr;
    std::vector<uint8_t> whole(static_cast<size_t>(h.size));
    std::memcpy(whole.data(), file.data(), kHeaders);
    if (fs->Read(pStream, whole.data() + kHeaders, static_cast<uint32_t>(rest)) != rest) return nullptr;
    return CvDecodeBmp(whole.data(), whole.size(), flags);
}
