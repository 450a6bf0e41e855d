/*
 * Drives the engine's lifetime around a test game whose create, destroy and low-memory hooks
 * record what they saw. Static objects outlive each pass. CvEngineStart builds the pass's file
 * system and stocks before calling the game's create, and CvEngineStop calls destroy before
 * tearing them down. Memory recovery keeps one reserve block: a low-memory event frees it first,
 * and the next recovery purges unreferenced stock entries, calls the game's hook and builds the
 * reserve again. The new-handler follows the same state.
 */
#include "base/core/cvengine.h"

#include "base/core/cvconsole.h"
#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "base/core/cvmain.h"
#include "base/core/cvstockseam.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "plugins/script/vdebug.h"
#include "base/libc/cvtools.h"
#include "base/sprites/bitmap/cvbitmapfile.h"
#include "base/sprites/cvfont.h"
#include "tools/bmpwriter.h"
#include "tools/rlewriter.h"
#include "tests/base/core/enginetest.h"
#include "tests/support/testsupport.h"
#include "tools/sprwriter.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

using namespace enginetest;

namespace {

class EngineTest : public ::testing::Test {
protected:
    // A fresh folder for the files that the stocks and WinMain read.
    dmtest::TempDir dir;
    void SetUp() override
    {
        // Each test starts from a reset engine with no memory reserve.
        ResetEngine();
        CvFreeMemoryReserve();
    }
    void TearDown() override
    {
        CvFreeMemoryReserve();
        PlatShutdown();
    }
};

TEST_F(EngineTest, StaticObjectsAreBuiltOnceAndTheDebugStreamOutlivesTheOthers)
{
    // Destroying first makes the following create start from nothing.
    CvDestroyStaticObjects();
    CvKeyMap.Add(CVKEYMAPENTRY{0, 0, 65, 66, 0});
    CvCreateStaticObjects();
    ASSERT_NE(CvDebugStream, nullptr);
    EXPECT_TRUE(CvDebugStream->Text().empty());
    ASSERT_NE(CvStaticFileSys, nullptr);
    // Creating the static objects empties the key map, dropping the entry added before the create.
    EXPECT_EQ(CvKeyMap.Count(), 0);
    DebugStream* stream = CvDebugStream;
    CVFILESYS* fileSys = CvStaticFileSys;
    CvCreateStaticObjects();  // again: nothing changes
    EXPECT_EQ(CvStaticFileSys, fileSys);

    CvKeyMap.Add(CVKEYMAPENTRY{0, 0, 65, 66, 0});
    CvFontCache.Names.Add(CvDupToNarrow(L"version"));
    CvFontCache.Fonts.Add(nullptr);
    // Destroy empties the key map and both font-cache lists and deletes the static file system. It
    // keeps the debug stream object, which the next create reuses.
    CvDestroyStaticObjects();
    EXPECT_EQ(CvKeyMap.Count(), 0);
    EXPECT_EQ(CvFontCache.Names.Count(), 0);
    EXPECT_EQ(CvFontCache.Fonts.Count(), 0);
    EXPECT_EQ(CvStaticFileSys, nullptr);
    EXPECT_EQ(CvDebugStream, stream);  // never deleted
    CvCreateStaticObjects();
    EXPECT_EQ(CvDebugStream, stream);
    EXPECT_NE(CvStaticFileSys, nullptr);
}

TEST_F(EngineTest, StaticObjectsRegisterTheRunLengthBitmapReader)
{
    dmtools::RlePicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.palette = {0x07E0, 0x001F};
    // The pixels are row-major with width 3, so index 1 sits at (1, 0) and at (0, 1), and palette
    // entry 1 is 0x001F.
    picture.pixels = {0, 1, -1, 1, 1, 0};
    const std::string file = dmtools::WriteRle(picture);
    CvCreateStaticObjects();
    // The reader that decodes this data is registered by CvCreateStaticObjects above.
    CVBITMAP* bmp = CvDecodeBitmap(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 0);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bmp->Width, 3);
    EXPECT_EQ(bmp->GetPixel(1, 0), 0x001F);
    EXPECT_EQ(bmp->GetPixel(0, 1), 0x001F);
    delete bmp;
}

TEST_F(EngineTest, StartBuildsFileSystemAndStocksBeforeTheGameAndStopEndsTheGameFirst)
{
    // Start returns whatever create returns, and stop still runs destroy when create reported 0.
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        bool seenAtCreate = false, seenAtDestroy = false;
        gCreate = [&] {
            seenAtCreate = CvFileSys != nullptr && CvHaveStocks();
            return answer;
        };
        gDestroy = [&] {
            seenAtDestroy = CvFileSys != nullptr && CvHaveStocks();
            return 7;
        };
        EXPECT_EQ(CvEngineStart(), answer);
        EXPECT_TRUE(seenAtCreate);
        EXPECT_EQ(CvEngineStop(), 7);
        EXPECT_TRUE(seenAtDestroy);
        // After the stop, both the pass's file system and its stocks are gone.
        EXPECT_EQ(CvFileSys, nullptr);
        EXPECT_FALSE(CvHaveStocks());
    }
}

// A restart (control message 11025, 1) stops the engine and builds a new one in a
// new pass; the static file system and the console's introduction come back too.
TEST_F(EngineTest, RestartRebuildsTheEngineAndKeepsTheStaticObjects)
{
    // CvStartPlatform builds the static file system before WinMain; the test checks that WinMain
    // keeps the same object.
    CvStartPlatform();
    CVFILESYS* staticFileSys = CvStaticFileSys;
    ASSERT_NE(staticFileSys, nullptr);
    std::vector<bool> engineAtCreate;
    std::vector<std::wstring> consoleAtCreate;
    gCreate = [&] {
        engineAtCreate.push_back(CvFileSys && CvHaveStocks() && CvMemoryReserve);
        consoleAtCreate.push_back(ConsoleText());
        return 1;
    };
    gDestroy = [&] {
        EXPECT_NE(CvFileSys, nullptr);
        return 1;
    };
    bool asked = false;
    // The hook runs whenever the main loop waits. After the first create it posts the restart
    // command once; after the second create, by which time one destroy has run, it posts WM_CLOSE.
    headless::SetWaitHook([&](DWORD) {
        if (gCreateCalls == 1 && !asked) {
            asked = true;
            PostMessageW(CvMainWindow, CV_MSG_PCCOMMAND, 1, 0);
        } else if (gCreateCalls == 2) {
            EXPECT_EQ(gDestroyCalls, 1);
            PostMessageW(CvMainWindow, WM_CLOSE, 0, 0);
        }
    });
    // Two creates and two destroys show exactly one restart before the close.
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(gCreateCalls, 2);
    EXPECT_EQ(gDestroyCalls, 2);
    EXPECT_EQ(engineAtCreate, (std::vector<bool>{true, true}));
    ASSERT_EQ(consoleAtCreate.size(), 2u);
    EXPECT_EQ(consoleAtCreate[1], consoleAtCreate[0]);  // a new console with the introduction only
    // The console text of each pass begins with the introduction.
    EXPECT_EQ(consoleAtCreate[0].find(L"DumpCorvane Debug Console 0.3\r\n"), 0u);
    EXPECT_EQ(CvFileSys, nullptr);
    EXPECT_FALSE(CvHaveStocks());
    EXPECT_EQ(CvMemoryReserve, nullptr);  // freed at the end of WinMain
    EXPECT_EQ(CvStaticFileSys, staticFileSys);
}

std::string SmallBmp()
{
    dmtools::BmpImage image;
    image.width = 2;
    image.height = 3;
    image.pixels.assign(6, 0x808080);
    return dmtools::WriteBmp(image);
}

// Objects still referenced at the close go with their stocks (the leak checker
// would report them otherwise); the stocks read through the pass's file system.
TEST_F(EngineTest, StopDeletesTheStocksWithEverythingStillInThem)
{
    // The sprite file names the bitmap by path, so both files load through the pass's file system.
    dmtest::WriteFile("gfx/ship.bmp", SmallBmp());
    dmtest::WriteFile("gfx/ship.spr", dmtools::WriteSpr({.bmp = "gfx/ship.bmp"}));
    ASSERT_EQ(CvEngineStart(), 1);
    ASSERT_NE(CvBmpStock, nullptr);
    EXPECT_EQ(CvBmpStock->pFileSys, CvFileSys);
    EXPECT_EQ(CvSpriteStock->pFileSys, CvFileSys);
    // These loads hold references that are never released before the stop.
    EXPECT_NE(CvSpriteStock->Load(L"gfx/ship.spr", 0, 1), nullptr);
    EXPECT_NE(CvBmpStock->Load(L"gfx/ship.bmp", 0, 1), nullptr);
    CvEngineStop();
    // Stop deletes both stocks anyway and clears the globals.
    EXPECT_EQ(CvBmpStock, nullptr);
    EXPECT_EQ(CvSpriteStock, nullptr);
}

// Entries at count 0 (kept by the cache mode here) are purged by the recovery
// after a low-memory event, or at once when the reserve is gone already.
TEST_F(EngineTest, LowMemoryPurgesUnreferencedStockEntries)
{
    dmtest::WriteFile("a.bmp", SmallBmp());
    dmtest::WriteFile("b.bmp", SmallBmp());
    ASSERT_EQ(CvEngineStart(), 1);
    // Cache mode 1 keeps a released entry at count 0 instead of dropping it, so a.bmp stays
    // listed.
    CvBmpStock->CacheMode = 1;
    CvBmpStock->Release(CvBmpStock->Load(L"a.bmp", 0, 1));
    CVBITMAP* kept = CvBmpStock->Load(L"b.bmp", 0, 1);
    // Builds the reserve so that the low-memory event has something to free first.
    CvRecoverMemory();
    CvOnLowMemory();
    EXPECT_EQ(CvBmpStock->Entries.Count(), 2);  // the reserve went first
    CvRecoverMemory();
    // The recovery purges a.bmp, keeps b.bmp, which is still referenced, and calls the game's hook
    // once.
    EXPECT_EQ(CvBmpStock->Entries.Count(), 1);
    EXPECT_EQ(CvBmpStock->Objects[0], kept);
    EXPECT_EQ(gLowMemoryCalls, 1);

    // a.bmp is back at count 0. The first event below frees the reserve rebuilt by the last
    // recovery; the second finds none and purges.
    CvBmpStock->Release(CvBmpStock->Load(L"a.bmp", 0, 1));
    CvOnLowMemory();
    CvOnLowMemory();  // no reserve left: purged at once
    EXPECT_EQ(CvBmpStock->Entries.Count(), 1);
    CvEngineStop();
}

TEST_F(EngineTest, RecoveryKeepsOneReserveAndRecoversAfterLowMemory)
{
    // The first recovery allocates the reserve. A further recovery, or a check without low memory,
    // keeps the same block and calls no hook.
    CvRecoverMemory();
    void* reserve = CvMemoryReserve;
    ASSERT_NE(reserve, nullptr);
    CvRecoverMemory();
    CvCheckMemory();
    EXPECT_EQ(CvMemoryReserve, reserve);
    EXPECT_EQ(gLowMemoryCalls, 0);

    CvOnLowMemory();
    EXPECT_EQ(CvMemoryReserve, nullptr);
    EXPECT_EQ(CvLowMemory, 1);
    CvOnLowMemory();  // no reserve left: purges at once
    EXPECT_EQ(CvLowMemory, 1);
    // The game hears of the event only during recovery, not when the event happens.
    EXPECT_EQ(gLowMemoryCalls, 0);
    // The check sees the flag and runs the recovery: the hook is called once, the flag is cleared
    // and the reserve is rebuilt.
    CvCheckMemory();
    EXPECT_EQ(gLowMemoryCalls, 1);
    EXPECT_EQ(CvLowMemory, 0);
    EXPECT_NE(CvMemoryReserve, nullptr);
}

TEST_F(EngineTest, FailedAllocationsRunTheLowMemoryHandlerUntilNothingIsLeft)
{
    CvRecoverMemory();
    ASSERT_EQ(std::get_new_handler(), &CvNewHandler);
    // The first call frees the reserve and sets the low-memory flag, but leaves the handler
    // installed.
    std::get_new_handler()();  // what operator new does when the heap refuses
    EXPECT_EQ(CvMemoryReserve, nullptr);
    EXPECT_EQ(CvLowMemory, 1);
    EXPECT_EQ(std::get_new_handler(), &CvNewHandler);  // the allocation tries again
    std::get_new_handler()();
    EXPECT_EQ(std::get_new_handler(), nullptr);  // nothing more to free: it gives up next time

    // The window procedure recovers before the next tick and re-arms the handler.
    CvCheckMemory();
    EXPECT_EQ(gLowMemoryCalls, 1);
    EXPECT_NE(CvMemoryReserve, nullptr);
    EXPECT_EQ(std::get_new_handler(), &CvNewHandler);
    CvFreeMemoryReserve();
    // Freeing the reserve also removes the handler.
    EXPECT_EQ(std::get_new_handler(), nullptr);
}

TEST_F(EngineTest, AvailableMemoryInWholeMegabytes)
{
    // 5 MB plus 123 bytes reports 5, so the figure is rounded down to whole megabytes; the later
    // call with -1 undoes the setting.
    headless::SetAvailableMemory((int64_t(5) << 20) + 123);
    EXPECT_EQ(CvAvailableMemoryMB(), 5);
    headless::SetAvailableMemory(-1);
}

}  // namespace
