/*
 * Provides the FSOUND and FMUSIC calls over one shared SoundState, and every access to it takes a
 * single mutex, since the game thread calls in while the device's thread pulls mixed frames
 * through Pull. FSOUND_Init closes any earlier session, opens the device with the lock released
 * and then fills the state; FSOUND_Close frees every loaded sample and module, ending their
 * pointers and all channel numbers. Samples and modules are kept in sets, and each call taking one
 * checks it there first. A channel number carries a slot index in its low 12 bits and a start
 * serial above, so a number kept after its slot was reused finds nothing. The CvSound calls report
 * the state, mix on demand when no device plays, and force Init failures.
 */
#include "platform/sound/fsound.h"

#include "platform/sound/soundmixer.h"
#include "platform/sound/soundmodule.h"
#include "platform/sound/soundoutput.h"
#include "platform/sound/soundprobe.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

struct FSOUND_SAMPLE {
    // Shared with each voice playing the sample, which holds its own reference.
    std::shared_ptr<const CvSoundPcm> pcm;
    bool loop = false;
};

struct FSOUND_DSPUNIT {
    bool active = true;
};

namespace {

constexpr int kSerialShift = 12;
constexpr int kIndexMask = (1 << kSerialShift) - 1;
// 12 bits give 4096 slot indices, and serials run from 1 to 524287, so index | serial << 12 stays
// below 2^31 and every number returned is a non-negative int.
constexpr uint32_t kSerialLimit = 1u << (31 - kSerialShift);

struct Channel {
    CvSoundVoice voice;
    uint32_t serial = 0;
    uint64_t started = 0;  // order of starting, for taking the oldest channel
    // Cleared when the voice stops, so freeing a sample only touches channels still playing it.
    const FSOUND_SAMPLE* sample = nullptr;
};

// The whole state, behind one lock: the device's thread mixes while the game
// thread calls. Never destroyed, so a device still pulling at exit finds it.
struct SoundState {
    std::mutex lock;
    bool started = false;
    // True when no device is open: before Init, after Close, or when Init got no device rate.
    bool silent = true;
    int mixer = 0;
    int bufferMs = 0;
    int rate = 0;
    // The rate voices are mixed at: the device's when one opened, otherwise the rate Init was
    // given.
    int mixRate = 0;
    unsigned flags = 0;
    int initCalls = 0;
    // Number of coming Init calls to fail, set by CvSoundFailNextInits.
    int failInits = 0;
    int sampleLoads = 0;
    // Never 0, since serial 0 in a channel number matches any serial.
    uint32_t nextSerial = 1;
    uint64_t starts = 0;
    std::vector<Channel> channels;
    std::set<FSOUND_SAMPLE*> samples;
    std::set<FMUSIC_MODULE*> modules;
    FSOUND_DSPUNIT sfx;
    FSOUND_DSPUNIT music;
    // Mixing scratch of two int32 sums per frame, reused between pulls.
    std::vector<int32_t> sums;
};

SoundState& State()
{
    static SoundState* state = new SoundState;
    return *state;
}

using Guard = std::lock_guard<std::mutex>;

void MixLocked(SoundState& s, int16_t* out, int frames)
{
    if (!s.started) {
        // Before Init, each stereo 16-bit frame (4 bytes) is filled with silence.
        std::memset(out, 0, static_cast<size_t>(frames) * 4);
        return;
    }
    s.sums.assign(static_cast<size_t>(frames) * 2, 0);
    for (Channel& channel : s.channels) {
        CvSoundMixVoice(channel.voice, s.sums.data(), frames, s.mixRate, s.sfx.active);
        // A voice that has ended no longer counts as playing its sample.
        if (!channel.voice.Active()) channel.sample = nullptr;
    }
    for (FMUSIC_MODULE* module : s.modules) CvSoundMixModule(module, s.sums.data(), frames, s.mixRate, s.music.active);
    // The sums are wider than 16 bits so several voices can add up before being clipped into the
    // output.
    CvSoundClip(s.sums.data(), out, s.sums.size());
}

void Pull(int16_t* out, int frames)
{
    SoundState& s = State();
    Guard guard(s.lock);
    MixLocked(s, out, frames);
}

// The channel a number names (index, plus serial unless the serial is 0), or null.
Channel* Find(SoundState& s, int number)
{
    // Negative numbers name no channel.
    if (!s.started || number < 0) return nullptr;
    const size_t index = static_cast<size_t>(number & kIndexMask);
    const uint32_t serial = static_cast<uint32_t>(number) >> kSerialShift;
    if (index >= s.channels.size()) return nullptr;
    Channel& channel = s.channels[index];
    // 20483 is index 3 with serial 5 and finds slot 3 only while its serial is 5; a bare 3 finds
    // slot 3 whatever its serial.
    if (serial != 0 && serial != channel.serial) return nullptr;
    return &channel;
}

Channel* FindPlaying(SoundState& s, int number)
{
    Channel* channel = Find(s, number);
    return channel && channel->voice.Active() ? channel : nullptr;
}

bool ValidModule(SoundState& s, FMUSIC_MODULE* module) { return module && s.modules.count(module) != 0; }

void StopChannelsOf(SoundState& s, const FSOUND_SAMPLE* sample)
{
    for (Channel& channel : s.channels) {
        if (channel.sample == sample) {
            channel.voice.pcm.reset();
            channel.sample = nullptr;
        }
    }
}

}  // namespace

int FSOUND_SetMixer(int mixer)
{
    SoundState& s = State();
    Guard guard(s.lock);
    // Settings that only take effect at Init are refused once started.
    if (s.started) return 0;
    s.mixer = mixer;
    return 1;
}

int FSOUND_SetBufferSize(int milliseconds)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (s.started || milliseconds <= 0) return 0;
    s.bufferMs = milliseconds;
    return 1;
}

int FSOUND_Init(int rate, int maxChannels, unsigned flags)
{
    // Ends any earlier session first, so a repeated Init frees every sample and module loaded
    // before it, even when this Init then fails.
    FSOUND_Close();
    SoundState& s = State();
    int bufferMs = 0;
    {
        Guard guard(s.lock);
        ++s.initCalls;
        // A forced failure still counts as a call and returns before the rate is checked.
        if (s.failInits > 0) {
            --s.failInits;
            return 0;
        }
        if (rate < 4000 || rate > 192000) return 0;
        bufferMs = s.bufferMs;
    }
    // The device may start pulling at once; until the state below is set it gets silence.
    const int deviceRate = CvSoundHeadless() ? 0 : CvSoundOpenDevice(rate, bufferMs, Pull);
    // Retaken only once the device is open, so an early Pull on the device's thread waits just for
    // this block rather than the whole open.
    Guard guard(s.lock);
    s.started = true;
    s.silent = deviceRate == 0;
    s.rate = rate;
    s.mixRate = deviceRate ? deviceRate : rate;
    s.flags = flags;
    // Clamped, so maxChannels 0 gives one channel; every slot starts empty.
    s.channels.assign(static_cast<size_t>(std::clamp(maxChannels, 1, FSOUND_MAX_CHANNELS)), Channel{});
    s.sfx.active = true;
    s.music.active = true;
    return 1;
}

void FSOUND_Close()
{
    // Closed before the lock is taken, as a Pull running on the device's thread needs that lock to
    // finish.
    CvSoundCloseDevice();
    SoundState& s = State();
    Guard guard(s.lock);
    s.started = false;
    s.silent = true;
    s.channels.clear();
    for (FSOUND_SAMPLE* sample : s.samples) delete sample;
    s.samples.clear();
    for (FMUSIC_MODULE* module : s.modules) CvSoundFreeModule(module);
    s.modules.clear();
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* data, unsigned mode, int offset, int length)
{
    // Only in-memory data is accepted; the lock is taken just to check that Init has run, and
    // decoding runs without it.
    if (!data || !(mode & FSOUND_LOADMEMORY) || offset < 0 || length <= 0) return nullptr;
    {
        SoundState& s = State();
        Guard guard(s.lock);
        if (!s.started) return nullptr;
    }
    auto pcm = std::make_shared<CvSoundPcm>();
    if (!CvSoundDecodeWav(reinterpret_cast<const uint8_t*>(data) + offset, static_cast<size_t>(length), *pcm))
        return nullptr;
    auto* sample = new FSOUND_SAMPLE;
    sample->pcm = std::move(pcm);
    sample->loop = (mode & FSOUND_LOOP_NORMAL) != 0;
    SoundState& s = State();
    Guard guard(s.lock);
    // Close may have run during decoding; the sample is then discarded.
    if (!s.started) {
        delete sample;
        return nullptr;
    }
    s.samples.insert(sample);
    ++s.sampleLoads;
    return sample;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample)
{
    SoundState& s = State();
    Guard guard(s.lock);
    // Pointers not in the set, including ones already freed here or by Close, are ignored.
    if (!sample || s.samples.erase(sample) == 0) return;
    StopChannelsOf(s, sample);
    delete sample;
}

int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT*, int paused)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (!s.started || !sample || s.samples.count(sample) == 0) return -1;
    Channel* target = nullptr;
    size_t index = 0;
    if (channel == FSOUND_FREE) {
        // The first free channel; when all are busy, the one started longest ago.
        for (size_t i = 0; i < s.channels.size(); ++i) {
            Channel& candidate = s.channels[i];
            // An idle slot ends the search at once; otherwise the scan keeps the lowest start
            // count.
            if (!candidate.voice.Active()) {
                target = &candidate;
                index = i;
                break;
            }
            if (!target || candidate.started < target->started) {
                target = &candidate;
                index = i;
            }
        }
    } else if (channel >= 0) {
        // An explicit number picks its slot by index alone; its serial is ignored and whatever the
        // slot plays is replaced.
        index = static_cast<size_t>(channel & kIndexMask);
        if (index < s.channels.size()) target = &s.channels[index];
    }
    if (!target) return -1;
    // Resets volume and the other voice settings to their defaults before taking the sample's.
    target->voice = CvSoundVoice{};
    target->voice.pcm = sample->pcm;
    // Plays at the sample's own rate until FSOUND_SetFrequency changes it.
    target->voice.frequency = sample->pcm->rate;
    target->voice.loop = sample->loop;
    target->voice.paused = paused != 0;
    target->sample = sample;
    target->started = ++s.starts;
    target->serial = s.nextSerial;
    // Serials wrap from 524287 back to 1, skipping 0.
    s.nextSerial = s.nextSerial + 1 < kSerialLimit ? s.nextSerial + 1 : 1;
    // Slot 3 with serial 5 returns 3 | 5 << 12 = 20483.
    return static_cast<int>(index) | static_cast<int>(target->serial << kSerialShift);
}

int FSOUND_SetLoopMode(int channel, unsigned mode)
{
    SoundState& s = State();
    Guard guard(s.lock);
    Channel* c = FindPlaying(s, channel);
    // A mode with neither loop flag is refused and changes nothing.
    if (!c || !(mode & (FSOUND_LOOP_OFF | FSOUND_LOOP_NORMAL))) return 0;
    c->voice.loop = (mode & FSOUND_LOOP_NORMAL) != 0;
    return 1;
}

int FSOUND_SetVolume(int channel, int volume)
{
    SoundState& s = State();
    Guard guard(s.lock);
    Channel* c = FindPlaying(s, channel);
    if (!c) return 0;
    // Out-of-range volumes are clamped rather than refused.
    c->voice.volume = std::clamp(volume, 0, 256);
    return 1;
}

int FSOUND_SetPaused(int channel, int paused)
{
    SoundState& s = State();
    Guard guard(s.lock);
    Channel* c = FindPlaying(s, channel);
    if (!c) return 0;
    c->voice.paused = paused != 0;
    return 1;
}

int FSOUND_SetFrequency(int channel, int frequency)
{
    SoundState& s = State();
    Guard guard(s.lock);
    Channel* c = FindPlaying(s, channel);
    // Frequencies outside 100..705600 are refused.
    if (!c || frequency < 100 || frequency > 705600) return 0;
    c->voice.frequency = frequency;
    return 1;
}

int FSOUND_IsPlaying(int channel)
{
    SoundState& s = State();
    Guard guard(s.lock);
    return FindPlaying(s, channel) ? 1 : 0;
}

int FSOUND_StopSound(int channel)
{
    SoundState& s = State();
    Guard guard(s.lock);
    Channel* c = FindPlaying(s, channel);
    if (!c) return 0;
    c->voice.pcm.reset();
    c->sample = nullptr;
    return 1;
}

// Returned without the lock: the state is never destroyed, so the address stays valid.
FSOUND_DSPUNIT* FSOUND_DSP_GetSFXUnit() { return &State().sfx; }

FSOUND_DSPUNIT* FSOUND_DSP_GetMusicUnit() { return &State().music; }

void FSOUND_DSP_SetActive(FSOUND_DSPUNIT* unit, int active)
{
    SoundState& s = State();
    Guard guard(s.lock);
    // Any other pointer is ignored.
    if (unit == &s.sfx || unit == &s.music) unit->active = active != 0;
}

FMUSIC_MODULE* FMUSIC_LoadSongEx(const char* data, int offset, int length, unsigned mode, const int*, int)
{
    if (!data || !(mode & FSOUND_LOADMEMORY) || offset < 0 || length <= 0) return nullptr;
    {
        SoundState& s = State();
        Guard guard(s.lock);
        if (!s.started) return nullptr;
    }
    // Parsed without the lock, as samples are; the same recheck follows.
    FMUSIC_MODULE* module = CvSoundLoadModule(reinterpret_cast<const uint8_t*>(data) + offset,
                                              static_cast<size_t>(length), (mode & FSOUND_LOOP_NORMAL) != 0);
    if (!module) return nullptr;
    SoundState& s = State();
    Guard guard(s.lock);
    if (!s.started) {
        CvSoundFreeModule(module);
        return nullptr;
    }
    s.modules.insert(module);
    return module;
}

int FMUSIC_GetType(FMUSIC_MODULE* module)
{
    SoundState& s = State();
    Guard guard(s.lock);
    return ValidModule(s, module) ? module->type : FMUSIC_TYPE_NONE;
}

int FMUSIC_SetMasterVolume(FMUSIC_MODULE* module, int volume)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (!ValidModule(s, module)) return 0;
    module->masterVolume = std::clamp(volume, 0, 256);
    return 1;
}

int FMUSIC_SetPanSeperation(FMUSIC_MODULE* module, float separation)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (!ValidModule(s, module)) return 0;
    CvSoundSetModuleSeparation(module, separation);
    return 1;
}

int FMUSIC_PlaySong(FMUSIC_MODULE* module)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (!ValidModule(s, module)) return 0;
    // Rewound first, so each play starts over.
    CvSoundRewindModule(module);
    module->playing = true;
    return 1;
}

int FMUSIC_StopAllSongs()
{
    SoundState& s = State();
    Guard guard(s.lock);
    // Modules stay loaded; only their playing flag is cleared.
    for (FMUSIC_MODULE* module : s.modules) module->playing = false;
    return 1;
}

int FMUSIC_FreeSong(FMUSIC_MODULE* module)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (!module || s.modules.erase(module) == 0) return 0;
    CvSoundFreeModule(module);
    return 1;
}

int FMUSIC_SetOrder(FMUSIC_MODULE* module, int order)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (!ValidModule(s, module) || order < 0) return 0;
    CvSoundSetModuleOrder(module, order);
    return 1;
}

int FMUSIC_GetOrder(FMUSIC_MODULE* module)
{
    SoundState& s = State();
    Guard guard(s.lock);
    // -1 marks an unknown module.
    return ValidModule(s, module) ? CvSoundGetModuleOrder(module) : -1;
}

CvSoundStatus CvSoundGetStatus()
{
    SoundState& s = State();
    Guard guard(s.lock);
    CvSoundStatus status;
    status.started = s.started;
    status.silent = s.silent;
    status.mixer = s.mixer;
    status.bufferMs = s.bufferMs;
    status.rate = s.rate;
    status.mixRate = s.mixRate;
    status.channels = static_cast<int>(s.channels.size());
    status.flags = s.flags;
    status.initCalls = s.initCalls;
    status.sampleLoads = s.sampleLoads;
    status.liveSamples = static_cast<int>(s.samples.size());
    status.liveModules = static_cast<int>(s.modules.size());
    status.sfxActive = s.sfx.active;
    status.musicActive = s.music.active;
    return status;
}

bool CvSoundGetChannel(int channel, CvSoundChannelStatus* status)
{
    SoundState& s = State();
    Guard guard(s.lock);
    // Uses Find rather than FindPlaying, so a stopped channel is still reported, with playing
    // false.
    const Channel* c = Find(s, channel);
    if (!c || !status) return false;
    status->playing = c->voice.Active();
    status->paused = c->voice.paused;
    status->loop = c->voice.loop;
    status->volume = c->voice.volume;
    status->frequency = c->voice.frequency;
    status->sample = c->sample;
    return true;
}

bool CvSoundGetModule(FMUSIC_MODULE* module, CvSoundModuleStatus* status)
{
    SoundState& s = State();
    Guard guard(s.lock);
    if (!ValidModule(s, module) || !status) return false;
    status->type = module->type;
    status->masterVolume = module->masterVolume;
    status->panSeparation = module->panSeparation;
    status->playing = module->playing;
    return true;
}

int CvSoundRender(int16_t* out, int frames)
{
    SoundState& s = State();
    Guard guard(s.lock);
    // Refused while a device is mixing; before Init it returns silence, and without a device it
    // mixes as Pull would.
    if (!out || frames <= 0 || (s.started && !s.silent)) return 0;
    MixLocked(s, out, frames);
    return frames;
}

void CvSoundFailNextInits(int count)
{
    SoundState& s = State();
    Guard guard(s.lock);
    // Replaces any count still pending; zero or less stops forcing failures.
    s.failInits = count;
}
