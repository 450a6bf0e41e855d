/*
 * Tests a layer that fills its clip with one colour or, once given a background bitmap, copies
 * that bitmap's pixels. Frame paints the layer directly through a chosen clip. FrameWindow paints
 * through a window and checks which calls mark it dirty. Tests that hand the layer a bitmap first
 * install the global bitmap stock for their duration.
 */
#include "modules/layers/solid/cvlayer_solid.h"

#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"
#include "tests/modules/layers/support/layertarget.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

namespace {

using dmtest::Frame;
using dmtest::FrameWindow;

// The fill of every frame, so any pixel the layer must not touch still reads as kOld.
constexpr uint16_t kOld = 0x1234;

// The bitmap stock, which releases the layer's background bitmap.
struct BitmapStock {
    // Installs a global stock for one test. The destructor deletes it and resets the global to
    // nullptr, so later tests start without one.
    BitmapStock() { CvBmpStock = new CVBMPSTOCK; }
    ~BitmapStock()
    {
        delete CvBmpStock;
        CvBmpStock = nullptr;
    }
};

// Half-open on the right and bottom, matching how the clips are expected to be filled.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

TEST(SolidLayer, NewLayerIsAFollowingLayerOfKind14)
{
    CVLAYER_SOLID layer;
    EXPECT_EQ(layer.nKind, 14);
    EXPECT_EQ(layer.Flags, 0x78u);
    EXPECT_EQ(layer.IsVisible(), 1);
    EXPECT_EQ(layer.Colour, 0);
    EXPECT_EQ(layer.pBitmap, nullptr);
}

TEST(SolidLayer, FillsExactlyTheClip)
{
    // Full frame, a band of rows, an inner block, the single bottom-right pixel and a single
    // column.
    const RECT clips[] = {{0, 0, 40, 30}, {0, 5, 40, 9}, {3, 4, 17, 29}, {39, 29, 40, 30}, {0, 0, 1, 30}};
    for (uint16_t colour : {uint16_t(0), uint16_t(0xF81F), uint16_t(0x0001)}) {
        for (const RECT& clip : clips) {
            Frame f(40, 30, kOld);
            CVLAYER_SOLID layer;
            layer.SetSize(40, 30);
            layer.SetColor(colour);
            f.PaintLayer(layer, clip);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(f.At(x, y), Inside(clip, x, y) ? colour : kOld)
                        << colour << " clip " << clip.left << "," << clip.top << " at " << x << "," << y;
        }
    }
}

TEST(SolidLayer, WideClipsNeedNoRowBuffer)
{
    // Rows longer than any fixed buffer are filled whole.
    Frame f(3000, 2, kOld);
    CVLAYER_SOLID layer;
    layer.SetSize(3000, 2);
    layer.SetColor(0x07E0);
    f.PaintLayer(layer, RECT{1, 0, 2999, 2});
    EXPECT_EQ(f.At(0, 1), kOld);
    EXPECT_EQ(f.At(1, 1), 0x07E0);
    EXPECT_EQ(f.At(2998, 1), 0x07E0);
    EXPECT_EQ(f.At(2999, 1), kOld);
}

TEST(SolidLayer, SetColorInvalidatesEvenWhenUnchanged)
{
    FrameWindow w(64, 48, kOld);
    auto* layer = new CVLAYER_SOLID;
    w.window.AddLayer(layer, 0);
    layer->SetColor(0x001F);
    w.Paint();
    // The far corner proves the whole window was painted.
    EXPECT_EQ(w.frame.At(63, 47), 0x001F);
    EXPECT_FALSE(w.Dirty());
    // Setting the colour it already has still marks the whole window.
    layer->SetColor(0x001F);
    EXPECT_TRUE(w.WholeDirty());
}

TEST(SolidLayer, BackgroundBitmapStartsAtTheLayerRowAndWindowColumn)
{
    BitmapStock stock;
    FrameWindow w(32, 20, kOld);
    auto* bmp = new CVBITMAP;
    bmp->Width = 10;
    bmp->Height = 4;
    bmp->pPixels = new uint16_t[40];
    for (int i = 0; i < 40; ++i) bmp->pPixels[i] = static_cast<uint16_t>(0x100 + i);
    auto* layer = new CVLAYER_SOLID;
    layer->Flags = 0x10;  // keeps its own size
    // Places the layer with its top-left at window position (5, 3).
    w.window.AddLayerAt(layer, 5, 3, 0, 0, 0);
    layer->SetBitmap(bmp);
    // SetBitmap gives the layer the bitmap's size, 10 x 4.
    EXPECT_EQ(layer->SizeX, 10u);
    EXPECT_EQ(layer->SizeY, 4u);
    w.PaintAll();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x) {
            // Layer rectangle (5, 3)-(15, 7); bitmap column = window column, row = y - 3.
            uint16_t want = kOld;
            // Worked pixel: at (7, 4) the bitmap row is 1 and the column is 7, giving 0x100 + 17.
            // Columns 10 to 14 lie inside the layer but past the bitmap's width of 10, so they
            // keep kOld.
            if (x >= 5 && x < 10 && y >= 3 && y < 7) want = static_cast<uint16_t>(0x100 + (y - 3) * 10 + x);
            ASSERT_EQ(w.frame.At(x, y), want) << x << "," << y;
        }
}

TEST(SolidLayer, BitmapSmallerThanTheLayerPaintsNothingBeyondIt)
{
    BitmapStock stock;
    Frame f(16, 16, kOld);
    auto* bmp = new CVBITMAP;
    bmp->Width = 4;
    bmp->Height = 3;
    // The pixels are zeroed so painted pixels (0) differ from kOld.
    bmp->pPixels = new uint16_t[12]();
    CVLAYER_SOLID layer;
    layer.SetBitmap(bmp);
    // Enlarging the layer after SetBitmap makes it larger than its 4 x 3 bitmap.
    layer.SetSize(16, 16);
    f.PaintLayer(layer, RECT{0, 0, 16, 16});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(f.At(x, y), (x < 4 && y < 3) ? 0 : kOld);
    // The whole bitmap in one block when it is exactly the target.
    Frame exact(4, 3, kOld);
    CVLAYER_SOLID same;
    auto* small = new CVBITMAP;
    small->Width = 4;
    small->Height = 3;
    small->pPixels = new uint16_t[12];
    for (int i = 0; i < 12; ++i) small->pPixels[i] = static_cast<uint16_t>(i + 1);
    // Without SetSize the layer takes the bitmap's 4 x 3 size, so the whole bitmap equals the
    // target.
    same.SetBitmap(small);
    exact.PaintLayer(same, RECT{0, 0, 4, 3});
    for (int i = 0; i < 12; ++i) EXPECT_EQ(exact.pixels[i], i + 1);
}

TEST(SolidLayer, RunLengthBackgroundIsRefused)
{
    BitmapStock stock;
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    CVBITMAP rle;
    rle.Flags = GFX_RLE;
    CVLAYER_SOLID layer;
    // A bitmap flagged GFX_RLE is refused with a fatal report, and the layer keeps no bitmap.
    DM_EXPECT_FATAL(layer.SetBitmap(&rle), 1);
    EXPECT_EQ(layer.pBitmap, nullptr);
}

}  // namespace
