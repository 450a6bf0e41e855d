/*
 * Tests colour packing with CvMakeColor and the CVBITMAP pixel, outline and clone operations. When
 * COLORCORRECT is set, CvMakeColor reads the globals CvColorContrast and CvColorBrightness, so
 * those tests use a fixture that puts both back to 128. Plain bitmaps are built from text rows
 * with FromText and read back with ToText. Run-length records are built by hand with RleRecord,
 * and their pixels are read through a reader registered with CvSetRleHandlers, which a test resets
 * when done.
 */
#include "base/sprites/bitmap/cvbitmap.h"

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Restores the colour correction after each test.
class ColourTest : public ::testing::Test {
protected:
    // 128 for both is the neutral setting, under which correction changes nothing, as the last
    // conversion case shows.
    void TearDown() override
    {
        CvColorContrast = 128;
        CvColorBrightness = 128;
    }
};

struct ColourCase {
    uint32_t flags;
    int r, g, b;
    uint16_t expected;
};

TEST_F(ColourTest, ConversionsByFlags)
{
    // 5:6:5 keeps the top 5, 6 and 5 bits, 5:5:5 the top 5 of each and 4:4:4 the top 4, so (0x12,
    // 0x34, 0x56) packs to 0x0135 in 4:4:4. Grey is (r + 2g + b) / 4, so red 255 gives 63, which
    // is 0x39E7 in 5:6:5. Without a format bit the result is 0.
    const ColourCase cases[] = {
        {GFX_RGB565, 255, 0, 255, 0xF81F},  // the colour key
        {GFX_RGB565, 255, 255, 255, 0xFFFF},
        {GFX_RGB555, 255, 255, 255, 0x7FFF},
        {GFX_RGB444, 255, 255, 255, 0x0FFF},
        {0, 255, 255, 255, 0},  // no format bit
        {GRAYSCALE, 255, 255, 255, 0},
        {GFX_RGB565, 0x12, 0x34, 0x56, ((0x12 & 0xF8) << 8) | ((0x34 & 0xFC) << 3) | (0x56 >> 3)},
        {GFX_RGB555, 0x12, 0x34, 0x56, ((0x12 & 0xF8) << 7) | ((0x34 & 0xF8) << 2) | (0x56 >> 3)},
        {GFX_RGB444, 0x12, 0x34, 0x56, 0x0135},
        {GFX_RGB565 | GFX_RGB444, 255, 255, 255, 0xFFFF},  // 5:6:5 wins
        {GFX_RGB555 | GFX_RGB444, 255, 255, 255, 0x7FFF},  // then 5:5:5
        {GFX_RGB565 | GRAYSCALE, 255, 0, 0, 0x39E7},        // grey 63
        {GFX_RGB565 | GFX_INVERT, 255, 255, 255, 0},
        {GFX_RGB565 | GFX_INVERT, 0, 0, 0, 0xFFFF},
        {GFX_RGB565 | GFX_NORED, 255, 255, 255, 0x07FF},
        {GFX_RGB565 | GFX_NOGREEN, 255, 255, 255, 0xF81F},
        {GFX_RGB565 | GFX_NOBLUE, 255, 255, 255, 0xFFE0},
        // Inversion before channel removal before grey: (0, 255, 255) without
        // blue is (0, 255, 0), grey (0 + 510 + 0) / 4 = 127.
        {GFX_RGB565 | GFX_INVERT | GFX_NOBLUE | GRAYSCALE, 255, 0, 0, 0x7BEF},
        // Flags that do not touch colours stay out of the way.
        {GFX_RGB565 | FLIPHORZ | FLIPVERT, 255, 0, 255, 0xF81F},
        // Neutral correction changes nothing.
        {GFX_RGB565 | COLORCORRECT, 37, 100, 200, ((37 & 0xF8) << 8) | ((100 & 0xFC) << 3) | (200 >> 3)},
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(CvMakeColor(c.flags, c.r, c.g, c.b), c.expected)
            << std::hex << "flags 0x" << c.flags << " rgb " << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(ColourTest, ColourCorrectionGainTruncatesTowardZeroAndClamps)
{
    CvColorContrast = 170;
    CvColorBrightness = 128;
    // (37 - 128) * 170 / 128 = -120.86 -> -120; + 128 = 8.
    EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 37, 37, 37), 0x0841);
    // Without the flag the globals do not matter.
    EXPECT_EQ(CvMakeColor(GFX_RGB565, 37, 37, 37), 0x2124);
    // 255 -> (127 * 170 / 128) + 128 = 296 -> 255; 0 -> -170 + 128 -> 0.
    EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 255, 0, 255), 0xF81F);
    // 240 gives (112 * 170 / 128) + 128 = 276, clamped to 255, and 8 gives (-120 * 170 / 128) +
    // 128 = -31, clamped to 0: pure red 0xF800.
    EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 240, 0, 8), 0xF800);

    CvColorContrast = 128;
    CvColorBrightness = 160;  // a level only: +32
    EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 0, 32, 64), CvMakeColor(GFX_RGB565, 32, 64, 96));
}

// The key and colours next to it, such as (248, 8, 248), pass through unchanged whatever the
// contrast and brightness.
TEST_F(ColourTest, NearKeyColoursSurviveAnyCorrection)
{
    const int settings[][2] = {{0, 0}, {170, 128}, {255, 255}, {64, 20}};
    for (const auto& s : settings) {
        CvColorContrast = s[0];
        CvColorBrightness = s[1];
        EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 255, 0, 255), CV_COLORKEY);
        EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 248, 8, 248), CvMakeColor(GFX_RGB565, 248, 8, 248));
    }
    // Just outside the key's neighbourhood the correction applies.
    CvColorContrast = 0;
    // Contrast 0 and brightness 0 send every channel to (v - 128) * 0 / 128 + 0 = 0, so red 247 or
    // green 9 is already outside the key's neighbourhood and turns black.
    CvColorBrightness = 0;
    EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 247, 0, 255), 0);
    EXPECT_EQ(CvMakeColor(GFX_RGB565 | COLORCORRECT, 255, 9, 255), 0);
}

// A plain bitmap from rows of text: '.' is the key, any other letter a pixel of
// value 1.
std::unique_ptr<CVBITMAP> FromText(const std::vector<std::string>& rows)
{
    auto bmp = std::make_unique<CVBITMAP>();
    bmp->Height = static_cast<int32_t>(rows.size());
    // Every row is taken to be as long as rows[0].
    bmp->Width = static_cast<int32_t>(rows[0].size());
    bmp->pPixels = new uint16_t[bmp->Width * bmp->Height];
    for (int y = 0; y < bmp->Height; ++y)
        for (int x = 0; x < bmp->Width; ++x) bmp->pPixels[y * bmp->Width + x] = rows[y][x] == '.' ? CV_COLORKEY : 1;
    return bmp;
}

// '.' key, 'o' outline colour 7, '#' the original pixel 1.
std::vector<std::string> ToText(const CVBITMAP& bmp)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bmp.Height; ++y) {
        std::string row;
        for (int x = 0; x < bmp.Width; ++x) {
            uint16_t p = bmp.pPixels[y * bmp.Width + x];
            // Any other value shows as '?', so a stray colour makes the comparison fail visibly.
            row += p == CV_COLORKEY ? '.' : p == 7 ? 'o' : p == 1 ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct OutlineCase {
    const char* name;
    bool eight;
    std::vector<std::string> in, out;
};

// Outline8 paints colour 7 on key pixels that touch an opaque pixel in any of eight directions,
// Outline4 only in the four straight ones; in both cases pAlpha is null afterwards.
TEST(BitmapTest, OutlineAroundOpaqueShapes)
{
    const OutlineCase cases[] = {
        {"all key", true, {"...", "..."}, {"...", "..."}},
        {"single pixel, eight", true, {".....", ".....", "..#..", ".....", "....."},
         {".....", ".ooo.", ".o#o.", ".ooo.", "....."}},
        {"single pixel, four", false, {".....", ".....", "..#..", ".....", "....."},
         {".....", "..o..", ".o#o.", "..o..", "....."}},
        // The outside counts as key: a pixel in the corner outlines inwards only.
        {"corner, eight", true, {"#..", "...", "..."}, {"#o.", "oo.", "..."}},
        {"corner, four", false, {"#..", "...", "..."}, {"#o.", "o..", "..."}},
        {"all opaque", true, {"##", "##"}, {"##", "##"}},
    };
    for (const OutlineCase& c : cases) {
        auto bmp = FromText(c.in);
        // A zeroed alpha array, present only so the test can see that outlining clears pAlpha.
        bmp->pAlpha = new uint8_t[bmp->Width * bmp->Height]();
        if (c.eight)
            bmp->Outline8(7);
        else
            bmp->Outline4(7);
        EXPECT_EQ(ToText(*bmp), c.out) << c.name;
        EXPECT_EQ(bmp->pAlpha, nullptr) << c.name;
    }
}

TEST(BitmapTest, PixelAccessIsRowByRowFromTheTop)
{
    auto bmp = FromText({"...", "..."});
    bmp->SetPixel(2, 1, 0x1234);
    EXPECT_EQ(bmp->pPixels[1 * 3 + 2], 0x1234);
    EXPECT_EQ(bmp->GetPixel(2, 1), 0x1234);
    EXPECT_EQ(bmp->GetPixel(0, 0), CV_COLORKEY);
}

// Clone copies pixels, alpha and flags into new arrays; a later change to the source does not
// reach the copy, and a bitmap without alpha clones to one without.
TEST(BitmapTest, ClonePlainCopiesPixelsAndOpacity)
{
    auto bmp = FromText({"#.#", ".#."});
    bmp->pAlpha = new uint8_t[6]{0, 32, 16, 8, 4, 2};
    bmp->Flags = 0x1234;
    std::unique_ptr<CVBITMAP> copy(bmp->Clone());
    ASSERT_NE(copy->pPixels, bmp->pPixels);
    ASSERT_NE(copy->pAlpha, bmp->pAlpha);
    EXPECT_EQ(copy->Width, 3);
    EXPECT_EQ(copy->Height, 2);
    EXPECT_EQ(copy->Flags, 0x1234u);
    EXPECT_EQ(ToText(*copy), ToText(*bmp));
    EXPECT_EQ(std::memcmp(copy->pAlpha, bmp->pAlpha, 6), 0);
    bmp->SetPixel(0, 0, 7);
    EXPECT_EQ(copy->GetPixel(0, 0), 1);  // independent

    auto noAlpha = FromText({"#"});
    std::unique_ptr<CVBITMAP> copy2(noAlpha->Clone());
    EXPECT_EQ(copy2->pAlpha, nullptr);
}

// A run-length record as the run-length reader builds it: an odd-sized body
// and a row table of one entry per file row.
std::unique_ptr<CVBITMAP> RleRecord(bool doubled)
{
    auto bmp = std::make_unique<CVBITMAP>();
    bmp->Flags = GFX_RLE | GFX_RLEALPHA | (doubled ? GFX_DOUBLE : 0);
    const int rows = 3;
    bmp->Width = doubled ? 8 : 4;
    bmp->Height = doubled ? rows * 2 : rows;
    bmp->nPalette = 2;
    // 13 body bytes fit in the 7 uint16_t allocated (14 bytes); the odd size lets the test compare
    // exactly nRleSize bytes rather than Width * Height pixels.
    bmp->nRleSize = 13;
    bmp->pPixels = new uint16_t[7]();
    auto* body = reinterpret_cast<uint8_t*>(bmp->pPixels);
    for (int i = 0; i < 13; ++i) body[i] = static_cast<uint8_t>(i * 3 + 1);
    // One offset per file row: 3 entries even when GFX_DOUBLE doubles Height to 6, and RleRowCount
    // must report 3.
    bmp->pRowOffsets = new int32_t[rows]{6, 8, 10};
    return bmp;
}

TEST(BitmapTest, CloneRunLengthCopiesBodyAndRowTableByTheirSizes)
{
    for (bool doubled : {false, true}) {
        auto bmp = RleRecord(doubled);
        std::unique_ptr<CVBITMAP> copy(bmp->Clone());
        ASSERT_NE(copy->pPixels, bmp->pPixels);
        ASSERT_NE(copy->pRowOffsets, bmp->pRowOffsets);
        EXPECT_EQ(copy->Flags, bmp->Flags);
        EXPECT_EQ(copy->nPalette, 2);
        EXPECT_EQ(copy->nRleSize, 13u);
        EXPECT_EQ(copy->Width, bmp->Width);
        EXPECT_EQ(copy->Height, bmp->Height);
        EXPECT_EQ(std::memcmp(copy->pPixels, bmp->pPixels, 13), 0);
        ASSERT_EQ(copy->RleRowCount(), 3);
        EXPECT_EQ(std::memcmp(copy->pRowOffsets, bmp->pRowOffsets, 3 * sizeof(int32_t)), 0);
        EXPECT_EQ(copy->pAlpha, nullptr);
    }
}

// Folds the row offset and x into the value so the test can tell which row entry was read: row 1
// has offset 8, so (3, 1) reads 8 * 100 + 3 = 803.
uint16_t FakeRlePixel(const CVBITMAP* bmp, int x, int y)
{
    return static_cast<uint16_t>(bmp->pRowOffsets[y] * 100 + x);
}

TEST(BitmapTest, RunLengthPixelsAreReadByTheRegisteredReaderAndNeverWritten)
{
    dmtest::ReportCapture capture;
    auto bmp = RleRecord(false);
    CVRLEHANDLERS handlers;
    handlers.getPixel = FakeRlePixel;
    CvSetRleHandlers(handlers);
    EXPECT_EQ(bmp->GetPixel(3, 1), 803);
    // Unregisters the reader so no later test sees it and the last check below runs without one.
    CvSetRleHandlers(CVRLEHANDLERS{});

    // Writing a run-length pixel is fatal and raises exactly one report box.
    DM_EXPECT_FATAL(bmp->SetPixel(0, 0, 1), 1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_NE(capture.Boxes()[0].text.find(L"\n\n0\n"), std::wstring::npos);
    // Without a registered reader a run-length pixel cannot be read.
    DM_EXPECT_FATAL(bmp->GetPixel(0, 0), 1);
}

TEST(BitmapTest, OutliningARunLengthBitmapIsRefused)
{
    dmtest::ReportCapture capture;
    auto bmp = RleRecord(false);
    // Outlining is refused, and the record's body size stays at 13.
    DM_EXPECT_FATAL(bmp->Outline8(7), 1);
    EXPECT_EQ(bmp->nRleSize, 13u);
}

}  // namespace
