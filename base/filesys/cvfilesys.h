// The virtual file system: the one road by which the engine reads data. A name
// such as "title/loading1.spr" is asked of an ordered list of stores (loose files,
// then data.zip, then archives added later); the first store that has the file
// delivers it, whole into a buffer the caller owns, or as a stream read in pieces.
#pragma once

#include "base/filesys/cvstorefs.h"
#include "base/libc/listof.h"

#include <cstdint>
#include <cstdio>

class CVFILESYS;

// Longest name the file system keeps, in characters.
constexpr int CV_MAX_FILE_NAME = 255;

// One open stream. A store's OpenStream creates it, the same store's CloseStream
// frees it; CVFILESYS::Open fills in nStore, Name and pFileSys.
struct CVFILE {
    uint32_t Pos = 0;              // bytes delivered so far
    uint32_t Size = 0;             // length of the file or entry (uncompressed)
    int32_t nStore = -1;           // number of the store that opened it
    std::FILE* hFile = nullptr;    // the loose-file store's stream; null for archive entries
    wchar_t Name[CV_MAX_FILE_NAME + 1] = {};  // the name given to Open
    CVFILESYS* pFileSys = nullptr; // the file system that opened it: reads go through it
};

class CVFILESYS {
public:
    // Store 0 the loose files, store 1 "data.zip" in the working directory.
    CVFILESYS();
    ~CVFILESYS();
    CVFILESYS(const CVFILESYS&) = delete;
    CVFILESYS& operator=(const CVFILESYS&) = delete;

    // 0 when a store delivered the file, 1 when none has it. The buffer holds
    // length + 2 bytes (two zero bytes after the data); the caller frees it with delete[].
    int LoadWholeFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen);
    int LoadWholeFileA(const char* pName, uint8_t** pData, uint32_t* pLen);
    // A stream, or null when no store has the file.
    CVFILE* Open(const wchar_t* pName);
    uint32_t Read(CVFILE* pFile, void* pvData, uint32_t nLen);
    int Close(CVFILE* pFile);
    // 0 when that store accepted the write, 2 otherwise.
    int WriteFile(const wchar_t* pName, const void* pData, uint32_t nLen, int nStore);
    // The new store's number, or 2 when the archive does not open.
    int AddArchive(const wchar_t* pPath);

    int StoreCount() const { return pStores->Count(); }

private:
    // The stores in lookup order; a store's index is its number. The list owns them.
    LISTOF<CVSTORE*>* pStores;
};

// Called with every name asked of a file system (whole-file loads and streams)
// before its stores are asked; null unless a probe sets it to list what a run reads.
extern void (*CvFileAskedHook)(const wchar_t* pName);

// The usage log: adds the name (narrowed, '\' as '/') to "filesused.txt" in the
// working directory once, without regard to case.
void CvNoteFileUsed(const wchar_t* pName);

// A buffered byte reader over an open stream; reads go through the stream's file system.
class CVFILEBUFFER {
public:
    CVFILEBUFFER(CVFILE* file, uint32_t capacity);
    ~CVFILEBUFFER();
    CVFILEBUFFER(const CVFILEBUFFER&) = delete;
    CVFILEBUFFER& operator=(const CVFILEBUFFER&) = delete;
    void Refill();
    void RefillIfEmpty();
    // The next byte, little-endian 16-bit and 32-bit value; each byte is taken
    // after a refill when the buffer is used up, so a value may straddle a refill.
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();

    CVFILE* pFile;
    uint8_t* pData;
    uint32_t nPos;
    uint32_t nSize;
};

// A sliding-window reader over an open stream; values are little-endian.
class CVFILEREADER {
public:
    CVFILEREADER(CVFILE* file, uint32_t capacity);
    ~CVFILEREADER();
    CVFILEREADER(const CVFILEREADER&) = delete;
    CVFILEREADER& operator=(const CVFILEREADER&) = delete;
    void Ensure(uint32_t n);
    uint8_t ReadByte();
    uint16_t ReadWord();
    uint32_t ReadDword();
    void ReadBytes(void* pDest, uint32_t n);

    CVFILE* pFile;
    uint8_t* pData;
    uint32_t nPos;
    uint32_t nSize;
};

// The file system of a start-up pass (null outside a pass).
extern CVFILESYS* CvFileSys;
// The process-wide file system of the model, material and script loaders. The
// program makes it before anything else runs (CvCreateStaticFileSys, so it opens the
// data.zip of the starting working directory) and removes it at exit.
extern CVFILESYS* CvStaticFileSys;
void CvCreateStaticFileSys();
void CvDestroyStaticFileSys();
