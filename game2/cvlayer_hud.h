// The second game's cockpit instruments over the battle view: the speed bar, the
// shield glow, the hull gauge, the target's bars, texts and type icon, the pilot-face
// top message, the sliding radio line, the weapon icon with one LED per occupied bay,
// the crosshatch, the disabled-bay mark, the blinking jump button, the auto-fire
// switch and two auto-aim marks in layers of their own. Every picture and position
// comes from the [gfx] section of the chosen ship's cockpit file; the hull gauge's
// picture comes from the ship's name. The battle screen builds it, initialises it
// once per flight, updates it before every paint and reads the stylus control area;
// Init fills the screen's auto-fire and speed touch rows. The target lines and gauges
// and the ammunition count are the campaign's HUD base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "campaign/cvlayer_hudbase.h"

class CVFONT;
class CVINIREAD;
class CVLAYER_QBITMAP;
class CVWINDOW;
class ZVMissionState;
class ZVPlayer;
class ZVScene;

namespace game2 {

class ZVBattleApi;

// The hull gauge's picture of a player ship (by its Name); null for a ship outside
// the table.
const char* HudHullSprite(const char* shipName);

class CVLAYER_HUD : public CVLAYER_HUDBASE {
public:
    // An empty sprite layer, active, menus allowed, no target texts, blink counter 0.
    CVLAYER_HUD();
    // The top-message font goes here, the HUD font with the HUD base, the sprites with
    // the sprite layer.
    ~CVLAYER_HUD() override;

    // Builds the HUD from the cockpit's [gfx] keys for this flight: fonts, pictures,
    // positions, the auto-aim marks (added to the window at z 24), the screen's
    // auto-fire and speed touch rows; on difficulty 0 the auto-fire switch and the
    // player's auto-fire start on; the player's current bay becomes 0. A missing
    // picture or font is fatal in its loader, a ship outside the hull table is fatal.
    void Init(ZVMissionState* missionState, const CVINIREAD& cockpit, ::ZVPlayer* player, ::ZVScene* scene,
              CVWINDOW* window);
    // Brings the HUD up to the player's and the scene's state, once per painted frame;
    // nothing while menus are not allowed (the player is dying).
    void Update(::ZVPlayer* player);
    // The top message with its face and frame, from the scene's countdown, text and face.
    void ShowTopMessage();
    // Deletes both auto-aim layers from the window.
    void Release(CVWINDOW* window);

    CVSPRITE* pSpeed = nullptr;
    CVSPRITE* pShield = nullptr;       // the shield glow: its alpha shows the shield
    CVSPRITE* pHull = nullptr;
    CVSPRITE* pShips = nullptr;        // the target's type icon
    std::unique_ptr<CVFONT> pTopMsgFont;
    CVSPRITE* pCrosshatch = nullptr;
    CVSPRITE* pRadioText = nullptr;    // the radio line shown now, or null
    CVSPRITE* pAutoFire = nullptr;     // phase 1: on
    CVSPRITE* pWeaponIcon = nullptr;
    CVSPRITE* pWeaponLed[4] = {};      // one per occupied bay
    CVSPRITE* pJumpButton = nullptr;
    CVSPRITE* pTop = nullptr;
    CVSPRITE* pRadar = nullptr;        // the radar layer's area
    CVSPRITE* pTopMsgFace = nullptr;
    CVSPRITE* pTopMsgFrame = nullptr;
    CVSPRITE* pTopMsgText = nullptr;
    CVLAYER_QBITMAP* pAutoMark[2] = {};  // held by the window; 0: target out of sight, 1: in sight
    std::string szTopMsg;              // the top message shown now
    std::wstring szRadioText;          // the radio line shown now
    ZVBattleApi* pBattle = nullptr;    // the battle screen, set by it
    int32_t nMsgX = 0, nMsgY = 0;      // the radio line's resting place
    int32_t nTopMsgX = 0, nTopMsgY = 0;
    int32_t nSpeedFrames = 0, nHullFrames = 0;
    int32_t nShipsPhase = 0;
    int32_t bMenuAllowed = 1;          // 0 while the player dies: no update, no pause menu
    int32_t StylusControlArea[4] = {}; // the stylus stick's left, top, right, bottom
    ZVMissionState* pMissionState = nullptr;
    ::ZVScene* pScene = nullptr;
    int32_t nBlink = 0;                // frames of the jump button's blinking
    CVSPRITE* pDisabledBay = nullptr;
    int32_t nDisabledX = 0, nDisabledY = 0;

private:
    CVSPRITE* AddPicture(const CVINIREAD& cockpit, const char* key, int z, int shown);
    void UpdateJumpButton(const ::ZVPlayer* player);
    void UpdateBars(const ::ZVPlayer* player);
    void UpdateTarget(::ZVPlayer* player);
    void UpdateRadio();
    void UpdateWeapons(::ZVPlayer* player);
    void UpdateAutoMarks(const ::ZVPlayer* player);
    // The flight's difficulty (0-2): the battle screen's, else the mission state's.
    int32_t Difficulty() const;
    // On difficulty 2 or with the AutoTarget setting off the marks stay hidden.
    bool AutoMarksShown() const;
};

}  // namespace game2
