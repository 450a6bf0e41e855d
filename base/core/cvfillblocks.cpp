#include "base/core/cvfillblocks.h"

#include <cstddef>
#include <cstring>

void CvFillBlocks(uint16_t* destination, uint16_t colour, int blocks)
{
    if (!destination || blocks <= 0) return;
    const size_t pixels = static_cast<size_t>(blocks) * CV_FILL_BLOCK_PIXELS;
    if (colour == 0) {
        std::memset(destination, 0, pixels * sizeof(uint16_t));
        return;
    }
    // A block holds an even number of pixels: every store covers two of them. The
    // stores go through memcpy, so a target on a 2-byte boundary is fine too.
    const uint32_t pair = static_cast<uint32_t>(colour) | (static_cast<uint32_t>(colour) << 16);
    auto* bytes = reinterpret_cast<unsigned char*>(destination);
    for (size_t i = 0; i < pixels / 2; ++i) std::memcpy(bytes + i * sizeof pair, &pair, sizeof pair);
}
