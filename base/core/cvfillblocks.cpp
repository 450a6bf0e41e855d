#include "base/core/cvfillblocks.h"

#include <algorithm>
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
    // A block holds an even number of pixels: every store of the first block covers two
    // of them; the other blocks are copies of the blocks already filled, doubling (the
    // library's copy runs the widest stores the processor has, which brings the fill to
    // about the speed of memset). Everything goes through memcpy, so a target on a
    // 2-byte boundary is fine too.
    const uint32_t pair = static_cast<uint32_t>(colour) | (static_cast<uint32_t>(colour) << 16);
    auto* bytes = reinterpret_cast<unsigned char*>(destination);
    constexpr size_t kBlockBytes = CV_FILL_BLOCK_PIXELS * sizeof(uint16_t);
    for (size_t i = 0; i < kBlockBytes / sizeof pair; ++i) std::memcpy(bytes + i * sizeof pair, &pair, sizeof pair);
    const size_t total = pixels * sizeof(uint16_t);
    for (size_t done = kBlockBytes; done < total;) {
        const size_t copy = std::min(done, total - done);  // whole blocks, doubling
        std::memcpy(bytes + done, bytes, copy);
        done += copy;
    }
}
