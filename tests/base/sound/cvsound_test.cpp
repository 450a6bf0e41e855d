/*
 * Exercises the CVSOUND manager against a sound backend whose state the tests read back through
 * CvSoundGetStatus, CvSoundGetModule and CvSoundGetChannel. Each test opens the manager with
 * Setup, drives songs and samples through its methods, and advances songs by pulling mixed output
 * by hand with CvSoundRender. The fixture writes one WAV and two XM songs and builds the global
 * CvFileSys before the manager, then tears both down in reverse order with FSOUND_Close between
 * them. Volumes combine through CVSOUND::ScaleVolume, so most expected numbers are a product
 * divided by 256, and the Game1 and Game2 variants are checked for their different limits.
 */
#include "base/sound/cvsound.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "platform/sound/fsound.h"
#include "platform/sound/soundprobe.h"
#include "tests/platform/sound/testsongs.h"
#include "tests/support/testsupport.h"
#include "tools/modwriter.h"
#include "tools/zipwriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// 5292 frames, 240 ms at 22050 Hz; rendering slightly more than this moves a freshly started test
// song from order 0 to order 1, which the restart checks rely on.
constexpr int kOrderFrames = 22050 * 240 / 1000;

class SoundTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    // Collects reports raised during a test; some tests require it to stay empty, others read the
    // text of a fatal report.
    dmtest::ReportCapture capture;
    // Held by pointer so a test can destroy the manager mid-test with reset() and check that the
    // destructor closes the backend.
    std::unique_ptr<CVSOUND> sound;

    void SetUp() override
    {
        // Game1 caps volumes at 256 and passes init flags; the Game2 test shows how the other
        // variant differs.
        CvSetVariant(CvVariant::Game1);
        dmtest::WriteFile("sounds/click.wav", dmtest::ConstantWav(22050, 2205, 1000));
        dmtest::WriteFile("music/title.xm", dmtest::TestXm());
        dmtest::WriteFile("music/other.xm", dmtest::TestXm());
        // The manager reads every file through this global, so it is built before the manager; one
        // test deletes it to show that use without it is fatal.
        CvFileSys = new CVFILESYS;
        sound = std::make_unique<CVSOUND>();
    }
    void TearDown() override
    {
        // The manager goes first, before FSOUND_Close and before the file system it reads from,
        // the reverse of SetUp.
        sound.reset();
        FSOUND_Close();
        delete CvFileSys;
        CvFileSys = nullptr;
        // Puts the variant back so a test that switched to Game2 does not affect later ones.
        CvSetVariant(CvVariant::Game1);
    }
    // Plays the current song on for frames (the silent output is pulled by hand).
    static void Render(int frames)
    {
        // Two int16_t per frame; the mixed samples are thrown away, only the song position
        // matters.
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        CvSoundRender(out.data(), frames);
    }
    static CvSoundModuleStatus Module(FMUSIC_MODULE* module)
    {
        CvSoundModuleStatus status;
        // EXPECT rather than ASSERT: a failed lookup records a failure but still returns the
        // default-constructed status.
        EXPECT_TRUE(CvSoundGetModule(module, &status));
        return status;
    }
    static CvSoundChannelStatus Channel(int channel)
    {
        CvSoundChannelStatus status;
        EXPECT_TRUE(CvSoundGetChannel(channel, &status));
        return status;
    }
};

// Results follow a * b / 256 truncated toward zero and capped at 256 above but not below: 196 *
// 128 / 256 = 98, 1 * 255 / 256 = 0, -1 * 100 / 256 = 0, -10 * 256 / 256 = -10, and 300 * 256 /
// 256 = 300, cut to 256.
TEST(SoundScale, ScaleVolume)
{
    const struct {
        int a, b, result;
    } cases[] = {
        {256, 256, 256}, {255, 256, 255}, {196, 128, 98}, {1, 255, 0},  {300, 256, 256},
        {128, 0, 0},     {-10, 256, -10}, {-1, 100, 0},   {1 << 20, 1 << 20, 256}, {-(1 << 20), 1 << 20, INT32_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(CVSOUND::ScaleVolume(c.a, c.b), c.result) << c.a << " x " << c.b;
}

TEST_F(SoundTest, NewManagerIsClosedUntilSetup)
{
    EXPECT_EQ(sound->IsOpen(), 0);
    EXPECT_EQ(sound->GetSoundVolume(), 256);
    EXPECT_EQ(sound->GetMusicVolume(), 256);
    EXPECT_EQ(sound->GetMusicName(), nullptr);
    EXPECT_EQ(sound->GetModule(), nullptr);
    EXPECT_FALSE(CvSoundGetStatus().started);

    // Under Game1 a music volume above 256 is cut to 256 at setup, while the setters below reject
    // out-of-range values and keep the old ones.
    sound->Setup(2, 300, 100);
    EXPECT_EQ(sound->IsOpen(), 1);
    EXPECT_EQ(sound->GetMusicVolume(), 256) << "lowered to the maximum";
    EXPECT_EQ(sound->GetSoundVolume(), 100);
    sound->SetMusicVolume(300);
    sound->SetSoundVolume(257);
    EXPECT_EQ(sound->GetMusicVolume(), 256) << "refused";
    EXPECT_EQ(sound->GetSoundVolume(), 100) << "refused";

    sound.reset();
    EXPECT_FALSE(CvSoundGetStatus().started) << "the destructor closes";
}

// Each quality picks a mixer and output rate; -3 lands on the quality-0 row and 9 on the quality-4
// row, while buffer length, channel count and flags stay fixed and GetQuality returns the value
// passed in.
TEST_F(SoundTest, QualityRows)
{
    const struct {
        int quality, mixer, rate;
    } cases[] = {{0, 8, 11025}, {1, 8, 22050}, {2, 9, 22050}, {3, 0, 22050}, {4, 4, 44100},
                 {-3, 8, 11025}, {9, 4, 44100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        // A fresh manager per row, whose destructor closes the backend before the next row's
        // Setup.
        CVSOUND manager;
        manager.Setup(c.quality, 256, 256);
        const CvSoundStatus status = CvSoundGetStatus();
        EXPECT_TRUE(status.started);
        EXPECT_EQ(status.mixer, c.mixer);
        EXPECT_EQ(status.rate, c.rate);
        EXPECT_EQ(status.bufferMs, 75);
        EXPECT_EQ(status.channels, 48);
        EXPECT_EQ(status.flags, 0u);
        EXPECT_EQ(manager.GetQuality(), c.quality);
    }
}

TEST_F(SoundTest, SetupWhileOpenAndSetQuality)
{
    sound->Setup(2, 256, 256);
    sound->PlayMusic(L"music/title.xm", 128);
    // Moves the song to order 1 so a later reopening can be seen to restart it.
    Render(kOrderFrames + 100);
    const int calls = CvSoundGetStatus().initCalls;

    sound->SetQuality(2, 0);
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls) << "same quality and flags: nothing";
    EXPECT_EQ(sound->GetMusicOrder(), 1);

    // Setup on an open manager reinitialises once; the new master volume is song volume 128 scaled
    // by music volume 128, 128 * 128 / 256 = 64.
    sound->Setup(4, 128, 64);
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls + 1);
    EXPECT_EQ(CvSoundGetStatus().rate, 44100);
    EXPECT_EQ(sound->GetMusicVolume(), 128);
    EXPECT_EQ(sound->GetSoundVolume(), 64);
    ASSERT_NE(sound->GetModule(), nullptr);
    EXPECT_EQ(sound->GetMusicOrder(), 0) << "reopening replays the song from its start";
    EXPECT_EQ(Module(sound->GetModule()).masterVolume, 64);

    // Under Game1 a change of flags alone is enough to reinitialise.
    sound->SetQuality(4, 0x40);
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls + 2);
    EXPECT_EQ(CvSoundGetStatus().flags, 0x40u);

    // Closed: only stored, used at the next opening.
    sound->SetSoundVolume(0);
    sound->SetMusicVolume(0);
    sound->SetQuality(0, 0);
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls + 2);
    // Raising one volume reopens with the stored quality 0, so rate 11025 and flags 0.
    sound->SetSoundVolume(64);
    EXPECT_EQ(CvSoundGetStatus().rate, 11025);
    EXPECT_EQ(CvSoundGetStatus().flags, 0u);
}

// Closing needs both volumes at 0. The song name survives the close, PlayMusic while closed is
// ignored entirely, and reopening restarts the remembered song from its start with master 128 *
// 128 / 256 = 64.
TEST_F(SoundTest, BothVolumesZeroCloseAndReopenWithTheSongFromItsStart)
{
    sound->Setup(2, 256, 256);
    sound->PlayMusic(L"music/title.xm", 128);
    FMUSIC_MODULE* module = sound->GetModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Module(module).masterVolume, 128);
    EXPECT_TRUE(Module(module).playing);
    Render(kOrderFrames + 100);
    EXPECT_EQ(sound->GetMusicOrder(), 1);

    sound->SetSoundVolume(0);
    EXPECT_EQ(sound->IsOpen(), 1) << "music still above 0";
    sound->SetMusicVolume(0);
    EXPECT_EQ(sound->IsOpen(), 0);
    EXPECT_FALSE(CvSoundGetStatus().started);
    EXPECT_EQ(sound->GetModule(), nullptr);
    EXPECT_EQ(sound->GetMusicOrder(), 0);
    EXPECT_STREQ(sound->GetMusicName(), L"music/title.xm");

    sound->PlayMusic(L"music/other.xm", 200);
    EXPECT_EQ(sound->GetModule(), nullptr) << "closed: nothing plays";
    EXPECT_STREQ(sound->GetMusicName(), L"music/title.xm") << "closed: the name is not taken";

    sound->SetMusicVolume(128);
    EXPECT_EQ(sound->IsOpen(), 1);
    ASSERT_NE(sound->GetModule(), nullptr);
    EXPECT_STREQ(sound->GetMusicName(), L"music/title.xm");
    EXPECT_EQ(sound->GetMusicOrder(), 0);
    EXPECT_EQ(Module(sound->GetModule()).masterVolume, 64);
    EXPECT_EQ(sound->GetSongVolume(), 128);
}

// Music volume 0 alone keeps the backend open but frees the module; raising it to 192 restarts the
// song from order 0 with master 256 * 192 / 256 = 192.
TEST_F(SoundTest, MusicVolumeZeroStopsTheSongButKeepsItsName)
{
    sound->Setup(2, 256, 256);
    sound->PlayMusic(L"music/title.xm", 256);
    Render(kOrderFrames + 100);
    sound->SetMusicVolume(0);
    EXPECT_EQ(sound->IsOpen(), 1);
    EXPECT_EQ(sound->GetModule(), nullptr);
    EXPECT_EQ(CvSoundGetStatus().liveModules, 0);
    EXPECT_STREQ(sound->GetMusicName(), L"music/title.xm");
    sound->SetMusicVolume(192);
    ASSERT_NE(sound->GetModule(), nullptr);
    EXPECT_EQ(sound->GetMusicOrder(), 0);
    EXPECT_EQ(Module(sound->GetModule()).masterVolume, 192);
}

TEST_F(SoundTest, SameSongGoesOnAndVolumeChangesDoNotRestartIt)
{
    sound->Setup(2, 256, 256);
    sound->PlayMusic(L"music/title.xm", 128);
    FMUSIC_MODULE* module = sound->GetModule();
    Render(kOrderFrames + 100);

    // Names compare without regard to case, so this is the same song: it keeps playing and keeps
    // its song volume 128, ignoring the 64 passed.
    sound->PlayMusic(L"MUSIC/Title.XM", 64);
    EXPECT_EQ(sound->GetModule(), module);
    EXPECT_EQ(sound->GetMusicOrder(), 1) << "not restarted";
    EXPECT_EQ(sound->GetSongVolume(), 128);

    sound->SetMusicVolume(64);
    EXPECT_EQ(sound->GetModule(), module);
    EXPECT_EQ(sound->GetMusicOrder(), 1);
    // 128 * 64 / 256 = 32, applied to the running module without restarting it.
    EXPECT_EQ(Module(module).masterVolume, 32);

    sound->PlayMusic(L"music/other.xm", 256);
    ASSERT_NE(sound->GetModule(), nullptr);
    EXPECT_STREQ(sound->GetMusicName(), L"music/other.xm");
    EXPECT_EQ(sound->GetMusicOrder(), 0);
    // A new song at 256 under music volume 64 gets 256 * 64 / 256 = 64, and the previous module is
    // released.
    EXPECT_EQ(Module(sound->GetModule()).masterVolume, 64);
    EXPECT_EQ(CvSoundGetStatus().liveModules, 1) << "the old song was freed";

    sound->SetMusicOrder(2);
    EXPECT_EQ(sound->GetMusicOrder(), 2);
}

// MOD, S3M and XM get master 128 * 192 / 256 = 96, and MOD and S3M also get pan separation 0.85.
TEST_F(SoundTest, EachFormatsMasterVolumeAndSeparation)
{
    dmtest::WriteFile("music/song.mod", dmtools::WriteMod());
    dmtest::WriteFile("music/song.s3m", dmtools::WriteS3m());
    dmtest::WriteFile("music/song.it", dmtools::WriteIt());
    const struct {
        const wchar_t* name;
        int master;  // after PlayMusic at song volume 128, music volume 192
        float separation;
    } cases[] = {{L"music/song.mod", 96, 0.85f},
                 {L"music/song.s3m", 96, 0.85f},
                 {L"music/title.xm", 96, 1.0f},
                 {L"music/song.it", 256, 1.0f}};  // an IT song keeps its own volume
    sound->Setup(2, 192, 256);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        sound->PlayMusic(c.name, 128);
        ASSERT_NE(sound->GetModule(), nullptr);
        const CvSoundModuleStatus status = Module(sound->GetModule());
        EXPECT_TRUE(status.playing);
        EXPECT_EQ(status.masterVolume, c.master);
        EXPECT_FLOAT_EQ(status.panSeparation, c.separation);
    }
    // A music volume change sets the master volume of every type.
    sound->SetMusicVolume(128);
    // The IT song still loaded now takes 128 * 128 / 256 = 64, unlike its start at 256.
    EXPECT_EQ(Module(sound->GetModule()).masterVolume, 64);
}

TEST_F(SoundTest, SongStartedAtMusicVolumeZeroPlaysSilently)
{
    // Sound volume 256 keeps the manager open, so the song loads and plays, only with master 0.
    sound->Setup(2, 0, 256);
    sound->PlayMusic(L"music/title.xm", 128);
    ASSERT_NE(sound->GetModule(), nullptr);
    EXPECT_TRUE(Module(sound->GetModule()).playing);
    EXPECT_EQ(Module(sound->GetModule()).masterVolume, 0);
}

TEST_F(SoundTest, MissingOrRefusedMusic)
{
    sound->Setup(2, 256, 256);
    // A missing file leaves no module, but the name is still remembered.
    sound->PlayMusic(L"music/late.xm", 100);
    EXPECT_EQ(sound->GetModule(), nullptr);
    EXPECT_STREQ(sound->GetMusicName(), L"music/late.xm");

    // The remembered name is tried again when the music comes back.
    dmtest::WriteFile("music/late.xm", dmtest::TestXm());
    // Dropping music to 0 and back retries the remembered name, which now exists.
    sound->SetMusicVolume(0);
    sound->SetMusicVolume(256);
    ASSERT_NE(sound->GetModule(), nullptr);
    EXPECT_EQ(sound->GetSongVolume(), 0) << "the song volume of a missing file is not taken";

    dmtest::WriteFile("music/bad.xm", "not music");
    // Data the decoder refuses is treated like a missing file, and the name is still taken.
    sound->PlayMusic(L"music/bad.xm", 100);
    EXPECT_EQ(sound->GetModule(), nullptr);
    EXPECT_STREQ(sound->GetMusicName(), L"music/bad.xm");
}

TEST_F(SoundTest, SamplesPlayScaledAndLoadOnce)
{
    // Sound volume 200 scales each request: 1 * 200 / 256 = 0 is dropped before any cache lookup,
    // 196 * 200 / 256 = 153, 256 * 200 / 256 = 200.
    sound->Setup(2, 256, 200);
    const int loads = CvSoundGetStatus().sampleLoads;
    EXPECT_EQ(sound->PlaySample(L"sounds/click.wav", 1), -1) << "scaled volume 0";
    EXPECT_EQ(sound->SampleCount(), 0) << "not even looked up";

    const int first = sound->PlaySample(L"sounds/click.wav", 196);
    // A differently cased name hits the same cache entry, so the file loads once but plays on its
    // own channel.
    const int second = sound->PlaySample(L"SOUNDS/Click.WAV", 256);
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_NE(first, second);
    EXPECT_EQ(CvSoundGetStatus().sampleLoads, loads + 1);
    EXPECT_EQ(sound->SampleCount(), 1);
    EXPECT_EQ(Channel(first).volume, 153);
    EXPECT_EQ(Channel(second).volume, 200);
    EXPECT_FALSE(Channel(first).paused);
    EXPECT_FALSE(Channel(first).loop);

    // 128 * 200 / 256 = 100; a channel is scaled by the sound volume in force at the call, and
    // later sound volume changes leave it alone.
    sound->SetChannelVolume(first, 128);
    EXPECT_EQ(Channel(first).volume, 100);
    sound->SetSoundVolume(100);
    EXPECT_EQ(Channel(second).volume, 200) << "playing channels keep their volume";

    // Passing 1 as the last argument turns looping on.
    const int looped = sound->PlaySampleEx(L"sounds/click.wav", 256, FSOUND_FREE, 1);
    EXPECT_TRUE(Channel(looped).loop);

    // Both volumes 0 drop the cache; the file is loaded again afterwards.
    sound->SetSoundVolume(0);
    sound->SetMusicVolume(0);
    EXPECT_EQ(sound->SampleCount(), 0);
    EXPECT_EQ(sound->PlaySample(L"sounds/click.wav", 256), -1) << "closed";
    // A channel number from before the close is used while closed; the test only needs what
    // follows to work.
    sound->SetChannelVolume(first, 10);
    sound->SetSoundVolume(256);
    EXPECT_NE(sound->PlaySample(L"sounds/click.wav", 256), -1);
    // The second load comes from the cache having been dropped at the close.
    EXPECT_EQ(CvSoundGetStatus().sampleLoads, loads + 2);
}

// A missing sample gets a cache entry with a null pSample, so the file is not looked for again
// until FreeAllSamples empties the cache; a refused file is cached the same way, giving two
// entries.
TEST_F(SoundTest, MissingSampleIsCachedAsMissing)
{
    sound->Setup(2, 256, 256);
    EXPECT_EQ(sound->PlaySample(L"sounds/late.wav", 256), -1);
    EXPECT_EQ(sound->SampleCount(), 1);
    ASSERT_NE(sound->GetSample(L"sounds/late.wav"), nullptr);
    EXPECT_EQ(sound->GetSample(L"sounds/late.wav")->pSample, nullptr);

    dmtest::WriteFile("sounds/late.wav", dmtest::ConstantWav(22050, 100, 1));
    EXPECT_EQ(sound->PlaySample(L"sounds/late.wav", 256), -1) << "not looked for again";
    sound->FreeAllSamples();
    EXPECT_EQ(sound->SampleCount(), 0);
    EXPECT_NE(sound->PlaySample(L"sounds/late.wav", 256), -1);

    dmtest::WriteFile("sounds/bad.wav", "RIFF but not a wave");
    EXPECT_EQ(sound->PlaySample(L"sounds/bad.wav", 256), -1) << "refused data";
    EXPECT_EQ(sound->SampleCount(), 2);
}

// Damaged sounds and songs never end the game: an empty, random or oversized file
// is refused the way a missing one is (nothing plays, no report); a WAV cut short
// plays the frames it holds, and a song cut short is what the module decoder
// makes of it. The next song still plays.
TEST_F(SoundTest, DamagedSamplesAndSongsAreRefusedLikeMissingOnes)
{
    // Stores the low size bytes of value at offset at, least significant byte first.
    auto put = [](std::string& bytes, size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    // The damaged forms that must be rejected outright; other forms, such as cut-short files, may
    // still play.
    auto refused = [](const std::string& what) {
        return what == "0 bytes" || what == "random bytes" || what == "oversized header";
    };
    // The callback writes out-of-range header fields into the copy it is given.
    const auto wavs = dmtest::DamagedForms(dmtest::ConstantWav(22050, 2205, 1000), [&](std::string& b) {
        put(b, 22, 60000, 2);         // channels
        put(b, 40, 0x7FFFFFF0u, 4);   // data size
    });
    const auto songs = dmtest::DamagedForms(dmtest::TestXm(), [&](std::string& b) {
        put(b, 64, 60000, 2);  // song length
        put(b, 68, 60000, 2);  // channels
        put(b, 70, 60000, 2);  // patterns
    });
    sound->Setup(2, 256, 256);
    for (const auto& damaged : wavs) {
        SCOPED_TRACE("sample, " + damaged.what);
        dmtest::WriteFile("sounds/damaged.wav", damaged.bytes);
        // Emptying the cache each round makes the rewritten file load fresh instead of reusing the
        // previous round's entry.
        sound->FreeAllSamples();
        if (refused(damaged.what)) {
            EXPECT_EQ(sound->PlaySample(L"sounds/damaged.wav", 256), -1);
            EXPECT_EQ(sound->GetSample(L"sounds/damaged.wav")->pSample, nullptr);
        } else {
            EXPECT_NE(sound->PlaySample(L"sounds/damaged.wav", 256), -1);  // 5 or 28 frames of 16 bits
        }
    }
    for (const auto& damaged : songs) {
        SCOPED_TRACE("song, " + damaged.what);
        dmtest::WriteFile("music/damaged.xm", damaged.bytes);
        sound->PlayMusic(L"music/damaged.xm", 100);
        if (refused(damaged.what)) {
            EXPECT_EQ(sound->GetModule(), nullptr);
        }
        // Mixing whatever a damaged song produced must not stop the good song from replacing it.
        Render(kOrderFrames);
        sound->PlayMusic(L"music/title.xm", 100);
        EXPECT_NE(sound->GetModule(), nullptr);
    }
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(SoundTest, FilesComeThroughTheFileSystem)
{
    // From data.zip, and loose files matched without regard to case or separator.
    delete CvFileSys;
    // The zip is written while no file system exists, and the new CVFILESYS is built only after it
    // is on disk.
    dmtools::ZipWriter zip;
    zip.Add("sounds/zipped.wav", dmtest::ConstantWav(22050, 100, 1));
    zip.Add("music/zipped.xm", dmtest::TestXm());
    ASSERT_TRUE(zip.Write("data.zip"));
    CvFileSys = new CVFILESYS;
    sound->Setup(2, 256, 256);
    const int loads = CvSoundGetStatus().sampleLoads;
    // Backslashes and mixed case reach both the zipped entry and the loose click.wav; two distinct
    // files load.
    EXPECT_NE(sound->PlaySample(L"Sounds\\Zipped.WAV", 256), -1);
    EXPECT_NE(sound->PlaySample(L"SOUNDS\\CLICK.WAV", 256), -1);
    sound->PlayMusic(L"MUSIC\\ZIPPED.XM", 256);
    EXPECT_NE(sound->GetModule(), nullptr);
    EXPECT_EQ(CvSoundGetStatus().sampleLoads, loads + 2);
}

// LoadSample while closed is ignored; once open it makes one cache entry and one backend sample,
// and FreeSample with a differently cased name removes both.
TEST_F(SoundTest, SampleOperationsNeitherGameUses)
{
    sound->LoadSample(L"sounds/click.wav");
    EXPECT_EQ(sound->SampleCount(), 0) << "closed: nothing loads";
    sound->Setup(2, 256, 256);
    sound->LoadSample(L"sounds/click.wav");
    EXPECT_EQ(sound->SampleCount(), 1);
    EXPECT_EQ(CvSoundGetStatus().liveSamples, 1);
    sound->FreeSample(L"Sounds/Click.wav");
    EXPECT_EQ(sound->SampleCount(), 0);
    EXPECT_EQ(CvSoundGetStatus().liveSamples, 0);

    const int channel = sound->PlaySample(L"sounds/click.wav", 256);
    EXPECT_EQ(sound->IsPlaying(channel), 1);
    sound->SetFrequency(channel, 44100);
    EXPECT_EQ(Channel(channel).frequency, 44100);
    sound->StopSound(channel);
    EXPECT_EQ(sound->IsPlaying(channel), 0);
}

TEST_F(SoundTest, MuteRestartAndFailedInit)
{
    // Before Setup MuteAll does nothing, so sfxActive still reads true.
    sound->MuteAll();
    EXPECT_TRUE(CvSoundGetStatus().sfxActive) << "closed: nothing";
    sound->Setup(2, 256, 256);
    sound->PlayMusic(L"music/title.xm", 256);
    sound->MuteAll();
    EXPECT_FALSE(CvSoundGetStatus().sfxActive);
    EXPECT_FALSE(CvSoundGetStatus().musicActive);
    EXPECT_TRUE(Module(sound->GetModule()).playing) << "muted, not stopped";
    sound->UnmuteAll();
    EXPECT_TRUE(CvSoundGetStatus().sfxActive);
    EXPECT_TRUE(CvSoundGetStatus().musicActive);

    Render(kOrderFrames + 100);
    const int calls = CvSoundGetStatus().initCalls;
    // Restart reinitialises once and replays the song from order 0.
    sound->Restart();
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls + 1);
    EXPECT_EQ(sound->GetMusicOrder(), 0);

    // The sound system refusing to start 20 times: the manager counts as open,
    // and every sound call fails without effect.
    sound->SetSoundVolume(0);
    sound->SetMusicVolume(0);
    CvSoundFailNextInits(20);
    sound->SetSoundVolume(256);
    // initCalls rises by 21 in all: one from Restart and 20 failed attempts from this reopening.
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls + 21);
    EXPECT_EQ(sound->IsOpen(), 1);
    EXPECT_FALSE(CvSoundGetStatus().started);
    EXPECT_EQ(sound->PlaySample(L"sounds/click.wav", 256), -1);
    EXPECT_EQ(sound->GetModule(), nullptr);
}

// Under Game2 volumes above 256 are kept, flags neither trigger nor reach initialisation, and a
// channel at 256 * 1000 / 256 = 1000 is cut to 256 by ScaleVolume.
TEST_F(SoundTest, SecondGameHasNoMaximumAndNoInitFlags)
{
    CvSetVariant(CvVariant::Game2);
    sound->Setup(2, 300, 400);
    EXPECT_EQ(sound->GetMusicVolume(), 300);
    EXPECT_EQ(sound->GetSoundVolume(), 400);
    sound->SetSoundVolume(1000);
    EXPECT_EQ(sound->GetSoundVolume(), 1000);
    const int calls = CvSoundGetStatus().initCalls;
    sound->SetQuality(2, 0x40);
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls) << "the flags are not part of the quality";
    sound->SetQuality(3, 0x40);
    EXPECT_EQ(CvSoundGetStatus().initCalls, calls + 1);
    EXPECT_EQ(CvSoundGetStatus().flags, 0u);
    const int channel = sound->PlaySample(L"sounds/click.wav", 256);
    EXPECT_EQ(Channel(channel).volume, 256) << "scaled volumes stop at 256";
}

TEST_F(SoundTest, NullNamesAndNoFileSystemAreFatal)
{
    sound->Setup(2, 256, 256);
    // A null name is fatal, as is any file lookup once CvFileSys is gone; the last report names
    // the missing global.
    DM_EXPECT_FATAL(sound->PlaySample(nullptr, 256), 1);
    DM_EXPECT_FATAL(sound->PlayMusic(nullptr, 256), 1);
    delete CvFileSys;
    CvFileSys = nullptr;
    DM_EXPECT_FATAL(sound->PlaySample(L"sounds/click.wav", 256), 1);
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(L"CvFileSys"), std::wstring::npos);
}

}  // namespace
