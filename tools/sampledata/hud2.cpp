/*
 * Builds the second game's cockpit HUD: its INI layout, every picture and sprite the layout names,
 * the hull gauges of the player ships, and two fonts. SampleCockpit2 fills a Cockpit2 with picture
 * rectangles and positions. Hud2Data first passes it to RefuseCockpit2 and throws
 * std::invalid_argument before producing any file when it is refused. It then writes the [gfx]
 * text from Cockpit2Text and renders each picture by its key. Mark keys and tubes become plain
 * .bmp files with no sprite, a rule Cockpit2Text and Hud2Data both apply, so the names in the
 * layout match the files written.
 */
#include "tools/sampledata/hud2.h"

#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/ui.h"
#include "tools/sampledata/weapons.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr const char* kCockpit2Dir = "gfx/cockpit2/";
constexpr const char* kHud2Font = "hud2";
// The top messages' font: hud2's glyphs, each phase followed by kTopMsgLeading blank
// rows, so that a message's lines stand apart.
constexpr const char* kHud2TopFont = "hud2top";
// Glyph order of both HUD fonts; Hud2Data writes it to fonts/hud2.txt and draws both glyph strips
// in this order.
constexpr const char* kHud2FontChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-:.!*/";
constexpr const char* kFaceFrame = "gfx/pilotfaceframe.spr";
// Glyph height of the hud2 strip. The top font's phase height is this plus kTopMsgLeading, the
// same line height RefuseCockpit2 checks the message box with.
constexpr int kHud2GlyphRows = 10;
constexpr uint32_t kKey2 = 0xFF00FF;
constexpr uint32_t kRim = 0xA0A0A0;
constexpr uint32_t kPanel2 = 0x182838;
constexpr uint32_t kGlow = 0x3070F8;
// The sight's phases: one for every sight of the sample weapon system (weapons.h).
constexpr int kSightPhases = 6;
constexpr uint32_t kMarkOut = 0xC0C0C0;   // the auto-aim mark while the target is out of sight
constexpr uint32_t kMarkIn = 0xF84030;    // and in sight
// The hull gauges by race: the federation's, the pirates', the watch's.
constexpr uint32_t kHullColours[3] = {0x40A0F8, 0xF8A040, 0x60F860};

std::string Number(int v) { return std::to_string(v); }

// The cockpit's panel below the view: a lighter rim at the top and the frames of its
// three instrument bays.
BmpImage Panel2(const CockpitPicture& p)
{
    BmpImage image = UiImage(p.width, p.height, kPanel2);
    UiFill(image, 0, 0, p.width, 2, kRim);
    // The three bays sit at x 30, 156 and 362 and are 100, 196 and 100 pixels wide. Each is a rim
    // rectangle overdrawn one pixel in with black, which leaves a one-pixel frame from row 6 to
    // row height - 5.
    for (const int x : {30, 156, 362}) {
        const int w = x == 156 ? 196 : 100;
        UiFill(image, x, 6, w, p.height - 10, kRim);
        UiFill(image, x + 1, 7, w - 2, p.height - 12, 0x000000);
    }
    return image;
}

// The bar across the top of the view with the jump and pause buttons' places.
BmpImage TopBar(const CockpitPicture& p)
{
    // Only the 4-row strip and the boxed PAUSE label are drawn; the rest stays kKey2.
    BmpImage image = UiImage(p.width, p.height, kKey2);
    UiFill(image, 0, 0, p.width, 4, kPanel2);
    UiFill(image, 380, 4, 90, 30, kRim);
    UiFill(image, 381, 5, 88, 28, kPanel2);
    UiDrawText(image, 398, 12, "PAUSE", 0x40F8F8, 2);
    return image;
}

// The tube overlay over the view: the rim and two struts rising from the lower corners.
BmpImage Tubes2(const CockpitPicture& p)
{
    BmpImage image = UiImage(p.width, p.height, kKey2);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // rise counts rows up from the bottom edge (1 on the last row). Each strut is five
            // pixels wide, moves one pixel inward every four rows and stops 160 rows up. At rise
            // 100 the left strut covers x 23 to 27, and the right strut mirrors it.
            const int rise = p.height - y;
            const bool rim = x < 5 || x >= p.width - 5;
            const bool strut = (std::abs(x - rise / 4) < 3 || std::abs(p.width - 1 - x - rise / 4) < 3) && rise < 160;
            if (rim || strut) image.pixels[static_cast<size_t>(y) * p.width + x] = kTubeColour;
        }
    }
    return image;
}

// A ring of the colour around the picture's centre (radius in pixels, two pixels thick).
void Ring(BmpImage& image, int cx, int cy, int radius, uint32_t colour)
{
    // Scans the whole picture and sets each pixel whose squared distance from the centre lies
    // between (radius - 1)^2 and (radius + 1)^2.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            if (d2 >= (radius - 1) * (radius - 1) && d2 <= (radius + 1) * (radius + 1))
                image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
        }
}

// The radar's picture: a dark disc with two rings and a cross.
BmpImage RadarPicture(const CockpitPicture& p)
{
    BmpImage image = UiImage(p.width, p.height, kKey2);
    // For the 100 x 100 radar the centre is (50, 50) and the disc radius 49. The rings lie at 48
    // and 24, and the cross runs from 3 to 97 on each axis, all inside the disc.
    const int cx = p.width / 2, cy = p.height / 2, r = std::min(cx, cy) - 1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                image.pixels[static_cast<size_t>(y) * p.width + x] = 0x081820;
    Ring(image, cx, cy, r - 1, 0x30A060);
    Ring(image, cx, cy, r / 2, 0x206040);
    UiFill(image, cx, cy - r + 2, 1, 2 * r - 3, 0x206040);
    UiFill(image, cx - r + 2, cy, 2 * r - 3, 1, 0x206040);
    return image;
}

// The crosshatch: a cross with an open centre, one colour per phase, the weapons' sights
// (weapons.h): the laser's, the ion laser's, the seeker's searching, locking and
// locked, the rocket's.
BmpImage Crosshatch(const CockpitPicture& p)
{
    constexpr uint32_t colours[] = {0x40F840, 0x40F8F8, 0xF8F840, 0xF8A040, 0xF84040, 0xF8F8F8};
    // Phases stack vertically, one per sight; the colours repeat every six phases if the picture
    // has more.
    BmpImage image = UiImage(p.width, p.height * p.phases, kKey2);
    for (int phase = 0; phase < p.phases; ++phase) {
        const int top = phase * p.height, cx = p.width / 2, cy = top + p.height / 2;
        const uint32_t c = colours[phase % 6];
        // The arms stop short of the centre to leave it open. In a 32 x 32 phase the vertical arm
        // covers rows 0 to 11 and 21 to 31, and the horizontal arm covers the same columns.
        UiFill(image, cx, top, 1, p.height / 2 - 4, c);
        UiFill(image, cx, cy + 5, 1, p.height / 2 - 5, c);
        UiFill(image, 0, cy, p.width / 2 - 4, 1, c);
        UiFill(image, cx + 5, cy, p.width / 2 - 5, 1, c);
    }
    return image;
}

// The shield glow: a soft blue panel that the HUD fades by its alpha.
BmpImage Glow(const CockpitPicture& p)
{
    BmpImage image = UiImage(p.width, p.height, kKey2);
    const int cx = p.width / 2, cy = p.height / 2;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Offsets are scaled to percent of the half width and half height, so the test fills
            // an ellipse touching the picture's edges. For the 90 x 76 shield, cx is 45 and cy is
            // 38.
            const int dx = (x - cx) * 100 / cx, dy = (y - cy) * 100 / cy;
            if (dx * dx + dy * dy <= 100 * 100) image.pixels[static_cast<size_t>(y) * p.width + x] = kGlow;
        }
    return image;
}

// A frame-wide auto-aim mark: four corner brackets around the view's centre, the
// rest the key colour.
BmpImage AutoMark(const CockpitPicture& p, int half, uint32_t colour)
{
    BmpImage image = UiImage(p.width, p.height, kKey2);
    // Each corner of a square of half-size half around the centre gets a horizontal and a vertical
    // 2-pixel stroke, arm pixels long, pointing toward the centre. For the easy mark (480 x 96,
    // half 40, arm 20) the corners lie at x 200 and 280, rows 8 and 88.
    const int cx = p.width / 2, cy = p.height / 2, arm = half / 2;
    for (const int sx : {-1, 1})
        for (const int sy : {-1, 1}) {
            const int x = cx + sx * half, y = cy + sy * half;
            UiFill(image, sx < 0 ? x : x - arm + 1, y, arm, 2, colour);
            UiFill(image, x, sy < 0 ? y : y - arm + 1, 2, arm, colour);
        }
    return image;
}

// The mark over an unusable weapon: a red cross.
BmpImage DisabledMark(const CockpitPicture& p)
{
    BmpImage image = UiImage(p.width, p.height, kKey2);
    for (int i = 0; i < p.width; ++i) {
        // y follows the line from corner to corner, so each column gets a 2 x 2 dot on both
        // diagonals; in the 80 x 36 bay, column 79 lands on row 35.
        const int y = i * (p.height - 1) / (p.width - 1);
        UiFill(image, i, y, 2, 2, 0xF82020);
        UiFill(image, i, p.height - 1 - y, 2, 2, 0xF82020);
    }
    return image;
}

// A prefix test: rfind starting at position 0 can only match at the start.
bool IsMark(const std::string& key) { return key.rfind("crosshatchauto_", 0) == 0; }

}  // namespace

const std::vector<std::pair<std::string, std::string>>& HudHullTable()
{
    // Several ships and their S_ variants share a sprite path. Hud2Data writes each path once and
    // colours it by whether the path holds fed, pir or neither.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"Player_Merlin", "gfx/hud_fed/hull_fed1.spr"},     {"Player_Falcon", "gfx/hud_fed/hull_fed2.spr"},
        {"Player_Owl", "gfx/hud_fed/hull_fed3.spr"},        {"Player_Albatross", "gfx/hud_fed/hull_fed4.spr"},
        {"Player_Sloop", "gfx/hud/hull_pir1.spr"},          {"Player_Schooner", "gfx/hud/hull_pir2.spr"},
        {"Player_Brigantine", "gfx/hud/hull_pir3.spr"},     {"Player_Frigate", "gfx/hud/hull_pir4.spr"},
        {"Player_Scarab", "gfx/hud_wat/hull_watch1.spr"},   {"Player_DragonFly", "gfx/hud_wat/hull_watch2.spr"},
        {"S_Player_Merlin", "gfx/hud_fed/hull_fed1.spr"},   {"S_Player_Owl", "gfx/hud_fed/hull_fed3.spr"},
        {"S_Player_Sloop", "gfx/hud/hull_pir1.spr"},        {"S_Player_Brigantine", "gfx/hud/hull_pir3.spr"},
    };
    return table;
}

Cockpit2 SampleCockpit2()
{
    Cockpit2 c;
    Cockpit& l = c.layout;
    // Each entry reads key, x, y, width, height, phases. The crosshatch and both auto-aim marks
    // are centred on (240, 256): the easy mark spans rows 208 to 303 and the normal one rows 224
    // to 287.
    l.pictures = {
        {"cockpit", 0, kView2Rows, 480, 640 - kView2Rows, 1},
        {"tubes", 0, 0, 480, kView2Rows, 1},
        {"radar", 190, 408, 100, 100, 1},
        {"top", 0, 0, 480, 40, 1},
        {"TShield", 204, 526, 64, 5, 20},
        {"THull", 204, 534, 64, 5, 20},
        {"TSystem", 204, 542, 64, 5, 20},
        {"TopMsgFace", 8, 48, 40, 40, 3},
        {"AutoFire", 34, 608, 106, 28, 2},
        {"speed", 8, 520, 16, 84, 20},
        {"shield", 368, 538, 90, 76, 1},
        {"jumpbutton", 42, 0, 108, 32, 2},
        {"crosshatch", 224, 240, 32, 32, kSightPhases},
        {"ships", 160, 524, 36, 36, 6},
        {"crosshatchauto_easy_0", 0, 208, 480, 96, 1},
        {"crosshatchauto_easy_1", 0, 208, 480, 96, 1},
        {"crosshatchauto_normal_0", 0, 224, 480, 64, 1},
        {"crosshatchauto_normal_1", 0, 224, 480, 64, 1},
    };
    l.topMsgX = 54;
    l.topMsgY = 56;
    // Read as left, top, right, bottom; RefuseCockpit2 requires right > left and bottom > top.
    const int area[4] = {40, 80, 440, 480};
    std::copy(std::begin(area), std::end(area), l.area);
    // WeaponPos holds six numbers per bay. The loop places the four LEDs 22 pixels apart, at x 56,
    // 78, 100 and 122 on row 588. The icon and count positions below are set only in the first
    // group of six.
    for (int bay = 0; bay < 4; ++bay) {
        l.weaponPos[6 * bay] = 56 + 22 * bay;  // the bay's LED
        l.weaponPos[6 * bay + 1] = 588;
    }
    l.weaponPos[2] = 56;  // the weapon icon
    l.weaponPos[3] = 530;
    l.weaponPos[4] = 110;  // the ammunition count
    l.weaponPos[5] = 570;
    const int text[8] = {255, 562, 345, 590, 0, 0, 204, 600};
    std::copy(std::begin(text), std::end(text), l.textPos);
    l.msgX = 10;
    l.msgY = 100;
    l.weaponIconPhases = 8;
    l.ledPhases = 4;
    c.topMsgFrame = 1;
    // The hull entry is written as a position only. Its pictures are the per-ship sprites from
    // HudHullTable, all drawn at this 140 x 10 size with 20 phases.
    c.hull = {"hull", 204, 616, 140, 10, 20};
    c.disabledBay = {"DisabledBay", 56, 530, 80, 36, 1};
    return c;
}

const std::vector<std::string>& Hud2LoadedKeys()
{
    // The keys the HUD loads; RefuseCockpit2 requires each to be a picture in the layout unless
    // Cockpit2Text writes it separately.
    static const std::vector<std::string> keys = {
        "HudFont",    "radar",      "top",   "TShield", "TSystem", "THull", "TopMsgFace", "TopMsgFont", "AutoFire",
        "speed",      "shield",     "jumpbutton", "crosshatch", "crosshatchauto_easy_0", "crosshatchauto_easy_1",
        "crosshatchauto_normal_0", "crosshatchauto_normal_1", "hull", "ships", "WeaponIcon", "DisabledBay",
        "WeaponLed"};
    return keys;
}

std::string RefuseCockpit2(const Cockpit2& c)
{
    // Keys that Cockpit2Text writes outside the picture list, so the first loop does not look them
    // up.
    const std::vector<std::string> given = {"HudFont", "TopMsgFont", "hull", "WeaponIcon", "DisabledBay", "WeaponLed"};
    for (const std::string& key : Hud2LoadedKeys()) {
        if (std::find(given.begin(), given.end(), key) != given.end()) continue;
        if (!FindPicture(c.layout, key)) return "the cockpit has no " + key + ", which the HUD loads";
    }
    // The pointers below are used without a null test. Every key looked up (the bars, crosshatch
    // and radar) is in Hud2LoadedKeys, so the first loop has already returned if one is missing.
    // These checks must stay after that loop.
    for (const char* bar : {"speed", "TShield", "THull", "TSystem"}) {
        const CockpitPicture* p = FindPicture(c.layout, bar);
        if (p->phases < 2) return std::string("the ") + bar + " bar needs two phases or more";
    }
    if (c.hull.phases < 2) return "the hull gauge needs two phases or more";
    if (c.layout.ledPhases < 4) return "the weapon LED needs one phase per bay (4)";
    // The HUD sets the sight's phase from the current weapon (and a seeker's lock): a
    // phase the picture lacks leaves the sight as it was.
    int sights = 0;
    const WeaponSystem weapons = SampleWeaponSystem();
    // The needed phase count is the highest sight phase of any laser or missile, a seeker's
    // locking and locked phases included, plus one.
    for (const LaserUnit& l : weapons.lasers) sights = std::max(sights, l.hudPhase + 1);
    for (const MissileUnit& m : weapons.missiles)
        sights = std::max({sights, m.hudPhase + 1, m.hudPhaseLocking + 1, m.hudPhaseLocked + 1});
    if (FindPicture(c.layout, "crosshatch")->phases < sights)
        return "the crosshatch needs a phase for every sight of the weapon system (" + Number(sights) + ")";
    const CockpitPicture* radar = FindPicture(c.layout, "radar");
    // The radar must fit within x 0 to 480 and rows 0 to kView2Rows; the sample's 190 to 290 and
    // 408 to 508 satisfy this.
    if (radar->x < 0 || radar->y < 0 || radar->x + radar->width > 480 || radar->y + radar->height > kView2Rows)
        return "the radar picture leaves the view (rows 0 to " + Number(kView2Rows - 1) + "), where the radar draws";
    // The overlays written as plain bitmaps must start at x 0, span 480 pixels and end inside the
    // view; tubes, at kView2Rows tall, fills it exactly.
    for (const CockpitPicture& p : c.layout.pictures)
        if ((IsMark(p.key) || p.key == "tubes") && (p.x != 0 || p.width != 480 || p.y + p.height > kView2Rows))
            return "the overlay " + p.key + " must be frame-wide and lie in the view";
    if (c.layout.area[2] <= c.layout.area[0] || c.layout.area[3] <= c.layout.area[1])
        return "the stylus control area is empty";
    const CockpitPicture* tubes = FindPicture(c.layout, "tubes");
    // tubes is not in Hud2LoadedKeys, hence the null test. When it is present, the box is checked
    // against the overlay as Tubes2 draws it, with lines as tall as a top-font phase.
    return tubes ? RefuseTopMessageBox(c.layout, Tubes2(*tubes), kHud2GlyphRows + kTopMsgLeading) : std::string();
}

std::string Cockpit2Text(const Cockpit2& c)
{
    const Cockpit& l = c.layout;
    // The two font entries come first, then one key per picture in layout order, holding x, y and
    // the file path.
    IniSection gfx{"gfx", {{"HudFont", {IniText(kHud2Font)}}, {"TopMsgFont", {IniText(kHud2TopFont)}}}};
    for (const CockpitPicture& p : l.pictures) {
        const std::string file = std::string(kCockpit2Dir) + p.key + (IsMark(p.key) || p.key == "tubes" ? ".bmp" : ".spr");
        gfx.keys.push_back({p.key, {Number(p.x), Number(p.y), IniText(file)}});
    }
    gfx.keys.push_back({"hull", {Number(c.hull.x), Number(c.hull.y)}});
    gfx.keys.push_back({"DisabledBay", {Number(c.disabledBay.x), Number(c.disabledBay.y),
                                        IniText(std::string(kCockpit2Dir) + "disabledbay.spr")}});
    gfx.keys.push_back({"TopMsgFrame", {Number(c.topMsgFrame)}});
    gfx.keys.push_back({"TopMsgPos", {Number(l.topMsgX), Number(l.topMsgY)}});
    gfx.keys.push_back(
        {"StylusControlArea", {Number(l.area[0]), Number(l.area[1]), Number(l.area[2]), Number(l.area[3])}});
    // WeaponPos and TextPos are each written flat, in array order, as a single key.
    IniKey weaponPos{"WeaponPos", {}}, textPos{"TextPos", {}};
    for (int v : l.weaponPos) weaponPos.values.push_back(Number(v));
    for (int v : l.textPos) textPos.values.push_back(Number(v));
    gfx.keys.push_back(weaponPos);
    gfx.keys.push_back(textPos);
    gfx.keys.push_back({"MsgPos", {Number(l.msgX), Number(l.msgY)}});
    gfx.keys.push_back({"WeaponIcon", {IniText(std::string(kCockpit2Dir) + "weaponicon.spr")}});
    gfx.keys.push_back({"WeaponLed", {IniText(std::string(kCockpit2Dir) + "weaponled.spr")}});
    return WriteIni({gfx});
}

DataSet Hud2Data()
{
    const Cockpit2 cockpit = SampleCockpit2();
    const std::string why = RefuseCockpit2(cockpit);
    if (!why.empty()) throw std::invalid_argument(std::string(kCockpitFile) + ": " + why);

    DataSet files;
    files[kCockpitFile] = Cockpit2Text(cockpit);
    for (const CockpitPicture& p : cockpit.layout.pictures) {
        const std::string base = std::string(kCockpit2Dir) + p.key;
        if (IsMark(p.key)) {
            const bool easy = p.key.find("easy") != std::string::npos;
            const bool inSight = p.key.back() == '1';
            // The key picks size and colour: easy gives half 40, otherwise 26, so the brackets fit
            // the 96 and 64 rows, and a trailing 1 selects the in-sight colour.
            files[base + ".bmp"] = WriteBmp(AutoMark(p, easy ? 40 : 26, inSight ? kMarkIn : kMarkOut));
            continue;
        }
        if (p.key == "tubes") {
            files[base + ".bmp"] = WriteBmp(Tubes2(p));
            continue;
        }
        // Keys without their own drawer get generic phases: kHudText when there are several
        // phases, dark blue for a single one.
        const BmpImage image = p.key == "cockpit"      ? Panel2(p)
                               : p.key == "top"        ? TopBar(p)
                               : p.key == "radar"      ? RadarPicture(p)
                               : p.key == "crosshatch" ? Crosshatch(p)
                               : p.key == "shield"     ? Glow(p)
                               : p.key == "TopMsgFace" ? FacePhases(p)
                                                       : PicturePhases(p, p.phases > 1 ? kHudText : 0x305878);
        files[base + ".bmp"] = WriteBmp(image);
        const std::string flags = p.key == "shield" ? "TRANS_COLOR | ALPHA_LAYER" : "TRANS_COLOR";
        // The phase height is 0 for single-phase pictures and the picture height otherwise; only
        // the shield gets ALPHA_LAYER, for the glow's fading.
        files[base + ".spr"] = SpriteText(base + ".bmp", p.phases > 1 ? p.height : 0, flags);
    }

    // The icon and LED are sized here rather than in the layout: 80 x 36 with weaponIconPhases and
    // 14 x 8 with ledPhases, each a stacked strip cut at its height.
    const CockpitPicture icon{"weaponicon", 0, 0, 80, 36, cockpit.layout.weaponIconPhases};
    const CockpitPicture led{"weaponled", 0, 0, 14, 8, cockpit.layout.ledPhases};
    for (const auto& [p, colour] : {std::pair{icon, 0xF8F840u}, std::pair{led, 0x40F840u}}) {
        const std::string base = std::string(kCockpit2Dir) + p.key;
        files[base + ".bmp"] = WriteBmp(PicturePhases(p, colour));
        files[base + ".spr"] = SpriteText(base + ".bmp", p.height, "TRANS_COLOR");
    }
    files[std::string(kCockpit2Dir) + "disabledbay.bmp"] = WriteBmp(DisabledMark(cockpit.disabledBay));
    files[std::string(kCockpit2Dir) + "disabledbay.spr"] =
        SpriteText(std::string(kCockpit2Dir) + "disabledbay.bmp", 0, "TRANS_COLOR");

    // Two 40 x 40 phases, the size of TopMsgFace: a grey 2-pixel border and a cyan one.
    const CockpitPicture frame{"faceframe", 0, 0, 40, 40, 2};
    BmpImage frameImage = UiImage(frame.width, frame.height * frame.phases, kKey2);
    for (int phase = 0; phase < frame.phases; ++phase) {
        const int top = phase * frame.height;
        const uint32_t colour = phase == 0 ? kRim : 0x40F8F8;
        UiFill(frameImage, 0, top, frame.width, 2, colour);
        UiFill(frameImage, 0, top + frame.height - 2, frame.width, 2, colour);
        UiFill(frameImage, 0, top, 2, frame.height, colour);
        UiFill(frameImage, frame.width - 2, top, 2, frame.height, colour);
    }
    files["gfx/pilotfaceframe.bmp"] = WriteBmp(frameImage);
    files[kFaceFrame] = SpriteText("gfx/pilotfaceframe.bmp", frame.height, "TRANS_COLOR");

    for (const auto& [ship, sprite] : HudHullTable()) {
        // Ships sharing a sprite path reuse the file already written, so each path is drawn once.
        if (files.count(sprite)) continue;
        const uint32_t colour = kHullColours[sprite.find("fed") != std::string::npos   ? 0
                                             : sprite.find("pir") != std::string::npos ? 1
                                                                                       : 2];
        const std::string bitmap = sprite.substr(0, sprite.size() - 4) + ".bmp";
        files[bitmap] = WriteBmp(PicturePhases(cockpit.hull, colour));
        files[sprite] = SpriteText(bitmap, cockpit.hull.height, "TRANS_COLOR");
    }

    const std::string font = std::string("fonts/") + kHud2Font;
    // Both fonts read this one character list, so their glyph strips must keep its order.
    files[font + ".txt"] = kHud2FontChars;
    for (const auto& [name, leading] : {std::pair{kHud2Font, 0}, std::pair{kHud2TopFont, kTopMsgLeading}}) {
        const std::string base = std::string("fonts/") + name;
        files[base + ".fnt"] =
            WriteFnt({.chars = font + ".txt", .sprite = base + ".spr", .mode = "MAGENTA", .charDist = 2});
        // The top font adds leading blank rows after each glyph, and its sprite's phase height
        // grows by the same amount, matching the line height RefuseCockpit2 checked.
        files[base + ".bmp"] = UiGlyphStripFor(kHud2FontChars, kHudText, kHudText, leading);
        files[base + ".spr"] = SpriteText(base + ".bmp", kHud2GlyphRows + leading, "TRANS_COLOR");
    }
    return files;
}

}  // namespace dmtools
