// Writes material files for tests and sample data: uncompressed 8-bit BMP files with
// the full 256-entry palette at offset 54, on the BMP writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

struct MaterialImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> palette;  // 0xRRGGBB; padded with black to 256 entries
    std::vector<uint8_t> pixels;    // palette indices, top row first
    bool topDown = false;           // rows top first (a negative height in the file)
};

// The file's bytes.
std::string WriteMaterial(const MaterialImage& image);

}  // namespace dmtools
