// Decoding of RIFF WAV sample files (uncompressed PCM, 8 or 16 bits, mono or
// stereo, any rate) into 16-bit frames for the mixer. The input is untrusted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct CvSoundPcm {
    int rate = 0;
    int channels = 0;            // 1 or 2
    std::vector<int16_t> data;   // interleaved, channels values per frame

    size_t Frames() const { return channels ? data.size() / static_cast<size_t>(channels) : 0; }
};

// Decodes a whole WAV file. Fails (false) on anything but a well-formed PCM WAV
// of 8 or 16 bits and 1 or 2 channels with at least one frame. A data chunk that
// claims more bytes than the file holds is cut to what is there.
bool CvSoundDecodeWav(const uint8_t* bytes, size_t size, CvSoundPcm& out);
