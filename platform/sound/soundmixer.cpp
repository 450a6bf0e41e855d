/*
 * CvSoundMixVoice adds one voice to interleaved 32-bit sums, so any number of voices can share one
 * buffer before CvSoundClip turns it into 16-bit output once.
 */
#include "platform/sound/soundmixer.h"

void CvSoundMixVoice(CvSoundVoice& voice, int32_t* acc, int frames, int outRate, bool audible)
{
    if (!voice.pcm || voice.paused || outRate <= 0) return;
    const CvSoundPcm& pcm = *voice.pcm;
    const uint64_t length = pcm.Frames();
    const uint64_t end = length << 32;
    // Source frames per output frame in 32.32 fixed point: a 22050 Hz voice mixed at 44100 Hz
    // gives 0x80000000, half a source frame per output frame.
    const uint64_t step = (static_cast<uint64_t>(voice.frequency) << 32) / static_cast<uint64_t>(outRate);
    const int channels = pcm.channels;
    for (int i = 0; i < frames; ++i) {
        if (audible) {
            const uint64_t index = voice.position >> 32;
            uint64_t next = index + 1;
            // At the last frame a looping voice interpolates towards frame 0, while a one-shot
            // voice holds the last frame.
            if (next >= length) next = voice.loop ? 0 : index;
            // The top 16 bits of the fraction weight b against a: 0x8000 takes the midpoint.
            const int64_t frac = static_cast<int64_t>((voice.position >> 16) & 0xFFFF);
            for (int c = 0; c < 2; ++c) {
                // A mono sample feeds both output sides.
                const int source = c < channels ? c : 0;
                const int64_t a = pcm.data[index * channels + source];
                const int64_t b = pcm.data[next * channels + source];
                const int64_t value = a + (((b - a) * frac) >> 16);
                acc[2 * i + c] += static_cast<int32_t>(value * voice.volume / 256);
            }
        }
        voice.position += step;
        if (voice.position >= end) {
            if (!voice.loop) {
                voice.pcm.reset();
                return;
            }
            voice.position %= end;
        }
    }
}

void CvSoundClip(const int32_t* acc, int16_t* out, size_t values)
{
    for (size_t i = 0; i < values; ++i) {
        const int32_t v = acc[i];
        out[i] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
}
