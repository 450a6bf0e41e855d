// The game frame on the engine's entry, window procedure and frame clock, with
// the first game's create and exit hooks in small: the frame plays its start
// sequence from a generated data set (written into a temporary folder that is
// removed at the end), runs
// one piece of loading work, switches to a first screen which quits after a
// moment, plays the exit sequence with the music fading out, and closes.
//
// What the frame painted is checked in the display's own frame buffer after every
// paint pass. At the end the program prints one line per finding and
// "gameframeprobe: PASS" or "gameframeprobe: FAIL", and answers 0 or 1.
// With the argument "escape" it instead expects Escape to close the program
// during the start sequence (the key comes from outside: a test sends it).
#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/libc/cvgamehooks.h"
#include "base/sound/cvsound.h"
#include "modules/game/cvgame.h"
#include "modules/game/cvscreen_gameframe.h"
#include "modules/rle/rle.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/probesupport/probefolder.h"
#include "plugins/script/vdebug.h"
#include "tools/sampledata/gameframe.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Ticks of the first screen before it quits.
constexpr int kMenuTicks = 10;

struct Findings {
    std::vector<std::string> centre;  // the known colours seen in the middle, in order, repeats dropped
    bool versionText = false;         // glyph pixels in the top-right corner
    bool menuReached = false;
    bool quitStarted = false;
    int workRuns = 0;
    int musicAtClose = -1;
    int lowestMusicStep = 1 << 30;
    int musicSteps = 0;               // volume changes during the exit sequence
};

Findings gFindings;
CVDISPLAY* gDisplay = nullptr;
CVSOUND* gSound = nullptr;
CVGAME* gGame = nullptr;
int gLastMusic = -1;

const char* ColourName(uint16_t pixel)
{
    if (pixel == 0) return "black";
    if (pixel == dmtools::Rgb565(dmtools::kLoadingColour)) return "loading1";
    if (pixel == dmtools::Rgb565(dmtools::kSplashColour)) return "splashscreen";
    if (pixel == dmtools::Rgb565(dmtools::kExitColour)) return "exit";
    return nullptr;
}

// The game frame with a look at the frame buffer after each paint pass.
class ProbeFrame : public CVSCREEN_GAMEFRAME {
public:
    using CVSCREEN_GAMEFRAME::CVSCREEN_GAMEFRAME;
    void PostPaint() override
    {
        const uint16_t* frame = pDisplay->pFrame;
        const int w = pDisplay->Width, h = pDisplay->Height;
        if (const char* name = ColourName(frame[(h / 2) * w + w / 2])) {
            if (gFindings.centre.empty() || gFindings.centre.back() != name) gFindings.centre.push_back(name);
        }
        const uint16_t glyph = dmtools::Rgb565(dmtools::kGlyphColour);
        for (int y = 5; y < 5 + dmtools::kGlyphHeight; ++y) {
            for (int x = w - 40; x < w; ++x) {
                if (frame[y * w + x] == glyph) gFindings.versionText = true;
            }
        }
    }
    void Tick() override
    {
        CVSCREEN_GAMEFRAME::Tick();
        if (!pStart->bQuit || !gSound) return;
        int music = gSound->GetMusicVolume();
        if (music != gLastMusic) {
            ++gFindings.musicSteps;
            if (music < gFindings.lowestMusicStep) gFindings.lowestMusicStep = music;
            gLastMusic = music;
        }
    }
};

ProbeFrame* gFrame = nullptr;

// The first screen: it quits through the game frame after a few ticks.
class ProbeMenu : public CVSCREEN {
public:
    using CVSCREEN::CVSCREEN;
    void Activate(void*) override
    {
        gFindings.menuReached = true;
        ticks = 0;
    }
    void Tick() override
    {
        if (++ticks == kMenuTicks) {
            gFindings.quitStarted = true;
            gLastMusic = gSound->GetMusicVolume();
            gFrame->Quit();
        }
    }
    int ticks = 0;
};

int ProbeWork(void*, void*)
{
    ++gFindings.workRuns;
    return 0;
}

bool Report(bool escape)
{
    std::string centre;
    for (const std::string& name : gFindings.centre) centre += (centre.empty() ? "" : " ") + name;
    std::printf("centre colours: %s\n", centre.c_str());
    std::printf("version text: %s\n", gFindings.versionText ? "yes" : "no");
    std::printf("loading work runs: %d\n", gFindings.workRuns);
    std::printf("first screen: %s\n", gFindings.menuReached ? "yes" : "no");
    std::printf("music steps: %d, lowest %d, at close %d\n", gFindings.musicSteps, gFindings.lowestMusicStep,
                gFindings.musicAtClose);
    if (escape) {
        // Escape during the start sequence: nothing after it.
        return !gFindings.menuReached && gFindings.workRuns == 0 && gFindings.musicAtClose == 128;
    }
    return centre == "black loading1 splashscreen black exit black" && gFindings.versionText &&
           gFindings.workRuns == 1 && gFindings.menuReached && gFindings.musicSteps == 32 &&
           gFindings.lowestMusicStep == 0 && gFindings.musicAtClose == 0;
}

// The first game's create hook, in small.
int ProbeCreate()
{
    gDisplay = CvCreateDisplay();
    gSound = new CVSOUND;
    gSound->Setup(2, 128, 128);
    gSound->PlayMusic(L"music/title.xm", 64);
    gGame = new CVGAME;
    gFrame = new ProbeFrame(gDisplay, "gameframe");
    CvGameFrame = gFrame;
    gGame->AddScreen(gFrame);
    auto* start = new CVGAMEFRAMESTART;
    start->pGame = gGame;
    start->pSound = gSound;
    start->sFontName = L"version";
    start->nVersionDelay = 10;
    start->sFirstScreen = "Menu";
    start->pFirstScreenParam = gGame;
    gFrame->SetStartRecord(start);
    gFrame->AddCallback(ProbeWork, nullptr, nullptr, 0);
    gGame->AddScreen(new ProbeMenu(gDisplay, "Menu"));
    gFrame->Start();
    return 1;
}

// The first game's exit hook, in small.
int ProbeDestroy()
{
    gFindings.musicAtClose = gSound->GetMusicVolume();
    gGame->CloseScreens();
    delete gGame;
    gGame = nullptr;
    gFrame = nullptr;
    CvGameFrame = nullptr;
    delete gSound;
    gSound = nullptr;
    return 1;
}

}  // namespace

const char kUsage[] =
    "Usage: gameframeprobe [escape]\n"
    "Plays the first game's start and exit sequences from a generated data set (in a\n"
    "temporary folder that is removed at the end) and checks what was drawn; prints\n"
    "its findings and PASS or FAIL (exit code 0 or 1). With \"escape\" it expects\n"
    "Escape to close the program during the start sequence. DRAVIMONT_HEADLESS=1\n"
    "runs it without a window.\n";

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    bool escape = argc > 1 && std::strcmp(argv[1], "escape") == 0;
    CvSetGame(CvGameHooks{ProbeCreate, ProbeDestroy, nullptr}, CV_VARIANT_GAME1);
    if (!dmtools::ProbeEnterTemporaryFolder("gameframeprobe") || !dmtools::WriteGameFrameData(".", 480, 272)) {
        std::printf("gameframeprobe: cannot write the data set\n");
        return 1;
    }
    // The modules above the engine that join the building of its static objects.
    CvAddStaticObjectsHook(CvRleRegister);
    CvAddStaticObjectsHook(VmCreateEngineDebugStream);
    CvStartPlatform();
    if (PlatIsHeadless()) headless::UseManualClock();  // the frames as fast as the loop runs
    int result = WinMain(nullptr, nullptr, nullptr, 1);
    delete gDisplay;
    PlatShutdown();
    bool pass = result == 0 && Report(escape);
    std::printf("gameframeprobe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
