/*
 * Tests the sample mixer. SetUp selects mixer 0 and a 75 ms buffer before FSOUND_Init, because
 * SetMixer is refused once started. It also asserts that the output is silent, so frames are
 * produced only when a test calls CvSoundRender. Samples are WAV files built in memory and loaded
 * unmanaged. Play takes a free channel and returns its number, whose low 12 bits are the channel
 * index and whose other bits tell one use of a channel from the next. Tests compare rendered
 * interleaved stereo values, count the frames until a channel stops, and read CvSoundGetStatus and
 * CvSoundGetChannel.
 */
#include "platform/sound/fsound.h"

#include "platform/sound/soundprobe.h"
#include "tests/platform/sound/testsongs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSOUND_SetMixer(0);
        FSOUND_SetBufferSize(75);
        ASSERT_TRUE(FSOUND_Init(kRate, 48, 0));
        // Silent means no device is pulling the mix, so frames come only from the tests' own
        // CvSoundRender calls.
        ASSERT_TRUE(CvSoundGetStatus().silent);
    }
    void TearDown() override { FSOUND_Close(); }

    static FSOUND_SAMPLE* Load(const std::string& wav, unsigned mode = FSOUND_LOADMEMORY)
    {
        // The arguments are FSOUND_UNMANAGED in the index slot, then the data pointer, mode,
        // offset 0 and length in bytes.
        return FSOUND_Sample_Load(FSOUND_UNMANAGED, wav.data(), mode, 0, static_cast<int>(wav.size()));
    }
    static int Play(FSOUND_SAMPLE* sample)
    {
        // FSOUND_FREE lets the mixer choose the channel, and the last argument 0 starts it
        // unpaused; -1 means no channel was given.
        const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 0);
        EXPECT_NE(channel, -1);
        return channel;
    }
    static std::vector<int16_t> Render(int frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(CvSoundRender(out.data(), frames), frames);
        return out;
    }
    // Frames rendered until the channel stops (at most limit).
    static int FramesUntilStopped(int channel, int limit)
    {
        // The loop renders one frame at a time, so the count is exact to the frame. The limit ends
        // the loop if a channel never stops.
        int frames = 0;
        while (FSOUND_IsPlaying(channel) && frames < limit) {
            Render(1);
            ++frames;
        }
        return frames;
    }
};

TEST_F(MixerTest, LevelFollowsSampleShapeAndVolume)
{
    struct Case {
        int channels, bits, volume;
        std::vector<int16_t> samples;
        int16_t left, right;
    };
    // Volume runs to 256, which is unity, and 300 is cut to unity. A mono sample plays the same
    // value on both sides. 8-bit samples are written from int16 values; values whose low byte is
    // zero come back unchanged.
    const Case cases[] = {
        {1, 16, 256, {10000}, 10000, 10000},
        {1, 16, 128, {10000}, 5000, 5000},
        {1, 16, 0, {10000}, 0, 0},
        {1, 16, 300, {-8000}, -8000, -8000},  // cut to unity
        {2, 16, 256, {8000, -4000}, 8000, -4000},
        {2, 16, 64, {8000, -4000}, 2000, -1000},
        {1, 8, 256, {0x4000}, 0x4000, 0x4000},
        {2, 8, 128, {0x4000, -0x2000}, 0x2000, -0x1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits, volume " << c.volume);
        std::vector<int16_t> samples;
        // Repeating the pattern 100 times gives 100 frames, more than the 50 rendered, so the
        // channel still plays when Sample_Free runs.
        for (int i = 0; i < 100; ++i) samples.insert(samples.end(), c.samples.begin(), c.samples.end());
        FSOUND_SAMPLE* sample = Load(dmtools::WriteWav(kRate, c.channels, c.bits, samples));
        ASSERT_NE(sample, nullptr);
        const int channel = Play(sample);
        EXPECT_TRUE(FSOUND_SetVolume(channel, c.volume));
        const std::vector<int16_t> out = Render(50);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(out[2 * i], c.left) << "frame " << i;
            ASSERT_EQ(out[2 * i + 1], c.right) << "frame " << i;
        }
        FSOUND_Sample_Free(sample);
        EXPECT_FALSE(FSOUND_IsPlaying(channel)) << "freeing a sample stops its channels";
    }
}

TEST_F(MixerTest, ChannelsAddUpAndClip)
{
    FSOUND_SAMPLE* sample = Load(dmtest::ConstantWav(kRate, 100, 20000));
    Play(sample);
    EXPECT_EQ(Render(1)[0], 20000);
    Play(sample);
    // Two channels of 20000 sum to 40000, which is clipped to 32767.
    EXPECT_EQ(Render(1)[0], 32767);
}

TEST_F(MixerTest, FrequencySetsHowLongAOneShotSamplePlays)
{
    FSOUND_SAMPLE* sample = Load(dmtest::ConstantWav(kRate, 100, 1000));
    const struct {
        int frequency;  // 0: the sample's own rate
        int frames;
    } cases[] = {{0, 100}, {44100, 50}, {88200, 25}, {33075, 67}, {11025, 200}};
    for (const auto& c : cases) {
        const int channel = Play(sample);
        CvSoundChannelStatus status;
        ASSERT_TRUE(CvSoundGetChannel(channel, &status));
        // Each new channel starts at the sample's own rate, whatever the previous channel was set
        // to.
        EXPECT_EQ(status.frequency, kRate);
        if (c.frequency) { EXPECT_TRUE(FSOUND_SetFrequency(channel, c.frequency)); }
        EXPECT_EQ(FramesUntilStopped(channel, 1000), c.frames) << c.frequency;
    }
    const int channel = Play(sample);
    EXPECT_FALSE(FSOUND_SetFrequency(channel, 50)) << "below the range";
    EXPECT_FALSE(FSOUND_SetFrequency(channel, 800000)) << "above the range";
}

TEST_F(MixerTest, ResamplesBetweenFramesAndAtOtherRates)
{
    // 0, 1000, 2000, ... at half speed: every second output frame lies halfway.
    std::vector<int16_t> ramp;
    // i * 1000 % 30000 keeps each value inside int16; only the first few values are reached here.
    for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<int16_t>(i * 1000 % 30000));
    const int channel = Play(Load(dmtools::WriteWav(kRate, 1, 16, ramp)));
    FSOUND_SetFrequency(channel, kRate / 2);
    const std::vector<int16_t> out = Render(6);
    EXPECT_EQ(out[0], 0);
    // out[2] is frame 1 (left), which sits at sample position 0.5, halfway between 0 and 1000.
    // out[10] is frame 5, at position 2.5, giving 2500.
    EXPECT_EQ(out[2], 500);
    EXPECT_EQ(out[4], 1000);
    EXPECT_EQ(out[10], 2500);

    // A sample recorded at 44100 Hz plays twice as fast on the 22050 Hz mix.
    const int fast = Play(Load(dmtest::ConstantWav(44100, 100, 1000)));
    EXPECT_EQ(FramesUntilStopped(fast, 1000), 50);
}

TEST_F(MixerTest, LoopingSamplePlaysOnAndWraps)
{
    std::vector<int16_t> ramp;
    // The ramp is 0, 100, ... 9900, so each value shows the position it was read from.
    for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<int16_t>(i * 100));
    FSOUND_SAMPLE* sample = Load(dmtools::WriteWav(kRate, 1, 16, ramp));
    const int channel = Play(sample);
    EXPECT_TRUE(FSOUND_SetLoopMode(channel, FSOUND_LOOP_NORMAL));
    const std::vector<int16_t> out = Render(1000);
    EXPECT_TRUE(FSOUND_IsPlaying(channel));
    // The loop is 100 frames long. Frame 150 reads position 50 after one wrap, and frame 999 reads
    // position 999 mod 100 = 99.
    EXPECT_EQ(out[2 * 150], ramp[50]);
    EXPECT_EQ(out[2 * 999], ramp[99]);

    // Back to one-shot: it ends at the end of the current pass.
    EXPECT_TRUE(FSOUND_SetLoopMode(channel, FSOUND_LOOP_OFF));
    // 1000 frames rendered is a whole number of passes, so switching to one-shot leaves one full
    // pass of 100 frames to play.
    EXPECT_EQ(FramesUntilStopped(channel, 1000), 100);
    FSOUND_Sample_Free(sample);

    // The loop bit of the load mode makes the sample loop by default.
    const int looping = Play(Load(dmtest::ConstantWav(kRate, 10, 1), FSOUND_LOADMEMORY | FSOUND_LOOP_NORMAL));
    // 100 frames is ten times the 10-frame sample, so only the loop keeps the channel alive.
    Render(100);
    EXPECT_TRUE(FSOUND_IsPlaying(looping));
}

TEST_F(MixerTest, PausedChannelIsSilentAndHoldsItsPlace)
{
    FSOUND_SAMPLE* sample = Load(dmtest::ConstantWav(kRate, 100, 1000));
    const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 1);
    ASSERT_NE(channel, -1);
    // The last argument 1 starts the channel paused. Index 998 is the left value of frame 499,
    // still silent.
    EXPECT_EQ(Render(500)[998], 0);
    EXPECT_TRUE(FSOUND_IsPlaying(channel)) << "a paused sound counts as playing";
    EXPECT_TRUE(FSOUND_SetPaused(channel, 0));
    // Paused frames did not advance the position: all 100 frames still remain.
    EXPECT_EQ(FramesUntilStopped(channel, 1000), 100);
}

TEST_F(MixerTest, MutedEffectUnitSilencesWithoutStopping)
{
    FSOUND_SAMPLE* sample = Load(dmtest::ConstantWav(kRate, 100, 1000));
    const int channel = Play(sample);
    FSOUND_DSP_SetActive(FSOUND_DSP_GetSFXUnit(), 0);
    EXPECT_FALSE(CvSoundGetStatus().sfxActive);
    // Index 100 is frame 50 (left), inside the muted stretch.
    EXPECT_EQ(Render(60)[100], 0);
    FSOUND_DSP_SetActive(FSOUND_DSP_GetSFXUnit(), 1);
    EXPECT_EQ(Render(1)[0], 1000);
    // 100 frames - 60 muted - 1 heard = 39 left.
    EXPECT_EQ(FramesUntilStopped(channel, 1000), 39) << "the muted frames were played";
}

TEST_F(MixerTest, ChannelNumbersAndAllocation)
{
    FSOUND_SAMPLE* sample = Load(dmtest::ConstantWav(kRate, 10, 1000));
    const int first = Play(sample);
    // The low 12 bits are the channel index, so the first sound takes channel 0.
    EXPECT_EQ(first & 0xFFF, 0);
    // The 10-frame sample has ended after 10 frames, which frees channel 0.
    Render(10);
    EXPECT_FALSE(FSOUND_IsPlaying(first));
    // The freed channel is taken again; the old number no longer reaches it.
    const int second = Play(sample);
    EXPECT_EQ(second & 0xFFF, 0);
    EXPECT_NE(second, first);
    // The old number carries other high bits than the current use of channel 0, so the calls on it
    // are refused.
    EXPECT_FALSE(FSOUND_SetVolume(first, 10));
    EXPECT_FALSE(FSOUND_StopSound(first));
    EXPECT_TRUE(FSOUND_IsPlaying(second));
    EXPECT_TRUE(FSOUND_IsPlaying(0)) << "a bare index names whatever plays there";
    EXPECT_TRUE(FSOUND_StopSound(second));
    EXPECT_FALSE(FSOUND_IsPlaying(second));

    // 48 channels; with all busy a new sound takes the one started longest ago.
    std::vector<int> numbers;
    for (int i = 0; i < 48; ++i) {
        numbers.push_back(Play(sample));
        EXPECT_EQ(numbers.back() & 0xFFF, i);
    }
    // An explicit index replaces the sound on that channel even though it is busy.
    const int replaced = FSOUND_PlaySoundEx(5, sample, nullptr, 0);
    EXPECT_EQ(replaced & 0xFFF, 5);
    EXPECT_FALSE(FSOUND_IsPlaying(numbers[5]));
    // With all 48 busy, FSOUND_FREE takes the channel started longest ago: 0, then 1, then 2.
    // Channel 5 was just restarted, so it is not a candidate.
    EXPECT_EQ(Play(sample) & 0xFFF, 0);
    EXPECT_EQ(Play(sample) & 0xFFF, 1);
    EXPECT_EQ(Play(sample) & 0xFFF, 2);
    EXPECT_FALSE(FSOUND_IsPlaying(numbers[0]));
    EXPECT_TRUE(FSOUND_IsPlaying(numbers[3]));
    // Index 48 is past the last of the 48 channels.
    EXPECT_EQ(FSOUND_PlaySoundEx(48, sample, nullptr, 0), -1);

    // Negative numbers, an index past the last channel, and the largest int are each refused by
    // every call below.
    const int bad[] = {-1, -5, 48, 0x7FFFFFFF};
    for (int channel : bad) {
        EXPECT_FALSE(FSOUND_IsPlaying(channel)) << channel;
        EXPECT_FALSE(FSOUND_SetVolume(channel, 10)) << channel;
        CvSoundChannelStatus status;
        EXPECT_FALSE(CvSoundGetChannel(channel, &status)) << channel;
    }
}

TEST_F(MixerTest, RefusedSamplesAndStaleHandles)
{
    const std::string wav = dmtest::ConstantWav(kRate, 10, 1000);
    EXPECT_EQ(Load("not a wav file"), nullptr);
    EXPECT_EQ(Load(wav, 0), nullptr) << "only loads from memory";
    // A negative offset is refused.
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, wav.data(), FSOUND_LOADMEMORY, -1, 10), nullptr);
    // Null data is refused.
    EXPECT_EQ(FSOUND_Sample_Load(FSOUND_UNMANAGED, nullptr, FSOUND_LOADMEMORY, 0, 10), nullptr);
    // An offset into a larger buffer.
    const std::string padded = "xyz" + wav;
    // Offset 3 skips the "xyz" prefix, and the length covers only the WAV bytes.
    EXPECT_NE(FSOUND_Sample_Load(FSOUND_UNMANAGED, padded.data(), FSOUND_LOADMEMORY, 3,
                                 static_cast<int>(wav.size())),
              nullptr);
    // The failed loads left nothing behind, so the padded load is the only live sample.
    EXPECT_EQ(CvSoundGetStatus().liveSamples, 1);

    FSOUND_SAMPLE* sample = Load(wav);
    // Close frees every live sample, so the pointer held here is stale.
    FSOUND_Close();
    EXPECT_EQ(CvSoundGetStatus().liveSamples, 0);
    FSOUND_Sample_Free(sample);  // no longer valid: nothing happens
    EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 0), -1);
    EXPECT_EQ(Load(wav), nullptr) << "not started";
}

TEST_F(MixerTest, SettingsAndRestart)
{
    EXPECT_FALSE(FSOUND_SetMixer(4)) << "only before Init";
    const CvSoundStatus status = CvSoundGetStatus();
    EXPECT_TRUE(status.started);
    EXPECT_EQ(status.mixer, 0);
    EXPECT_EQ(status.bufferMs, 75);
    EXPECT_EQ(status.rate, kRate);
    // While silent, the mix runs at the rate asked of Init.
    EXPECT_EQ(status.mixRate, kRate);
    EXPECT_EQ(status.channels, 48);

    FSOUND_SAMPLE* sample = Load(dmtest::ConstantWav(kRate, 10, 1000));
    Play(sample);
    FSOUND_DSP_SetActive(FSOUND_DSP_GetMusicUnit(), 0);
    // Init again closes first: everything is dropped and the units are active.
    ASSERT_TRUE(FSOUND_Init(44100, 100, 3));
    const CvSoundStatus again = CvSoundGetStatus();
    EXPECT_EQ(again.rate, 44100);
    EXPECT_EQ(again.channels, 48);
    EXPECT_EQ(again.flags, 3u);
    EXPECT_EQ(again.liveSamples, 0);
    // The music unit was muted before the restart and is active again.
    EXPECT_TRUE(again.musicActive);
    EXPECT_FALSE(FSOUND_IsPlaying(0));
    // The rate 100 is refused, and since Init closes first, the mixer is left stopped.
    EXPECT_FALSE(FSOUND_Init(100, 48, 0)) << "rate out of range";
    EXPECT_FALSE(CvSoundGetStatus().started);

    // The buffer is pre-filled with 7, so zeros afterwards prove that the render wrote silence.
    std::vector<int16_t> out(20, 7);
    EXPECT_EQ(CvSoundRender(out.data(), 10), 10);
    EXPECT_EQ(out, std::vector<int16_t>(20, 0)) << "silence while not started";

    // The next two Init calls fail on purpose; the third succeeds.
    CvSoundFailNextInits(2);
    EXPECT_FALSE(FSOUND_Init(kRate, 48, 0));
    EXPECT_FALSE(FSOUND_Init(kRate, 48, 0));
    EXPECT_TRUE(FSOUND_Init(kRate, 48, 0));
}

}  // namespace
