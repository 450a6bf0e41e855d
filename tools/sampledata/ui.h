// Writes the UI toolkit's sample files: the page sets' font "font1" (fonts/font1.fnt,
// a two-phase glyph strip of 3 x 5 letters drawn twice as large: phase 0 the
// highlighted look, phase 1 the normal one), the check and radio marks
// (ui/ui_check.spr, ui/ui_radio.spr: phase 0 unchecked, 1 checked), the ruler
// picture ruler.zbm, a page background, a plain picture, a picture button and a
// lamp whose phase follows a variable, and the tag file ui/menu.def that uses
// every tag the toolkit reads: a main page and an options page with select lines.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <cstdint>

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

// File name (relative, '/' separated) -> bytes, for a frame of width x height.
DataSet UiData(int width, int height);

}  // namespace dmtools
