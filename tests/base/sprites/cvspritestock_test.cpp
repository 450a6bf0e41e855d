// Sprite descriptions and the .spr reader: defaults, typed values, the load flags
// of the bitmap, the alpha rule, phases, animations, the bitmap fallback of both
// games, sharing and copy on write in the sprite stock, and the stock order at
// the close.
#include "stocktest.h"

#include "tools/sprwriter.h"
#include "tools/zipwriter.h"

#include <cstring>

using namespace stocktest;

namespace {

// A run-length stand-in: "RL" followed by width and height bytes. The real reader
// lives above this folder; the stocks only need a record marked GFX_RLE.
CVBITMAP* DecodeFakeRle(const uint8_t* data, size_t size, uint32_t)
{
    // Bytes 2 and 3 carry the width and height, so data shorter than four bytes gives no picture.
    // The third argument is not used.
    if (size < 4) return nullptr;
    CVBITMAP* bmp = new CVBITMAP;
    bmp->Width = data[2];
    bmp->Height = data[3];
    // GFX_RLE is what lets the alpha test below keep ALPHA_PIXEL for gfx/runs.rle. Only one zero
    // pixel is allocated, whatever the width and height, and no test here reads its pixels.
    bmp->Flags = GFX_RLE;
    bmp->pPixels = new uint16_t[1]{0};
    return bmp;
}

// Each test starts with gfx/pic.bmp, which is 8 pixels wide, 100 high and red. That height is what
// the phase counts below divide, and the fixture also registers DecodeFakeRle as the run-length
// decoder.
class SprTest : public StockTest {
protected:
    SprTest()
    {
        dmtest::WriteFile("gfx/pic.bmp", Bmp(8, 100, 0xFF0000));
        CVRLEHANDLERS rle;
        rle.decode = DecodeFakeRle;
        CvSetRleHandlers(rle);
    }
    // Resetting to default-constructed handlers keeps the decoder from reaching tests outside this
    // fixture.
    ~SprTest() override { CvSetRleHandlers(CVRLEHANDLERS{}); }

    // Writes a .spr file and loads it through the sprite stock.
    CVSPRITEBASE* Spr(const std::string& text, const char* name = "gfx/test.spr")
    {
        dmtest::WriteFile(name, text);
        // Each byte is widened on its own, so only ASCII names come through unchanged.
        std::wstring wide(name, name + std::strlen(name));
        // A third argument of 1 makes a missing description fatal, while 0 returns null.
        // MissingDescriptionIsFatalOnRequestAndOtherwiseNull checks both.
        return CvSpriteStock->Load(wide.c_str(), 0, 1);
    }
    CVSPRITEBASE* Spr(const dmtools::SpriteDescription& description, const char* name = "gfx/test.spr")
    {
        return Spr(dmtools::WriteSpr(description), name);
    }
    // A description of the fixture's picture "gfx/pic.bmp" with what a test adds.
    static dmtools::SpriteDescription Pic(dmtools::SpriteDescription description = {})
    {
        // Any bmp the caller set is overwritten, so every description built this way shares the
        // fixture's picture.
        description.bmp = "gfx/pic.bmp";
        return description;
    }

    // The load flags under which the description's bitmap sits in the bitmap stock.
    static uint32_t BitmapFlags(const CVSPRITEBASE* base)
    {
        // The description's bitmap must be registered in the bitmap stock, because its index is
        // used unchecked.
        return CvBmpStock->Entries[CvBmpStock->IndexOf(base->pBmp)]->Flags;
    }
    static std::wstring BitmapName(const CVSPRITEBASE* base)
    {
        const wchar_t* name = CvBmpStock->Entries[CvBmpStock->IndexOf(base->pBmp)]->pName;
        // An entry without a name shows as "(null)", so a missing name can still be compared.
        return name ? name : L"(null)";
    }
};

TEST_F(SprTest, MissingKeysTakeTheirDefaultsInBothGames)
{
    // Each pass releases everything it loaded, so the second game reads the file anew and does not
    // get the first game's entry.
    for (CvVariant variant : {CvVariant::Game1, CvVariant::Game2}) {
        CvSetVariant(variant);
        CVSPRITEBASE* base = Spr(Pic());
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(base->DefAlpha, 32);
        EXPECT_EQ(base->DefFlags, 0u);
        EXPECT_EQ(base->DefPhase, 0);
        EXPECT_EQ(base->DefRotate, 0);
        EXPECT_EQ(base->DefZoom, 1024);
        EXPECT_EQ(base->Stripes, 0);
        EXPECT_EQ(base->Anims.Count(), 0);
        // No BLT_LIGHTEN or BLT_DARKEN is set, so the bitmap is loaded with COLORCORRECT alone.
        EXPECT_EQ(BitmapFlags(base), COLORCORRECT);
        EXPECT_EQ(base->pBmp->Width, 8);
        CvSpriteStock->Release(base);
        EXPECT_EQ(CvSpriteStock->Entries.Count(), 0);
        EXPECT_EQ(CvBmpStock->Entries.Count(), 0);  // the description released its bitmap
    }
}

TEST_F(SprTest, KeysTakeIntegerFormsAndFlagWordsAndFallBackOnOtherTypes)
{
    struct Case {
        const char* line;
        uint8_t alpha;
        uint32_t flags;
        int32_t phase, rotate, zoom, stripes;
    };
    // Worked values: 288 is 256 + 32, so it reads as 32, and 0x10 reads as 16. The quoted "20" and
    // _1.5 are not integers and fall back to the defaults. Flag words may be joined by | or by
    // spaces, the bitmap word GRAYSCALE takes its value from the shared table, and 'A' reads as
    // 65.
    const Case cases[] = {
        {"DefAlpha = 288", 32, 0, 0, 0, 1024, 0},  // only the low 8 bits count
        {"DefAlpha = 0x10", 16, 0, 0, 0, 1024, 0},
        {"DefAlpha = \"20\"", 32, 0, 0, 0, 1024, 0},
        {"DefFlags = TRANS_COLOR | GRAB_CENTER", 32, 0xC000010, 0, 0, 1024, 0},
        {"DefFlags = RZ_ROTOZOOMED BLT_DYNAMIC|INVISIBLE", 32, 0x80004200, 0, 0, 1024, 0},
        {"DefFlags = GRAYSCALE", 32, FLIP_HORIZONTAL, 0, 0, 1024, 0},  // one table for every key
        {"DefPhase = -1", 32, 0, -1, 0, 1024, 0},
        {"DefRotate = 0x5A0000", 32, 0, 0, 0x5A0000, 1024, 0},
        {"DefZoom = 2048", 32, 0, 0, 0, 2048, 0},
        {"DefZoom = _1.5", 32, 0, 0, 0, 1024, 0},
        {"Stripes = 'A'", 32, 0, 0, 0, 1024, 65},
    };
    // A separate file name per case keeps a load from matching, by name, an entry left from an
    // earlier case.
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "gfx/case" + std::to_string(n++) + ".spr";
        // The bmp line is always prepended because a description that names no bitmap is fatal, as
        // a later test shows.
        CVSPRITEBASE* base = Spr(std::string("bmp = \"gfx/pic.bmp\"\n") + c.line + "\n", name.c_str());
        EXPECT_EQ(base->DefAlpha, c.alpha) << c.line;
        EXPECT_EQ(base->DefFlags, c.flags) << c.line;
        EXPECT_EQ(base->DefPhase, c.phase) << c.line;
        EXPECT_EQ(base->DefRotate, c.rotate) << c.line;
        EXPECT_EQ(base->DefZoom, c.zoom) << c.line;
        EXPECT_EQ(base->Stripes, c.stripes) << c.line;
        CvSpriteStock->Release(base);
    }
}

TEST_F(SprTest, KeysInsideSectionsAreNotTheDescriptions)
{
    // Keys after a [Other] header belong to that section, so the description keeps its defaults.
    CVSPRITEBASE* base = Spr("bmp = \"gfx/pic.bmp\"\n[Other]\nDefZoom = 5\nDefAlpha = 7\n");
    EXPECT_EQ(base->DefZoom, 1024);
    EXPECT_EQ(base->DefAlpha, 32);
    CvSpriteStock->Release(base);
}

TEST_F(SprTest, UnknownFlagWordIsReportedAndCountsZero)
{
    // The unknown word adds nothing, the load still succeeds, and exactly one report box is raised
    // for it.
    CVSPRITEBASE* base = Spr(Pic({.defFlags = "TRANS_COLOR | SPARKLE"}));
    EXPECT_EQ(base->DefFlags, TRANS_COLOR);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_NE(LastBox().find(L"Flag 'SPARKLE' unknown."), std::wstring::npos) << LastBox();
    CvSpriteStock->Release(base);
}

TEST_F(SprTest, ColourCorrectionIsAddedUnlessTheSpriteLightensOrDarkens)
{
    struct Case {
        const char* bmpFlags;
        const char* defFlags;
        uint32_t loadFlags;
    };
    // The rule is that COLORCORRECT joins the bitmap's own flags unless DefFlags holds BLT_LIGHTEN
    // or BLT_DARKEN, and BLT_DYNAMIC does not count. ROTATE_180 has COLORCORRECT's value, so that
    // case shows COLORCORRECT alone.
    const Case cases[] = {
        {"", "", COLORCORRECT},
        {"", "BLT_LIGHTEN", 0},
        {"", "BLT_DARKEN", 0},
        {"", "BLT_DYNAMIC", COLORCORRECT},
        {"GRAYSCALE", "", GRAYSCALE | COLORCORRECT},
        {"GRAYSCALE", "BLT_LIGHTEN", GRAYSCALE},
        {"ROTATE_180", "", COLORCORRECT},  // the same bit
        {"FLIPHORZ FLIPVERT", "BLT_DARKEN", FLIPHORZ | FLIPVERT},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "gfx/flags" + std::to_string(n++) + ".spr";
        CVSPRITEBASE* base = Spr(Pic({.bmpFlags = c.bmpFlags, .defFlags = c.defFlags}), name.c_str());
        EXPECT_EQ(BitmapFlags(base), c.loadFlags) << c.bmpFlags << " / " << c.defFlags;
        CvSpriteStock->Release(base);
    }
}

TEST_F(SprTest, GrayscaleBitmapFlagLoadsGreyPixels)
{
    CVSPRITEBASE* base = Spr(Pic({.bmpFlags = "GRAYSCALE"}));
    EXPECT_EQ(base->pBmp->pPixels[0], 0x39E7);  // pure red turns grey 63
    CvSpriteStock->Release(base);
}

TEST_F(SprTest, PixelAlphaNeedsAnOpacityPlaneOrARunLengthBitmap)
{
    // The first file is a 32-bit bitmap whose pixels carry alpha. The second, "RL" with 4 x 4,
    // decodes through DecodeFakeRle into a GFX_RLE record.
    dmtest::WriteFile("gfx/alpha.bmp", Bmp(2, 2, 0x80FFFFFF, 32));
    // The length is given explicitly so the string is built from exactly these four bytes.
    dmtest::WriteFile("gfx/runs.rle", std::string("RL\x04\x04", 4));
    struct Case {
        const char* bmp;
        uint32_t flags;
    };
    // ALPHA_PIXEL survives only for the 32-bit bitmap and the run-length one. For gfx/pic.bmp it
    // is dropped while TRANS_COLOR stays.
    const Case cases[] = {
        {"gfx/pic.bmp", TRANS_COLOR},
        {"gfx/alpha.bmp", TRANS_COLOR | ALPHA_PIXEL},
        {"gfx/runs.rle", TRANS_COLOR | ALPHA_PIXEL},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "gfx/alpha" + std::to_string(n++) + ".spr";
        CVSPRITEBASE* base =
            Spr(dmtools::SpriteDescription{.bmp = c.bmp, .defFlags = "ALPHA_PIXEL | TRANS_COLOR"}, name.c_str());
        EXPECT_EQ(base->DefFlags, c.flags) << c.bmp;
        CvSpriteStock->Release(base);
    }
}

TEST_F(SprTest, PhasesAreWholeStripesOfTheBitmap)
{
    struct Case {
        int stripes;
        int phases;
    };
    // The phase count is the bitmap height divided into whole stripes. For example, 100 / 30 gives
    // 3, with 10 rows unused, and 100 / 1 gives 100. Zero stripes gives a single phase, while 101
    // or a negative value gives none.
    const Case cases[] = {{0, 1}, {100, 1}, {30, 3}, {1, 100}, {101, 0}, {-5, 0}};
    for (const Case& c : cases) {
        // Adding 10 keeps every name distinct and free of a minus sign; -5, for example, becomes
        // gfx/phases5.spr.
        std::string name = "gfx/phases" + std::to_string(c.stripes + 10) + ".spr";
        CVSPRITEBASE* base =
            Spr(Pic({.stripes = c.stripes}), name.c_str());
        EXPECT_EQ(base->PhaseCount(), c.phases) << c.stripes;
        CvSpriteStock->Release(base);
    }
}

TEST_F(SprTest, AnimationLinesBecomeRecordsInFileOrderInBothGames)
{
    for (CvVariant variant : {CvVariant::Game1, CvVariant::Game2}) {
        CvSetVariant(variant);
        CVSPRITEBASE* base = Spr(
            "bmp = \"gfx/pic.bmp\"\n"
            "Animation = \"open\", 3, \"AB\", \"CD\", \"E\"\n"
            "Animation = \"idle\"\n"
            "Animation = \"blank\", 0, \"\", \"\", \"\"\n"
            "Animation = 7, 2, \"A\"\n"
            "Animation = \"loop\", \"slow\", 5, \"@A\"\n");
        // The values are read in the order name, delay, intro, loop, outro. One record is kept per
        // Animation line, including lines that are malformed.
        ASSERT_EQ(base->Anims.Count(), 5);
        const CVSPRITEANIM* open = base->Anims[0];
        EXPECT_STREQ(open->pName, "open");
        EXPECT_EQ(open->Delay, 3);
        EXPECT_STREQ(open->pIntro, "AB");
        EXPECT_STREQ(open->pLoop, "CD");
        EXPECT_STREQ(open->pOutro, "E");
        const CVSPRITEANIM* idle = base->Anims[1];
        EXPECT_STREQ(idle->pName, "idle");
        // A line with only a name gets delay 1 and no strings.
        EXPECT_EQ(idle->Delay, 1);
        EXPECT_EQ(idle->pIntro, nullptr);
        EXPECT_EQ(idle->pLoop, nullptr);
        EXPECT_EQ(idle->pOutro, nullptr);
        const CVSPRITEANIM* blank = base->Anims[2];
        // An explicit 0 is kept rather than replaced by the default of 1, and empty strings are
        // stored as null.
        EXPECT_EQ(blank->Delay, 0);
        EXPECT_EQ(blank->pIntro, nullptr);
        EXPECT_EQ(blank->pLoop, nullptr);
        EXPECT_EQ(blank->pOutro, nullptr);
        // A name that is not a string keeps the animation's place.
        EXPECT_STREQ(base->Anims[3]->pName, "");
        EXPECT_STREQ(base->Anims[3]->pIntro, "A");
        // Values of another type read as their defaults.
        const CVSPRITEANIM* loop = base->Anims[4];
        EXPECT_EQ(loop->Delay, 1);
        EXPECT_EQ(loop->pIntro, nullptr);
        EXPECT_STREQ(loop->pLoop, "@A");
        CvSpriteStock->Release(base);
    }
}

TEST_F(SprTest, MissingBitmapFallsBackNextToTheSpriteFileInEachGamesForm)
{
    // Game 1 falls back to the bitmap's bare file name in the sprite file's folder, keeping the
    // separators as written. Game 2 appends the bitmap's whole path to that folder. In either
    // game, a bitmap that exists under its own name is taken first.
    dmtest::WriteFile("title/logo.bmp", Bmp(1, 1));
    dmtest::WriteFile("title/gfx/old/logo.bmp", Bmp(2, 2));
    dmtest::WriteFile("logo.bmp", Bmp(3, 3));
    dmtest::WriteFile("menu/bg.bmp", Bmp(4, 4));
    struct Case {
        bool game2;
        const char* spr;
        const char* bmp;
        const wchar_t* loaded;
    };
    const Case cases[] = {
        {false, "title/logo.spr", "gfx/old/logo.bmp", L"title/logo.bmp"},
        {false, "title\\logo.spr", "gfx\\old\\logo.bmp", L"title\\logo.bmp"},
        {false, "title/logo.spr", "logo.bmp", L"logo.bmp"},  // found under its own name first
        {true, "title/logo.spr", "gfx/old/logo.bmp", L"title/gfx/old/logo.bmp"},
        {true, "title/logo.spr", "menu/bg.bmp", L"menu/bg.bmp"},
        // A sprite file without folder falls back to the working directory.
        {false, "logo.spr", "gfx/old/logo.bmp", L"logo.bmp"},
    };
    for (const Case& c : cases) {
        CvSetVariant(c.game2 ? CvVariant::Game2 : CvVariant::Game1);
        CVSPRITEBASE* base = Spr(dmtools::SpriteDescription{.bmp = c.bmp}, c.spr);
        EXPECT_EQ(BitmapName(base), c.loaded) << c.spr << " " << c.bmp << " game 2: " << c.game2;
        CvSpriteStock->Release(base);
        // Releasing the description frees its bitmap, so the next case looks up its bitmap in an
        // empty bitmap stock.
        EXPECT_EQ(CvBmpStock->Entries.Count(), 0);
    }
}

TEST_F(SprTest, BitmapFoundNowhereIsTheMissingFileReportWithTheFallbackName)
{
    struct Case {
        bool game2;
        const char* spr;
        const char* lines;
        const wchar_t* reported;
    };
    // The report names the last fallback tried, in each game's form. A description whose bmp is
    // missing, empty or not a string is reported under the sprite file's own name.
    const Case cases[] = {
        {false, "title/a.spr", "bmp = \"gfx/none.bmp\"", L"title/none.bmp"},
        {true, "title/a.spr", "bmp = \"gfx/none.bmp\"", L"title/gfx/none.bmp"},
        {false, "a.spr", "bmp = \"gfx/none.bmp\"", L"none.bmp"},
        // A description that names no bitmap is refused by its own name.
        {false, "title/b.spr", "DefZoom = 3", L"title/b.spr"},
        {false, "title/c.spr", "bmp = \"\"", L"title/c.spr"},
        {true, "d.spr", "bmp = 5", L"d.spr"},
    };
    for (const Case& c : cases) {
        CvSetVariant(c.game2 ? CvVariant::Game2 : CvVariant::Game1);
        // Clearing the capture makes LastBox this case's report.
        capture.Clear();
        DM_EXPECT_FATAL(Spr(std::string(c.lines) + "\n", c.spr), 1);
        EXPECT_EQ(LastBox(), std::wstring(L"Failed to open file:\n") + c.reported + L"\nexiting application.")
            << c.spr << " " << c.lines;
    }
    // The failed loads left no entry in either stock.
    EXPECT_EQ(CvSpriteStock->Entries.Count(), 0);
    EXPECT_EQ(CvBmpStock->Entries.Count(), 0);
}

// A bitmap that is there but yields no picture is named in the report: as the
// second name too, and also when the second name is missing.
TEST_F(SprTest, BitmapThatYieldsNoPictureIsReportedByName)
{
    // Written with a last argument of 1, this file exists, but the bitmap stock gets no picture
    // from it.
    dmtest::WriteFile("gfx/packed.bmp", Bmp(2, 2, 0, 24, 1));
    DM_EXPECT_FATAL(Spr(dmtools::SpriteDescription{.bmp = "gfx/packed.bmp"}), 1);
    EXPECT_EQ(LastBox(), L"Failed to open file:\ngfx/packed.bmp\nexiting application.");
    DM_EXPECT_FATAL(Spr(dmtools::SpriteDescription{.bmp = "gfx/packed.bmp"}, "title/p.spr"), 1);
    EXPECT_EQ(LastBox(), L"Failed to open file:\ngfx/packed.bmp\nexiting application.");
    // A good second picture is still taken.
    dmtest::WriteFile("title/packed.bmp", Bmp(2, 2, 0, 24, 0));
    CVSPRITEBASE* base = Spr(dmtools::SpriteDescription{.bmp = "gfx/packed.bmp"}, "title/q.spr");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(BitmapName(base), L"title/packed.bmp");
    CvSpriteStock->Release(base);
    // The two fatal attempts left no description behind.
    EXPECT_EQ(CvSpriteStock->Entries.Count(), 0);
}

TEST_F(SprTest, DescriptionsAreSharedByNameAndTheirBitmapsByNameAndLoadFlags)
{
    CVSPRITEBASE* a = Spr(Pic(), "gfx/a.spr");
    // The name is matched without regard to case, so this returns the same entry with a second
    // reference.
    CVSPRITEBASE* same = CvSpriteStock->Load(L"GFX/A.SPR", 0, 1);
    EXPECT_EQ(same, a);
    EXPECT_EQ(Count(*CvSpriteStock, a), 2);
    // The same name with GFX_DOUBLE is a separate description, but it still asks for the bitmap
    // under the same name and flags.
    CVSPRITEBASE* doubled = CvSpriteStock->Load(L"gfx/a.spr", GFX_DOUBLE, 1);
    EXPECT_NE(doubled, a);
    CVSPRITEBASE* b = Spr(Pic({.defAlpha = 9}), "gfx/b.spr");
    CVSPRITEBASE* lit = Spr(Pic({.defFlags = "BLT_LIGHTEN"}), "gfx/lit.spr");
    EXPECT_EQ(b->pBmp, a->pBmp);
    EXPECT_EQ(doubled->pBmp, a->pBmp);
    // Counting the bitmap's references: one from a and same together, one from doubled and one
    // from b, so 3. lit's BLT_LIGHTEN drops COLORCORRECT, so it gets the second bitmap entry.
    EXPECT_EQ(Count(*CvBmpStock, a->pBmp), 3);
    EXPECT_NE(lit->pBmp, a->pBmp);
    EXPECT_EQ(CvBmpStock->Entries.Count(), 2);
    for (CVSPRITEBASE* base : {a, same, doubled, b, lit}) CvSpriteStock->Release(base);
    EXPECT_EQ(CvBmpStock->Entries.Count(), 0);
}

TEST_F(SprTest, DescriptionsAndBitmapsAreReadThroughTheFileSystemFromTheArchiveToo)
{
    dmtools::ZipWriter zip;
    // gfx/gone/ship.bmp is not in the archive, so the loader falls back to ship.bmp beside the
    // sprite file.
    zip.Add("packed/ship.spr", dmtools::WriteSpr({.bmp = "gfx/gone/ship.bmp", .stripes = 2}));
    zip.Add("packed/ship.bmp", Bmp(3, 4, 0x00FF00));
    ASSERT_TRUE(zip.Write("data.zip"));
    CVFILESYS zipped;
    // Both stocks read through the same file system: the sprite stock for the .spr file, the
    // bitmap stock for the picture. Init must come before Load.
    CvSpriteStock->Init(&zipped);
    CvBmpStock->Init(&zipped);
    CVSPRITEBASE* base = CvSpriteStock->Load(L"PACKED/Ship.spr", 0, 1);
    EXPECT_EQ(BitmapName(base), L"PACKED/ship.bmp");  // the fallback next to the name as opened
    // A height of 4 in 2 whole stripes gives 2 phases.
    EXPECT_EQ(base->PhaseCount(), 2);
    EXPECT_EQ(base->pBmp->pPixels[0], 0x07E0);
    CvSpriteStock->Release(base);
}

TEST_F(SprTest, MissingDescriptionIsFatalOnRequestAndOtherwiseNull)
{
    // With 0 the missing file only yields null. With 1 the same name takes the fatal path.
    EXPECT_EQ(CvSpriteStock->Load(L"gfx/none.spr", 0, 0), nullptr);
    DM_EXPECT_FATAL(CvSpriteStock->Load(L"gfx/none.spr", 0, 1), 1);
    // Nothing found yet and no data.zip: the report adds how to make the game data.
    EXPECT_EQ(LastBox().rfind(L"Failed to open file:\ngfx/none.spr\n\nThis folder holds no game data", 0), 0u);
}

TEST_F(SprTest, CloneCopiesDefaultsAndAnimationsButNoBitmap)
{
    CVSPRITEBASE* base = Spr(Pic({.defFlags = "TRANS_COLOR",
                                  .stripes = 10,
                                  .defPhase = -1,
                                  .defAlpha = 7,
                                  .defZoom = 99,
                                  .defRotate = 9,
                                  .animations = {{.name = "run", .speed = 4, .intro = "AB", .loop = "C"}}}));
    // Clone leaves pBmp null, so the copy holds no bitmap reference while the unique_ptr owns it.
    std::unique_ptr<CVSPRITEBASE> copy(base->Clone());
    EXPECT_EQ(copy->pBmp, nullptr);
    EXPECT_EQ(copy->DefAlpha, 7);
    EXPECT_EQ(copy->DefFlags, TRANS_COLOR);
    EXPECT_EQ(copy->DefPhase, -1);
    EXPECT_EQ(copy->DefRotate, 9);
    EXPECT_EQ(copy->DefZoom, 99);
    EXPECT_EQ(copy->Stripes, 10);
    ASSERT_EQ(copy->Anims.Count(), 1);
    EXPECT_STREQ(copy->Anims[0]->pName, "run");
    // The animation strings are duplicated, not shared with the original.
    EXPECT_NE(copy->Anims[0]->pName, base->Anims[0]->pName);
    EXPECT_EQ(copy->Anims[0]->Delay, 4);
    EXPECT_STREQ(copy->Anims[0]->pIntro, "AB");
    EXPECT_STREQ(copy->Anims[0]->pLoop, "C");
    EXPECT_EQ(copy->Anims[0]->pOutro, nullptr);
    CvSpriteStock->Release(base);
}

TEST_F(SprTest, CopyOnWriteGivesTheCopyTheBitmapWithItsOwnReference)
{
    CVSPRITEBASE* base = Spr(Pic({.animations = {{.name = "run", .speed = 4, .intro = "AB"}}}));
    // The second reference makes MakeUnique copy rather than hand back base itself.
    CvSpriteStock->AddRef(base);
    CVSPRITEBASE* mine = CvSpriteStock->MakeUnique(base);
    ASSERT_NE(mine, base);
    // The copy is not registered, and base drops back to one reference. The copy shares the bitmap
    // and adds a reference of its own, which makes 2.
    EXPECT_EQ(CvSpriteStock->IndexOf(mine), -1);
    EXPECT_EQ(Count(*CvSpriteStock, base), 1);
    EXPECT_EQ(mine->pBmp, base->pBmp);
    EXPECT_EQ(Count(*CvBmpStock, base->pBmp), 2);
    ASSERT_EQ(mine->Anims.Count(), 1);
    // The sprite then makes the bitmap its own before changing pixels.
    CVBITMAP* shared = mine->pBmp;
    // The bitmap has two references, so MakeUnique returns a new bitmap and the shared one falls
    // to a single reference.
    mine->pBmp = CvBmpStock->MakeUnique(mine->pBmp);
    EXPECT_NE(mine->pBmp, shared);
    EXPECT_EQ(Count(*CvBmpStock, shared), 1);
    // A copy of a description whose bitmap is private gets a private bitmap too.
    CvSpriteStock->Add(mine);
    CvSpriteStock->AddRef(mine);
    CVSPRITEBASE* second = CvSpriteStock->MakeUnique(mine);
    ASSERT_NE(second, mine);
    EXPECT_NE(second->pBmp, mine->pBmp);
    EXPECT_EQ(Pixels(second->pBmp), Pixels(mine->pBmp));
    CvSpriteStock->Release(second);  // unregistered: deleted with its bitmap
    CvSpriteStock->Release(mine);
    CvSpriteStock->Release(base);
    EXPECT_EQ(CvSpriteStock->Entries.Count(), 0);
    EXPECT_EQ(CvBmpStock->Entries.Count(), 0);
}

TEST_F(SprTest, PurgingSpritesFirstLetsTheBitmapPurgeFreeTheirBitmaps)
{
    // Cache mode 1 keeps released entries at zero references until Purge, as the count of 1 after
    // the release shows.
    CvSpriteStock->CacheMode = 1;
    CvBmpStock->CacheMode = 1;
    CVSPRITEBASE* base = Spr(Pic());
    CvSpriteStock->Release(base);
    EXPECT_EQ(CvSpriteStock->Entries.Count(), 1);
    // Purging the description releases its bitmap. The bitmap stock's cache then keeps that bitmap
    // at zero references until its own Purge. Purging the bitmaps first would have found the
    // bitmap still referenced.
    CvSpriteStock->Purge();
    EXPECT_EQ(CvBmpStock->Entries.Count(), 1);
    EXPECT_EQ(CvBmpStock->Entries[0]->nRefCount, 0);
    CvBmpStock->Purge();
    EXPECT_EQ(CvBmpStock->Entries.Count(), 0);
}

TEST_F(SprTest, ClosingDeletesTheSpriteStockBeforeTheBitmapStock)
{
    // gfx/a.spr loaded twice is one entry with two references. gfx/b.spr's BLT_DARKEN gives its
    // bitmap the flags 0, which makes a second bitmap entry.
    Spr(Pic(), "gfx/a.spr");
    Spr(Pic(), "gfx/a.spr");
    Spr(Pic({.defFlags = "BLT_DARKEN"}), "gfx/b.spr");
    // held asks for the same name and flags as a's bitmap, so it takes a reference on that entry.
    CVBITMAP* held = CvBmpStock->Load(L"gfx/pic.bmp", COLORCORRECT, 1);
    delete CvSpriteStock;
    // The test clears the global itself after the delete.
    CvSpriteStock = nullptr;
    // The descriptions gave their references back; what others hold stays.
    ASSERT_EQ(CvBmpStock->Entries.Count(), 1);
    // b's bitmap is gone, and a's entry keeps only the reference held here.
    EXPECT_EQ(Count(*CvBmpStock, held), 1);
}

TEST_F(SprTest, DeletingTheBitmapStockFirstLeavesTheDescriptionsBitmapsAlone)
{
    // The counters are global across the process, so the test compares them against their values
    // before it started.
    const int bitmapsBefore = CVBMPSTOCK::HeldObjects();
    const int spritesBefore = CVSPRITESTOCK::HeldObjects();
    CVSPRITEBASE* base = Spr(Pic());
    EXPECT_EQ(Count(*CvSpriteStock, base), 1);
    EXPECT_EQ(Count(*CvBmpStock, base->pBmp), 1);
    EXPECT_EQ(CVBMPSTOCK::HeldObjects(), bitmapsBefore + 1);
    EXPECT_EQ(CVSPRITESTOCK::HeldObjects(), spritesBefore + 1);
    delete CvBmpStock;  // takes the bitmap along and clears CvBmpStock
    EXPECT_EQ(CvBmpStock, nullptr);
    EXPECT_EQ(CVBMPSTOCK::HeldObjects(), bitmapsBefore);
    // The description then neither releases nor deletes the bitmap that is gone.
    delete CvSpriteStock;
    CvSpriteStock = nullptr;
    EXPECT_EQ(CVSPRITESTOCK::HeldObjects(), spritesBefore);
}

TEST_F(SprTest, ListingShowsReferencedEntriesThenUnreferencedOnes)
{
    // Cache mode 1 keeps a listed after its last release. made is registered unnamed with one
    // reference.
    CvSpriteStock->CacheMode = 1;
    CVSPRITEBASE* a = Spr(Pic(), "gfx/a.spr");
    CVSPRITEBASE* b = Spr(Pic(), "gfx/b.spr");
    CvSpriteStock->AddRef(b);
    CVSPRITEBASE* made = new CVSPRITEBASE;
    CvSpriteStock->Add(made);
    CvSpriteStock->Release(a);
    CvSpriteStock->DumpList(Print);
    // Referenced entries come first (b at 2 after its AddRef, then made at 1), followed by a
    // separator, then the unreferenced a, then a closing separator.
    const std::vector<std::wstring> expected = {
        L"gfx/b.spr (2)", L"(null) (1)", L"---", L"gfx/a.spr (0)", L"---",
    };
    EXPECT_EQ(Printed(), expected);
}

}  // namespace
