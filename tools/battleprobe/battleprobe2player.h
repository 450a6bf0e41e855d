// The battle probe's second-game player mode: the second game's player ship flown by a
// key script through turns, bolts, missiles, off-screen markers, a jump through the
// tunnel and its death view, in a 480 x 640 frame.
#pragma once

namespace dmtools {

// Runs it in the current folder, which holds the second game's generated data set;
// writes battleprobe2p_NNN.bmp into the folder the program was started from, prints
// its findings and answers 0 (PASS) or 1 (FAIL).
int RunBattleProbe2Player();

}  // namespace dmtools
