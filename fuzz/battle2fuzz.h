// Shared by the second game's fuzz targets: a battle screen that counts nothing and
// answers a fixed difficulty (held to 0..2 by the rules); its other parts keep the
// interface's defaults.
#pragma once

#include <cstdint>

#include "game2/zvbattleapi.h"

namespace dmfuzz {

class QuietBattle : public game2::ZVBattleApi {
public:
    explicit QuietBattle(int32_t difficulty = 0) : difficulty_(difficulty) {}
    int32_t CountLasersFired(int32_t) override { return 0; }
    int32_t CountMissileFired() override { return 0; }
    int32_t CountLaserHit() override { return 0; }
    int32_t CountMissileHit() override { return 0; }
    int32_t CountLaserKill() override { return 0; }
    int32_t CountMissileKill() override { return 0; }
    int32_t GetDifficulty() const override { return difficulty_; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t) override {}

private:
    int32_t difficulty_;
};

}  // namespace dmfuzz
