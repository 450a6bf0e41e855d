// Where the mixed frames go: an SDL2 audio device that pulls them from its own
// thread, or the silent output (headless runs, or no device opens), from which
// nothing pulls unless the caller renders frames itself.
#pragma once

#include <cstdint>

// Fills frames stereo 16-bit frames; called on the device's thread.
using CvSoundPull = void (*)(int16_t* out, int frames);

// True when sound must stay silent: DRAVIMONT_HEADLESS=1 is set.
bool CvSoundHeadless();

// Opens an audio device for 16-bit stereo at rate (the device may choose another
// rate) with a buffer of about bufferMs milliseconds, and starts pulling. Answers
// the rate the device runs at, or 0 when no device could be opened (the caller
// then uses the silent output; one line on standard error says so and why, ALSA's
// own reports of its device search are kept quiet).
int CvSoundOpenDevice(int rate, int bufferMs, CvSoundPull pull);
// Stops pulling (waits for a pull in progress) and closes the device, if open.
void CvSoundCloseDevice();
