/*
 * Builds a complete PCM WAV image in a string: the RIFF header, a 16-byte fmt chunk and one data
 * chunk, padded to an even length.
 */
#include "tools/wavwriter.h"

#include "tools/byteput.h"

namespace dmtools {

std::string WriteWav(int rate, int channels, int bits, const std::vector<int16_t>& samples)
{
    // Any bits value other than 8 is written as 16-bit samples.
    const uint32_t bytesPerSample = bits == 8 ? 1 : 2;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    std::string out = "RIFF";
    // 4 bytes for "WAVE", 8+16 for the fmt chunk, 8 for the data header, then the data and its pad
    // byte: three 8-bit samples give 36+3+1 = 40.
    Put32(out, 4 + 8 + 16 + 8 + dataSize + (dataSize & 1));
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * static_cast<uint32_t>(channels) * bytesPerSample);
    Put16(out, static_cast<uint32_t>(channels) * bytesPerSample);
    Put16(out, static_cast<uint32_t>(bits));
    out += "data";
    Put32(out, dataSize);
    for (int16_t s : samples) {
        // -32768 becomes 0 and 32767 becomes 255.
        if (bits == 8)
            out += static_cast<char>(((s >> 8) + 128) & 0xFF);
        else
            Put16(out, static_cast<uint16_t>(s));
    }
    if (dataSize & 1) out += '\0';
    return out;
}

}  // namespace dmtools
