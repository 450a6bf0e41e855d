// The main menu's page set: its pages, controls and variables, where the probe taps
// them, and the check that refuses a page set the menu would mishandle.
#include "tools/sampledata/menu.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

namespace dmtools {

namespace {

// The back control every page but MAIN, ADDPILOT and CONTROLS has: an area in the
// bottom left corner, around the point Escape taps.
constexpr int kBackX = 0, kBackY = 236, kBackW = 120, kBackH = 36;

// MAIN's buttons: a column on the right of the title view.
constexpr int kMainX = 260, kMainY = 96, kMainStep = 22;
// ADDPILOT's keys: three rows of nine.
constexpr const char* kKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ<";
constexpr int kKeyX = 40, kKeyY = 78, kKeyStepX = 24, kKeyStepY = 20;
constexpr int kDiffX = 300, kDiffY = 74, kDiffStep = 18;
// CONTROLS: the radios, the hint and the KEY line start at the page's margin. The KEY
// line is a selection, which lays its label out at the widget's own 5-pixel margin
// whatever X says; blanks before "KEY" (8 pixels each in 9pt_tahoma: the 'e' glyph's
// 6 and the 2 between glyphs) bring the word to the margin, and the key's name (or
// the code of a key without one, CONTROL_UX) stands 10 pixels after the label.
constexpr int kSelectionMargin = 5, kBlank = 8, kKeyBlanks = 5;
constexpr int kControlX = kSelectionMargin + kKeyBlanks * kBlank, kControlY = 44, kControlStepX = 130,
              kControlStepY = 18;
constexpr int kControlHintY = 150, kControlKeyY = 170;
// The label's sprite is as wide as its blanks and three glyphs with their spacing.
constexpr int kKeyNameX = kSelectionMargin + (kKeyBlanks + 3) * kBlank + 10;
// SETTINGS: INVERT PITCH's box, and the ROLL and TURN radios of the steering mode.
constexpr int kInvertX = 40, kInvertY = 44;
constexpr int kRollX = 40, kTurnX = 140, kSteeringY = 140;
constexpr const char* kSteeringVar = "ISMOVE";
// A box's or radio's tap point: inside its mark, which a lit one fills.
constexpr int kMarkInset = 6;

const char* const kControlNames[10] = {"UP", "DOWN", "LEFT", "RIGHT", "ACCELERATE",
                                       "BRAKE", "LOCK", "FIRE", "WEAPON", "JUMP"};
// The default keys of the controls, as the key display names them (D1 = -1: other):
// the keys a player presses for them on this keyboard. Accelerate's and Brake's
// entries hold the codes 195 and 196, which no desktop key gives, beside the keys 3 and
// 4 of the same game keys; Fire, Weapon and Jump likewise 1, 2 and R. The key table
// gives Up's entry the Down arrow and Down's the Up arrow.
// The selection's title "KEY" stands before the name, so the names hold no "KEY" of their own.
const char* const kKeyNames[10] = {"CURSOR DOWN", "CURSOR UP", "CURSOR LEFT", "CURSOR RIGHT", "3",
                                   "4",           "RETURN",    "1",           "2",            "R"};
const char* const kLevelNames[5] = {"RECRUIT", "PILOT", "VETERAN", "ACE", "LEGEND"};

std::string N(int v) { return std::to_string(v); }

// A back area with its caption.
std::string Back(const std::string& target)
{
    return "<EMPTY PAGE=" + target + " X=" + N(kBackX) + " Y=" + N(kBackY) + " WIDTH=" + N(kBackW) +
           " HEIGHT=" + N(kBackH) + " NOHEIGHT=1 OBJNAME=back>\n<TEXT TITLE=\"BACK\" X=16 Y=246 NOHEIGHT=1>\n";
}

std::string Button(const std::string& title, const std::string& target, int x, int y, const std::string& name = "")
{
    return "<BUTTON TITLE=\"" + title + "\" PAGE=" + target + " X=" + N(x) + " Y=" + N(y) + " NOHEIGHT=1" +
           (name.empty() ? "" : " OBJNAME=" + name) + ">\n";
}

std::string Text(const std::string& title, int x, int y, const std::string& extra = "")
{
    return "<TEXT TITLE=\"" + title + "\" X=" + N(x) + " Y=" + N(y) + " NOHEIGHT=1" + extra + ">\n";
}

std::string Check(const std::string& title, const std::string& var, const std::string& target, int x, int y,
                  const std::string& extra = "")
{
    return "<CHECK TITLE=\"" + title + "\" VAR=" + var + " PAGE=" + target + " X=" + N(x) + " Y=" + N(y) +
           " NOHEIGHT=1" + extra + ">\n";
}

MenuPoint ButtonPoint(int x, int y) { return {x + 4, y + 5}; }

// --- the page-set check --------------------------------------------------------------

struct Tag {
    std::string name;
    std::map<std::string, std::string> attrs;
};

// The tags of a page-set text, attributes by upper-case name (quoted values kept
// without their quotes; comment lines skipped).
std::vector<Tag> ReadTags(const std::string& def)
{
    std::vector<Tag> tags;
    size_t at = 0;
    while ((at = def.find('<', at)) != std::string::npos) {
        const size_t end = def.find('>', at);
        if (end == std::string::npos) break;
        const std::string body = def.substr(at + 1, end - at - 1);
        at = end + 1;
        Tag tag;
        size_t i = 0;
        while (i < body.size() && body[i] != ' ') tag.name += body[i++];
        while (i < body.size()) {
            while (i < body.size() && body[i] == ' ') ++i;
            std::string key, value;
            while (i < body.size() && body[i] != '=' && body[i] != ' ') key += static_cast<char>(std::toupper(body[i++]));
            if (i < body.size() && body[i] == '=') {
                ++i;
                if (i < body.size() && body[i] == '"') {
                    const size_t close = body.find('"', i + 1);
                    value = body.substr(i + 1, close - i - 1);
                    i = close == std::string::npos ? body.size() : close + 1;
                } else {
                    while (i < body.size() && body[i] != ' ') value += body[i++];
                }
            }
            if (!key.empty()) tag.attrs[key] = value;
        }
        tags.push_back(tag);
    }
    return tags;
}

int Int(const Tag& tag, const char* key, int otherwise)
{
    const auto found = tag.attrs.find(key);
    return found == tag.attrs.end() ? otherwise : std::atoi(found->second.c_str());
}

std::string Attr(const Tag& tag, const char* key)
{
    const auto found = tag.attrs.find(key);
    return found == tag.attrs.end() ? "" : found->second;
}

std::string Upper(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The steering mode's controls. The menu gives ISMOVE the mode in force and "*TURNROLL"
// stores ISMOVE as the mode, so that the control lit is the mode in force; "*ROTO"
// stores the inverse, which would light the mode not in force. A radio named ROLL
// stores the mode 0 (Left and Right roll the ship), one named TURN the mode 1.
std::string RefuseSteeringControls(const std::vector<Tag>& tags)
{
    for (const Tag& tag : tags) {
        if (tag.name != "CHECK" || Upper(Attr(tag, "VAR")) != kSteeringVar) continue;
        const std::string title = Attr(tag, "TITLE"), command = Attr(tag, "PAGE");
        if (command != "*TURNROLL")
            return "the steering control " + title + " runs \"" + command +
                   "\": only *TURNROLL stores the mode it shows lit";
        const int value = Int(tag, "VALUE", -1);
        if ((title == "ROLL" && value != 0) || (title == "TURN" && value != 1))
            return "the steering radio " + title + " stores the mode " + N(value) +
                   ", not the mode it names (ROLL 0, TURN 1)";
    }
    return "";
}
}  // namespace

std::string RefuseMenuDef(const std::string& def)
{
    const std::vector<Tag> tags = ReadTags(def);
    bool font = false;
    for (const Tag& tag : tags)
        for (const char* kind : {"TEXT", "BUTTON", "CHECK", "SELECTLINE", "SLIDER", "SELECTION"})
            if (tag.name == kind) font = true;
    if (!font) return "no widget loads a font: the pilot rows are written in the first font the page set loads";
    for (const char* page : {"SETTINGS", "CREDITS", "SELECTPILOT"}) {
        bool found = false, back = false;
        for (const Tag& tag : tags) {
            if (tag.name == "PAGE") {
                if (found) break;
                found = tag.attrs.count("NAME") && tag.attrs.at("NAME") == page;
                continue;
            }
            if (!found || tag.name != "EMPTY" || !tag.attrs.count("PAGE")) continue;
            const int x = Int(tag, "X", -1), y = Int(tag, "Y", -1);
            const int w = Int(tag, "WIDTH", 0), h = Int(tag, "HEIGHT", 0);
            if (x >= 0 && y >= 0 && x < 22 && 22 < x + w && y < 251 && 251 < y + h) back = true;
        }
        if (!found) return std::string("the page ") + page + " is missing";
        if (!back) return std::string("the page ") + page + " has no back control under (22, 251), which Escape taps";
    }
    return RefuseSteeringControls(tags);
}

MenuPoint MenuKeyPoint(char key)
{
    const std::string keys = kKeys;
    const size_t i = keys.find(key);
    if (i == std::string::npos) throw std::invalid_argument(std::string("no key ") + key);
    const int col = static_cast<int>(i % 9), row = static_cast<int>(i / 9);
    return ButtonPoint(kKeyX + col * kKeyStepX, kKeyY + row * kKeyStepY);
}

MenuLayout SampleMenuLayout()
{
    MenuLayout l{};
    l.play = ButtonPoint(kMainX, kMainY);
    l.settings = ButtonPoint(kMainX, kMainY + kMainStep);
    l.controls = ButtonPoint(kMainX, kMainY + 2 * kMainStep);
    l.help = ButtonPoint(kMainX, kMainY + 3 * kMainStep);
    l.credits = ButtonPoint(kMainX, kMainY + 4 * kMainStep);
    l.exit = ButtonPoint(kMainX, kMainY + 5 * kMainStep);
    l.back = {22, 251};
    l.addPilot = ButtonPoint(150, 214);
    l.deletePilot = ButtonPoint(260, 214);
    l.fly = ButtonPoint(360, 214);
    l.ok = ButtonPoint(300, 200);
    l.backToList = {22, 251};
    for (int i = 0; i < 5; ++i) l.difficulty[i] = {kDiffX + kMarkInset, kDiffY + i * kDiffStep + kMarkInset};
    l.controlDefault = ButtonPoint(kControlX, 214);
    l.controlOk = ButtonPoint(300, 214);
    for (int i = 0; i < 10; ++i)
        l.control[i] = {kControlX + (i / 5) * kControlStepX + kMarkInset,
                        kControlY + (i % 5) * kControlStepY + kMarkInset};
    l.controlsHintY = kControlHintY;
    l.controlsKeyY = kControlKeyY + 1;  // the selection's top margin
    l.gamma = {266, 162};
    l.invertPitch = {kInvertX + kMarkInset, kInvertY + kMarkInset};
    l.roll = {kRollX + kMarkInset, kSteeringY + kMarkInset};
    l.turn = {kTurnX + kMarkInset, kSteeringY + kMarkInset};
    l.pilotNameX = 40;
    l.pilotNameY = 60;
    l.pilotRowDist = 18;
    l.creditsHeight = kMenuCreditsHeight;
    return l;
}

std::string SampleMenuDef()
{
    const MenuLayout l = SampleMenuLayout();
    std::string def =
        "; The first game's main menu. MAIN leaves the left 180 x 240 pixels to the title view.\n"
        "<CONST DRVLIGHTX=424 DRVLIGHTY=24 PILOTNAME_X=" + N(l.pilotNameX) + " PILOTNAME_Y=" + N(l.pilotNameY) +
        " PILOTMISSION_X=250 PILOTMISSION_Y=" + N(l.pilotNameY) + " PILOTDIFF_X=320 PILOTDIFF_Y=" + N(l.pilotNameY) +
        " PILOTSELECTROWDIST=" + N(l.pilotRowDist) + " SELECTION_X=25>\n"
        "<CONST CREDITLAYER_POSX=0 CREDITLAYER_POY=0 CREDITLAYER_SIZEX=480 CREDITLAYER_SIZEY=272 CREDITS_TOPX=0 "
        "CREDITS_TOPY=0 CREDITS_BOTTOMX=130 CREDITS_BOTTOMY=236 CREDITSX=140 CREDITSY=272>\n"
        "<CONST CONTROL_UX=" + N(kKeyNameX) + " CONTROL_UY=" + N(kControlKeyY + 1) + ">\n";

    def += "<PAGE NAME=MAIN FONT=9pt_tahoma ALIGN=LEFT>\n";
    def += Text("DRAVIMONT", 260, 30) + Text("THE VESSARIC ACCORD", 260, 46);
    const char* const titles[6] = {"PLAY", "SETTINGS", "CONTROLS", "HELP", "CREDITS", "EXIT"};
    const char* const targets[6] = {"SELECTPILOT", "SETTINGS", "*TOCONTROLS", "HELP", "*CREDITS", "*EXIT"};
    for (int i = 0; i < 6; ++i) def += Button(titles[i], targets[i], kMainX, kMainY + i * kMainStep);

    def += "<PAGE NAME=SETTINGS IMG=ui\\menu_bg.bmp FONT=9pt_tahoma ALIGN=LEFT>\n";
    def += Text("SETTINGS", 20, 16);
    def += Check("INVERT PITCH", "SWAP", "*INVERT", kInvertX, kInvertY) +
           Check("DETAILED MODELS", "ModelLOD", "*OPTIONS", 40, 62) +
           Check("LIGHTING", "IsLight", "*OPTIONS", 40, 80) + Check("NEBULAS", "Nebulas", "*OPTIONS", 40, 98) +
           Check("ENGINE TRAILS", "EngineTrail", "*OPTIONS", 40, 116) +
           // ISMOVE is the steering mode (0: Left and Right roll the ship, 1: they turn it):
           // each radio stores its VALUE as the mode through "*TURNROLL", and the radio lit is
           // the mode in force.
           Check("ROLL", kSteeringVar, "*TURNROLL", kRollX, kSteeringY, " VALUE=0 IMG=ui\\ui_radio.spr") +
           Check("TURN", kSteeringVar, "*TURNROLL", kTurnX, kSteeringY, " VALUE=1 IMG=ui\\ui_radio.spr");
    def += Text("MUSIC", 260, 44) +
           "<SLIDER SPR=menu\\volume.spr VAR=MUSICVOLUME PAGE=*MVOLUME X=260 Y=58 NOHEIGHT=1>\n" +
           Text("SOUND", 260, 80) +
           "<SLIDER SPR=menu\\volume.spr VAR=SOUNDVOLUME PAGE=*SVOLUME X=260 Y=94 NOHEIGHT=1>\n" +
           Check("QUALITY", "SOUNDQUALITY", "*SQUALITY", 260, 120, " STATENUM=3 IMG=ui\\tristate.spr") +
           Check("GAMMA", "GAMMA", "*CHGAMMA", 260, 156, " STATENUM=5 IMG=menu\\gamma.spr");
    def += Back("MAIN");

    def += "<PAGE NAME=CREDITS IMG=ui\\menu_bg.bmp FONT=9pt_tahoma ALIGN=LEFT>\n" + Back("*CLOSECREDITS");

    def += "<PAGE NAME=HELP IMG=ui\\menu_bg.bmp FONT=9pt_tahoma ALIGN=LEFT>\n";
    def += Text("HELP", 20, 16) + Text("CHOOSE PLAY TO PICK A PILOT OR MAKE A NEW ONE.", 40, 50) +
           Text("FLY MISSIONS FROM YOUR HOME BASE.", 40, 68) + Text("ESCAPE GOES BACK.", 40, 86) +
           Text("ON CONTROLS ESCAPE IS A KEY TO BIND: OK GOES BACK.", 40, 104);
    def += Back("MAIN");

    def += "<PAGE NAME=SELECTPILOT IMG=ui\\menu_bg.bmp FONT=9pt_tahoma ALIGN=LEFT>\n";
    def += Text("SELECT PILOT", 20, 16) + Text("NAME", 40, 42) + Text("MISSION", 250, 42) + Text("LEVEL", 320, 42);
    def += Button("NEW PILOT", "*ADDPILOT", 150, 214, "OBJ_ADD") + Button("DELETE", "*DELPILOT", 260, 214, "OBJ_DEL") +
           Button("FLY", "*PILOTSELECTED", 360, 214, "OBJ_PS");
    def += Back("MAIN");

    def += "<PAGE NAME=ADDPILOT IMG=ui\\menu_bg.bmp FONT=9pt_tahoma ALIGN=LEFT>\n";
    def += Text("NEW PILOT", 20, 16) + Text("-", 40, 46, " OBJNAME=NAMEFIELD");
    for (const char* k = kKeys; *k; ++k) {
        const int i = static_cast<int>(k - kKeys);
        def += Button(std::string(1, *k), std::string("*BUTTON_") + *k, kKeyX + (i % 9) * kKeyStepX,
                      kKeyY + (i / 9) * kKeyStepY);
    }
    for (int i = 0; i < 5; ++i)
        def += Check(kLevelNames[i], "DIFF", "LEV" + N(i + 1), kDiffX, kDiffY + i * kDiffStep,
                     " VALUE=" + N(i) + " IMG=ui\\ui_radio.spr");
    def += "<BITMAP SPR=menu\\faces.spr X=420 Y=74 NOHEIGHT=1 KEYFOCUS=0 BASEPHASE=0 OBJNAME=KFACE>\n";
    def += Button("OK", "*NEWPILOT", 300, 200);
    def += Back("SELECTPILOT");

    def += "<PAGE NAME=CONTROLS IMG=ui\\menu_bg.bmp FONT=9pt_tahoma ALIGN=LEFT>\n";
    def += Text("CONTROLS", 20, 16);
    for (int i = 0; i < 10; ++i)
        def += Check(kControlNames[i], "DIR", "*CCONTROL", kControlX + (i / 5) * kControlStepX,
                     kControlY + (i % 5) * kControlStepY, " VALUE=" + N(i) + " IMG=ui\\ui_radio.spr");
    def += Text("PRESS A KEY FOR THE CHOSEN CONTROL", kControlX, kControlHintY);
    // A key without a name of its own: the option is blank and the menu writes the
    // key's code where the option's name would stand (CONTROL_UX, CONTROL_UY).
    def += "<SELECTION TITLE=\"" + std::string(kKeyBlanks, ' ') + "KEY\" VAR=D1 Y=" + N(kControlKeyY) +
           " KEYFOCUS=0>\n<OPTION TITLE=\" \" VALUE=-1>\n";
    for (int i = 0; i < 10; ++i) def += "<OPTION TITLE=\"" + std::string(kKeyNames[i]) + "\" VALUE=" + N(i) + ">\n";
    def += Button("DEFAULT", "*CONTROL_DEFAULT", kControlX, 214) + Button("SHOW", "*CONTROLS", 160, 214) +
           Button("OK", "*CTRL_OK", 300, 214);
    return def;
}

}  // namespace dmtools
