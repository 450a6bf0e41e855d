/*
 * Drives the FSOUND sound system and the FMUSIC song player. UpdateState keeps the system open
 * only while the sound or music volume is above zero. Samples load once through the engine's file
 * system into an owning list keyed by name, which Close empties. One song plays at a time; its
 * remembered name lets Open or a raised music volume restart it.
 */
#include "base/sound/cvsound.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "platform/sound/fsound.h"

#include <chrono>
#include <thread>

namespace {

// Mixer type and output rate of a sound quality: quality 2 gives mixer 9 at 22050 Hz.
struct QualityRow {
    int mixer;
    int rate;
};

// Mixer type and output rate for each sound quality.
constexpr QualityRow kQualityTable[5] = {{8, 11025}, {8, 22050}, {9, 22050}, {0, 22050}, {4, 44100}};

// Open tries FSOUND_Init up to 20 times, 100 ms apart, waiting at most about 1.9 seconds.
constexpr int kInitAttempts = 20;
constexpr int kInitRetryMs = 100;
constexpr int kBufferMs = 75;
constexpr unsigned kSampleMode = FSOUND_LOADMEMORY | FSOUND_SIGNED | FSOUND_MONO | FSOUND_16BITS;
constexpr unsigned kSongMode = FSOUND_LOADMEMORY | FSOUND_LOOP_NORMAL;
constexpr float kModSeparation = 0.85f;

// File names compare without regard to the case of the letters A to Z.
bool SameName(const wchar_t* a, const wchar_t* b)
{
    // Only A to Z are folded; every other character must match exactly.
    auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    return *a == *b;
}

// Sounds and music are read whole through the engine's file system.
int LoadWholeFile(const wchar_t* pName, uint8_t** pData, uint32_t* pLen)
{
    CV_ASSERT(CvFileSys);
    return CvFileSys->LoadWholeFile(pName, pData, pLen);
}

}  // namespace

CVSOUNDSAMPLE::CVSOUNDSAMPLE(const wchar_t* name) : sName(name) {}

CVSOUNDSAMPLE::~CVSOUNDSAMPLE()
{
    if (pSample) FSOUND_Sample_Free(pSample);
}

CVSOUND::CVSOUND() = default;

CVSOUND::~CVSOUND()
{
    sMusicName.reset();
    Close();
}

// Scales a by b / 256 with the result held at 256 at most: 128 and 200 give 100, 300 and 256 give
// 256.
int CVSOUND::ScaleVolume(int a, int b)
{
    // Computed wide: the second game's unlimited volumes could overflow 32 bits.
    const int64_t v = static_cast<int64_t>(a) * b / 256;
    if (v >= 256) return 256;
    return v < INT32_MIN ? INT32_MIN : static_cast<int>(v);
}

void CVSOUND::Setup(int quality, int musicVolume, int soundVolume)
{
    // Setup clamps over-limit volumes, unlike the setters, which ignore them.
    if (CvGetVariantTable().limitVolumes) {
        if (musicVolume > nMaxVolume) musicVolume = nMaxVolume;
        if (soundVolume > nMaxVolume) soundVolume = nMaxVolume;
    }
    // While open the setters apply the values, a new quality reopening the system; while closed
    // they are only stored and UpdateState opens it if a volume is positive.
    if (bOpen) {
        SetQuality(quality, 0);
        SetMusicVolume(musicVolume);
        SetSoundVolume(soundVolume);
    } else {
        nQuality = quality;
        nMusicVolume = musicVolume;
        nSoundVolume = soundVolume;
    }
    UpdateState();
}

void CVSOUND::SetQuality(int quality, uint32_t initFlags)
{
    if (!CvGetVariantTable().soundInitFlags) initFlags = 0;
    if (quality == nQuality && initFlags == nInitFlags) return;
    // A quality applies only by reopening: Close drops the samples and song, and Open restarts the
    // remembered song.
    if (bOpen) {
        Close();
        nQuality = quality;
        nInitFlags = initFlags;
        Open();
    } else {
        nQuality = quality;
        nInitFlags = initFlags;
    }
}

void CVSOUND::SetSoundVolume(int volume)
{
    // A volume above the limit is ignored, not clamped.
    if (CvGetVariantTable().limitVolumes && volume > nMaxVolume) return;
    nSoundVolume = volume;
    UpdateState();
}

void CVSOUND::SetMusicVolume(int volume)
{
    if (CvGetVariantTable().limitVolumes && volume > nMaxVolume) return;
    nMusicVolume = volume;
    UpdateState();
    // Zero frees the song but keeps its name, so a later positive volume resumes it through
    // ResumeMusic.
    if (volume == 0) {
        StopMusic();
        return;
    }
    if (!bOpen) return;
    ResumeMusic();
    if (pModule) FMUSIC_SetMasterVolume(pModule, ScaleVolume(nMusicVolume, nSongVolume));
}

void CVSOUND::Restart()
{
    if (!bOpen) return;
    Close();
    Open();
}

void CVSOUND::MuteAll()
{
    if (!bOpen) return;
    // Silences both units without closing, so samples and the song stay loaded.
    FSOUND_DSP_SetActive(FSOUND_DSP_GetSFXUnit(), 0);
    FSOUND_DSP_SetActive(FSOUND_DSP_GetMusicUnit(), 0);
}

void CVSOUND::UnmuteAll()
{
    if (!bOpen) return;
    FSOUND_DSP_SetActive(FSOUND_DSP_GetSFXUnit(), 1);
    FSOUND_DSP_SetActive(FSOUND_DSP_GetMusicUnit(), 1);
}

CVSOUNDSAMPLE* CVSOUND::GetSample(const wchar_t* pName)
{
    CV_ASSERT(pName);
    for (int i = 0; i < Samples.Count(); ++i)
        if (SameName(Samples[i]->sName.c_str(), pName)) return Samples[i];
    uint8_t* data = nullptr;
    uint32_t length = 0;
    const bool found = LoadWholeFile(pName, &data, &length) == 0;
    // A file that cannot be read still gets an entry with a null sample, so the load is not
    // retried and PlaySampleEx answers -1 for it.
    auto* entry = new CVSOUNDSAMPLE(pName);
    if (found) {
        entry->pSample = FSOUND_Sample_Load(FSOUND_UNMANAGED, reinterpret_cast<const char*>(data), kSampleMode, 0,
                                            static_cast<int>(length));
        delete[] data;
    }
    Samples.Add(entry);
    return entry;
}

int CVSOUND::PlaySample(const wchar_t* pName, int volume) { return PlaySampleEx(pName, volume, FSOUND_FREE, 0); }

int CVSOUND::PlaySampleEx(const wchar_t* pName, int volume, int channel, int loop)
{
    // Answers -1 when closed, when the scaled volume is 0, when the sample did not load, or when
    // FSOUND_PlaySoundEx gives no channel.
    if (!bOpen) return -1;
    const int v = ScaleVolume(volume, nSoundVolume);
    if (v == 0) return -1;
    CVSOUNDSAMPLE* entry = GetSample(pName);
    if (!entry->pSample) return -1;
    // The sound starts paused so loop mode and volume are set before it is heard.
    channel = FSOUND_PlaySoundEx(channel, entry->pSample, nullptr, 1);
    if (channel == -1) return -1;
    if (loop) FSOUND_SetLoopMode(channel, FSOUND_LOOP_NORMAL);
    FSOUND_SetVolume(channel, v);
    FSOUND_SetPaused(channel, 0);
    return channel;
}

void CVSOUND::SetChannelVolume(int channel, int volume)
{
    if (bOpen) FSOUND_SetVolume(channel, ScaleVolume(volume, nSoundVolume));
}

void CVSOUND::LoadSample(const wchar_t* pName)
{
    if (bOpen) GetSample(pName);
}

void CVSOUND::FreeSample(const wchar_t* pName)
{
    // Finds or creates the entry, takes it out of the list without deleting it, then deletes it
    // here.
    CVSOUNDSAMPLE* entry = GetSample(pName);
    Samples.Remove(entry);
    delete entry;
}

void CVSOUND::FreeAllSamples() { Samples.RemoveAll(); }

void CVSOUND::SetFrequency(int channel, int frequency)
{
    if (bOpen) FSOUND_SetFrequency(channel, frequency);
}

int CVSOUND::IsPlaying(int channel) { return FSOUND_IsPlaying(channel); }

void CVSOUND::StopSound(int channel) { FSOUND_StopSound(channel); }

void CVSOUND::PlayMusic(const wchar_t* pName, int songVolume)
{
    CV_ASSERT(pName);
    if (!bOpen) {
        pModule = nullptr;
        return;
    }
    // The same song, by case-insensitive name, that is already loaded keeps playing instead of
    // restarting.
    if (pModule && sMusicName && SameName(sMusicName->c_str(), pName)) return;
    StopMusic();
    // ResumeMusic passes the remembered name itself: copy before replacing it.
    std::wstring name = pName;
    sMusicName = name;
    uint8_t* data = nullptr;
    uint32_t length = 0;
    // When the file cannot be read or parsed the name stays remembered, so ResumeMusic tries again
    // on the next Open or music-volume change.
    if (LoadWholeFile(name.c_str(), &data, &length) != 0) return;
    pModule = FMUSIC_LoadSongEx(reinterpret_cast<const char*>(data), 0, static_cast<int>(length), kSongMode, nullptr, 0);
    delete[] data;
    if (!pModule) return;
    nSongVolume = songVolume;
    const int v = ScaleVolume(songVolume, nMusicVolume);
    const int type = FMUSIC_GetType(pModule);
    if (type != FMUSIC_TYPE_IT) FMUSIC_SetMasterVolume(pModule, v);
    if (type == FMUSIC_TYPE_MOD || type == FMUSIC_TYPE_S3M) FMUSIC_SetPanSeperation(pModule, kModSeparation);
    FMUSIC_PlaySong(pModule);
}

void CVSOUND::StopMusic()
{
    if (!pModule) return;
    FMUSIC_StopAllSongs();
    FMUSIC_FreeSong(pModule);
    pModule = nullptr;
}

void CVSOUND::ResumeMusic()
{
    // Called from Open and SetMusicVolume: restarts the remembered song only when none is loaded
    // and the music volume is positive.
    if (!pModule && sMusicName && nMusicVolume > 0) PlayMusic(sMusicName->c_str(), nSongVolume);
}

void CVSOUND::SetMusicOrder(int order)
{
    if (pModule) FMUSIC_SetOrder(pModule, order);
}

int CVSOUND::GetMusicOrder()
{
    if (!bOpen || !pModule) return 0;
    return FMUSIC_GetOrder(pModule);
}

void CVSOUND::UpdateState()
{
    // Closes when both volumes are 0 and opens when either is positive.
    if (bOpen && nSoundVolume == 0 && nMusicVolume == 0)
        Close();
    else if (!bOpen && (nSoundVolume > 0 || nMusicVolume > 0))
        Open();
}

void CVSOUND::Open()
{
    // A quality outside the table is taken as its nearest row.
    const int row = nQuality < 0 ? 0 : nQuality > 4 ? 4 : nQuality;
    FSOUND_SetMixer(kQualityTable[row].mixer);
    FSOUND_SetBufferSize(kBufferMs);
    const uint32_t flags = CvGetVariantTable().soundInitFlags ? nInitFlags : 0;
    for (int attempt = 1; attempt <= kInitAttempts; ++attempt) {
        if (FSOUND_Init(kQualityTable[row].rate, FSOUND_MAX_CHANNELS, flags)) break;
        if (attempt < kInitAttempts) std::this_thread::sleep_for(std::chrono::milliseconds(kInitRetryMs));
    }
    // Marked open even when every init attempt failed.
    bOpen = 1;
    ResumeMusic();
}

void CVSOUND::Close()
{
    bOpen = 0;
    StopMusic();
    Samples.RemoveAll();
    FSOUND_Close();
    pModule = nullptr;
}
