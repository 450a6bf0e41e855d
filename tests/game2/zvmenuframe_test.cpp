// The menu frame: closing from open and from the constructed state, opening, the
// fade counter driving the fade layer's alpha, the button hit tests, the scan line
// and the torn page showing through the fade.
#include "game2/cvlayer_wipe.h"
#include "game2/zvmenuframe.h"
#include "tests/game2/menuframetest.h"

#include <vector>

namespace {

using g2test::kDisplayHeight;
using g2test::kDisplayWidth;
using game2::ZVMenuFrame;

constexpr int kButtonStep = 20;
constexpr int kBarStep = 16;
constexpr int kBarTop = kDisplayHeight - dmtools::kFrameBarHeight;         // 592
constexpr int kButtonTop = kDisplayHeight - dmtools::kFrameButtonHeight;   // 600
constexpr int kNextIn = kDisplayWidth - dmtools::kFrameButtonWidth;       // 384

class MenuFrame : public g2test::MenuFrameTest {
protected:
    std::unique_ptr<g2test::PageWindow> page;
    std::unique_ptr<ZVMenuFrame> frame;

    void SetUp() override
    {
        MenuFrameTest::SetUp();
        page = std::make_unique<g2test::PageWindow>();
        frame = std::make_unique<ZVMenuFrame>(font.get(), kDisplayWidth, kDisplayHeight, 0, kButtonStep, kBarStep,
                                              1, 8);
        CVWINDOW& window = page->frame.window;
        window.AddLayer(frame->pScanLayer, 195);
        window.AddLayer(frame->pWipe, 190);
        window.AddLayer(frame->pBarLayer, 200);
        window.AddLayer(frame->pFadeLayer, 201);
    }
    void TearDown() override
    {
        frame.reset();
        page.reset();
        MenuFrameTest::TearDown();
    }
    // Opens the frame from its constructed state and paints.
    void OpenFrame()
    {
        frame->SetState(ZVMenuFrame::kOpening, 0, 0);
        for (int i = 0; i < 100 && !(frame->State == ZVMenuFrame::kIdle && frame->Open); ++i) frame->Tick();
        ASSERT_EQ(frame->Open, 1u);
        page->frame.PaintAll();
    }
    // Ticks once and paints what became dirty.
    void TickAndPaint()
    {
        frame->Tick();
        page->frame.Paint();
    }
    int FadeAlpha() const { return frame->pFadeLayer->LayerAlpha; }
};

TEST_F(MenuFrame, ConstructedClosedWithTheSpritesOffTheScreen)
{
    EXPECT_EQ(frame->State, ZVMenuFrame::kIdle);
    EXPECT_EQ(frame->Open, 0u);
    EXPECT_EQ(frame->Counter, 32);
    EXPECT_EQ(frame->ExitPhase, -1);
    EXPECT_EQ(frame->NextPhase, -1);
    EXPECT_EQ(FadeAlpha(), 0);
    EXPECT_EQ(frame->pBar->PosY, kDisplayHeight);
    EXPECT_EQ(frame->pExitButton->PosX, -dmtools::kFrameButtonWidth);
    EXPECT_EQ(frame->pExitButton->PosY, kButtonTop);
    EXPECT_EQ(frame->pNextButton->PosX, kDisplayWidth);
    EXPECT_EQ(frame->pScanLine->PosY, kDisplayHeight * 5 / 4);
    EXPECT_EQ(frame->pWipePicture->PosX, kDisplayWidth);
    EXPECT_EQ(frame->pWipe->pSource, frame->pWipePicture);
    // The fade and the wipe picture share one bitmap, so the fade shows what the wipe writes.
    ASSERT_EQ(frame->pFadeLayer->Sprites.Count(), 1);
    EXPECT_EQ(frame->pFadeLayer->Sprites[0]->pBase->pBmp, frame->pWipePicture->pBase->pBmp);
}

TEST_F(MenuFrame, StepsBelowOneCountAsOne)
{
    // A missing layout key reads -9999: the frame still finishes closing.
    ZVMenuFrame slow(font.get(), kDisplayWidth, kDisplayHeight, -9999, -9999, 0, 1, 8);
    EXPECT_EQ(slow.ButtonStep, 1);
    EXPECT_EQ(slow.BarStep, 1);
    slow.SetState(ZVMenuFrame::kOpening, -1, -1);
    int ticks = 0;
    while (!(slow.State == ZVMenuFrame::kIdle && slow.Open) && ticks < 1000) {
        slow.Tick();
        ++ticks;
    }
    // 8 waiting ticks, the bar's 48 pixels, the buttons' 96.
    EXPECT_EQ(ticks, 8 + 48 + 96);
    slow.SetState(ZVMenuFrame::kClosing, -1, -1);
    for (ticks = 0; slow.State != ZVMenuFrame::kIdle && ticks < 1000; ++ticks) slow.Tick();
    EXPECT_EQ(ticks, 96 + 48 + 16);
    EXPECT_EQ(slow.Open, 0u);
}

TEST_F(MenuFrame, OpensAfterEightTicksThenBarThenButtons)
{
    frame->SetState(ZVMenuFrame::kOpening, 1, 4);
    EXPECT_EQ(frame->Counter, 32);
    frame->pWipe->Step = 7;
    // Per tick: Counter, bar y, exit x, next x, state.
    struct Row {
        int counter, barY, exitX, nextX, state;
    };
    const std::vector<Row> expected = {
        {30, 640, -96, 480, 2}, {28, 640, -96, 480, 2}, {26, 640, -96, 480, 2}, {24, 640, -96, 480, 2},
        {22, 640, -96, 480, 2}, {20, 640, -96, 480, 2}, {18, 640, -96, 480, 2}, {16, 640, -96, 480, 2},
        {14, 624, -96, 480, 2}, {12, 608, -96, 480, 2}, {10, 592, -96, 480, 2}, {8, 592, -76, 460, 2},
        {6, 592, -56, 440, 2},  {4, 592, -36, 420, 2},  {2, 592, -16, 400, 2},  {0, 592, 0, 384, 0},
    };
    for (size_t t = 0; t < expected.size(); ++t) {
        frame->Tick();
        SCOPED_TRACE("tick " + std::to_string(t + 1));
        EXPECT_EQ(frame->Counter, expected[t].counter);
        EXPECT_EQ(FadeAlpha(), expected[t].counter);
        EXPECT_EQ(frame->pBar->PosY, expected[t].barY);
        EXPECT_EQ(frame->pExitButton->PosX, expected[t].exitX);
        EXPECT_EQ(frame->pNextButton->PosX, expected[t].nextX);
        EXPECT_EQ(frame->State, expected[t].state);
        // The pending pictures are applied on the first tick.
        EXPECT_EQ(frame->pExitButton->Phase, 1);
        EXPECT_EQ(frame->pNextButton->Phase, 4);
    }
    EXPECT_EQ(frame->Open, 1u);
    EXPECT_EQ(frame->pWipe->Step, 0);
    EXPECT_EQ(frame->pWipe->Active, 0u);
    EXPECT_EQ(frame->pNextButton->PosX, kNextIn);
    EXPECT_EQ(frame->pBar->PosY, kBarTop);
}

TEST_F(MenuFrame, ClosesFromOpenWithTheWipe)
{
    OpenFrame();
    frame->SetState(ZVMenuFrame::kClosing, 1, 3);
    EXPECT_EQ(frame->Counter, 0);
    EXPECT_EQ(frame->pWipe->Capture, 2);
    struct Row {
        int exitX, nextX, barY, counter, state;
        bool phasesApplied;
    };
    const std::vector<Row> expected = {
        {-20, 404, 592, 0, 1, false}, {-40, 424, 592, 0, 1, false}, {-60, 444, 592, 0, 1, false},
        {-80, 464, 592, 0, 1, false}, {-96, 480, 592, 0, 1, false}, {-96, 480, 608, 0, 1, false},
        {-96, 480, 624, 0, 1, false}, {-96, 480, 640, 0, 1, false}, {-96, 480, 640, 2, 1, true},
    };
    for (size_t t = 0; t < expected.size(); ++t) {
        TickAndPaint();
        SCOPED_TRACE("tick " + std::to_string(t + 1));
        EXPECT_EQ(frame->pExitButton->PosX, expected[t].exitX);
        EXPECT_EQ(frame->pNextButton->PosX, expected[t].nextX);
        EXPECT_EQ(frame->pBar->PosY, expected[t].barY);
        EXPECT_EQ(frame->Counter, expected[t].counter);
        EXPECT_EQ(FadeAlpha(), expected[t].counter);
        EXPECT_EQ(frame->State, expected[t].state);
        EXPECT_EQ(frame->pExitButton->Phase, expected[t].phasesApplied ? 1 : 0);
        EXPECT_EQ(frame->pNextButton->Phase, expected[t].phasesApplied ? 3 : 0);
        // The first paint captured the page; the slide runs while the frame closes,
        // its picture on the screen from the next tick on.
        EXPECT_EQ(frame->pWipe->Active, 1u);
        EXPECT_EQ(frame->pWipePicture->PosX, t == 0 ? kDisplayWidth : 0);
    }
    // 15 more counter ticks: the close ends on the tick Counter reaches 32.
    for (int t = 2; t <= 15; ++t) {
        TickAndPaint();
        EXPECT_EQ(frame->Counter, 2 * t);
        EXPECT_EQ(FadeAlpha(), 2 * t);
        EXPECT_EQ(frame->State, ZVMenuFrame::kClosing);
    }
    TickAndPaint();
    EXPECT_EQ(frame->Counter, 32);
    EXPECT_EQ(FadeAlpha(), 32);
    EXPECT_EQ(frame->State, ZVMenuFrame::kIdle);
    EXPECT_EQ(frame->Open, 0u);
    EXPECT_EQ(frame->pWipe->Active, 0u);
    // The slide stops: the picture stays as it is on further ticks.
    const int step = frame->pWipe->Step;
    frame->Tick();
    EXPECT_EQ(frame->pWipe->Step, step);
    EXPECT_EQ(frame->pWipePicture->PosX, kDisplayWidth);
}

TEST_F(MenuFrame, TheFadeShowsTheTornPage)
{
    OpenFrame();
    frame->SetState(ZVMenuFrame::kClosing, -1, -1);
    while (frame->State != ZVMenuFrame::kIdle) TickAndPaint();
    page->frame.PaintAll();
    // Closed: the fade stands at full alpha over everything and shows the torn page,
    // the wipe picture gone off the screen. Shift 1, bands of 8 rows: band 0 moved
    // left (black at the right end), band 1 moved right (black at the left end).
    const int steps = frame->pWipe->Step;
    ASSERT_GT(steps, 8);
    const int moved = 2 * steps;  // pixels, after the first step's double clearing
    EXPECT_EQ(page->At(0, 0), g2test::PagePixel(moved, 0));
    EXPECT_EQ(page->At(kDisplayWidth - 1, 0), 0);
    EXPECT_EQ(page->At(kDisplayWidth - moved - 2, 0), 0);
    EXPECT_EQ(page->At(0, 8), 0);
    EXPECT_EQ(page->At(kDisplayWidth - 1, 8), g2test::PagePixel(kDisplayWidth - 1 - moved, 8));
    // Band pair 1 started with pair 0.
    EXPECT_EQ(page->At(200, 16), g2test::PagePixel(200 + moved, 16));
    EXPECT_EQ(page->At(200, 24), g2test::PagePixel(200 - moved, 24));
}

TEST_F(MenuFrame, ClosesFromTheConstructedStateWithoutAWipe)
{
    frame->SetState(ZVMenuFrame::kClosing, 2, 5);
    EXPECT_EQ(frame->pWipe->Capture, 0);
    for (int t = 1; t <= 16; ++t) {
        TickAndPaint();
        EXPECT_EQ(frame->pExitButton->Phase, 2);
        EXPECT_EQ(frame->pNextButton->Phase, 5);
        EXPECT_EQ(frame->Counter, 2 * t);
        EXPECT_EQ(frame->State, t < 16 ? ZVMenuFrame::kClosing : ZVMenuFrame::kIdle);
        EXPECT_EQ(frame->pWipe->Active, 0u);
        EXPECT_EQ(frame->pBar->PosY, kDisplayHeight);
    }
    EXPECT_EQ(frame->Open, 0u);
}

TEST_F(MenuFrame, StateZeroStopsWithTheFadeClear)
{
    frame->SetState(ZVMenuFrame::kIdle, 2, 6);
    EXPECT_EQ(frame->Counter, 0);
    EXPECT_EQ(frame->ExitPhase, 2);
    EXPECT_EQ(frame->NextPhase, 6);
    for (int t = 0; t < 5; ++t) frame->Tick();
    EXPECT_EQ(frame->pBar->PosY, kDisplayHeight);
    EXPECT_EQ(frame->pExitButton->Phase, 0);
    EXPECT_EQ(FadeAlpha(), 0);
}

TEST_F(MenuFrame, ButtonHitsCoverTheirRectangles)
{
    OpenFrame();
    struct Case {
        int x, y, exit, next;
    };
    const Case cases[] = {
        {0, kButtonTop, 1, 0},           {95, 639, 1, 0},           {96, kButtonTop, 0, 0},
        {-1, kButtonTop, 0, 0},          {0, kButtonTop - 1, 0, 0}, {0, 640, 0, 0},
        {kNextIn, kButtonTop, 0, 1},     {479, 639, 0, 1},          {kNextIn - 1, kButtonTop, 0, 0},
        {kNextIn, kButtonTop - 1, 0, 0}, {480, 620, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(frame->HitExit(c.x, c.y), c.exit);
        EXPECT_EQ(frame->HitNext(c.x, c.y), c.next);
    }
}

TEST_F(MenuFrame, ScanLineClimbsRestartsAndParksDuringTheWipe)
{
    frame->Tick();
    EXPECT_EQ(frame->pScanLine->PosY, kDisplayHeight * 5 / 4 - 2);
    EXPECT_EQ(frame->pScanLine->PosZ, 0);
    frame->pScanLine->SetPos(0, -96, 0);
    frame->Tick();
    EXPECT_EQ(frame->pScanLine->PosY, -98);
    frame->Tick();
    EXPECT_EQ(frame->pScanLine->PosY, kDisplayHeight);  // -100 starts again at the bottom
    frame->Tick();
    EXPECT_EQ(frame->pScanLine->PosY, kDisplayHeight - 2);

    OpenFrame();
    frame->SetState(ZVMenuFrame::kClosing, -1, -1);
    TickAndPaint();  // the paint captures
    frame->Tick();
    EXPECT_EQ(frame->pWipe->Active, 1u);
    EXPECT_EQ(frame->pScanLine->PosY, kDisplayHeight * 5 / 4);
    EXPECT_EQ(frame->pWipePicture->PosX, 0);
    EXPECT_EQ(frame->pWipePicture->PosY, 0);
}

TEST_F(MenuFrame, IdleOpenFrameRedrawsOnlyTheMovingSprites)
{
    OpenFrame();
    frame->pScanLine->SetPos(0, 300, 0);
    page->frame.Paint();
    frame->Tick();
    LISTOFV<RECT> dirty;
    page->frame.window.DirtyGrid.GetRects(dirty, RECT{0, 0, kDisplayWidth, kDisplayHeight});
    // The scan line's old and new rows and the random letters' layer (not in this
    // window): nothing near the bar, nothing of the off-screen wipe picture.
    for (int i = 0; i < dirty.Count(); ++i) {
        EXPECT_LT(dirty[i]->top, 400);
        EXPECT_GT(dirty[i]->bottom, 290);
    }
}

}  // namespace
