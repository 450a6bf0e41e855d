// A small program on the engine's entry and window procedure: it opens the first
// game's 480 x 272 window with an empty screen that ticks every 100 ms, reacts to
// the debug keys (F4 pause, F5 slow) in its title, and ends with code 0 when the
// window is closed.
#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvvariant.h"
#include "platform/platform.h"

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

}  // namespace

int GameCreate()
{
    if (!gDisplay) gDisplay = CvCreateDisplay();
    DrawRamp(gDisplay);
    gScreen = new CVSCREEN(gDisplay, "probe");
    gScreen->Windows.Add(new CVWINDOW, 0);  // a window, so that exposure repaints the frame
    CvCurrentScreen = gScreen;
    CvRestartScreenTimers();
    return 1;
}

int GameDestroy()
{
    CvCurrentScreen = nullptr;
    delete gScreen;
    gScreen = nullptr;
    return 1;
}

void GameOnLowMemory() {}

int main()
{
    CvSetVariant(CvVariant::Game1);
    CvStartPlatform();
    int result = WinMain(nullptr, nullptr, nullptr, 1);
    delete gDisplay;
    PlatShutdown();
    return result;
}
