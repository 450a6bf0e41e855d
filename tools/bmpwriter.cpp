// Windows bitmap writer for tests and sample data.
#include "tools/bmpwriter.h"

#include "tools/byteput.h"

namespace dmtools {

// WriteBmp lays out a bitmap file in memory: the 14-byte file header, the 40-byte information
// header, a palette of four bytes per entry at 8 bits and fewer, then the rows, each padded to a
// multiple of four bytes. FrameImage turns an RGB565 frame buffer into a 24-bit BmpImage for
// WriteBmp to write.
std::string WriteBmp(const BmpImage& image)
{
    // A negative width is written into the header as given; its rows are empty.
    const int64_t w = image.width < 0 ? 0 : image.width;
    const int64_t h = image.height;
    const int bits = image.bits;
    // Rows round up to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 = 3 words, 12
    // bytes.
    const uint32_t rowBytes = static_cast<uint32_t>(((w * bits + 31) / 32) * 4);
    const uint32_t paletteBytes = bits <= 8 ? static_cast<uint32_t>(image.palette.size() * 4) : 0;
    const uint32_t offset = 54 + paletteBytes;
    // A negative height marks a top-down picture, so the data size uses its magnitude.
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(h < 0 ? -h : h);
    const uint32_t used =
        image.coloursUsed >= 0 ? static_cast<uint32_t>(image.coloursUsed) : static_cast<uint32_t>(image.palette.size());

    std::string out = "BM";
    Put32(out, offset + imageBytes);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(image.width));
    Put32(out, static_cast<uint32_t>(image.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, image.compression);
    Put32(out, imageBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, bits <= 8 ? used : 0);
    Put32(out, 0);
    if (bits <= 8) {
        for (uint32_t c : image.palette) {
            // Each palette entry goes out as blue, green, red and a zero byte.
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
            out += static_cast<char>((c >> 16) & 0xFF);
            out += '\0';
        }
    }

    const int64_t rows = h < 0 ? -h : h;
    for (int64_t i = 0; i < rows; ++i) {
        // Positive height: the file's first row is the picture's bottom row.
        const int64_t y = h < 0 ? i : h - 1 - i;
        std::string row;
        auto at = [&](int64_t x) -> uint32_t {
            // An index past the end of the pixels reads as 0, so a short pixel list leaves the
            // rest at 0.
            const size_t k = static_cast<size_t>(y * w + x);
            return k < image.pixels.size() ? image.pixels[k] : 0;
        };
        if (bits <= 0) {
            // No pixels can be written at this depth; the row stays empty.
        } else if (bits < 8) {
            const int perByte = 8 / bits;
            for (int64_t x = 0; x < w; x += perByte) {
                uint32_t byte = 0;
                for (int k = 0; k < perByte; ++k) {
                    const uint32_t v = x + k < w ? at(x + k) & ((1u << bits) - 1) : 0;
                    // The leftmost pixel takes the highest bits: at 4 bits the first goes in bits
                    // 7 to 4, the second in bits 3 to 0.
                    byte |= v << (8 - bits * (k + 1));
                }
                row += static_cast<char>(byte);
            }
        } else {
            for (int64_t x = 0; x < w; ++x) {
                const uint32_t v = at(x);
                // Low byte first, so 0xRRGGBB at 24 bits comes out blue, green, red.
                for (int k = 0; k < bits / 8; ++k) row += static_cast<char>((v >> (8 * k)) & 0xFF);
            }
        }
        // Pads the row with the fill byte up to its word-aligned length.
        row.resize(rowBytes, static_cast<char>(image.fill));
        out += row;
    }
    return out;
}

BmpImage FrameImage(const uint16_t* frame, int width, int height, int strideBytes)
{
    BmpImage image;
    image.width = width;
    image.height = height;
    image.bits = 24;
    for (int y = 0; y < height; ++y) {
        const uint16_t* row = frame + static_cast<size_t>(y) * static_cast<size_t>(strideBytes / 2);
        for (int x = 0; x < width; ++x) {
            // Each channel moves to the top of its byte: red 31 becomes 0xF8, green 63 becomes
            // 0xFC.
            const uint32_t r = (row[x] >> 11) & 0x1F, g = (row[x] >> 5) & 0x3F, b = row[x] & 0x1F;
            image.pixels.push_back((r << 19) | (g << 10) | (b << 3));
        }
    }
    return image;
}

}  // namespace dmtools
