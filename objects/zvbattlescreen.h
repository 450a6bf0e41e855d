// What the battle scene and the player's ship need of the screen that shows the
// battle: ending the mission, the stylus steering, the HUD's active flag and the
// switch to the death view. The campaign's battle screen implements it.
#pragma once

#include <cstdint>

class ZVBattleScreen {
public:
    virtual ~ZVBattleScreen() = default;

    // Ends the flight: the scene's non-zero pending result, or 2 when the player's
    // ship is lost. The screen asks the script for its end text and status, stops
    // updating the scene and shows the end of the mission.
    virtual void EndMission(int32_t result) = 0;
    // The stylus deflection, two 16.16 values in -1.0 to 1.0, non-zero only while the
    // stylus steers.
    virtual int32_t StylusDeflectionX() const = 0;
    virtual int32_t StylusDeflectionY() const = 0;
    // 0 while the HUD neither updates nor answers the stylus.
    virtual int32_t IsHudActive() const = 0;
    // The player's ship has begun to die: the 3D view and background layers take the
    // whole frame; the tube overlay (the run-length layer at z 24), the cockpit's sprite
    // layer, the radar and the HUD are hidden and the HUD is switched off.
    virtual void OnPlayerDeath() = 0;
};
