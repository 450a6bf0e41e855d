// The game context of the battle probe's scenes: the easiest level without scaling
// (the flight scales the player's life values by the level's property factor), lit
// models, no trails, the default controls, no sound.
#pragma once

#include "objects/zvgamecontext.h"

namespace dmtools {

class ProbeContext : public ZVGameContext {
public:
    explicit ProbeContext(int propertyFactor = 256) : propertyFactor_(propertyFactor) {}

    int MDLLod() const override { return 0; }
    int IsLight() const override { return 1; }
    int Trails() const override { return 0; }
    int ReverseControl() const override { return 0; }
    int ControlMode() const override { return 0; }
    int AutoTarget() const override { return 0; }
    int Difficulty() const override { return 0; }
    int LaserFactor() const override { return 256; }
    int PropertyFactor() const override { return propertyFactor_; }
    const wchar_t* PilotName() const override { return L"PROBE"; }
    CVSOUND* Sound() const override { return nullptr; }

private:
    int propertyFactor_;
};

}  // namespace dmtools
