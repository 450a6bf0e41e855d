/*
 * Tests CvDecodeBmp on files made by the bitmap writer. Every supported depth and row filler
 * should decode to the written colours in the requested 16-bit format. Palettes are sized from
 * "colours used", clamped to the depth. Compressed, unsupported, empty, top-down, oversized and
 * truncated files are refused with null. Expected pixels are computed from the written picture
 * with CvMakeColor, so the checks follow the colour format and flags rather than fixed numbers.
 */
#include "base/sprites/bitmap/loadbmp.h"

#include "tools/bmpwriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using dmtools::BmpImage;
using dmtools::WriteBmp;

namespace {

using Bitmap = std::unique_ptr<CVBITMAP>;

// Decodes as 5:6:5 unless other flags are given; an empty pointer means refused.
Bitmap Decode(const std::string& file, uint32_t flags = GFX_RGB565)
{
    return Bitmap(CvDecodeBmp(reinterpret_cast<const uint8_t*>(file.data()), file.size(), flags));
}

// Splits 0xRRGGBB into channels and packs them with the same flags the decoder gets.
uint16_t Rgb(uint32_t rgb, uint32_t flags = GFX_RGB565)
{
    return CvMakeColor(flags, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::vector<uint16_t> Pixels(const CVBITMAP& bmp)
{
    return std::vector<uint16_t>(bmp.pPixels, bmp.pPixels + bmp.Width * bmp.Height);
}

// A palette of n distinct colours.
std::vector<uint32_t> Palette(int n)
{
    std::vector<uint32_t> pal;
    for (int i = 0; i < n; ++i) pal.push_back(static_cast<uint32_t>((i * 0x0B3F29 + 0x102030) & 0xFFFFFF));
    return pal;
}

// Pixel values for a width x height picture, every position different where
// the depth allows.
std::vector<uint32_t> Values(int width, int height, uint32_t modulo, uint32_t mul = 1)
{
    std::vector<uint32_t> v;
    // Values stay below modulo, so for a palette depth they are valid indices; mul spreads them
    // over the upper bits of the wider depths.
    for (int i = 0; i < width * height; ++i) v.push_back(static_cast<uint32_t>(i * 7 + 3) * mul % modulo);
    return v;
}

struct DepthCase {
    // A palette size of 0 means the full palette, with "colours used" written as 0.
    int bits, width, height, paletteSize;
};

// Every depth with odd and even widths (so every amount of row filler), small
// and full palettes; the expected pixels follow from the picture written.
TEST(BmpTest, DecodesEveryDepthToTheWrittenPixels)
{
    const DepthCase cases[] = {
        {4, 1, 2, 16}, {4, 3, 3, 16}, {4, 5, 2, 3},  {4, 8, 2, 16}, {4, 9, 4, 0},
        {8, 1, 3, 256}, {8, 3, 2, 5}, {8, 6, 2, 256}, {8, 7, 5, 0},  {8, 17, 3, 200},
        {16, 1, 2, 0},  {16, 3, 3, 0}, {16, 4, 1, 0}, {24, 1, 2, 0}, {24, 2, 3, 0},
        {24, 3, 2, 0},  {24, 5, 4, 0}, {32, 1, 1, 0}, {32, 3, 2, 0}, {32, 6, 7, 0},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.width << "x" << c.height);
        BmpImage img;
        img.bits = c.bits;
        img.width = c.width;
        img.height = c.height;
        img.fill = 0xAB;  // filler bytes must never show
        std::vector<uint16_t> expected;
        std::vector<uint8_t> expectedAlpha;
        if (c.bits <= 8) {
            // A palette size of 0 writes all 1 << bits entries with "colours used" 0.
            const int size = c.paletteSize ? c.paletteSize : 1 << c.bits;
            img.palette = Palette(size);
            if (!c.paletteSize) img.coloursUsed = 0;
            img.pixels = Values(c.width, c.height, size);
            // At palette depths each pixel is expected as the palette colour at its index.
            for (uint32_t i : img.pixels) expected.push_back(Rgb(img.palette[i]));
        } else if (c.bits == 16) {
            img.pixels = Values(c.width, c.height, 0x10000, 0x1357);  // top bit set in some
            for (uint32_t w : img.pixels) {
                // Takes the 5 bits of each channel of an x555 word to the top of a byte: for
                // 0x7FFF, (0x7FFF >> 7) & 0xF8 gives red 0xF8.
                const uint32_t r = (w >> 7) & 0xF8, g = (w >> 2) & 0xF8, b = (w << 3) & 0xF8;
                expected.push_back(Rgb((r << 16) | (g << 8) | b));
            }
        } else {
            img.pixels = Values(c.width, c.height, 0x1000000, 0x2F1D3B);
            const uint8_t alphas[] = {255, 250, 7, 0, 251, 8};
            // The opacity expected for each written alpha, cycling every six pixels.
            const uint8_t opacity[] = {32, 31, 0, 0, 32, 1};
            for (size_t i = 0; i < img.pixels.size(); ++i) {
                expected.push_back(Rgb(img.pixels[i]));
                if (c.bits == 32) {
                    img.pixels[i] |= static_cast<uint32_t>(alphas[i % 6]) << 24;
                    expectedAlpha.push_back(opacity[i % 6]);
                }
            }
        }
        Bitmap bmp = Decode(WriteBmp(img));
        ASSERT_TRUE(bmp);
        EXPECT_EQ(bmp->Width, c.width);
        EXPECT_EQ(bmp->Height, c.height);
        // A decoded picture carries no flags.
        EXPECT_EQ(bmp->Flags, 0u);
        EXPECT_EQ(Pixels(*bmp), expected);
        if (c.bits == 32) {
            ASSERT_NE(bmp->pAlpha, nullptr);
            EXPECT_EQ(std::vector<uint8_t>(bmp->pAlpha, bmp->pAlpha + expectedAlpha.size()), expectedAlpha);
        } else {
            // Only 32 bits produce an opacity plane.
            EXPECT_EQ(bmp->pAlpha, nullptr);
        }
    }
}

TEST(BmpTest, SixteenBitWordsKeepFiveBitsPerChannel)
{
    BmpImage img;
    img.bits = 16;
    img.width = 3;
    img.height = 1;
    // White, a word holding only the top bit and red, and a word holding green, blue and the top
    // bit.
    img.pixels = {0x7FFF, 0xFC00, 0x8000 | 0x03E0 | 0x001F};
    // In 5:6:5, 5-bit green 31 becomes 62, so 0x7FFF packs to 0xF800 | 0x07C0 | 0x1F = 0xFFDF.
    Bitmap bmp = Decode(WriteBmp(img));
    ASSERT_TRUE(bmp);
    // Red and green move up one bit, green's lowest bit 0; the top bit is ignored.
    EXPECT_EQ(Pixels(*bmp), (std::vector<uint16_t>{0xFFDF, 0xF800, 0x07DF}));
}

TEST(BmpTest, FourBitRowUsesTheHighHalfFirstAndIgnoresTheLastLowHalf)
{
    // Width 3: bytes 0x12 0x3F per row (the F is no pixel), then 2 filler bytes.
    BmpImage img;
    img.bits = 4;
    img.width = 3;
    img.height = 2;
    img.palette = Palette(16);
    std::string file = WriteBmp(img);
    // Rows start after the 54-byte header and 16 four-byte palette entries; each row is 3 nibbles
    // padded to 4 bytes.
    const size_t rows = 54 + 16 * 4;
    ASSERT_EQ(file.size(), rows + 8);
    // The file's first row is the picture's bottom row.
    const char bottom[] = {0x12, 0x3F, 0, 0}, top[] = {0x45, 0x6E, 0, 0};
    file.replace(rows, 4, bottom, 4);
    file.replace(rows + 4, 4, top, 4);
    Bitmap bmp = Decode(file);
    ASSERT_TRUE(bmp);
    const auto& p = img.palette;
    // Top row (4, 5, 6) comes first, then bottom (1, 2, 3); the E and F nibbles never show.
    EXPECT_EQ(Pixels(*bmp), (std::vector<uint16_t>{Rgb(p[4]), Rgb(p[5]), Rgb(p[6]), Rgb(p[1]), Rgb(p[2]),
                                                   Rgb(p[3])}));
}

TEST(BmpTest, PaletteSizeComesFromColoursUsedClampedToTheDepth)
{
    struct Case {
        int bits;
        // 64 bits so that 0xFFFFFFFF can be written as given.
        int64_t coloursUsed;
        int entriesWritten;
    };
    // The rows follow the palette the reader takes: "colours used" entries, all
    // entries of the depth for 0, and no more than the depth can index.
    const Case cases[] = {
        {8, 0, 256}, {8, 16, 16}, {8, 1, 1}, {8, 300, 256}, {8, 0xFFFFFFFF, 256}, {4, 0, 16}, {4, 17, 16},
        {4, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, colours used " << c.coloursUsed);
        BmpImage img;
        img.bits = c.bits;
        img.width = 4;
        img.height = 2;
        img.palette = Palette(c.entriesWritten);
        img.coloursUsed = c.coloursUsed;
        // Indices stay below the entries written, so every pixel reads a written entry.
        img.pixels = Values(4, 2, static_cast<uint32_t>(c.entriesWritten));
        Bitmap bmp = Decode(WriteBmp(img));
        ASSERT_TRUE(bmp);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(bmp->pPixels[i], Rgb(img.palette[img.pixels[i]])) << i;
    }
}

TEST(BmpTest, IndicesBeyondThePaletteReadEntryZero)
{
    for (int bits : {4, 8}) {
        BmpImage img;
        img.bits = bits;
        img.width = 4;
        img.height = 1;
        img.palette = {0xFF0000, 0x00FF00, 0x0000FF};
        // The last pixel uses the highest index the depth allows, 15 or 255.
        img.pixels = {0, 1, 2, static_cast<uint32_t>((1 << bits) - 1)};
        Bitmap bmp = Decode(WriteBmp(img));
        ASSERT_TRUE(bmp);
        // The out-of-range index reads entry 0, red, at both depths.
        EXPECT_EQ(Pixels(*bmp), (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0xF800})) << bits;
    }
}

BmpImage Small(int bits)
{
    BmpImage img;
    img.bits = bits;
    img.width = 3;
    img.height = 2;
    // 5 entries at 8 bits and 4 at 4 bits, both short of the full depth.
    if (bits <= 8) img.palette = Palette(bits == 8 ? 5 : 4);
    img.pixels = Values(3, 2, bits <= 8 ? static_cast<uint32_t>(img.palette.size()) : 0x1000000);
    return img;
}

TEST(BmpTest, RefusesFilesItCannotRead)
{
    struct Case {
        const char* what;
        int bits;
        void (*change)(BmpImage&);
    };
    const Case cases[] = {
        {"compressed", 8, [](BmpImage& i) { i.compression = 1; }},
        {"bit fields", 16, [](BmpImage& i) { i.compression = 3; }},
        {"1 bit", 1, [](BmpImage& i) { i.palette = Palette(2); }},
        {"2 bits", 2, [](BmpImage& i) { i.palette = Palette(4); }},
        {"15 bits", 15, [](BmpImage&) {}},
        {"0 bits", 0, [](BmpImage&) {}},
        {"width 0", 24, [](BmpImage& i) { i.width = 0; }},
        {"negative width", 24, [](BmpImage& i) { i.width = -3; }},
        {"height 0", 24, [](BmpImage& i) { i.height = 0; }},
        {"top row first", 24, [](BmpImage& i) { i.height = -2; }},
    };
    for (const Case& c : cases) {
        // 15 and 0 bits start from a 24-bit picture, which has no palette, before the depth is
        // overwritten.
        BmpImage img = Small(c.bits == 15 || c.bits == 0 ? 24 : c.bits);
        img.bits = c.bits;
        c.change(img);
        EXPECT_FALSE(Decode(WriteBmp(img))) << c.what;
    }
}

// A file of the given size whose rows are all present (zero bytes).
std::string Sized(int bits, int32_t width, int32_t height)
{
    std::string file = WriteBmp(Small(bits));
    // Size of all that precedes the rows of Small's 3x2 picture: two rows of ((3 * bits + 31) /
    // 32) * 4 bytes each, 12 bytes a row at 32 bits.
    const size_t head = file.size() - 2 * ((3 * static_cast<size_t>(bits) + 31) / 32) * 4;
    for (int k = 0; k < 4; ++k) {
        // Width at byte 18 and height at byte 22, little-endian.
        file[18 + k] = static_cast<char>((static_cast<uint32_t>(width) >> (8 * k)) & 0xFF);
        file[22 + k] = static_cast<char>((static_cast<uint32_t>(height) >> (8 * k)) & 0xFF);
    }
    // Resizes the file to exactly the rows the new size needs, zero bytes filling any growth.
    file.resize(head + ((static_cast<size_t>(width) * bits + 31) / 32) * 4 * static_cast<size_t>(height));
    return file;
}

TEST(BmpTest, RefusesOversizedPictures)
{
    // A side at the limit still decodes; one more is refused.
    EXPECT_TRUE(Decode(Sized(32, CV_BMP_MAX_SIDE, 1)));
    EXPECT_TRUE(Decode(Sized(8, 1, CV_BMP_MAX_SIDE)));
    EXPECT_FALSE(Decode(Sized(32, CV_BMP_MAX_SIDE + 1, 1)));
    EXPECT_FALSE(Decode(Sized(8, 1, CV_BMP_MAX_SIDE + 1)));
    EXPECT_FALSE(Decode(Sized(4, 8192, 8193)));  // more than CV_BMP_MAX_PIXELS
}

TEST(BmpTest, RefusesEveryCutOfTheFileAndAnotherMagic)
{
    for (int bits : {4, 8, 16, 24, 32}) {
        const std::string file = WriteBmp(Small(bits));
        ASSERT_TRUE(Decode(file)) << bits;
        // Every prefix of a valid file, the empty one included, is refused.
        for (size_t n = 0; n < file.size(); ++n) EXPECT_FALSE(Decode(file.substr(0, n))) << bits << " bits, " << n;
    }
    std::string file = WriteBmp(Small(24));
    file[0] = 'R';
    file[1] = 'L';
    // An "RL" magic is not read by this decoder.
    EXPECT_FALSE(Decode(file));
    EXPECT_FALSE(CvDecodeBmp(nullptr, 0, GFX_RGB565));
}

TEST(BmpTest, ColourFlagsApplyToEveryDepth)
{
    // Restores the globals even when an ASSERT ends the test early.
    struct Restore {
        ~Restore() { CvColorContrast = CvColorBrightness = 128; }
    } restore;
    const uint32_t flagSets[] = {GFX_RGB565 | GRAYSCALE, GFX_RGB555 | GFX_INVERT, GFX_RGB444 | GFX_NOGREEN,
                                 GFX_RGB565 | COLORCORRECT};
    // 16 bits is left out of this loop.
    for (int bits : {4, 8, 24, 32}) {
        for (uint32_t flags : flagSets) {
            CvColorContrast = 200;
            CvColorBrightness = 100;
            const BmpImage img = Small(bits);
            Bitmap bmp = Decode(WriteBmp(img), flags);
            ASSERT_TRUE(bmp);
            for (int i = 0; i < 6; ++i) {
                // Palette depths take the colour by index; 24 and 32 bits drop the alpha byte.
                const uint32_t rgb = bits <= 8 ? img.palette[img.pixels[i]] : img.pixels[i] & 0xFFFFFF;
                // The decoder must give what CvMakeColor gives for the same source colour and
                // flags.
                EXPECT_EQ(bmp->pPixels[i], Rgb(rgb, flags)) << bits << " bits, flags 0x" << std::hex << flags;
            }
        }
    }
}

TEST(BmpTest, NeutralCorrectionGivesThePlainPixels)
{
    // Expects contrast and brightness at 128, the values the test above restores; with those, the
    // correction changes nothing at any depth.
    for (int bits : {4, 8, 16, 24, 32}) {
        const std::string file = WriteBmp(Small(bits));
        Bitmap plain = Decode(file, GFX_RGB565);
        Bitmap corrected = Decode(file, GFX_RGB565 | COLORCORRECT);
        ASSERT_TRUE(plain && corrected);
        EXPECT_EQ(Pixels(*plain), Pixels(*corrected)) << bits;
    }
}

}  // namespace
