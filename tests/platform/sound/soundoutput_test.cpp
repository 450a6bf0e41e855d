#include "platform/sound/fsound.h"

#include "platform/sound/soundoutput.h"
#include "platform/sound/soundprobe.h"
#include "tests/platform/sound/testsongs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// Sets environment variables for one test and restores them after.
class EnvironmentTest : public ::testing::Test {
protected:
    void Set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved.push_back({name, old ? old : "", old != nullptr});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    void TearDown() override
    {
        FSOUND_Close();
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->was)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }
    struct Saved {
        std::string name, value;
        bool was;
    };
    std::vector<Saved> saved;
};

TEST_F(EnvironmentTest, HeadlessOnlyForTheValueOne)
{
    const struct {
        const char* value;
        bool headless;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        Set("DRAVIMONT_HEADLESS", c.value);
        EXPECT_EQ(CvSoundHeadless(), c.headless) << (c.value ? c.value : "(unset)");
    }
}

TEST_F(EnvironmentTest, FallsBackToSilenceWhenNoDeviceOpens)
{
    Set("DRAVIMONT_HEADLESS", nullptr);
    Set("SDL_AUDIODRIVER", "no-such-driver");
    // Opened, then opened again at another rate as a change of the sound quality
    // does: silent each time, and said in one line only (the first test here to
    // find no device).
    ::testing::internal::CaptureStderr();
    for (int rate : {22050, 44100}) {
        ASSERT_TRUE(FSOUND_Init(rate, 48, 0));
        const CvSoundStatus status = CvSoundGetStatus();
        EXPECT_TRUE(status.started);
        EXPECT_TRUE(status.silent);
        EXPECT_EQ(status.mixRate, rate);
        int16_t frame[2];
        EXPECT_EQ(CvSoundRender(frame, 1), 1);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    size_t lines = 0;
    for (size_t at = said.find("No sound device"); at != std::string::npos; at = said.find("No sound device", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << said;
}

TEST_F(EnvironmentTest, DevicePullsTheMix)
{
    // SDL's dummy driver stands in for a sound card: it pulls frames on its own thread.
    Set("DRAVIMONT_HEADLESS", nullptr);
    Set("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(FSOUND_Init(22050, 48, 0));
    const CvSoundStatus status = CvSoundGetStatus();
    if (status.silent) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_GT(status.mixRate, 0);
    int16_t frame[2];
    EXPECT_EQ(CvSoundRender(frame, 1), 0) << "the device pulls, not the caller";

    const std::string wav = dmtest::ConstantWav(22050, 2205, 1000);
    FSOUND_SAMPLE* sample =
        FSOUND_Sample_Load(FSOUND_UNMANAGED, wav.data(), FSOUND_LOADMEMORY, 0, static_cast<int>(wav.size()));
    const int channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, 0);
    ASSERT_NE(channel, -1);
    // A tenth of a second of sound; give the device thread ample time to play it.
    for (int i = 0; i < 200 && FSOUND_IsPlaying(channel); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(FSOUND_IsPlaying(channel));
    FSOUND_Close();
    EXPECT_FALSE(CvSoundGetStatus().started);
}

}  // namespace
