// The campaign's ship models: a fighter with a hull, two wings, a tail fin and an
// engine block with a glowing nozzle, about six units long, in two liveries: the
// player's grey-blue Viper (ships/viper.g3d, wings swept back) and the pirates' rust-red
// raider (ships/raider.g3d, wings swept forward, no fin). Nose along +z, up along +y.
#pragma once

#include "tools/sampledata/models.h"
#include "tools/sampledata/sampledata.h"

#include <string>

namespace dmtools {

constexpr const char* kViperModel = "ships/viper.g3d";
constexpr const char* kRaiderModel = "ships/raider.g3d";
// The ships' hit radius (the hull's half length) and where their engine flames burn.
constexpr double kShipHitRadius = 3.0;
constexpr double kShipNozzleZ = -3.2;

// The two models with their materials (hull64.bmp and glow32.bmp of the sample set,
// raider64.bmp of their own).
ModelSet ShipModels();

// Their files. Throws when refused.
DataSet ShipData();

}  // namespace dmtools
