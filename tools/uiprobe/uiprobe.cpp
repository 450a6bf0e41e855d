// The sample page set (ui/menu.def of the generated data set) on the engine's
// entry, window procedure and frame clock, driven by a screen that follows the
// owning-screen protocol: pointer down as event 5, pointer up as event 6 and then
// event 4 at the same point, a redraw on result 6, page names and '*' commands on
// result 3, variables read on result 4; "*EXIT" closes the program.
//
// The set holds the widgets page (ui/widgets.def, loaded first, so it is the page
// shown first) and the menu (ui/menu.def). Headless (the default) the probe clicks
// by itself: it posts button messages to the main window when the message loop
// waits, one press or release at a time, in this order: the SOUND check box, the
// middle of the slider, the PLANET selection, the MENU button, then OPTIONS, the
// HARD line, the NORMAL line, the empty BACK area, EXIT.
// With the argument "wait" it clicks nothing: the clicks come from outside (a test
// sends them with xdotool in a real window); after each paint pass that shows a
// press or release more than the last one it prints "shown: press P release R", so
// the clicker can wait for each to be painted rather than for a time.
//
// The data set is generated into a temporary folder that is removed at the end.
// After every paint pass that follows a redraw the frame is written as
// uiprobe_NNN.bmp in the folder the probe was started from, and checked. At the end the program prints its findings and
// "uiprobe: PASS" or "uiprobe: FAIL", and answers 0 or 1.
#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvgamehooks.h"
#include "modules/game/cvgame.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/rle/rle.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uipage.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"
#include "plugins/script/vdebug.h"
#include "tools/bmpwriter.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/ui.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 272;

struct Findings {
    std::vector<std::string> pages;  // the current page after each redraw, repeats dropped
    std::vector<int> levels;         // LEVEL as read on each result 4 of the OPTIONS page
    std::vector<std::string> widgets;  // what each change on the WIDGETS page set
    std::vector<std::string> notes;  // failed frame checks
    int frames = 0;
    bool focusShown = false;  // a frame with the OPTIONS button in its focused phase
    bool exitCommand = false;
};

Findings gFindings;
bool gSayShown = false;  // "wait": each paint pass says which presses and releases it shows
CVDISPLAY* gDisplay = nullptr;
CVGAME* gGame = nullptr;
const dmtools::UiSampleLayout gLayout = dmtools::UiSampleLayoutFor(kWidth, kHeight);
const dmtools::UiWidgetsLayout gWidgets = dmtools::UiWidgetsLayoutFor(kWidth, kHeight);

uint16_t Pixel(int x, int y) { return gDisplay->pFrame[y * (gDisplay->nStride / 2) + x]; }

void WriteFrame(int number)
{
    const dmtools::BmpImage image =
        dmtools::FrameImage(gDisplay->pFrame, gDisplay->Width, gDisplay->Height, gDisplay->nStride);
    char name[32];
    std::snprintf(name, sizeof name, "uiprobe_%03d.bmp", number);
    std::ofstream(dmtools::ProbeStartFolder() + "/" + name, std::ios::binary) << dmtools::WriteBmp(image);
}

// The screen that owns the page set.
class ProbeScreen : public CVSCREEN {
public:
    using CVSCREEN::CVSCREEN;

    void Activate(void*) override
    {
        CVWINDOW* window = CreateWindow();
        layer = new CVLAYER_SPRITES;
        window->AddLayer(layer, 10);
        menu = new UIMENU(layer);
        menu->Load(L"ui\\widgets.def");
        menu->Load(L"ui\\menu.def");
        menu->Activate();
        menu->SetVar(L"LEVEL", 0);
        menu->SetVar(L"SOUND", 0);
        menu->SetVar(L"VOLUME", 0);
        menu->SetVar(L"PLANET", 0);
        Redraw();
    }
    void Deactivate() override
    {
        delete menu;
        menu = nullptr;
        while (Windows.Count() > 0) DeleteWindow(Windows[0]);
        layer = nullptr;
    }
    int OnStylus(int type, int x, int y, int) override
    {
        if (type == CV_STYLUS_DOWN) ++presses;
        if (type == CV_STYLUS_UP) ++releases;
        const uintptr_t point = UiPackPoint(x - layer->PosX, y - layer->PosY);
        const wchar_t* text = nullptr;
        if (type == CV_STYLUS_DOWN || type == CV_STYLUS_MOVE) {
            if (menu->Event(UIEV_POINTER, point, &text) == UIRES_FOCUSCHANGED) Redraw();
            return 1;
        }
        if (menu->Event(UIEV_RELEASE, point, &text) == UIRES_FOCUSCHANGED) Redraw();
        const int result = menu->Event(UIEV_TAP, point, &text);
        const bool widgets = gFindings.pages.back() == "WIDGETS";
        if (result == UIRES_COMMAND && text && text[0] == L'*') {
            if (std::wcscmp(text, L"*EXIT") == 0) {
                gFindings.exitCommand = true;
                CvPostClose();
            } else if (std::wcscmp(text, L"*VOLUME") == 0) {
                gFindings.widgets.push_back("volume " + std::to_string(menu->GetVar(L"VOLUME")));
                Redraw();
            }
        } else if (result == UIRES_COMMAND) {
            Redraw();  // the set has switched to the named page
        } else if (result == UIRES_HANDLED && widgets) {
            gFindings.widgets.push_back("sound " + std::to_string(menu->GetVar(L"SOUND")) + " planet " +
                                        std::to_string(menu->GetVar(L"PLANET")));
            Redraw();
        } else if (result == UIRES_HANDLED) {
            gFindings.levels.push_back(menu->GetVar(L"LEVEL"));
            Redraw();
        }
        return 1;
    }
    void PostPaint() override
    {
        if (drawn != written) {
            written = drawn;
            WriteFrame(gFindings.frames++);
            Check();
        }
        // For whoever clicks from outside: the presses and releases this paint pass
        // shows, so that the next one is sent only once the last one is on the screen.
        if (gSayShown && (presses != shownPresses || releases != shownReleases)) {
            shownPresses = presses;
            shownReleases = releases;
            std::printf("shown: press %d release %d\n", presses, releases);
            std::fflush(stdout);
        }
    }

    UIMENU* menu = nullptr;
    CVLAYER_SPRITES* layer = nullptr;

private:
    void Redraw()
    {
        menu->Draw();
        ++drawn;
        std::string page;
        for (wchar_t c : menu->Pages[menu->CurrentPage]->Name) page += static_cast<char>(c);
        if (gFindings.pages.empty() || gFindings.pages.back() != page) gFindings.pages.push_back(page);
    }
    void Expect(bool ok, const char* what)
    {
        if (!ok) gFindings.notes.push_back("frame " + std::to_string(gFindings.frames - 1) + ": " + what);
    }
    // What the frame must show of the current page.
    void Check()
    {
        using dmtools::Rgb565;
        const std::string& page = gFindings.pages.back();
        Expect(Pixel(0, 0) == Rgb565(dmtools::kUiBackgroundTop), "the background's top row");
        if (page == "WIDGETS") {
            const bool on = Pixel(gWidgets.checkX, gWidgets.checkY) == Rgb565(dmtools::kUiMarkOn);
            Expect(on == (menu->GetVar(L"SOUND") != 0), "the check box shows SOUND");
            const int volume = menu->GetVar(L"VOLUME");
            const int knob = gWidgets.sliderX + volume * (dmtools::kUiSliderWidth / dmtools::kUiSliderPhases) + 5;
            Expect(Pixel(knob, gWidgets.sliderY) == Rgb565(dmtools::kUiSliderKnob), "the slider shows VOLUME");
            const int planet = menu->GetVar(L"PLANET");
            Expect(planet >= 0 && planet < 3 &&
                       Pixel(gWidgets.pictureX, gWidgets.pictureY) == Rgb565(dmtools::kUiPlanet[planet]),
                   "the picture shows the chosen planet");
            return;
        }
        if (page == "MAIN") {
            const uint16_t button = Pixel(gLayout.optionsX - 50, gLayout.optionsY);
            Expect(button == Rgb565(dmtools::kUiButton[0]) || button == Rgb565(dmtools::kUiButton[1]),
                   "the OPTIONS button");
            if (button == Rgb565(dmtools::kUiButton[1])) gFindings.focusShown = true;
            const uint16_t exit = Pixel(gLayout.exitX - 50, gLayout.exitY);
            Expect(exit == Rgb565(dmtools::kUiButton[0]) || exit == Rgb565(dmtools::kUiButton[1]), "the EXIT button");
            Expect(button != exit || button == Rgb565(dmtools::kUiButton[0]), "at most one focused button");
            return;
        }
        const int level = menu->GetVar(L"LEVEL");
        Expect(level >= 0 && level < 3 && Pixel(gLayout.lampX, gLayout.lampY) == Rgb565(dmtools::kUiLamp[level]),
               "the lamp shows LEVEL");
        for (int line = 0; line < 3; ++line) {
            const bool on = Pixel(gLayout.lineX - 14, gLayout.lineY[line]) == Rgb565(dmtools::kUiMarkOn);
            Expect(on == (line == level), "one check mark, on the chosen line");
        }
    }

    int drawn = 0;
    int written = 0;
    int presses = 0, releases = 0;  // stylus presses and releases handled
    int shownPresses = -1, shownReleases = -1;
};

// Headless clicks: each step is a press or a release, taken when the loop waits
// and the frame clock has moved on.
struct Click {
    int x, y;
};
std::vector<Click> gClicks;
size_t gStep = 0;
DWORD gNextAction = 0;

void ClickWhenIdle(DWORD)
{
    if (!CvCurrentScreen || gStep >= gClicks.size() * 2) return;
    if (gNextAction == 0) gNextAction = headless::Now() + 300;  // the first frame is shown first
    if (headless::Now() < gNextAction) return;
    const Click& c = gClicks[gStep / 2];
    const LPARAM position = (static_cast<LPARAM>(c.y) << 16) | (c.x & 0xFFFF);
    PostMessageW(CvMainWindow, gStep % 2 == 0 ? WM_LBUTTONDOWN : WM_LBUTTONUP, gStep % 2 == 0 ? MK_LBUTTON : 0,
                 position);
    ++gStep;
    gNextAction = headless::Now() + 300;
}

bool Report()
{
    std::string pages, levels, widgets;
    for (const std::string& p : gFindings.pages) pages += (pages.empty() ? "" : " ") + p;
    for (int l : gFindings.levels) levels += (levels.empty() ? "" : " ") + std::to_string(l);
    for (const std::string& w : gFindings.widgets) widgets += (widgets.empty() ? "" : ", ") + w;
    std::printf("frames: %d\n", gFindings.frames);
    std::printf("pages: %s\n", pages.c_str());
    std::printf("levels: %s\n", levels.c_str());
    std::printf("widgets: %s\n", widgets.c_str());
    std::printf("focused button shown: %s\n", gFindings.focusShown ? "yes" : "no");
    std::printf("exit command: %s\n", gFindings.exitCommand ? "yes" : "no");
    for (const std::string& n : gFindings.notes) std::printf("check failed: %s\n", n.c_str());
    return pages == "WIDGETS MAIN OPTIONS MAIN" && levels == "2 1" &&
           widgets == "sound 1 planet 0, volume 5, sound 1 planet 2" && gFindings.focusShown && gFindings.exitCommand &&
           gFindings.notes.empty();
}

// The first game's create hook, in small: a display and one screen with the page set.
int ProbeCreate()
{
    gDisplay = CvCreateDisplay();
    gGame = dmtools::ProbeShowOneScreen(new ProbeScreen(gDisplay, "Menu"), "Menu");
    return 1;
}

int ProbeDestroy()
{
    dmtools::ProbeCloseGame(gGame);
    return 1;
}

}  // namespace

const char kUsage[] =
    "Usage: uiprobe [wait]\n"
    "Plays the sample page set of a generated data set (in a temporary folder that is\n"
    "removed at the end), clicking OPTIONS, HARD, NORMAL, BACK and EXIT by itself;\n"
    "writes uiprobe_NNN.bmp after each redraw into the current folder, prints its\n"
    "findings and PASS or FAIL (exit code 0 or 1). With \"wait\" it clicks nothing,\n"
    "prints the points to click and, after each paint pass that shows another press or\n"
    "release, \"shown: press P release R\". DRAVIMONT_HEADLESS=1 runs it without a window.\n";

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    const bool wait = argc > 1 && std::strcmp(argv[1], "wait") == 0;
    gSayShown = wait;
    CvSetGame(CvGameHooks{ProbeCreate, ProbeDestroy, nullptr}, CV_VARIANT_GAME1);
    if (!dmtools::ProbeEnterTemporaryFolder("uiprobe") ||
        !dmtools::WriteDataSet(".", dmtools::UiData(kWidth, kHeight))) {
        std::printf("uiprobe: cannot write the data set\n");
        return 1;
    }
    gClicks = {{gWidgets.checkX, gWidgets.checkY},
               {gWidgets.sliderX + dmtools::kUiSliderWidth / 2, gWidgets.sliderY},
               {gWidgets.selectionX, gWidgets.selectionY},
               {gWidgets.menuX, gWidgets.menuY},
               {gLayout.optionsX, gLayout.optionsY}, {gLayout.lineX, gLayout.lineY[2]},
               {gLayout.lineX, gLayout.lineY[1]},    {gLayout.backX, gLayout.backY},
               {gLayout.exitX, gLayout.exitY}};
    // The points to click, in order, for whoever clicks from outside.
    std::printf("clicks:");
    for (const Click& c : gClicks) std::printf(" %d,%d", c.x, c.y);
    std::printf("\n");
    std::fflush(stdout);
    const int result = dmtools::ProbeRunEngine(gDisplay, [&] {
        if (!wait && PlatIsHeadless()) headless::SetWaitHook(ClickWhenIdle);
    });
    const bool pass = result == 0 && Report();
    std::printf("uiprobe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
