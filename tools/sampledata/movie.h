// Writes the cut-scene sample: the script movies/intro.cut (a ship that flies,
// turns, zooms and fades under a text, a star whose zoom and depth follow its
// height, a button, a check box and a slider with their captions, music and a
// sound, and a section DONE that raises "CHANGESCREEN"), its sprites (the
// animated ship, the star, the three controls and their focus frames), the second
// font "font2", the sound sound/beep.wav and the song music/movie.xm.
//
// The script is written from a structured form and checked first: the writer
// refuses a script without MAIN, an empty section, one that names a section it lacks or a section
// that starts itself (directly or through others), one with an unknown word or a
// negative time, and one that names a file the set does not hold.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dmtools {

// One line: the time, then the values as written ("SET", "\"a.spr\"", "40" ...).
struct CutLine {
    int time = 0;
    std::vector<std::string> values;
};
// Sections in file order.
using CutScript = std::vector<std::pair<std::string, std::vector<CutLine>>>;

// A quoted text value.
std::string CutText(const std::string& text);
// The script as a .cut file.
std::string WriteCut(const CutScript& script);
// Why the script must not be written with the files of `set` beside it; empty when
// it may be.
std::string RefuseCut(const CutScript& script, const DataSet& set);

// The sample script and where its controls are (layer coordinates, top-left).
CutScript SampleCutScript();
struct CutSampleLayout {
    int buttonX, buttonY;  // GO: 64 x 24, two phases (up, pressed)
    int checkX, checkY;    // SOUND: 16 x 16, two phases
    int sliderX, sliderY;  // VOLUME: 100 x 16, kCutSliderPhases phases
};
CutSampleLayout CutSampleLayoutFor(int width, int height);

constexpr int kCutSliderPhases = 5;
// Colours as 0xRRGGBB, exactly representable in RGB565.
constexpr uint32_t kCutButton[2] = {0x3060C0, 0xF8A000};  // up, pressed
constexpr uint32_t kCutCheck[2] = {0x404040, 0x40F840};   // off, on
constexpr uint32_t kCutFocus = 0xF8F8F8;
constexpr uint32_t kCutShip = 0xC0C0C0;
constexpr uint32_t kCutStar = 0xF8F800;
constexpr uint32_t kCutGlyph2[2] = {0x40F8F8, 0x40C0C0};  // font2 phases

// The sprites of the focus frames, by the control they surround.
constexpr const char* kCutFocusButton = "movies/focus_button.spr";
constexpr const char* kCutFocusCheck = "movies/focus_check.spr";
constexpr const char* kCutFocusSlider = "movies/focus_slider.spr";

// File name (relative, '/' separated) -> bytes; throws std::invalid_argument when
// the script is refused.
DataSet MovieData(int width, int height);

}  // namespace dmtools
