// The software mixer's voices: each plays decoded frames at its own frequency,
// resampled to the output rate with linear interpolation, at a volume of
// 0..256 (256 = unity), once or looping over the whole sample.
#pragma once

#include "platform/sound/soundwav.h"

#include <cstdint>
#include <memory>

struct CvSoundVoice {
    std::shared_ptr<const CvSoundPcm> pcm;  // null: the voice is free
    uint64_t position = 0;                  // in frames, 32.32 fixed point
    int frequency = 0;                      // frames per second
    int volume = 256;
    bool loop = false;
    bool paused = false;

    bool Active() const { return pcm != nullptr; }
};

// Mixes frames stereo frames of the voice into acc (interleaved left/right sums)
// at outRate. A voice that is paused neither sounds nor advances. When audible is
// false the voice advances without adding anything (a muted unit). A voice that
// is not looping frees itself when it runs past its last frame.
void CvSoundMixVoice(CvSoundVoice& voice, int32_t* acc, int frames, int outRate, bool audible);

// Converts the sums to 16-bit output, clipping at the limits.
void CvSoundClip(const int32_t* acc, int16_t* out, size_t values);
