// Writes RIFF WAV files (PCM, 8 or 16 bits, mono or stereo) in memory, so tests
// and sample data can make their sounds by code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dmtools {

// samples: interleaved 16-bit values, channels per frame. With bits 8 each value
// is stored as the unsigned byte (value >> 8) + 128.
std::string WriteWav(int rate, int channels, int bits, const std::vector<int16_t>& samples);

}  // namespace dmtools
