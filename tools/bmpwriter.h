// Writes Windows bitmap files (40-byte information header, uncompressed, rows
// bottom row first) for tests and sample data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

struct BmpImage {
    int32_t width = 0;
    int32_t height = 0;
    int bits = 24;                   // 4, 8, 16, 24 or 32 (1 and 2 write packed indices too)
    std::vector<uint32_t> palette;   // 0xRRGGBB entries, for 8 bits and fewer
    // Top row first, row by row: a palette index (8 bits and fewer), the 16-bit
    // word as stored (16), 0xRRGGBB (24) or 0xAARRGGBB (32).
    std::vector<uint32_t> pixels;
    // The "colours used" field; by default the palette size.
    int64_t coloursUsed = -1;
    uint32_t compression = 0;
    uint8_t fill = 0;                // value of the filler bytes at row ends
};

// The file's bytes, magic "BM" first.
std::string WriteBmp(const BmpImage& image);

// A 24-bit image of an RGB565 frame buffer (rows strideBytes apart), each channel
// widened by shifting.
BmpImage FrameImage(const uint16_t* frame, int width, int height, int strideBytes);

}  // namespace dmtools
