// The stock rules (sharing by name and load flags, reference counts, anonymous
// entries, copy on write, purge, cache mode) on the bitmap stock, and what only the
// bitmap stock does: loading by kind, the reload in place and its listing.
#include "stocktest.h"

#include <cstdio>

using namespace stocktest;

namespace {

class BmpStockTest : public StockTest {
protected:
    BmpStockTest()
    {
        // Two named bitmaps with fill colours, and one whose name starts with '@' for the cache
        // test.
        dmtest::WriteFile("gfx/a.bmp", Bmp(4, 3, 0x204060));
        dmtest::WriteFile("gfx/b.bmp", Bmp(2, 2, 0xFFFFFF));
        dmtest::WriteFile("@temp.bmp", Bmp(1, 1));
    }
    // The engine-wide stock; some tests below delete it.
    CVBMPSTOCK& stock = *CvBmpStock;
};

TEST_F(BmpStockTest, RequestsShareOneObjectByNameWithoutCaseAndByExactFlags)
{
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", 0, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(stock.Load(L"gfx/a.bmp", 0, 1), a);
    EXPECT_EQ(stock.Load(L"GFX/A.BMP", 0, 1), a);
    EXPECT_EQ(stock.LoadA("Gfx/A.bmp", 0, 1), a);
    // Four loads by equal names, each adding one count to the one object.
    EXPECT_EQ(Count(stock, a), 4);
    // The flags are part of the key, compared exactly.
    for (uint32_t flags : {COLORCORRECT, GFX_DOUBLE, GFX_RGB565}) {
        CVBITMAP* other = stock.Load(L"gfx/a.bmp", flags, 1);
        EXPECT_NE(other, a) << flags;
        EXPECT_EQ(stock.Find(L"gfx/a.bmp", flags), stock.IndexOf(other));
        // Releasing the only holder removes that entry again.
        stock.Release(other);
    }
    // Only the flags-0 entry is left.
    EXPECT_EQ(stock.Entries.Count(), 1);
    EXPECT_EQ(stock.Find(L"gfx/A.bmp", 0), 0);
    // Names must match whole: a shorter or longer name finds nothing.
    EXPECT_EQ(stock.Find(L"gfx/a.bm", 0), -1);
    EXPECT_EQ(stock.Find(L"gfx/a.bmpx", 0), -1);
    for (int i = 0; i < 4; ++i) stock.Release(a);
    EXPECT_EQ(stock.Entries.Count(), 0);
}

TEST_F(BmpStockTest, LastReleaseDeletesAtOnceAndNothingIsLeftToPurge)
{
    // HeldObjects is static, so the check compares against a baseline taken here.
    const int before = CVBMPSTOCK::HeldObjects();
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", 0, 1);
    CVBITMAP* b = stock.Load(L"gfx/b.bmp", 0, 1);
    stock.AddRef(a);
    // AddRef then Release leaves the count at 1.
    stock.Release(a);
    EXPECT_EQ(Count(stock, a), 1);
    stock.Release(a);
    EXPECT_EQ(stock.IndexOf(a), -1);
    // a is deleted at once, leaving only b held.
    EXPECT_EQ(CVBMPSTOCK::HeldObjects(), before + 1);
    ASSERT_EQ(stock.Entries.Count(), 1);
    stock.Purge();
    // Purge finds nothing at zero, so b stays at index 0.
    EXPECT_EQ(stock.IndexOf(b), 0);
    stock.Release(nullptr);  // nothing
    stock.Release(b);
    EXPECT_EQ(stock.Objects.Count(), 0);
    EXPECT_EQ(CVBMPSTOCK::HeldObjects(), before);
}

TEST_F(BmpStockTest, MissingFileIsFatalOnRequestAndOtherwiseNull)
{
    // With the last argument 0, a missing file gives null and no report.
    EXPECT_EQ(stock.Load(L"gfx/none.bmp", 0, 0), nullptr);
    EXPECT_TRUE(capture.Boxes().empty());
    DM_EXPECT_FATAL(stock.Load(L"gfx/none.bmp", 0, 1), 1);
    // Nothing found yet and no data.zip: the report adds how to make the game data.
    EXPECT_EQ(LastBox().rfind(L"Failed to open file:\ngfx/none.bmp\n\nThis folder holds no game data", 0), 0u);
    DM_EXPECT_FATAL(stock.LoadA("gfx/none2.bmp", 0, 1), 1);
    EXPECT_EQ(stock.Entries.Count(), 0);
}

// A file that does not decode is refused the way a missing one is: null when the
// caller allows it (and LastLoadRefused tells it from a missing file), else the
// missing-file report naming it. Nothing is registered.
TEST_F(BmpStockTest, FileThatDoesNotDecodeIsRefusedByNameAndRegistersNothing)
{
    dmtest::WriteFile("packed.bmp", Bmp(2, 2, 0, 24, 1));
    dmtest::WriteFile("text.bmp", "GIF89a");
    dmtest::WriteFile("one.bmp", "B");
    EXPECT_EQ(stock.Load(L"packed.bmp", 0, 0), nullptr);
    // LastLoadRefused is set when the file exists but does not decode, and clear for a missing
    // one.
    EXPECT_TRUE(stock.LastLoadRefused());
    EXPECT_EQ(stock.Load(L"absent.bmp", 0, 0), nullptr);
    EXPECT_FALSE(stock.LastLoadRefused());
    EXPECT_TRUE(capture.Boxes().empty());
    for (const wchar_t* name : {L"packed.bmp", L"text.bmp", L"one.bmp"}) {
        DM_EXPECT_FATAL(stock.Load(name, 0, 1), 1);
        // The report is the missing-file text, naming the file exactly as asked.
        EXPECT_EQ(LastBox(), std::wstring(L"Failed to open file:\n") + name + L"\nexiting application.");
    }
    EXPECT_EQ(stock.Entries.Count(), 0);
}

TEST_F(BmpStockTest, LoadAddsTheRgb565FormatOnlyWhenNoFormatIsAsked)
{
    CVBITMAP* plain = stock.Load(L"gfx/b.bmp", 0, 1);
    CVBITMAP* as555 = stock.Load(L"gfx/b.bmp", GFX_RGB555, 1);
    // White is 0xFFFF in 5:6:5 and 0x7FFF in 5:5:5.
    EXPECT_EQ(plain->pPixels[0], 0xFFFF);
    EXPECT_EQ(as555->pPixels[0], 0x7FFF);
    // The entry keeps the flags as requested.
    EXPECT_EQ(stock.Entries[stock.IndexOf(plain)]->Flags, 0u);
    stock.Release(plain);
    stock.Release(as555);
}

TEST_F(BmpStockTest, ObjectsTheStockDoesNotHoldAreDeletedOnReleaseAndNotCounted)
{
    CVBITMAP* loose = new CVBITMAP;
    stock.AddRef(loose);  // not held: unchanged, one owner
    EXPECT_EQ(stock.MakeUnique(loose), loose);
    // Neither call registered the object.
    EXPECT_EQ(stock.Entries.Count(), 0);
    stock.Release(loose);  // deleted (the leak check would see it otherwise)
}

TEST_F(BmpStockTest, AddRegistersAnAnonymousEntryThatNoLoadFinds)
{
    CVBITMAP* made = new CVBITMAP;
    stock.Add(made);
    ASSERT_EQ(stock.Entries.Count(), 1);
    // An added entry has no name and flags 0, so Find cannot match it.
    EXPECT_EQ(stock.Entries[0]->pName, nullptr);
    EXPECT_EQ(stock.Entries[0]->Flags, 0u);
    EXPECT_EQ(Count(stock, made), 1);
    stock.AddRef(made);
    stock.Release(made);
    EXPECT_EQ(Count(stock, made), 1);
    stock.Release(made);
    EXPECT_EQ(stock.Entries.Count(), 0);
}

TEST_F(BmpStockTest, MakeUniqueOfTheOnlyHolderKeepsTheObjectButForgetsItsName)
{
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", 0, 1);
    EXPECT_EQ(stock.MakeUnique(a), a);
    EXPECT_EQ(Count(stock, a), 1);
    // The entry stays but loses its name, so the next Load of the file makes a second object.
    EXPECT_EQ(stock.Entries[stock.IndexOf(a)]->pName, nullptr);
    CVBITMAP* again = stock.Load(L"gfx/a.bmp", 0, 1);
    EXPECT_NE(again, a);
    EXPECT_EQ(Pixels(again), Pixels(a));
    stock.Release(a);
    stock.Release(again);
    EXPECT_EQ(stock.Entries.Count(), 0);
}

TEST_F(BmpStockTest, MakeUniqueOfASharedObjectHandsOutAPrivateCopy)
{
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", 0, 1);
    stock.Load(L"gfx/a.bmp", 0, 1);
    stock.Load(L"gfx/a.bmp", 0, 1);
    CVBITMAP* mine = stock.MakeUnique(a);
    ASSERT_NE(mine, a);
    EXPECT_EQ(stock.IndexOf(mine), -1);
    EXPECT_NE(mine->pPixels, a->pPixels);
    EXPECT_EQ(Pixels(mine), Pixels(a));
    // The copy takes one reference from the shared object, 3 down to 2, and the shared entry loses
    // its name.
    EXPECT_EQ(Count(stock, a), 2);
    EXPECT_EQ(stock.Entries[stock.IndexOf(a)]->pName, nullptr);
    mine->pPixels[0] = 0x1234;
    // The copy owns its own pixel buffer.
    EXPECT_NE(a->pPixels[0], 0x1234);
    stock.Release(mine);  // not registered: deleted
    stock.Release(a);
    stock.Release(a);
    EXPECT_EQ(stock.Entries.Count(), 0);
}

TEST_F(BmpStockTest, CacheModeKeepsNamedObjectsAtZeroUntilPurge)
{
    stock.CacheMode = 1;
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", 0, 1);
    CVBITMAP* temp = stock.Load(L"@temp.bmp", 0, 1);
    CVBITMAP* made = new CVBITMAP;
    stock.Add(made);
    stock.Release(a);
    stock.Release(temp);  // '@' names are never cached
    stock.Release(made);  // nor anonymous entries
    ASSERT_EQ(stock.Entries.Count(), 1);
    // Only a survives, held at 0.
    EXPECT_EQ(Count(stock, a), 0);
    // Loading again reuses the cached object instead of reading the file.
    EXPECT_EQ(stock.Load(L"gfx/a.bmp", 0, 1), a);
    EXPECT_EQ(Count(stock, a), 1);
    stock.Release(a);
    // Purge drops a, now at 0.
    stock.Purge();
    EXPECT_EQ(stock.Entries.Count(), 0);
    // Binding to a file system switches the cache mode off.
    stock.Init(fs.get());
    EXPECT_EQ(stock.CacheMode, 0);
}

TEST_F(BmpStockTest, PreloadLeavesAnObjectAtZeroOnlyInCacheMode)
{
    // Outside cache mode the preloaded object is released at once and nothing stays.
    stock.Preload(L"gfx/a.bmp", 0);
    EXPECT_EQ(stock.Entries.Count(), 0);
    stock.CacheMode = 1;
    stock.Preload(L"gfx/a.bmp", 0);
    ASSERT_EQ(stock.Entries.Count(), 1);
    // Held at count 0, waiting for a Load.
    EXPECT_EQ(stock.Entries[0]->nRefCount, 0);
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", 0, 1);
    stock.Preload(L"gfx/a.bmp", 0);  // already there: unchanged
    EXPECT_EQ(Count(stock, a), 1);
    // A missing file is fatal in Preload.
    DM_EXPECT_FATAL(stock.Preload(L"gfx/none.bmp", 0), 1);
    stock.Release(a);
}

TEST_F(BmpStockTest, PurgeDeletesEntriesAtZeroAndKeepsTheOrderOfTheRest)
{
    stock.CacheMode = 1;
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", 0, 1);
    CVBITMAP* b = stock.Load(L"gfx/b.bmp", 0, 1);
    CVBITMAP* a2 = stock.Load(L"gfx/a.bmp", COLORCORRECT, 1);
    CVBITMAP* b2 = stock.Load(L"gfx/b.bmp", COLORCORRECT, 1);
    stock.Release(a);
    // a and a2 drop to 0 and stay cached until the Purge.
    stock.Release(a2);
    stock.Purge();
    ASSERT_EQ(stock.Objects.Count(), 2);
    EXPECT_EQ(stock.Objects[0], b);
    EXPECT_EQ(stock.Objects[1], b2);
    // Find gives the position after the Purge, so b2's index moved from 3 to 1.
    EXPECT_EQ(stock.Find(L"gfx/b.bmp", COLORCORRECT), 1);
}

TEST_F(BmpStockTest, DeletingTheStockDeletesWhatIsStillReferenced)
{
    const int before = CVBMPSTOCK::HeldObjects();
    CVBITMAP* loaded = stock.Load(L"gfx/a.bmp", 0, 1);
    stock.Load(L"gfx/a.bmp", 0, 1);
    CVBITMAP* made = new CVBITMAP;
    stock.Add(made);
    EXPECT_EQ(Count(stock, loaded), 2);
    EXPECT_EQ(Count(stock, made), 1);
    EXPECT_EQ(CVBMPSTOCK::HeldObjects(), before + 2);
    // Deleting the stock deletes both, whatever their counts.
    delete CvSpriteStock;
    CvSpriteStock = nullptr;
    delete CvBmpStock;
    // The destructor clears the engine pointer.
    EXPECT_EQ(CvBmpStock, nullptr);
    EXPECT_EQ(CVBMPSTOCK::HeldObjects(), before);
}

TEST_F(BmpStockTest, ReloadBringsTheNewColourCorrectionToCorrectedBitmapsInPlace)
{
    CVBITMAP* corrected = stock.Load(L"gfx/a.bmp", COLORCORRECT, 1);
    CVBITMAP* plain = stock.Load(L"gfx/a.bmp", 0, 1);
    const std::vector<uint16_t> before = Pixels(corrected);
    CVBITMAP* made = new CVBITMAP;
    // An anonymous 1x1 entry with a marker pixel; it has no name to reload from.
    made->Width = made->Height = 1;
    made->pPixels = new uint16_t[1]{0x4321};
    stock.Add(made);
    CvColorContrast = 170;
    CvColorBrightness = 100;
    // Only entries loaded with COLORCORRECT are reread under the new globals.
    stock.ReloadAll();
    EXPECT_EQ(stock.IndexOf(corrected), 0);  // the same record
    EXPECT_NE(Pixels(corrected), before);
    // 0x204060 is the fill colour the fixture gave gfx/a.bmp.
    EXPECT_EQ(corrected->pPixels[0], CvMakeColor(GFX_RGB565 | COLORCORRECT, 0x20, 0x40, 0x60));
    EXPECT_EQ(Pixels(plain), before);
    // The anonymous entry is left untouched.
    EXPECT_EQ(made->pPixels[0], 0x4321);
    stock.Release(corrected);
    stock.Release(plain);
    stock.Release(made);
}

TEST_F(BmpStockTest, ReloadPurgesFirstAndSkipsFilesThatAreGoneOrChanged)
{
    dmtest::WriteFile("gfx/c.bmp", Bmp(3, 3, 0x102030));
    stock.CacheMode = 1;
    CVBITMAP* a = stock.Load(L"gfx/a.bmp", COLORCORRECT, 1);
    CVBITMAP* b = stock.Load(L"gfx/b.bmp", COLORCORRECT, 1);
    CVBITMAP* c = stock.Load(L"gfx/c.bmp", COLORCORRECT, 1);
    stock.Release(c);  // cached at 0: the reload purges it
    const std::vector<uint16_t> beforeA = Pixels(a);
    const std::vector<uint16_t> beforeB = Pixels(b);
    // a's file is gone and b's now has another size; both keep their old pixels.
    std::remove("gfx/a.bmp");
    dmtest::WriteFile("gfx/b.bmp", Bmp(5, 5, 0x000000));  // another size
    CvColorContrast = 60;
    stock.ReloadAll();
    // c was purged before the reload, leaving a and b.
    EXPECT_EQ(stock.Entries.Count(), 2);
    EXPECT_EQ(Pixels(a), beforeA);
    EXPECT_EQ(b->Width, 2);
    EXPECT_EQ(Pixels(b), beforeB);
    dmtest::WriteFile("gfx/b.bmp", "neither kind");
    stock.ReloadAll();  // a file that became something else is skipped too
    EXPECT_EQ(Pixels(b), beforeB);
    stock.Release(a);
    stock.Release(b);
}

TEST_F(BmpStockTest, ListingShowsEveryEntryWithItsCountAndPixelBytes)
{
    // A 2x5 picture at 32 bits with alpha byte 0x80, so it gets an opacity plane.
    dmtest::WriteFile("gfx/alpha.bmp", Bmp(2, 5, 0x80FFFFFF, 32));
    stock.Load(L"gfx/a.bmp", 0, 1);
    stock.Load(L"gfx/a.bmp", 0, 1);
    stock.Load(L"gfx/alpha.bmp", 0, 1);
    CVBITMAP* made = new CVBITMAP;
    made->Width = 10;
    made->Height = 10;
    stock.Add(made);
    stock.DumpList(Print);
    // 2 bytes per pixel plus 1 per opacity byte: a is 4x3x2 = 24, alpha is 10x2 + 10 = 30, the
    // anonymous 10x10 is 200, 254 in all. The bracketed counts show a was loaded twice.
    const std::vector<std::wstring> expected = {
        L"gfx/a.bmp (2): 24 bytes",
        L"gfx/alpha.bmp (1): 30 bytes",
        L"(null) (1): 200 bytes",
        L"Total: 254 bytes\n",
    };
    EXPECT_EQ(Printed(), expected);
}

TEST_F(BmpStockTest, DeletingTheEngineStockClearsItsPointer)
{
    CVBMPSTOCK* engineStock = CvBmpStock;
    CVBMPSTOCK* other = new CVBMPSTOCK;
    // Deleting a stock that is not the engine's leaves CvBmpStock as it was.
    delete other;
    EXPECT_EQ(CvBmpStock, engineStock);
    delete CvSpriteStock;
    CvSpriteStock = nullptr;
    delete engineStock;
    EXPECT_EQ(CvBmpStock, nullptr);
}

}  // namespace
