// A stand-in for the second game's battle screen in probes, fuzz targets and tests of
// the battle's layers: the statistics counters count nothing, the mission never ends,
// the difficulty and the chosen ship are fields, and the touch rows the HUD fills are
// kept by id.
#pragma once

#include "game2/zvbattleapi.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace dmtools {

class ProbeBattle2 : public game2::ZVBattleApi {
public:
    int32_t CountLasersFired(int32_t) override { return 0; }
    int32_t CountMissileFired() override { return 0; }
    int32_t CountLaserHit() override { return 0; }
    int32_t CountMissileHit() override { return 0; }
    int32_t CountLaserKill() override { return 0; }
    int32_t CountMissileKill() override { return 0; }
    int32_t GetDifficulty() const override { return difficulty; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t) override {}
    void SetTouchRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        touch[id] = {left, top, right, bottom};
    }
    const char* ChosenShipName() const override { return ship.c_str(); }

    int32_t difficulty = 1;
    std::string ship = "Player_Sloop";
    std::map<int32_t, std::array<int32_t, 4>> touch;  // id -> left, top, right, bottom
};

}  // namespace dmtools
