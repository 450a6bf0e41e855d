// Writes the files of the second game's menu pages beyond the main page: the layout
// sections [PILOT], [FREEGAME], [REPLAY], [SETTINGS], [CONTROLS] and [CREDITS] (which
// menuscreen2's layout file takes in), the pages' title pictures (ui/tit_prof.bmp,
// tit_free, tit_replay, tit_settings, tit_controls, tit_credits), the on-screen
// keyboard (ui/keyboard.spr, its highlight ui/keyselect.spr, the name cursor
// ui/cursor.spr blinking), the scroll arrows (ui/menu_arrow_up.spr,
// ui/menu_arrow_down.spr: phase 0 dark, 1 lit), the three sliders (ui/ui_slider_m,
// _s, _q.spr: five phases, one per level), the controls' device picture with its ten
// key pictures and flash (controls/...), the credits picture (ui/credits.spr), the
// help page set (ui/menu.def with its pictures in help/) and the menu sounds
// menucancel.wav and menuscroll.wav.
#pragma once

#include "tools/sampledata/menuscreen2.h"

namespace dmtools {

// The layout sections of the pages, for a 480 x 640 display.
std::vector<LayoutSection> MenuPagesLayout();

// Sample values the tests compare with.
// The bars step 4 pixels a tick: every row distance is a multiple of 4, so they settle.
constexpr int kPilotButtY = 110, kPilotButtDy = 36;
constexpr int kPilotKeyX = 40, kPilotKeyY = 330, kPilotKeyDx = 40, kPilotKeyDy = 44, kPilotKeyRowDx = 20;
constexpr int kReplayButtNum = 5, kReplayButtDy = 40, kReplayAreaY = 140, kReplayTopMargin = 10;
constexpr int kSliderWidth = 100;
constexpr int kHelpPictures[2] = {3, 2};  // pictures on the help set's two deeper pages

DataSet MenuPagesData();

}  // namespace dmtools
