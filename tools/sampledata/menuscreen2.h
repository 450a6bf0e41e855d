// Writes the files of the second game's menu screen that its title sequence and main
// page read: ui/menu_layout.ini ([GENERAL] for the frame, [MAIN] for the main page),
// MenuText.ini (one description per main entry), the loading, exit and title
// pictures (title/loading1.spr, gfx/load/load2.spr, title/exit.spr, ui/tit_main.bmp),
// the arrow (ui/menu_arrow.spr, animation "Move") and the selection bar
// (ui/selection.spr), the menu's nine fonts besides the frame's sp_age_mini, its
// sounds and the title music music/d2title.xm.
#pragma once

#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dmtools {

using LayoutSection = std::pair<std::string, std::vector<std::pair<std::string, int>>>;

// The keys the built pages read, by section.
std::vector<LayoutSection> MenuScreenLayoutKeys();
// The layout file's text. Throws std::runtime_error naming the section and key when
// a key of MenuLayoutKeys is missing.
std::string MenuScreenLayoutFile(const std::vector<LayoutSection>& sections);
// The sample layout for a 480 x 640 display.
std::vector<LayoutSection> SampleMenuScreenLayout();

// The sample's values the tests compare with.
constexpr int kMenuButtX = 150, kMenuButtY = 200, kMenuButtDy = 40, kMenuSelDy = 4, kMenuDescY = 480;
// The selection bar "ui/selection.spr" the pages glide over their rows.
constexpr int kSelectionW = 480, kSelectionH = 28;

// The HQ page's mail fonts (the header lines and the wrapped text): each glyph phase
// is followed by kMailLeading blank rows, so the text's lines, which a font sets one
// phase height apart, stand kMailLineStep apart with a gap between them.
constexpr const char* kMailHeaderFont = "9pt_email";
constexpr const char* kMailBodyFont = "11pt_tahomawhite";
constexpr int kMailLeading = 4;
constexpr int kMailLineStep = kUiGlyphStripRows + kMailLeading;

DataSet MenuScreenData();

// A sprite description of a bitmap (stripes: phase height, 0 the whole bitmap).
std::string MenuSprite(const std::string& bmp, const std::string& defFlags, int stripes = 0,
                       std::vector<SpriteAnimation> animations = {});
// A short menu sound, rising with `pitch`.
std::string MenuTone(int pitch);
// A full-screen picture of two colours.
std::string MenuPictureFile(uint32_t top, uint32_t bar);

}  // namespace dmtools
