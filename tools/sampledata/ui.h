// Writes the UI toolkit's sample files: the page sets' font "font1" (fonts/font1.fnt,
// a two-phase glyph strip of 3 x 5 letters drawn twice as large: phase 0 the
// highlighted look, phase 1 the normal one), the check and radio marks
// (ui/ui_check.spr, ui/ui_radio.spr: phase 0 unchecked, 1 checked), the ruler
// picture ruler.zbm, a page background, a plain picture, a picture button and a
// lamp whose phase follows a variable, and the tag file ui/menu.def that uses
// every tag the toolkit reads: a main page and an options page with select lines.
// A second tag file, ui/widgets.def, holds one page of the interactive widgets (a
// picture fed by a selection, check boxes of the three modes, a slider, a
// selection and a button to the main page) with their control and focus pictures.
#pragma once

#include "tools/bmpwriter.h"
#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <string>

namespace dmtools {

// Colours of the UI files as 0xRRGGBB, exactly representable in RGB565.
constexpr uint32_t kUiBackgroundTop = 0x082040;   // the background's first row (it fades to the bottom colour)
constexpr uint32_t kUiBackgroundBottom = 0x000810;
constexpr uint32_t kUiGlyphHighlight = 0xF8E040;  // font1 phase 0
constexpr uint32_t kUiGlyphNormal = 0xE0E0E0;     // font1 phase 1
constexpr uint32_t kUiMarkOn = 0x40F840;          // the inside of a checked mark
constexpr uint32_t kUiMarkFrame = 0xC0C0C0;
constexpr uint32_t kUiRuler = 0x8080F8;
constexpr uint32_t kUiButton[3] = {0x204880, 0x4080F8, 0x404040};  // button phases: normal, focused, disabled
constexpr uint32_t kUiLamp[3] = {0x208020, 0xF8C000, 0xF82000};     // lamp phases: one per difficulty

// The characters font1 draws.
constexpr const char* kUiFontChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-:.!*/";

// Where the sample menu puts its widgets on a frame of the given width (the
// probe clicks them): centre points in layer coordinates.
struct UiSampleLayout {
    int optionsX, optionsY;      // MAIN: the button to the OPTIONS page
    int exitX, exitY;            // MAIN: the button with the *EXIT command
    int lineX, lineY[3];         // OPTIONS: the three select lines (EASY, NORMAL, HARD)
    int backX, backY;            // OPTIONS: the empty area back to MAIN
    int lampX, lampY;            // OPTIONS: a pixel of the lamp
};
UiSampleLayout UiSampleLayoutFor(int width, int height);

// The widgets page (ui/widgets.def).
constexpr uint32_t kUiPlanet[3] = {0xC03020, 0x20A040, 0x2040C0};  // the three pictures the selection feeds
constexpr uint32_t kUiSliderTrack = 0x404040;
constexpr uint32_t kUiSliderKnob = 0xF8C000;
constexpr uint32_t kUiFocusRing = 0xF8F800;  // the focus overlays of the check box and the slider
constexpr uint32_t kUiTriState[3] = {0x404040, 0x40A0F8, 0xF84040};
constexpr int kUiSliderPhases = 10;
constexpr int kUiSliderWidth = 100;

// Where the widgets page puts its widgets (layer coordinates).
struct UiWidgetsLayout {
    int checkX, checkY;          // a point of the SOUND check box's mark
    int radioX[2], radioY;       // the LEFT and RIGHT radio boxes' marks
    int triX, triY;              // the SPEED box of three states
    int sliderX, sliderY;        // the slider's left edge and a row through it
    int selectionX, selectionY;  // a point of the PLANET selection's label
    int pictureX, pictureY;      // a pixel of the picture the selection feeds
    int menuX, menuY;            // the MENU button
};
UiWidgetsLayout UiWidgetsLayoutFor(int width, int height);

// A 24-bit picture of one colour, and a rectangle filled in one (cut to the picture).
BmpImage UiImage(int width, int height, uint32_t fill);
void UiFill(BmpImage& image, int x0, int y0, int w, int h, uint32_t colour);
// Draws a text in the 3 x 5 letters (a lower-case letter as its capital; '<', '>' and
// '%' too; other characters leave a gap) at (x, y), each pattern pixel scale x scale.
void UiDrawText(BmpImage& image, int x, int y, const std::string& text, uint32_t colour, int scale);

// A glyph strip of the font1 characters (phase 0 in the first colour, phase 1 in
// the second), as a BMP file.
std::string UiGlyphStrip(uint32_t highlight, uint32_t normal);
// The same for the given characters: those of font1, their lower-case forms (drawn
// as the capitals), the angle brackets '<' and '>', '%' and ','. Throws std::invalid_argument
// naming a character without a pattern. With `leading`, each phase's glyph rows are
// followed by that many blank rows: a font sets wrapped lines one phase height apart,
// so the blank rows keep a gap between them.
std::string UiGlyphStripFor(const char* chars, uint32_t highlight, uint32_t normal, int leading = 0);
// The rows of a glyph of the strips above (before any leading).
constexpr int kUiGlyphStripRows = 10;

// File name (relative, '/' separated) -> bytes, for a frame of width x height.
DataSet UiData(int width, int height);

}  // namespace dmtools
