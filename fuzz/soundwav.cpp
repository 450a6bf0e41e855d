// Fuzz target: WAV sample decoding, as the sound system loads samples from memory.
#include "platform/sound/soundwav.h"

#include "tools/wavwriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvSoundPcm pcm;
    if (CvSoundDecodeWav(data, size, pcm)) {
        // Touch every decoded value so a bad size shows up under the sanitizers.
        int64_t sum = 0;
        for (int16_t v : pcm.data) sum += v;
        (void)sum;
    }
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        dmtools::WriteWav(22050, 1, 16, {0, 100, -100, 32767}),
        dmtools::WriteWav(44100, 2, 8, {0x1000, -0x1000, 0x7F00, -0x8000}),
        dmtools::WriteWav(11025, 1, 8, {1, 2, 3}),
        "RIFF\x04\0\0\0WAVE",
    };
}
