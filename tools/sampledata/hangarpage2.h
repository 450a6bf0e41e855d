// Writes the files of the second game's hangar page: its [HANGAR] layout keys, the
// title picture, the off-screen filter, the statistic slider (32 phases, 0 to 31
// filled), the weapon pictures ("ui/weapons.spr", one phase per unit) with their rows
// in "ui/weaponphase.ini", and the ship-change sound.
#pragma once

#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/sampledata.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace dmtools {

// The [HANGAR] keys the page reads, and the sample's values for a 480 x 640 display.
LayoutSection HangarLayoutKeys();
LayoutSection SampleHangarLayout();

// "ui/weaponphase.ini": [WEAPONPHASE] rows "weapon = <unit>, <phase>".
std::string WeaponPhaseFile(const std::vector<std::pair<std::string, int>>& rows);
// The sample's rows: the sample weapon system's units, one picture phase each.
std::vector<std::pair<std::string, int>> SampleWeaponPhases();

DataSet HangarPageData();

// A ship the hangar offers: its template (a name of the HUD's hull table, derived
// from the campaign's player ship), its phase, its bays (1-based positions in the
// mission's selectable units) and what its statistics are worked out from.
struct HangarShip {
    std::string name;
    int phase = 1;
    std::array<int, 3> bay{1, 1, 1};
    int maxHull = 0, maxShield = 0, maxDx = 0, laserPower = 0;
    double maxSpeed = 0.0;
};

// The template file of the hangar's ships.
constexpr const char* kHangarShipFile = "missions/piratepack/hangarships.def";

// The templates the second game's HUD has a hull picture for.
const std::vector<std::string>& HudHullShips();
// Four ships: MaxHull 6600, 4800, 10000 (the one at phase 2) and 8000; every
// statistic the hangar shows of them is above 0, so no bar stands empty.
std::vector<HangarShip> SampleHangarShips();
// The mission offers the ships, each with its section of "Bay" and "phase". Throws
// std::runtime_error naming the reason for other than four ships, a ship outside the
// hull table and a bay outside the mission's selectable units.
void AddHangarShips(CampaignMission& mission, const std::vector<HangarShip>& ships);
// The ships' templates, each derived from the campaign's player ship "Viper", its model
// drawn and collided as a sphere (draw mode 1): the collision pass never tests two
// meshes, and a ship of mesh draw mode would fly through the carriers, rocks and fighters.
std::vector<MissionTemplate> HangarShipTemplates(const std::vector<HangarShip>& ships);

}  // namespace dmtools
