/*
 * Reads a named file whole through stdio into a new buffer, turning the wide name into a narrow
 * path first, and hands the buffer and its length to the caller.
 */
#include "base/sound/cvsoundfile.h"

#include <cstdio>
#include <string>
#include <vector>

int CvSoundLoadWholeFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen)
{
    if (!pName || !pData || !pLen) return 1;
    // Each wide character stands for the byte of the same value.
    std::string path;
    // Backslashes become slashes, so L"snd\\hit.wav" opens "snd/hit.wav".
    for (const wchar_t* p = pName; *p; ++p) path += *p == L'\\' ? '/' : static_cast<char>(*p & 0xFF);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return 1;
    std::vector<uint8_t> bytes;
    uint8_t chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    // A read error or a file over 0xFFFFFFF0 bytes fails, so the length plus the two zero bytes
    // still fits in 32 bits.
    const bool failed = std::ferror(file) != 0 || bytes.size() > 0xFFFFFFF0u;
    std::fclose(file);
    if (failed) return 1;
    uint8_t* data = new uint8_t[bytes.size() + 2];
    std::copy(bytes.begin(), bytes.end(), data);
    data[bytes.size()] = 0;
    data[bytes.size() + 1] = 0;
    *pData = data;
    *pLen = static_cast<uint32_t>(bytes.size());
    return 0;
}
