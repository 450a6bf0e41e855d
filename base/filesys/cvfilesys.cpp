#include "base/filesys/cvfilesys.h"

#include "base/filesys/cvlooseresolve.h"
#include "base/filesys/cvzipfs.h"
#include "base/libc/cverror.h"
#include "base/libc/cvhooks.h"
#include "base/libc/cvvariant.h"

#include <string>

CVFILESYS* CvFileSys = nullptr;
CVFILESYS* CvStaticFileSys = nullptr;
void (*CvFileAskedHook)(const wchar_t* pName) = nullptr;

namespace {

// A store delivered a file since the last file system was made (a run makes its
// file system once, at start).
bool gAnyFileFound = false;

// A missing file's report in a folder without game data (no file found yet and no
// data.zip) says so and how to make the data.
std::wstring NoDataHint()
{
    std::string path;
    if (gAnyFileFound || CvResolveLoosePath(L"data.zip", false, path)) return {};
    return std::wstring(L"This folder holds no game data: no data.zip and none of the game's files are in the "
                        L"working directory. ") +
           CvGetVariantTable().dataSetHint;
}

}  // namespace

void CvCreateStaticFileSys()
{
    if (!CvStaticFileSys) CvStaticFileSys = new CVFILESYS;
}

void CvDestroyStaticFileSys()
{
    delete CvStaticFileSys;
    CvStaticFileSys = nullptr;
}

CVFILESYS::CVFILESYS() : pStores(new LISTOF<CVSTORE*>)
{
    gAnyFileFound = false;
    CvSetFileErrorHint(NoDataHint);
    // The answers of both Open calls are ignored: without data.zip store 1 stays and
    // answers that it does not have the name.
    CVSTORE* files = new CVSTORE_FILES;
    files->Open(0);
    pStores->Add(files);
    CVSTORE* dataZip = new CVSTORE_DATAZIP;
    dataZip->Open(0);
    pStores->Add(dataZip);
}

CVFILESYS::~CVFILESYS()
{
    for (int i = 0; i < pStores->Count(); ++i) (*pStores)[i]->Close();
    pStores->RemoveAll();
    delete pStores;
}

int CVFILESYS::LoadWholeFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen)
{
    CV_ASSERT(pName);
    if (CvFileAskedHook) CvFileAskedHook(pName);
    CvBusyHook(1);
    for (int i = 0; i < pStores->Count(); ++i) {
        if ((*pStores)[i]->ReadFile(pName, pData, pLen) == CVSTORE_OK) {
            gAnyFileFound = true;
            return 0;
        }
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
    if (CvFileAskedHook) CvFileAskedHook(pName);
    for (int i = 0; i < pStores->Count(); ++i) {
        CVFILE* file = nullptr;
        if ((*pStores)[i]->OpenStream(pName, &file) != CVSTORE_OK || !file) continue;
        file->nStore = i;
        size_t n = 0;
        for (; pName[n] && n < static_cast<size_t>(CV_MAX_FILE_NAME); ++n) file->Name[n] = pName[n];
        file->Name[n] = 0;
        file->pFileSys = this;
        gAnyFileFound = true;
        return file;
    }
    return nullptr;
}

uint32_t CVFILESYS::Read(CVFILE* pFile, void* pvData, uint32_t nLen)
{
    CV_ASSERT(pFile);
    CV_ASSERT(pFile->pFileSys == this);
    CV_ASSERT(pFile->nStore >= 0 && pFile->nStore < StoreCount());
    return (*pStores)[pFile->nStore]->Read(pFile, pvData, nLen);
}

int CVFILESYS::Close(CVFILE* pFile)
{
    CV_ASSERT(pFile);
    CV_ASSERT(pFile->pFileSys == this);
    CV_ASSERT(pFile->nStore >= 0 && pFile->nStore < StoreCount());
    return (*pStores)[pFile->nStore]->CloseStream(pFile);
}

int CVFILESYS::WriteFile(const wchar_t* pName, const void* pData, uint32_t nLen, int nStore)
{
    CV_ASSERT(pName);
    // A negative number is an index outside the store list: the list's fatal report.
    if (nStore >= StoreCount()) return 2;
    return (*pStores)[nStore]->WriteFile(pName, pData, nLen) == CVSTORE_OK ? 0 : 2;
}

int CVFILESYS::AddArchive(const wchar_t* pPath)
{
    CVSTORE_ZIP* store = new CVSTORE_ZIP;
    if (store->OpenPath(pPath) != CVSTORE_OK) {
        delete store;
        return 2;
    }
    return pStores->Add(store);
}
