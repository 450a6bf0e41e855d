// The second game's screens as the game object knows them: the menu screen
// "MENUSCREEN" (zvmenuscreen.h), which keeps the mode of the flight being prepared
// (1 campaign, 2 replay, 3 survival), and, until its own work lands, the battle
// screen "Battle", which keeps the mode it was activated with and counts its
// activations.
#pragma once

#include "base/core/cvscreen.h"
#include "game2/zvmenuscreen.h"

#include <cstdint>

namespace game2 {

// Modes of a flight, kept by the menu screen and the battle screen.
constexpr int ZV_MODE_CAMPAIGN = 1;
constexpr int ZV_MODE_REPLAY = 2;
constexpr int ZV_MODE_SURVIVAL = 3;

class ZVBattle : public CVSCREEN {
public:
    explicit ZVBattle(CVDISPLAY* display) : CVSCREEN(display, "Battle") {}

    // The start hook the game calls once after making the screen (empty).
    void Init() {}
    // The parameter is the flight's mode.
    void Activate(void* param) override;
    void Deactivate() override;

    int Mode = 0;
    int nReplayMission = 0;  // the mission the replay page chose last
    int nActivations = 0;
    int nDeactivations = 0;
};

// A screen parameter that carries a number.
inline void* ZvScreenParam(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
inline int ZvScreenParamValue(void* param) { return static_cast<int>(reinterpret_cast<intptr_t>(param)); }

}  // namespace game2
