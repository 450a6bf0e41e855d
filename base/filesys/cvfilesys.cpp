#include "base/filesys/cvfilesys.h"

#include "base/core/cverror.h"
#include "base/filesys/cvzipfs.h"

#include <string>

CVFILESYS* CvFileSys = nullptr;
CVFILESYS* CvStaticFileSys = nullptr;

void CvCreateStaticFileSys()
{
    if (!CvStaticFileSys) CvStaticFileSys = new CVFILESYS;
}

void CvDestroyStaticFileSys()
{
    delete CvStaticFileSys;
    CvStaticFileSys = nullptr;
}

CVFILESYS::CVFILESYS()
{
    // The answers of both Open calls are ignored: without data.zip store 1 stays and
    // answers that it does not have the name.
    stores_.push_back(std::make_unique<CVSTORE_FILES>());
    stores_.back()->Open(0);
    stores_.push_back(std::make_unique<CVSTORE_DATAZIP>());
    stores_.back()->Open(0);
}

CVFILESYS::~CVFILESYS()
{
    for (auto& store : stores_) store->Close();
    stores_.clear();
}

int CVFILESYS::LoadWholeFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen)
{
    CV_ASSERT(pName);
    for (auto& store : stores_) {
        if (store->ReadFile(pName, pData, pLen) == CVSTORE_OK) return 0;
    }
    return 1;
}

int CVFILESYS::LoadWholeFileA(const char* pName, uint8_t** pData, uint32_t* pLen)
{
    CV_ASSERT(pName);
    std::wstring wide;
    for (const char* p = pName; *p && wide.size() < 259; ++p) wide += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return LoadWholeFile(wide.c_str(), pData, pLen);
}

CVFILE* CVFILESYS::Open(const wchar_t* pName)
{
    CV_ASSERT(pName);
    for (size_t i = 0; i < stores_.size(); ++i) {
        CVFILE* file = nullptr;
        if (stores_[i]->OpenStream(pName, &file) != CVSTORE_OK || !file) continue;
        file->nStore = static_cast<int32_t>(i);
        size_t n = 0;
        for (; pName[n] && n < static_cast<size_t>(CV_MAX_FILE_NAME); ++n) file->Name[n] = pName[n];
        file->Name[n] = 0;
        file->pFileSys = this;
        return file;
    }
    return nullptr;
}

uint32_t CVFILESYS::Read(CVFILE* pFile, void* pvData, uint32_t nLen)
{
    CV_ASSERT(pFile);
    CV_ASSERT(pFile->pFileSys == this);
    CV_ASSERT(pFile->nStore >= 0 && pFile->nStore < StoreCount());
    return stores_[static_cast<size_t>(pFile->nStore)]->Read(pFile, pvData, nLen);
}

int CVFILESYS::Close(CVFILE* pFile)
{
    CV_ASSERT(pFile);
    CV_ASSERT(pFile->pFileSys == this);
    CV_ASSERT(pFile->nStore >= 0 && pFile->nStore < StoreCount());
    return stores_[static_cast<size_t>(pFile->nStore)]->CloseStream(pFile);
}

int CVFILESYS::WriteFile(const wchar_t* pName, const void* pData, uint32_t nLen, int nStore)
{
    CV_ASSERT(pName);
    // A negative number is an index outside the store list.
    if (nStore < 0) CV_FATAL(L"n >= 0 && n < nCount", nullptr, nullptr);
    if (nStore >= StoreCount()) return 2;
    return stores_[static_cast<size_t>(nStore)]->WriteFile(pName, pData, nLen) == CVSTORE_OK ? 0 : 2;
}

int CVFILESYS::AddArchive(const wchar_t* pPath)
{
    auto store = std::make_unique<CVSTORE_ZIP>();
    if (store->OpenPath(pPath) != CVSTORE_OK) return 2;
    stores_.push_back(std::move(store));
    return StoreCount() - 1;
}
