/*
 * Tests module playback through the FSOUND and FMUSIC calls. Each test starts the mixer at 22050
 * Hz with 48 channels, builds the generated XM song, loads it from memory and then renders frames
 * itself through CvSoundRender. It checks the peak level, the current order and the fields that
 * CvSoundGetModule reports. Time is measured in rendered frames, with kFramesPerOrder frames to
 * one order. TearDown closes the mixer, which also frees any module a test left loaded.
 */
#include "platform/sound/fsound.h"

#include "platform/sound/soundprobe.h"
#include "tests/platform/sound/testsongs.h"
#include "tools/modwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
// 22050 * 240 / 1000 = 5292 frames, which is the 240 ms that one order of TestXm lasts at this mix
// rate.
constexpr int kFramesPerOrder = kRate * 240 / 1000;

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT inside SetUp ends the test at once if the mixer cannot start, so no test body
        // runs against a mixer that never started.
        ASSERT_TRUE(FSOUND_Init(kRate, 48, 0));
        // A fresh copy for each test; Load passes this string's bytes and length to the loader.
        song = dmtest::TestXm();
    }
    void TearDown() override { FSOUND_Close(); }

    // The default mode loads from memory and loops. A mode without FSOUND_LOADMEMORY makes the
    // load fail (see RefusedDataAndInvalidModules).
    FMUSIC_MODULE* Load(unsigned mode = FSOUND_LOADMEMORY | FSOUND_LOOP_NORMAL)
    {
        return FMUSIC_LoadSongEx(song.data(), 0, static_cast<int>(song.size()), mode, nullptr, 0);
    }
    static std::vector<int16_t> Render(int frames)
    {
        // Two int16 values per frame: left and right, interleaved.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        // CvSoundRender answers how many frames it wrote. EXPECT is used rather than ASSERT
        // because a fatal assertion cannot return from a function that returns a value.
        EXPECT_EQ(CvSoundRender(out.data(), frames), frames);
        return out;
    }
    static int Peak(const std::vector<int16_t>& out)
    {
        int peak = 0;
        // The value is widened to int before abs, so -32768 gives 32768 without overflowing int16.
        for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    }

    std::string song;
};

TEST_F(MusicTest, GeneratedXmPlaysAndItsOrderAdvances)
{
    FMUSIC_MODULE* module = Load();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(FMUSIC_GetType(module), FMUSIC_TYPE_XM);
    EXPECT_EQ(Peak(Render(1000)), 0) << "not playing before PlaySong";
    ASSERT_TRUE(FMUSIC_PlaySong(module));
    EXPECT_EQ(FMUSIC_GetOrder(module), 0);
    // Half an order in, the song is still at order 0 and the square wave is clearly above silence.
    EXPECT_GT(Peak(Render(kFramesPerOrder / 2)), 500);
    EXPECT_EQ(FMUSIC_GetOrder(module), 0);
    // 0.5 + 1 orders rendered puts the song in the middle of order 1; the next render reaches 2.5
    // orders, which is order 2.
    Render(kFramesPerOrder);
    EXPECT_EQ(FMUSIC_GetOrder(module), 1);
    Render(kFramesPerOrder);
    EXPECT_EQ(FMUSIC_GetOrder(module), 2);
    // The song loops: after its four orders it is back at the first.
    Render(2 * kFramesPerOrder);
    // 4.5 orders rendered: the four orders have wrapped and playback sits halfway through order 0.
    EXPECT_EQ(FMUSIC_GetOrder(module), 0);
    CvSoundModuleStatus status;
    ASSERT_TRUE(CvSoundGetModule(module, &status));
    EXPECT_TRUE(status.playing);

    // SetOrder jumps at once without any rendering.
    EXPECT_TRUE(FMUSIC_SetOrder(module, 3));
    EXPECT_EQ(FMUSIC_GetOrder(module), 3);
    // PlaySong starts over from the first order.
    EXPECT_TRUE(FMUSIC_PlaySong(module));
    EXPECT_EQ(FMUSIC_GetOrder(module), 0);
}

TEST_F(MusicTest, ReportsEachFormat)
{
    const struct {
        const char* what;
        std::string bytes;
        int type;
    } cases[] = {{"MOD", dmtools::WriteMod(), FMUSIC_TYPE_MOD},
                 {"S3M", dmtools::WriteS3m(), FMUSIC_TYPE_S3M},
                 {"XM", dmtest::TestXm(), FMUSIC_TYPE_XM},
                 {"IT", dmtools::WriteIt(), FMUSIC_TYPE_IT}};
    for (const auto& c : cases) {
        FMUSIC_MODULE* module = FMUSIC_LoadSongEx(c.bytes.data(), 0, static_cast<int>(c.bytes.size()),
                                                  FSOUND_LOADMEMORY, nullptr, 0);
        ASSERT_NE(module, nullptr) << c.what;
        EXPECT_EQ(FMUSIC_GetType(module), c.type) << c.what;
        EXPECT_TRUE(FMUSIC_PlaySong(module));
        // A short render makes each format's player run at least once before its module is freed.
        Render(100);
        // The module is freed inside the loop, so each format is loaded with no other module live.
        EXPECT_TRUE(FMUSIC_FreeSong(module));
    }
}

TEST_F(MusicTest, MasterVolumeScalesTheSong)
{
    FMUSIC_MODULE* module = Load();
    FMUSIC_PlaySong(module);
    // This reference is at full volume. The case 500 is clamped to it (divisor 1), and the final
    // status reads 256.
    const std::vector<int16_t> full = Render(2000);
    const struct {
        int volume, divisor;
    } cases[] = {{128, 2}, {64, 4}, {0, 0}, {-5, 0}, {500, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_TRUE(FMUSIC_SetMasterVolume(module, c.volume));
        // PlaySong restarts from the first order, so each scaled render covers the same stretch of
        // the song as the reference.
        FMUSIC_PlaySong(module);
        const std::vector<int16_t> scaled = Render(2000);
        for (size_t i = 0; i < full.size(); ++i) {
            // Integer division truncates, and ASSERT_NEAR's tolerance of 1 absorbs the mixer's own
            // rounding.
            const int expected = c.divisor ? full[i] / c.divisor : 0;
            ASSERT_NEAR(scaled[i], expected, 1) << "value " << i;
        }
    }
    CvSoundModuleStatus status;
    ASSERT_TRUE(CvSoundGetModule(module, &status));
    // The last case set 500; reading 256 back shows the stored value is clamped at the top.
    EXPECT_EQ(status.masterVolume, 256);
}

TEST_F(MusicTest, MutedMusicUnitAndStoppedSongs)
{
    FMUSIC_MODULE* module = Load();
    FMUSIC_PlaySong(module);
    FSOUND_DSP_SetActive(FSOUND_DSP_GetMusicUnit(), 0);
    // kFramesPerOrder + 100 frames carries the song just past its first order boundary while
    // muted.
    EXPECT_EQ(Peak(Render(kFramesPerOrder + 100)), 0);
    EXPECT_EQ(FMUSIC_GetOrder(module), 1) << "a muted song goes on";
    FSOUND_DSP_SetActive(FSOUND_DSP_GetMusicUnit(), 1);
    EXPECT_GT(Peak(Render(1000)), 500);

    EXPECT_TRUE(FMUSIC_StopAllSongs());
    // A whole order passes while stopped, yet the order does not move.
    EXPECT_EQ(Peak(Render(kFramesPerOrder)), 0);
    EXPECT_EQ(FMUSIC_GetOrder(module), 1) << "a stopped song stays where it was";
    CvSoundModuleStatus status;
    ASSERT_TRUE(CvSoundGetModule(module, &status));
    EXPECT_FALSE(status.playing);
}

TEST_F(MusicTest, SongWithoutLoopEnds)
{
    // No loop bit, so the song should end after its four orders.
    FMUSIC_MODULE* module = Load(FSOUND_LOADMEMORY);
    FMUSIC_PlaySong(module);
    // Five orders is longer than the four-order song.
    Render(5 * kFramesPerOrder);
    CvSoundModuleStatus status;
    ASSERT_TRUE(CvSoundGetModule(module, &status));
    EXPECT_FALSE(status.playing);
    EXPECT_EQ(Peak(Render(1000)), 0);
}

TEST_F(MusicTest, SeparationIsKeptBetweenZeroAndOne)
{
    FMUSIC_MODULE* module = Load();
    const struct {
        float given, kept;
    } cases[] = {{0.85f, 0.85f}, {0.0f, 0.0f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_TRUE(FMUSIC_SetPanSeperation(module, c.given));
        CvSoundModuleStatus status;
        ASSERT_TRUE(CvSoundGetModule(module, &status));
        EXPECT_FLOAT_EQ(status.panSeparation, c.kept) << c.given;
    }
}

TEST_F(MusicTest, RefusedDataAndInvalidModules)
{
    const std::string junk = "this is no tracker module at all";
    EXPECT_EQ(FMUSIC_LoadSongEx(junk.data(), 0, static_cast<int>(junk.size()), FSOUND_LOADMEMORY, nullptr, 0),
              nullptr);
    // The mode lacks FSOUND_LOADMEMORY.
    EXPECT_EQ(Load(FSOUND_LOOP_NORMAL), nullptr) << "only loads from memory";
    // A negative offset is refused even though the song bytes are valid.
    EXPECT_EQ(FMUSIC_LoadSongEx(song.data(), -1, 100, FSOUND_LOADMEMORY, nullptr, 0), nullptr);

    FMUSIC_MODULE* module = Load();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(CvSoundGetStatus().liveModules, 1);
    EXPECT_TRUE(FMUSIC_FreeSong(module));
    EXPECT_EQ(CvSoundGetStatus().liveModules, 0);
    // After the free, the pointer is stale. Every call on it fails or answers a sentinel:
    // FMUSIC_TYPE_NONE for the type and -1 for the order.
    EXPECT_FALSE(FMUSIC_FreeSong(module));
    EXPECT_EQ(FMUSIC_GetType(module), FMUSIC_TYPE_NONE);
    EXPECT_FALSE(FMUSIC_PlaySong(module));
    EXPECT_FALSE(FMUSIC_SetMasterVolume(module, 10));
    EXPECT_EQ(FMUSIC_GetOrder(module), -1);
    EXPECT_FALSE(FMUSIC_SetOrder(nullptr, 0));

    // This module is left loaded on purpose, to show that Close frees it.
    Load();
    FSOUND_Close();
    EXPECT_EQ(CvSoundGetStatus().liveModules, 0) << "Close frees the modules";
    EXPECT_EQ(Load(), nullptr) << "not started";
}

}  // namespace
