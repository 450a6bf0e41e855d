// Songs and samples the sound tests make by code.
#pragma once

#include "tools/wavwriter.h"
#include "tools/xmwriter.h"

#include <string>
#include <vector>

namespace dmtest {

// Two channels, 4 rows per pattern, 3 ticks per row at 125 BPM: each order
// lasts 240 ms. Orders 0, 1, 0, 1; a looping square wave plays on channel 1.
inline std::string TestXm()
{
    dmtools::XmSong song;
    song.speed = 3;
    song.orders = {0, 1, 0, 1};
    for (uint8_t note : {49, 61}) {
        dmtools::XmPattern pattern;
        pattern.rows = 4;
        pattern.cells.resize(8);
        pattern.cells[0].note = note;
        pattern.cells[0].instrument = 1;
        song.patterns.push_back(pattern);
    }
    dmtools::XmInstrument square;
    for (int i = 0; i < 32; ++i) square.sample.push_back(i < 16 ? 100 : -100);
    square.loop = true;
    song.instruments.push_back(square);
    return dmtools::WriteXm(song);
}

// A mono 16-bit sample of frames equal values.
inline std::string ConstantWav(int rate, int frames, int16_t value)
{
    return dmtools::WriteWav(rate, 1, 16, std::vector<int16_t>(static_cast<size_t>(frames), value));
}

}  // namespace dmtest
