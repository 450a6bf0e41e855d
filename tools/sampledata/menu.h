// Writes the first game's main-menu files: the page set menu\menu.def (pages MAIN,
// SETTINGS, CREDITS, HELP, SELECTPILOT, ADDPILOT and CONTROLS with every variable
// and command the menu reads but "*ROTO"), its two fonts 9pt_tahoma and 9pt_tahomagray, the
// title picture (transparent over the title view), the six sky pictures, the six
// station models with their materials, the light, selection, wait, face and credits
// sprites and the click sound (the title song comes with the game frame's files).
// The writer refuses a page set that loads no font (the pilot rows are written in
// the first font it loads), whose settings, credits or pilot page has no back
// control under the point (22, 251), which Escape taps, or whose steering controls
// (variable ISMOVE) would light another mode than the one in force: each must run
// "*TURNROLL" (which stores ISMOVE as the mode; "*ROTO" stores its inverse), a radio
// ROLL storing 0 and TURN 1.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>

namespace dmtools {

// The height of the scrolling credits picture.
constexpr int kMenuCreditsHeight = 200;

// Where the sample menu puts its controls: tap points in frame pixels.
struct MenuPoint {
    int x, y;
};
struct MenuLayout {
    MenuPoint play, settings, controls, help, credits, exit;  // MAIN
    MenuPoint back;                                           // SETTINGS, CREDITS, HELP, SELECTPILOT
    MenuPoint addPilot, deletePilot, fly;                     // SELECTPILOT
    MenuPoint ok, backToList;                                 // ADDPILOT
    MenuPoint difficulty[5];                                  // ADDPILOT: LEV1 to LEV5
    MenuPoint controlOk, controlDefault;                      // CONTROLS
    MenuPoint control[10];                                    // CONTROLS: the DIR radios
    int controlsHintY, controlsKeyY;                          // CONTROLS: the tops of the hint's and the KEY line's letters
    MenuPoint gamma;                                          // SETTINGS
    MenuPoint invertPitch, roll, turn;                        // SETTINGS: the box's and the radios' marks
    int pilotNameX, pilotNameY, pilotRowDist;                 // SELECTPILOT: the pilot rows
    int creditsHeight;                                        // the credits picture's height
};
MenuLayout SampleMenuLayout();
// The tap point of a key of the ADDPILOT page: 'A' to 'Z' or '<'.
MenuPoint MenuKeyPoint(char key);

// Why the engine would mishandle the page set: empty when it would not.
std::string RefuseMenuDef(const std::string& def);

// The sample page set's text.
std::string SampleMenuDef();

// Every file of the main menu. Throws std::invalid_argument naming the reason when
// the page set or a model is refused.
DataSet MenuData();

}  // namespace dmtools
