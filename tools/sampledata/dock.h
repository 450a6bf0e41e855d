// Writes the first game's dock files: the layout gfx/dock/pirate/shipselect.ini
// ([SHIPSELECT]: every button rectangle, position and sprite key the dock reads,
// "InfoManueverability" spelled so), the dock's sprites under gfx/dock/pirate/, the
// pack's dock backdrop (DockBG), and a writer of ship templates for tests. The
// campaign's selectable ships and the ship writer are refused without the name, the
// four descriptions, the missile capacity or the secondary-bay flag the dock shows.
#pragma once

#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// A rectangle of the layout file: left, top, right, bottom, inclusive (frame pixels).
struct DockRect {
    int left, top, right, bottom;
};

// Where the dock puts what the probe and the tests touch.
struct DockLayout {
    DockRect decShip{0, 240, 59, 271};
    DockRect incShip{60, 240, 119, 271};
    DockRect changeWp{120, 240, 209, 271};
    DockRect launch{300, 240, 389, 271};
    DockRect back{390, 240, 479, 271};
    DockRect wChange{340, 130, 403, 169};
    DockRect w[3] = {{350, 180, 381, 199}, {384, 180, 415, 199}, {418, 180, 449, 199}};
    int panelY = 120;                 // weaponinfo: the panel layer's y (its x is 480: closed)
    int wsX = 340 - 480, wsY = 10;    // the weapon picture, in the panel (480 left of its place)
    int wcX = 350 - 480, wcY = 60;    // the bay marker
    int mnX = 436 - 480, mnY = 20;    // the ammunition text's centre
    int shipsY = 0, shipsZ = 0x70000; // 16.16: the carousel far enough for ships six units long
};

// The centre of a rectangle, for taps.
inline int DockTapX(const DockRect& r) { return (r.left + r.right) / 2; }
inline int DockTapY(const DockRect& r) { return (r.top + r.bottom) / 2; }

// A selectable ship: the template's section and what the dock shows of it.
struct DockShip {
    std::string section;
    std::string className;   // the class key's value
    std::string model;       // the model file of all three levels
    std::string descName;
    std::vector<std::string> descriptions;  // Description1 to Description4
    int missileCapacity = -1;               // -1: the key is missing
    int hasSecondaryBay = -1;               // -1: the key is missing
    std::string cockpit;
};

// The template file of the ships. Throws std::runtime_error naming the ship and the
// missing key when a ship lacks DescName, one of the four descriptions,
// MissileCapacity or HasSecondaryWeaponBay.
std::string DockShipTemplates(const std::vector<DockShip>& ships);

// Two ships for tests: one with a secondary weapon bay, one without.
std::vector<DockShip> SampleDockShips();

// Why the dock would show a mission's ship badly: empty when it would not. Refused: a
// ship template that neither sets nor inherits DescName, Description1 to Description4,
// MissileCapacity or HasSecondaryWeaponBay (bases are followed left to right).
std::string RefuseDockShip(const std::vector<MissionTemplate>& templates, const std::string& ship);

// The layout file.
std::string DockLayoutFile(const DockLayout& layout);

// Every file of the dock. Throws std::runtime_error when a ship of the sample
// campaign's missions is refused (RefuseDockShip).
DataSet DockData();

}  // namespace dmtools
