// The sound manager: sound effects are WAV samples played on the sound system's
// channels, music is one tracker module at a time. The sound system is started
// only while at least one of the two volumes (effects, music) is above 0; both at
// 0 shut it down (dropping every cached sample and the song), and raising either
// starts it again and replays the remembered song from its beginning.
// Volumes run from 0 to 256. In the second game there is no maximum volume and no
// initialisation flags.
#pragma once

#include "base/libc/listof.h"

#include <cstdint>
#include <optional>
#include <string>

struct FMUSIC_MODULE;
struct FSOUND_SAMPLE;

// One entry of the sample cache; a missing or refused file has no sample.
class CVSOUNDSAMPLE {
public:
    explicit CVSOUNDSAMPLE(const wchar_t* name);
    ~CVSOUNDSAMPLE();
    CVSOUNDSAMPLE(const CVSOUNDSAMPLE&) = delete;
    CVSOUNDSAMPLE& operator=(const CVSOUNDSAMPLE&) = delete;

    std::wstring sName;
    FSOUND_SAMPLE* pSample = nullptr;
};

class CVSOUND {
public:
    CVSOUND();
    virtual ~CVSOUND();
    CVSOUND(const CVSOUND&) = delete;
    CVSOUND& operator=(const CVSOUND&) = delete;

    void Setup(int quality, int musicVolume, int soundVolume);
    // The second game takes the quality alone (the flags are ignored).
    void SetQuality(int quality, uint32_t initFlags = 0);
    void SetSoundVolume(int volume);
    void SetMusicVolume(int volume);
    int GetSoundVolume() const { return nSoundVolume; }
    int GetMusicVolume() const { return nMusicVolume; }
    int IsOpen() const { return bOpen; }
    const wchar_t* GetMusicName() const { return sMusicName ? sMusicName->c_str() : nullptr; }
    int GetSongVolume() const { return nSongVolume; }
    FMUSIC_MODULE* GetModule() const { return pModule; }
    int GetQuality() const { return nQuality; }

    void Restart();
    void MuteAll();
    void UnmuteAll();

    CVSOUNDSAMPLE* GetSample(const wchar_t* pName);
    int PlaySample(const wchar_t* pName, int volume);
    int PlaySampleEx(const wchar_t* pName, int volume, int channel, int loop);
    void SetChannelVolume(int channel, int volume);
    void LoadSample(const wchar_t* pName);
    void FreeSample(const wchar_t* pName);
    void FreeAllSamples();
    int SampleCount() const { return Samples.Count(); }
    void SetFrequency(int channel, int frequency);
    int IsPlaying(int channel);
    void StopSound(int channel);

    void PlayMusic(const wchar_t* pName, int songVolume);
    void StopMusic();
    void ResumeMusic();
    void SetMusicOrder(int order);
    int GetMusicOrder();

    // a * b / 256, truncated toward zero; 256 when that reaches 256.
    static int ScaleVolume(int a, int b);

private:
    void UpdateState();
    void Open();
    void Close();

    FMUSIC_MODULE* pModule = nullptr;
    LISTOF<CVSOUNDSAMPLE*> Samples;  // owning, in order of first use
    int bOpen = 0;
    int nSoundVolume = 256;
    int nMusicVolume = 256;
    int nQuality = 0;
    uint32_t nInitFlags = 0;
    std::optional<std::wstring> sMusicName;
    int nSongVolume = 0;
    int nMaxVolume = 256;
};
