// The cockpit overlay of the first game's battle screen: the speed, shield and hull
// bars, the target's icon, name, distance and state, the mission clock, the weapon
// LEDs, icon, crosshair and ammunition count, the jump button, the lights of a
// hyperjump, the top message with its face and the sliding radio message. Every
// picture and position comes from the [gfx] section of the player ship's cockpit
// file. The battle screen builds the layer, initialises it once per flight and
// updates it before every paint; every phase and visibility change goes through
// the sprite layer, so a HUD whose values hold still invalidates nothing. The
// target lines and gauges and the ammunition count are the campaign's HUD base.
#pragma once

#include "campaign/cvlayer_hudbase.h"

#include <cstdint>
#include <memory>
#include <string>

class CVFONT;
class CVINIREAD;
class ZVBattle;
class ZVMissionState;
class ZVPlayer;
class ZVScene;

// Indices into CVLAYER_HUD::Sprites (the target lines and gauges and the ammunition
// count are the HUD base's own members).
enum ZVHudSprite : int {
    HUD_LED0 = 0,        // 0-3: the LEDs of bays 0-3
    HUD_JUMP = 4,
    HUD_TOP = 5,
    HUD_RADAR = 6,
    HUD_LEFTLIGHT = 7,
    HUD_RIGHTLIGHT = 8,
    HUD_TOPFACE = 9,
    HUD_TOPTEXT = 10,
    HUD_SPRITES = 11
};

class CVLAYER_HUD : public CVLAYER_HUDBASE {
public:
    // An empty sprite layer, active.
    CVLAYER_HUD();
    // The font goes with the HUD base, the sprites with the sprite layer.
    ~CVLAYER_HUD() override;

    // Builds the HUD from the cockpit file for this flight: the pictures and
    // positions, the battle screen's AutoFire and Speed buttons, the weapon icon,
    // the ammunition of bay 0 and the LEDs; the player's current bay becomes 0.
    void Init(ZVMissionState* missionState, const CVINIREAD& cockpit, ZVPlayer* player, ZVScene* scene);
    // Brings the HUD up to the player's and the scene's state; nothing while inactive.
    void Update(ZVPlayer* player);
    // The top message with its face, from the scene's countdown, text and face.
    void ShowTopMessage();

    CVSPRITE* pSpeed = nullptr;
    CVSPRITE* pShield = nullptr;
    CVSPRITE* pHull = nullptr;
    CVSPRITE* pShips = nullptr;        // the target's icon
    CVSPRITE* pCrosshair = nullptr;
    CVSPRITE* pMessage = nullptr;      // the radio message
    CVSPRITE* pAutoFire = nullptr;     // phase 1: on
    CVSPRITE* pWeaponIcon = nullptr;
    CVSPRITE* Sprites[HUD_SPRITES] = {};

    std::string TopMessage;            // the top message shown now
    std::wstring MessageText;          // the radio message shown now

    ZVBattle* pBattle = nullptr;       // the owner, set by the battle screen
    int32_t MsgX = 0, MsgY = 0;        // the radio message's resting place
    int32_t TopMsgX = 0, TopMsgY = 0;
    int32_t SpeedFrames = 0, ShieldFrames = 0, HullFrames = 0;
    int32_t ShipsPhase = 0;
    int32_t Active = 1;                // 0 once the player's ship starts dying
    int32_t ControlArea[4] = {};       // the stylus stick's left, top, right, bottom
    ZVMissionState* pMissionState = nullptr;
    ZVScene* pScene = nullptr;
    CVFONT* pTopFont = nullptr;        // the mission pack's HudFont, not owned

private:
    CVSPRITE* AddPicture(const CVINIREAD& cockpit, const char* key, int z, int shown);
    void UpdateBars(ZVPlayer* player);
    void UpdateTarget(ZVPlayer* player, std::wstring lines[4]);
    void UpdateRadio();
    void UpdateWeapons(ZVPlayer* player);
};
