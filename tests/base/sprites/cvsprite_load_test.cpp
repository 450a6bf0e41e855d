// Sprites loaded through the stocks: descriptions and plain bitmaps, the
// defaults they take, copies, blank and wrapped bitmaps, copy on write and the
// references they hold.
#include "base/sprites/cvsprite.h"

#include <gtest/gtest.h>

#include <string>

#include "stocktest.h"
#include "tools/sprwriter.h"

namespace {

class SpriteLoad : public stocktest::StockTest {
protected:
    SpriteLoad()
    {
        // A 4 × 30 bitmap; the description below cuts it into stripes of 10 rows, giving 3 phases
        // of 4 × 10.
        dmtest::WriteFile("gfx/strip.bmp", stocktest::Bmp(4, 30, 0x00FF00));
        dmtools::SpriteDescription run{.bmp = "gfx/strip.bmp",
                                       .defFlags = "TRANS_COLOR | GRAB_CENTER",
                                       .stripes = 10,
                                       .defPhase = 2,
                                       .defAlpha = 20,
                                       .defZoom = 2048,
                                       .defRotate = 0x5A0000,
                                       .animations = {{.name = "go", .speed = 0, .intro = "AB"}}};
        dmtest::WriteFile("gfx/run.spr", dmtools::WriteSpr(run));
    }
};

TEST_F(SpriteLoad, LoadTakesTheDescriptionsDefaults)
{
    CVSPRITE spr;
    spr.PosX = 7;
    spr.Anim = 0;
    // The second argument 1 turns a load failure into a fatal report; with 0, Load returns 0
    // instead, as the missing-file calls below show.
    ASSERT_EQ(spr.Load(L"gfx/run.spr", 1, 0), 1);
    EXPECT_EQ(spr.SizeX, 4);
    EXPECT_EQ(spr.SizeY, 10);
    EXPECT_EQ(spr.Phase, 2);
    // Phase 2 starts 2 phases × 10 rows × 4 pixels into the bitmap.
    EXPECT_EQ(spr.PhaseOffset, 2 * 10 * 4);
    EXPECT_EQ(spr.Alpha, 20);
    EXPECT_EQ(spr.Zoom, 2048u);
    EXPECT_EQ(spr.Rotation, 0x5A0000);
    EXPECT_EQ(spr.Flags, TRANS_COLOR | GRAB_CENTER);
    EXPECT_EQ(spr.PosX, 7);  // position and animation are left as they were
    EXPECT_EQ(spr.Anim, 0);
    EXPECT_EQ(Count(*CvSpriteStock, spr.pBase), 1);

    // Loading again releases the description held.
    CVSPRITE other;
    // The narrow, upper-case name finds the same description in the stock and adds a second
    // reference to it.
    ASSERT_EQ(other.LoadA("GFX/RUN.SPR", 1, 0), 1);
    EXPECT_EQ(other.pBase, spr.pBase);
    EXPECT_EQ(Count(*CvSpriteStock, spr.pBase), 2);
    // A failed load still drops the description the sprite held, so the count falls back to 1.
    ASSERT_EQ(other.Load(L"gfx/missing.spr", 0, 0), 0);
    EXPECT_EQ(other.pBase, nullptr);
    EXPECT_EQ(Count(*CvSpriteStock, spr.pBase), 1);
    DM_EXPECT_FATAL(other.Load(L"gfx/missing.spr", 1, 0), 1);  // the missing-file report exits with 1
    EXPECT_NE(LastBox().find(L"Failed to open file:"), std::wstring::npos);
}

TEST_F(SpriteLoad, CopySharesTheDescriptionAndShowsTheSourcePhase)
{
    CVSPRITE src;
    src.Load(L"gfx/run.spr", 1, 0);
    src.SetPhase(1);
    src.Flags = ALPHA_LAYER;
    src.Alpha = 9;
    src.Zoom = 512;
    src.Rotation = 3;
    src.PosX = 40;
    src.PlayAnim("go");
    {
        // Copies flags, alpha, zoom, rotation and phase from src and shares its description.
        // Position, animation, layer and pending state start fresh instead: PosX 0, Anim -1, no
        // layer, Pending 0.
        CVSPRITE copy(&src);
        EXPECT_EQ(copy.pBase, src.pBase);
        EXPECT_EQ(Count(*CvSpriteStock, src.pBase), 2);
        EXPECT_EQ(copy.Flags, ALPHA_LAYER);
        EXPECT_EQ(copy.Alpha, 9);
        EXPECT_EQ(copy.Zoom, 512u);
        EXPECT_EQ(copy.Rotation, 3);
        EXPECT_EQ(copy.Phase, 1);
        EXPECT_EQ(copy.PhaseOffset, 1 * 10 * 4);
        EXPECT_EQ(copy.PosX, 0);
        EXPECT_EQ(copy.Anim, -1);
        EXPECT_EQ(copy.pLayer, nullptr);
        EXPECT_EQ(copy.Pending, 0);
    }
    // Destroying the copy gives its reference back.
    EXPECT_EQ(Count(*CvSpriteStock, src.pBase), 1);
    CVSPRITE empty;
    // Copying a sprite that has no description, or copying from a null pointer, ends the program
    // with code 1.
    DM_EXPECT_FATAL(CVSPRITE bad(&empty), 1);
    DM_EXPECT_FATAL(CVSPRITE bad(static_cast<const CVSPRITE*>(nullptr)), 1);
}

TEST_F(SpriteLoad, PlainBitmapsAndBitmapsMadeByCode)
{
    CVSPRITE spr;
    // The fifth argument becomes both the sprite's flags and the description's DefFlags, and the
    // third is stored as PosZ.
    ASSERT_NE(spr.LoadBitmapAt(L"gfx/strip.bmp", 3, 4, 5, TRANS_COLOR, 1, 0), nullptr);
    EXPECT_EQ(spr.SizeX, 4);
    EXPECT_EQ(spr.SizeY, 30);
    EXPECT_EQ(spr.Flags, TRANS_COLOR);
    EXPECT_EQ(spr.pBase->DefFlags, TRANS_COLOR);
    EXPECT_EQ(spr.PosZ, 5);
    EXPECT_EQ(spr.Pending, 0);
    EXPECT_EQ(Count(*CvSpriteStock, spr.pBase), 1);
    // A missing bitmap with fatal set to 0 returns null and leaves the sprite without a
    // description.
    EXPECT_EQ(spr.LoadBitmapAtA("gfx/none.bmp", 0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(spr.pBase, nullptr);

    CVSPRITE blank;
    blank.CreateBlank(6, 3);
    ASSERT_NE(blank.pBase, nullptr);
    EXPECT_EQ(blank.SizeX, 6);
    EXPECT_EQ(blank.SizeY, 3);
    // A blank sprite is a single phase: Stripes equals its height.
    EXPECT_EQ(blank.pBase->Stripes, 3);
    EXPECT_EQ(Count(*CvBmpStock, blank.pBase->pBmp), 1);  // the description's reference alone
    EXPECT_EQ(Count(*CvSpriteStock, blank.pBase), 1);

    CVSPRITE icon;
    icon.CreateFromIcon(nullptr, 16);
    EXPECT_EQ(icon.Flags, TRANS_COLOR);
    EXPECT_EQ(icon.SizeX, 16);
    // With a null icon, the 16 × 16 bitmap ends in the colour key, and the sprite gets
    // TRANS_COLOR.
    EXPECT_EQ(icon.pBase->pBmp->pPixels[16 * 16 - 1], CV_COLORKEY);

    CVSPRITE* made = CvCreateBitmapSprite(L"gfx/strip.bmp", ALPHA_LAYER, 10);
    EXPECT_EQ(made->Flags, ALPHA_LAYER);
    // Stripes 10 is stored in the description, but SizeY stays the full 30 rows, so the phase is
    // the whole bitmap.
    EXPECT_EQ(made->pBase->Stripes, 10);
    EXPECT_EQ(made->SizeY, 30);
    made->SetPhase(1);  // a second phase of 30 rows would lie past the bitmap
    EXPECT_EQ(made->PhaseOffset, 0);
    delete made;
}

TEST_F(SpriteLoad, MakeUniqueGivesPrivateDescriptionAndBitmap)
{
    CVSPRITE a, b;
    a.Load(L"gfx/run.spr", 1, 0);
    b.Load(L"gfx/run.spr", 1, 0);
    CVSPRITEBASE* shared = a.pBase;
    CVBITMAP* sharedBmp = shared->pBmp;
    // a gets its own description and its own bitmap; b keeps the shared one, whose count drops to
    // 1.
    a.MakeUnique();
    EXPECT_NE(a.pBase, shared);
    EXPECT_NE(a.pBase->pBmp, sharedBmp);
    EXPECT_EQ(b.pBase, shared);
    EXPECT_EQ(Count(*CvSpriteStock, shared), 1);
    a.pBase->pBmp->pPixels[0] = 0x1234;
    // A write through a's private bitmap does not reach the shared one.
    EXPECT_NE(sharedBmp->pPixels[0], 0x1234);
}

}  // namespace
