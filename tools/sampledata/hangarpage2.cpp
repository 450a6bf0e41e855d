/*
 * Builds the second game's hangar page data: a statistic slider, weapon icons, a striped filter,
 * the title picture, the [HANGAR] layout and the weapon phase ini. The weapon phase rows also set
 * the weapon picture's height, so each row has its own phase. The file also ties hangar ships into
 * a campaign mission. AddHangarShips checks each ship against the HUD's hull table and the
 * mission's selectable units, then records the ship names and per-ship sections.
 * HangarShipTemplates copies the Model key from the sample Hull template into one template per
 * ship.
 */
#include "tools/sampledata/hangarpage2.h"

#include "tools/bmpwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/hud2.h"
#include "tools/sampledata/menupages2.h"
#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/ui.h"

#include <algorithm>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr uint32_t kKey = 0xFF00FF;
// The slider's phases are stacked vertically, so the bitmap is 100 x 320 and its sprite is cut
// every 10 rows.
constexpr int kSliderW = 100, kSliderH = 10, kSliderPhases = 32;
constexpr int kIcon = 32;

// Phase k: k of 31 parts filled, in a frame.
std::string Slider()
{
    BmpImage image = UiImage(kSliderW, kSliderH * kSliderPhases, 0x101820);
    for (int k = 0; k < kSliderPhases; ++k) {
        const int top = k * kSliderH;
        UiFill(image, 0, top, kSliderW, 1, 0x80B0F0);
        UiFill(image, 0, top + kSliderH - 1, kSliderW, 1, 0x80B0F0);
        // The fill width is (98 * k) / 31 with integer division: k = 0 gives 0, k = 15 gives 47
        // and k = 31 gives the full 98.
        UiFill(image, 1, top + 2, (kSliderW - 2) * k / (kSliderPhases - 1), kSliderH - 4, 0xF8E040);
    }
    return WriteBmp(image);
}

// One icon per unit: a beam for the lasers, a dart for the missiles.
std::string Weapons(int count)
{
    BmpImage image = UiImage(kIcon, kIcon * count, kKey);
    for (int p = 0; p < count; ++p) {
        const int top = p * kIcon;
        UiFill(image, 0, top, kIcon, 1, 0x80B0F0);
        UiFill(image, 0, top + kIcon - 1, kIcon, 1, 0x80B0F0);
        // Phases 0 and 1 are beams (red, then cyan). Later phases are darts: phase 2 has a light
        // grey body, others orange, each with a yellow tip at columns 24 to 27.
        if (p < 2) {
            UiFill(image, 4, top + 14, 24, 4, p ? 0x40F0F0 : 0xF04040);
        } else {
            UiFill(image, 8, top + 13, 16, 6, p == 2 ? 0xE0E0E0 : 0xF0A040);
            UiFill(image, 24, top + 14, 4, 4, 0xF8E040);
        }
    }
    return WriteBmp(image);
}

// A band over the top of the page; the first tick moves it off the screen.
std::string Filter()
{
    // A 480 x 64 band on the colour key, with one dark line every 4 rows (16 lines).
    BmpImage image = UiImage(480, 64, kKey);
    for (int y = 0; y < 64; y += 4) UiFill(image, 0, y, 480, 1, 0x203040);
    return WriteBmp(image);
}

}  // namespace

LayoutSection HangarLayoutKeys()
{
    LayoutSection keys = SampleHangarLayout();
    // Keeps the sample's key names and order, so the key list cannot drift from the sample; only
    // the values are zeroed.
    for (auto& key : keys.second) key.second = 0;
    return keys;
}

LayoutSection SampleHangarLayout()
{
    // The rows lie a whole number of bar steps apart: the gliding bar comes to rest on a row.
    // The frame's running letters stand beside the title band and above the first row's bar.
    LayoutSection section{"HANGAR",
                          {{"hangar_sel_dy", 4},
                           {"hangar_arrow_x", 14},
                           {"hangar_butt_x", 40},
                           {"hangar_butt_y", 100},
                           {"hangar_butt_dy", 32},
                           {"hangar_mini_x", 330},
                           {"hangar_mini_y", 20},
                           {"hangar_mini_sx", 140},
                           {"hangar_mini_sy", 72},
                           {"hangar_3dcenter_x", 0},
                           {"hangar_3dcenter_y", 0x3000},
                           {"hangar_3dcenter_z", 0x140000}}};
    // Each statistic gets four keys and sits 28 rows below the one before. Speed's text is at y
    // 420 and laser's at 532, with each bar 2 rows below its text.
    const char* const stats[] = {"speed", "handling", "hull", "shield", "laser"};
    for (int s = 0; s < 5; ++s) {
        const std::string name = std::string("hangar_") + stats[s];
        section.second.push_back({name + "_text_x", 40});
        section.second.push_back({name + "_text_y", 420 + 28 * s});
        section.second.push_back({name + "_x", 140});
        section.second.push_back({name + "_y", 422 + 28 * s});
    }
    // Three bays 50 rows apart, so bay 3's keys start at y 520. Within a bay, the picture is 14
    // rows and the text 24 rows below the bay's y.
    for (int b = 0; b < 3; ++b) {
        const std::string name = "hangar_bay" + std::to_string(b + 1);
        section.second.push_back({name + "_x", 280});
        section.second.push_back({name + "_y", 420 + 50 * b});
        section.second.push_back({name + "_pic_x", 280});
        section.second.push_back({name + "_pic_y", 434 + 50 * b});
        section.second.push_back({name + "_text_x", 320});
        section.second.push_back({name + "_text_y", 444 + 50 * b});
    }
    return section;
}

std::string WeaponPhaseFile(const std::vector<std::pair<std::string, int>>& rows)
{
    IniSection section{"WEAPONPHASE", {}};
    // One "weapon" key per row, in the given order, with the unit as text and the phase as a
    // number.
    for (const auto& [unit, phase] : rows) section.keys.push_back({"weapon", {IniText(unit), IniNumber(phase)}});
    return WriteIni({section});
}

namespace {

// The Model key's values: three model names with their distances, the draw mode, the
// collision level.
constexpr size_t kModelDrawMode = 6;

}  // namespace

std::vector<std::pair<std::string, int>> SampleWeaponPhases()
{
    // Phases 0 to 3 match the four icons Weapons draws when it is given these rows' count.
    return {{"lasergun", 0}, {"ionlaser", 1}, {"seeker", 2}, {"rocket", 3}};
}

DataSet HangarPageData()
{
    // The row count sets both the weapon strip's height and the ini's rows, so every phase listed
    // has a picture.
    const auto phases = SampleWeaponPhases();
    return {
        {"ui/tit_hang.bmp", MenuTitlePicture("HANGAR", 0x0C1810)},
        {"ui/hangarfilter.bmp", Filter()},
        {"ui/hangarfilter.spr", MenuSprite("ui/hangarfilter.bmp", "TRANS_COLOR")},
        {"ui/shipslider.bmp", Slider()},
        {"ui/shipslider.spr", MenuSprite("ui/shipslider.bmp", "", kSliderH)},
        {"ui/weapons.bmp", Weapons(static_cast<int>(phases.size()))},
        {"ui/weapons.spr", MenuSprite("ui/weapons.bmp", "TRANS_COLOR", kIcon)},
        {"ui/weaponphase.ini", WeaponPhaseFile(phases)},
        {"sounds/menus/menushipselect.wav", MenuTone(7)},
    };
}

const std::vector<std::string>& HudHullShips()
{
    // Built once on first call, from the first element of each HudHullTable row, in table order.
    static const std::vector<std::string> ships = [] {
        std::vector<std::string> names;
        for (const auto& row : HudHullTable()) names.push_back(row.first);
        return names;
    }();
    return ships;
}

std::vector<HangarShip> SampleHangarShips()
{
    return {
        {"S_Player_Owl", 1, {1, 3, 4}, 6600, 9000, 30, 1500, 0.1},
        {"Player_Sloop", 1, {2, 4, 4}, 4800, 7000, 26, 800, 0.14},
        {"Player_Owl", 2, {1, 2, 3}, 10000, 12000, 32, 2000, 0.09},
        {"S_Player_Sloop", 1, {2, 3, 3}, 8000, 10000, 28, 1200, 0.12},
    };
}

void AddHangarShips(CampaignMission& mission, const std::vector<HangarShip>& ships)
{
    // Exactly four ships are accepted; any other count throws before the mission is changed.
    if (ships.size() != 4)
        throw std::runtime_error(mission.file + ": the hangar lists four ships, not " + std::to_string(ships.size()));
    mission.ships.clear();
    for (const HangarShip& ship : ships) {
        // This returns the cached list, so looking it up once per ship costs only the search.
        const auto& hull = HudHullShips();
        if (std::find(hull.begin(), hull.end(), ship.name) == hull.end())
            throw std::runtime_error(mission.file + ": the ship " + ship.name + " has no hull picture on the HUD");
        // Bays are 1-based: with three selectable units, 1 to 3 pass and 0 or 4 throws.
        for (int unit : ship.bay)
            if (unit < 1 || unit > static_cast<int>(mission.units.size()))
                throw std::runtime_error(mission.file + ": [" + ship.name + "] Bay " + std::to_string(unit) +
                                         " is not one of the mission's selectable units");
        mission.ships.push_back(ship.name);
        // Each ship gets a section under its own name, with Bay holding its three units and phase
        // holding its picture phase.
        mission.own.push_back({ship.name,
                               {{"Bay", {IniNumber(ship.bay[0]), IniNumber(ship.bay[1]), IniNumber(ship.bay[2])}},
                                {"phase", {IniNumber(ship.phase)}}}});
    }
}

std::vector<MissionTemplate> HangarShipTemplates(const std::vector<HangarShip>& ships)
{
    // The player ship's model, collided as a sphere (draw mode 1): the collision pass
    // never tests two meshes, and the carrier, the rocks and the fighters are meshes.
    // The template holds the key's values as one text, its values parted by ", ".
    IniKey model{"Model", {}};
    // Each matching Model value is split at ", ". For "a, b", the first pass finds next = 1 and
    // takes "a". The next pass starts at 3, finds none and takes "b" to the end, which ends the
    // loop.
    for (const MissionTemplate& t : SampleMissionTemplates())
        for (const IniKey& k : t.keys)
            if (t.name == "Hull" && k.name == "Model" && !k.values.empty())
                for (size_t at = 0, next = 0; next != std::string::npos; at = next + 2) {
                    next = k.values[0].find(", ", at);
                    model.values.push_back(k.values[0].substr(at, next == std::string::npos ? next : next - at));
                }
    // The draw mode is the seventh value (index 6), so fewer than seven values means no usable
    // model.
    if (model.values.size() <= kModelDrawMode) throw std::logic_error("the player ship's template has no model");
    model.values[kModelDrawMode] = IniNumber(1);
    std::vector<MissionTemplate> templates;
    // Every template is based on "Viper" with an empty third field. Each gets its own copy of the
    // shared Model key, followed by the ship's name and statistics.
    for (const HangarShip& ship : ships)
        templates.push_back({ship.name,
                             {"Viper"},
                             "",
                             {model,
                              {"Name", {IniText(ship.name)}},
                              {"MaxHull", {IniNumber(ship.maxHull)}},
                              {"MaxShield", {IniNumber(ship.maxShield)}},
                              {"MaxDx", {IniNumber(ship.maxDx)}},
                              {"LaserPower", {IniNumber(ship.laserPower)}},
                              {"MaxSpeed", {IniReal(ship.maxSpeed)}}}});
    return templates;
}

}  // namespace dmtools
