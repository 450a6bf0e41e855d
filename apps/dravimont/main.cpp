// dravimont: the first game. Runs the engine with the game's hooks and variant and
// the modules above the engine that join its start; data files are read from the
// working directory (loose files, then data.zip), which one copy holds at a time.
#include "base/core/cvmain.h"
#include "game1/zvgamehooks.h"
#include "modules/rle/rle.h"
#include "plugins/script/vdebug.h"

int main()
{
    return CvRunGameProgram("dravimont", ZvGameHooks(), CV_VARIANT_GAME1, {CvRleRegister, VmCreateEngineDebugStream});
}
