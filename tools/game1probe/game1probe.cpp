// The first game on the engine's entry, window procedure and frame clock, headless,
// on the generated sample data set (written into the working directory). A scripted
// route plays it: waits on the manual clock, waits for a screen, taps and keys
// posted to the main window when the message loop waits, and marks at which the
// frame is written as game1probe_<mark>.bmp and checked.
//
// The route runs through the start sequence into "Menu", where Escape quits: the
// exit sequence plays and the program closes. At the end the probe prints one line
// per finding and "game1probe: PASS" or "game1probe: FAIL", and answers 0 or 1.
#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvgamehooks.h"
#include "game1/zvgamehooks.h"
#include "game1/zvsettings.h"
#include "modules/rle/rle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"
#include "tools/bmpwriter.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/sampledata.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Do { Wait, Until, Mark, Key, Tap };

struct Step {
    Do what;
    int a = 0, b = 0;          // Wait: ms; Key: virtual key; Tap: x, y
    std::string name{};        // Until: screen; Mark: frame name
    std::optional<uint16_t> centre{};  // Mark: the pixel expected in the middle of the frame
};

// The stand-in menu's colour (game1/zvscreens.cpp).
constexpr uint16_t kMenuColour = 0x1884;
constexpr int kEscape = 27;

const std::vector<Step> kRoute = {
    {Do::Wait, 1500},
    {Do::Mark, 0, 0, "start", dmtools::Rgb565(dmtools::kLoadingColour)},
    {Do::Wait, 2200},
    {Do::Mark, 0, 0, "splash", dmtools::Rgb565(dmtools::kSplashColour)},
    {Do::Until, 0, 0, "Menu"},
    {Do::Wait, 200},
    {Do::Mark, 0, 0, "menu", kMenuColour},
    {Do::Key, kEscape},
    {Do::Wait, 1200},
    {Do::Mark, 0, 0, "exit", dmtools::Rgb565(dmtools::kExitColour)},
};

struct Findings {
    std::vector<std::string> screens;  // the current screen's name when it changed
    std::vector<std::string> notes;    // failed checks
    int marks = 0;
};

Findings gFindings;
size_t gStep = 0;
DWORD gWaitUntil = 0;
bool gKeyUpPending = false;
int gTapPhase = 0;

void Mark(const Step& step)
{
    CVDISPLAY* display = CvCurrentScreen ? CvCurrentScreen->pDisplay : nullptr;
    if (!display || !display->pFrame) {
        gFindings.notes.push_back("mark " + step.name + ": no frame");
        return;
    }
    const dmtools::BmpImage image =
        dmtools::FrameImage(display->pFrame, display->Width, display->Height, display->nStride);
    std::ofstream("game1probe_" + step.name + ".bmp", std::ios::binary) << dmtools::WriteBmp(image);
    ++gFindings.marks;
    const uint16_t centre = display->pFrame[(display->Height / 2) * (display->nStride / 2) + display->Width / 2];
    char line[128];
    std::snprintf(line, sizeof line, "mark %s: screen %s, centre 0x%04X", step.name.c_str(),
                  CvCurrentScreen->sName.c_str(), centre);
    std::printf("%s\n", line);
    if (step.centre && centre != *step.centre) gFindings.notes.push_back(line);
}

void NoteScreen()
{
    const std::string name = CvCurrentScreen ? CvCurrentScreen->sName : std::string();
    if (!name.empty() && (gFindings.screens.empty() || gFindings.screens.back() != name))
        gFindings.screens.push_back(name);
}

// One route step per call at most, each when the loop waits.
void FollowRoute(DWORD)
{
    NoteScreen();
    if (!CvMainWindow || gStep >= kRoute.size()) return;
    const DWORD now = headless::Now();
    const Step& step = kRoute[gStep];
    switch (step.what) {
    case Do::Wait:
        if (gWaitUntil == 0) gWaitUntil = now + static_cast<DWORD>(step.a);
        if (now < gWaitUntil) return;
        gWaitUntil = 0;
        break;
    case Do::Until:
        if (!CvCurrentScreen || CvCurrentScreen->sName != step.name) return;
        break;
    case Do::Mark:
        Mark(step);
        break;
    case Do::Key:
        PostMessageW(CvMainWindow, gKeyUpPending ? WM_KEYUP : WM_KEYDOWN, static_cast<WPARAM>(step.a),
                     gKeyUpPending ? static_cast<LPARAM>(0xC0000001u) : 1);
        gKeyUpPending = !gKeyUpPending;
        if (gKeyUpPending) return;
        break;
    case Do::Tap: {
        const LPARAM point = (static_cast<LPARAM>(step.b) << 16) | (step.a & 0xFFFF);
        PostMessageW(CvMainWindow, gTapPhase == 0 ? WM_LBUTTONDOWN : WM_LBUTTONUP, gTapPhase == 0 ? MK_LBUTTON : 0,
                     point);
        gTapPhase ^= 1;
        if (gTapPhase) return;
        break;
    }
    }
    ++gStep;
}

bool Report(int result)
{
    std::string screens;
    for (const std::string& s : gFindings.screens) screens += (screens.empty() ? "" : " ") + s;
    std::printf("screens: %s\n", screens.c_str());
    std::printf("route steps done: %zu of %zu\n", gStep, kRoute.size());
    std::printf("frames written: %d\n", gFindings.marks);
    std::printf("exit code: %d\n", result);
    // The engine's file system is gone with the run: read through one of our own.
    ZVSettings settings;
    CvFileSys = new CVFILESYS;
    const bool written = std::filesystem::exists("settings.ini") && ZvReadSettings(settings) == 1;
    delete CvFileSys;
    CvFileSys = nullptr;
    std::printf("settings.ini written: %s\n", written ? "yes" : "no");
    const bool firstStart = written && settings.SoundVolume == 2 && settings.MusicVolume == 3 &&
                            settings.Pilots.empty() && settings.Keys[2].VirtualKey == 40;
    std::printf("settings.ini holds the first-start values: %s\n", firstStart ? "yes" : "no");
    for (const std::string& n : gFindings.notes) std::printf("check failed: %s\n", n.c_str());
    return result == 0 && screens == "gameframe Menu gameframe" && gStep == kRoute.size() && firstStart &&
           gFindings.notes.empty();
}

}  // namespace

int main()
{
    CvSetGame(ZvGameHooks(), CV_VARIANT_GAME1);
    dmtools::DataSet data;
    try {
        data = dmtools::SampleData(1);
    } catch (const std::exception& refusal) {
        std::printf("game1probe: the sample data was refused: %s\n", refusal.what());
        return 1;
    }
    std::filesystem::remove("settings.ini");
    if (!dmtools::WriteDataSet(".", data)) {
        std::printf("game1probe: cannot write the data set\n");
        return 1;
    }
    // As the game's program does.
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
    CvStartPlatform();
    if (!PlatIsHeadless()) {
        std::printf("game1probe: runs headless only (set DRAVIMONT_HEADLESS=1)\n");
        return 1;
    }
    headless::SetWaitHook(FollowRoute);
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    PlatShutdown();
    const bool pass = Report(result);
    std::printf("game1probe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
