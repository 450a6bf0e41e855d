/*
 * Exercises the sprite layer inside a 64 × 48 frame window above a solid background. The tests
 * cover draw and hit order by z and insertion, box, diamond and pixel hit tests, and alpha and
 * zoom handling when drawing. They also cover dirty tracking, deleting and detaching, the fatal
 * argument checks, layer-wide alpha and flags, painting into a sprite, and sprites loaded from
 * written bitmap, sprite and run-length files. Each test adds sprites through the fixture's Add,
 * paints, then reads pixels from w.frame or the state of the layer and its sprites.
 */
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include "base/core/cvpixelops.h"
#include "modules/layers/solid/cvlayer_solid.h"
#include "modules/rle/rle.h"
#include "tests/modules/layers/support/layertarget.h"
#include "tests/modules/layers/support/stockscope.h"
#include "tools/bmpwriter.h"
#include "tools/rlewriter.h"
#include "tools/sprwriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using dmtest::FrameWindow;
using dmtest::MakeBitmap;
using dmtest::MakeSprite;

// RGB 565 colours. kBack is the solid background, so any pixel no sprite drew reads back as kBack.
constexpr uint16_t kBack = 0x0841;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;
constexpr uint16_t kBlue = 0x001F;

// A sprite layer over a solid background, filling a 64 x 48 window, painted
// once so that it is clean.
class SpriteLayerTest : public ::testing::Test {
protected:
    // The solid layer goes at index 0 and the sprite layer at 1. The single PaintAll leaves the
    // window clean, which the tests that check Dirty() rely on.
    SpriteLayerTest() : w(64, 48, kBack)
    {
        auto* solid = new CVLAYER_SOLID;
        solid->SetColor(kBack);
        w.window.AddLayer(solid, 0);
        layer = new CVLAYER_SPRITES;
        w.window.AddLayer(layer, 1);
        w.PaintAll();
    }
    // Makes a size × size sprite of one colour with the given flags and places it at (x, y, z);
    // the caller keeps the returned pointer while the layer holds the sprite.
    CVSPRITE* Add(int x, int y, int z, int size, uint16_t colour, uint32_t flags = 0)
    {
        CVSPRITE* s = MakeSprite(size, size, colour, flags);
        layer->AddSprite(s, x, y, z, 0, 0, 0);
        return s;
    }
    dmtest::StockScope stocks;
    FrameWindow w;
    CVLAYER_SPRITES* layer;
};

TEST_F(SpriteLayerTest, NewLayerIsAFollowingLayerOfKind14)
{
    EXPECT_EQ(layer->nKind, 14);
    EXPECT_EQ(layer->Flags, 0x68u);
    EXPECT_EQ(layer->LayerAlpha, 32);
    EXPECT_EQ(layer->SizeX, 64u);
    EXPECT_EQ(layer->Sprites.Count(), 0);
}

TEST_F(SpriteLayerTest, EqualZDrawsInOrderAddedAndTheLastAddedWinsTheHitTest)
{
    // a covers 10..17 and b 12..19 in both x and y, both at z 5; below covers 11..18 at z 2. At
    // (11, 11), a outranks below. At (13, 13), b, added later at the same z, is on top.
    CVSPRITE* a = Add(10, 10, 5, 8, kRed, HIT_BOX);
    CVSPRITE* b = Add(12, 12, 5, 8, kGreen, HIT_BOX);
    CVSPRITE* below = Add(11, 11, 2, 8, kBlue, HIT_BOX);
    w.Paint();
    EXPECT_EQ(w.frame.At(11, 11), kRed);
    EXPECT_EQ(w.frame.At(13, 13), kGreen);
    EXPECT_EQ(layer->HitTest(13, 13, nullptr), b);
    // Passing b skips it and every sprite checked before it, so the search carries on to a
    // underneath.
    EXPECT_EQ(layer->HitTest(13, 13, b), a);
    // (11, 18) lies outside b (x starts at 12), and a only reaches y 17, so only below is hit.
    EXPECT_EQ(layer->HitTest(11, 18, nullptr), below);
    EXPECT_EQ(layer->HitTest(40, 40, nullptr), nullptr);
    // Moved to an equal z, a sprite goes above the others of that z.
    a->SetPos(CV_KEEP, CV_KEEP, 6);
    a->SetPos(CV_KEEP, CV_KEEP, 5);
    w.Paint();
    EXPECT_EQ(w.frame.At(13, 13), kRed);
    EXPECT_EQ(layer->HitTest(13, 13, nullptr), a);
    EXPECT_EQ(layer->Sprites[2], a);
}

TEST_F(SpriteLayerTest, HitTestSkipsSpritesWithoutHitBitsAndUsesTheLayerPosition)
{
    // A sprite without any hit bit is never returned, even where it covers the point.
    Add(10, 10, 0, 8, kRed);
    EXPECT_EQ(layer->HitTest(12, 12, nullptr), nullptr);
    // The layer's position moves the box; the shift cancels out.
    layer->Flags = 0;
    layer->SetPos(5, 3);
    layer->SetShift(100, 100);
    CVSPRITE* s = Add(10, 10, 0, 8, kRed, HIT_BOX);
    // The box 10..17 is moved by the layer position (5, 3) to x 15..22 and y 13..20, so (14, 13)
    // misses by one column.
    EXPECT_EQ(layer->HitTest(15, 13, nullptr), s);
    EXPECT_EQ(layer->HitTest(14, 13, nullptr), nullptr);
}

TEST_F(SpriteLayerTest, DiamondHitAroundThePosition)
{
    // Measured from the position (100, 100): (110, 109) is 19 steps away and hits, while (110,
    // 110) is 20 away and misses. (81, 100) is also 19 away and hits, and HitTestNear at (90, 91)
    // hits at 19 as well.
    CVSPRITE* s = Add(100, 100, 0, 20, kRed, HIT_DIAMOND);
    EXPECT_EQ(layer->HitTest(110, 109, nullptr), s);
    EXPECT_EQ(layer->HitTest(110, 110, nullptr), nullptr);
    EXPECT_EQ(layer->HitTest(81, 100, nullptr), s);
    EXPECT_EQ(layer->HitTestNear(90, 91, nullptr), s);
    EXPECT_EQ(layer->HitTestNear(90, 91, s), nullptr);
}

TEST_F(SpriteLayerTest, HitTestNearTestsPixelsOfHitPixelSprites)
{
    CVSPRITE* s = Add(10, 10, 0, 8, kRed, HIT_BOX | HIT_PIXEL);
    // Row 2, column 3 of the 8 × 8 bitmap becomes the colour key, which is screen pixel (13, 12).
    // HitTestNear checks that pixel and misses, while HitTest only checks the box and still hits.
    s->pBase->pBmp->pPixels[2 * 8 + 3] = CV_COLORKEY;
    EXPECT_EQ(layer->HitTestNear(13, 12, nullptr), nullptr);
    EXPECT_EQ(layer->HitTestNear(14, 12, nullptr), s);
    EXPECT_EQ(layer->HitTest(13, 12, nullptr), s);
}

TEST_F(SpriteLayerTest, AlphaLayerAtZeroIsSkippedPlainAlphaZeroIsDrawn)
{
    // An ALPHA_LAYER sprite at alpha 0 is not drawn at all, but the green sprite without that flag
    // still draws fully opaque at alpha 0.
    CVSPRITE* faded = Add(0, 0, 0, 4, kRed, ALPHA_LAYER);
    faded->Alpha = 0;
    CVSPRITE* plain = Add(10, 0, 0, 4, kGreen);
    plain->Alpha = 0;
    w.PaintAll();
    EXPECT_EQ(w.frame.At(1, 1), kBack);
    EXPECT_EQ(w.frame.At(11, 1), kGreen);
    faded->SetAlpha(16);
    w.Paint();
    // After SetAlpha(16), one Paint redraws the faded sprite as CvBlend565 of red over the
    // background at 16.
    EXPECT_EQ(w.frame.At(1, 1), CvBlend565(kRed, kBack, 16));
}

TEST_F(SpriteLayerTest, ZoomBitsAtZoom1024TakeThePlainBlitter)
{
    // At the default zoom 1024 the zoomed sprite takes the plain blitter: GRAB_RIGHT at width 4
    // draws it at x 0..3, so (0, 4) is red and (4, 4) is background.
    CVSPRITE* zoomed = Add(4, 4, 0, 4, kRed, RZ_ZOOMED | GRAB_RIGHT);
    // A turning sprite at angle 0 is drawn centred on its position whatever its grab bits.
    CVSPRITE* turned = Add(30, 30, 0, 4, kGreen, RZ_ROTOZOOMED | GRAB_BOTTOM);
    // With both zoom bits and zoom 2048, nothing appears anywhere in x 44..63, y 0..29, the region
    // around its position (50, 10).
    CVSPRITE* both = Add(50, 10, 0, 4, kBlue, RZ_ZOOMED | RZ_ROTOZOOMED);
    both->Zoom = 2048;
    w.PaintAll();
    EXPECT_EQ(w.frame.At(0, 4), kRed);  // the zoomed sprite is not drawn larger: grab right at width 4
    EXPECT_EQ(w.frame.At(4, 4), kBack);
    EXPECT_EQ(w.frame.At(28, 28), kGreen);
    EXPECT_EQ(w.frame.At(31, 31), kGreen);
    EXPECT_EQ(w.frame.At(32, 32), kBack);
    EXPECT_EQ(w.frame.At(27, 28), kBack);
    // Drawing leaves the grab bits in the sprite's flags as they were set.
    EXPECT_EQ(turned->Flags & 0x0F000000u, GRAB_BOTTOM);
    for (int x = 44; x < 64; ++x)
        for (int y = 0; y < 30; ++y) ASSERT_EQ(w.frame.At(x, y), kBack);
    (void)zoomed;
}

TEST_F(SpriteLayerTest, ZoomedSpriteIsDrawnScaled)
{
    // A 4 × 4 sprite at zoom 2048 covers 8 × 8 pixels from (4, 4), that is up to (11, 11); (12,
    // 12) stays background.
    CVSPRITE* s = Add(4, 4, 0, 4, kRed, RZ_ZOOMED);
    s->SetZoom(2048);
    w.PaintAll();
    EXPECT_EQ(w.frame.At(11, 11), kRed);
    EXPECT_EQ(w.frame.At(12, 12), kBack);
}

TEST_F(SpriteLayerTest, ChangesRepaintTheOldAndTheNewArea)
{
    CVSPRITE* s = Add(4, 4, 0, 4, kRed);
    w.Paint();
    EXPECT_EQ(w.frame.At(5, 5), kRed);
    // Two moves before one paint: the old area at (4, 4) and the final one at (20, 20) are
    // repainted, while the passing place (40, 30) is never drawn. The sprite ends with no pending
    // mark and the window clean.
    s->SetPos(40, 30, 0);
    s->SetPos(20, 20, 0);
    w.Paint();
    EXPECT_EQ(w.frame.At(5, 5), kBack);
    EXPECT_EQ(w.frame.At(21, 21), kRed);
    EXPECT_EQ(w.frame.At(41, 31), kBack);
    EXPECT_EQ(s->Pending, 0);
    EXPECT_FALSE(w.Dirty());
}

TEST_F(SpriteLayerTest, WholeLayerInvalidationClearsPendingMarksAtPrePaint)
{
    CVSPRITE* s = Add(4, 4, 0, 4, kRed);
    w.Paint();
    // With the whole layer marked, PrePaint drops the sprite's own mark and the whole-layer mark,
    // and leaves the cleared window clean.
    layer->Invalidate();
    w.window.ClearDirty();
    s->Pending = 1;
    layer->PrePaint();
    EXPECT_EQ(s->Pending, 0);
    EXPECT_EQ(layer->bWholeDirty, 0);
    EXPECT_FALSE(w.Dirty());
}

// DeleteAllSprites of n tiny sprites in the top-left corner of a wide window:
// fewer than 20 mark only their own cells, 20 or more the whole layer.
TEST_F(SpriteLayerTest, DeleteAllSpritesInvalidatesEachOrTheWholeLayer)
{
    for (int n : {19, 20}) {
        // Each round uses a fresh 640 × 480 window. The 19 or 20 one-pixel sprites sit in rows of
        // 4 in the corner, so a whole-layer mark is plainly different from marking their cells.
        FrameWindow big(640, 480, kBack);
        auto* l = new CVLAYER_SPRITES;
        big.window.AddLayer(l, 0);
        for (int i = 0; i < n; ++i) l->AddSprite(MakeSprite(1, 1, kRed), i % 4, i / 4, 0, 0, 0, 0);
        big.Paint();
        EXPECT_FALSE(big.Dirty());
        l->DeleteAllSprites();
        EXPECT_EQ(l->Sprites.Count(), 0);
        EXPECT_EQ(big.WholeDirty(), n == 20) << n;
        EXPECT_TRUE(big.Dirty());
    }
}

TEST_F(SpriteLayerTest, DeleteAndDetach)
{
    CVSPRITE* a = Add(4, 4, 0, 4, kRed);
    CVSPRITE* b = Add(20, 4, 0, 4, kGreen);
    w.Paint();
    // Deleting removes a from the layer. Detaching hands b back with no layer, so the test deletes
    // b itself at the end. Both former areas repaint to background.
    layer->DeleteSprite(a);
    EXPECT_EQ(layer->Sprites.Count(), 1);
    CVSPRITE* back = layer->DetachSprite(b);
    EXPECT_EQ(back, b);
    EXPECT_EQ(b->pLayer, nullptr);
    w.Paint();
    EXPECT_EQ(w.frame.At(5, 5), kBack);
    EXPECT_EQ(w.frame.At(21, 5), kBack);
    delete b;
}

TEST_F(SpriteLayerTest, FatalChecks)
{
    // ReportCapture collects the message boxes the failed checks raise. Boxes[0] comes from the
    // null sprite and Boxes[1] from the foreign layer's ownership check.
    dmtest::ReportCapture capture;
    CVLAYER_SPRITES other;
    CVSPRITE* mine = Add(0, 0, 0, 2, kRed);
    DM_EXPECT_FATAL(layer->DeleteSprite(nullptr), 1);
    DM_EXPECT_FATAL(other.DeleteSprite(mine), 1);
    DM_EXPECT_FATAL(other.DetachSprite(mine), 1);
    DM_EXPECT_FATAL(layer->AddGroup(nullptr), 1);
    // A sprite in a layer cannot be added to another one.
    DM_EXPECT_FATAL(other.AddSprite(mine, 0, 0, 0, 0, 0, 0), 1);
    ASSERT_GE(capture.Boxes().size(), 2u);
    EXPECT_NE(capture.Boxes()[0].text.find(L"pSprite"), std::wstring::npos);
    EXPECT_NE(capture.Boxes()[1].text.find(L"(!pSprite->pLayer || pSprite->pLayer == this)"), std::wstring::npos);
    // The failed calls changed nothing, and adding null outside a fatal check leaves only mine in
    // the layer.
    layer->AddSprite(nullptr, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(layer->Sprites.Count(), 1);
}

TEST_F(SpriteLayerTest, ShowSpriteAndPhase)
{
    CVSPRITE* s = Add(4, 4, 0, 4, kRed);
    w.Paint();
    // Showing a sprite that is already shown leaves the window clean; hiding it sets INVISIBLE and
    // clears its pixels on the next paint.
    layer->ShowSprite(s, 1);
    EXPECT_FALSE(w.Dirty());
    layer->ShowSprite(s, 0);
    EXPECT_TRUE(s->Flags & INVISIBLE);
    w.Paint();
    EXPECT_EQ(w.frame.At(5, 5), kBack);
    layer->ShowSprite(s, 1);
    w.Paint();
    EXPECT_EQ(w.frame.At(5, 5), kRed);
}

TEST_F(SpriteLayerTest, LayerAlphaReachesOnlyAutoSprites)
{
    // SetLayerAlpha(16) reaches only the ALPHA_AUTO sprite. AddLayerAlpha(-10) moves the layer
    // from 32 to 22 and the auto sprite from its own 20 to 10. -40 stops at 0 and returns 1, and a
    // further -1 changes nothing and returns 0.
    CVSPRITE* autoSprite = Add(0, 0, 0, 2, kRed, ALPHA_AUTO | ALPHA_LAYER);
    CVSPRITE* plain = Add(4, 0, 0, 2, kRed, ALPHA_LAYER);
    layer->SetLayerAlpha(16);
    EXPECT_EQ(layer->LayerAlpha, 16);
    EXPECT_EQ(autoSprite->Alpha, 16);
    EXPECT_EQ(plain->Alpha, 32);
    autoSprite->Alpha = 20;
    layer->SetLayerAlpha(32);
    autoSprite->Alpha = 20;
    EXPECT_EQ(layer->AddLayerAlpha(-10), 1);
    EXPECT_EQ(autoSprite->Alpha, 10);
    EXPECT_EQ(layer->LayerAlpha, 22);
    EXPECT_EQ(layer->AddLayerAlpha(-40), 1);
    EXPECT_EQ(layer->LayerAlpha, 0);
    EXPECT_EQ(layer->AddLayerAlpha(-1), 0);
    EXPECT_EQ(plain->Alpha, 32);
}

TEST_F(SpriteLayerTest, FlagsOfAllSprites)
{
    CVSPRITE* a = Add(0, 0, 0, 2, kRed);
    CVSPRITE* b = Add(4, 0, 0, 2, kRed, TRANS_COLOR);
    // AddFlagsAll ORs (a: 0 to HIT_BOX), ClearFlagsAll removes (b: TRANS_COLOR | HIT_BOX to
    // HIT_BOX), and SetFlagsAll replaces (a: ALPHA_LAYER only).
    layer->AddFlagsAll(HIT_BOX);
    EXPECT_EQ(a->Flags, HIT_BOX);
    layer->ClearFlagsAll(TRANS_COLOR);
    EXPECT_EQ(b->Flags, HIT_BOX);
    layer->SetFlagsAll(ALPHA_LAYER);
    EXPECT_EQ(a->Flags, ALPHA_LAYER);
}

TEST_F(SpriteLayerTest, PaintIntoDrawsShownSpritesClippedToTheTarget)
{
    // Target is 8 × 6. The red sprite at (-2, -2) lands on (0..1, 0..1), and the green one at (6,
    // 5) is clipped to x 6..7 of the last row. The hidden blue sprite at z 2 would cover (0, 0)
    // but is skipped.
    Add(-2, -2, 0, 4, kRed);
    Add(6, 5, 1, 10, kGreen);
    CVSPRITE* hidden = Add(0, 0, 2, 2, kBlue);
    hidden->Flags |= INVISIBLE;
    CVSPRITE* target = MakeSprite(8, 6, kBack);
    // A rectangle that reaches far outside the target's bitmap.
    layer->PaintInto(target, -50, -50, 500, 500);
    const CVBITMAP* bmp = target->pBase->pBmp;
    EXPECT_EQ(bmp->pPixels[0], kRed);
    EXPECT_EQ(bmp->pPixels[1 * 8 + 1], kRed);
    EXPECT_EQ(bmp->pPixels[2 * 8 + 2], kBack);
    EXPECT_EQ(bmp->pPixels[5 * 8 + 7], kGreen);
    // Only the asked rectangle.
    CVSPRITE* part = MakeSprite(8, 6, kBack);
    // Only pixel (7, 5) is painted, so its left neighbour and (0, 0) keep the background.
    layer->PaintInto(part, 7, 5, 1, 1);
    EXPECT_EQ(part->pBase->pBmp->pPixels[5 * 8 + 7], kGreen);
    EXPECT_EQ(part->pBase->pBmp->pPixels[5 * 8 + 6], kBack);
    EXPECT_EQ(part->pBase->pBmp->pPixels[0], kBack);
    delete target;
    delete part;
}

TEST_F(SpriteLayerTest, DrawSpriteIntoAnotherSprite)
{
    CVSPRITE* target = MakeSprite(8, 6, kBack);
    CVSPRITE* s = MakeSprite(4, 4, kRed);
    // At (6, -1) the 4 × 4 sprite spans x 6..9 and y -1..2. Clipping leaves columns 6..7 of rows
    // 0..2 red, while row 3 and column 5 stay background.
    s->PosX = 6;
    s->PosY = -1;
    layer->DrawSpriteInto(target, s);
    const CVBITMAP* bmp = target->pBase->pBmp;
    EXPECT_EQ(bmp->pPixels[0 * 8 + 6], kRed);
    EXPECT_EQ(bmp->pPixels[2 * 8 + 7], kRed);
    EXPECT_EQ(bmp->pPixels[3 * 8 + 7], kBack);
    EXPECT_EQ(bmp->pPixels[0 * 8 + 5], kBack);
    delete s;
    delete target;
}

TEST_F(SpriteLayerTest, SpritesFromFilesAndRunLengthSprites)
{
    // Registers the run-length loader so that run.spr, which points at an .rle file, can be read.
    CvRleRegister();
    dmtools::BmpImage image;
    image.width = 3;
    image.height = 2;
    image.bits = 32;
    image.pixels = {0xFF00FF00, 0x80FF0000, 0x00000000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF};
    dmtest::WriteFile("gfx/pic.bmp", dmtools::WriteBmp(image));
    dmtest::WriteFile("gfx/pic.spr",
                      dmtools::WriteSpr({.bmp = "gfx/pic.bmp", .defFlags = "TRANS_COLOR", .stripes = 1}));
    dmtools::RlePicture pic;
    pic.width = 4;
    pic.height = 1;
    pic.palette = {0, kBlue};
    // Palette index 1 is blue and -1 leaves a pixel undrawn: drawn at (30, 2), pixels 0 and 3 are
    // blue and pixel 1 shows the background.
    pic.pixels = {1, -1, -1, 1};
    dmtest::WriteFile("gfx/run.rle", dmtools::WriteRle(pic));
    dmtest::WriteFile("gfx/run.spr", dmtools::WriteSpr({.bmp = "gfx/run.rle"}));

    // A 32-bit bitmap comes back marked ALPHA_PIXEL both on the sprite and on its base, with a
    // pending repaint.
    CVSPRITE* bitmap = layer->NewBitmapSprite(L"gfx/pic.bmp", 2, 2, 0);
    EXPECT_TRUE(bitmap->Flags & ALPHA_PIXEL);
    EXPECT_TRUE(bitmap->pBase->DefFlags & ALPHA_PIXEL);
    EXPECT_EQ(bitmap->Pending, 1);
    CVSPRITE* striped = layer->NewSprite(L"gfx/pic.spr", 10, 2, 0, 1, HIT_BOX, TRANS_COLOR);
    EXPECT_EQ(striped->Phase, 1);
    EXPECT_EQ(striped->Flags, static_cast<uint32_t>(HIT_BOX));
    // A clone shares the base of the sprite it was made from.
    CVSPRITE* clone = layer->CloneSprite(striped, 20, 2, 0, 0, 0, 0);
    EXPECT_EQ(clone->pBase, striped->pBase);
    CVSPRITE* run = layer->NewSprite(L"gfx/run.spr", 30, 2, 0, 0, 0, 0);
    w.Paint();
    EXPECT_EQ(w.frame.At(2, 2), kGreen);
    EXPECT_EQ(w.frame.At(10, 2), kBlue);
    EXPECT_EQ(w.frame.At(30, 2), kBlue);
    EXPECT_EQ(w.frame.At(31, 2), kBack);
    EXPECT_EQ(w.frame.At(33, 2), kBlue);
    (void)run;
    // Nothing is checked after the preloads, including the one for a file that was never written;
    // the test only requires them to return.
    layer->PreloadSprite(L"gfx/pic.spr");
    layer->PreloadSprite(L"gfx/missing.spr");
    layer->PreloadBitmap(L"gfx/pic.bmp");
}

}  // namespace
