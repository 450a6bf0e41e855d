// The sample cut-scene (movies/intro.cut of the generated data set) on the engine's
// entry, window procedure and frame clock, played by a subclass of the cut-scene
// screen that gives it a sprite layer over a dark background, a sound object, both
// fonts and the five focus frames. Pointer input goes to the screen's controls; a
// release also starts the SET MOUSE SCRIPT of the object under it, so clicking the
// GO button starts the section that raises "CHANGESCREEN", on which the probe
// closes the program.
//
// Headless (the default) the probe acts by itself at set ticks: it ticks the check
// box, presses the slider, moves the focus with the Down key and finally presses
// and releases GO; the frame after each of a set of ticks is written as
// cutprobe_TTT.bmp and checked. With the argument "wait" it does nothing by itself
// (a test clicks GO with xdotool in a real window). At the end the program prints
// its findings and "cutprobe: PASS" or "cutprobe: FAIL", and answers 0 or 1.
#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvgamehooks.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/game/cvgame.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/layers/solid/cvlayer_solid.h"
#include "modules/movie/cvscreen_movie.h"
#include "modules/rle/rle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/movie.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/ui.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 272;
constexpr uint32_t kBackground = 0x081020;
const dmtools::CutSampleLayout gLayout = dmtools::CutSampleLayoutFor(kWidth, kHeight);

struct Findings {
    std::vector<std::string> written;  // frames written
    std::vector<std::string> notes;    // failed checks
    bool changeScreen = false;
    std::string music;  // the song playing when the script raised CHANGESCREEN
    int closedAt = 0;
    int check = -1, volume = -1, focusAfterKey = -1;
};

Findings gFindings;
CVDISPLAY* gDisplay = nullptr;
CVGAME* gGame = nullptr;
int gTicks = 0;

// Ticks after which the frame is written and checked.
const std::set<int> kFrameTicks = {1, 35, 72, 77, 85, 145, 190, 231};

uint16_t Pixel(int x, int y) { return gDisplay->pFrame[y * (gDisplay->nStride / 2) + x]; }

void WriteFrame(int tick)
{
    const dmtools::BmpImage image =
        dmtools::FrameImage(gDisplay->pFrame, gDisplay->Width, gDisplay->Height, gDisplay->nStride);
    char name[32];
    std::snprintf(name, sizeof name, "cutprobe_%03d.bmp", tick);
    std::ofstream(dmtools::ProbeStartFolder() + "/" + name, std::ios::binary) << dmtools::WriteBmp(image);
    gFindings.written.push_back(name);
}

class CutScreen : public CVSCREEN_MOVIE {
public:
    using CVSCREEN_MOVIE::CVSCREEN_MOVIE;

    void Activate(void*) override
    {
        Interval = 20;
        CVWINDOW* window = CreateWindow();
        auto* background = new CVLAYER_SOLID;
        background->SetColor(dmtools::Rgb565(kBackground));
        window->AddLayer(background, 0);
        pLayer = new CVLAYER_SPRITES;
        window->AddLayer(pLayer, 10);
        font.Load(L"font1", 0);
        font2.Load(L"font2", 0);
        pFont = &font;
        pFont2 = &font2;
        sound.Setup(2, 256, 256);
        pSound = &sound;
        if (!Load(L"movies/intro.cut")) gFindings.notes.push_back("the script did not load");
        const char* frames[CVMOVIEFOCUS_COUNT] = {dmtools::kCutFocusButton, dmtools::kCutFocusButton,
                                                  dmtools::kCutFocusCheck, dmtools::kCutFocusSlider,
                                                  dmtools::kCutFocusSlider};
        for (int i = 0; i < CVMOVIEFOCUS_COUNT; ++i) {
            FocusSprites[i] = new CVSPRITE;
            FocusSprites[i]->LoadA(frames[i], 1, 0);
        }
    }
    void Deactivate() override
    {
        // The timelines and the shown focus frame leave the layer before the window goes.
        CVSCREEN_MOVIE::Deactivate();
        while (Windows.Count() > 0) DeleteWindow(Windows[0]);
        pLayer = nullptr;
        pSound = nullptr;
        sound.StopMusic();
    }
    void Tick() override
    {
        ++gTicks;
        CVSCREEN_MOVIE::Tick();
        if (TakeEvent("CHANGESCREEN")) {
            gFindings.changeScreen = true;
            if (sound.GetMusicName() && sound.IsOpen()) {
                for (const wchar_t* p = sound.GetMusicName(); *p; ++p) gFindings.music += static_cast<char>(*p);
            }
            gFindings.closedAt = gTicks;
            CvPostClose();
        }
    }
    int OnStylus(int type, int x, int y, int extra) override
    {
        const int lx = x - pLayer->PosX, ly = y - pLayer->PosY;
        CVSCREEN_MOVIE::OnStylus(type, lx, ly, extra);
        if (type == CV_STYLUS_UP) ClickScript(lx, ly);
        return 1;
    }
    void PostPaint() override
    {
        if (!kFrameTicks.count(gTicks) || written.count(gTicks)) return;
        written.insert(gTicks);
        WriteFrame(gTicks);
        Check();
    }

private:
    void Expect(bool ok, const char* what)
    {
        if (!ok) gFindings.notes.push_back("tick " + std::to_string(gTicks) + ": " + what);
    }
    // What the frame after this tick must show.
    void Check()
    {
        using dmtools::Rgb565;
        Expect(Pixel(2, 2) == Rgb565(kBackground), "the background");
        const bool checked = Pixel(gLayout.checkX + 8, gLayout.checkY + 8) == Rgb565(dmtools::kCutCheck[1]);
        const bool pressed = Pixel(gLayout.buttonX + 5, gLayout.buttonY + 5) == Rgb565(dmtools::kCutButton[1]);
        if (gTicks == 1) {
            Expect(Pixel(60, 80) == Rgb565(dmtools::kCutShip), "the ship at its start");
            Expect(Pixel(gLayout.buttonX + 5, gLayout.buttonY + 5) == Rgb565(dmtools::kCutButton[0]), "GO, up");
            Expect(!checked, "the check box, off");
        }
        if (gTicks == 35) Expect(Pixel(60, 80) == Rgb565(kBackground), "the ship has moved on");
        if (gTicks == 72) {
            gFindings.check = GetValue("SOUND");
            Expect(checked, "the check box, on");
            Expect(Pixel(gLayout.checkX, gLayout.checkY) == Rgb565(dmtools::kCutFocus), "the check box's focus frame");
        }
        if (gTicks == 77) {
            gFindings.volume = GetValue("VOLUME");
            const int knob = gLayout.sliderX + gFindings.volume * (100 / dmtools::kCutSliderPhases) + 5;
            Expect(Pixel(knob, gLayout.sliderY + 2) == Rgb565(dmtools::kCutButton[1]), "the slider's knob");
            Expect(Pixel(gLayout.sliderX, gLayout.sliderY) == Rgb565(dmtools::kCutFocus), "the slider's focus frame");
        }
        if (gTicks == 85) {
            gFindings.focusAfterKey = FocusIndex;
            Expect(Pixel(gLayout.buttonX, gLayout.buttonY) == Rgb565(dmtools::kCutFocus), "GO's focus frame");
        }
        if (gTicks == 231) Expect(pressed, "GO, pressed");
    }

    std::set<int> written;
    CVFONT font, font2;
    CVSOUND sound;
};

// Headless input: each action at its tick, when the loop waits.
struct Action {
    int tick;
    UINT message;
    int x, y;  // or the virtual key
};
std::vector<Action> gActions;
size_t gNext = 0;

void ActWhenIdle(DWORD)
{
    if (!CvCurrentScreen || gNext >= gActions.size() || gTicks < gActions[gNext].tick) return;
    const Action& a = gActions[gNext++];
    if (a.message == WM_KEYDOWN) {
        PostMessageW(CvMainWindow, WM_KEYDOWN, static_cast<WPARAM>(a.x), 1);
        PostMessageW(CvMainWindow, WM_KEYUP, static_cast<WPARAM>(a.x), static_cast<LPARAM>(0xC0000001u));
        return;
    }
    const LPARAM position = (static_cast<LPARAM>(a.y) << 16) | (a.x & 0xFFFF);
    PostMessageW(CvMainWindow, a.message, a.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, position);
}

bool Report(bool headlessRun)
{
    std::printf("frames: %zu\n", gFindings.written.size());
    std::printf("CHANGESCREEN: %s (tick %d)\n", gFindings.changeScreen ? "yes" : "no", gFindings.closedAt);
    std::printf("music: %s\n", gFindings.music.empty() ? "none" : gFindings.music.c_str());
    if (headlessRun) {
        std::printf("check box: %d, slider: %d, focus after Down: %d\n", gFindings.check, gFindings.volume,
                    gFindings.focusAfterKey);
    }
    for (const std::string& n : gFindings.notes) std::printf("check failed: %s\n", n.c_str());
    if (gFindings.music != "music/movie.xm") return false;
    if (!headlessRun) return gFindings.changeScreen;
    return gFindings.changeScreen && gFindings.check == 1 && gFindings.volume == 3 && gFindings.focusAfterKey == 2 &&
           gFindings.notes.empty() && gFindings.written.size() == kFrameTicks.size();
}

int ProbeCreate()
{
    gDisplay = CvCreateDisplay();
    gGame = dmtools::ProbeShowOneScreen(new CutScreen(gDisplay, "Movie"), "Movie");
    return 1;
}

int ProbeDestroy()
{
    dmtools::ProbeCloseGame(gGame);
    return 1;
}

}  // namespace

const char kUsage[] =
    "Usage: cutprobe [wait]\n"
    "Plays the sample cut-scene of a generated data set (in a temporary folder that is\n"
    "removed at the end) on a cut-scene screen, ticking the check box, pressing the\n"
    "slider, moving the focus and pressing GO by itself; writes cutprobe_TTT.bmp at set\n"
    "ticks into the current folder, prints its findings and PASS or FAIL (exit code 0\n"
    "or 1). With \"wait\" it clicks nothing and prints the point to click.\n"
    "DRAVIMONT_HEADLESS=1 runs it without a window.\n";

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    const bool wait = argc > 1 && std::strcmp(argv[1], "wait") == 0;
    CvSetGame(CvGameHooks{ProbeCreate, ProbeDestroy, nullptr}, CV_VARIANT_GAME1);
    if (!dmtools::ProbeEnterTemporaryFolder("cutprobe")) {
        std::printf("cutprobe: cannot make a temporary folder\n");
        return 1;
    }
    try {
        if (!dmtools::WriteDataSet(".", dmtools::UiData(kWidth, kHeight)) ||
            !dmtools::WriteDataSet(".", dmtools::MovieData(kWidth, kHeight))) {
            std::printf("cutprobe: cannot write the data set\n");
            return 1;
        }
    } catch (const std::exception& refusal) {
        std::printf("cutprobe: %s\n", refusal.what());
        return 1;
    }
    const int goX = gLayout.buttonX + 10, goY = gLayout.buttonY + 12;
    gActions = {
        {70, WM_LBUTTONDOWN, gLayout.checkX + 8, gLayout.checkY + 8},
        {70, WM_LBUTTONUP, gLayout.checkX + 8, gLayout.checkY + 8},
        {75, WM_LBUTTONDOWN, gLayout.sliderX + 70, gLayout.sliderY + 8},
        {75, WM_LBUTTONUP, gLayout.sliderX + 70, gLayout.sliderY + 8},
        {80, WM_KEYDOWN, VK_DOWN, 0},
        {229, WM_LBUTTONDOWN, goX, goY},
        {232, WM_LBUTTONUP, goX, goY},
    };
    // The point to click for whoever clicks from outside.
    std::printf("clicks: %d,%d\n", goX, goY);
    std::fflush(stdout);
    bool headlessRun = false;
    const int result = dmtools::ProbeRunEngine(gDisplay, [&] {
        headlessRun = PlatIsHeadless();
        if (!wait && headlessRun) headless::SetWaitHook(ActWhenIdle);
    });
    const bool pass = result == 0 && Report(!wait && headlessRun);
    std::printf("cutprobe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
