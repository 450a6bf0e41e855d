// Writes small Extended Module (XM) tracker songs in memory: patterns of
// unpacked cells and instruments of one 8-bit sample each, so tests can make
// music by code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

struct XmCell {
    uint8_t note = 0;        // 1..96 (49 = C-4), 97 = key off, 0 = none
    uint8_t instrument = 0;  // 1-based, 0 = none
    uint8_t volume = 0;      // volume column (0x10..0x50 = volume 0..64), 0 = none
    uint8_t effect = 0;
    uint8_t param = 0;
};

struct XmPattern {
    int rows = 0;
    std::vector<XmCell> cells;  // rows * channels, row by row
};

struct XmInstrument {
    std::vector<int8_t> sample;  // 8-bit signed sample values
    bool loop = false;           // loops the whole sample forward
    uint8_t volume = 64;
};

struct XmSong {
    int channels = 2;
    int speed = 6;  // ticks per row
    int bpm = 125;
    std::vector<uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

std::string WriteXm(const XmSong& song);

}  // namespace dmtools
