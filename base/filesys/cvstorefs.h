// Stores: the sources of files of the virtual file system. CVSTORE fixes the
// operations and result codes every store offers; CVSTORE_FILES serves loose
// files from the working directory and is always asked first.
#pragma once

#include <cstdint>

struct CVFILE;

// Result codes of the store layer.
enum : int {
    CVSTORE_OK = 0,          // the store has the file and delivered, opened or wrote it
    CVSTORE_NOTFOUND = 1,    // not here (archive stores)
    CVSTORE_NOTHANDLED = 2,  // not here, not possible, or not handled by this store
    CVSTORE_READERROR = 3,   // the store has the file but reading or decoding it failed
};

// Largest file or archive entry a store delivers; also keeps length + 2 far from overflow.
constexpr uint32_t CV_MAX_FILE_SIZE = 0x40000000u;

// What a directory search reports about one file.
struct CVFINDDATA {
    uint32_t dwFileAttributes;
    uint32_t nFileSizeLow;
    wchar_t cFileName[260];
};

class CVSTORE {
public:
    virtual ~CVSTORE();
    // 0 ready, 2 not available.
    virtual int Open(int mode);
    // The whole file into a new buffer of length + 2 bytes (two zero bytes at the end),
    // owned by the caller (delete[]).
    virtual int ReadFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen);
    virtual int WriteFile(const wchar_t* pName, const void* pData, uint32_t nLen);
    virtual int Close();
    // A search handle, or -1 when nothing is found.
    virtual intptr_t FindFirst(const wchar_t* lpFileName, CVFINDDATA* pFindData);
    // Non-zero when one more entry was found.
    virtual int FindNext(intptr_t hFind, CVFINDDATA* pFindData);
    virtual int OpenStream(const wchar_t* pName, CVFILE** pStream) = 0;
    // Bytes delivered.
    virtual uint32_t Read(CVFILE* pFile, void* pvData, uint32_t nLen);
    // Frees the record.
    virtual int CloseStream(CVFILE* pFile);
};

// Loose files, named relative to the working directory.
class CVSTORE_FILES : public CVSTORE {
public:
    int ReadFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen) override;
    int WriteFile(const wchar_t* pName, const void* pData, uint32_t nLen) override;
    int Close() override;
    intptr_t FindFirst(const wchar_t* lpFileName, CVFINDDATA* pFindData) override;
    int FindNext(intptr_t hFind, CVFINDDATA* pFindData) override;
    int OpenStream(const wchar_t* pName, CVFILE** pStream) override;
    uint32_t Read(CVFILE* pFile, void* pvData, uint32_t nLen) override;
    int CloseStream(CVFILE* pFile) override;
};
