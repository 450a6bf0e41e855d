// The block fill: whole blocks of 384 pixels, zero bytes for colour 0, the colour
// in every pixel otherwise (also from a target on a 2-byte boundary), nothing past
// the last block and nothing for a count of 0.
#include "base/core/cvfillblocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(FillBlocks, FillsWholeBlocksAndNothingMore)
{
    struct Case {
        uint16_t colour;
        int blocks;
        size_t offset;  // pixels from the buffer's start (1: a 2-byte boundary)
    };
    const Case cases[] = {{0, 1, 0}, {0, 3, 1}, {0xF81F, 1, 0}, {0x1234, 2, 1}, {0xFFFF, 0, 0}, {0x0001, -2, 0}};
    for (const Case& c : cases) {
        std::vector<uint16_t> buffer(4 * CV_FILL_BLOCK_PIXELS, 0xABCD);
        CvFillBlocks(buffer.data() + c.offset, c.colour, c.blocks);
        const size_t end = c.offset + static_cast<size_t>(c.blocks > 0 ? c.blocks : 0) * CV_FILL_BLOCK_PIXELS;
        for (size_t i = 0; i < buffer.size(); ++i) {
            const uint16_t expected = (i >= c.offset && i < end) ? c.colour : 0xABCD;
            if (buffer[i] != expected) {
                ADD_FAILURE() << "colour " << c.colour << " blocks " << c.blocks << " offset " << c.offset
                              << ": pixel " << i << " is " << buffer[i];
                break;
            }
        }
    }
}

TEST(FillBlocks, AFrameOfRowsIsRowsTimes480Over384Blocks)
{
    constexpr int kRows = 640;
    std::vector<uint16_t> frame(480 * kRows + 1, 0x5555);
    CvFillBlocks(frame.data(), 0x07E0, kRows * 480 / CV_FILL_BLOCK_PIXELS);
    EXPECT_EQ(frame[0], 0x07E0);
    EXPECT_EQ(frame[480 * kRows - 1], 0x07E0);
    EXPECT_EQ(frame[480 * kRows], 0x5555);
}

}  // namespace
