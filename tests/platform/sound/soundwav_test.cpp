/*
 * Tests CvSoundDecodeWav on files built by dmtools::WriteWav. The decoder fills CvSoundPcm with
 * the rate, the channel count and int16 samples; 8-bit data comes out on the same int16 scale. The
 * refusal cases damage a good file at fixed header offsets, where 16 is the fmt chunk's size, 20
 * the format, 22 the channels, 24 the rate, 34 the bits and 36 the start of the data chunk. They
 * also cut the file short or reorder its chunks.
 */
#include "platform/sound/soundwav.h"

#include "tools/wavwriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Decode(const std::string& bytes, CvSoundPcm& pcm)
{
    // The decoder reads raw bytes, so the string's chars are reinterpreted as uint8_t.
    return CvSoundDecodeWav(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), pcm);
}

// Sets a 16-bit little-endian field of a written file.
std::string Patch16(std::string bytes, size_t offset, uint16_t value)
{
    // Little-endian: the low byte goes first.
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
    return bytes;
}

TEST(SoundWav, DecodesEachSampleShape)
{
    struct Case {
        int rate, channels, bits;
        std::vector<int16_t> samples, expected;
    };
    // The 8-bit cases use values with a zero low byte, so they survive the round trip through 8
    // bits unchanged.
    const Case cases[] = {
        {22050, 1, 16, {0, 1000, -32768, 32767}, {0, 1000, -32768, 32767}},
        {44100, 2, 16, {100, -100, 200, -200}, {100, -100, 200, -200}},
        {11025, 1, 8, {0, 0x4000, -0x8000, 0x7F00}, {0, 0x4000, -0x8000, 0x7F00}},
        {8000, 2, 8, {0x1000, -0x1000, 0x2000, -0x2000}, {0x1000, -0x1000, 0x2000, -0x2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        CvSoundPcm pcm;
        ASSERT_TRUE(Decode(dmtools::WriteWav(c.rate, c.channels, c.bits, c.samples), pcm));
        EXPECT_EQ(pcm.rate, c.rate);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.data, c.expected);
        // Frames = samples / channels, for example 4 stereo samples give 2 frames.
        EXPECT_EQ(pcm.Frames(), c.samples.size() / static_cast<size_t>(c.channels));
    }
}

TEST(SoundWav, SkipsOtherChunksAndCutsAShortDataChunk)
{
    std::string wav = dmtools::WriteWav(22050, 1, 16, {1, 2, 3, 4});
    // A "LIST" chunk of odd length (padded) between the header and "fmt ".
    wav.insert(12, std::string("LIST\x03\0\0\0abc\0", 12));
    CvSoundPcm pcm;
    ASSERT_TRUE(Decode(wav, pcm));
    EXPECT_EQ(pcm.data, (std::vector<int16_t>{1, 2, 3, 4}));

    // The data chunk claims 8 bytes; only 5 are there: two whole frames remain.
    ASSERT_TRUE(Decode(wav.substr(0, wav.size() - 3), pcm));
    // 5 bytes of 16-bit mono hold two whole samples; the odd byte is dropped.
    EXPECT_EQ(pcm.data, (std::vector<int16_t>{1, 2}));
}

TEST(SoundWav, RefusesWhatIsNotAPlainPcmWav)
{
    const std::string good = dmtools::WriteWav(22050, 1, 16, {1, 2, 3, 4});
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"no RIFF", "RIFX" + good.substr(4)},
        {"no WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"header only", good.substr(0, 12)},
        {"float format", Patch16(good, 20, 3)},
        {"three channels", Patch16(good, 22, 3)},
        {"no channels", Patch16(good, 22, 0)},
        {"24 bits", Patch16(good, 34, 24)},
        {"zero rate", Patch16(Patch16(good, 24, 0), 26, 0)},
        {"fmt too short", Patch16(good, 16, 8)},
        {"no data chunk", good.substr(0, 36)},
        {"data before fmt", good.substr(0, 12) + good.substr(36) + good.substr(12, 24)},
        {"less than a frame", good.substr(0, 45)},
        {"chunk past the end", Patch16(good, 18, 0xFFFF).substr(0, 36)},
    };
    for (const auto& c : cases) {
        CvSoundPcm pcm;
        EXPECT_FALSE(Decode(c.bytes, pcm)) << c.what;
    }
    CvSoundPcm pcm;
    // A null pointer with a nonzero length is refused.
    EXPECT_FALSE(CvSoundDecodeWav(nullptr, 100, pcm));
}

}  // namespace
