/*
 * Tests the RLE picture loader and blitter on files built by the writer tools. CvRleLoad either
 * decodes a byte buffer into a CVBITMAP, whose row offsets and flags the tests inspect, or refuses
 * it. CvRleGetPixel reads pixels back, and CvRleDrawPhase draws rows of the picture into a 16-bit
 * target through a clip. Pictures are palette indexes with -1 for a clear pixel. Expected gives
 * what drawing shows, and ReadBack gives what the pixel reader answers; the two differ for short
 * clear stretches. Drawing tests compare whole targets, split clips and single pixels for each
 * flag combination, and count warning boxes for combinations that have no blitter.
 */
#include "modules/rle/rle.h"

#include "base/core/cvpixelops.h"
#include "base/libc/cverror.h"
#include "base/sprites/bitmap/cvbitmapfile.h"
#include "tests/support/testsupport.h"
#include "tools/rlewriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using dmtools::AssembleRle;
using dmtools::RlePicture;
using dmtools::WriteRle;

// These draw flag bits are the values the blit tests pass to CvRleDrawPhase; kGrabCenter sets two
// bits together.
constexpr uint32_t kAlphaLayer = 0x1;
constexpr uint32_t kAlphaPixel = 0x2;
constexpr uint32_t kAlphaSemi = 0x4;
constexpr uint32_t kTransColor = 0x10;
constexpr uint32_t kLighten = 0x1000;
constexpr uint32_t kDarken = 0x2000;
constexpr uint32_t kDynamic = 0x4000;
constexpr uint32_t kGrabCenter = 0xC000000;

std::unique_ptr<CVBITMAP> Load(const std::string& file, uint32_t flags = 0)
{
    // A null result means CvRleLoad refused the buffer, so an empty pointer is how the tests
    // detect a refusal.
    return std::unique_ptr<CVBITMAP>(
        CvRleLoad(reinterpret_cast<const uint8_t*>(file.data()), file.size(), flags));
}

// A picture with every kind of code: long runs (cut at 255, rows longer than 254
// bytes), clear runs, isolated clear pixels, colours 0, 254 and 255 that need runs.
RlePicture Sample(int width = 300, int height = 6)
{
    RlePicture pic;
    pic.width = width;
    pic.height = height;
    // Each palette entry is distinct: index i maps to i * 0x0101 + 3, so index 2 is 0x0205.
    for (int i = 0; i < 256; ++i) pic.palette.push_back(static_cast<uint16_t>(i * 0x0101 + 3));
    pic.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int v;
            // Row 0 holds 280 pixels of colour 7 and then 20 clear pixels. Row 1 makes every third
            // pixel clear.
            if (y == 0) v = x < 280 ? 7 : -1;                      // a run longer than 255
            else if (y == 1) v = (x % 3 == 0) ? -1 : (x * 7) % 256;  // isolated clear pixels, single codes
            else if (y == 2) v = x < 20 ? -1 : (x < 40 ? 254 : 255);  // clear run, colours needing runs
            else if (y == 3) v = (x / 5) % 2 ? 0 : 1;                // colour 0 in runs
            else v = (x + y) % 256;
            pic.pixels[static_cast<size_t>(y) * width + x] = v;
        }
    }
    return pic;
}

// The colour drawn at (x, y): the key for a clear pixel.
uint16_t Expected(const RlePicture& pic, int x, int y)
{
    int v = pic.pixels[static_cast<size_t>(y) * pic.width + x];
    // A clear pixel shows as the colour key, meaning the target is left untouched.
    return v < 0 ? CV_COLORKEY : pic.palette[v];
}

// What the pixel reader answers at (x, y): clear pixels that the writer encodes
// as code 0 (clear stretches shorter than 3, also the short rest of a long one
// cut at 255) read as palette colour 0.
uint16_t ReadBack(const RlePicture& pic, int x, int y)
{
    // Worked case: a clear stretch of 257 pixels is written as a 255-pixel run plus a 2-pixel
    // rest. The first 255 pixels read as the key, and the last 2 read as palette[0].
    const int* row = pic.pixels.data() + static_cast<size_t>(y) * pic.width;
    if (row[x] >= 0) return pic.palette[row[x]];
    int start = x;
    while (start > 0 && row[start - 1] < 0) --start;
    int end = x;
    while (end < pic.width && row[end] < 0) ++end;
    int chunkStart = start;
    while (end - chunkStart >= 3 && x >= chunkStart + 255) chunkStart += 255;
    const int chunk = std::min(255, end - chunkStart);
    // Chunks shorter than 3 were written as single code-0 pixels.
    return chunk >= 3 ? CV_COLORKEY : pic.palette[0];
}

TEST(RleLoad, DecodesEveryPixelOfThePicture)
{
    RlePicture pic = Sample();
    auto bmp = Load(WriteRle(pic));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->Width, 300);
    EXPECT_EQ(bmp->Height, 6);
    // No load flags were given, so the bitmap has only GFX_RLE and no separate alpha plane.
    EXPECT_EQ(bmp->Flags, GFX_RLE);
    EXPECT_EQ(bmp->nPalette, 256);
    EXPECT_EQ(bmp->pAlpha, nullptr);
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) ASSERT_EQ(CvRleGetPixel(bmp.get(), x, y), ReadBack(pic, x, y)) << x << "," << y;
}

TEST(RleLoad, IsolatedClearPixelReadsAsPaletteColourZero)
{
    // Code 0 is a clear pixel when drawn, but the pixel reader has always answered
    // palette colour 0 for it (so it hit-tests as a hit); only runs read as the key.
    std::string file = AssembleRle(0, 3, 1, {0x1234, 0x5678}, {}, {std::string("\x00\x01", 2) + "\xFF\x01"});
    // The row is code 0, then colour 1, then 0xFF with a count of 1. That last pair is a clear run
    // of one pixel, so pixel 2 reads as the key even though the run is short.
    auto bmp = Load(file);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(CvRleGetPixel(bmp.get(), 0, 0), 0x1234);
    EXPECT_EQ(CvRleGetPixel(bmp.get(), 1, 0), 0x5678);
    EXPECT_EQ(CvRleGetPixel(bmp.get(), 2, 0), CV_COLORKEY);
}

TEST(RleLoad, EscapedRowLengthIsBigEndian)
{
    // 258 single codes of colour 1: the table entry is 255, 1, 2.
    std::string row(258, '\x01');
    std::string file = AssembleRle(0, 258, 2, {0, 0xABCD}, {}, {row, row});
    // The row table starts at byte 16, after the 12-byte header and the 2-entry palette of 4
    // bytes. 258 is 0x0102, so it is stored escaped as 255 followed by the high byte and then the
    // low byte.
    ASSERT_EQ(static_cast<uint8_t>(file[16]), 255);
    ASSERT_EQ(static_cast<uint8_t>(file[17]), 1);
    ASSERT_EQ(static_cast<uint8_t>(file[18]), 2);
    auto bmp = Load(file);
    ASSERT_TRUE(bmp);
    // Offsets count from the end of the header: 4 palette bytes plus the 6 bytes of two 3-byte
    // escaped entries. Row 1 starts 258 bytes later.
    EXPECT_EQ(bmp->pRowOffsets[0], 4 + 6);
    EXPECT_EQ(bmp->pRowOffsets[1], 4 + 6 + 258);
    EXPECT_EQ(CvRleGetPixel(bmp.get(), 257, 1), 0xABCD);
}

TEST(RleLoad, AlphaPaletteMovesEveryRowOffset)
{
    std::string plain = AssembleRle(0, 2, 2, {1, 2, 3}, {}, {"\x01\x02", "\x02\x01"});
    // The alpha file adds one opacity byte for each of its 3 palette entries.
    std::string alpha = AssembleRle(1, 2, 2, {1, 2, 3}, {32, 16, 0}, {"\x01\x02", "\x02\x01"});
    auto a = Load(plain);
    auto b = Load(alpha);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->Flags, GFX_RLE | GFX_RLEALPHA);
    // Those 3 opacity bytes sit before every row, so each offset moves by 3.
    for (int r = 0; r < 2; ++r) EXPECT_EQ(b->pRowOffsets[r], a->pRowOffsets[r] + 3);
    // Pixel 1 of row 0 is colour 2, whose palette value is 3; the reader returns the raw palette
    // value.
    EXPECT_EQ(CvRleGetPixel(b.get(), 1, 0), 3);
}

TEST(RleLoad, DoubleSizeDoublesSidesAndPixels)
{
    RlePicture pic = Sample(40, 3);
    // GFX_RGB565 does not appear in the resulting flags; only RLE and DOUBLE are kept.
    auto bmp = Load(WriteRle(pic), GFX_DOUBLE | GFX_RGB565);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->Flags, GFX_RLE | GFX_DOUBLE);
    EXPECT_EQ(bmp->Width, 80);
    EXPECT_EQ(bmp->Height, 6);
    // The width and height double, but the row table keeps one entry per stored row.
    EXPECT_EQ(bmp->RleRowCount(), 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(CvRleGetPixel(bmp.get(), x, y), ReadBack(pic, x / 2, y / 2));
}

TEST(RleLoad, RefusesMalformedFiles)
{
    const std::vector<uint16_t> pal = {1, 2, 3};
    // The good file has two 4-pixel rows. Row 0 is colours 1 and 2 followed by a clear run of 2.
    // Row 1 is a single run of colour 2 with length 4.
    const std::string good = AssembleRle(0, 4, 2, pal, {}, {"\x01\x02\xFF\x02", "\xFE\x02\x04"});
    ASSERT_TRUE(Load(good));
    struct Case {
        const char* what;
        std::string file;
    };
    std::string badMagic = good;
    // This changes the second magic byte.
    badMagic[1] = 'M';
    const Case cases[] = {
        {"shorter than the header", good.substr(0, 11)},
        {"magic", badMagic},
        {"no width", AssembleRle(0, 0, 1, pal, {}, {""})},
        {"no rows", AssembleRle(0, 4, 0, pal, {}, {})},
        {"palette past the body", AssembleRle(0, 4, 1, pal, {}, {}).substr(0, 12 + 4)},
        {"opacity bytes past the body", AssembleRle(1, 4, 1, pal, {}, {})},
        {"row table cut", good.substr(0, 12 + 6 + 1)},
        {"escaped length cut", AssembleRle(0, 300, 1, pal, {}, {std::string(300, '\x01')}).substr(0, 12 + 6 + 2)},
        {"stream past the body", good.substr(0, good.size() - 1)},
        {"run code cut", AssembleRle(0, 4, 1, pal, {}, {"\x01\x01\x01\xFE"})},
        {"clear run code cut", AssembleRle(0, 4, 1, pal, {}, {"\x01\x01\x01\xFF"})},
        {"single colour outside the palette", AssembleRle(0, 2, 1, pal, {}, {"\x01\x03"})},
        {"run colour outside the palette", AssembleRle(0, 2, 1, pal, {}, {"\xFE\x09\x02"})},
        {"colour with an empty palette", AssembleRle(0, 1, 1, {}, {}, {"\x01"})},
        {"row shorter than the width", AssembleRle(0, 4, 1, pal, {}, {"\x01\x02\x01"})},
        {"row longer than the width", AssembleRle(0, 4, 1, pal, {}, {"\x01\x02\xFF\x03"})},
        {"codes after the width", AssembleRle(0, 2, 1, pal, {}, {"\x01\x02\x01"})},
        {"empty row", AssembleRle(0, 2, 2, pal, {}, {"\x01\x02", ""})},
    };
    // Each case is a good file with one rule broken: the body is cut short, a count is zero, a
    // colour index is out of range, or a row's pixel total does not equal the width.
    for (const Case& c : cases) EXPECT_FALSE(Load(c.file)) << c.what;
    // A null buffer with size 0 is refused as well.
    EXPECT_FALSE(CvRleLoad(nullptr, 0, 0));
}

TEST(RleLoad, ClearOnlyRowsNeedNoPalette)
{
    // Clear runs of 255, 255 and 45 cover the 300 pixels. No colour is used, so an empty palette
    // is accepted.
    auto bmp = Load(AssembleRle(0, 300, 1, {}, {}, {"\xFF\xFF\xFF\x2D"}));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(CvRleGetPixel(bmp.get(), 299, 0), CV_COLORKEY);
    // A lone code 0 with no palette also loads.
    auto zero = Load(AssembleRle(0, 1, 1, {}, {}, {std::string("\x00", 1)}));
    ASSERT_TRUE(zero);
    EXPECT_EQ(CvRleGetPixel(zero.get(), 0, 0), 0);  // no colour 0 to answer: black
}

TEST(RleLoad, ZeroLengthRunsAreAccepted)
{
    // The row holds a colour-1 run of length 0, a clear run of length 0, and then two single
    // colour-1 codes. The zero-length runs add no pixels, and the width of 2 still matches.
    auto bmp = Load(AssembleRle(0, 2, 1, {5, 6}, {}, {std::string("\xFE\x01\x00\xFF\x00\x01\x01", 7)}));
    ASSERT_TRUE(bmp);
    EXPECT_EQ(CvRleGetPixel(bmp.get(), 0, 0), 6);
    EXPECT_EQ(CvRleGetPixel(bmp.get(), 1, 0), 6);
}

TEST(RleLoad, RegisteredWithTheBitmapFiles)
{
    // Registration lets the generic CvDecodeBitmap recognise RLE data. GetPixel and Clone are then
    // expected to agree with the RLE reader.
    CvRleRegister();
    std::string file = WriteRle(Sample(10, 2));
    std::unique_ptr<CVBITMAP> bmp(CvDecodeBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 0));
    ASSERT_TRUE(bmp);
    EXPECT_TRUE(bmp->Flags & GFX_RLE);
    EXPECT_EQ(bmp->GetPixel(3, 1), CvRleGetPixel(bmp.get(), 3, 1));
    std::unique_ptr<CVBITMAP> copy(bmp->Clone());
    EXPECT_EQ(copy->GetPixel(9, 1), bmp->GetPixel(9, 1));
}

TEST(RleFatal, PixelOutsideTheRowAndWritesEndTheProgram)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    auto bmp = Load(WriteRle(Sample(10, 2)));
    ASSERT_TRUE(bmp);
    // The picture is 10 by 2, so x = 10, y = 2 and x = -1 all fall outside it. Any SetPixel call
    // is fatal too.
    DM_EXPECT_FATAL(CvRleGetPixel(bmp.get(), 10, 0), 1);
    DM_EXPECT_FATAL(CvRleGetPixel(bmp.get(), 0, 2), 1);
    DM_EXPECT_FATAL(CvRleGetPixel(bmp.get(), -1, 0), 1);
    DM_EXPECT_FATAL(CvRleSetPixel(bmp.get(), 0, 0), 1);
    ASSERT_GE(capture.Boxes().size(), 4u);
    // The fatal report text contains the failed condition, which shows as false.
    EXPECT_NE(capture.Boxes()[0].text.find(L"false"), std::wstring::npos);
}

TEST(RleFill, WritesCountWords)
{
    std::vector<uint16_t> w(5, 1);
    // The call returns the count it wrote and leaves the words after it untouched.
    EXPECT_EQ(CvFillWords(w.data(), 0xBEEF, 3), 3);
    EXPECT_EQ(w, (std::vector<uint16_t>{0xBEEF, 0xBEEF, 0xBEEF, 1, 1}));
}

// ---------------------------------------------------------------------------
// Drawing

constexpr int kW = 64;
constexpr int kH = 24;
// The background fills every pixel, so any pixel still equal to kBack was not written.
constexpr uint16_t kBack = 0x4208;

struct Target {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(kW * kH, kBack);
    CVPAINTDATA data{16, 2, kW * 2, nullptr, RECT{0, 0, kW, kH}};
    // The paint data is given the vector's buffer after both members are constructed.
    Target() { data.pPixels = pixels.data(); }
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * kW + x]; }
};

CVBLITCLIP ClipOf(int left, int top, int right, int bottom, int ox = 0, int oy = 0)
{
    // The origin offset comes first, then top before left, which is a different order from this
    // helper's arguments.
    return CVBLITCLIP{ox, oy, top, left, right, bottom};
}

RlePicture SmallPicture(bool alpha)
{
    RlePicture pic;
    pic.width = 30;
    pic.height = 5;
    pic.palette = {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFFF};
    if (alpha) pic.alpha = {32, 16, 8, 0, 32};
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            // Columns 0 to 3 and 12 to 16 are clear runs of 4 and 5. The colour changes every 6
            // columns and shifts by one each row.
            int v = (x < 4 || (x >= 12 && x < 17)) ? -1 : 1 + ((x / 6 + y) % 4);
            // The pixel at x = 20 + y is an isolated clear pixel in each row.
            if (x == 20 + y) v = -1;  // an isolated clear pixel in every row
            pic.pixels.push_back(v);
        }
    return pic;
}

TEST(RleBlit, DrawsThePictureAndLeavesClearPixels)
{
    RlePicture pic = SmallPicture(false);
    auto bmp = Load(WriteRle(pic));
    ASSERT_TRUE(bmp);
    Target t;
    uint32_t flags = 0;
    CVBLITCLIP clip = ClipOf(0, 0, kW, kH, -5, -3);
    // The clip origin of (-5, -3) moves the picture from (0, 0) to (5, 3) in the target.
    CvRleDrawPhase(&t.data, bmp.get(), 0, 0, 0, 30, 5, flags, 32, &clip);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int px = x - 5, py = y - 3;
            uint16_t want = kBack;
            if (px >= 0 && px < 30 && py >= 0 && py < 5 && Expected(pic, px, py) != CV_COLORKEY)
                want = Expected(pic, px, py);
            ASSERT_EQ(t.At(x, y), want) << x << "," << y;
        }
    // A plain bitmap leaves the caller's flags as they were.
    EXPECT_EQ(flags, 0u);
}

TEST(RleBlit, ClippedPiecesMakeTheUnclippedPicture)
{
    auto bmp = Load(WriteRle(SmallPicture(false)));
    ASSERT_TRUE(bmp);
    Target whole;
    uint32_t flags = 0;
    CVBLITCLIP all = ClipOf(0, 0, kW, kH);
    // The reference picture is drawn at (7, 2), so its rows 2 to 6 straddle the row-4 split below.
    CvRleDrawPhase(&whole.data, bmp.get(), 0, 7, 2, 30, 5, flags, 32, &all);
    // Every split column, cutting runs, clear runs and single codes alike, and
    // every split row; the pieces drawn side by side equal the whole.
    for (int split = 0; split <= kW; ++split) {
        Target pieces;
        // Together the three clips tile the target: the area left of the split, the area right of
        // it above row 4, and the area right of it from row 4 down.
        CVBLITCLIP a = ClipOf(0, 0, split, kH);
        CVBLITCLIP b = ClipOf(split, 0, kW, 4);
        CVBLITCLIP c = ClipOf(split, 4, kW, kH);
        CvRleDrawPhase(&pieces.data, bmp.get(), 0, 7, 2, 30, 5, flags, 32, &a);
        CvRleDrawPhase(&pieces.data, bmp.get(), 0, 7, 2, 30, 5, flags, 32, &b);
        CvRleDrawPhase(&pieces.data, bmp.get(), 0, 7, 2, 30, 5, flags, 32, &c);
        ASSERT_EQ(pieces.pixels, whole.pixels) << "split at " << split;
    }
    // Nothing outside a narrow clip is written.
    Target narrow;
    // This is a one-pixel clip at (15, 3).
    CVBLITCLIP n = ClipOf(15, 3, 16, 4);
    CvRleDrawPhase(&narrow.data, bmp.get(), 0, 7, 2, 30, 5, flags, 32, &n);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(narrow.At(x, y), (x == 15 && y == 3) ? whole.At(15, 3) : kBack);
}

TEST(RleBlit, GrabBitsAndPhaseRows)
{
    RlePicture pic = SmallPicture(false);
    auto bmp = Load(WriteRle(pic));
    Target t;
    uint32_t flags = kGrabCenter;
    CVBLITCLIP all = ClipOf(0, 0, kW, kH);
    // Phase of 2 rows starting at bitmap row 2, centred on (30, 10).
    CvRleDrawPhase(&t.data, bmp.get(), 2, 30, 10, 30, 2, flags, 32, &all);
    // With centre grab, a phase 30 wide and 2 high placed at (30, 10) has its top-left corner at
    // (15, 9). Picture row 2 therefore lands on target row 9.
    EXPECT_EQ(t.At(15 + 5, 9), Expected(pic, 5, 2));
    EXPECT_EQ(t.At(15 + 5, 10), Expected(pic, 5, 3));
    EXPECT_EQ(t.At(15 + 5, 11), kBack);
    EXPECT_EQ(t.At(15 + 5, 8), kBack);
    // A phase reaching below the row table draws only the rows it has.
    Target u;
    // Phase row 4 asks for 5 rows, but the picture has only row 4, so only one row is drawn.
    CvRleDrawPhase(&u.data, bmp.get(), 4, 0, 0, 30, 5, flags = 0, 32, &all);
    EXPECT_EQ(u.At(5, 0), Expected(pic, 5, 4));
    EXPECT_EQ(u.At(5, 1), kBack);
}

TEST(RleBlit, DoubleSizeDrawsEveryRowTwiceWithinItsTable)
{
    RlePicture pic = SmallPicture(false);
    auto bmp = Load(WriteRle(pic), GFX_DOUBLE);
    ASSERT_TRUE(bmp);
    Target t;
    uint32_t flags = 0;
    CVBLITCLIP all = ClipOf(0, 0, kW, kH);
    // The doubled picture is 60 by 10 and drawn at (1, 1), so every stored pixel covers a 2-by-2
    // block.
    CvRleDrawPhase(&t.data, bmp.get(), 0, 1, 1, bmp->Width, bmp->Height, flags, 32, &all);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 60 && x + 1 < kW; ++x) {
            uint16_t e = Expected(pic, x / 2, y / 2);
            ASSERT_EQ(t.At(x + 1, y + 1), e == CV_COLORKEY ? kBack : e) << x << "," << y;
        }
    // Row 11 lies just below the 10 drawn rows.
    EXPECT_EQ(t.At(1, 11), kBack);
}

TEST(RleBlit, PixelOperationsBySelector)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    auto plain = Load(AssembleRle(0, 1, 1, {0, 0xFFFF}, {}, {"\x01"}));
    auto alpha = Load(AssembleRle(1, 1, 1, {0, 0xFFFF}, {0, 16}, {"\x01"}));
    ASSERT_TRUE(plain && alpha);
    struct Case {
        const CVBITMAP* bmp;
        uint32_t flags;
        uint32_t alpha;
        uint16_t dest;
        uint16_t want;
    };
    // White over black at alpha 16 of 32 halves each channel: 31, 63 and 31 become 15, 31 and 15,
    // which is 0x7BEF. Alpha 8 gives 7, 15 and 7, which is 0x39E7. Layer alpha 0 leaves the target
    // pixel unchanged.
    const Case cases[] = {
        {plain.get(), 0, 32, 0, 0xFFFF},
        {plain.get(), kTransColor, 32, 0, 0xFFFF},
        {plain.get(), kAlphaLayer, 16, 0, 0x7BEF},
        {plain.get(), kAlphaLayer | kTransColor, 0, 0x1234, 0x1234},
        {plain.get(), kAlphaPixel, 32, 0, 0xFFFF},  // no palette alpha: the bit is dropped for the draw
        {alpha.get(), 0, 32, 0, 0x7BEF},            // palette alpha adds ALPHA_PIXEL
        {alpha.get(), kAlphaLayer, 16, 0, 0x39E7},  // 16 * 16 >> 5 = 8
        {alpha.get(), kTransColor, 32, 0, 0x7BEF},
        {plain.get(), kLighten, 32, 0x0020, 0xF7DE},
        {plain.get(), kDarken, 32, 0xFFFF, 0x0000},
        {plain.get(), kDynamic, 32, 0x0000, 0xF7DE},  // dark background: lightened
        {plain.get(), kDynamic, 32, 0xFFFF, 0x0000},  // bright background: darkened
    };
    for (const Case& c : cases) {
        uint16_t pixel = c.dest;
        CVPAINTDATA data{16, 2, 2, &pixel, RECT{0, 0, 1, 1}};
        CVBLITCLIP clip = ClipOf(0, 0, 1, 1);
        uint32_t flags = c.flags;
        CvRleDrawPhase(&data, c.bmp, 0, 0, 0, 1, 1, flags, c.alpha, &clip);
        EXPECT_EQ(pixel, c.want) << std::hex << c.flags;
        // A bitmap with palette alpha adds kAlphaPixel to the caller's flags; no other bit
        // changes.
        const uint32_t added = (c.bmp->Flags & GFX_RLEALPHA) ? kAlphaPixel : 0;
        EXPECT_EQ(flags, c.flags | added) << std::hex << c.flags;
    }
    // None of these combinations may raise a warning.
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST(RleBlit, UnsupportedCombinationsWarnAndDrawNothing)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    auto alpha = Load(AssembleRle(1, 1, 1, {0, 0xFFFF}, {0, 16}, {"\x01"}));
    auto plain = Load(AssembleRle(0, 1, 1, {0, 0xFFFF}, {}, {"\x01"}));
    // Each of these combinations has no drawing routine. The call must leave the pixel as it was
    // and the flags unchanged apart from kAlphaPixel, and raise exactly one warning box.
    const struct {
        const CVBITMAP* bmp;
        uint32_t flags;
        uint16_t dest;
    } cases[] = {
        {plain.get(), kAlphaSemi, 0x1234},
        {alpha.get(), kTransColor | kAlphaLayer, 0x1234},  // 0x13
        {plain.get(), kLighten | kAlphaLayer, 0x1234},
        {plain.get(), kDarken | kTransColor, 0x1234},
        {plain.get(), 0x10000, 0x1234},            // a flip bit
        {plain.get(), kDynamic | kLighten, 0xFFFF},  // bright: darken joins lighten
    };
    size_t warnings = 0;
    for (const auto& c : cases) {
        uint16_t pixel = c.dest;
        CVPAINTDATA data{16, 2, 2, &pixel, RECT{0, 0, 1, 1}};
        CVBLITCLIP clip = ClipOf(0, 0, 1, 1);
        uint32_t flags = c.flags;
        CvRleDrawPhase(&data, c.bmp, 0, 0, 0, 1, 1, flags, 32, &clip);
        EXPECT_EQ(pixel, c.dest) << std::hex << c.flags;
        EXPECT_EQ(flags & ~kAlphaPixel, c.flags);
        ++warnings;
        ASSERT_EQ(capture.Boxes().size(), warnings);
        EXPECT_NE(capture.Boxes().back().text.find(L"RLE Blitter not found"), std::wstring::npos);
    }
    // With a dark background the same sprite lightens.
    uint16_t dark = 0x0020;
    CVPAINTDATA data{16, 2, 2, &dark, RECT{0, 0, 1, 1}};
    CVBLITCLIP clip = ClipOf(0, 0, 1, 1);
    uint32_t flags = kDynamic | kLighten;
    CvRleDrawPhase(&data, plain.get(), 0, 0, 0, 1, 1, flags, 32, &clip);
    EXPECT_EQ(dark, CvLighten565(0x0020, 0xFFFF));
}

TEST(RleBlit, InvisibleDrawStillAddsPaletteAlpha)
{
    auto alpha = Load(AssembleRle(1, 1, 1, {0, 0xFFFF}, {0, 16}, {"\x01"}));
    uint16_t pixel = 0;
    CVPAINTDATA data{16, 2, 2, &pixel, RECT{0, 0, 1, 1}};
    CVBLITCLIP clip = ClipOf(0, 0, 1, 1);
    uint32_t flags = kTransColor;
    // Drawing at (50, 50) falls outside the one-pixel clip, yet the palette alpha bit is still
    // added to the flags.
    CvRleDrawPhase(&data, alpha.get(), 0, 50, 50, 1, 1, flags, 32, &clip);
    EXPECT_EQ(flags, kTransColor | kAlphaPixel);
    EXPECT_EQ(pixel, 0);
}

}  // namespace
