// A small program on the engine's entry and window procedure: it opens the first
// game's 480 x 272 window with an empty screen that ticks every 100 ms, reacts to
// the debug keys (F4 pause, F5 slow) in its title, shows the debug console on F9,
// and ends with code 0 when the window is closed.
//
// windowprobe --console-image FILE runs the same program headless: one second
// after start it presses F9 and writes what the console window shows to FILE (a
// binary PPM), then closes. The virtual-display check compares the real window
// with it.
#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvgamehooks.h"
#include "platform/headless.h"
#include "modules/rle/rle.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"
#include "tools/probesupport/probefolder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

CVDISPLAY* gDisplay = nullptr;
CVSCREEN* gScreen = nullptr;

// Fills the frame with a colour ramp so that the window shows the frame buffer.
void DrawRamp(CVDISPLAY* display)
{
    for (int y = 0; y < display->Height; ++y) {
        for (int x = 0; x < display->Width; ++x) {
            int r = x * 31 / display->Width, g = y * 63 / display->Height, b = 31 - r;
            display->pFrame[y * display->Width + x] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
        }
    }
}

int ProbeCreate()
{
    if (!gDisplay) gDisplay = CvCreateDisplay();
    DrawRamp(gDisplay);
    gScreen = new CVSCREEN(gDisplay, "probe");
    gScreen->Windows.Add(new CVWINDOW, 0);  // a window, so that exposure repaints the frame
    CvCurrentScreen = gScreen;
    CvRestartScreenTimers();
    return 1;
}

int ProbeDestroy()
{
    CvCurrentScreen = nullptr;
    delete gScreen;
    gScreen = nullptr;
    return 1;
}

bool WritePpm(const char* path, HWND window)
{
    std::vector<uint16_t> pixels = headless::WindowPixels(window);
    int width = headless::WindowWidth(window), height = headless::WindowHeight(window);
    FILE* file = std::fopen(path, "wb");
    if (!file || pixels.empty()) {
        if (file) std::fclose(file);
        return false;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (uint16_t p : pixels) {
        unsigned char rgb[3] = {static_cast<unsigned char>((p >> 11) * 255 / 31),
                                static_cast<unsigned char>((p >> 5 & 63) * 255 / 63),
                                static_cast<unsigned char>((p & 31) * 255 / 31)};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

// Headless: F9 one second after start, then the console's picture, then close.
void ScriptConsoleImage(const char* path, bool* written)
{
    PlatStart(PlatBackendKind::Headless);
    DWORD start = GetTickCount();
    headless::SetWaitHook([path, written, start, step = 0](DWORD) mutable {
        if (step == 0 && CvCurrentScreen && GetTickCount() - start >= 1000) {
            PostMessageW(CvMainWindow, WM_KEYDOWN, 120, 0);
            step = 1;
        } else if (step == 1) {  // the key and the console's paint are done
            *written = WritePpm(path, CvConsoleWindow);
            PostMessageW(CvMainWindow, WM_CLOSE, 0, 0);
            step = 2;
        }
    });
}

}  // namespace

const char kUsage[] =
    "Usage: windowprobe [--console-image FILE]\n"
    "Opens the first game's 480 x 272 window with an empty screen (F4 pause, F5 slow,\n"
    "F9 debug console); closing the window ends it with code 0. With --console-image\n"
    "it runs headless, shows the console after one second, writes its picture to FILE\n"
    "(a binary PPM) and closes. It writes no other file.\n";

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    CvSetGame(CvGameHooks{ProbeCreate, ProbeDestroy, nullptr}, CV_VARIANT_GAME1);
    bool imageMode = argc == 3 && std::string(argv[1]) == "--console-image";
    bool written = false;
    if (imageMode) ScriptConsoleImage(argv[2], &written);
    // The modules above the engine that join the building of its static objects.
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
    CvStartPlatform();
    int result = WinMain(nullptr, nullptr, nullptr, 1);
    delete gDisplay;
    PlatShutdown();
    if (imageMode && !written) {
        std::fprintf(stderr, "windowprobe: no console image written\n");
        return 1;
    }
    return result;
}
