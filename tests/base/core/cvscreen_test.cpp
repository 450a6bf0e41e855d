/*
 * Tests CVSCREEN on a headless 480 x 272 display: its defaults, game-key bits and held keys,
 * window creation with the overlap check and Z order, window removal, dirty-rectangle propagation
 * and named states. ScreenTest builds a fresh screen for each test. ScreenRects flattens the
 * screen's dirty grid into plain rectangles, so tests can compare vectors. RecordingState writes
 * its Enter and Leave calls to a shared log and counts its own destruction. Tests can then check
 * both the call order and that the screen deletes the states it owns.
 */
#include "base/core/cvscreen.h"

#include "base/core/cvdisplay.h"
#include "tests/base/core/testdisplay.h"
#include "tests/base/core/testlayers.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using dmtest::PaintCall;
using dmtest::RecordingLayer;

namespace {

// A screen state that logs each Enter and Leave under the name it was added with, such as
// "a.Enter(7)", and optionally counts its destruction. The log and counter belong to the test; the
// state only writes through the pointers.
class RecordingState : public CVSCREENSTATE {
public:
    RecordingState(std::vector<std::string>* log, int* destroyed = nullptr) : log_(log), destroyed_(destroyed) {}
    ~RecordingState() override
    {
        if (destroyed_) ++*destroyed_;
    }
    void Enter(void* param) override { log_->push_back(sName + ".Enter(" + std::to_string(reinterpret_cast<intptr_t>(param)) + ")"); }
    void Leave() override { log_->push_back(sName + ".Leave"); }

private:
    std::vector<std::string>* log_;
    int* destroyed_;
};

class ScreenTest : public ::testing::Test {
protected:
    // Reads the dirty cells over the whole display. A fresh screen gives a single rectangle
    // covering all 480 x 272 pixels, so a test sees exactly what was marked since the last Clear.
    std::vector<RECT> ScreenRects()
    {
        LISTOFV<RECT> list;
        screen.DirtyGrid.GetRects(list, RECT{0, 0, display.Width, display.Height});
        std::vector<RECT> out;
        for (int i = 0; i < list.Count(); ++i) out.push_back(*list[i]);
        return out;
    }
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    dmtest::HeadlessDisplay headless{480, 272};
    CVDISPLAY& display = headless.display;
    CVSCREEN screen{&display, "Menu"};
};

TEST_F(ScreenTest, NewScreenDefaultsAndWholeDisplayDirty)
{
    EXPECT_STREQ(screen.GetName(), "Menu");
    EXPECT_EQ(screen.Interval, 100);
    EXPECT_EQ(screen.Interval2, 100);
    EXPECT_EQ(screen.NextTick, 0u);
    EXPECT_EQ(screen.NextTick2, 0u);
    EXPECT_EQ(screen.nHeldKeys, 0u);
    EXPECT_EQ(screen.bIdle, 0);
    EXPECT_EQ(screen.nRedrawLock, 0);
    EXPECT_EQ(screen.pGame, nullptr);
    EXPECT_EQ(screen.pDisplay, &display);
    EXPECT_EQ(screen.pCurrentState, nullptr);
    EXPECT_EQ(screen.DirtyGrid.CellWidth, 16);
    EXPECT_EQ(screen.DirtyGrid.CellHeight, 10);
    // A new screen starts fully dirty, so the first paint covers the whole display.
    EXPECT_EQ(ScreenRects(), (std::vector<RECT>{{0, 0, 480, 272}}));
}

TEST_F(ScreenTest, GameKeyBitsAndHeldKeys)
{
    // Keys 0 to 15 map to bit 1 << key, so key 4 gives 16 and key 15 gives 0x8000. Key 16,
    // negative keys and 112 map to no bit.
    const struct {
        int key;
        uint32_t bit;
    } bits[] = {{0, 1u}, {4, 16u}, {15, 0x8000u}, {16, 0u}, {-1, 0u}, {112, 0u}};
    for (auto c : bits) EXPECT_EQ(CvGameKeyBit(c.key), c.bit) << c.key;

    // Type 1 ORs the key's bit in, and type 2 clears it. For example, key 5 turns 0x4 into 0x24.
    // Any other type clears every held key. A key with no bit, such as -1 or 16, leaves the mask
    // unchanged.
    const struct {
        int type, key;
        uint32_t before, after;
    } steps[] = {
        {1, 2, 0x0, 0x4},    {1, 5, 0x4, 0x24},   {2, 2, 0x24, 0x20}, {2, 3, 0x20, 0x20},  // up of an unheld key
        {1, -1, 0x20, 0x20}, {2, 16, 0x20, 0x20}, {7, 5, 0x20, 0x0},                      // any other type clears
    };
    for (auto s : steps) {
        // Each step sets its own starting mask, so one step's result never feeds the next.
        screen.nHeldKeys = s.before;
        screen.SetKeyState(s.type, s.key, 0);
        EXPECT_EQ(screen.nHeldKeys, s.after) << s.type << " " << s.key;
    }
}

TEST_F(ScreenTest, CreateWindowCoversTheDisplay)
{
    CVWINDOW* window = screen.CreateWindow();
    EXPECT_EQ(window->pOwner, &screen);
    EXPECT_EQ(window->PosX, 0);
    EXPECT_EQ(window->SizeX, 480);
    EXPECT_EQ(window->SizeY, 272);
    EXPECT_EQ(window->DirtyGrid.CellWidth, 16);
    ASSERT_EQ(screen.Windows.Count(), 1);
    EXPECT_EQ(screen.Windows[0], window);
}

TEST_F(ScreenTest, OverlappingWindowsAreFatal)
{
    struct Case {
        RECT wanted;  // x, y, w, h
        bool fatal;
    };
    // An existing window at (100, 100) of 100 x 50.
    const Case cases[] = {
        {{200, 100, 50, 50}, false},  // touches the right edge
        {{100, 150, 100, 10}, false},  // touches the bottom edge
        {{0, 0, 100, 100}, false},     // touches the top-left corner
        {{150, 120, 0, 10}, false},    // zero width, inside
        {{150, 120, 10, 0}, false},    // zero height, inside
        {{199, 149, 10, 10}, true},    // one pixel shared
        {{0, 0, 480, 272}, true},      // contains it
        {{120, 110, 5, 5}, true},      // inside it
    };
    // A fresh screen for each case means a rejected or accepted window never affects the next
    // case.
    for (const Case& c : cases) {
        CVSCREEN local(&display, "local");
        // The existing window spans x 100..200 and y 100..150 with exclusive right and bottom
        // edges. A rectangle that only touches an edge, or that has zero width or height, does not
        // intersect it.
        local.CreateWindowAt(100, 100, 100, 50, 0);
        capture.Clear();
        if (c.fatal) {
            // The fatal path shows one message box naming the failed intersection check. The
            // rejected window is not added, so the count stays 1.
            DM_EXPECT_FATAL(local.CreateWindowAt(c.wanted.left, c.wanted.top, c.wanted.right, c.wanted.bottom, 1), 1);
            ASSERT_EQ(capture.Boxes().size(), 1u);
            const std::wstring& text = capture.Boxes()[0].text;
            EXPECT_NE(text.find(L"\n\nIntersectRect(&r1,&r2,&r3)==false\nOverlapped CVWINDOWs are not supported.\n"
                                L"Software error!\n\nexiting application."),
                      std::wstring::npos)
                << text.c_str();
            EXPECT_EQ(local.Windows.Count(), 1);
        } else {
            CVWINDOW* window =
                local.CreateWindowAt(c.wanted.left, c.wanted.top, c.wanted.right, c.wanted.bottom, 1);
            EXPECT_EQ(window->PosX, c.wanted.left);
            EXPECT_EQ(window->SizeY, c.wanted.bottom);
            EXPECT_EQ(local.Windows.Count(), 2);
            EXPECT_TRUE(capture.Boxes().empty());
        }
    }
}

// Two full-display windows are accepted side by side. Any later window still overlaps them and is
// fatal.
TEST_F(ScreenTest, FullScreenWindowsCoexistButCountInTheOverlapTest)
{
    screen.CreateWindow();
    screen.CreateWindow();
    EXPECT_EQ(screen.Windows.Count(), 2);
    DM_EXPECT_FATAL(screen.CreateWindowAt(10, 10, 20, 20, 0), 1);
}

// Z is compared as unsigned, so -1 sorts after 5. Windows with equal Z keep the order they were
// added in.
TEST_F(ScreenTest, WindowsSortByUnsignedZAndEqualZInAddedOrder)
{
    CVWINDOW* neg = screen.CreateWindowAt(0, 0, 10, 10, -1);
    CVWINDOW* five = screen.CreateWindowAt(10, 0, 10, 10, 5);
    CVWINDOW* zeroA = screen.CreateWindowAt(20, 0, 10, 10, 0);
    CVWINDOW* zeroB = screen.CreateWindowAt(30, 0, 10, 10, 0);
    const CVWINDOW* expected[] = {zeroA, zeroB, five, neg};
    ASSERT_EQ(screen.Windows.Count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.Windows[i], expected[i]) << i;
}

// AddWindow takes an existing window and sets its owner. RemoveWindow detaches a window without
// freeing it, and DeleteWindow detaches and frees it. Both return 0 for a window the screen does
// not hold.
TEST_F(ScreenTest, AddRemoveAndDeleteWindows)
{
    auto* added = new CVWINDOW;
    screen.AddWindow(added);
    EXPECT_EQ(added->pOwner, &screen);
    CVWINDOW* created = screen.CreateWindowAt(0, 0, 10, 10, 0);
    CVWINDOW stranger;
    EXPECT_EQ(screen.RemoveWindow(&stranger), 0);
    EXPECT_EQ(screen.DeleteWindow(&stranger), 0);
    EXPECT_EQ(screen.RemoveWindow(added), 1);
    EXPECT_EQ(screen.Windows.Count(), 1);
    // After RemoveWindow the caller owns the window and must free it.
    delete added;
    EXPECT_EQ(screen.DeleteWindow(created), 1);
    EXPECT_EQ(screen.Windows.Count(), 0);
}

TEST_F(ScreenTest, WindowInvalidationReachesTheScreenGridAtTheWindowPosition)
{
    // The window sits at (160, 100), so the window rectangle 0..10 x 0..5 lands at screen 160..170
    // x 100..105. That area lies in the single 16 x 10 cell 160..176 x 100..110.
    CVWINDOW* window = screen.CreateWindowAt(160, 100, 100, 50, 0);
    screen.DirtyGrid.Clear();
    window->InvalidateRect(RECT{0, 0, 10, 5});
    EXPECT_EQ(ScreenRects(), (std::vector<RECT>{{160, 100, 176, 110}}));
    EXPECT_EQ(window->DirtyGrid.IsClean(), 0);
    // Moving a layer marks both rectangles in the window and in the screen.
    std::vector<PaintCall> log;
    auto* layer = new RecordingLayer(&log, "a");
    layer->SetSize(8, 8);
    window->AddLayerAt(layer, 0, 0, 0, 0, 0);
    // Validating the windows and clearing the grid drop the marks left by adding the layer, so
    // only the move is measured.
    screen.ValidateWindows();
    screen.DirtyGrid.Clear();
    layer->SetPos(40, 20);
    // The old and new layer positions both appear in the screen grid, each widened to whole grid
    // cells.
    EXPECT_EQ(ScreenRects(), (std::vector<RECT>{{160, 100, 176, 110}, {192, 120, 224, 130}}));
    EXPECT_EQ(window->DirtyGrid.IsClean(), 0);
}

TEST_F(ScreenTest, StatesEnterLeaveAndUnknownNameIsFatal)
{
    std::vector<std::string> log;
    int destroyed = 0;
    {
        CVSCREEN local(&display, "local");
        CvCurrentScreen = &local;  // states switch on the current screen, whose clocks restart
        CVSCREENSTATE* a = local.AddState("a", new RecordingState(&log, &destroyed));
        CVSCREENSTATE* b = local.AddState("b", new RecordingState(&log, &destroyed));
        EXPECT_EQ(a->pOwner, &local);
        EXPECT_EQ(local.FindState("b"), b);
        EXPECT_EQ(local.FindState("B"), nullptr);  // compared with case
        local.SetState("a", reinterpret_cast<void*>(7));
        EXPECT_EQ(local.pCurrentState, a);
        // Switching state restarts both clocks at the current time.
        EXPECT_EQ(local.NextTick, headless::Now());
        EXPECT_EQ(local.NextTick2, headless::Now());
        // The screen leaves the current state before entering the next one, which gives the log
        // order a.Leave then b.Enter.
        local.SetState("b", reinterpret_cast<void*>(8));
        const char* none = nullptr;
        // A null name leaves the current state and enters none.
        local.SetState(none, reinterpret_cast<void*>(9));
        EXPECT_EQ(local.pCurrentState, nullptr);
        EXPECT_EQ(log, (std::vector<std::string>{"a.Enter(7)", "a.Leave", "b.Enter(8)", "b.Leave"}));
        // An unknown name is fatal. The message box names the pCurrentState check.
        DM_EXPECT_FATAL(local.SetState("c", nullptr), 1);
        ASSERT_EQ(capture.Boxes().size(), 1u);
        EXPECT_NE(capture.Boxes()[0].text.find(L"\n\npCurrentState\n"), std::wstring::npos);
        // The global is reset before the local screen goes out of scope, so no later test sees a
        // dangling pointer.
        CvCurrentScreen = nullptr;
    }
    // Destroying the screen deleted both states it was given.
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ScreenTest, DestroyingAScreenDeletesItsWindowsAndLayers)
{
    std::vector<PaintCall> log;
    int destroyed = 0;
    {
        CVSCREEN local(&display, "local");
        local.CreateWindowAt(0, 0, 10, 10, 0)->AddLayer(new RecordingLayer(&log, "a", 0, 0, &destroyed), 0);
        local.CreateWindowAt(10, 0, 10, 10, 0)->AddLayer(new RecordingLayer(&log, "b", 0, 0, &destroyed), 0);
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
