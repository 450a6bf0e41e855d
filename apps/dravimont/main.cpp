// dravimont: the first game. Sets the game's hooks and variant, lets the modules
// above the engine join its start, and enters the engine; data files are read from
// the working directory (loose files, then data.zip).
#include "base/core/cvengine.h"
#include "base/core/cvfolderlock.h"
#include "base/core/cvmain.h"
#include "game1/zvgamehooks.h"
#include "modules/rle/rle.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"

#include <cstdio>
#include <string>

int main()
{
    std::string why;
    if (!CvLockGameFolder(why)) {
        std::fprintf(stderr, "dravimont: %s\n", why.c_str());
        return 1;
    }
    CvSetGame(ZvGameHooks(), CV_VARIANT_GAME1);
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
    CvStartPlatform();
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    PlatShutdown();
    return result;
}
