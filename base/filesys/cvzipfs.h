// Archive stores: CVSTORE_ZIP serves the entries of a zip archive given by path,
// CVSTORE_DATAZIP the archive "data.zip" of the working directory.
#pragma once

#include "base/filesys/cvstorefs.h"

#include <string>

struct CVZIPARCHIVE;

class CVSTORE_ZIP : public CVSTORE {
public:
    CVSTORE_ZIP();
    ~CVSTORE_ZIP() override;
    CVSTORE_ZIP(const CVSTORE_ZIP&) = delete;
    CVSTORE_ZIP& operator=(const CVSTORE_ZIP&) = delete;

    // Keeps the path and opens the archive: 0 when it opened, 2 when not (then
    // Refusal() says why).
    int OpenPath(const wchar_t* pPath);
    const char* Refusal() const { return pRefusal; }
    // Opens the archive again from the kept path (the mode is ignored).
    int Open(int mode) override;
    int ReadFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen) override;
    int WriteFile(const wchar_t* pName, const void* pData, uint32_t nLen) override;
    int Close() override;
    intptr_t FindFirst(const wchar_t* lpFileName, CVFINDDATA* pFindData) override;
    int FindNext(intptr_t hFind, CVFINDDATA* pFindData) override;
    int OpenStream(const wchar_t* pName, CVFILE** pStream) override;
    uint32_t Read(CVFILE* pFile, void* pvData, uint32_t nLen) override;
    int CloseStream(CVFILE* pFile) override;

    CVZIPARCHIVE* Archive() const { return pZip; }

protected:
    CVZIPARCHIVE* pZip = nullptr;
    std::wstring sPath;
    bool bHasPath = false;
    const char* pRefusal = nullptr;  // why the last open refused the archive
};

class CVSTORE_DATAZIP : public CVSTORE_ZIP {
public:
    // "data_local.zip" with mode 1, else "data.zip". An archive that is there but
    // refused gives a warning that names it and says why.
    int Open(int mode) override;
};
