/*
 * Serves the files of the working directory as a store, beside a base class whose defaults refuse
 * every request. Names pass through CvResolveLoosePath, so folder case is forgiven and names that
 * would leave the working directory are refused. A whole-file read hands the caller a new[]
 * buffer. OpenStream makes a CVFILE holding the stdio stream, which Read advances and CloseStream
 * closes and deletes. Answering CVSTORE_NOTHANDLED lets the file system go on to its next store.
 */
#include "base/filesys/cvstorefs.h"

#include "base/filesys/cvfilesys.h"
#include "base/filesys/cvlooseresolve.h"
#include "base/libc/cverror.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

// The base class: every operation but OpenStream answers "not handled".
CVSTORE::~CVSTORE() = default;
int CVSTORE::Open(int) { return CVSTORE_NOTHANDLED; }
int CVSTORE::ReadFile(const wchar_t*, uint8_t**, uint32_t*) { return CVSTORE_NOTHANDLED; }
int CVSTORE::WriteFile(const wchar_t*, const void*, uint32_t) { return CVSTORE_NOTHANDLED; }
int CVSTORE::Close() { return CVSTORE_NOTHANDLED; }
intptr_t CVSTORE::FindFirst(const wchar_t*, CVFINDDATA*) { return -1; }
int CVSTORE::FindNext(intptr_t, CVFINDDATA*) { return 0; }
uint32_t CVSTORE::Read(CVFILE*, void*, uint32_t) { return 0; }

int CVSTORE::CloseStream(CVFILE* pFile)
{
    // The record is freed all the same, so a stream never outlives its Close.
    if (pFile) {
        if (pFile->hFile) std::fclose(pFile->hFile);
        delete pFile;
    }
    return CVSTORE_NOTHANDLED;
}

namespace {

// Opens a regular file of the working directory for binary reading and measures it.
std::FILE* OpenForReading(const wchar_t* name, uint64_t& length)
{
    std::string path;
    if (!CvResolveLoosePath(name, false, path)) return nullptr;
    struct stat st;
    // stat follows links, so a link to a regular file is accepted while folders and devices are
    // refused before fopen.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    if (std::fseek(file, 0, SEEK_END) != 0) {
        std::fclose(file);
        return nullptr;
    }
    // The length comes from seeking to the end; the stream is then put back at 0, so reads start
    // at the first byte.
    long end = std::ftell(file);
    if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return nullptr;
    }
    length = static_cast<uint64_t>(end);
    return file;
}

}  // namespace

int CVSTORE_FILES::ReadFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen)
{
    CV_ASSERT(pName);
    CV_ASSERT(pName[0]);
    CV_ASSERT(pData);
    CV_ASSERT(pLen);
    uint64_t length = 0;
    std::FILE* file = OpenForReading(pName, length);
    if (!file) return CVSTORE_NOTHANDLED;
    // An oversized file is refused rather than cut short, so the file system asks its next store.
    if (length > CV_MAX_FILE_SIZE) {
        std::fclose(file);
        return CVSTORE_NOTHANDLED;
    }
    uint32_t n = static_cast<uint32_t>(length);
    // The two extra bytes are zeroed below, so the data also reads as a zero-terminated string,
    // narrow or 16-bit.
    uint8_t* data = new uint8_t[n + 2];
    // One whole block: a file of length 0 is not delivered.
    if (std::fread(data, n, 1, file) != 1) {
        delete[] data;
        std::fclose(file);
        return CVSTORE_NOTHANDLED;
    }
    data[n] = 0;
    data[n + 1] = 0;
    std::fclose(file);
    *pData = data;
    *pLen = n;
    return CVSTORE_OK;
}

int CVSTORE_FILES::WriteFile(const wchar_t* pName, const void* pData, uint32_t nLen)
{
    CV_ASSERT(pName);
    CV_ASSERT(pData);
    std::string path;
    // Folders must already exist; only the last component may be new, and then it keeps the
    // spelling given.
    if (!CvResolveLoosePath(pName, true, path)) return CVSTORE_NOTHANDLED;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return CVSTORE_NOTHANDLED;
    // With nLen 0 nothing is written, so the file is created or emptied and the answer is still
    // OK.
    if (nLen) std::fwrite(pData, nLen, 1, file);
    std::fclose(file);
    return CVSTORE_OK;
}

int CVSTORE_FILES::Close() { return CVSTORE_OK; }

// Directory searches are not offered by the loose-file store: nothing is found.
intptr_t CVSTORE_FILES::FindFirst(const wchar_t* lpFileName, CVFINDDATA*)
{
    CV_ASSERT(lpFileName);
    return -1;
}

int CVSTORE_FILES::FindNext(intptr_t, CVFINDDATA*) { return 0; }

int CVSTORE_FILES::OpenStream(const wchar_t* pName, CVFILE** pStream)
{
    CV_ASSERT(pName);
    CV_ASSERT(pName[0]);
    CV_ASSERT(pStream);
    *pStream = nullptr;
    uint64_t length = 0;
    std::FILE* file = OpenForReading(pName, length);
    if (!file) return CVSTORE_NOTHANDLED;
    if (length > CV_MAX_FILE_SIZE) {
        std::fclose(file);
        return CVSTORE_NOTHANDLED;
    }
    CVFILE* stream = new CVFILE;
    stream->Pos = 0;
    stream->Size = static_cast<uint32_t>(length);
    stream->hFile = file;
    *pStream = stream;
    return CVSTORE_OK;
}

uint32_t CVSTORE_FILES::Read(CVFILE* pFile, void* pvData, uint32_t nLen)
{
    CV_ASSERT(pFile);
    CV_ASSERT(pvData);
    // Reads stop at the Size measured at open: with Size 10, Pos 8 and nLen 5, two bytes are asked
    // of fread.
    if (!pFile->hFile || pFile->Pos >= pFile->Size) return 0;
    uint32_t left = pFile->Size - pFile->Pos;
    if (nLen > left) nLen = left;
    size_t n = std::fread(pvData, 1, nLen, pFile->hFile);
    // Pos moves by what fread delivered, so a short read leaves the position right for the next
    // call.
    pFile->Pos += static_cast<uint32_t>(n);
    return static_cast<uint32_t>(n);
}

int CVSTORE_FILES::CloseStream(CVFILE* pFile)
{
    // A null stream is accepted and answers OK.
    if (!pFile) return CVSTORE_OK;
    if (pFile->hFile) std::fclose(pFile->hFile);
    delete pFile;
    return CVSTORE_OK;
}
