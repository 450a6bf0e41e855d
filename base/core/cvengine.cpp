#include "base/core/cvengine.h"

#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "base/core/cvstockseam.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvgamehooks.h"
#include "base/sprites/cvfont.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

void* CvMemoryReserve = nullptr;

namespace {
bool gStaticObjects = false;

std::vector<CVSTATICOBJECTSHOOK>& StaticObjectsHooks()
{
    static std::vector<CVSTATICOBJECTSHOOK> hooks;
    return hooks;
}
}  // namespace

void CvAddStaticObjectsHook(CVSTATICOBJECTSHOOK hook)
{
    auto& hooks = StaticObjectsHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void CvCreateStaticObjects()
{
    if (gStaticObjects) return;
    gStaticObjects = true;
    CvCreateStaticFileSys();
    // The font cache's name list and font list start empty (their constructors
    // need no other object, so they are ready before anything runs).
    CvFontCache.Fonts.RemoveAll();
    CvFontCache.Names.RemoveAll();
    CvKeyMap.RemoveAll();
    // The modules above the engine: the run-length bitmap reader registers its
    // handlers with the bitmap record and the blitters, the script machine makes
    // its debug stream.
    for (CVSTATICOBJECTSHOOK hook : StaticObjectsHooks()) hook();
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
    return CvGetGameHooks().create();
}

int CvEngineStop()
{
    int result = CvGetGameHooks().destroy();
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
        CvGetGameHooks().lowMemory();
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
