#include "platform/sound/soundoutput.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

SDL_AudioDeviceID device = 0;
CvSoundPull devicePull = nullptr;

void Callback(void*, Uint8* stream, int length)
{
    devicePull(reinterpret_cast<int16_t*>(stream), length / 4);
}

}  // namespace

bool CvSoundHeadless()
{
    const char* value = std::getenv("DRAVIMONT_HEADLESS");
    return value && std::strcmp(value, "1") == 0;
}

int CvSoundOpenDevice(int rate, int bufferMs, CvSoundPull pull)
{
    CvSoundCloseDevice();
    if (!pull || rate <= 0) return 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // The device's buffer: the power of two nearest to the asked length.
    const int frames = bufferMs > 0 ? rate / 1000 * bufferMs : 2048;
    Uint16 samples = 256;
    while (samples < 8192 && samples * 3 / 2 < frames) samples = static_cast<Uint16>(samples * 2);
    want.samples = samples;
    want.callback = Callback;
    SDL_AudioSpec have;
    devicePull = pull;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        devicePull = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return have.freq;
}

void CvSoundCloseDevice()
{
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    devicePull = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
