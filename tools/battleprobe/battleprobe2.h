// The battle probe's second-game mode: spinning ships with blinking position lights
// ram each other and die on the second game's timings, in a 480 x 640 frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/core/cvlayer.h"

namespace dmtools {

// The layer a second-game probe scene belongs to: 480 x 640, painting nothing itself.
class Game2ProbeLayer : public CVLAYER {
public:
    Game2ProbeLayer()
    {
        SizeX = 480;
        SizeY = 640;
    }
    void Paint(CVPAINTDATA*) override {}
};

// Writes the 480 x 640 frame as <stem>_NNN.bmp into the folder the program was started from.
void WriteGame2Frame(const std::vector<uint16_t>& frame, const char* stem, int index);
// Runs a second-game probe in the current folder (the second game's variant, the
// renderer's 480 x 640 layout, the stocks and a probe game context around it), prints
// the notes it made and "battleprobe: PASS" or "FAIL"; 0 for PASS, else 1.
int RunGame2Probe(void (*run)(std::vector<std::string>& notes));

// Runs it in the current folder, which holds the second game's generated data set;
// writes battleprobe2_NNN.bmp into the folder the program was started from, prints
// its findings and answers 0 (PASS) or 1 (FAIL).
int RunBattleProbe2();

}  // namespace dmtools
