#include "platform/sound/soundoutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

SDL_AudioDeviceID device = 0;
CvSoundPull devicePull = nullptr;

void Callback(void*, Uint8* stream, int length)
{
    devicePull(reinterpret_cast<int16_t*>(stream), length / 4);
}

// ALSA's library reports every step of a failed device search on standard error
// (eight lines without a sound card); the game says in one line that it plays
// silently instead. The library is the one SDL loads, so its report handler is
// set through it when it is there at all.
void QuietAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(QuietAlsaReport);
    // Kept loaded: the handler stays set for SDL's use of the library.
}

// One line for a device that cannot be opened, once in the program's life: the
// device is opened again at every change of the sound quality (a settings file's
// quality other than the start's is one at once), and each failed try would say it.
int Silent(const char* why)
{
    static bool said = false;
    if (said) return 0;
    said = true;
    std::fprintf(stderr, "No sound device could be opened (%s): the game plays silently.\n",
                 why && *why ? why : "no reason given");
    return 0;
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
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Silent(SDL_GetError());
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
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Silent(why.c_str());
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
