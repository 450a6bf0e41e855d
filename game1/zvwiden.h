// Narrow texts of the data files widened byte by byte (a byte becomes the
// character of the same value), as the screens show them.
#pragma once

#include <string>

inline std::wstring ZvWiden(const std::string& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}
