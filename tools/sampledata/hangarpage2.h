// Writes the files of the second game's hangar page: its [HANGAR] layout keys, the
// title picture, the off-screen filter, the statistic slider (32 phases, 0 to 31
// filled), the weapon pictures ("ui/weapons.spr", one phase per unit) with their rows
// in "ui/weaponphase.ini", and the ship-change sound.
#pragma once

#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/sampledata.h"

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

}  // namespace dmtools
