// What the second game's objects and scene need of the battle screen: the player's
// statistics counters, the difficulty and model detail, and the end of the mission.
// The battle screen implements it; tests use a double. Objects reach it through the
// game-2 world they were made in, never through a global, so a test can run two
// worlds side by side.
#pragma once

#include <cstdint>

#include "objects/zvgamecontext.h"

class CVLAYER_SPRITES;
class CVSOUND;

namespace game2 {

class G3DBGStars;

// The ids of the battle screen's touch rows, tested in this order.
enum ZVTouchId : int32_t {
    ZVTOUCH_WEAPON = 1,    // change weapon
    ZVTOUCH_JUMP = 2,      // hyperjump
    ZVTOUCH_PAUSE = 3,     // pause menu
    ZVTOUCH_FIRE = 4,      // fire: the HUD's shield picture
    ZVTOUCH_AUTOFIRE = 5,  // auto-fire toggle: the HUD's AutoFire picture
    ZVTOUCH_SPEED = 6,     // speed bar: the HUD's speed picture widened by 3 pixels each side
    ZVTOUCH_TARGET = 7,    // target tracking: the HUD's ships picture
};

class ZVBattleApi {
public:
    virtual ~ZVBattleApi() = default;

    // Statistics of the active pilot: each adds to the career and the mission count
    // and returns the new mission count.
    virtual int32_t CountLasersFired(int32_t n) = 0;
    virtual int32_t CountMissileFired() = 0;
    virtual int32_t CountLaserHit() = 0;
    virtual int32_t CountMissileHit() = 0;
    virtual int32_t CountLaserKill() = 0;
    virtual int32_t CountMissileKill() = 0;

    // The mission's difficulty, 0 (easy) to 2 (hard).
    virtual int32_t GetDifficulty() const = 0;
    // The game's model detail setting (0-2).
    virtual int32_t GetModelLod() const = 0;

    // Records the mission's result (a script's non-zero callback result, or 2 when
    // the player's ship is destroyed).
    virtual void EndMission(int32_t result) = 0;

    // What the scene's messages and operations touch of the battle screen; a screen
    // without these parts keeps the defaults.
    // The package notice (a script's package icon with its text): whether its text
    // sprite exists, where its icon stands (y), and ending it at once (time and fading
    // 0, icon and text hidden, the text sprite deleted from the overlay and forgotten).
    virtual bool HasPackageText() const { return false; }
    virtual int32_t PackageIconY() const { return 0; }
    virtual void EndPackageNotice() {}
    // True while the HUD shows a top-message text sprite.
    virtual bool HasTopMessageSprite() const { return false; }
    // Sets the lives digit's phase to the count: false when the screen shows no lives
    // digit (outside survival).
    virtual bool ShowLives(int32_t) { return false; }

    // What the mission script's functions ask of the battle screen (the script
    // functions pop the arguments in the script's order and call these in this one).
    // The package notice: the icon at a phase with a text beside it.
    virtual void SetPackageIcon(int32_t /*phase*/, const char* /*text*/) {}
    // The two script text lines; x or y of -1 centres the text; time counts down
    // by 0.4 a tick.
    virtual void WriteText(const char* /*text*/, int32_t /*x*/, int32_t /*y*/, int32_t /*time*/) {}
    virtual void WriteText2(const char* /*text*/, int32_t /*x*/, int32_t /*y*/, int32_t /*time*/) {}
    // The background's gradient colours from the mission's FogColors.ini section.
    virtual void SetFogColor2(int32_t /*state*/) {}
    // Halts the flight for a number of ticks; presses the jump after a number of ticks.
    virtual void PauseGame(int32_t /*ticks*/) {}
    virtual void PressJump(int32_t /*ticks*/) {}
    // The fade layer's colour (components 0-255), level and ticks per level step.
    virtual void SetFadeLayer(int32_t /*r*/, int32_t /*g*/, int32_t /*b*/, int32_t /*level*/,
                              int32_t /*step*/) {}
    // The warp look of the background: on, and back to normal.
    virtual void SetWarpColors() {}
    virtual void EndWarpColors() {}
    // The background's tunnel takes the named texture at its next start: 1 when the
    // picture was loaded.
    virtual int ChangeTunnelTexture(const char* /*name*/) { return 0; }
    // The battle's background object (gradient colours, tunnel texture); null when
    // the screen has none.
    virtual G3DBGStars* Background() { return nullptr; }

    // What the HUD asks of the battle screen.
    // A row of the screen's touch table (by its ZVTouchId) takes a rectangle:
    // left, top, right, bottom.
    virtual void SetTouchRect(int32_t /*id*/, int32_t /*left*/, int32_t /*top*/, int32_t /*right*/,
                              int32_t /*bottom*/) {}
    // The Name of the ship chosen on the hangar page (the HUD's hull gauge is chosen
    // by it); empty without one.
    virtual const char* ChosenShipName() const { return ""; }

    // What the player's ship asks of the battle screen.
    // The cockpit's sprite layer, where the player's four target markers stand; null
    // when the screen has none and once it is gone (it deletes its sprites with itself).
    virtual CVLAYER_SPRITES* CockpitSprites() { return nullptr; }
    // The stylus pointer's offset in pixels from the centre of the HUD's stylus control
    // area (0 while the stylus does not steer); the shaped stick values are
    // ZVBattleScreen's stylus deflection.
    virtual int32_t PointerDX() const { return 0; }
    virtual int32_t PointerDY() const { return 0; }
    // The player's hull is gone (its death begins next): the HUD's two sub-layers
    // hide, the 3D view and background layers take the 480 x 640 frame.
    virtual void OnPlayerHullGone() {}
    // The flight's mode: 1 campaign, 2 replay, 3 survival.
    virtual int32_t Mode() const { return 1; }
    // The sound manager the script's sounds and music go through: by default the
    // running game's (null when none).
    virtual CVSOUND* Sound() const
    {
        ZVGameContext* context = ZvGameContext();
        return context ? context->Sound() : nullptr;
    }
};

}  // namespace game2
