/*
 * Helpers the stock template shares: copying names, comparing them with A-Z case folding, reading
 * the rest of a file in fixed pieces, and the narrowing and widening of bytes that stock listings
 * use on their way to the print sink.
 */
#include "base/sprites/cvstock.h"

#include <string>

namespace cvstock {

wchar_t* DupName(const wchar_t* name)
{
    size_t n = std::wcslen(name) + 1;
    wchar_t* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    CV_ASSERT_MSG(copy, "out of memory", nullptr);
    std::wmemcpy(copy, name, n);
    return copy;
}

bool SameName(const wchar_t* a, const wchar_t* b)
{
    // Only A-Z fold, so any other character, accented letters included, must match exactly.
    auto fold = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    // The first characters decide most lookups.
    if (fold(*a) != fold(*b)) return false;
    for (; *a && *b; ++a, ++b) {
        if (fold(*a) != fold(*b)) return false;
    }
    // Equal only when both names end together: "ab" against "abc" stops with 0 against 'c' and
    // fails.
    return *a == *b;
}

std::vector<uint8_t> ReadRest(CVFILESYS* fileSys, CVFILE* file)
{
    CV_ASSERT(fileSys && file);
    std::vector<uint8_t> bytes;
    uint8_t piece[16384];
    while (uint32_t n = fileSys->Read(file, piece, sizeof piece)) bytes.insert(bytes.end(), piece, piece + n);
    return bytes;
}

std::string ListName(const wchar_t* name)
{
    if (!name) return "(null)";
    std::string out;
    for (const wchar_t* p = name; *p; ++p) out += static_cast<char>(*p & 0xFF);
    return out;
}

void PrintLine(CVSTOCKPRINT print, const std::string& line)
{
    std::wstring wide;
    for (char c : line) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    print(wide.c_str());
}

}  // namespace cvstock
