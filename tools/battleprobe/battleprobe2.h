// The battle probe's second-game mode: spinning ships with blinking position lights
// ram each other and die on the second game's timings, in a 480 x 640 frame.
#pragma once

#include <string>
#include <vector>

namespace dmtools {

// Runs it in the current folder, which holds the second game's generated data set;
// writes battleprobe2_NNN.bmp into the folder the program was started from, prints
// its findings and answers 0 (PASS) or 1 (FAIL).
int RunBattleProbe2();
// The second game's probe set-up around a run (variant, tables, file system, stocks,
// frame layout, the probe's game context): the run lists what failed; prints the
// findings and PASS or FAIL and answers 0 or 1.
int RunGame2Probe(void (*run)(std::vector<std::string>& notes));

}  // namespace dmtools
