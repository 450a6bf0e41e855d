/*
 * Tests for CVWINDOW and its layers, using RecordingLayer objects that write every pre-paint and
 * paint call into a shared log. They cover the dirty grid marked by moves, shifts, resizes and
 * deletions, and how layers pick up the window's size and shift through their flags. They check
 * the paint pass: z order, one paint per dirty rectangle clipped to both, and the pixel pointer
 * offset by the window position. They also cover ownership: the window deletes the layers it
 * holds, and a layer destroyed on its own leaves its window's list.
 */
#include "base/core/cvlayer.h"
#include "base/core/cvlayer_window.h"

#include "tests/base/core/testlayers.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <vector>

using dmtest::PaintCall;
using dmtest::PaintedLayers;
using dmtest::RecordingLayer;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 272;

class WindowTest : public ::testing::Test {
protected:
    // The frame is one uint16_t per pixel, so the record's row of kWidth * 2 and its pointer at
    // frame.data() describe exactly this buffer.
    WindowTest() : frame(kWidth * kHeight, 0)
    {
        window.SetSize(kWidth, kHeight);
        window.SetPos(0, 0);
        target = CVPAINTDATA{16, 2, kWidth * 2, frame.data(), RECT{0, 0, 0, 0}};
    }
    // Allocated with new because the window deletes the layers it holds, as WindowDeletesItsLayers
    // shows; a layer that is never added must be deleted by the caller.
    RecordingLayer* Layer(const char* name, uint32_t flags = 0)
    {
        return new RecordingLayer(&log, name, flags);
    }
    // A layer at (x, y) of size (w, h), added under z.
    RecordingLayer* Add(const char* name, int x, int y, int w, int h, int z)
    {
        RecordingLayer* layer = Layer(name);
        layer->SetSize(static_cast<uint32_t>(w), static_cast<uint32_t>(h));
        // The size passed here is 0, 0. Without LAYER_FOLLOWSIZE, AddLayerAt ignores it, so the
        // size set just above stays.
        window.AddLayerAt(layer, x, y, 0, 0, z);
        return layer;
    }
    void Paint()
    {
        // Paint moves the pixel pointer to the window position while it draws, so each paint
        // restores it to the frame origin before the check.
        window.Paint(&target);
        EXPECT_EQ(target.pPixels, frame.data()) << "the record points to the frame origin again";
    }
    std::vector<RECT> Clips(const std::string& name) const
    {
        std::vector<RECT> clips;
        // Pre-paint calls are logged under "name:pre", so only real paints with their clips are
        // collected.
        for (const PaintCall& call : log)
            if (call.layer == name) clips.push_back(call.clip);
        return clips;
    }
    std::vector<uint16_t> frame;
    CVPAINTDATA target{};
    std::vector<PaintCall> log;
    CVWINDOW window;
};

TEST_F(WindowTest, NewLayerDefaults)
{
    RecordingLayer layer(&log, "a");
    EXPECT_EQ(layer.nKind, 0);
    EXPECT_EQ(layer.pParent, nullptr);
    EXPECT_EQ(layer.bWholeDirty, 1);
    EXPECT_EQ(layer.IsVisible(), 1);
    EXPECT_EQ(layer.SizeX, 0u);
    EXPECT_EQ(layer.ShiftX, 0);
}

TEST_F(WindowTest, UnchangedPositionSizeOrShiftInvalidatesNothing)
{
    RecordingLayer* layer = Add("a", 32, 20, 16, 10, 0);
    // With LAYER_SHIFTREDRAW set, even an unchanged shift would mark the grid if the code did not
    // compare with the old values.
    layer->Flags = LAYER_SHIFTREDRAW;
    window.ClearDirty();
    layer->SetPos(32, 20);
    layer->SetSize(16, 10);
    layer->SetShift(0, 0);
    EXPECT_EQ(window.DirtyGrid.IsClean(), 1);
}

TEST_F(WindowTest, MovingALayerMarksOldAndNewRectangle)
{
    RecordingLayer* layer = Add("a", 0, 0, 15, 9, 0);
    window.ClearDirty();
    layer->SetPos(160, 100);
    // In this 480 x 272 window a cell is 16 x 10. The 15 x 9 layer fills cell (0, 0) before the
    // move and cell (10, 10) after it, so the area is 16 * 10 * 2.
    EXPECT_EQ(window.DirtyGrid.Rows[0], 0x1u);
    EXPECT_EQ(window.DirtyGrid.Rows[10], 1u << 10);
    EXPECT_EQ(window.DirtyGrid.Rows[11], 0u);
    EXPECT_EQ(window.DirtyGrid.Area(), 16 * 10 * 2);
}

TEST_F(WindowTest, ShiftInvalidatesOnlyWithShiftRedraw)
{
    RecordingLayer* layer = Add("a", 0, 0, 15, 9, 0);
    window.ClearDirty();
    // The shift is stored either way; only LAYER_SHIFTREDRAW makes it mark the grid.
    layer->SetShift(5, 5);
    EXPECT_EQ(layer->ShiftX, 5);
    EXPECT_EQ(window.DirtyGrid.IsClean(), 1);
    layer->Flags |= LAYER_SHIFTREDRAW;
    layer->SetShift(6, 5);
    EXPECT_EQ(window.DirtyGrid.Rows[0], 0x1u);
}

TEST_F(WindowTest, InvalidateWithoutWindowKeepsWholeDirty)
{
    RecordingLayer layer(&log, "a");
    // With no window there is no grid to mark, and bWholeDirty is left as it was.
    layer.bWholeDirty = 0;
    layer.Invalidate();
    layer.SetPos(10, 10);
    EXPECT_EQ(layer.bWholeDirty, 0);
    EXPECT_EQ(layer.PosX, 10);
}

TEST_F(WindowTest, AddLayerFollowsSizeAndShiftByFlags)
{
    window.SetShift(3, 4);
    auto* follower = Layer("follow", LAYER_FOLLOWSIZE | LAYER_FOLLOWSHIFT);
    auto* plain = Layer("plain");
    plain->SetSize(20, 30);
    window.AddLayer(follower, 1);
    window.AddLayer(plain, 2);
    EXPECT_EQ(follower->pParent, &window);
    EXPECT_EQ(follower->PosZ, 1u);
    EXPECT_EQ(follower->SizeX, 480u);
    EXPECT_EQ(follower->SizeY, 272u);
    EXPECT_EQ(follower->ShiftX, 3);
    EXPECT_EQ(follower->ShiftY, 4);
    EXPECT_EQ(plain->SizeX, 20u);
    EXPECT_EQ(plain->ShiftX, 0);

    auto* at = Layer("at", LAYER_FOLLOWSIZE);
    auto* atPlain = Layer("atplain");
    // AddLayerAt always takes the position. It takes the size only when LAYER_FOLLOWSIZE is set.
    window.AddLayerAt(at, 10, 20, 100, 50, 3);
    window.AddLayerAt(atPlain, 10, 20, 100, 50, 4);
    EXPECT_EQ(at->PosX, 10);
    EXPECT_EQ(at->PosY, 20);
    EXPECT_EQ(at->SizeX, 100u);
    EXPECT_EQ(at->SizeY, 50u);
    EXPECT_EQ(atPlain->SizeX, 0u);  // the given size is not used without LAYER_FOLLOWSIZE
}

TEST_F(WindowTest, ResizeAndShiftReachExactlyTheFollowingLayers)
{
    auto* size = Layer("size", LAYER_FOLLOWSIZE);
    auto* shift = Layer("shift", LAYER_FOLLOWSHIFT);
    auto* plain = Layer("plain");
    window.AddLayer(size, 0);
    window.AddLayer(shift, 0);
    window.AddLayer(plain, 0);
    // The counts are taken after adding, because AddLayer may already call SetSize or SetShift on
    // followers.
    const int sizeCalls[] = {size->sizeCalls, shift->sizeCalls, plain->sizeCalls};
    const int shiftCalls[] = {size->shiftCalls, shift->shiftCalls, plain->shiftCalls};
    window.SetSize(200, 100);
    window.SetShift(7, 8);
    EXPECT_EQ(size->sizeCalls - sizeCalls[0], 1);
    EXPECT_EQ(shift->sizeCalls - sizeCalls[1], 0);
    EXPECT_EQ(plain->sizeCalls - sizeCalls[2], 0);
    EXPECT_EQ(size->shiftCalls - shiftCalls[0], 0);
    EXPECT_EQ(shift->shiftCalls - shiftCalls[1], 1);
    EXPECT_EQ(plain->shiftCalls - shiftCalls[2], 0);
    EXPECT_EQ(size->SizeX, 200u);
    EXPECT_EQ(shift->ShiftX, 7);
}

TEST_F(WindowTest, MovingOrResizingTheWindowDropsItsMarks)
{
    window.InvalidateAll();
    window.SetPos(100, 50);
    EXPECT_EQ(window.DirtyGrid.IsClean(), 1);
    // The grid is sized on the window rectangle in screen coordinates: right 580, bottom 322.
    EXPECT_EQ(window.DirtyGrid.CellWidth, 20);
    EXPECT_EQ(window.DirtyGrid.CellHeight, 12);
    window.InvalidateAll();
    window.SetSize(100, 100);
    EXPECT_EQ(window.DirtyGrid.IsClean(), 1);
}

TEST_F(WindowTest, NoMarksPaintsNoLayerButPrePaintsVisibleOnes)
{
    Add("a", 0, 0, 480, 272, 0);
    RecordingLayer* hidden = Add("hidden", 0, 0, 480, 272, 1);
    // The hidden layer gets no pre-paint call. The visible one gets only its pre-paint, because
    // with no marks there is nothing to paint.
    hidden->Visible = 0;
    window.ClearDirty();
    Paint();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].layer, "a:pre");
}

TEST_F(WindowTest, PrePaintInvalidationsArePaintedInTheSamePass)
{
    RecordingLayer* layer = Add("a", 16, 10, 16, 10, 0);
    window.ClearDirty();
    // The layer marks itself during pre-paint, and that mark is painted in the same pass with its
    // cell, (16, 10, 32, 20).
    layer->invalidateInPrePaint = true;
    Paint();
    EXPECT_EQ(Clips("a"), (std::vector<RECT>{{16, 10, 32, 20}}));
}

TEST_F(WindowTest, LayersPaintInUnsignedZOrderAndEqualZInAddedOrder)
{
    Add("z5", 0, 0, 480, 272, 5);
    Add("z-1", 0, 0, 480, 272, -1);
    Add("z1a", 0, 0, 480, 272, 1);
    Add("z1b", 0, 0, 480, 272, 1);
    Add("z1000", 0, 0, 480, 272, 1000);
    window.InvalidateAll();
    Paint();
    // PosZ is unsigned, so -1 becomes the largest value and paints last.
    EXPECT_EQ(PaintedLayers(log), (std::vector<std::string>{"z1a", "z1b", "z5", "z1000", "z-1"}));
}

TEST_F(WindowTest, OnePaintPerTouchingDirtyRectangleClippedToBoth)
{
    Add("wide", 0, 0, 480, 272, 0);
    Add("left", 0, 0, 100, 100, 1);
    Add("edge", 48, 0, 32, 10, 2);       // only touches the first rectangle's right edge
    Add("outside", 300, 200, 10, 10, 3);  // meets no dirty rectangle
    RecordingLayer* hidden = Add("hidden", 0, 0, 480, 272, 4);
    hidden->Visible = 0;
    window.ClearDirty();
    window.InvalidateRect(RECT{0, 0, 47, 9});       // cells (0..2, 0): (0, 0, 48, 10)
    window.InvalidateRect(RECT{160, 100, 175, 109});  // cell (10, 10): (160, 100, 176, 110)
    log.clear();
    Paint();
    // Each layer in z order is painted once per dirty rectangle it overlaps. "edge" starts at x
    // 48, the first rectangle's right bound, so it does not overlap and is skipped.
    EXPECT_EQ(PaintedLayers(log), (std::vector<std::string>{"wide", "wide", "left"}));
    EXPECT_EQ(Clips("wide"), (std::vector<RECT>{{0, 0, 48, 10}, {160, 100, 176, 110}}));
    EXPECT_EQ(Clips("left"), (std::vector<RECT>{{0, 0, 48, 10}}));
}

TEST_F(WindowTest, LayerReachingOutsideIsPaintedOnlyInsideTheWindow)
{
    window.SetSize(100, 50);
    Add("big", -20, -20, 400, 400, 0);
    window.InvalidateAll();
    Paint();
    EXPECT_EQ(Clips("big"), (std::vector<RECT>{{0, 0, 100, 50}}));
}

TEST_F(WindowTest, WindowPositionOffsetsThePixelPointer)
{
    window.SetSize(100, 60);
    window.SetPos(40, 30);
    Add("a", 0, 0, 100, 60, 0);
    window.InvalidateRect(RECT{0, 0, 1, 1});
    Paint();
    ASSERT_EQ(log.size(), 2u);
    // log[0] is the pre-paint. The paint call's pointer is 30 rows and 40 pixels into the frame,
    // the window's position.
    EXPECT_EQ(log[1].pixels, frame.data() + 30 * kWidth + 40);
}

TEST_F(WindowTest, DeleteInvalidatesTheWholeWindowRemoveNothing)
{
    int destroyed = 0;
    auto* removed = new RecordingLayer(&log, "r", 0, 0, &destroyed);
    auto* deleted = new RecordingLayer(&log, "d", 0, 0, &destroyed);
    window.AddLayer(removed, 0);
    window.AddLayer(deleted, 0);
    window.ClearDirty();

    // RemoveLayer only detaches the layer, marks nothing, and returns 0 for a layer that is not
    // held. DeleteLayer returns 0 for it too and does not destroy it.
    EXPECT_EQ(window.RemoveLayer(removed), 1);
    EXPECT_EQ(removed->pParent, nullptr);
    EXPECT_EQ(window.DirtyGrid.IsClean(), 1);
    EXPECT_EQ(window.RemoveLayer(removed), 0);
    EXPECT_EQ(window.DeleteLayer(removed), 0);
    EXPECT_EQ(destroyed, 0);

    // Deleting marks the whole window, so GetRects gives back one rectangle of the full size.
    EXPECT_EQ(window.DeleteLayer(deleted), 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(window.Layers.Count(), 0);
    LISTOFV<RECT> rects;
    window.DirtyGrid.GetRects(rects, RECT{0, 0, kWidth, kHeight});
    ASSERT_EQ(rects.Count(), 1);
    EXPECT_EQ(*rects[0], (RECT{0, 0, kWidth, kHeight}));
    // The removed layer no longer belongs to the window, so the test deletes it itself.
    delete removed;
}

TEST_F(WindowTest, DestroyingALayerLeavesItsWindowWithoutRepaint)
{
    RecordingLayer* layer = Add("a", 0, 0, 16, 10, 0);
    Add("b", 0, 0, 16, 10, 0);
    window.ClearDirty();
    // A layer destroyed directly takes itself out of its window's list without marking anything.
    delete layer;
    EXPECT_EQ(window.Layers.Count(), 1);
    EXPECT_EQ(window.DirtyGrid.IsClean(), 1);
}

TEST_F(WindowTest, WindowDeletesItsLayers)
{
    int destroyed = 0;
    {
        CVWINDOW owner;
        owner.AddLayer(new RecordingLayer(&log, "a", 0, 0, &destroyed), 0);
        owner.AddLayer(new RecordingLayer(&log, "b", 0, 0, &destroyed), 1);
    }
    // The window's destructor deletes both layers it holds.
    EXPECT_EQ(destroyed, 2);
}

TEST(LayerDeathTest, DestroyingALayerWhoseWindowDoesNotHoldItIsFatal)
{
    std::vector<PaintCall> log;
    // The layer names the window as parent but is not in its list. Destroying it ends the process
    // with a message matching "!pParent".
    EXPECT_DEATH(
        {
            CVWINDOW window;
            RecordingLayer layer(&log, "a");
            layer.SetParent(&window);
        },
        "!pParent");
}

}  // namespace
