// Damaged picture data ends the program with the missing-file report naming the
// file and exit code 1, in a child process, with the box through the headless
// backend: bitmaps, run-length pictures, font pictures and sprite descriptions,
// each cut to 0, 54 and 100 bytes, random, and with a huge header.
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/rle/rle.h"
#include "tests/modules/layers/support/fontfiles.h"
#include "tests/modules/layers/support/stockscope.h"
#include "tools/bmpwriter.h"
#include "tools/rlewriter.h"
#include "tools/sprwriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

namespace {

void Put(std::string& bytes, size_t at, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A BMP of 8 x 8 pixels in several colours.
std::string GoodBmp()
{
    dmtools::BmpImage image;
    image.width = 8;
    image.height = 8;
    image.bits = 24;
    for (int i = 0; i < 64; ++i) image.pixels.push_back(0x102030u * static_cast<uint32_t>(i % 5));
    return dmtools::WriteBmp(image);
}

// Width and height of a BMP made 60000 x 60000.
void HugeBmp(std::string& bytes)
{
    Put(bytes, 18, 60000, 4);
    Put(bytes, 22, 60000, 4);
}

std::string GoodRle()
{
    dmtools::RlePicture picture;
    picture.width = 20;
    picture.height = 20;
    picture.palette = {0x0000, 0xF800, 0x07E0, 0x001F, 0xFFFF, 0x8410, 0x1234};
    for (int i = 0; i < 400; ++i) picture.pixels.push_back(1 + i % 6);
    return dmtools::WriteRle(picture);
}

// A sprite description longer than 100 bytes whose bitmap is named last.
std::string GoodSpr(const std::string& bmp)
{
    dmtools::SpriteDescription settings{.defFlags = "TRANS_COLOR | GRAB_CENTER", .stripes = 1, .defAlpha = 32};
    settings.animations = {{.name = "idle", .speed = 1, .intro = "0", .loop = "0", .outro = "0"}};
    return dmtools::WriteSpr(settings) + dmtools::WriteSpr({.bmp = bmp});
}

struct Kind {
    const char* what;
    std::string file;                             // the damaged file
    std::string good;                             // its sound form
    std::function<void(std::string&)> oversize;   // makes its header huge
    std::function<void()> prepare;                // writes the files around it
    std::function<void()> load;                   // loads it through the engine
    std::string hugeReported;                     // the name reported for the huge form
};

std::string Escaped(const std::string& text) { return std::regex_replace(text, std::regex(R"([.\\/])"), R"(\$&)"); }

using DamagedDataDeathTest = ::testing::Test;

TEST_F(DamagedDataDeathTest, EachDamagedFileIsReportedByNameWithExitCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "fast");  // the child reads this test's folder
    const Kind kinds[] = {
        {"bitmap", "gfx/pic.bmp", GoodBmp(), HugeBmp, [] {},
         [] { CvBmpStock->Load(L"gfx/pic.bmp", 0, 1); }, "gfx/pic.bmp"},
        {"run-length picture", "gfx/pic.rle", GoodRle(),
         [](std::string& b) {
             Put(b, 4, 60000, 2);
             Put(b, 6, 60000, 2);
         },
         [] {}, [] { CvBmpStock->Load(L"gfx/pic.rle", 0, 1); }, "gfx/pic.rle"},
        {"font picture", "fonts/f.bmp", GoodBmp(), HugeBmp,
         [] {
             dmtest::WriteFile("fonts/f.spr", dmtools::WriteSpr({.bmp = "fonts/f.bmp", .defFlags = "TRANS_COLOR"}));
             dmtest::WriteFile("fonts/f.txt", "AB");
             dmtest::WriteFile("fonts/f.fnt", dmtools::WriteFnt({.chars = "fonts/f.txt", .sprite = "fonts/f.spr"}));
         },
         [] {
             CVFONT font;
             font.Load(L"f", 0);
         },
         "fonts/f.bmp"},
        {"sprite description", "gfx/s.spr", GoodSpr("gfx/ok.bmp"),
         [](std::string& b) { b = GoodSpr("gfx/huge.bmp"); },
         [] {
             dmtest::WriteFile("gfx/ok.bmp", GoodBmp());
             std::string huge = GoodBmp();
             HugeBmp(huge);
             dmtest::WriteFile("gfx/huge.bmp", huge);
         },
         [] {
             CVSPRITE sprite;
             sprite.Load(L"gfx/s.spr", 1, 0);
         },
         "gfx/huge.bmp"},
    };
    for (const Kind& kind : kinds) {
        for (const dmtest::DamagedFile& damaged : dmtest::DamagedForms(kind.good, kind.oversize)) {
            SCOPED_TRACE(std::string(kind.what) + ", " + damaged.what);
            dmtest::StockScope stocks;
            CvRleRegister();
            kind.prepare();
            dmtest::WriteFile(kind.file, damaged.bytes);
            const std::string reported = damaged.what == "oversized header" ? kind.hugeReported : kind.file;
            EXPECT_EXIT(
                {
                    dmtest::UseProcessReports();
                    kind.load();
                },
                ::testing::ExitedWithCode(1), "Failed to open file:\n" + Escaped(reported) + "\nexiting application");
        }
        // The sound file loads (the damage, not the set-up, is what is reported).
        dmtest::StockScope stocks;
        dmtest::ReportCapture capture;
        CvRleRegister();
        kind.prepare();
        dmtest::WriteFile(kind.file, kind.good);
        kind.load();
        EXPECT_TRUE(capture.Boxes().empty()) << kind.what;
    }
}

}  // namespace
