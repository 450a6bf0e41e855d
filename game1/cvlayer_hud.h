// The cockpit overlay of the first game's battle screen: the speed, shield and hull
// bars, the target's icon, name, distance and state, the mission clock, the weapon
// LEDs, icon, crosshair and ammunition count, the jump button, the lights of a
// hyperjump, the top message with its face and the sliding radio message. Every
// picture and position comes from the [gfx] section of the player ship's cockpit
// file. The battle screen builds the layer, initialises it once per flight and
// updates it before every paint; every phase and visibility change goes through
// the sprite layer, so a HUD whose values hold still invalidates nothing.
#pragma once

#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <cstdint>
#include <memory>
#include <string>

class CVFONT;
class CVINIREAD;
class ZVBattle;
class ZVMissionState;
class ZVPlayer;
class ZVScene;

// Indices into CVLAYER_HUD::Sprites.
enum ZVHudSprite : int {
    HUD_LED0 = 0,        // 0-3: the LEDs of bays 0-3
    HUD_AMMO = 4,
    HUD_JUMP = 5,
    HUD_LINE0 = 6,       // target name
    HUD_LINE1 = 7,       // target distance
    HUD_LINE2 = 8,       // never made
    HUD_LINE3 = 9,       // mission clock
    HUD_TOP = 10,
    HUD_RADAR = 11,
    HUD_TSHIELD = 12,
    HUD_THULL = 13,
    HUD_TSYSTEM = 14,
    HUD_LEFTLIGHT = 15,
    HUD_RIGHTLIGHT = 16,
    HUD_TOPFACE = 17,
    HUD_TOPTEXT = 18,
    HUD_SPRITES = 19
};

class CVLAYER_HUD : public CVLAYER_SPRITES {
public:
    // An empty sprite layer, active.
    CVLAYER_HUD();
    // The font goes; the sprites go with the sprite layer.
    ~CVLAYER_HUD() override;

    // Values 0 and 1 (integers) and 2 (a text, widened) of the key in the first block
    // of [gfx]; missing values read 0 and "".
    static void ReadGfxItem(const CVINIREAD& reader, const char* key, int& x, int& y, std::wstring& file);

    // Builds the HUD from the cockpit file for this flight: the pictures and
    // positions, the battle screen's AutoFire and Speed buttons, the weapon icon,
    // the ammunition of bay 0 and the LEDs; the player's current bay becomes 0.
    void Init(ZVMissionState* missionState, const CVINIREAD& cockpit, ZVPlayer* player, ZVScene* scene);
    // Brings the HUD up to the player's and the scene's state; nothing while inactive.
    void Update(ZVPlayer* player);
    // The top message with its face, from the scene's countdown, text and face.
    void ShowTopMessage();
    // The target text lines (line 2 is never drawn); without a target the target
    // lines and the target's state pictures go.
    void SetTargetInfo(const std::wstring lines[4], int hasTarget);
    // The ammunition count of a missile bay (nothing for another bay or weapon).
    void ShowAmmo(int bay);

    // Moves a sprite to (x, y) through its own invalidation; no change, no invalidation.
    static void MoveSprite(CVSPRITE* sprite, int x, int y);

    CVSPRITE* pSpeed = nullptr;
    CVSPRITE* pShield = nullptr;
    CVSPRITE* pHull = nullptr;
    CVSPRITE* pShips = nullptr;        // the target's icon
    std::unique_ptr<CVFONT> pFont;     // the cockpit's HudFont
    CVSPRITE* pCrosshair = nullptr;
    CVSPRITE* pMessage = nullptr;      // the radio message
    CVSPRITE* pAutoFire = nullptr;     // phase 1: on
    CVSPRITE* pWeaponIcon = nullptr;
    CVSPRITE* Sprites[HUD_SPRITES] = {};

    std::string TopMessage;            // the top message shown now
    std::wstring TargetTexts[4];       // the target lines shown now
    std::wstring MessageText;          // the radio message shown now

    ZVBattle* pBattle = nullptr;       // the owner, set by the battle screen
    int32_t MsgX = 0, MsgY = 0;        // the radio message's resting place
    int32_t TopMsgX = 0, TopMsgY = 0;
    int32_t SpeedFrames = 0, ShieldFrames = 0, HullFrames = 0;
    int32_t ShipsPhase = 0;
    int32_t WeaponPos[24] = {};        // per bay: LED x, y; then (bay 0) icon x, y and ammunition x, y
    int32_t TextPos[8] = {};
    int32_t Active = 1;                // 0 once the player's ship starts dying
    int32_t ControlArea[4] = {};       // the stylus stick's left, top, right, bottom
    ZVPlayer* pPlayer = nullptr;
    ZVMissionState* pMissionState = nullptr;
    ZVScene* pScene = nullptr;
    CVFONT* pTopFont = nullptr;        // the mission pack's HudFont, not owned

private:
    CVSPRITE* AddPicture(const CVINIREAD& cockpit, const char* key, int z, int shown);
    // A text sprite of the HUD font, or null without a font.
    CVSPRITE* MakeText(CVFONT* font, const std::wstring& text, int width);
    void UpdateBars(ZVPlayer* player);
    void UpdateTarget(ZVPlayer* player, std::wstring lines[4]);
    void UpdateRadio();
    void UpdateWeapons(ZVPlayer* player);
    void ReplaceSprite(CVSPRITE*& slot, CVSPRITE* sprite);
};
