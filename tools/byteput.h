// Little helpers shared by the data writers: append little-endian (and the odd
// big-endian) integers and fixed-size text fields to a byte string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace dmtools {

inline void Put8(std::string& out, uint32_t v) { out += static_cast<char>(v & 0xFF); }

inline void Put16(std::string& out, uint32_t v)
{
    Put8(out, v);
    Put8(out, v >> 8);
}

inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline void Put16Big(std::string& out, uint32_t v)
{
    Put8(out, v >> 8);
    Put8(out, v);
}

// A text field of exactly `size` bytes: cut, or padded with zero bytes.
inline void PutText(std::string& out, const std::string& text, size_t size)
{
    std::string field = text.substr(0, size);
    field.resize(size, '\0');
    out += field;
}

}  // namespace dmtools
