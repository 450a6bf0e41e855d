// BMP files written by ImageMagick's convert decode to the pictures they were
// made from. Skipped when no working convert is installed.
#include "base/sprites/bitmap/loadbmp.h"

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bitmap = std::unique_ptr<CVBITMAP>;

struct Rgba {
    uint8_t r, g, b, a;
};

struct Picture {
    int width, height;
    std::vector<Rgba> pixels;  // top row first
};

int RunCommand(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Netpbm files as convert's input: P6 without alpha, P7 RGB_ALPHA with it.
std::string Netpbm(const Picture& pic, bool alpha)
{
    std::string out = alpha ? "P7\nWIDTH " + std::to_string(pic.width) + "\nHEIGHT " + std::to_string(pic.height) +
                                  "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
                            : "P6\n" + std::to_string(pic.width) + " " + std::to_string(pic.height) + "\n255\n";
    for (const Rgba& p : pic.pixels) {
        out += static_cast<char>(p.r);
        out += static_cast<char>(p.g);
        out += static_cast<char>(p.b);
        if (alpha) out += static_cast<char>(p.a);
    }
    return out;
}

// The first convert that turns a picture into a BMP file: /usr/local/bin may
// hold a stand-in, so each candidate is tried on a small picture.
const std::string& FindConvert()
{
    static const std::string found = [] {
        dmtest::TempDir dir;
        dmtest::WriteFile("probe.ppm", Netpbm({2, 1, {{1, 2, 3, 255}, {4, 5, 6, 255}}}, false));
        for (const char* candidate : {"/usr/bin/convert", "/usr/local/bin/convert", "convert"}) {
            std::remove("probe.bmp");
            if (RunCommand(std::string(candidate) + " probe.ppm BMP3:probe.bmp") == 0 &&
                dmtest::ReadFile("probe.bmp").rfind("BM", 0) == 0)
                return std::string(candidate);
        }
        return std::string();
    }();
    return found;
}

class ConvertTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    void SetUp() override
    {
        if (FindConvert().empty()) GTEST_SKIP() << "no working ImageMagick convert";
    }

    // Writes the picture, converts it with the options and answers the BMP file.
    std::string Convert(const Picture& pic, bool alpha, const std::string& options)
    {
        const std::string in = alpha ? "in.pam" : "in.ppm";
        dmtest::WriteFile(in, Netpbm(pic, alpha));
        EXPECT_EQ(RunCommand(FindConvert() + " " + in + " " + options + " BMP3:out.bmp"), 0);
        return dmtest::ReadFile("out.bmp");
    }
};

int Bits(const std::string& file) { return file.size() < 30 ? 0 : static_cast<uint8_t>(file[28]) | (file[29] << 8); }

Bitmap Decode(const std::string& file)
{
    return Bitmap(CvDecodeBmp(reinterpret_cast<const uint8_t*>(file.data()), file.size(), GFX_RGB565));
}

std::vector<uint16_t> Pixels(const CVBITMAP& bmp)
{
    return std::vector<uint16_t>(bmp.pPixels, bmp.pPixels + bmp.Width * bmp.Height);
}

std::vector<uint16_t> Expected(const Picture& pic)
{
    std::vector<uint16_t> out;
    for (const Rgba& p : pic.pixels) out.push_back(CvMakeColor(GFX_RGB565, p.r, p.g, p.b));
    return out;
}

// A picture whose pixels take `colours` distinct values of the table given.
Picture Make(int width, int height, int colours, uint8_t (*channel)(int index, int which))
{
    Picture pic{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        const int k = (i * 7) % colours;
        pic.pixels.push_back({channel(k, 0), channel(k, 1), channel(k, 2), 255});
    }
    return pic;
}

uint8_t AnyChannel(int k, int which) { return static_cast<uint8_t>((k * (37 + which * 52) + which * 91) & 0xFF); }

// Channels whose 5-bit value is the same whether a writer scales (rounding or
// truncating) or takes the top five bits: the least c with c * 31 / 255 >= v.
uint8_t FiveBitChannel(int k, int which)
{
    const int v = (k * (3 + which * 7) + which * 5) & 31;
    return static_cast<uint8_t>((v * 255 + 30) / 31);
}

TEST_F(ConvertTest, TwentyFourBits)
{
    const Picture pic = Make(7, 3, 21, AnyChannel);
    const std::string file = Convert(pic, false, "-type TrueColor");
    ASSERT_EQ(Bits(file), 24);
    Bitmap bmp = Decode(file);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(Pixels(*bmp), Expected(pic));
    EXPECT_EQ(bmp->pAlpha, nullptr);
}

TEST_F(ConvertTest, ThirtyTwoBitsWithAlpha)
{
    Picture pic = Make(5, 3, 15, AnyChannel);
    const uint8_t alphas[] = {255, 250, 7};
    const uint8_t opacity[] = {32, 31, 0};
    for (size_t i = 0; i < pic.pixels.size(); ++i) pic.pixels[i].a = alphas[i % 3];
    const std::string file = Convert(pic, true, "-define bmp3:alpha=true");
    ASSERT_EQ(Bits(file), 32);
    Bitmap bmp = Decode(file);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(Pixels(*bmp), Expected(pic));
    ASSERT_NE(bmp->pAlpha, nullptr);
    for (size_t i = 0; i < pic.pixels.size(); ++i) EXPECT_EQ(bmp->pAlpha[i], opacity[i % 3]) << i;
}

TEST_F(ConvertTest, EightAndFourBitPalettes)
{
    struct Case {
        int width, height, colours, bits;
    };
    for (const Case& c : {Case{13, 11, 100, 8}, Case{9, 2, 17, 8}, Case{5, 3, 5, 4}, Case{4, 4, 16, 4}}) {
        SCOPED_TRACE(testing::Message() << c.colours << " colours");
        const Picture pic = Make(c.width, c.height, c.colours, AnyChannel);
        // convert run-length encodes 8-bit files unless told not to.
        const std::string file = Convert(pic, false, "-type Palette -compress None");
        ASSERT_EQ(Bits(file), c.bits);
        Bitmap bmp = Decode(file);
        ASSERT_TRUE(bmp);
        EXPECT_EQ(Pixels(*bmp), Expected(pic));
    }
}

TEST_F(ConvertTest, SixteenBits)
{
    const Picture pic = Make(5, 3, 15, FiveBitChannel);
    std::string file = Convert(pic, false, "-define bmp:subtype=RGB555");
    ASSERT_EQ(Bits(file), 16);
    // convert (6.9) marks its 16-bit files as bit fields (compression 3)
    // although it stores no masks, and the reader refuses every compression but
    // 0. With the field set to 0 the rows are plain 5:5:5 words.
    if (file[30] == 3) {
        EXPECT_FALSE(Decode(file));
        file[30] = 0;
    }
    Bitmap bmp = Decode(file);
    ASSERT_TRUE(bmp);
    std::vector<uint16_t> expected;
    for (const Rgba& p : pic.pixels) expected.push_back(CvMakeColor(GFX_RGB565, p.r & 0xF8, p.g & 0xF8, p.b & 0xF8));
    EXPECT_EQ(Pixels(*bmp), expected);
}

}  // namespace
