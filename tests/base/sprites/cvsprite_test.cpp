// Sprite instances: the animation machine, phases, the rectangle for every
// rotate-zoom and grab case, placement with CV_KEEP and z re-sort, the
// two-rectangle invalidation protocol, hit tests and alpha.
#include "base/sprites/cvsprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/cvlayer_blitters.h"
#include "base/libc/cvrandom.h"
#include "tests/base/core/spritefixture.h"
#include "tests/base/core/testrect.h"
#include "tests/support/testsupport.h"

namespace {

using spritetest::FakeSpriteLayer;
using spritetest::MemSprite;

// ---- The animation machine -------------------------------------------------------

// One step of a scripted run: an action, then the phase and animation expected after it.
struct Step {
    // The scripted call, parsed by MachineFollowsItsStages: "play " is followed by the animation
    // name.
    const char* action;  // "step", "play <name>", "stop", "stopnow"
    // Expected Phase after the action; -9 means the phase is not checked.
    int phase;
    // Expected Anim after the action; -1 means no animation, and -2 appears right after
    // StopAnimNow or once an outro has played.
    int anim;
};
struct AnimCase {
    const char* name;
    std::vector<Step> steps;
};

// A description of 6 phases with the animations of the cases below.
void AddAnims(MemSprite& ms)
{
    // The arguments are the name, the delay, then the intro, loop and outro letter strings; letter
    // A is phase 0.
    ms.AddAnim("walk", 0, "AB", "CD", nullptr);    // 0
    ms.AddAnim("Jump", 0, nullptr, "F", nullptr);  // 1
    ms.AddAnim("wave", 0, "AB", "CD", "E");        // 2
    ms.AddAnim("once", 0, "AB", nullptr, nullptr); // 3
    ms.AddAnim("slow", 2, nullptr, "BC", nullptr); // 4
    ms.AddAnim("empty", 0, nullptr, nullptr, nullptr);  // 5
    ms.AddAnim("odd", 0, "A?@Z", nullptr, nullptr);     // 6: below A, random, beyond the phases
}

// Each case replays its steps on a fresh sprite. A loop repeats until a new animation is queued or
// StopAnim is called; an animation with an outro plays it first before anything new starts.
const AnimCase kAnimCases[] = {
    {"intro then loop repeats",
     {{"play walk", 0, 0}, {"step", 0, 0}, {"step", 1, 0}, {"step", 2, 0}, {"step", 3, 0}, {"step", 2, 0},
      {"step", 3, 0}, {"step", 2, 0}}},
    {"queued animation switches after the loop pass",
     {{"play walk", 0, 0}, {"step", 0, 0}, {"step", 1, 0}, {"step", 2, 0}, {"play JUMP", 2, 0}, {"step", 3, 1},
      {"step", 5, 1}, {"step", 5, 1}}},
    {"stop plays the outro and ends on it",
     {{"play wave", 0, 2}, {"step", 0, 2}, {"step", 1, 2}, {"step", 2, 2}, {"stop", 2, 2}, {"step", 3, 2},
      {"step", 4, -2}, {"step", 4, -1}, {"step", 4, -1}}},
    {"intro only plays once",
     {{"play once", 0, 3}, {"step", 0, 3}, {"step", 1, 3}, {"step", 1, -1}, {"step", 1, -1}}},
    {"queued during the intro with an outro goes to the outro",
     {{"play wave", 0, 2}, {"step", 0, 2}, {"play walk", 0, 2}, {"step", 1, 2}, {"step", 4, 0}, {"step", 0, 0}}},
    {"unknown name forgets the queued one",
     {{"play walk", 0, 0}, {"step", 0, 0}, {"play jump", 0, 0}, {"play nothing", 0, 0}, {"step", 1, 0},
      {"step", 2, 0}, {"step", 3, 0}, {"step", 2, 0}}},
    {"delay 2 holds each phase for three steps",
     {{"play slow", 0, 4}, {"step", 1, 4}, {"step", 1, 4}, {"step", 1, 4}, {"step", 2, 4}, {"step", 2, 4},
      {"step", 2, 4}, {"step", 1, 4}}},
    {"stop now stops where it is",
     {{"play walk", 0, 0}, {"step", 0, 0}, {"step", 1, 0}, {"stopnow", 1, -2}, {"step", 1, -1}, {"step", 1, -1}}},
    {"an animation without stages shows nothing",
     {{"play empty", 0, 5}, {"step", 0, -1}, {"step", 0, -1}}},
    {"letters outside the phases leave the phase",
     {{"play walk", 0, 0}, {"step", 0, 0}, {"step", 1, 0}, {"stopnow", 1, -2}, {"step", 1, -1},
      {"play odd", 1, 6}, {"step", 0, 6}, {"step", 0, 6}, {"step", -9, 6}, {"step", -9, 6}, {"step", -9, -1}}},
};

TEST(SpriteAnimation, MachineFollowsItsStages)
{
    for (const AnimCase& c : kAnimCases) {
        // Fixes the random source, so the '?' letter of "odd" picks the same phase on every run.
        CvSrand(7);
        // Twelve rows in stripes of 2 give the 6 phases the letters refer to.
        MemSprite ms(2, 12, 2);
        AddAnims(ms);
        CVSPRITE& spr = *ms.sprite;
        int n = 0;
        for (const Step& step : c.steps) {
            const std::string action = step.action;
            if (action == "step") spr.AnimStep();
            else if (action == "stop") spr.StopAnim();
            else if (action == "stopnow") spr.StopAnimNow();
            else spr.PlayAnim(action.substr(5).c_str());
            if (step.phase != -9) {
                EXPECT_EQ(spr.Phase, step.phase) << c.name << ", step " << n;
            }
            EXPECT_EQ(spr.Anim, step.anim) << c.name << ", step " << n;
            // Every state keeps the offset in step with the phase: phase × 2 rows × 2 pixels.
            EXPECT_EQ(spr.PhaseOffset, spr.Phase * 2 * 2) << c.name << ", step " << n;
            ++n;
        }
    }
}

TEST(SpriteAnimation, StagePlaysAtMost128Letters)
{
    MemSprite ms(1, 6, 1);
    std::string loop(200, 'B');
    // Index 128 is never shown, so only B appears however long the loop runs.
    loop[128] = 'C';  // never reached: the letter index is a signed byte
    ms.AddAnim("long", 0, nullptr, loop.c_str(), nullptr);
    CVSPRITE& spr = *ms.sprite;
    spr.PlayAnim("long");
    for (int i = 0; i < 400; ++i) {
        spr.AnimStep();
        ASSERT_EQ(spr.Phase, 1) << i;
    }
}

// ---- Phases ---------------------------------------------------------------------------

TEST(SpritePhase, RangeAndRandomPhase)
{
    FakeSpriteLayer layer;
    MemSprite ms(3, 8, 2);  // 4 phases
    CVSPRITE& spr = *ms.sprite;
    layer.Add(&spr);
    // Out-of-range phases are ignored: the phase stays 0 and the layer is not invalidated.
    spr.SetPhase(4);
    spr.SetPhase(-2);
    EXPECT_EQ(spr.Phase, 0);
    EXPECT_TRUE(layer.invalidated.empty());
    spr.SetPhase(3);
    EXPECT_EQ(spr.Phase, 3);
    EXPECT_EQ(spr.PhaseOffset, 3 * 2 * 3);
    EXPECT_EQ(layer.invalidated.size(), 1u);
    for (int i = 0; i < 50; ++i) {
        spr.Pending = 0;
        layer.invalidated.clear();
        const int before = spr.Phase;
        // -1 picks a random phase in 0 to 3 and invalidates only when the pick differs from the
        // current phase.
        spr.SetPhase(-1);
        ASSERT_GE(spr.Phase, 0);
        ASSERT_LT(spr.Phase, 4);
        ASSERT_EQ(layer.invalidated.size(), spr.Phase == before ? 0u : 1u);
    }
    // One phase (Stripes 0): nothing to select.
    MemSprite whole(3, 8, 0);
    whole.sprite->SetPhase(1);
    EXPECT_EQ(whole.sprite->Phase, 0);
    // Stripes taller than the bitmap: no whole phase, a random one changes nothing.
    MemSprite tall(3, 8, 9);
    tall.sprite->SetPhase(-1);
    EXPECT_EQ(tall.sprite->PhaseOffset, 0);
}

// ---- The rectangle ------------------------------------------------------------------------

struct RectCase {
    const char* name;
    int w, h;
    uint32_t flags;
    uint32_t zoom;
    int32_t rotation;
    int x, y;
    RECT expected;
};

// The columns are width, height, flags, zoom (1024 is unscaled), rotation in 16.16 degrees,
// position, and the expected rectangle.
const RectCase kRectCases[] = {
    {"plain", 10, 20, 0, 1024, 0, 5, 7, {5, 7, 15, 27}},
    {"centre", 10, 20, GRAB_CENTER, 1024, 0, 5, 7, {0, -3, 11, 18}},
    {"right bottom", 10, 20, GRAB_RIGHT | GRAB_BOTTOM, 1024, 0, 5, 7, {-5, -13, 5, 7}},
    {"right and hcentre", 10, 20, GRAB_RIGHT | GRAB_HCENTER, 1024, 0, 5, 7, {5, 7, 15, 27}},
    {"zoomed", 10, 10, RZ_ZOOMED, 2048, 0, 0, 0, {0, 0, 22, 22}},
    {"hq zoomed", 10, 10, RZ_HQZOOMED, 512, 0, 0, 0, {0, 0, 7, 7}},
    {"zoomed centre", 10, 10, RZ_ZOOMED | GRAB_CENTER, 2048, 0, 0, 0, {-11, -11, 12, 12}},
    {"turned 0", 40, 10, RZ_ROTOZOOMED, 1024, 0, 100, 50, {72, 42, 128, 58}},
    {"turned 0 grab ignored", 40, 10, RZ_ROTOZOOMED | GRAB_RIGHT, 1024, 0, 100, 50, {72, 42, 128, 58}},
    // At 15 degrees the band gives 63 x 18, but the turned phase is 20 rows high.
    {"turned 15", 40, 10, RZ_ROTOZOOMED, 1024, 15 << 16, 100, 50, {69, 40, 132, 60}},
    {"turned 90", 40, 10, RZ_ROTOZOOMED, 1024, 90 << 16, 100, 50, {69, 19, 132, 82}},
    {"turned -90 (as 90)", 40, 10, RZ_ROTOZOOMED, 1024, -(90 << 16), 100, 50, {69, 19, 132, 82}},
    {"turned 45 long", 100, 4, RZ_ROTOZOOMED, 1024, 45 << 16, 0, 0, {-76, -76, 77, 77}},
};

TEST(SpriteRect, GrabZoomAndTurnCases)
{
    for (const RectCase& c : kRectCases) {
        MemSprite ms(c.w, c.h);
        CVSPRITE& spr = *ms.sprite;
        spr.Flags = c.flags;
        spr.Zoom = c.zoom;
        spr.Rotation = c.rotation;
        spr.PosX = c.x;
        spr.PosY = c.y;
        EXPECT_EQ(spr.GetRect(0, 0), c.expected) << c.name;
        // GetRect(dx, dy) moves the rectangle by minus the origin, so every edge shifts by (-3,
        // +4).
        const RECT shifted = spr.GetRect(3, -4);
        EXPECT_EQ(shifted.left, c.expected.left - 3) << c.name;
        EXPECT_EQ(shifted.bottom, c.expected.bottom + 4) << c.name;
    }
}

// The rectangle of a turned sprite holds every pixel the rotozoom blitter
// draws, also for long thin sprites at the angles where the band rule is short.
TEST(SpriteRect, TurnedRectangleCoversTheDrawing)
{
    dmtest::TempDir dir;
    FakeSpriteLayer layer;
    for (int size : {0, 1}) {
        for (int angle = -180; angle <= 360; angle += 5) {
            for (uint32_t zoom : {700u, 1024u, 1600u}) {
                // Both a tall narrow shape and a long flat one are tried at every 5 degrees from
                // -180 to 360 and at three zooms.
                MemSprite ms(size ? 120 : 9, size ? 4 : 60, 0, false, 1, true);
                CVSPRITE& spr = *ms.sprite;
                spr.Flags = RZ_ROTOZOOMED;
                spr.Rotation = angle << 16;
                spr.Zoom = zoom;
                spr.PosX = 130;
                spr.PosY = 130;
                spritetest::Target t(260, 260);
                t.Fill(0);
                CVBLITCLIP clip{0, 0, 0, 0, 260, 260};
                // Draws the turned sprite into an empty 260 × 260 target; any nonzero pixel
                // afterwards was drawn by the blitter.
                layer.BlitRotoZoomed(&t.paint, &spr, &clip);
                const RECT r = spr.GetRect(0, 0);
                for (int y = 0; y < 260; ++y)
                    for (int x = 0; x < 260; ++x)
                        if (t.At(x, y) != 0) {
                            ASSERT_TRUE(x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                                << "angle " << angle << " zoom " << zoom << " pixel " << x << "," << y << " rect "
                                << r;
                        }
            }
        }
    }
}

// ---- Placement and invalidation ---------------------------------------------------------------

class SpriteInLayer : public ::testing::Test {
protected:
    // The layer sits at (100, 50) in the window and is 200 × 100; its sprites have z 1, 2 and 3
    // and are added in that order.
    SpriteInLayer() : a(10, 10), b(10, 10), c(10, 10)
    {
        layer.PosX = 100;
        layer.PosY = 50;
        layer.SizeX = 200;
        layer.SizeY = 100;
        a.sprite->PosZ = 1;
        b.sprite->PosZ = 2;
        c.sprite->PosZ = 3;
        layer.Add(a.sprite.get());
        layer.Add(b.sprite.get());
        layer.Add(c.sprite.get());
    }
    std::vector<CVSPRITE*> Order() const
    {
        std::vector<CVSPRITE*> out;
        for (int i = 0; i < layer.sprites.Count(); ++i) out.push_back(layer.sprites[i]);
        return out;
    }
    FakeSpriteLayer layer;
    MemSprite a, b, c;
};

TEST_F(SpriteInLayer, SetPosKeepsCoordinatesAndResortsOnNewZ)
{
    CVSPRITE& spr = *a.sprite;
    // CV_KEEP leaves that coordinate as it is, and a z that does not change triggers no re-sort.
    spr.SetPos(CV_KEEP, 100, CV_KEEP);
    EXPECT_EQ(spr.PosX, 0);
    EXPECT_EQ(spr.PosY, 100);
    EXPECT_EQ(spr.PosZ, 1);
    EXPECT_EQ(layer.resorts, 0);
    // Nothing changes: nothing happens.
    spr.Pending = 0;
    layer.invalidated.clear();
    spr.SetPos(0, 100, 1);
    EXPECT_TRUE(layer.invalidated.empty());
    EXPECT_EQ(spr.Pending, 0);
    // A z equal to another sprite's goes after it (drawn above).
    spr.SetPos(CV_KEEP, CV_KEEP, 3);
    EXPECT_EQ(layer.resorts, 1);
    EXPECT_EQ(Order(), (std::vector<CVSPRITE*>{b.sprite.get(), c.sprite.get(), a.sprite.get()}));
    EXPECT_EQ(spr.PosZ, 3);
    // Moving in x alone does not re-sort.
    spr.SetPos(5, CV_KEEP, CV_KEEP);
    EXPECT_EQ(layer.resorts, 1);
}

// The first change marks the old rectangle at once; later changes before the
// paint add nothing; the new rectangle is the layer's pre-paint business.
TEST_F(SpriteInLayer, TwoRectangleInvalidation)
{
    CVSPRITE& spr = *b.sprite;
    spr.SetPos(10, 20, CV_KEEP);
    ASSERT_EQ(layer.invalidated.size(), 1u);
    EXPECT_EQ(layer.invalidated[0], (RECT{100, 50, 110, 60}));  // the old place, in window coordinates
    EXPECT_EQ(spr.Pending, 1);
    spr.SetPos(30, 40, CV_KEEP);
    spr.MoveBy(1, 1);
    spr.SetRotation(5);
    spr.AddFlags(TRANS_COLOR);
    spr.SetAlpha(7);
    EXPECT_EQ(layer.invalidated.size(), 1u);
    // The sprite is now at (31, 41) after the two moves; shifted by the layer position, that gives
    // window coordinates 131 and 91.
    EXPECT_EQ(spr.GetRect(layer.ShiftX - layer.PosX, layer.ShiftY - layer.PosY), (RECT{131, 91, 141, 101}));
    // SetZoom marks the rectangle at the old zoom even while pending.
    spr.Flags |= RZ_ZOOMED;
    spr.SetZoom(2048);
    ASSERT_EQ(layer.invalidated.size(), 2u);
    // The rectangle at the old zoom is 10 + 2 = 12 wide, because RZ_ZOOMED was set before SetZoom.
    EXPECT_EQ(layer.invalidated[1], (RECT{131, 91, 143, 103}));
    // After the pre-paint clears pending, the next change marks again.
    spr.Pending = 0;
    spr.Show(0);
    EXPECT_EQ(layer.invalidated.size(), 3u);
    EXPECT_EQ(spr.IsVisible(), 0);
}

TEST_F(SpriteInLayer, ChangesThatChangeNothingInvalidateNothing)
{
    CVSPRITE& spr = *c.sprite;
    spr.Flags = TRANS_COLOR;
    spr.MoveBy(0, 0);
    spr.SetRotation(0);
    spr.SetZoom(1024);
    spr.Show(1);
    spr.AddFlags(TRANS_COLOR);
    spr.ClearFlags(ALPHA_LAYER);
    // SetAlpha keeps only the low byte, so 32 + 256 is 32 again, which is no change.
    spr.SetAlpha(32 + 256);
    // AddAlpha returns 0 when the value does not move; alpha 32 does not rise any higher.
    EXPECT_EQ(spr.AddAlpha(5), 0);
    spr.SetPhase(0);
    EXPECT_TRUE(layer.invalidated.empty());
    EXPECT_EQ(spr.Pending, 0);
    // SetFlags never invalidates.
    spr.SetFlags(TRANS_COLOR | RZ_ZOOMED);
    EXPECT_TRUE(layer.invalidated.empty());
}

TEST_F(SpriteInLayer, ClampedAndAlignedPlacement)
{
    CVSPRITE& spr = *a.sprite;
    // Clamping keeps the sprite one pixel inside the layer: x ranges from 1 to 201 - 10 and y from
    // 1 to 101 - 10.
    spr.SetPosClamped(-20, 500, CV_KEEP);
    EXPECT_EQ(spr.PosX, 1);
    EXPECT_EQ(spr.PosY, 101 - 10);
    spr.SetPosClamped(195, 0, CV_KEEP);
    EXPECT_EQ(spr.PosX, 201 - 10);
    EXPECT_EQ(spr.PosY, 1);
    spr.SetPosAligned(0x22, 3, 4);  // centred both ways
    EXPECT_EQ(spr.PosX, 3 + 95);
    EXPECT_EQ(spr.PosY, 4 + 45);
    spr.SetPosAligned(0x43, 0, 0);  // right and bottom
    EXPECT_EQ(spr.PosX, 190);
    EXPECT_EQ(spr.PosY, 90);
    // CV_KEEP keeps x at 190 while y is centred again: (100 - 10) / 2 = 45.
    spr.SetPosAligned(0x22, CV_KEEP, 0);
    EXPECT_EQ(spr.PosX, 190);
    EXPECT_EQ(spr.PosY, 45);
}

TEST(SpriteOutsideLayer, OnlySetsPending)
{
    MemSprite ms(4, 4);
    CVSPRITE& spr = *ms.sprite;
    // Outside a layer, SetPos has nobody to invalidate: it stores the position, including z, and
    // marks the sprite pending.
    spr.SetPos(1, 2, 3);
    EXPECT_EQ(spr.Pending, 1);
    EXPECT_EQ(spr.PosZ, 3);
}

// ---- Alpha, flags, hit tests --------------------------------------------------------------------

TEST(SpriteAlpha, SetAndAdd)
{
    MemSprite ms(2, 2);
    CVSPRITE& spr = *ms.sprite;
    // Only the low byte of 300 is kept: 300 - 256 = 44.
    spr.SetAlpha(300);
    EXPECT_EQ(spr.Alpha, 44);
    spr.Alpha = 32;
    // AddAlpha stops at 0 and returns 1 because the value changed.
    EXPECT_EQ(spr.AddAlpha(-40), 1);
    EXPECT_EQ(spr.Alpha, 0);
    spr.Alpha = 32;
    EXPECT_EQ(spr.AddAlpha(5), 0);
    EXPECT_EQ(spr.AddAlpha(-10), 1);
    EXPECT_EQ(spr.Alpha, 22);
}

TEST(SpriteFlags, AlphaPixelNeedsAPlane)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    MemSprite plain(2, 2), withPlane(2, 2, 0, true);
    // ALPHA_PIXEL on a bitmap without an alpha plane is a fatal assertion; the report text
    // contains the failed condition.
    DM_EXPECT_FATAL(plain.sprite->SetFlags(ALPHA_PIXEL | TRANS_COLOR), 1);
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(L"(!((_Flags & 2) && !pBase->pBmp->pAlpha))"), std::wstring::npos);
    withPlane.sprite->SetFlags(ALPHA_PIXEL);
    EXPECT_EQ(withPlane.sprite->Flags, ALPHA_PIXEL);
    // The check is skipped while the bitmap is marked GFX_RLE.
    plain.bmp->Flags |= GFX_RLE;
    plain.sprite->SetFlags(ALPHA_PIXEL);
    plain.bmp->Flags = 0;
    plain.sprite->Flags = 0;
    plain.sprite->AddFlags(ALPHA_PIXEL);  // AddFlags does not check
    EXPECT_EQ(plain.sprite->Flags, ALPHA_PIXEL);
}

TEST(SpriteHit, BoxAndPixel)
{
    // An 11-pixel-wide phase, centred: the rectangle is one column wider on the
    // left than the drawing; the pixel test follows the drawing.
    MemSprite ms(11, 6, 3, true, 1, true);
    CVSPRITE& spr = *ms.sprite;
    spr.SetPhase(1);
    spr.Flags = GRAB_CENTER;
    spr.PosX = 50;
    spr.PosY = 40;
    const RECT r = spr.GetRect(0, 0);
    // With two phases of 11 × 3, centring at (50, 40) gives left 50 - 6 = 44 and right 56, top 40
    // - 2 = 38 and bottom 42.
    EXPECT_EQ(r, (RECT{44, 38, 56, 42}));
    // HitTest checks only the rectangle, so the extra left column counts as a hit; the right edge
    // 56 is outside.
    EXPECT_EQ(spr.HitTest(44, 38, 0, 0), 1);
    EXPECT_EQ(spr.HitTest(56, 38, 0, 0), 0);
    // Drawn at x0 = 50 - 5 = 45, y0 = 40 - 1 = 39: (44, y) is outside the phase.
    EXPECT_EQ(spr.HitTestPixel(44, 39, 0, 0), 0);
    for (int r2 = 0; r2 < 3; ++r2) {
        for (int c = 0; c < 11; ++c) {
            ms.bmp->pPixels[spr.PhaseOffset + r2 * 11 + c] = 0x1234;
            ms.bmp->pAlpha[spr.PhaseOffset + r2 * 11 + c] = 20;
        }
    }
    EXPECT_EQ(spr.HitTestPixel(45, 39, 0, 0), 1);
    EXPECT_EQ(spr.HitTestPixel(55, 41, 0, 0), 1);
    ms.bmp->pPixels[spr.PhaseOffset + 1 * 11 + 2] = 0xF81F;  // the key, with or without TRANS_COLOR
    EXPECT_EQ(spr.HitTestPixel(47, 40, 0, 0), 0);
    // Alpha 0 misses only once ALPHA_PIXEL is set, as the next two checks show.
    ms.bmp->pAlpha[spr.PhaseOffset + 2 * 11 + 3] = 0;
    EXPECT_EQ(spr.HitTestPixel(48, 41, 0, 0), 1);
    spr.Flags |= ALPHA_PIXEL;
    EXPECT_EQ(spr.HitTestPixel(48, 41, 0, 0), 0);
    // Origin moves the test like the drawing.
    EXPECT_EQ(spr.HitTestPixel(45 - 7, 39 + 2, 7, -2), 1);
    // Turned or zoomed sprites answer their rectangle.
    spr.Flags = RZ_ZOOMED;
    spr.Zoom = 2048;
    // Zoom 2048 makes the rectangle 11 × 2 + 2 = 24 wide from x 50, so 70 is inside and 80 is
    // outside.
    EXPECT_EQ(spr.HitTestPixel(50 + 20, 40 + 5, 0, 0), 1);
    EXPECT_EQ(spr.HitTestPixel(50 + 30, 40, 0, 0), 0);
}

TEST(SpriteCompose, AlphaComposeMixesByBothPlanes)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    MemSprite below(2, 1, 0, true, 1, true), above(2, 1, 0, true, 2, true), other(3, 1, 0, true);
    below.bmp->pPixels[0] = 0x0000;
    below.bmp->pAlpha[0] = 32;
    below.bmp->pPixels[1] = 0x1234;
    below.bmp->pAlpha[1] = 0;
    above.bmp->pPixels[0] = 0xFFFF;
    above.bmp->pAlpha[0] = 16;
    above.bmp->pPixels[1] = 0xABCD;
    above.bmp->pAlpha[1] = 8;
    below.sprite->AlphaCompose(above.sprite.get());
    // da 32, sa 16: alpha 32 + 16 - 16 = 32; channel (32 * 0 + 16 * 248 - 0) / 32 = 124.
    EXPECT_EQ(below.bmp->pAlpha[0], 32);
    // The green field is 6 bits wide, so 0xFFFF carries 252 there rather than 248; the mix gives
    // 16 × 252 / 32 = 126.
    EXPECT_EQ(below.bmp->pPixels[0], uint16_t(((124 & 0xF8) << 8) | ((126 & 0xFC) << 3) | (124 >> 3)));
    // This alpha 0: the other's pixel and alpha are copied.
    EXPECT_EQ(below.bmp->pPixels[1], 0xABCD);
    EXPECT_EQ(below.bmp->pAlpha[1], 8);
    // Composing sprites of different sizes ends the program with code 1.
    DM_EXPECT_FATAL(below.sprite->AlphaCompose(other.sprite.get()), 1);
}

}  // namespace
