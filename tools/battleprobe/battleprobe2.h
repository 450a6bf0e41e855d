// The battle probe's second-game mode: spinning ships with blinking position lights
// ram each other and die on the second game's timings, in a 480 x 640 frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game2/zvbattleapi.h"

namespace dmtools {

// Runs it in the current folder, which holds the second game's generated data set;
// writes battleprobe2_NNN.bmp into the folder the program was started from, prints
// its findings and answers 0 (PASS) or 1 (FAIL).
int RunBattleProbe2();
// The second game's probe set-up around a run (variant, tables, file system, stocks,
// frame layout, the probe's game context): the run lists what failed; prints the
// findings and PASS or FAIL and answers 0 or 1.
int RunGame2Probe(void (*run)(std::vector<std::string>& notes));

// The battle screen of the second game's probes: difficulty 1, no model detail, the
// hits and kills the player's statistics would count.
class ProbeBattle2 : public game2::ZVBattleApi {
public:
    int32_t CountLasersFired(int32_t) override { return 0; }
    int32_t CountMissileFired() override { return 0; }
    int32_t CountLaserHit() override { return ++counted; }
    int32_t CountMissileHit() override { return ++counted; }
    int32_t CountLaserKill() override { return ++counted; }
    int32_t CountMissileKill() override { return ++counted; }
    int32_t GetDifficulty() const override { return 1; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t) override {}
    int32_t counted = 0;
};

// Writes a 480 x 640 RGB565 frame as STEM_NNN.bmp into the folder the program was
// started from.
void WriteGame2Frame(const std::vector<uint16_t>& frame, const char* stem, int index);

}  // namespace dmtools
