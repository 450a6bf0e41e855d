// The paint pass on a headless main window: windows composite their dirty
// rectangles, the display copies the screen's dirty rectangles to the window.
#include "base/core/cvscreen.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvvariant.h"
#include "tests/base/core/testdisplay.h"
#include "tests/base/core/testlayers.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using dmtest::PaintCall;
using dmtest::PaintedLayers;
using dmtest::RecordingLayer;

namespace {

// A screen that logs its paint hooks and what the windows' grids held then.
class LoggingScreen : public CVSCREEN {
public:
    using CVSCREEN::CVSCREEN;
    void PrePaint() override { log.push_back("PrePaint"); }
    void PostPaint() override
    {
        log.push_back(std::string("PostPaint") + (Windows.Count() && !Windows[0]->DirtyGrid.IsClean() ? " dirty" : ""));
    }
    std::vector<std::string> log;
};

class PaintTest : public ::testing::TestWithParam<CvVariant> {
protected:
    PaintTest()
    {
        CvSetVariant(GetParam());
        CvPaintCounter = 0;
        CvCurrentScreen = &screen;
    }
    ~PaintTest() override { CvSetVariant(CvVariant::Game1); }
    dmtest::HeadlessDisplay hd{480, 272};
    LoggingScreen screen{&hd.display, "Test"};
    std::vector<PaintCall> log;
};

INSTANTIATE_TEST_SUITE_P(BothGames, PaintTest, ::testing::Values(CvVariant::Game1, CvVariant::Game2));

TEST_P(PaintTest, OnlyDirtyRectanglesReachTheWindow)
{
    CVWINDOW* window = screen.CreateWindow();
    auto* background = new RecordingLayer(&log, "background", LAYER_FOLLOWSIZE, 0x001F);
    auto* box = new RecordingLayer(&log, "box", 0, 0xF800);
    box->SetSize(40, 30);
    window->AddLayer(background, 0);
    window->AddLayerAt(box, 100, 50, 0, 0, 1);

    // The first pass presents the whole display.
    CvPaintScreen();
    EXPECT_EQ(screen.log, (std::vector<std::string>{"PrePaint", "PostPaint"}));
    EXPECT_EQ(hd.Shown(0, 0), 0x001F);
    EXPECT_EQ(hd.Shown(100, 50), 0xF800);
    EXPECT_EQ(hd.Shown(139, 79), 0xF800);
    EXPECT_EQ(hd.Shown(140, 80), 0x001F);
    EXPECT_EQ(screen.DirtyGrid.IsClean(), 1);

    // A mark left in the frame outside the dirty area never reaches the window.
    hd.Frame(400, 200) = 0x07E0;
    log.clear();
    box->SetPos(200, 100);  // old (100, 50, 140, 80) and new (200, 100, 240, 130)
    CvPaintScreen();
    EXPECT_EQ(hd.Shown(400, 200), 0x001F);
    EXPECT_EQ(hd.Shown(100, 50), 0x001F);  // the old place is repainted with the background
    EXPECT_EQ(hd.Shown(200, 100), 0xF800);
    EXPECT_EQ(hd.Shown(239, 129), 0xF800);
    // Each layer is painted once per dirty rectangle it meets: the two rectangles
    // of the grid (with inclusive edges) are (96, 50, 144, 90) and (192, 100, 256, 140).
    EXPECT_EQ(PaintedLayers(log), (std::vector<std::string>{"background", "background", "box"}));
    EXPECT_EQ(log.back().clip, (RECT{200, 100, 240, 130}));

    // Nothing dirty: nothing painted, nothing copied.
    hd.Frame(200, 100) = 0x07E0;
    log.clear();
    CvPaintScreen();
    EXPECT_TRUE(PaintedLayers(log).empty());
    EXPECT_EQ(hd.Shown(200, 100), 0xF800);
}

TEST_P(PaintTest, WindowGridsAreClearedAfterThePresent)
{
    CVWINDOW* window = screen.CreateWindowAt(0, 0, 240, 272, 0);
    screen.CreateWindowAt(240, 0, 240, 272, 0)->InvalidateAll();
    window->InvalidateAll();
    CvPaintScreen();
    EXPECT_EQ(screen.log.back(), "PostPaint");
    EXPECT_EQ(screen.Windows[1]->DirtyGrid.IsClean(), 1);
}

TEST_P(PaintTest, SecondGameRedrawsTheFirstWindowEvery200thPass)
{
    CVWINDOW* window = screen.CreateWindowAt(0, 0, 480, 272, 0);
    window->AddLayer(new RecordingLayer(&log, "a", LAYER_FOLLOWSIZE, 0x001F), 0);
    CvPaintScreen();  // the first pass paints everything
    const bool game2 = GetParam() == CvVariant::Game2;

    hd.Frame(300, 200) = 0x07E0;  // changed behind the layers' back
    for (int pass = 2; pass <= 199; ++pass) CvPaintScreen();
    log.clear();
    EXPECT_EQ(hd.Shown(300, 200), 0x001F);
    CvPaintScreen();  // pass 200
    EXPECT_EQ(CvPaintCounter, game2 ? 200u : 0u);
    if (game2) {
        ASSERT_EQ(PaintedLayers(log).size(), 1u);
        EXPECT_EQ(log.back().clip, (RECT{0, 0, 480, 272}));
        EXPECT_EQ(hd.Shown(300, 200), 0x001F);  // repainted before the copy
    } else {
        EXPECT_TRUE(PaintedLayers(log).empty());
    }

    // Pass 400 repaints and presents the whole frame again.
    hd.Frame(300, 200) = 0x07E0;
    for (int pass = 201; pass <= 399; ++pass) CvPaintScreen();
    log.clear();
    CvPaintScreen();
    EXPECT_EQ(CvPaintCounter, game2 ? 400u : 0u);
    EXPECT_EQ(PaintedLayers(log).size(), game2 ? 1u : 0u);
    if (game2) {
        EXPECT_EQ(log.back().clip, (RECT{0, 0, 480, 272}));
    }

    // With the redraw lock set, pass 600 repaints nothing.
    screen.nRedrawLock = 1;
    for (int pass = 401; pass <= 599; ++pass) CvPaintScreen();
    log.clear();
    CvPaintScreen();
    EXPECT_TRUE(PaintedLayers(log).empty());
}

TEST_P(PaintTest, PaintCounterWrapsWithoutOverflow)
{
    // A long run passes the largest signed count; the counter is unsigned, so it
    // goes on (and wraps to 0) without undefined behaviour.
    CvPaintCounter = 0x7FFFFFFFu;
    CvPaintScreen();
    EXPECT_EQ(CvPaintCounter, GetParam() == CvVariant::Game2 ? 0x80000000u : 0x7FFFFFFFu);
    CvPaintCounter = 0xFFFFFFFFu;
    CvPaintScreen();
    EXPECT_EQ(CvPaintCounter, GetParam() == CvVariant::Game2 ? 0u : 0xFFFFFFFFu);
}

TEST_P(PaintTest, SecondGameFullRedrawWithoutWindowsPresentsTheWholeDisplay)
{
    CvPaintScreen();
    CvPaintCounter = 199;
    hd.Frame(10, 10) = 0xFFFF;
    CvPaintScreen();
    EXPECT_EQ(hd.Shown(10, 10), GetParam() == CvVariant::Game2 ? 0xFFFF : 0);
}

// A headless run through the window procedure: the frame timer ticks a screen
// whose Tick moves a coloured layer; only the dirty rectangles reach the window.
class MovingBoxScreen : public CVSCREEN {
public:
    using CVSCREEN::CVSCREEN;
    void Activate(void*) override
    {
        Interval = 20;
        CVWINDOW* window = CreateWindow();
        window->AddLayer(new RecordingLayer(&log, "background", LAYER_FOLLOWSIZE, 0x001F), 0);
        box = new RecordingLayer(&log, "box", 0, 0xF800);
        box->SetSize(16, 10);
        window->AddLayerAt(box, 0, 0, 0, 0, 1);
    }
    void Tick() override { box->SetPos(box->PosX + 32, box->PosY + 20); }
    RecordingLayer* box = nullptr;
    std::vector<PaintCall> log;
};

TEST(ScreenRun, FrameTimerTicksAndPresentsOnlyDirtyRectangles)
{
    dmtest::HeadlessDisplay hd(480, 272);
    WNDCLASSW wc{};
    wc.lpfnWndProc = CvWindowProc;
    wc.lpszClassName = L"Game";
    RegisterClassW(&wc);
    HWND mainWindow = CreateWindowExW(0, L"Game", L"run", WS_VISIBLE, 0, 0, 480, 272, nullptr, nullptr, nullptr,
                                      nullptr);
    ASSERT_EQ(CvMainWindow, mainWindow);
    hd.display.Init(1, 480, 272);

    MovingBoxScreen screen(&hd.display, "Run");
    CvCurrentScreen = &screen;
    screen.Activate(nullptr);
    CvRestartScreenTimers();
    headless::Advance(1);
    SendMessageW(mainWindow, WM_TIMER, CV_TIMER_FRAME, 0);  // one tick: the box moves to (32, 20)
    EXPECT_EQ(hd.Shown(0, 0), 0x001F);
    EXPECT_EQ(hd.Shown(32, 20), 0xF800);
    EXPECT_EQ(hd.Shown(47, 29), 0xF800);
    EXPECT_EQ(hd.Shown(48, 30), 0x001F);

    hd.Frame(400, 200) = 0x07E0;  // outside every later dirty rectangle
    screen.log.clear();
    headless::Advance(40);
    SendMessageW(mainWindow, WM_TIMER, CV_TIMER_FRAME, 0);  // two ticks: (64, 40), then (96, 60)
    EXPECT_EQ(screen.box->PosX, 96);
    EXPECT_EQ(hd.Shown(96, 60), 0xF800);
    EXPECT_EQ(hd.Shown(32, 20), 0x001F);
    EXPECT_EQ(hd.Shown(64, 40), 0x001F);  // painted and overpainted within the one pass
    EXPECT_EQ(hd.Shown(400, 200), 0x001F);
    // One pass: every dirty rectangle of the three places painted once by the background.
    std::vector<std::string> painted = PaintedLayers(screen.log);
    EXPECT_EQ(std::count(painted.begin(), painted.end(), "box"), 1);

    CvCurrentScreen = nullptr;
    DestroyWindow(mainWindow);
}

}  // namespace
