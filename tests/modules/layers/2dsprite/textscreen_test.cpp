// A headless screen: text sprites in a sprite layer over a solid background,
// tinted by a fade layer, painted by the paint pass into the display and shown
// in the window.
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvpixelops.h"
#include "base/sprites/cvfont.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/layers/fade/cvlayer_fade.h"
#include "modules/layers/solid/cvlayer_solid.h"
#include "tests/base/core/testdisplay.h"
#include "tests/modules/layers/support/fontfiles.h"
#include "tests/modules/layers/support/stockscope.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kGrey = 0x8410;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kGreen = 0x07E0;

TEST(TextScreen, TextOverASolidBackgroundThroughAFade)
{
    dmtest::StockScope stocks;
    dmtest::HeadlessDisplay hd(480, 272);
    // Glyphs: A red, 3 wide; B green, 2 wide; 5 rows; one pixel between glyphs.
    dmtest::WriteFontFiles("probe", dmtest::GlyphStrip({3, 2}, {0xFF0000, 0x00FF00}, 5), "AB");
    CVFONT font;
    ASSERT_EQ(font.Load(L"probe", 0), 1);

    CVSCREEN screen(&hd.display, "text");
    CVWINDOW* window = screen.CreateWindow();
    auto* solid = new CVLAYER_SOLID;
    auto* sprites = new CVLAYER_SPRITES;
    auto* fade = new CVLAYER_FADE;
    window->AddLayer(solid, 0);
    window->AddLayer(sprites, 10);
    window->AddLayer(fade, 20);
    solid->SetColor(kGrey);
    fade->SetColor(0);
    fade->SetLevel(16);

    std::wstring label = L"AB";
    CVSPRITE* plain = font.CreateTextSprite(label.data(), 1000, 0, 0, 0, 0, -1, 0);
    sprites->AddSprite(plain, 100, 50, 1, 0, 0, 0);
    std::wstring ring = L"A";
    CVSPRITE* outlined = font.CreateTextSprite(ring.data(), 1000, 0, 0, 1, 0, -1, 0);
    sprites->AddSprite(outlined, 200, 100, 2, 0, 0, 0);
    std::wstring wrapped = L"AB AB";
    CVSPRITE* lines = font.CreateTextSprite(wrapped.data(), 12, 1, 0x0000FF, 0, 1, -1, 0);
    sprites->AddSprite(lines, 300, 150, 3, 0, 0, 0);

    CvCurrentScreen = &screen;
    CvPaintScreen();

    const uint16_t back = CvBlend565(0, kGrey, 16);
    struct Probe {
        int x, y;
        uint16_t want;
    };
    const Probe probes[] = {
        {0, 0, back},                                // the background, halved
        {479, 271, back},
        {100, 50, CvBlend565(0, kRed, 16)},          // A of "AB"
        {102, 54, CvBlend565(0, kRed, 16)},
        {103, 52, back},                             // the colour key between the glyphs is not drawn
        {104, 52, CvBlend565(0, kGreen, 16)},        // B
        {106, 52, back},
        {200, 100, 0},                               // the black outline ring, two pixels wide
        {201, 103, 0},
        {202, 102, CvBlend565(0, kRed, 16)},         // the outlined glyph
        {207, 103, back},
        {300, 150, CvBlend565(0, kRed, 16)},         // "AB" / "AB" in red, second line at + 5
        {304, 155, CvBlend565(0, kRed, 16)},
        {303, 155, back},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(hd.Frame(p.x, p.y), p.want) << p.x << "," << p.y;
        EXPECT_EQ(hd.Shown(p.x, p.y), p.want) << p.x << "," << p.y;
    }

    // A full tint toward a colour repaints everything in that colour.
    fade->SetColor(0x001F);
    fade->SetLevel(32);
    CvPaintScreen();
    EXPECT_EQ(hd.Frame(100, 50), 0x001F);
    EXPECT_EQ(hd.Shown(479, 271), 0x001F);

    // Level 0 shows the layers below untouched; a moved text leaves its old place.
    fade->SetLevel(0);
    plain->SetPos(10, 10, 1);
    CvPaintScreen();
    EXPECT_EQ(hd.Frame(100, 50), kGrey);
    EXPECT_EQ(hd.Frame(10, 10), kRed);
    EXPECT_EQ(hd.Shown(14, 12), kGreen);
    CvCurrentScreen = nullptr;
}

}  // namespace
