// The two buffered readers over streams. Both read through the file system that
// opened the stream, so a stream of any file-system object reads its own stores.
#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"

#include <cstring>

namespace {

uint32_t ReadStream(CVFILE* file, void* data, uint32_t n)
{
    CV_ASSERT(file && file->pFileSys);
    return file->pFileSys->Read(file, data, n);
}

}  // namespace

CVFILEBUFFER::CVFILEBUFFER(CVFILE* file, uint32_t capacity)
    : pFile(file), pData(new uint8_t[capacity ? capacity : 1]()), nPos(capacity), nSize(capacity)
{
}

CVFILEBUFFER::~CVFILEBUFFER() { delete[] pData; }

void CVFILEBUFFER::Refill()
{
    // What was delivered is not kept: near the end of the stream the rest of the
    // buffer keeps older bytes, and the caller must not read past the stream's length.
    ReadStream(pFile, pData, nSize);
    nPos = 0;
}

void CVFILEBUFFER::RefillIfEmpty()
{
    if (nPos == nSize) Refill();
}

uint8_t CVFILEBUFFER::ReadByte()
{
    if (nPos >= nSize) Refill();
    return nSize ? pData[nPos++] : 0;
}

uint16_t CVFILEBUFFER::ReadWord()
{
    const uint16_t low = ReadByte();
    return static_cast<uint16_t>(low | (ReadByte() << 8));
}

uint32_t CVFILEBUFFER::ReadDword()
{
    const uint32_t low = ReadWord();
    return low | (static_cast<uint32_t>(ReadWord()) << 16);
}

// The window holds at least one 32-bit value, so a read never runs past it.
CVFILEREADER::CVFILEREADER(CVFILE* file, uint32_t capacity)
    : pFile(file), pData(nullptr), nPos(0), nSize(capacity < 4 ? 4 : capacity)
{
    pData = new uint8_t[nSize]();
    nPos = nSize;
    Ensure(0);
}

CVFILEREADER::~CVFILEREADER() { delete[] pData; }

void CVFILEREADER::Ensure(uint32_t n)
{
    if (static_cast<uint64_t>(nPos) + n < nSize) return;
    uint32_t unread = nSize - nPos;
    std::memmove(pData, pData + nPos, unread);
    ReadStream(pFile, pData + unread, nPos);
    nPos = 0;
}

uint8_t CVFILEREADER::ReadByte()
{
    Ensure(1);
    return pData[nPos++];
}

uint16_t CVFILEREADER::ReadWord()
{
    Ensure(2);
    uint16_t v = static_cast<uint16_t>(pData[nPos] | (pData[nPos + 1] << 8));
    nPos += 2;
    return v;
}

uint32_t CVFILEREADER::ReadDword()
{
    Ensure(4);
    uint32_t v = static_cast<uint32_t>(pData[nPos]) | (static_cast<uint32_t>(pData[nPos + 1]) << 8) |
                 (static_cast<uint32_t>(pData[nPos + 2]) << 16) | (static_cast<uint32_t>(pData[nPos + 3]) << 24);
    nPos += 4;
    return v;
}

void CVFILEREADER::ReadBytes(void* pDest, uint32_t n)
{
    uint8_t* out = static_cast<uint8_t*>(pDest);
    while (n > 0) {
        uint32_t piece = n < nSize ? n : nSize;
        Ensure(piece);
        std::memcpy(out, pData + nPos, piece);
        nPos += piece;
        out += piece;
        n -= piece;
    }
}
