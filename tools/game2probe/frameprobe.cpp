// The second game's menu frame on the engine's entry, window procedure and frame
// clock, headless, on the generated sample data set of the second game (written
// into a temporary folder that is the working directory while it runs): the frame
// route (frameroute.h) builds a page under the menu frame on "MENUSCREEN", opens,
// closes and reopens the frame and slides a list, writing game2probe_frame_*.bmp at
// its marks into the folder the probe was started from; then the window is closed.
// It prints one line per failed check and "game2probe frame: PASS" or "... FAIL",
// and answers 0 or 1.
#include "base/core/cvengine.h"
#include "base/core/cvmain.h"
#include "base/core/cvwndproc.h"
#include "game2/zvgamehooks.h"
#include "modules/rle/rle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"
#include "tools/game2probe/frameroute.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/sampledata.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

const char kUsage[] =
    "Usage: game2frameprobe\n"
    "Runs the second game headless (DRAVIMONT_HEADLESS=1) on the generated sample data\n"
    "set and, on its menu screen, opens the menu frame over a page with typewriter\n"
    "labels, closes it with the page wipe, opens it over a second page and slides a\n"
    "list; writes game2probe_frame_barout, _wipe, _closed, _opening and _listslide.bmp\n"
    "and prints PASS or FAIL.\n";

}  // namespace

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CvSetGame(game2::ZvGameHooks(), CV_VARIANT_GAME2);
    dmtools::DataSet data;
    try {
        data = dmtools::SampleData(2);
    } catch (const std::exception& refusal) {
        std::printf("game2frameprobe: the sample data was refused: %s\n", refusal.what());
        return 1;
    }
    if (!dmtools::ProbeEnterTemporaryFolder("game2frameprobe") || !dmtools::WriteDataSet(".", data)) {
        std::printf("game2frameprobe: cannot write the data set\n");
        return 1;
    }
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
    CvStartPlatform();
    if (!PlatIsHeadless()) {
        std::printf("game2frameprobe: runs headless only (set DRAVIMONT_HEADLESS=1)\n");
        return 1;
    }
    std::vector<dmtools::ProbeStep> route = dmtools::FrameRoute();
    route.push_back(dmtools::ProbeAct(dmtools::ProbeDo::Call, "close the window", [] {
        CvPostClose();
        return true;
    }));
    dmtools::ProbeRoute runner("game2probe_");
    runner.Follow(route);
    runner.Start();
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    PlatShutdown();
    for (const std::string& note : runner.Findings.notes) std::printf("check failed: %s\n", note.c_str());
    std::printf("route: %zu of %zu steps, %d frames, exit code %d\n", runner.StepsDone(), runner.StepCount(),
                runner.Findings.marks, result);
    const bool pass = runner.Finished() && runner.Findings.notes.empty() && runner.Findings.marks == 5 && result == 0;
    std::printf("game2probe frame: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
