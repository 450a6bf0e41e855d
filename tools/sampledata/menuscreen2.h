// Writes the files of the second game's menu screen that its title sequence and main
// page read: ui/menu_layout.ini ([GENERAL] for the frame, [MAIN] for the main page),
// MenuText.ini (one description per main entry), the loading, exit and title
// pictures (title/loading1.spr, gfx/load/load2.spr, title/exit.spr, ui/tit_main.bmp),
// the arrow (ui/menu_arrow.spr, animation "Move") and the selection bar
// (ui/selection.spr), the menu's nine fonts besides the frame's sp_age_mini, its
// sounds and the title music music/d2title.xm.
#pragma once

#include "tools/sampledata/sampledata.h"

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

DataSet MenuScreenData();

// The pieces the menu's pages draw from: a sprite description over a bitmap (stripes
// 0: one phase), a full-screen picture of two colours, a short tone.
std::string MenuSpriteFile(const std::string& bmp, const std::string& defFlags, int stripes = 0);
std::string MenuPictureFile(uint32_t top, uint32_t bar);
std::string MenuToneFile(int pitch);

}  // namespace dmtools
