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

// A page's title picture (480 x 640): stripes of the colour with the title written
// large in a band at its top left. The band leaves the top right corner free, where
// pages put the menu frame's running letters. Throws std::invalid_argument for a
// title wider than the band.
constexpr int kTitleBandX = 0, kTitleBandY = 20, kTitleBandW = 312, kTitleBandH = 44;
std::string MenuTitlePicture(const std::string& title, uint32_t top);

// Sample values the tests compare with.
// The bars step 4 pixels a tick: every row distance is a multiple of 4, so they settle.
// The profile page from the top: the four slots, the name field of a new pilot, the
// eight statistics and the on-screen keyboard, each clear of the others, so that the
// name and the keyboard shown while a name is entered leave the statistics readable.
constexpr int kPilotButtY = 84, kPilotButtDy = 32;
constexpr int kPilotEditY = 218, kPilotKeybY = kPilotEditY + 3;  // the name field's bar, the name
constexpr int kPilotStatY = 262, kPilotStatDy = 22;
constexpr int kPilotKeyboardX = 30, kPilotKeyboardY = 440, kPilotKeyboardW = 420, kPilotKeyboardH = 140;
constexpr int kPilotKeyX = 40, kPilotKeyY = kPilotKeyboardY + 10, kPilotKeyDx = 40, kPilotKeyDy = 44,
              kPilotKeyRowDx = 20;
// The controls page's device picture with its caption "DEVICE" at its foot (the
// caption's rows start kDeviceCaptionBottom above the picture's lower edge and are
// kDeviceCaptionRows high), and its ten key pictures, each at its layout position.
constexpr int kDeviceX = 250, kDeviceY = 96, kDeviceW = 200, kDeviceH = 250;
constexpr int kDeviceCaptionBottom = 26, kDeviceCaptionRows = 15;
struct ControlsKeyPicture {
    const char* file;       // controls/<file>.spr
    const char* caption;    // the key written on it
    const char* layoutKey;  // controls_<layoutKey>_x and _y
    int x, y, w, h;
};
const std::vector<ControlsKeyPicture>& ControlsKeyPictures();
constexpr int kReplayButtNum = 5, kReplayButtDy = 40, kReplayAreaY = 140, kReplayTopMargin = 10;
constexpr int kSliderWidth = 100;
constexpr int kHelpPictures[2] = {3, 2};  // pictures on the help set's two deeper pages

// The help set's CONTROLS topic: three pictures, each a heading over a few lines. A
// line names the keys it speaks of with what each does in flight with the sample key
// map; a line about the cockpit's pictures names none.
enum class HelpAction { Steer, Fire, NextTarget, Faster, Slower, Pause };
struct HelpKey {
    int vk;  // the virtual key the platform reports
    HelpAction action;
};
struct HelpLine {
    std::string text;
    std::vector<HelpKey> keys;
};
constexpr int kHelpPictureW = 400, kHelpPictureH = 100;
struct HelpPicture {
    std::string file;
    uint32_t colour;
    std::string heading;
    std::vector<HelpLine> lines;
    int height = kHelpPictureH;
};
const std::vector<HelpPicture>& HelpControlsPictures();
// The MISSIONS topic: two taller pictures, one above the other from kHelpMissionsY,
// that tell how a campaign mission goes (the HQ's mails, the hangar, the flight and
// its end, the results page's commands). Their lines speak of the menus' keys, not of
// flight: they name no flight keys.
constexpr int kHelpMissionsY = 130, kHelpMissionsH = 180;
const std::vector<HelpPicture>& HelpMissionsPictures();
// The first page's topics, CONTROLS and MISSIONS: picture buttons of the UI toolkit
// (ui\button.spr, 120 x 28) at x kHelpTopicX, the topic's name on each.
constexpr int kHelpTopicX = 60, kHelpTopicW = 120, kHelpTopicCaptionDy = 9;
constexpr int kHelpTopicY[2] = {160, 220};

DataSet MenuPagesData();

}  // namespace dmtools
