// The sound system the sound manager talks to: a software mixer of up to 48
// channels that play WAV samples loaded from memory, and tracker modules (MOD,
// S3M, XM, IT) loaded from memory and played by libopenmpt. The mix goes to an
// SDL2 audio device, or to the silent output in headless runs and when no
// device opens; the state machine is the same either way.
//
// Volumes run from 0 to 256 (256 plays a sample or song at its own level).
// Channel numbers returned by FSOUND_PlaySoundEx carry a serial number above the
// channel index, so a number kept after its sound ended and the channel was
// reused by another sound no longer reaches that channel. Calls on an invalid
// channel, sample or module do nothing and answer 0 (or -1 / null).
#pragma once

struct FSOUND_SAMPLE;
struct FSOUND_DSPUNIT;
struct FMUSIC_MODULE;

constexpr int FSOUND_FREE = -1;        // PlaySoundEx: any free channel
constexpr int FSOUND_UNMANAGED = -2;   // Sample_Load: a sample not bound to a slot

// Mode bits of Sample_Load, LoadSongEx and SetLoopMode.
constexpr unsigned FSOUND_LOOP_OFF = 0x1;
constexpr unsigned FSOUND_LOOP_NORMAL = 0x2;
constexpr unsigned FSOUND_16BITS = 0x10;
constexpr unsigned FSOUND_MONO = 0x20;
constexpr unsigned FSOUND_SIGNED = 0x100;
constexpr unsigned FSOUND_LOADMEMORY = 0x8000;

// Module formats reported by FMUSIC_GetType.
constexpr int FMUSIC_TYPE_NONE = 0;
constexpr int FMUSIC_TYPE_MOD = 1;
constexpr int FMUSIC_TYPE_S3M = 2;
constexpr int FMUSIC_TYPE_XM = 3;
constexpr int FMUSIC_TYPE_IT = 4;

constexpr int FSOUND_MAX_CHANNELS = 48;

// Mixer kind and output buffer length (milliseconds); both only before Init.
int FSOUND_SetMixer(int mixer);
int FSOUND_SetBufferSize(int milliseconds);
// Starts the system at rate (4000..192000 Hz) with maxChannels (cut to 1..48)
// channels; an already started system is closed first. Non-zero on success.
int FSOUND_Init(int rate, int maxChannels, unsigned flags);
// Stops everything and frees every sample and module; their handles become invalid.
void FSOUND_Close();

// Loads a RIFF WAV sample (PCM 8/16 bits, mono/stereo, any rate) from memory:
// mode must hold FSOUND_LOADMEMORY; data + offset, length bytes. The data is
// copied. Null when the system is not started or the data is refused.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* data, unsigned mode, int offset, int length);
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);

// Plays sample on channel (FSOUND_FREE: the first free one, or when all are busy
// the one started longest ago), from its start, at volume 256 and the sample's
// own rate. Answers the channel number or -1.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT* dsp, int paused);
int FSOUND_SetLoopMode(int channel, unsigned mode);
int FSOUND_SetVolume(int channel, int volume);      // cut to 0..256
int FSOUND_SetPaused(int channel, int paused);
int FSOUND_SetFrequency(int channel, int frequency);  // 100..705600 Hz
int FSOUND_IsPlaying(int channel);                    // a paused sound counts as playing
int FSOUND_StopSound(int channel);

// The effect unit (all channels) and the music unit (all modules): an inactive
// unit silences what it carries without stopping it. Both are active after Init.
FSOUND_DSPUNIT* FSOUND_DSP_GetSFXUnit();
FSOUND_DSPUNIT* FSOUND_DSP_GetMusicUnit();
void FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, int active);

// Loads a module from memory (mode must hold FSOUND_LOADMEMORY; with
// FSOUND_LOOP_NORMAL the song starts over at its end). Null when the system is
// not started or libopenmpt refuses the data.
FMUSIC_MODULE* FMUSIC_LoadSongEx(const char* data, int offset, int length, unsigned mode, const int* sampleList,
                                 int sampleListCount);
int FMUSIC_GetType(FMUSIC_MODULE* module);
int FMUSIC_SetMasterVolume(FMUSIC_MODULE* module, int volume);  // cut to 0..256
int FMUSIC_SetPanSeperation(FMUSIC_MODULE* module, float separation);  // 0..1, 1 = the song's own
int FMUSIC_PlaySong(FMUSIC_MODULE* module);  // from its first order
int FMUSIC_StopAllSongs();
int FMUSIC_FreeSong(FMUSIC_MODULE* module);
int FMUSIC_SetOrder(FMUSIC_MODULE* module, int order);
int FMUSIC_GetOrder(FMUSIC_MODULE* module);  // -1 for an invalid module
