// The aim-assisted pilots of the probes that fly a game's campaign: a ship's nose
// turned part of the way toward a direction, its orientation kept a rotation.
#pragma once

#include "g3d/g3dmatrix.h"

namespace dmtools {

// Moves the forward column of `m` the share (0 to 1) of the way toward the unit vector
// `toward`, then makes the columns orthonormal again with the up column as near its old
// direction as it can be. Leaves `m` as it is where the blend or the up column vanishes.
void ProbeTurnNose(G3DMatrix& m, const double toward[3], double share);

}  // namespace dmtools
