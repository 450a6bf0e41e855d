/*
 * Wraps the engine's start-up and shut-down for the probe programs: a one-screen game for the
 * create and destroy hooks, the 3D tables, rasteriser and object-table scope made and freed, tick
 * pacing against paints, and one WinMain run with the platform started before it and shut down
 * after. The object-table scope lives in a file-level pointer from ProbeStart3D to ProbeStop3D.
 */
#include "tools/probesupport/probeengine.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "modules/game/cvgame.h"
#include "modules/rle/rle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"
#include "plugins/script/vobjecttable.h"

#include <cstdio>
#include <memory>

namespace dmtools {

namespace {
// Keeps `objects` current from ProbeStart3D until ProbeStop3D resets it; a second ProbeStart3D
// destroys the previous scope when it assigns the new one.
std::unique_ptr<VObjectTable::Scope> gObjectScope;
}  // namespace

CVGAME* ProbeShowOneScreen(CVSCREEN* screen, const char* name)
{
    auto* game = new CVGAME;
    game->AddScreen(screen);
    game->SetScreen(name, nullptr);
    return game;
}

void ProbeCloseGame(CVGAME*& game)
{
    game->CloseScreens();
    delete game;
    game = nullptr;
}

CVDISPLAY* ProbeStart3D(VObjectTable& objects)
{
    gObjectScope = std::make_unique<VObjectTable::Scope>(objects);
    G3DInitTables();
    G3DRaster::Init();
    const CvVariantTable& variant = CvGetVariantTable();
    return (new CVDISPLAY)->Init(1, variant.frameWidth, variant.frameHeight);
}

void ProbeStop3D()
{
    // Frees in the reverse order of ProbeStart3D: models and materials before the rasteriser and
    // tables, and the object-table scope last.
    G3DModelClear();
    G3DMaterialClear();
    G3DRaster::Free();
    G3DFreeTables();
    gObjectScope.reset();
}

bool ProbeNextTick(int& tick, int painted, int ticks, bool& closing)
{
    // With ticks 3: painted 0 at tick 0 moves to 1, painted 1 moves to 2, then at tick 2 with 2 +
    // 1 >= 3 the close is posted once and every later call returns false.
    if (painted != tick)
        return false;
    if (tick + 1 >= ticks) {
        if (!closing)
            CvPostClose();
        closing = true;
        return false;
    }
    ++tick;
    return true;
}

namespace {

// The modules above the engine join the building of its static objects, and the
// platform starts.
void StartPlatformWithModules()
{
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
    CvStartPlatform();
}

}  // namespace

bool ProbeStartHeadlessGame(const char* program)
{
    StartPlatformWithModules();
    if (PlatIsHeadless()) return true;
    std::printf("%s: runs headless only (set DRAVIMONT_HEADLESS=1)\n", program);
    return false;
}

int ProbeRunEngine(CVDISPLAY*& display, const std::function<void()>& started)
{
    StartPlatformWithModules();
    if (started) started();
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    delete display;
    display = nullptr;
    PlatShutdown();
    return result;
}

int ProbeRun3DEngine(CVDISPLAY*& display)
{
    CvCreateStaticFileSys();
    const int result = ProbeRunEngine(display, [] {
        if (PlatIsHeadless()) headless::UseManualClock();
    });
    CvDestroyStaticFileSys();
    return result;
}

}  // namespace dmtools
