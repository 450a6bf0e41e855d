#include "base/core/cvengine.h"

#include "base/core/cvglobals.h"
#include "base/core/cvwndproc.h"
#include "platform/platform.h"

#include <cstdlib>

namespace {
constexpr size_t kReserveBytes = 0x80000;
void* gMemoryReserve = nullptr;
}  // namespace

int CvEngineStart()
{
    // STAND-IN: the heap file system and the two stocks are built here first.
    return GameCreate();
}

int CvEngineStop()
{
    int result = GameDestroy();
    CvEventHook();
    // STAND-IN: the heap file system and the two stocks are deleted here.
    return result;
}

void CvRecoverMemory()
{
    CvBusyHook(1);
    if (CvLowMemory) {
        // STAND-IN: the sprite stock and the bitmap stock are purged here.
        GameOnLowMemory();
        CvLowMemory = 0;
    }
    if (!gMemoryReserve) gMemoryReserve = std::malloc(kReserveBytes);
}

void CvOnLowMemory()
{
    CvLowMemory = 1;
    if (gMemoryReserve) {
        std::free(gMemoryReserve);
        gMemoryReserve = nullptr;
    }
}

void CvCheckMemory()
{
    if (CvLowMemory) CvRecoverMemory();
}

void CvFreeMemoryReserve()
{
    std::free(gMemoryReserve);
    gMemoryReserve = nullptr;
}

int CvAvailableMemoryMB()
{
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    return static_cast<int>(status.dwAvailPhys >> 20);
}

void CvReloadBitmaps() {}
