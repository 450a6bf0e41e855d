/*
 * Builds the dock's files into one DataSet: the [SHIPSELECT] layout from a DockLayout, a backdrop
 * whose button plates are drawn at the same rectangles, and sprite pictures, each paired with an
 * .spr that names it. In each .spr, stripes is the height of one phase in pixels. For example, the
 * 160-pixel weapons picture with stripes 40 holds four phases. DockShipTemplates refuses ships
 * missing a dock key, and DockData runs every ship of the sample campaign's missions through
 * RefuseDockShip, which follows template bases through SetsKey.
 */
#include "tools/sampledata/dock.h"

#include "tools/bmpwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/ui.h"
#include "tools/sampledata/weapons.h"
#include "tools/sprwriter.h"

#include <cctype>
#include <stdexcept>

namespace dmtools {

namespace {

// Fills whatever a sprite picture leaves undrawn; Spr gives sprites the TRANS_COLOR flag unless
// told otherwise.
constexpr uint32_t kKey = 0xFF00FF;
constexpr int kWipeWidth = 37;
// Used both as the panel pictures' height and as their stripes, so each of them is a single phase.
constexpr int kPanelHeight = 110;
// The weapon icons: one phase per icon of the sample weapon system (0 to 3).
constexpr uint32_t kIcon[4] = {0xF84020, 0x20A0F8, 0xF8C000, 0x40E040};

// The default flags are overridden only for the opaque backdrop ("0") and the info screen
// ("TRANS_COLOR | ALPHA_LAYER").
std::string Spr(const std::string& bmp, int stripes, const std::string& flags = "TRANS_COLOR")
{
    return WriteSpr({.bmp = bmp, .defFlags = flags, .stripes = stripes});
}

// The frame colour fills the whole picture, then the inside is inset 2 pixels on every side: a
// 37x110 box keeps a 33x106 inside.
std::string Box(int w, int h, uint32_t frame, uint32_t inside)
{
    BmpImage image = UiImage(w, h, frame);
    UiFill(image, 2, 2, w - 4, h - 4, inside);
    return WriteBmp(image);
}

// The backdrop: dark steel, the dark screen of the ship's texts at (0, 157) and the buttons' plates.
std::string Backdrop(const DockLayout& l)
{
    BmpImage image = UiImage(480, 272, 0x101820);
    // 136x76 at (0, 157), the same size as ss_bckgr_on; the Info texts of the layout file fall
    // inside it.
    UiFill(image, 0, 157, 136, 76, 0x18283C);
    const std::pair<DockRect, const char*> buttons[] = {
        {l.decShip, "PREV"}, {l.incShip, "NEXT"}, {l.changeWp, "WEAPONS"}, {l.launch, "LAUNCH"}, {l.back, "BACK"}};
    for (const auto& [r, label] : buttons) {
        // Rectangles are inclusive, so this plate runs from left+1 to right-1 and top+1 to
        // bottom-1: decShip (0-59) gets a plate on x 1-58.
        UiFill(image, r.left + 1, r.top + 1, r.right - r.left - 1, r.bottom - r.top - 1, 0x80A0C0);
        // The inner face starts 2 pixels further in and stops 2 pixels earlier: decShip's face
        // covers x 3-56.
        UiFill(image, r.left + 3, r.top + 3, r.right - r.left - 5, r.bottom - r.top - 5, 0x284870);
        HomeDrawText(image, r.left + 8, r.top + 11, label, 0xF8E040);
    }
    return WriteBmp(image);
}

// The weapon panel's face: transparent but for the box on the right, at screen x 330-470.
std::string PanelFace()
{
    // As wide as the frame, so the box's place in the picture is its place on screen once the
    // layer is opened.
    BmpImage image = UiImage(480, kPanelHeight, kKey);
    UiFill(image, 330, 0, 140, kPanelHeight, 0xC0C0C0);
    UiFill(image, 332, 2, 136, kPanelHeight - 4, 0x203048);
    return WriteBmp(image);
}

// One phase per icon: a block of the weapon's colour over the name of the unit that
// shows it (the weapon system's units by their icon number).
std::string Icons()
{
    // Indexed by icon number; a number with no unit leaves its label empty.
    std::string names[4];
    const WeaponSystem system = SampleWeaponSystem();
    for (const LaserUnit& l : system.lasers)
        if (l.icon >= 0 && l.icon < 4) names[l.icon] = l.name;
    // Missiles are read after lasers, so a missile sharing a laser's icon number gives its name to
    // that icon.
    for (const MissileUnit& m : system.missiles)
        if (m.icon >= 0 && m.icon < 4) names[m.icon] = m.name;
    BmpImage image = UiImage(64, 40 * 4, kKey);
    for (int p = 0; p < 4; ++p) {
        UiFill(image, 0, p * 40, 64, 40, 0xE0E0E0);
        UiFill(image, 2, p * 40 + 2, 60, 36, 0x101010);
        // The block narrows and shifts with the phase (p 0: x 8, width 40; p 3: x 26, width 22).
        UiFill(image, 8 + p * 6, p * 40 + 6, 40 - p * 6, 14, kIcon[p]);
        std::string label = names[p];
        // Casting to unsigned char keeps std::toupper defined for characters above 127.
        for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        HomeDrawSmallText(image, 6, p * 40 + 26, label, 0xF8F8F8);
    }
    return WriteBmp(image);
}

// Three cells named by their bay; the phase's cell is lit.
std::string BayMarker()
{
    // Three phases 20 pixels high, each holding all three 32-pixel cells at a 34-pixel pitch (the
    // last ends at x 100); phase p lights cell p, that is bay p+1.
    BmpImage image = UiImage(100, 20 * 3, kKey);
    for (int p = 0; p < 3; ++p)
        for (int c = 0; c < 3; ++c) {
            // Green only when the cell is the phase's; the label takes the opposite contrast.
            UiFill(image, c * 34, p * 20, 32, 20, c == p ? 0x40F840 : 0x406040);
            HomeDrawSmallText(image, c * 34 + 5, p * 20 + 8, "BAY " + std::to_string(c + 1),
                              c == p ? 0x102010 : 0xC0E0C0);
        }
    return WriteBmp(image);
}

std::string ArmPhases()
{
    // Two 36x36 phases stacked: amber first, then grey.
    BmpImage image = UiImage(36, 36 * 2, kKey);
    UiFill(image, 0, 0, 36, 36, 0xF8C000);
    UiFill(image, 0, 36, 36, 36, 0x606060);
    return WriteBmp(image);
}

// Writes the four edges in the order left, top, right, bottom, as the layout file's header line
// says.
IniKey RectKey(const char* name, const DockRect& r)
{
    return {name, {IniNumber(r.left), IniNumber(r.top), IniNumber(r.right), IniNumber(r.bottom)}};
}

// The picture file, then x, y and z.
IniKey SpriteKey(const char* name, const std::string& file, int x, int y, int z)
{
    return {name, {IniText(file), IniNumber(x), IniNumber(y), IniNumber(z)}};
}

}  // namespace

// One section, keys in this order. The Info rows sit 16 apart (163, 179, 195, 211). The wipes and
// weaponinfo start at x 480 with the layout's panel y.
std::string DockLayoutFile(const DockLayout& l)
{
    IniSection s{"SHIPSELECT",
                 {
                     RectKey("DecShip", l.decShip),
                     RectKey("IncShip", l.incShip),
                     RectKey("W1", l.w[0]),
                     RectKey("W2", l.w[1]),
                     RectKey("W3", l.w[2]),
                     RectKey("WChange", l.wChange),
                     RectKey("Back", l.back),
                     RectKey("Launch", l.launch),
                     RectKey("ChangeWp", l.changeWp),
                     {"WS_X", {IniNumber(l.wsX)}},
                     {"WS_Y", {IniNumber(l.wsY)}},
                     {"WC_X", {IniNumber(l.wcX)}},
                     {"WC_Y", {IniNumber(l.wcY)}},
                     {"MN_X", {IniNumber(l.mnX)}},
                     {"MN_Y", {IniNumber(l.mnY)}},
                     {"ShipName", {IniNumber(240), IniNumber(26)}},
                     {"InfoName", {IniNumber(76), IniNumber(163)}},
                     {"InfoSpeed", {IniNumber(76), IniNumber(179)}},
                     {"InfoSize", {IniNumber(76), IniNumber(195)}},
                     {"InfoManueverability", {IniNumber(76), IniNumber(211)}},
                     {"InfoTexts", {IniNumber(6), IniNumber(163), IniNumber(16)}},
                     {"ShipsY", {IniNumber(l.shipsY)}},
                     {"ShipsZ", {IniNumber(l.shipsZ)}},
                     SpriteKey("takaroful", "gfx/dock/pirate/takaroful.spr", 0, 236, 10),
                     SpriteKey("info_arm", "gfx/dock/pirate/info_arm.spr", 4, 118, 20),
                     SpriteKey("wipe_test", "gfx/dock/pirate/wipe_test.spr", 0, 0, 1),
                     SpriteKey("wipe_left", "gfx/dock/pirate/wipe_left.spr", 480, l.panelY, 1),
                     SpriteKey("wipe_right", "gfx/dock/pirate/wipe_right.spr", 480, l.panelY, 1),
                     {"weaponinfo", {IniNumber(480), IniNumber(l.panelY)}},
                 }};
    // The comment line comes before the section; WriteIni produces the rest.
    return "; The dock's layout: button rectangles (left, top, right, bottom), positions and sprites.\n" +
           WriteIni({s});
}

std::string DockShipTemplates(const std::vector<DockShip>& ships)
{
    std::vector<IniSection> sections;
    for (const DockShip& ship : ships) {
        // Stops at the first missing key, so a ship lacking several keys is reported only for the
        // first one checked.
        auto refuse = [&](const std::string& key) {
            throw std::runtime_error("missions/ships.ini: the ship " + ship.section + " has no " + key +
                                     ", which the dock shows");
        };
        if (ship.descName.empty()) refuse("DescName");
        // Names the first missing description: three descriptions refuse "Description4".
        if (ship.descriptions.size() != 4) refuse("Description" + std::to_string(ship.descriptions.size() + 1));
        // DockShip's fields default to -1, which marks the key as absent; any negative value is
        // refused.
        if (ship.missileCapacity < 0) refuse("MissileCapacity");
        if (ship.hasSecondaryBay < 0) refuse("HasSecondaryWeaponBay");
        IniSection s{ship.section, {}};
        s.keys.push_back({"Class", {IniText(ship.className)}});
        // The same model for each of the three levels, each followed by a real (40, 120, 400),
        // then the numbers 0 and 1.
        s.keys.push_back({"Model", {IniText(ship.model), IniReal(40.0), IniText(ship.model), IniReal(120.0),
                                    IniText(ship.model), IniReal(400.0), IniNumber(0), IniNumber(1)}});
        // Name and DescName both carry descName.
        s.keys.push_back({"Name", {IniText(ship.descName)}});
        s.keys.push_back({"DescName", {IniText(ship.descName)}});
        for (int i = 0; i < 4; ++i)
            s.keys.push_back({"Description" + std::to_string(i + 1), {IniText(ship.descriptions[static_cast<size_t>(i)])}});
        s.keys.push_back({"MissileCapacity", {IniNumber(ship.missileCapacity)}});
        s.keys.push_back({"HasSecondaryWeaponBay", {IniNumber(ship.hasSecondaryBay)}});
        // Cockpit is optional: written only when set.
        if (!ship.cockpit.empty()) s.keys.push_back({"Cockpit", {IniText(ship.cockpit)}});
        sections.push_back(s);
    }
    return "; The ships the dock offers (SelectableShips): the texts and bays it shows.\n" + WriteIni(sections);
}

namespace {

// The keys the dock reads of a ship.
const char* const kDockKeys[] = {"DescName",     "Description1",    "Description2",         "Description3",
                                 "Description4", "MissileCapacity", "HasSecondaryWeaponBay"};

// Checks the named template's own keys first, then its bases left to right; the first base that
// sets or inherits the key wins. Only the first template with that name is searched, and an
// unknown name sets nothing.
bool SetsKey(const std::vector<MissionTemplate>& templates, const std::string& name, const std::string& key, int depth)
{
    // Each step into a base adds one to depth, so a cycle (A based on B, B based on A) stops once
    // depth passes the number of templates, instead of recursing without end.
    if (depth > static_cast<int>(templates.size())) return false;  // a ring of bases sets nothing
    for (const MissionTemplate& t : templates) {
        if (t.name != name) continue;
        for (const IniKey& k : t.keys)
            if (k.name == key) return true;
        for (const std::string& base : t.bases)
            if (SetsKey(templates, base, key, depth + 1)) return true;
        return false;
    }
    return false;
}

}  // namespace

// Checks kDockKeys in their listed order and reports only the first key neither set nor inherited.
std::string RefuseDockShip(const std::vector<MissionTemplate>& templates, const std::string& ship)
{
    for (const char* key : kDockKeys)
        if (!SetsKey(templates, ship, key, 0)) return "the ship " + ship + " has no " + key + ", which the dock shows";
    return "";
}

std::vector<DockShip> SampleDockShips()
{
    // Fields in DockShip's order. Corsair has a secondary bay (1) and Hauler has none (0); neither
    // has a cockpit, so no Cockpit key is written.
    return {
        {"Corsair", "ZVPlayer", "sample/drone_0.g3d", "CORSAIR", {"80", "120", "SMALL", "HIGH"}, 12, 1, ""},
        {"Hauler", "ZVPlayer", "sample/drone_1.g3d", "HAULER", {"140", "70", "LARGE", "LOW"}, 8, 0, ""},
    };
}

DataSet DockData()
{
    // The default layout, so the files agree with any DockLayout built elsewhere with defaults.
    const DockLayout l;
    const std::string d = "gfx/dock/pirate/";
    // dock_bg's stripes equal its 272-pixel height, making it one phase, and its flags "0" leave
    // it opaque.
    DataSet set = {
        {d + "shipselect.ini", DockLayoutFile(l)},
        {"gfx/dock/dock_bg.bmp", Backdrop(l)},
        {"gfx/dock/dock_bg.spr", Spr("gfx/dock/dock_bg.bmp", 272, "0")},
        {d + "takaroful.bmp", Box(480, 4, 0x80A0C0, 0x80A0C0)},
        {d + "takaroful.spr", Spr(d + "takaroful.bmp", 4)},
        {d + "info_arm.bmp", ArmPhases()},
        {d + "info_arm.spr", Spr(d + "info_arm.bmp", 36)},
        {d + "wipe_test.bmp", PanelFace()},
        {d + "wipe_test.spr", Spr(d + "wipe_test.bmp", kPanelHeight)},
        {d + "wipe_left.bmp", Box(kWipeWidth, kPanelHeight, 0xF8F8F8, 0x80C0F8)},
        {d + "wipe_left.spr", Spr(d + "wipe_left.bmp", kPanelHeight)},
        {d + "wipe_right.bmp", Box(kWipeWidth, kPanelHeight, 0xF8F8F8, 0xF8A040)},
        {d + "wipe_right.spr", Spr(d + "wipe_right.bmp", kPanelHeight)},
        {d + "weapons.bmp", Icons()},
        {d + "weapons.spr", Spr(d + "weapons.bmp", 40)},
        {d + "bay_checkbox.bmp", BayMarker()},
        {d + "bay_checkbox.spr", Spr(d + "bay_checkbox.bmp", 20)},
        {d + "topslide.bmp", Box(480, 16, 0x80A0C0, 0x203048)},
        {d + "topslide.spr", Spr(d + "topslide.bmp", 16)},
        {d + "ss_bckgr_on.bmp", Box(136, 76, 0x40F8F8, 0x106060)},
        {d + "ss_bckgr_on.spr", Spr(d + "ss_bckgr_on.bmp", 76, "TRANS_COLOR | ALPHA_LAYER")},
    };
    // The check runs after the files are built; a refusal throws, naming the mission's file, and
    // no DataSet is returned.
    const std::vector<MissionTemplate> templates = SampleMissionTemplates();
    for (const CampaignMission& mission : SampleCampaignMissions()) {
        for (const std::string& ship : mission.ships) {
            const std::string why = RefuseDockShip(templates, ship);
            if (!why.empty()) throw std::runtime_error(mission.file + ": " + why);
        }
    }
    return set;
}

}  // namespace dmtools
