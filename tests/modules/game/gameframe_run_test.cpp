// The game frame driven by the message loop on the headless manual clock: the
// frame timer runs its ticks every 20 ms, the loading work runs once, the first
// screen comes, Quit plays the exit sequence and the program closes; Escape
// closes at any moment.
#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/libc/cvvariant.h"
#include "base/sound/cvsound.h"
#include "modules/game/cvgame.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sound/fsound.h"
#include "tests/modules/game/gameframetest.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace gftest;

namespace {

int gWorkRuns = 0;
DWORD gWorkAt = 0;
// Registered through AddCallback as the frame's loading work. It counts its runs and stamps the
// manual-clock time of the last one, then returns 0. SetUp zeroes gWorkRuns before each test.
int CountWork(void*, void*)
{
    ++gWorkRuns;
    gWorkAt = GetTickCount();
    return 0;
}

class GameFrameRunTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    std::unique_ptr<CVDISPLAY> display;
    std::unique_ptr<CVSOUND> sound;
    CVGAME* game = nullptr;
    RecordingFrame* frame = nullptr;
    RecordingScreen* menu = nullptr;
    // Quit is called on the menu tick whose count equals this value, and quitAt is stamped at that
    // moment to time the exit sequence.
    int menuTicksBeforeQuit = 5;
    // Manual-clock stamps: started is taken just before Start, and firstTickAt is copied from the
    // frame when the program closes.
    DWORD started = 0, firstTickAt = 0, menuAt = 0, quitAt = 0;
    int destroys = 0;
    // Called from the headless wait hook with the running count of waits, so a test can act from
    // inside the message loop while WinMain runs.
    std::function<void(int waits)> script;
    int waits = 0;

    void SetUp() override
    {
        headless::Reset();
        SetTestGame();
        CvCurrentScreen = nullptr;
        gWorkRuns = 0;
        // Runs inside WinMain through the create hook that SetTestGame installs. It builds the
        // display, the sound and the game, adds the recording frame first, fills its start record
        // and registers the loading work. It then adds the Menu screen the record names and starts
        // the frame.
        gCreate = [this] {
            display.reset(CvCreateDisplay());
            sound = std::make_unique<CVSOUND>();
            // 128 is the level the exit sequence starts from: the first test expects 0 after Quit,
            // and the Escape test expects 128 untouched.
            sound->SetMusicVolume(128);
            game = new CVGAME;
            frame = new RecordingFrame(display.get(), "gameframe");
            game->AddScreen(frame);
            auto* start = new CVGAMEFRAMESTART;
            start->pGame = game;
            start->pSound = sound.get();
            start->sFontName = L"version";
            start->nVersionDelay = 10;
            start->sFirstScreen = "Menu";
            start->pFirstScreenParam = game;
            frame->SetStartRecord(start);
            frame->AddCallback(CountWork, nullptr, nullptr, 0);
            menu = new RecordingScreen("Menu");
            menu->onActivate = [this] { menuAt = GetTickCount(); };
            menu->onTick = [this] {
                if (menu->ticks == menuTicksBeforeQuit) {
                    quitAt = GetTickCount();
                    frame->Quit();
                }
            };
            game->AddScreen(menu);
            started = GetTickCount();
            frame->Start();
            return 1;
        };
        // Runs once when the program closes. firstTickAt is copied out before the screens close,
        // because frame is nulled right after and the pointers are dropped before the game is
        // deleted.
        gDestroy = [this] {
            ++destroys;
            firstTickAt = frame->firstTickAt;
            game->CloseScreens();
            frame = nullptr;
            menu = nullptr;
            delete game;
            game = nullptr;
            return 1;
        };
        // Each time the headless loop waits, the hook counts the wait and passes the count to
        // script, if one is set.
        headless::SetWaitHook([this](DWORD) {
            ++waits;
            if (script) script(waits);
        });
    }
    void TearDown() override
    {
        // Clearing the functions keeps the global hooks from calling into this fixture after it is
        // gone.
        gCreate = nullptr;
        gDestroy = nullptr;
        sound.reset();
        FSOUND_Close();
        CvCurrentScreen = nullptr;
        PlatShutdown();
    }
    // Drives the whole program through WinMain with an empty command line; both tests expect it to
    // return 0.
    static int Run() { return WinMain(nullptr, nullptr, const_cast<char*>(""), 1); }
};

TEST_F(GameFrameRunTest, StartSequenceFirstScreenExitSequenceAndClose)
{
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(gWorkRuns, 1);
    // 193 frame ticks of 20 ms to the first screen: the first tick comes with the
    // first frame-timer event, the switch with the 193rd tick.
    EXPECT_LE(firstTickAt - started, 5u);
    // The first tick is tick 1 and the switch comes on tick 193, so 192 × 20 = 3840 ms separate
    // them.
    EXPECT_EQ(menuAt - firstTickAt, 192u * 20u);
    // The loading work runs on tick 76, 75 × 20 = 1500 ms after the first tick.
    EXPECT_EQ(gWorkAt - firstTickAt, 75u * 20u);
    // The exit sequence: 174 ticks to the last music step, then the close.
    DWORD end = GetTickCount();
    // Quit comes on a menu tick, so the close lands between 173 × 20 = 3460 and 175 × 20 = 3500 ms
    // later.
    EXPECT_GE(end - quitAt, 173u * 20u);
    EXPECT_LT(end - quitAt, 175u * 20u);
    EXPECT_EQ(sound->GetMusicVolume(), 0);
    EXPECT_TRUE(headless::Windows(L"Corvane").empty());
}

TEST_F(GameFrameRunTest, EscapeDuringTheStartSequenceClosesTheProgram)
{
    // At the 50th frame tick, well before the loading work on tick 76 and the switch on tick 193,
    // Escape (key 27) is posted down and then up. The up message sets bits 30 and 31 of lParam,
    // the previous-state and transition bits of a key release.
    script = [&](int) {
        if (frame && frame->ticks == 50) {
            PostMessageW(CvMainWindow, WM_KEYDOWN, 27, 1);
            PostMessageW(CvMainWindow, WM_KEYUP, 27, 1 | (3u << 30));
        }
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(destroys, 1);
    EXPECT_EQ(menuAt, 0u) << "the first screen never came";
    EXPECT_EQ(gWorkRuns, 0) << "the loading work never ran";
    EXPECT_EQ(sound->GetMusicVolume(), 128) << "no fade on Escape";
}

}  // namespace
