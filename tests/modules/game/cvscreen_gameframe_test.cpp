#include "modules/game/cvscreen_gameframe.h"

#include "base/core/cvglobals.h"
#include "base/filesys/cvfilesys.h"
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
#include <string>
#include <vector>

using namespace gftest;

namespace {

constexpr int kEscape = 5;

// A piece of loading work: logs "callback <n>" in the frame given as its first
// argument, and what the second argument was replaced by.
RecordingFrame* gLogFrame = nullptr;
void* gLastArg1 = nullptr;
void* gLastArg2 = nullptr;
bool gLoadingShownDuringCall = false;

int LogWork(void* arg1, void* arg2)
{
    gLastArg1 = arg1;
    gLastArg2 = arg2;
    gLoadingShownDuringCall = gLogFrame->pLoadingSprite != nullptr;
    gLogFrame->Log("callback " + std::to_string(reinterpret_cast<uintptr_t>(arg2)));
    return 0;
}

// The frame and a first screen in a game, the frame's drawing recorded; ticks are
// driven one by one, each going to whichever screen is current.
class GameFrameTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    std::unique_ptr<CVSOUND> sound;
    std::unique_ptr<CVGAME> game;
    RecordingFrame* frame = nullptr;
    RecordingScreen* menu = nullptr;
    int menuParam = 0;

    void SetUp() override
    {
        headless::Reset();
        CvSetVariant(CvVariant::Game1);
        CvCurrentScreen = nullptr;
        WNDCLASSW main{};
        main.lpfnWndProc = DefWindowProcW;
        main.lpszClassName = L"Corvane";
        RegisterClassW(&main);
        CvMainWindow = CreateWindowExW(0, L"Corvane", L"frame", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        sound = std::make_unique<CVSOUND>();
        game = std::make_unique<CVGAME>();
        frame = new RecordingFrame;
        gLogFrame = frame;
        game->AddScreen(frame);
        menu = new RecordingScreen("Menu");
        game->AddScreen(menu);
        auto* start = new CVGAMEFRAMESTART;
        start->pGame = game.get();
        start->pSound = sound.get();
        start->sFontName = L"version";
        start->nVersionDelay = 10;
        start->sFirstScreen = "Menu";
        start->pFirstScreenParam = &menuParam;
        frame->SetStartRecord(start);
    }
    void TearDown() override
    {
        game->CloseScreens();
        game.reset();
        sound.reset();
        FSOUND_Close();
        gLogFrame = nullptr;
        CvMainWindow = nullptr;
        PlatShutdown();
    }

    // The start sequence with the pictures the test added (Start adds the game's two).
    void Begin()
    {
        frame->pStart->bQuit = 0;
        game->SetScreen("gameframe", nullptr);
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) CvCurrentScreen->Tick();
    }
    // Close requests posted since the last call.
    static int Closes()
    {
        int closes = 0;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE)) ++closes;
        return closes;
    }
    static std::vector<Step> Without(const std::vector<Step>& steps, const std::string& what)
    {
        std::vector<Step> kept;
        for (const Step& step : steps) {
            if (step.what != what) kept.push_back(step);
        }
        return kept;
    }
    void ExpectSteps(const std::vector<Step>& expected) const
    {
        ASSERT_EQ(frame->steps.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(frame->steps[i].tick, expected[i].tick) << expected[i].what;
            EXPECT_EQ(frame->steps[i].what, expected[i].what) << "at tick " << expected[i].tick;
        }
    }
    FakeSprite& Sprite(const std::wstring& name)
    {
        for (FakeSprite& sprite : frame->sprites) {
            if (sprite.name == name) return sprite;
        }
        ADD_FAILURE() << "never shown: " << Narrow(name);
        return frame->sprites.front();
    }
};

TEST_F(GameFrameTest, TheFirstGamesStartSequence)
{
    frame->AddCallback(LogWork, nullptr, nullptr, 0);
    frame->Start();
    EXPECT_EQ(frame->Interval, 20);
    EXPECT_EQ(CvCurrentScreen, frame);

    // Picture 0 fades in over 32 ticks (alpha k - 1 at tick k) and holds 40.
    Run(17);
    EXPECT_EQ(Sprite(L"title/loading1.spr").alpha, 16);
    Run(200 - 17);
    ExpectSteps({{0, "layers"},
                 {1, "show title/loading1.spr"},
                 {11, "text V1.0"},
                 {76, "callback 0"},  // after the hold (ends at tick 74) the loading text is hidden, then the work
                 {77, "show splashscreen/splashscreen.spr"},
                 {110, "delete title/loading1.spr"},  // once the second picture is fully shown
                 {193, "drop layers"}});              // the switch to the first screen
    EXPECT_EQ(menu->activations, 1);
    EXPECT_EQ(menu->lastParam, &menuParam);
    EXPECT_EQ(menu->ticks, 200 - 193);
    EXPECT_EQ(CvCurrentScreen, menu);
    ASSERT_EQ(frame->ExitSprites.Count(), 1);
    EXPECT_EQ(frame->ExitSprites[0]->sFile, L"title/exit.spr");
    EXPECT_EQ(frame->ExitSprites[0]->nHold, 40);
    EXPECT_EQ(frame->ExitSprites[0]->nMode, GAMEFRAME_FADEIN | GAMEFRAME_FADEOUT);
    EXPECT_EQ(frame->pCurrentSprite, nullptr) << "references are cleared with the layers";
    EXPECT_EQ(frame->pVersionSprite, nullptr);
    EXPECT_EQ(frame->pLayer, nullptr);
    EXPECT_EQ(Closes(), 0);
}

TEST_F(GameFrameTest, VersionTextFadesInOnEveryOtherTickFromItsDelay)
{
    frame->Start();
    Run(10);
    EXPECT_EQ(frame->pVersionSprite, nullptr);
    Run(1);
    ASSERT_NE(frame->pVersionSprite, nullptr);
    FakeSprite& text = *frame->Fake(frame->pVersionSprite);
    EXPECT_EQ(text.z, 1000);
    EXPECT_EQ(text.alpha, 1) << "created at alpha 0, raised in the same tick (even count)";
    Run(1);
    EXPECT_EQ(text.alpha, 1);
    Run(1);
    EXPECT_EQ(text.alpha, 2);
    Run(72 - 13);
    EXPECT_EQ(text.alpha, 31);
    Run(1);
    EXPECT_EQ(text.alpha, 32);
    Run(20);
    EXPECT_EQ(text.alpha, 32);
}

// Picture tables: (file, hold, mode) in the start sequence, a number of callbacks
// logging their index, and the recorded steps.
struct ScheduleCase {
    const char* name;
    std::vector<CVGAMEFRAMESPRITE> pictures;
    int callbacks;
    int ticks;
    std::vector<Step> steps;
};

class ScheduleTest : public GameFrameTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleTest, PicturesAndCallbacksFollowTheirHoldsAndModes)
{
    const ScheduleCase& c = GetParam();
    for (const CVGAMEFRAMESPRITE& picture : c.pictures) {
        frame->AddSprite(picture.sFile.c_str(), picture.nHold, 0, picture.nMode);
    }
    for (int i = 0; i < c.callbacks; ++i) {
        frame->AddCallback(LogWork, nullptr, reinterpret_cast<void*>(static_cast<uintptr_t>(i)), 0);
    }
    frame->pStart->nVersionDelay = 1000;  // no version text in these tables
    Begin();
    Run(c.ticks);
    ExpectSteps(c.steps);
    EXPECT_EQ(CvCurrentScreen, menu);
    EXPECT_EQ(menu->activations, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ScheduleTest,
    ::testing::Values(
        // Shown at once, held; it stays under the next picture until that one has
        // faded in; the next hold counts from 0 again.
        ScheduleCase{"NoFadeStaysUntilTheNextHasFadedIn",
                     {{L"a", 3, 0}, {L"b", 2, GAMEFRAME_FADEIN}},
                     0,
                     44,
                     {{0, "layers"}, {1, "show a"}, {5, "show b"}, {38, "delete a"}, {43, "drop layers"}}},
        // Shown at once, faded out after its hold (32 ticks to alpha 0, one more to move on).
        ScheduleCase{"FadeOutOnly",
                     {{L"a", 2, GAMEFRAME_FADEOUT}, {L"b", 1, 0}},
                     0,
                     42,
                     {{0, "layers"}, {1, "show a"}, {37, "show b"}, {41, "drop layers"}}},
        // Callbacks 0 to 2 follow the holds of pictures 0 to 2 (which do not fade
        // out, though their mode asks for it); 3 and 4 run together before the switch.
        ScheduleCase{"FiveCallbacksThreePictures",
                     {{L"a", 1, GAMEFRAME_FADEOUT}, {L"b", 1, GAMEFRAME_FADEOUT}, {L"c", 1, GAMEFRAME_FADEOUT}},
                     5,
                     16,
                     {{0, "layers"},
                      {1, "show a"},
                      {4, "callback 0"},
                      {5, "show b"},
                      {8, "callback 1"},
                      {9, "show c"},
                      {12, "callback 2"},
                      {14, "callback 3"},
                      {14, "callback 4"},
                      {15, "drop layers"}}},
        // One callback after picture 0; pictures 1 and 2 then fade out as their modes ask.
        ScheduleCase{"OneCallbackThreePictures",
                     {{L"a", 1, GAMEFRAME_FADEOUT}, {L"b", 1, GAMEFRAME_FADEOUT}, {L"c", 1, 0}},
                     1,
                     45,
                     {{0, "layers"},
                      {1, "show a"},
                      {4, "callback 0"},
                      {5, "show b"},
                      {40, "show c"},
                      {44, "drop layers"}}},
        // No pictures: the first tick finds none, the second runs all callbacks, the third switches.
        ScheduleCase{"NoPictures",
                     {},
                     2,
                     4,
                     {{0, "layers"}, {2, "callback 0"}, {2, "callback 1"}, {3, "drop layers"}}},
        // A hold below one tick ends after one tick.
        ScheduleCase{"ZeroHold", {{L"a", 0, 0}}, 0, 6, {{0, "layers"}, {1, "show a"}, {5, "drop layers"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFrameTest, FadeOutTakesTheAlphaDownToZeroAndKeepsThePicture)
{
    frame->AddSprite(L"a", 2, 0, GAMEFRAME_FADEOUT);
    frame->AddSprite(L"b", 1, 0, 0);
    frame->pStart->nVersionDelay = 1000;
    Begin();
    Run(4);
    EXPECT_EQ(Sprite(L"a").alpha, 31);
    Run(31);
    EXPECT_EQ(Sprite(L"a").alpha, 0);
    Run(2);
    EXPECT_EQ(frame->Shown(), (std::vector<std::wstring>{L"a", L"b"})) << "a is hidden, not deleted";
    EXPECT_EQ(Sprite(L"b").alpha, 32);
}

TEST_F(GameFrameTest, CallbackArgumentsNameTheLayerAndTheCurrentPicture)
{
    int own = 0;
    frame->AddSprite(L"a", 1, 0, 0);
    frame->AddCallback(LogWork, GAMEFRAME_ARG_LAYER, GAMEFRAME_ARG_PICTURE, 0);
    frame->AddCallback(LogWork, &own, GAMEFRAME_ARG_LAYER, 0);
    frame->AddCallback(LogWork, GAMEFRAME_ARG_PICTURE, nullptr, 0);
    Begin();
    Run(4);
    EXPECT_EQ(gLastArg1, static_cast<void*>(frame->pLayer));
    EXPECT_EQ(gLastArg2, static_cast<void*>(frame->pCurrentSprite));
    EXPECT_EQ(frame->Fake(frame->pCurrentSprite)->name, L"a");
    Run(2);  // the remaining work, in one tick
    EXPECT_EQ(gLastArg1, static_cast<void*>(frame->pCurrentSprite));
    EXPECT_EQ(gLastArg2, nullptr);
}

TEST_F(GameFrameTest, LoadingTextIsShownWhileFlaggedWorkRuns)
{
    frame->AddSprite(L"a", 1, 0, 0);
    frame->AddCallback(LogWork, nullptr, reinterpret_cast<void*>(0), 1);
    frame->AddCallback(LogWork, nullptr, reinterpret_cast<void*>(1), 1);
    frame->AddCallback(LogWork, nullptr, reinterpret_cast<void*>(2), 0);
    frame->pStart->nVersionDelay = 1000;
    Begin();
    Run(3);
    ASSERT_NE(frame->pLoadingSprite, nullptr);
    EXPECT_EQ(frame->Fake(frame->pLoadingSprite)->z, 100);
    EXPECT_EQ(frame->Fake(frame->pLoadingSprite)->alpha, 32);
    Run(1);
    EXPECT_TRUE(gLoadingShownDuringCall);
    EXPECT_EQ(frame->pLoadingSprite, nullptr);
    Run(3);
    ExpectSteps({{0, "layers"},
                 {1, "show a"},
                 {3, "text Loading..."},
                 {4, "callback 0"},
                 {4, "delete Loading..."},
                 {6, "text Loading..."},
                 {6, "callback 1"},
                 {6, "delete Loading..."},
                 {6, "callback 2"},
                 {7, "drop layers"}});
    EXPECT_FALSE(gLoadingShownDuringCall) << "hidden for work without the flag";
}

TEST_F(GameFrameTest, EscapeKeyDownClosesOtherKeysAndStylusAreSwallowed)
{
    frame->Start();
    EXPECT_EQ(frame->OnKey(2, kEscape, 27), 1);
    EXPECT_EQ(frame->OnKey(1, 4, 32), 1);
    EXPECT_EQ(frame->OnKey(1, -1, 'Q'), 1);
    EXPECT_EQ(frame->OnStylus(4, 10, 10, -1), 1);
    EXPECT_EQ(Closes(), 0);
    EXPECT_EQ(frame->OnKey(1, kEscape, 27), 1);
    EXPECT_EQ(Closes(), 1);
}

TEST_F(GameFrameTest, ExitSequenceShowsTheExitPictureThenFadesTheMusicAndCloses)
{
    sound->SetMusicVolume(64);
    frame->Start();
    Run(193);
    ASSERT_EQ(CvCurrentScreen, menu);
    frame->steps.clear();
    frame->ticks = 0;
    frame->Quit();
    EXPECT_EQ(menu->deactivations, 1);
    EXPECT_EQ(CvCurrentScreen, frame);
    EXPECT_EQ(frame->Interval, 20);

    std::vector<int> volumes;  // after each tick
    for (int i = 0; i < 190; ++i) {
        Run(1);
        volumes.push_back(sound->GetMusicVolume());
        if (i + 1 == 173) {
            EXPECT_EQ(Closes(), 0) << "not before the last step";
        }
    }
    // The exit picture fades in (to tick 33), holds 40 (to 74) and fades out (to
    // 106); tick 107 moves on, tick 108 finds no more pictures and starts the fade.
    ExpectSteps({{0, "layers"}, {1, "show title/exit.spr"}});
    EXPECT_EQ(Sprite(L"title/exit.spr").alpha, 0);
    EXPECT_EQ(frame->pVersionSprite, nullptr) << "no version text while quitting";
    for (int tick = 1; tick <= 109; ++tick) EXPECT_EQ(volumes[tick - 1], 64) << "tick " << tick;
    for (int step = 0; step <= 32; ++step) {
        int tick = 110 + 2 * step;
        EXPECT_EQ(volumes[tick - 1], 64 - 2 * step) << "step " << step;
        EXPECT_EQ(volumes[tick], 64 - 2 * step) << "one step every second tick";
    }
    EXPECT_EQ(Closes(), 1) << "closed once after the step to 0";
    EXPECT_EQ(volumes.back(), 0);
}

TEST_F(GameFrameTest, SilentMusicClosesAtOnceAndTheRequestRepeats)
{
    sound->SetMusicVolume(0);
    frame->Quit();  // no start sequence ran: no exit picture
    Run(1);
    EXPECT_EQ(Closes(), 1);
    Run(2);
    EXPECT_EQ(Closes(), 2);
    EXPECT_EQ(frame->TickOf("show title/exit.spr"), -1);
}

TEST_F(GameFrameTest, QuitWithoutAStartFadesTheMusicAtOnce)
{
    sound->SetMusicVolume(256);
    frame->Quit();
    Run(3);
    EXPECT_EQ(frame->nState, CVSCREEN_GAMEFRAME::STATE_MUSICFADE);
    EXPECT_EQ(sound->GetMusicVolume(), 256);
    Run(2);
    EXPECT_EQ(sound->GetMusicVolume(), 248);
}

TEST_F(GameFrameTest, StartCutSceneRunsUntilItRaisesChangeScreen)
{
    frame->SetMovie(L"movies/intro.cut", 0);
    frame->Start();
    EXPECT_EQ(frame->nState, CVSCREEN_GAMEFRAME::STATE_LOADMOVIE);
    Run(5);
    EXPECT_EQ(frame->nState, CVSCREEN_GAMEFRAME::STATE_PLAYMOVIE);
    EXPECT_EQ(frame->TickOf("show title/loading1.spr"), -1) << "the pictures are not shown";
    frame->RaiseEvent("CHANGESCREEN");
    Run(1);
    EXPECT_EQ(frame->nState, CVSCREEN_GAMEFRAME::STATE_MOVIEDONE);
    Run(2);
    EXPECT_EQ(CvCurrentScreen, menu);
    EXPECT_EQ(frame->TickOf("text V1.0"), -1) << "the version text comes after 10 ticks";
}

TEST_F(GameFrameTest, StartCutSceneScriptRaisesChangeScreenAndTheFrameGoesOn)
{
    dmtest::WriteFile("movies/intro.cut", "[MAIN]\n2 = SET, EVENT, \"CHANGESCREEN\"\n");
    CvFileSys = new CVFILESYS;
    frame->SetMovie(L"movies/intro.cut", 0);
    frame->Start();
    Run(4);  // the load, then the script's ticks 1 to 3: the time-2 line runs in the third
    EXPECT_EQ(frame->nState, CVSCREEN_GAMEFRAME::STATE_MOVIEDONE);
    EXPECT_EQ(frame->ScriptName, "movies/intro.cut");
    EXPECT_NE(CvCurrentScreen, menu);
    Run(2);
    EXPECT_EQ(CvCurrentScreen, menu);
    delete CvFileSys;
    CvFileSys = nullptr;
}

TEST_F(GameFrameTest, ExitCutSceneEndsInRepeatedCloseRequests)
{
    frame->SetMovie(L"movies/outro.cut", 1);
    frame->Quit();
    Run(2);
    frame->RaiseEvent("CHANGESCREEN");
    Run(1);
    EXPECT_EQ(Closes(), 0);
    Run(2);
    EXPECT_EQ(Closes(), 2);
}

TEST_F(GameFrameTest, SecondCutSceneForOneSequenceIsFatal)
{
    frame->SetMovie(L"a.cut", 1);
    frame->SetMovie(L"b.cut", 0);
    DM_EXPECT_FATAL(frame->SetMovie(L"c.cut", 1), 1);
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(L"!(sMovieName[iType])"), std::wstring::npos);
}

TEST_F(GameFrameTest, AddingAPictureMakesTheSequenceAPictureSequenceAgain)
{
    frame->SetMovie(L"a.cut", 0);
    frame->AddSprite(L"p", 1, 0, 0);
    EXPECT_EQ(frame->bHasMovie[0], 0);
    frame->AddSprite(L"q", 1, 7, 0);  // any sequence but 0 is the exit sequence
    EXPECT_EQ(frame->ExitSprites.Count(), 1);
    Begin();
    Run(1);
    EXPECT_EQ(frame->TickOf("show p"), 1);
}

TEST_F(GameFrameTest, QueueExitSpriteReachesTheFirstGamesFrame)
{
    CvQueueExitSprite();  // no frame known: nothing
    CvGameFrame = frame;
    CvQueueExitSprite();
    ASSERT_EQ(frame->ExitSprites.Count(), 1);
    EXPECT_EQ(frame->ExitSprites[0]->sFile, L"title/exit.spr");
    game->CloseScreens();
    EXPECT_EQ(CvGameFrame, nullptr) << "forgotten with the frame";
}

}  // namespace
