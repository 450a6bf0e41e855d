// The second game's renderer data: a 512 x 256 sky material (materials/sky512.bmp: a
// starfield with a band of nebula along the horizon at row 0, one turn of heading
// across), and the
// check that refuses any model of a data set over the second game's model limit.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>

namespace dmtools {

inline constexpr const char* kSkyMaterial = "sky512.bmp";

DataSet Game2SkyData();

// Why a data set holds a model the second game refuses: "models/x.g3d: ..." for the
// first file under models/ with more than 1500 vertices or normals (or "" when none).
std::string RefuseOverModelLimit(const DataSet& set);

}  // namespace dmtools
