// The battle probe's second-game scene mode: fighters of two groups and a spinning
// capital ship fight over the dust in the second game's scene, in a 480 x 640 frame.
#pragma once

namespace dmtools {

// Runs it in the current folder, which holds the second game's generated data set;
// writes battleprobe2scene_NNN.bmp into the folder the program was started from,
// prints its findings and answers 0 (PASS) or 1 (FAIL).
int RunBattleProbe2Scene();

}  // namespace dmtools
