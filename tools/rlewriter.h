// Writes run-length sprite files (magic "RL") for tests and sample data: from a
// picture of palette indices, or assembled from raw row streams so that tests can
// build damaged files too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

// A picture of palette indices, top row first; -1 is a clear pixel.
struct RlePicture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> palette;   // RGB565 colours
    std::vector<uint8_t> alpha;      // one opacity (0..32) per colour, or empty
    std::vector<int> pixels;         // width x height entries
};

// The codes of one row: runs of 3 or more equal pixels (cut at 255) become run
// codes, a single clear pixel code 0, a single pixel of colour 1..253 its own
// code, a single pixel of colour 0, 254 or 255 a run of one.
std::string RleEncodeRow(const int* pixels, int width);

// The file's bytes, magic first.
std::string WriteRle(const RlePicture& picture);

// A file assembled from its parts: header flags, sizes, the palette (and alpha
// bytes when given), the row-length table made from the streams' sizes (255 and a
// big-endian 16-bit length for 255 bytes or more) and the streams back to back.
std::string AssembleRle(uint16_t headerFlags, uint16_t width, uint16_t height, const std::vector<uint16_t>& palette,
                        const std::vector<uint8_t>& alpha, const std::vector<std::string>& rows);

}  // namespace dmtools
