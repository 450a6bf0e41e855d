#include "platform/scaledwindow.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// An 8-bit channel placed in a mask of any width.
uint32_t Place(uint32_t value8, uint32_t mask)
{
    if (!mask) return 0;
    int shift = std::countr_zero(mask);
    uint32_t top = mask >> shift;  // all ones, as wide as the channel
    return ((value8 * top + 127) / 255) << shift;
}

// An RGB565 value widened to 8 bits a channel, each channel's top bits repeated
// below it; the same values as the table for an 8-8-8 surface.
inline uint32_t Xrgb8888(uint32_t c, uint32_t alpha)
{
    const uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
    return alpha | ((r5 << 3 | r5 >> 2) << 16) | ((g6 << 2 | g6 >> 4) << 8) | (b5 << 3 | b5 >> 2);
}

// One row of an 8-8-8 surface, each source pixel repeated Scale times.
template <int Scale>
void Xrgb8888Row(const uint16_t* source, int width, uint32_t alpha, uint8_t* out)
{
    for (int x = 0; x < width; ++x) {
        const uint32_t value = Xrgb8888(source[x], alpha);
        for (int k = 0; k < Scale; ++k) std::memcpy(out + (static_cast<size_t>(x) * Scale + k) * 4, &value, 4);
    }
}

}  // namespace

PlatPixelTable PlatMakePixelTable(int bytesPerPixel, uint32_t redMask, uint32_t greenMask, uint32_t blueMask,
                                  uint32_t alphaMask)
{
    PlatPixelTable table;
    table.bytesPerPixel = bytesPerPixel;
    table.values.resize(65536);
    for (uint32_t c = 0; c < 65536; ++c) {
        uint32_t r5 = c >> 11, g6 = (c >> 5) & 63, b5 = c & 31;
        uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
        table.values[c] = Place(r, redMask) | Place(g, greenMask) | Place(b, blueMask) | alphaMask;
    }
    table.xrgb8888 = bytesPerPixel == 4 && redMask == 0xFF0000 && greenMask == 0xFF00 && blueMask == 0xFF &&
                     (alphaMask == 0 || alphaMask == 0xFF000000u);
    table.alpha = alphaMask;
    return table;
}

void PlatScaledCopy(const PlatPixelTable& table, const uint16_t* frame, int frameWidth, const RECT& rect, int scale,
                    uint8_t* surface, int pitch)
{
    const int width = rect.right - rect.left;
    if (width <= 0 || rect.bottom <= rect.top || scale < 1) return;
    const int bpp = table.bytesPerPixel;
    const size_t rowBytes = static_cast<size_t>(width) * scale * bpp;
    const uint32_t* values = table.values.data();
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint16_t* source = frame + static_cast<size_t>(y) * frameWidth + rect.left;
        uint8_t* row = surface + static_cast<size_t>(y) * scale * pitch + static_cast<size_t>(rect.left) * scale * bpp;
        uint8_t* out = row;
        if (table.xrgb8888 && scale <= 2) {
            if (scale == 1)
                Xrgb8888Row<1>(source, width, table.alpha, row);
            else
                Xrgb8888Row<2>(source, width, table.alpha, row);
            for (int k = 1; k < scale; ++k) std::memcpy(row + static_cast<size_t>(k) * pitch, row, rowBytes);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            uint32_t value = values[source[x]];
            for (int k = 0; k < scale; ++k, out += bpp) {
                if (bpp == 4) {
                    std::memcpy(out, &value, 4);
                } else if (bpp == 2) {
                    uint16_t v16 = static_cast<uint16_t>(value);
                    std::memcpy(out, &v16, 2);
                } else {
                    out[0] = static_cast<uint8_t>(value);
                    out[1] = static_cast<uint8_t>(value >> 8);
                    out[2] = static_cast<uint8_t>(value >> 16);
                }
            }
        }
        for (int k = 1; k < scale; ++k) std::memcpy(row + static_cast<size_t>(k) * pitch, row, rowBytes);
    }
}

int PlatScaledPosition(int position, int size, int scale, int desktopSize)
{
    const int scaled = size * scale;
    const int centred = position + size / 2 - scaled / 2;
    if (scaled >= desktopSize) return 0;
    return std::clamp(centred, 0, desktopSize - scaled);
}
