// The first game's battle screen data: the sample cockpit file
// (gfx/cockpit/cockpit1.ini, section [gfx]) with its pictures and HUD font, the six
// button rectangles of gfx/hud/hud.ini, the pause and end menus (menu3/gamemenu.def,
// menu3/gamemenu2.def) and the loading picture shown during a replay
// (gfx/loading.spr). The cockpit takes the bottom rows of the 480 x 272 frame below
// the view; the tube overlay (gfx/cockpit/tubes.bmp) rims the view. Before writing, the
// generator refuses what the engine would mishandle and says why.
#pragma once

#include "tools/bmpwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

constexpr const char* kCockpitFile = "gfx/cockpit/cockpit1.ini";
constexpr const char* kTubesPicture = "gfx/cockpit/tubes.bmp";
constexpr int kViewRows = 240;                 // the battle's view: the frame's rows above the cockpit
constexpr uint32_t kTubeColour = 0x405870;     // the tube overlay's rim and struts
constexpr uint32_t kCockpitPanel = 0x203040;   // the cockpit picture's panel (exact in RGB565)
constexpr uint32_t kHudText = 0x40F8F8;        // the HUD font's glyphs
constexpr uint32_t kGameMenuPanel = 0x102850;  // the pause and end menus' panel
constexpr uint32_t kReplayLoadingColour = 0xF8A000;
// The top messages' fonts (the first game's pack HudFont, the second game's cockpit
// TopMsgFont) follow each glyph phase with kTopMsgLeading blank rows: a font sets the
// lines of a text one phase apart, so a message's lines stand apart by these rows. The
// cockpits keep room for kTopMsgLines lines of a message clear of their tube overlays.
constexpr int kTopMsgLeading = 4;
constexpr int kTopMsgLines = 3;
constexpr int kTopMsgRight = 470;  // the HUD wraps a top message at x 470

// A button rectangle of hud.ini: left, top, right, bottom, every edge included.
struct ButtonRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// hud.ini's [HUD] buttons, in the order the battle screen reads them.
struct BattleButtons {
    ButtonRect changeWeapon, jump, menu, fire, autoFire, speed;
};
BattleButtons SampleBattleButtons();
// Why the battle screen would mishandle the buttons: empty when it does not. Escape
// presses the Menu button at (86, 25), so the Menu rectangle must hold that point.
std::string RefuseBattleButtons(const BattleButtons& buttons);
// The [HUD] keys of the buttons.
std::vector<IniKey> BattleButtonKeys(const BattleButtons& buttons);

// A picture item of the cockpit: where it goes, its phases (stacked top to bottom)
// and the size of one phase.
struct CockpitPicture {
    std::string key;
    int x = 0, y = 0;
    int width = 0, height = 0;
    int phases = 1;
};

// The sample cockpit: the picture items, the font and the positions the HUD reads.
struct Cockpit {
    std::vector<CockpitPicture> pictures;
    int topMsgX = 0, topMsgY = 0;
    int area[4] = {};      // the stylus control area: left, top, right, bottom (right, bottom excluded)
    int weaponPos[24] = {};
    int textPos[8] = {};
    int msgX = 0, msgY = 0;
    int weaponIconPhases = 0, ledPhases = 0;
};
Cockpit SampleCockpit();
// A sprite description of a bitmap: its stripe height (0: one phase) and DefFlags.
std::string SpriteText(const std::string& bitmap, int stripes, const std::string& flags);
// The phases of a picture stacked top to bottom: a grey frame around a bar filled for
// (p + 1) / n of its length along the longer side, in the colour.
BmpImage PicturePhases(const CockpitPicture& p, uint32_t colour);
// The top message's face: one colour per phase inside a grey rim.
BmpImage FacePhases(const CockpitPicture& p);
const CockpitPicture* FindPicture(const Cockpit& cockpit, const std::string& key);
CockpitPicture* FindPicture(Cockpit& cockpit, const std::string& key);
// The tube overlay of the first game's cockpit picture "tubes": the frame's rim and two
// struts rising from the view's lower corners, ending below the top message's box; the
// rest the key colour.
BmpImage Tubes(const CockpitPicture& p);
// Why a top message would not read: empty when the box it may fill (from TopMsgPos to x
// 470, kTopMsgLines lines of lineStep rows) holds no pixel of the tube overlay (keyed by
// 0xFF00FF, placed where the cockpit's "tubes" picture is).
std::string RefuseTopMessageBox(const Cockpit& cockpit, const BmpImage& tubes, int lineStep);
// Why the HUD would mishandle the cockpit: empty when it does not. The speed,
// shield and hull bars need two phases or more (the speed bar shows F - 2 at full
// speed), the LEDs one per bay, the stylus control area must not be empty, the
// tube overlay must be frame-wide and end at the view's lower edge, and no strut may
// cross the top message's box.
std::string RefuseCockpit(const Cockpit& cockpit);

// Where the sample menus put their buttons (frame coordinates; the end menu's layer
// sits at (63, 50), its page's panel centred in the view like the pause menu's).
struct GameMenuLayout {
    int returnX, returnY, replayX, replayY, abortX, abortY;  // the pause menu
    int continueX, continueY, endReplayX, endReplayY;        // the end menu
};
GameMenuLayout SampleGameMenuLayout();

// The cockpit, its pictures and font, the two menus and the loading picture.
// Throws std::invalid_argument with the reason when anything is refused.
DataSet BattleData();

}  // namespace dmtools
