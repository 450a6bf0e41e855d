#include "base/core/cvengine.h"

#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "base/core/cvstockseam.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "base/sprites/cvfont.h"
#include "modules/rle/rle.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"

#include <cstdlib>
#include <new>

DebugStream* CvDebugStream = nullptr;
void* CvMemoryReserve = nullptr;

namespace {
bool gStaticObjects = false;
}

void CvCreateStaticObjects()
{
    if (gStaticObjects) return;
    gStaticObjects = true;
    if (!CvDebugStream) CvDebugStream = new DebugStream("dummy");
    CvCreateStaticFileSys();
    // The font cache's name list and font list start empty (their constructors
    // need no other object, so they are ready before anything runs).
    CvFontCache.Fonts.RemoveAll();
    CvFontCache.Names.RemoveAll();
    CvKeyMap.RemoveAll();
    // Run-length bitmap files load, read and draw through handlers that the RLE
    // module registers with the bitmap record and the blitters.
    CvRleRegister();
    static const bool registered = std::atexit(CvDestroyStaticObjects) == 0;
    (void)registered;
}

void CvDestroyStaticObjects()
{
    if (!gStaticObjects) return;
    gStaticObjects = false;
    CvKeyMap.RemoveAll();
    // The font cache's font list and then its name list.
    CvFontCache.Fonts.RemoveAll();
    CvFontCache.Names.RemoveAll();
    CvDestroyStaticFileSys();
}

int CvEngineStart()
{
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
    return GameCreate();
}

int CvEngineStop()
{
    int result = GameDestroy();
    CvEventHook();
    delete CvFileSys;
    CvFileSys = nullptr;
    CvDeleteStocks();
    return result;
}

void CvRecoverMemory()
{
    CvBusyHook(1);
    if (CvLowMemory) {
        CvPurgeSpriteStock();
        CvPurgeBitmapStock();
        GameOnLowMemory();
        CvLowMemory = 0;
    }
    if (!CvMemoryReserve) CvMemoryReserve = std::malloc(CV_MEMORY_RESERVE_BYTES);
    std::set_new_handler(CvNewHandler);
}

void CvOnLowMemory()
{
    CvLowMemory = 1;
    if (CvMemoryReserve) {
        std::free(CvMemoryReserve);
        CvMemoryReserve = nullptr;
    } else {
        CvPurgeSpriteStock();
        CvPurgeBitmapStock();
    }
}

void CvNewHandler()
{
    bool hadReserve = CvMemoryReserve != nullptr;
    CvOnLowMemory();
    if (!hadReserve) std::set_new_handler(nullptr);
}

void CvCheckMemory()
{
    if (CvLowMemory) CvRecoverMemory();
}

void CvFreeMemoryReserve()
{
    std::free(CvMemoryReserve);
    CvMemoryReserve = nullptr;
    std::set_new_handler(nullptr);
}

int CvAvailableMemoryMB()
{
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    return static_cast<int>(status.dwAvailPhys >> 20);
}
