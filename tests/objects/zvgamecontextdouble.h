// A game context for tests: plain fields that a test sets, installed as the running
// game's context for the double's lifetime (the previous context comes back after).
#pragma once

#include "objects/zvgamecontext.h"

#include <string>

namespace dmtest {

class GameContextDouble : public ZVGameContext {
public:
    GameContextDouble() : previous_(ZvGameContext()) { ZvSetGameContext(this); }
    ~GameContextDouble() override { ZvSetGameContext(previous_); }
    GameContextDouble(const GameContextDouble&) = delete;
    GameContextDouble& operator=(const GameContextDouble&) = delete;

    int MDLLod() const override { return mdlLod; }
    int IsLight() const override { return isLight; }
    int Trails() const override { return trails; }
    int ReverseControl() const override { return reverseControl; }
    int ControlMode() const override { return controlMode; }
    int AutoTarget() const override { return autoTarget; }
    int Difficulty() const override { return difficulty; }
    int LaserFactor() const override { return laserFactor; }
    int PropertyFactor() const override { return propertyFactor; }
    const wchar_t* PilotName() const override { return pilotName.c_str(); }
    CVSOUND* Sound() const override { return sound; }

    // The defaults of a first start at the easiest level.
    int mdlLod = 0;
    int isLight = 1;
    int trails = 1;
    int reverseControl = 0;
    int controlMode = 0;
    int autoTarget = 0;
    int difficulty = 0;
    int laserFactor = 742;
    int propertyFactor = 755;
    std::wstring pilotName = L"TEST";
    CVSOUND* sound = nullptr;

private:
    ZVGameContext* previous_;
};

}  // namespace dmtest
