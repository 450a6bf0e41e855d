/*
 * Tests the bitmap file front end. It picks a decoder by the first two bytes: "BM" goes through
 * CvDecodeBmp and "RL" through a registered run-length handler. It loads from streams opened on
 * loose files or data.zip, and reloads new pixels into an existing CVBITMAP. Each test runs in a
 * temporary folder with fatal reports captured as boxes, so a refusal is checked either as a null
 * result or as one captured report. The run-length handler and the colour-correction globals are
 * process-wide, so the fixture restores them after every test. The last test covers CVFILEBUFFER's
 * little-endian reads.
 */
#include "base/sprites/bitmap/cvbitmapfile.h"

#include "base/filesys/cvfilesys.h"
#include "base/sprites/bitmap/loadbmp.h"

#include "tests/support/testsupport.h"
#include "tools/bmpwriter.h"
#include "tools/zipwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using dmtools::BmpImage;
using dmtools::WriteBmp;

namespace {

using Bitmap = std::unique_ptr<CVBITMAP>;

// Pixel i is (i + 1) * 0x3A1F27 + seed, kept to 24 bits, so pixel 0 is 0x3A1F27 + seed. For seed 1
// that is 0x3A1F28, the colour the tests expect at (0, 0). At 32 bits every pixel also gets alpha
// 0xFA.
BmpImage Picture(int bits, int width, int height, uint32_t seed)
{
    BmpImage img;
    img.bits = bits;
    img.width = width;
    img.height = height;
    for (int i = 0; i < width * height; ++i)
        img.pixels.push_back((static_cast<uint32_t>(i + 1) * 0x3A1F27u + seed) & 0xFFFFFF);
    if (bits == 32)
        for (auto& p : img.pixels) p |= 0xFA000000u;
    return img;
}

// Decodes a whole file held in memory; the result owns the record, or is empty when the decoder
// refuses.
Bitmap DecodeBytes(const std::string& file, uint32_t flags)
{
    return Bitmap(CvDecodeBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), flags));
}

// A stand-in for the run-length module: records what it was handed and builds
// a run-length record whose size comes from bytes 2 and 3 of the file.
struct FakeRle {
    // Flags and size keep only the last call's values, so tests compare them right after a decode.
    static inline uint32_t flags = 0;
    static inline size_t size = 0;
    static CVBITMAP* Decode(const uint8_t* data, size_t n, uint32_t f)
    {
        flags = f;
        size = n;
        if (n < 5) return nullptr;
        auto* bmp = new CVBITMAP;
        // Bit 0 of the flags comes from byte 4, so a reload test can see the flags follow the
        // file; the double bit is passed on from the caller.
        bmp->Flags = GFX_RLE | (f & GFX_DOUBLE) | (data[4] & 1);
        bmp->Width = data[2];
        bmp->Height = data[3];
        bmp->nRleSize = static_cast<uint32_t>(n - 2);
        // (n - 1) / 2 words hold at least n - 2 bytes, so the copy of everything after the magic
        // fits: for n = 7, 3 words for 5 bytes.
        bmp->pPixels = new uint16_t[(n - 1) / 2]();
        std::memcpy(bmp->pPixels, data + 2, n - 2);
        bmp->nPalette = data[4];
        // At least one row offset is allocated, even for height 0.
        bmp->pRowOffsets = new int32_t[bmp->Height ? bmp->Height : 1]();
        return bmp;
    }
};

class BitmapFileTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    CVFILESYS fs;  // made in the temporary folder
    void TearDown() override
    {
        // The handlers and colour globals are shared by every test; resetting them here keeps a
        // registration or a correction change from reaching the next test.
        CvSetRleHandlers(CVRLEHANDLERS{});
        CvColorContrast = CvColorBrightness = 128;
    }
    // Opens the file through the file system and loads it by its kind.
    Bitmap Load(const wchar_t* name, uint32_t flags)
    {
        // A file system made here rather than the fixture's fs, so an archive written during the
        // test is seen.
        CVFILESYS files;  // sees a data.zip written after the fixture's
        // Closed also when the load ends in a (captured) fatal report.
        std::unique_ptr<CVFILE, std::function<void(CVFILE*)>> file(files.Open(name),
                                                                   [&](CVFILE* f) { files.Close(f); });
        // Without a stream no decoder is tried and null is returned.
        if (!file) return nullptr;
        return Bitmap(CvLoadBitmapStream(file.get(), flags));
    }
    // Only the decode entry is set; the other handler fields stay as default-constructed.
    void RegisterRle()
    {
        CVRLEHANDLERS h;
        h.decode = FakeRle::Decode;
        CvSetRleHandlers(h);
    }
};

TEST_F(BitmapFileTest, KindIsChosenByTheFirstTwoBytes)
{
    const std::string bmpFile = WriteBmp(Picture(24, 3, 2, 1));
    // No format bit asked: 5:6:5 is added.
    Bitmap plain = DecodeBytes(bmpFile, 0);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->GetPixel(0, 0), CvMakeColor(GFX_RGB565, 0x3A, 0x1F, 0x28));
    // A format bit asked is kept.
    Bitmap p555 = DecodeBytes(bmpFile, GFX_RGB555);
    EXPECT_EQ(p555->GetPixel(0, 0), CvMakeColor(GFX_RGB555, 0x3A, 0x1F, 0x28));

    // The two magic bytes, then width 4, height 3 and palette byte 1, as FakeRle reads them.
    const std::string rle = std::string("RL") + std::string("\x04\x03\x01\x00\x00", 5);
    // No run-length reader registered yet: refused.
    EXPECT_FALSE(DecodeBytes(rle, 0));
    RegisterRle();
    Bitmap r = DecodeBytes(rle, GFX_DOUBLE);
    ASSERT_TRUE(r);
    // The handler receives the caller's double bit plus the 5:6:5 format the front end adds when
    // no format is asked.
    EXPECT_EQ(FakeRle::flags, GFX_DOUBLE | GFX_RGB565);
    // The whole file, magic included, is handed to the handler.
    EXPECT_EQ(FakeRle::size, rle.size());
    EXPECT_EQ(r->Width, 4);
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(BitmapFileTest, AnyOtherFileIsTheFatalAssertionPBmp)
{
    // A foreign magic, a single byte, an empty file and a lowercase "bm": only the exact two bytes
    // select a decoder.
    for (const std::string& file : {std::string("GIF89a"), std::string("B"), std::string(), std::string("bm  ")}) {
        capture.Clear();
        DM_EXPECT_FATAL(DecodeBytes(file, 0), 1);
        ASSERT_EQ(capture.Boxes().size(), 1u) << file;
        // The report names the failed condition pBmp on a line of its own.
        EXPECT_NE(capture.Boxes()[0].text.find(L"\n\npBmp\n"), std::wstring::npos);
    }
}

TEST_F(BitmapFileTest, StreamsAreLoadedByKindFromLooseFilesAndTheArchive)
{
    const std::string loose = WriteBmp(Picture(24, 2, 2, 5));
    const std::string packed = WriteBmp(Picture(32, 3, 1, 6));
    dmtest::WriteFile("gfx/menu/a.bmp", loose);
    dmtools::ZipWriter zip;
    zip.Add("gfx/b.bmp", packed);
    zip.Add("gfx/c.rle", std::string("RL\x05\x01\x00\x00", 6));
    ASSERT_TRUE(zip.Write("data.zip"));

    // Upper-case folders and backslashes still find gfx/menu/a.bmp; seed 5 gives 0x3A1F2C at (0,
    // 0).
    Bitmap a = Load(L"GFX\\Menu\\a.bmp", 0);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Width, 2);
    EXPECT_EQ(a->GetPixel(0, 0), CvMakeColor(GFX_RGB565, 0x3A, 0x1F, 0x2C));
    // b.bmp exists only inside data.zip, and being 32 bits it gets an opacity plane.
    Bitmap b = Load(L"gfx/b.bmp", GFX_RGB565);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Width, 3);
    ASSERT_NE(b->pAlpha, nullptr);

    EXPECT_FALSE(Load(L"gfx/c.rle", 0));  // no run-length reader yet
    RegisterRle();
    // Byte 2 of the six gives width 5; with no format asked the handler sees GFX_RGB565.
    Bitmap c = Load(L"gfx/c.rle", 0);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Width, 5);
    EXPECT_EQ(FakeRle::size, 6u);
    EXPECT_EQ(FakeRle::flags, GFX_RGB565);
    EXPECT_TRUE(capture.Boxes().empty());

    // A file of no picture kind is refused by its name, as a missing one is.
    dmtest::WriteFile("x.gif", "GIF89a");
    // The stream opens here, but its content is of no picture kind, and the report is the
    // missing-file text naming it.
    DM_EXPECT_FATAL(Load(L"x.gif", 0), 1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_EQ(capture.Boxes()[0].text, L"Failed to open file:\nx.gif\nexiting application.");
}

TEST_F(BitmapFileTest, BmpStreamIsReadFromJustAfterItsMagic)
{
    // A 5x3 picture at 16 bits; cut.bmp lacks the last byte and head.bmp keeps only 20 bytes.
    const std::string file = WriteBmp(Picture(16, 5, 3, 2));
    dmtest::WriteFile("a.bmp", file);
    dmtest::WriteFile("cut.bmp", file.substr(0, file.size() - 1));
    dmtest::WriteFile("head.bmp", file.substr(0, 20));
    // Reference decode from memory that the stream loads are compared against.
    const Bitmap whole(CvDecodeBmp(reinterpret_cast<const uint8_t*>(file.data()), file.size(), GFX_RGB565));
    ASSERT_TRUE(whole);

    struct Case {
        const wchar_t* name;
        bool loads;
    };
    for (const Case& c : {Case{L"a.bmp", true}, Case{L"cut.bmp", false}, Case{L"head.bmp", false}}) {
        CVFILE* stream = fs.Open(c.name);
        ASSERT_NE(stream, nullptr);
        uint8_t magic[2];
        // CvLoadBmp takes a stream already past the two magic bytes, so the test reads them first,
        // as the front end does.
        ASSERT_EQ(fs.Read(stream, magic, 2), 2u);
        Bitmap bmp(CvLoadBmp(stream, GFX_RGB565));
        fs.Close(stream);
        ASSERT_EQ(static_cast<bool>(bmp), c.loads) << c.name;
        if (bmp) {
            // 15 is the 5x3 pixel count, the whole picture.
            EXPECT_EQ(std::vector<uint16_t>(bmp->pPixels, bmp->pPixels + 15),
                      std::vector<uint16_t>(whole->pPixels, whole->pPixels + 15));
        }
    }
    DM_EXPECT_FATAL(CvLoadBmp(nullptr, GFX_RGB565), 1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_NE(capture.Boxes()[0].text.find(L"\n\npStream\n"), std::wstring::npos);
}

std::vector<uint16_t> Pixels(const CVBITMAP& bmp)
{
    // Width * Height words from the start of the pixel buffer, with no room for row offsets or
    // alpha.
    return std::vector<uint16_t>(bmp.pPixels, bmp.pPixels + bmp.Width * bmp.Height);
}

TEST_F(BitmapFileTest, ReloadTakesNewPixelsIntoTheSameRecord)
{
    dmtest::WriteFile("a.bmp", WriteBmp(Picture(24, 3, 2, 1)));
    Bitmap bmp = Load(L"a.bmp", GFX_RGB565);
    ASSERT_TRUE(bmp);
    // Kept to show the reload fills this record instead of making a new one.
    const CVBITMAP* record = bmp.get();

    // Same size, now 32 bits: new pixels and an opacity plane.
    dmtest::WriteFile("a.bmp", WriteBmp(Picture(32, 3, 2, 9)));
    // A fresh load of the new file gives the pixels the reload must match.
    Bitmap expected = Load(L"a.bmp", GFX_RGB565);
    EXPECT_EQ(CvReloadBitmap(bmp.get(), &fs, L"a.bmp", GFX_RGB565), 1);
    EXPECT_EQ(bmp.get(), record);
    EXPECT_EQ(Pixels(*bmp), Pixels(*expected));
    ASSERT_NE(bmp->pAlpha, nullptr);
    // Index 5 is the last of six pixels; its alpha 0xFA (250) comes out as 31, the 250 to 31 pair
    // the depth test lists.
    EXPECT_EQ(bmp->pAlpha[5], 31);

    // And back to 24 bits: the opacity plane goes.
    dmtest::WriteFile("a.bmp", WriteBmp(Picture(24, 3, 2, 1)));
    EXPECT_EQ(CvReloadBitmap(bmp.get(), &fs, L"a.bmp", GFX_RGB565), 1);
    EXPECT_EQ(bmp->pAlpha, nullptr);
}

TEST_F(BitmapFileTest, ReloadKeepsTheOldPixelsWhenTheFileNoLongerFits)
{
    dmtest::WriteFile("a.bmp", WriteBmp(Picture(24, 3, 2, 1)));
    Bitmap bmp = Load(L"a.bmp", GFX_RGB565);
    ASSERT_TRUE(bmp);
    const std::vector<uint16_t> before = Pixels(*bmp);
    // The buffer address must survive every refused reload, not only its content.
    const uint16_t* pixels = bmp->pPixels;

    BmpImage compressed = Picture(24, 3, 2, 7);
    compressed.compression = 1;
    // Cut from the same seed-7 picture as the other cases, one byte short.
    std::string cut = WriteBmp(Picture(24, 3, 2, 7));
    cut.resize(cut.size() - 1);
    const std::string changes[] = {
        WriteBmp(Picture(24, 4, 2, 7)),  // other width
        WriteBmp(Picture(24, 3, 1, 7)),  // other height
        WriteBmp(compressed),            // refused by the reader
        cut,                             // cut short
        "GIF89a",                        // no longer a bitmap: skipped, not fatal
        std::string("RL\x03\x02\x00\x00", 6),  // now run-length of the same size: another kind
    };
    RegisterRle();
    for (const std::string& file : changes) {
        dmtest::WriteFile("a.bmp", file);
        // Each refused reload returns 0 and leaves both the buffer and its pixels as they were.
        EXPECT_EQ(CvReloadBitmap(bmp.get(), &fs, L"a.bmp", GFX_RGB565), 0);
        EXPECT_EQ(bmp->pPixels, pixels);
        EXPECT_EQ(Pixels(*bmp), before);
    }
    std::remove("a.bmp");
    // A removed file is refused the same way, and no case raises a report.
    EXPECT_EQ(CvReloadBitmap(bmp.get(), &fs, L"a.bmp", GFX_RGB565), 0);
    EXPECT_EQ(Pixels(*bmp), before);
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(BitmapFileTest, ReloadAfterACorrectionChangeReachesCorrectedBitmapsOnly)
{
    dmtest::WriteFile("a.bmp", WriteBmp(Picture(32, 4, 3, 3)));
    Bitmap corrected = Load(L"a.bmp", GFX_RGB565 | COLORCORRECT);
    Bitmap plain = Load(L"a.bmp", GFX_RGB565);
    ASSERT_TRUE(corrected && plain);
    // With both globals at 128 the correction is neutral, so the two loads agree.
    EXPECT_EQ(Pixels(*corrected), Pixels(*plain));

    CvColorContrast = 170;
    CvColorBrightness = 100;
    // The reload rereads the file under the new contrast and brightness.
    EXPECT_EQ(CvReloadBitmap(corrected.get(), &fs, L"a.bmp", GFX_RGB565 | COLORCORRECT), 1);
    EXPECT_EQ(CvReloadBitmap(plain.get(), &fs, L"a.bmp", GFX_RGB565), 1);
    Bitmap fresh = Load(L"a.bmp", GFX_RGB565 | COLORCORRECT);
    EXPECT_EQ(Pixels(*corrected), Pixels(*fresh));
    EXPECT_NE(Pixels(*corrected), Pixels(*plain));
    Bitmap unchanged = Load(L"a.bmp", GFX_RGB565);
    EXPECT_EQ(Pixels(*plain), Pixels(*unchanged));
}

TEST_F(BitmapFileTest, ReloadOfARunLengthBitmapTakesItsNewBody)
{
    RegisterRle();
    dmtest::WriteFile("r.rle", std::string("RL\x04\x03\x01\x00\x00", 7));
    Bitmap bmp = Load(L"r.rle", 0);
    ASSERT_TRUE(bmp);
    // Byte 4 is 1, so FakeRle sets bit 0.
    EXPECT_EQ(bmp->Flags, GFX_RLE | 1u);

    // Same size and kind, a longer body and another palette.
    dmtest::WriteFile("r.rle", std::string("RL\x04\x03\x02\x00\x00\x09\x09", 9));
    EXPECT_EQ(CvReloadBitmap(bmp.get(), &fs, L"r.rle", 0), 1);
    // 7 is the nine bytes less the magic; byte 4 = 2 clears bit 0 and becomes the palette.
    EXPECT_EQ(bmp->nRleSize, 7u);
    EXPECT_EQ(bmp->nPalette, 2);
    EXPECT_EQ(bmp->Flags, GFX_RLE);

    // A plain bitmap of the same size is another kind.
    dmtest::WriteFile("r.rle", WriteBmp(Picture(24, 4, 3, 0)));
    EXPECT_EQ(CvReloadBitmap(bmp.get(), &fs, L"r.rle", 0), 0);
    EXPECT_EQ(bmp->Flags, GFX_RLE);
    // So is the same file at double size.
    dmtest::WriteFile("r.rle", std::string("RL\x04\x03\x02\x00\x00\x09\x09", 9));
    // The same bytes, but with the double bit asked the new load's kind differs from the record's.
    EXPECT_EQ(CvReloadBitmap(bmp.get(), &fs, L"r.rle", GFX_DOUBLE), 0);
}

}  // namespace

namespace {

TEST_F(BitmapFileTest, FileBufferReadsLittleEndianValuesAcrossRefills)
{
    // Twelve bytes 0x01 to 0x0C, read as a byte, a word, a dword, a byte and a dword.
    dmtest::WriteFile("v.bin", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C", 12));
    // Small capacities make values straddle refills: with 3, the first fill holds 01 02 03, and
    // the first dword takes 04 05 06 from the second fill and 07 from the third.
    for (uint32_t capacity : {8192u, 4u, 3u, 1u}) {
        CVFILE* file = fs.Open(L"v.bin");
        ASSERT_NE(file, nullptr);
        {
            // Scoped so the buffer is gone before its file is closed.
            CVFILEBUFFER buffer(file, capacity);
            EXPECT_EQ(buffer.ReadByte(), 0x01) << capacity;
            EXPECT_EQ(buffer.ReadWord(), 0x0302) << capacity;
            EXPECT_EQ(buffer.ReadDword(), 0x07060504u) << capacity;
            EXPECT_EQ(buffer.ReadByte(), 0x08) << capacity;
            EXPECT_EQ(buffer.ReadDword(), 0x0C0B0A09u) << capacity;
        }
        fs.Close(file);
    }
}

}  // namespace
