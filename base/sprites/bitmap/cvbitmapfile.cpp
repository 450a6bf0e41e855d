// Bitmap files by kind and by name, and the reload in place.
#include "base/sprites/bitmap/cvbitmapfile.h"

#include "base/core/cverror.h"
#include "base/sprites/bitmap/loadbmp.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Loose files relative to the working directory. Names that would reach
// outside it (absolute, or with a ".." component) are not read.
bool ReadLooseFile(const wchar_t* name, std::vector<uint8_t>& out)
{
    std::string path;
    for (const wchar_t* c = name; *c; ++c) path += (*c == L'\\') ? '/' : static_cast<char>(*c & 0xFF);
    if (path.empty() || path[0] == '/') return false;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

CVBITMAPFILEREADER fileReader = nullptr;

bool IsMagic(const uint8_t* data, size_t size, char a, char b)
{
    return size >= 2 && data[0] == static_cast<uint8_t>(a) && data[1] == static_cast<uint8_t>(b);
}

}  // namespace

void CvSetBitmapFileReader(CVBITMAPFILEREADER reader) { fileReader = reader; }

bool CvReadBitmapFile(const wchar_t* name, std::vector<uint8_t>& out)
{
    CV_ASSERT(name);
    out.clear();
    return fileReader ? fileReader(name, out) : ReadLooseFile(name, out);
}

CVBITMAP* CvDecodeBitmap(const uint8_t* data, size_t size, uint32_t flags)
{
    if (!(flags & GFX_FORMATMASK)) flags |= GFX_RGB565;
    if (IsMagic(data, size, 'B', 'M')) return CvDecodeBmp(data, size, flags);
    if (IsMagic(data, size, 'R', 'L')) {
        // Run-length files are decoded by the run-length module once it has
        // registered its reader; until then they are refused.
        const CVRLEHANDLERS& rle = CvGetRleHandlers();
        return rle.decode ? rle.decode(data, size, flags) : nullptr;
    }
    CV_FATAL(L"pBmp", nullptr, nullptr);
}

CVBITMAP* CvLoadBitmapFile(const wchar_t* name, uint32_t flags)
{
    std::vector<uint8_t> bytes;
    if (!CvReadBitmapFile(name, bytes)) return nullptr;
    return CvDecodeBitmap(bytes.data(), bytes.size(), flags);
}

int CvReloadBitmap(CVBITMAP* bmp, const wchar_t* name, uint32_t flags)
{
    CV_ASSERT(bmp);
    std::vector<uint8_t> bytes;
    if (!CvReadBitmapFile(name, bytes)) return 0;
    // A file that has become something else is skipped, not fatal.
    if (!IsMagic(bytes.data(), bytes.size(), 'B', 'M') && !IsMagic(bytes.data(), bytes.size(), 'R', 'L')) return 0;
    CVBITMAP* fresh = CvDecodeBitmap(bytes.data(), bytes.size(), flags);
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
