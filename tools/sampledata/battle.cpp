/*
 * Builds the first game's battle screen sample files. These are each cockpit picture as a bitmap
 * with a sprite description, the tube overlay, and the cockpit INI section with the HUD positions.
 * They also include the weapon icon and LED sprites, the HUD font, both menu pages with their
 * panels, and the loading picture. BattleData runs RefuseBattleButtons and then RefuseCockpit, and
 * throws at the first reason, before any file is built. Tubes makes the overlay both for the box
 * check and for the written file, so both see the same pixels.
 */
#include "tools/sampledata/battle.h"

#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/sampledata/ui.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace dmtools {

namespace {

// Magenta marks transparent pixels: the generated pictures start in it, and RefuseTopMessageBox
// treats any other colour as overlay.
constexpr uint32_t kKey = 0xFF00FF;
constexpr uint32_t kFrameGrey = 0xA0A0A0;
constexpr int kHudGlyphRows = 10;  // the strip's phase: 5 pattern rows drawn twice as large
// The HUD font's glyph order; the same string is written as the font's character file and drawn
// into its glyph strip.
constexpr const char* kHudFontChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-:.!*/";
// The face of the top message: one colour per phase.
constexpr uint32_t kFaces[3] = {0xF8C080, 0x80C0F8, 0xC0F880};

std::string Number(int v) { return std::to_string(v); }

// The cockpit's panel: its colour with a lighter rim and the two display windows' frames.
BmpImage Panel(const CockpitPicture& p)
{
    // Fills the panel colour, draws a one-row grey line along the top, and draws a black window
    // 100 wide from x 50 that stops one row short of the bottom.
    BmpImage image = UiImage(p.width, p.height, kCockpitPanel);
    UiFill(image, 0, 0, p.width, 1, kFrameGrey);
    UiFill(image, 50, 1, 100, p.height - 2, 0x000000);
    return image;
}

IniKey Rect(const char* name, const ButtonRect& r)
{
    return {name, {Number(r.left), Number(r.top), Number(r.right), Number(r.bottom)}};
}

std::string PauseMenu()
{
    // The button Y values plus 14, half the 28-pixel button height, are the centres that
    // SampleGameMenuLayout returns (74, 114, 154), so the two must change together.
    return "; The battle's pause menu.\n"
           "<PAGE NAME=PAUSE FONT=font1 ALIGN=CENTER>\n"
           "<BITMAP IMG=menu3\\panel.bmp X=140 Y=30 ALIGN=LEFT NOHEIGHT=1 KEYFOCUS=0>\n"
           "<TEXT TITLE=\"PAUSED\" X=240 Y=38 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*RETURN X=240 Y=60 OBJNAME=return>\n"
           "<TEXT TITLE=\"RETURN\" X=240 Y=69 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*REPLAY X=240 Y=100 OBJNAME=replay>\n"
           "<TEXT TITLE=\"REPLAY\" X=240 Y=109 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*ABORT X=240 Y=140 OBJNAME=abort>\n"
           "<TEXT TITLE=\"ABORT\" X=240 Y=149 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*EXIT X=240 Y=176 OBJNAME=exit>\n"
           "<TEXT TITLE=\"EXIT\" X=240 Y=185 NOHEIGHT=1>\n";
}

// The end menu's layer stands at (63, 50), where the battle screen puts it; its page
// centres the panel (kEndPanelW wide) in the view, as the pause menu's is.
constexpr int kViewCentreX = 240;  // the view spans the frame's 480 columns
constexpr int kEndLayerX = 63, kEndLayerY = 50;
constexpr int kEndPanelW = 240, kEndPanelH = 140;
// The panel's left edge in layer coordinates is 240 - 120 - 63 = 57, so 63 + 57 + 120 puts the
// panel's centre on frame column 240. That makes kEndCentreX 177.
constexpr int kEndPanelX = kViewCentreX - kEndPanelW / 2 - kEndLayerX;  // in the layer
constexpr int kEndCentreX = kEndPanelX + kEndPanelW / 2;

std::string EndMenu()
{
    const std::string x = Number(kEndCentreX);
    return "; The battle's end menu (its layer sits at (63, 50); the page centres its panel in the view).\n"
           "<PAGE NAME=END FONT=font1 ALIGN=CENTER>\n"
           "<BITMAP IMG=menu3\\endpanel.bmp X=" + Number(kEndPanelX) + " Y=0 ALIGN=LEFT NOHEIGHT=1 KEYFOCUS=0>\n"
           "<TEXT TITLE=\"MISSION OVER\" X=" + x + " Y=8 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*CONTINUE X=" + x + " Y=36 OBJNAME=continue>\n"
           "<TEXT TITLE=\"CONTINUE\" X=" + x + " Y=45 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*REPLAY X=" + x + " Y=72 OBJNAME=replay>\n"
           "<TEXT TITLE=\"REPLAY\" X=" + x + " Y=81 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*EXIT X=" + x + " Y=108 OBJNAME=exit>\n"
           "<TEXT TITLE=\"EXIT\" X=" + x + " Y=117 NOHEIGHT=1>\n";
}

}  // namespace

BmpImage Tubes(const CockpitPicture& p)
{
    // The struts end at this row, below the top message's box.
    constexpr int kStrutTop = 64;
    BmpImage image = UiImage(p.width, p.height, kKey);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // rise counts rows up from the bottom, so each strut leans inward one column per three
            // rows. With height 240 the left strut touches x 0 on the last row and covers x 55..61
            // on row 64, where it stops. The right strut mirrors it at 418..424.
            const int rise = p.height - y;
            // The rim is 6 columns at each side and 4 rows along the top, with none along the
            // bottom.
            const bool rim = x < 6 || x >= p.width - 6 || y < 4;
            const bool strut =
                y >= kStrutTop && (std::abs(x - rise / 3) < 4 || std::abs(p.width - 1 - x - rise / 3) < 4);
            if (rim || strut) image.pixels[static_cast<size_t>(y) * p.width + x] = kTubeColour;
        }
    }
    return image;
}

std::string RefuseTopMessageBox(const Cockpit& c, const BmpImage& tubes, int lineStep)
{
    const CockpitPicture* place = FindPicture(c, "tubes");
    // Without a "tubes" picture nothing can cross the box, so the check passes.
    if (!place) return {};
    // With the sample TopMsgPos (192, 8), the box ends at row 8 + 3 × lineStep. That row must not
    // pass 64, where the right strut begins inside x < 470; the left strut lies left of 192.
    const int left = c.topMsgX, top = c.topMsgY, bottom = c.topMsgY + kTopMsgLines * lineStep;
    // Only the overlap of the box with the overlay's placement is scanned, row by row. The
    // reported pixel is therefore the topmost, then leftmost, non-key one, given in frame
    // coordinates.
    for (int y = std::max(top, place->y); y < std::min(bottom, place->y + tubes.height); ++y)
        for (int x = std::max(left, place->x); x < std::min(kTopMsgRight, place->x + tubes.width); ++x)
            if (tubes.pixels[static_cast<size_t>(y - place->y) * tubes.width + (x - place->x)] != kKey)
                return "the tube overlay crosses the top message's box at (" + Number(x) + ", " + Number(y) +
                       "): the box runs from TopMsgPos to x " + Number(kTopMsgRight) + " over " +
                       Number(kTopMsgLines) + " lines of " + Number(lineStep) + " rows";
    return {};
}

std::string SpriteText(const std::string& bitmap, int stripes, const std::string& flags)
{
    // Callers pass a stripe height of 0 for single-phase bitmaps and the phase height otherwise.
    return "bmp = \"" + bitmap + "\"\nStripes = " + Number(stripes) + "\nDefFlags = " + flags + "\n";
}

// Phase p of n: a grey frame around a bar filled for (p + 1) / n of its length
// (along the longer side), in a colour that brightens with the phase.
BmpImage PicturePhases(const CockpitPicture& p, uint32_t colour)
{
    BmpImage image = UiImage(p.width, p.height * p.phases, kKey);
    // A picture taller than wide gets a bar growing up from its bottom; otherwise the bar grows
    // right from the left edge.
    const bool vertical = p.height > p.width;
    for (int phase = 0; phase < p.phases; ++phase) {
        const int top = phase * p.height;
        UiFill(image, 0, top, p.width, p.height, kFrameGrey);
        UiFill(image, 1, top + 1, p.width - 2, p.height - 2, 0x000000);
        // Integer division spreads the inner length over the phases. The 8 x 28 speed bar with 20
        // phases fills 26 × 1 / 20 = 1 row at phase 0 and all 26 at phase 19. The 60 x 6 shield
        // bar fills 2, then up to 58, columns.
        const int length = (vertical ? p.height - 2 : p.width - 2) * (phase + 1) / p.phases;
        if (vertical)
            UiFill(image, 1, top + p.height - 1 - length, p.width - 2, length, colour);
        else
            UiFill(image, 1, top + 1, length, p.height - 2, colour);
    }
    return image;
}

BmpImage FacePhases(const CockpitPicture& p)
{
    BmpImage image = UiImage(p.width, p.height * p.phases, kFrameGrey);
    for (int phase = 0; phase < p.phases; ++phase)
        UiFill(image, 2, phase * p.height + 2, p.width - 4, p.height - 4, kFaces[phase % 3]);
    return image;
}

BattleButtons SampleBattleButtons()
{
    BattleButtons b;
    b.changeWeapon = {226, 242, 280, 271};
    b.jump = {296, 254, 332, 271};
    b.menu = {70, 14, 110, 34};
    b.fire = {380, 120, 470, 200};
    // With edges included, the 24 x 12 picture at (440, 258) ends at (463, 269). The 8 x 28 speed
    // bar at (8, 242) covers columns 8..15 and rows 242..269.
    b.autoFire = {440, 258, 463, 269};  // the HUD puts the AutoFire picture's rectangle here
    b.speed = {5, 242, 18, 269};        // and the speed bar's, 3 pixels wider on each side
    return b;
}

std::string RefuseBattleButtons(const BattleButtons& b)
{
    const ButtonRect& m = b.menu;
    // Both edges count as inside, matching ButtonRect, so a rectangle whose edge lies on 86 or 25
    // still passes.
    if (!(m.left <= 86 && 86 <= m.right && m.top <= 25 && 25 <= m.bottom))
        return "the Menu rectangle does not hold (86, 25), where Escape presses it";
    return {};
}

std::vector<IniKey> BattleButtonKeys(const BattleButtons& b)
{
    return {Rect("ChangeWeapon", b.changeWeapon), Rect("Jump", b.jump), Rect("Menu", b.menu),
            Rect("Fire", b.fire),                 Rect("AutoFire", b.autoFire), Rect("Speed", b.speed)};
}

Cockpit SampleCockpit()
{
    Cockpit c;
    // The "cockpit" panel fills rows 240..271 and "tubes" covers the 240 view rows above it.
    // BattleData writes every entry as a bitmap, and every entry except "tubes" also gets a
    // sprite.
    c.pictures = {
        {"cockpit", 0, 240, 480, 32, 1},    {"tubes", 0, 0, 480, kViewRows, 1},      {"radar", 50, 209, 100, 26, 1},
        {"top", 0, 0, 160, 36, 1},          {"TShield", 380, 244, 40, 4, 20},  {"TSystem", 380, 256, 40, 4, 20},
        {"THull", 380, 250, 40, 4, 20},     {"LeftLight", 4, 120, 12, 12, 1},  {"RightLight", 464, 120, 12, 12, 1},
        {"TopMsgFace", 164, 4, 24, 24, 3},  {"AutoFire", 440, 258, 24, 12, 2}, {"speed", 8, 242, 8, 28, 20},
        {"shield", 160, 246, 60, 6, 20},    {"jumpbutton", 300, 258, 28, 12, 2}, {"crosshatch", 232, 112, 16, 16, 8},
        {"hull", 160, 258, 60, 6, 20},      {"ships", 340, 244, 16, 16, 4},
    };
    c.topMsgX = 192;
    c.topMsgY = 8;
    c.area[0] = 120;
    c.area[1] = 40;
    c.area[2] = 360;
    c.area[3] = 200;
    // WeaponPos holds six values per bay. Each bay gets only its first two, the LED position; the
    // icon and ammunition positions fill bay 0's other four, and the rest stay 0.
    const int leds[4][2] = {{228, 262}, {236, 262}, {244, 262}, {252, 262}};
    for (int bay = 0; bay < 4; ++bay) {
        c.weaponPos[6 * bay] = leds[bay][0];
        c.weaponPos[6 * bay + 1] = leds[bay][1];
    }
    c.weaponPos[2] = 232;  // the weapon icon
    c.weaponPos[3] = 244;
    c.weaponPos[4] = 258;  // the ammunition count
    c.weaponPos[5] = 246;
    // The clock (line 3) stands in the top-left panel ("top", 160 x 36): a top message
    // runs from TopMsgPos to x 470, and a clock in the top-right corner covered its
    // end ("under way." of mission 1's).
    const int text[8] = {400, 214, 470, 226, 0, 0, 62, 13};
    for (int i = 0; i < 8; ++i) c.textPos[i] = text[i];
    c.msgX = 12;
    c.msgY = 190;
    c.weaponIconPhases = 4;
    c.ledPhases = 4;
    return c;
}

// Returns the first picture with the key, or nullptr when there is none.
const CockpitPicture* FindPicture(const Cockpit& cockpit, const std::string& key)
{
    for (const CockpitPicture& p : cockpit.pictures)
        if (p.key == key) return &p;
    return nullptr;
}

CockpitPicture* FindPicture(Cockpit& cockpit, const std::string& key)
{
    // Reuses the const search. The cockpit passed here is itself non-const, so dropping const from
    // the result gives a pointer into it that callers may write through.
    return const_cast<CockpitPicture*>(FindPicture(static_cast<const Cockpit&>(cockpit), key));
}

std::string RefuseCockpit(const Cockpit& c)
{
    // The checks run in this order and the first failure is returned, so a message names one
    // problem only.
    for (const char* bar : {"speed", "shield", "hull"}) {
        const CockpitPicture* p = FindPicture(c, bar);
        if (!p) return std::string("no ") + bar + " bar";
        if (p->phases < 2)
            return std::string("the ") + bar + " bar has " + Number(p->phases) +
                   " phase(s); it needs two or more (the speed bar shows F - 2 at full speed)";
    }
    if (c.ledPhases < 4) return "the weapon LED needs one phase per bay (4)";
    // The overlay paints whole, ignoring what needs repainting: below the view it
    // would cover the cockpit's pictures, which repaint only where they change.
    const CockpitPicture* tubes = FindPicture(c, "tubes");
    // The sample overlay is 480 wide at x 0 and 240 high at y 0, so it ends exactly at kViewRows.
    if (!tubes || tubes->x != 0 || tubes->width != 480 || tubes->y + tubes->height > kViewRows)
        return "the tube overlay must be frame-wide and end at the view's lower edge (row " + Number(kViewRows) + ")";
    // The right and bottom edges are excluded, so equal edges leave no point; the sample's
    // 120..359 by 40..199 passes.
    if (c.area[2] <= c.area[0] || c.area[3] <= c.area[1]) return "the stylus control area is empty";
    // The pack's HUD font draws the top messages, a glyph phase and the leading a line.
    return RefuseTopMessageBox(c, Tubes(*tubes), kUiGlyphStripRows + kTopMsgLeading);
}

GameMenuLayout SampleGameMenuLayout()
{
    // Button tops plus half the 28-pixel button height; the end menu's layer is at (63, 50).
    const int endX = kEndLayerX + kEndCentreX;
    // Pause buttons sit at x 240 with Y values 60, 100 and 140 plus 14. End buttons sit at x 63 +
    // 177 = 240, with Y at layer 50 plus 36 + 14 and plus 72 + 14.
    return {240, 74, 240, 114, 240, 154, endX, kEndLayerY + 50, endX, kEndLayerY + 86};
}

DataSet BattleData()
{
    const BattleButtons buttons = SampleBattleButtons();
    std::string why = RefuseBattleButtons(buttons);
    // Each message is prefixed with its file's name, so the exception says which file is at fault.
    if (!why.empty()) throw std::invalid_argument(std::string("gfx/hud/hud.ini: ") + why);
    const Cockpit cockpit = SampleCockpit();
    why = RefuseCockpit(cockpit);
    if (!why.empty()) throw std::invalid_argument(std::string(kCockpitFile) + ": " + why);

    DataSet files;
    // HudFont comes first, then one key per picture in the order of cockpit.pictures, then the
    // position and weapon keys.
    IniSection gfx{"gfx", {{"HudFont", {IniText("cockpit_hud")}}}};
    for (const CockpitPicture& p : cockpit.pictures) {
        // The overlay's key names its bitmap directly; it is the one picture of the loop written
        // without a sprite description.
        if (p.key == "tubes") {
            files[kTubesPicture] = WriteBmp(Tubes(p));
            gfx.keys.push_back({p.key, {Number(p.x), Number(p.y), IniText(kTubesPicture)}});
            continue;
        }
        const std::string base = "gfx/cockpit/" + p.key;
        // The panel and the face have their own drawings. Any other picture is a phase bar, drawn
        // in the HUD text colour when it has several phases and in 0x305878 when it has one.
        BmpImage image = p.key == "cockpit"      ? Panel(p)
                         : p.key == "TopMsgFace" ? FacePhases(p)
                                                 : PicturePhases(p, p.phases > 1 ? kHudText : 0x305878);
        files[base + ".bmp"] = WriteBmp(image);
        const std::string flags = p.key == "LeftLight" || p.key == "RightLight" ? "TRANS_COLOR | ALPHA_LAYER"
                                                                                : "TRANS_COLOR";
        // Multi-phase pictures give their phase height as the stripe height; for example, the 40 x
        // 4 TShield with 20 phases gets stripes of 4.
        files[base + ".spr"] = SpriteText(base + ".bmp", p.phases > 1 ? p.height : 0, flags);
        gfx.keys.push_back({p.key, {Number(p.x), Number(p.y), IniText(base + ".spr")}});
    }
    gfx.keys.push_back({"TopMsgPos", {Number(cockpit.topMsgX), Number(cockpit.topMsgY)}});
    gfx.keys.push_back({"StylusControlArea",
                        {Number(cockpit.area[0]), Number(cockpit.area[1]), Number(cockpit.area[2]), Number(cockpit.area[3])}});
    IniKey weaponPos{"WeaponPos", {}}, textPos{"TextPos", {}};
    for (int v : cockpit.weaponPos) weaponPos.values.push_back(Number(v));
    for (int v : cockpit.textPos) textPos.values.push_back(Number(v));
    gfx.keys.push_back(weaponPos);
    gfx.keys.push_back(textPos);
    gfx.keys.push_back({"MsgPos", {Number(cockpit.msgX), Number(cockpit.msgY)}});
    gfx.keys.push_back({"WeaponIcon", {IniText("gfx/cockpit/weaponicon.spr")}});
    gfx.keys.push_back({"WeaponLed", {IniText("gfx/cockpit/weaponled.spr")}});
    files[kCockpitFile] = WriteIni({gfx});

    // The icon and LED are not in cockpit.pictures; the WeaponIcon and WeaponLed keys above name
    // their sprites. The LED gets ledPhases phases, one per bay.
    const CockpitPicture icon{"weaponicon", 0, 0, 20, 12, cockpit.weaponIconPhases};
    files["gfx/cockpit/weaponicon.bmp"] = WriteBmp(PicturePhases(icon, 0xF8F840));
    files["gfx/cockpit/weaponicon.spr"] = SpriteText("gfx/cockpit/weaponicon.bmp", icon.height, "TRANS_COLOR");
    const CockpitPicture led{"weaponled", 0, 0, 6, 6, cockpit.ledPhases};
    files["gfx/cockpit/weaponled.bmp"] = WriteBmp(PicturePhases(led, 0x40F840));
    files["gfx/cockpit/weaponled.spr"] = SpriteText("gfx/cockpit/weaponled.bmp", led.height, "TRANS_COLOR");

    // The .fnt names the character list and glyph sprite written just below; that sprite cuts the
    // strip into phases of kHudGlyphRows rows.
    files["fonts/cockpit_hud.fnt"] = WriteFnt(
        {.chars = "fonts/cockpit_hud.txt", .sprite = "fonts/cockpit_hud.spr", .mode = "MAGENTA", .charDist = 2});
    files["fonts/cockpit_hud.txt"] = kHudFontChars;
    files["fonts/cockpit_hud.bmp"] = UiGlyphStripFor(kHudFontChars, kHudText, kHudText);
    files["fonts/cockpit_hud.spr"] = SpriteText("fonts/cockpit_hud.bmp", kHudGlyphRows, "TRANS_COLOR");

    files["menu3/gamemenu.def"] = PauseMenu();
    files["menu3/gamemenu2.def"] = EndMenu();
    // A 200 x 180 panel with a 2-pixel grey rim. The pause page places it left-aligned at X 140,
    // so it spans columns 140..339 around the view's centre, 240.
    BmpImage panel = UiImage(200, 180, kFrameGrey);
    UiFill(panel, 2, 2, 196, 176, kGameMenuPanel);
    files["menu3/panel.bmp"] = WriteBmp(panel);
    // The same 2-pixel rim at the end panel's 240 x 140; EndMenu places it at layer x 57.
    BmpImage endPanel = UiImage(kEndPanelW, kEndPanelH, kFrameGrey);
    UiFill(endPanel, 2, 2, kEndPanelW - 4, kEndPanelH - 4, kGameMenuPanel);
    files["menu3/endpanel.bmp"] = WriteBmp(endPanel);

    // A single-phase picture (stripes 0) with a 3-pixel grey rim around the replay loading colour.
    BmpImage loading = UiImage(160, 40, kFrameGrey);
    UiFill(loading, 3, 3, 154, 34, kReplayLoadingColour);
    files["gfx/loading.bmp"] = WriteBmp(loading);
    files["gfx/loading.spr"] = SpriteText("gfx/loading.bmp", 0, "TRANS_COLOR");
    return files;
}

}  // namespace dmtools
