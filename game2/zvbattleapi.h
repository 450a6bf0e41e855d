// What the second game's objects and scene need of the battle screen: the player's
// statistics counters, the difficulty and model detail, and the end of the mission.
// The battle screen implements it; tests use a double. Objects reach it through the
// game-2 world they were made in, never through a global, so a test can run two
// worlds side by side.
#pragma once

#include <cstdint>

namespace game2 {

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
};

}  // namespace game2
