// The block fill the second game clears its frame with: whole blocks of 384 RGB565
// pixels (768 bytes), so a frame of 480-pixel rows is rows x 480 / 384 blocks.
#pragma once

#include <cstdint>

constexpr int CV_FILL_BLOCK_PIXELS = 384;

// Fills `blocks` blocks from destination on: colour 0 clears the bytes; any other
// colour is stored two pixels per 32-bit write into the first block, which is then
// copied onward. A count of 0 or less writes nothing.
void CvFillBlocks(uint16_t* destination, uint16_t colour, int blocks);
