// The firework of the debriefing: a shell that flies up and bursts into a ring or a
// ball of coloured sparks, each of which flies on, slows, fades and blinks out.
// Fireworks never collide.
#pragma once

#include <cstdint>

#include "objects/zvrocket.h"

// Stages of a firework.
constexpr int32_t ZVFIREWORK_SHELL = 1;
constexpr int32_t ZVFIREWORK_SPARK = 2;

class ZVFireworks : public ZVRocket {
public:
    explicit ZVFireworks(int32_t stage);

    // TTL down by one; a spark slows and blinks out; at TTL 0 a shell bursts and
    // either stage ends, leaving the scene silently (no explosion). 0 once gone.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // The colour style 1 to 5: the matching firework sprite at full alpha, Hull 1, no
    // collisions. Another style keeps the current sprite.
    void SetStyle(ZVScene* scene, int32_t style);

    int32_t Stage = ZVFIREWORK_SHELL;
    int32_t Style = 0;

private:
    void Burst(ZVScene* scene);
};
