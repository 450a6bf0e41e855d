/*
 * Encodes a picture of palette indices as an "RL" sprite file. Each row becomes a byte stream of
 * literal, run and clear codes. The file joins, in order, the header, the palette, the optional
 * alpha bytes, a table of stream lengths and the streams themselves. WriteRle encodes every row
 * and passes the streams to AssembleRle, which tests may also call directly with hand-made
 * streams.
 */
#include "tools/rlewriter.h"

#include "tools/byteput.h"

namespace dmtools {

std::string RleEncodeRow(const int* pixels, int width)
{
    std::string out;
    int x = 0;
    while (x < width) {
        const int v = pixels[x];
        int n = 1;
        while (x + n < width && pixels[x + n] == v && n < 255) ++n;
        // Colours 0, 254 and 255 take the three-byte form even when alone, because a literal 0
        // stands for a clear pixel and 254 and 255 open run codes. For example, {5, 5, 5, 5, -1,
        // 7} gives 254 5 4, then 0, then 7.
        if (n >= 3 || (n >= 1 && v >= 0 && (v == 0 || v >= 254))) {
            if (n < 3) n = 1;  // a short run of a colour without its own code: one pixel at a time
            if (v < 0) {
                out += static_cast<char>(255);
                out += static_cast<char>(n);
            } else {
                out += static_cast<char>(254);
                out += static_cast<char>(v);
                out += static_cast<char>(n);
            }
            x += n;
            continue;
        }
        // Reached by a lone colour 1..253, or by one or two clear pixels, each of which goes out
        // as a code 0.
        out += static_cast<char>(v < 0 ? 0 : v);
        ++x;
    }
    return out;
}

std::string WriteRle(const RlePicture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(RleEncodeRow(picture.pixels.data() + static_cast<size_t>(y) * picture.width, picture.width));
    return AssembleRle(picture.alpha.empty() ? 0 : 1, static_cast<uint16_t>(picture.width),
                       static_cast<uint16_t>(picture.height), picture.palette, picture.alpha, rows);
}

std::string AssembleRle(uint16_t headerFlags, uint16_t width, uint16_t height, const std::vector<uint16_t>& palette,
                        const std::vector<uint8_t>& alpha, const std::vector<std::string>& rows)
{
    std::string out = "RL";
    Put16(out, headerFlags);
    Put16(out, width);
    Put16(out, height);
    Put16(out, static_cast<uint16_t>(palette.size()));
    Put16(out, 0);
    for (uint16_t c : palette) Put16(out, c);
    for (uint8_t a : alpha) out += static_cast<char>(a);
    for (const std::string& row : rows) {
        // Short streams take one length byte; 255 is kept as the escape that announces a 16-bit
        // length.
        if (row.size() < 255) {
            Put8(out, static_cast<uint32_t>(row.size()));
        } else {
            Put8(out, 255);
            Put16Big(out, static_cast<uint32_t>(row.size()));
        }
    }
    for (const std::string& row : rows) out += row;
    return out;
}

}  // namespace dmtools
