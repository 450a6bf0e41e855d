// A look into the sound system for tests and diagnostics: what is started, what
// each channel and module does, and, with the silent output, the mixed frames.
#pragma once

#include <cstdint>

struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

struct CvSoundStatus {
    bool started = false;
    bool silent = true;       // no device: frames come only from CvSoundRender
    int mixer = 0;            // last FSOUND_SetMixer value
    int bufferMs = 0;         // last FSOUND_SetBufferSize value
    int rate = 0;             // rate asked of FSOUND_Init
    int mixRate = 0;          // rate the mix runs at (the device's, or rate)
    int channels = 0;
    unsigned flags = 0;       // flags given to FSOUND_Init
    int initCalls = 0;        // FSOUND_Init calls so far, failed ones included
    int sampleLoads = 0;      // samples loaded so far
    int liveSamples = 0;
    int liveModules = 0;
    bool sfxActive = true;
    bool musicActive = true;
};
CvSoundStatus CvSoundGetStatus();

struct CvSoundChannelStatus {
    bool playing = false;
    bool paused = false;
    bool loop = false;
    int volume = 0;
    int frequency = 0;
    const FSOUND_SAMPLE* sample = nullptr;
};
// False for an invalid channel number.
bool CvSoundGetChannel(int channel, CvSoundChannelStatus* status);

struct CvSoundModuleStatus {
    int type = 0;
    int masterVolume = 0;
    float panSeparation = 0.0f;
    bool playing = false;
};
// False for an invalid module.
bool CvSoundGetModule(FMUSIC_MODULE* module, CvSoundModuleStatus* status);

// With the silent output: mixes the next frames stereo frames into out (zeros
// when not started) and answers frames. With a device: answers 0.
int CvSoundRender(int16_t* out, int frames);

// Makes the next count FSOUND_Init calls fail, as a missing sound card would.
void CvSoundFailNextInits(int count);
