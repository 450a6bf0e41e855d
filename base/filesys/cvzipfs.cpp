#include "base/filesys/cvzipfs.h"

#include "base/filesys/cvfilesys.h"
#include "base/filesys/cvlooseresolve.h"
#include "base/filesys/cvzipread.h"
#include "base/libc/cverror.h"

namespace {

// Narrows a name by keeping the low byte of each character; a name too long for
// the archive reader is cut where the reader refuses it anyway.
std::string Narrow(const wchar_t* name)
{
    std::string out;
    for (const wchar_t* p = name; *p && out.size() <= static_cast<size_t>(CVZIP_MAX_NAME); ++p)
        out += static_cast<char>(*p & 0xFF);
    return out;
}

}  // namespace

CVSTORE_ZIP::CVSTORE_ZIP() = default;

CVSTORE_ZIP::~CVSTORE_ZIP()
{
    // The file system closes the store first; a store deleted on its own still
    // lets its archive go.
    if (pZip) CvZipClose(pZip);
}

int CVSTORE_ZIP::OpenPath(const wchar_t* pPath)
{
    CV_ASSERT(pPath);
    sPath = pPath;
    bHasPath = true;
    if (pZip) CvZipClose(pZip);
    pZip = CvZipOpen(sPath.c_str(), &pRefusal);
    return pZip ? CVSTORE_OK : CVSTORE_NOTHANDLED;
}

int CVSTORE_ZIP::Open(int)
{
    const bool pS = bHasPath;
    CV_ASSERT(pS);
    return OpenPath(std::wstring(sPath).c_str());
}

int CVSTORE_DATAZIP::Open(int mode)
{
    // Named like every data file of the working directory: found whatever the case
    // of the file on disk (an exact match preferred).
    const wchar_t* name = mode == 1 ? L"data_local.zip" : L"data.zip";
    std::string path;
    if (!CvResolveLoosePath(name, false, path)) return OpenPath(name);  // no archive: loose files only
    const std::wstring found(path.begin(), path.end());
    const int result = OpenPath(found.c_str());
    if (result != CVSTORE_OK) {
        // An archive that is there but refused is not passed over in silence; the
        // game goes on with the loose files.
        const std::string why = pRefusal ? pRefusal : "it cannot be read";
        const std::wstring comment = L"The archive " + found + L" is refused: " + std::wstring(why.begin(), why.end()) +
                                     L". Its files are not used.";
        CV_WARNING(L"archive refused", comment.c_str());
    }
    return result;
}

int CVSTORE_ZIP::ReadFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen)
{
    CV_ASSERT(pName);
    CV_ASSERT(pData);
    CV_ASSERT(pLen);
    std::string name = Narrow(pName);
    if (CvZipLocate(pZip, name.c_str()) != CVZIP_OK) return CVSTORE_NOTFOUND;
    CVZIPENTRYINFO info{};
    CvZipGetCurrentEntryInfo(pZip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    // Opening checks the entry (its size is capped, its data lies inside the
    // archive) before its buffer is allocated.
    if (CvZipOpenEntry(pZip) != CVZIP_OK) return CVSTORE_READERROR;
    uint32_t length = info.uncompressedSize;
    uint8_t* data = new uint8_t[static_cast<size_t>(length) + 2];
    int got = CvZipReadEntry(pZip, data, length);
    int closed = CvZipCloseEntry(pZip);
    if (got < 0 || static_cast<uint32_t>(got) != length || closed != CVZIP_OK) {
        delete[] data;
        return CVSTORE_READERROR;
    }
    data[length] = 0;
    data[length + 1] = 0;
    *pData = data;
    *pLen = length;
    return CVSTORE_OK;
}

int CVSTORE_ZIP::WriteFile(const wchar_t*, const void*, uint32_t) { return CVSTORE_OK; }

int CVSTORE_ZIP::Close()
{
    if (pZip) CvZipClose(pZip);
    pZip = nullptr;
    return CVSTORE_OK;
}

intptr_t CVSTORE_ZIP::FindFirst(const wchar_t*, CVFINDDATA*) { return 0; }

int CVSTORE_ZIP::FindNext(intptr_t, CVFINDDATA*) { return 0; }

int CVSTORE_ZIP::OpenStream(const wchar_t* pName, CVFILE** pFileStream)
{
    CV_ASSERT(pFileStream);
    *pFileStream = nullptr;
    CV_ASSERT(pName);
    std::string name = Narrow(pName);
    if (CvZipLocate(pZip, name.c_str()) != CVZIP_OK) return CVSTORE_NOTHANDLED;
    CVZIPENTRYINFO info{};
    CvZipGetCurrentEntryInfo(pZip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (CvZipOpenEntry(pZip) != CVZIP_OK) return CVSTORE_READERROR;
    CVFILE* stream = new CVFILE;
    stream->Pos = 0;
    stream->Size = info.uncompressedSize;
    stream->hFile = nullptr;
    *pFileStream = stream;
    return CVSTORE_OK;
}

uint32_t CVSTORE_ZIP::Read(CVFILE* pFile, void* pvData, uint32_t nLen)
{
    CV_ASSERT(pFile);
    CV_ASSERT(pvData);
    if (pFile->Pos >= pFile->Size) return 0;
    uint32_t left = pFile->Size - pFile->Pos;
    if (nLen > left) nLen = left;
    // Only what the entry delivered moves the position: a decoding error, or an
    // entry ended by another load through this store, delivers nothing.
    int got = CvZipReadEntry(pZip, pvData, nLen);
    if (got <= 0) return 0;
    pFile->Pos += static_cast<uint32_t>(got);
    return static_cast<uint32_t>(got);
}

int CVSTORE_ZIP::CloseStream(CVFILE* pFile)
{
    CvZipCloseEntry(pZip);
    delete pFile;
    return CVSTORE_OK;
}
