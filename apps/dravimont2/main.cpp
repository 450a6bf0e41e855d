// dravimont2: the second game. Sets the game's hooks and variant, lets the modules
// above the engine join its start, and enters the engine; data files are read from
// the working directory (loose files, then data.zip).
#include "base/core/cvengine.h"
#include "base/core/cvmain.h"
#include "game2/zvgamehooks.h"
#include "modules/rle/rle.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"

int main()
{
    CvSetGame(game2::ZvGameHooks(), CV_VARIANT_GAME2);
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
    CvStartPlatform();
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    PlatShutdown();
    return result;
}
