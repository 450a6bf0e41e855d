// Bitmap files by kind, and the reload in place.
#include "base/sprites/bitmap/cvbitmapfile.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"
#include "base/sprites/bitmap/loadbmp.h"

#include <utility>
#include <vector>

namespace {

enum class Kind { Bmp, Rle, Other };

Kind KindOf(const uint8_t* data, size_t size)
{
    if (size < 2) return Kind::Other;
    if (data[0] == 'B' && data[1] == 'M') return Kind::Bmp;
    if (data[0] == 'R' && data[1] == 'L') return Kind::Rle;
    return Kind::Other;
}

uint32_t WithFormat(uint32_t flags) { return (flags & GFX_FORMATMASK) ? flags : flags | GFX_RGB565; }

CVBITMAP* DecodeRle(const uint8_t* data, size_t size, uint32_t flags)
{
    // Run-length files are decoded by the run-length module once it has
    // registered its reader; until then they are refused.
    const CVRLEHANDLERS& rle = CvGetRleHandlers();
    return rle.decode ? rle.decode(data, size, flags) : nullptr;
}

// Reads the first two bytes of an open stream and decodes it by its kind.
// Another kind answers null with *other set.
CVBITMAP* LoadByKind(CVFILE* file, uint32_t flags, bool* other)
{
    CV_ASSERT(file && file->pFileSys);
    CVFILESYS* fs = file->pFileSys;
    *other = false;
    uint8_t magic[2] = {0, 0};
    const uint32_t got = fs->Read(file, magic, 2);
    flags = WithFormat(flags);
    switch (KindOf(magic, got)) {
    case Kind::Bmp:
        return CvLoadBmp(file, flags);
    case Kind::Rle: {
        // The run-length reader takes the whole file at once.
        std::vector<uint8_t> bytes(2 + static_cast<size_t>(file->Size - file->Pos));
        bytes[0] = magic[0];
        bytes[1] = magic[1];
        bytes.resize(2 + fs->Read(file, bytes.data() + 2, static_cast<uint32_t>(bytes.size() - 2)));
        return DecodeRle(bytes.data(), bytes.size(), flags);
    }
    case Kind::Other:
        break;
    }
    *other = true;
    return nullptr;
}

}  // namespace

CVBITMAP* CvDecodeBitmap(const uint8_t* data, size_t size, uint32_t flags)
{
    flags = WithFormat(flags);
    switch (KindOf(data, size)) {
    case Kind::Bmp:
        return CvDecodeBmp(data, size, flags);
    case Kind::Rle:
        return DecodeRle(data, size, flags);
    case Kind::Other:
        break;
    }
    CV_FATAL(L"pBmp", nullptr, nullptr);
}

CVBITMAP* CvLoadBitmapStream(CVFILE* file, uint32_t flags)
{
    bool other = false;
    CVBITMAP* bmp = LoadByKind(file, flags, &other);
    // A file of no picture kind is refused the way a missing one is: by its name.
    if (other) CvFatalFileError(file->Name);
    return bmp;
}

int CvReloadBitmap(CVBITMAP* bmp, CVFILESYS* fs, const wchar_t* name, uint32_t flags)
{
    CV_ASSERT(bmp);
    CV_ASSERT(fs);
    CVFILE* file = fs->Open(name);
    if (!file) return 0;
    bool other = false;
    CVBITMAP* fresh = LoadByKind(file, flags, &other);
    fs->Close(file);
    if (!fresh) return 0;
    const uint32_t kind = GFX_RLE | GFX_DOUBLE;
    if (fresh->Width != bmp->Width || fresh->Height != bmp->Height || (fresh->Flags & kind) != (bmp->Flags & kind)) {
        delete fresh;
        return 0;
    }
    // The record stays where it is; its content is exchanged with the fresh one,
    // which then takes the old arrays with it.
    std::swap(bmp->Flags, fresh->Flags);
    std::swap(bmp->pPixels, fresh->pPixels);
    std::swap(bmp->pAlpha, fresh->pAlpha);
    std::swap(bmp->nPalette, fresh->nPalette);
    std::swap(bmp->pRowOffsets, fresh->pRowOffsets);
    std::swap(bmp->nRleSize, fresh->nRleSize);
    delete fresh;
    return 1;
}
