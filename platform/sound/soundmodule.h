// A tracker module (MOD, S3M, XM, IT) decoded by libopenmpt, with the player
// state the music calls work on: master volume, stereo separation, playing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct openmpt_module;

struct FMUSIC_MODULE {
    openmpt_module* module = nullptr;
    int type = 0;              // 1 MOD, 2 S3M, 3 XM, 4 IT
    int masterVolume = 256;    // 0..256, 256 = unity
    float panSeparation = 1.0f;
    bool playing = false;
    std::vector<int16_t> buffer;  // frames rendered by libopenmpt before mixing
};

// Loads a module from memory; null when libopenmpt refuses the data or the
// format is none of the four. looping: the song starts over at its end.
FMUSIC_MODULE* CvSoundLoadModule(const uint8_t* data, size_t size, bool looping);
void CvSoundFreeModule(FMUSIC_MODULE* module);
// Back to the first order, first row.
void CvSoundRewindModule(FMUSIC_MODULE* module);
void CvSoundSetModuleOrder(FMUSIC_MODULE* module, int order);
int CvSoundGetModuleOrder(FMUSIC_MODULE* module);
void CvSoundSetModuleSeparation(FMUSIC_MODULE* module, float separation);
// Renders frames of a playing module at rate and adds them, scaled by the master
// volume, to acc (stereo sums) when audible. A song that ends stops playing.
void CvSoundMixModule(FMUSIC_MODULE* module, int32_t* acc, int frames, int rate, bool audible);
