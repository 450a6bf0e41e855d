// The first game's flight screen, "Battle". Each activation builds a new battle
// scene with its camera, space background, view, radar, cockpit, HUD and a hidden
// pause menu, starts the mission through the game's mission state and fills the
// player's four weapon bays; each tick updates the scene. The stylus steers a
// virtual stick and presses the cockpit's buttons; the keys go to the player's ship.
// When the mission ends the screen asks the script for its end text and status and
// goes to the debriefing or shows its end menu.
//
// Lifetime: the scene reports the end of the mission from inside its update (a
// callback's result, the player's death). The screen then only records the result
// (the first of a tick wins) and carries out the end after the update returned.
// A command that rebuilds or leaves the screen touches no member afterwards.
//
// What one flight owns is the screen's ZVFlight part: Release ends it in one step.
#pragma once

#include "base/core/cvscreen.h"
#include "game1/zvflight.h"
#include "objects/zvbattlescreen.h"

#include <cstdint>
#include <memory>
#include <string>

class CVZVGame;
class ZVPlayer;

// A button rectangle; every edge belongs to it.
struct ZVRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The cockpit's buttons, in the order gfx/HUD/hud.ini lists them.
enum ZVBattleButton : int {
    BATTLE_CHANGEWEAPON = 0,
    BATTLE_JUMP,
    BATTLE_MENU,
    BATTLE_FIRE,
    BATTLE_AUTOFIRE,
    BATTLE_SPEED,
    BATTLE_BUTTONS
};

class ZVBattle : public CVSCREEN, public ZVBattleScreen, public ZVFlight {
public:
    // Tick 20 ms; reads the six button rectangles of gfx/HUD/hud.ini [HUD].
    explicit ZVBattle(CVDISPLAY* display);
    ~ZVBattle() override;

    void Activate(void* param) override;
    void Deactivate() override;
    void Create() override;
    void Release() override;
    void PrePaint() override;
    void Tick() override;
    int OnStylus(int type, int x, int y, int extra) override;
    int OnKey(int type, int gameKey, int vk) override;

    // What the scene and the player's ship use.
    void EndMission(int32_t result) override;
    int32_t StylusDeflectionX() const override { return StickX; }
    int32_t StylusDeflectionY() const override { return StickY; }
    int32_t IsHudActive() const override;
    void OnPlayerDeath() override;

    // Asks the script for the end text and status of the result and keeps them.
    void QueryMissionResult(int32_t result);
    // Carries out a menu command ("*ABORT", "*REPLAY", ...).
    void Command(const std::wstring& command);

    // Whether the point lies in the rectangle, edges included.
    static bool InRect(int x, int y, const ZVRect& rect);
    // Whether the point lies in the stylus control area: left and top included,
    // right and bottom excluded.
    static bool InControlArea(int x, int y, const int32_t area[4]);
    // The stick's deflection (16.16, -1.0 to 1.0) for a stylus coordinate on an axis
    // of the control area running from low to high.
    static int32_t StickValue(int coordinate, int low, int high);

    CVZVGame* Game() const;

    int32_t StickX = 0, StickY = 0;            // 16.16
    int32_t Paused = 0;
    int32_t EndMenuShown = 0;
    int32_t StickHeld = 0;
    int64_t LastTapFrame = 0;
    int32_t Result = 0, Status = 0;
    std::string Text;                          // the script's end text
    ZVRect Buttons[BATTLE_BUTTONS];

private:
    // The end of the mission: the script's answers, the end menu, and the debriefing
    // at once for result 1.
    void FinishMission(int32_t result);
    // Lets go of what the pointer holds in flight: the stick and the fire button.
    void LetGoOfPointer();
    void MenuStylus(int type, int x, int y);
    void FlightStylus(int type, int x, int y);
    void PressButton(int button, int type, int y);
    void FillBays(ZVPlayer* player);
    void MakeEndMenu();

    // The pages input reaches: the flight, the pause menu, the end menu.
    enum Page : int32_t { PAGE_FLIGHT = 0, PAGE_PAUSE, PAGE_END };
    Page ShownPage() const;

    bool created_ = false;    // between Create and Release
    bool inUpdate_ = false;   // while the scene's update runs
    bool hasPendingEnd_ = false;
    int32_t pendingEnd_ = 0;  // the first result reported during the scene's update
};
