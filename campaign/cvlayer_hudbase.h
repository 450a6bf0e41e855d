// What the battle HUDs of both games share: a sprite layer with the cockpit file's
// picture items, the target text lines with the target's state gauges, the
// ammunition count of a missile bay and the sprite helpers these use. Each game's
// CVLAYER_HUD derives from it and builds and updates the rest of its cockpit.
#pragma once

#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <cstdint>
#include <memory>
#include <string>

class CVFONT;
class CVINIREAD;
class ZVObject;
class ZVPlayer;
class ZVWeaponInfo;

class CVLAYER_HUDBASE : public CVLAYER_SPRITES {
public:
    // An empty sprite layer, active.
    CVLAYER_HUDBASE();
    // The font goes; the sprites go with the sprite layer.
    ~CVLAYER_HUDBASE() override;

    // Values 0 and 1 (integers) and 2 (a text, widened) of the key in the first block
    // of [gfx]; missing values read 0 and "".
    static void ReadGfxItem(const CVINIREAD& reader, const char* key, int& x, int& y, std::wstring& file);
    // The target text lines (line 2 is never drawn); without a target the target
    // lines and the target's state pictures go.
    void SetTargetInfo(const std::wstring lines[4], int hasTarget);
    // The ammunition count of a missile bay (nothing for another bay or weapon).
    void ShowAmmo(int bay);
    // The target line's distance from the player: the length of the positions'
    // difference >> 10, in metres up to 1000, above it in kilometres with two decimals.
    static std::wstring DistanceText(const ZVObject* target, const ZVObject* player);
    // Moves a sprite to (x, y) through its own invalidation; no change, no invalidation.
    static void MoveSprite(CVSPRITE* sprite, int x, int y);
    // The top message's face text read as a picture phase (its leading digits; 0 without).
    static int FacePhase(const char* face);

    std::unique_ptr<CVFONT> pFont;     // the cockpit's HudFont
    CVSPRITE* pTargetText[4] = {};     // the target lines (SetTargetInfo); line 2 never made
    CVSPRITE* pAmmoText = nullptr;     // the ammunition count (ShowAmmo)
    CVSPRITE* pTShield = nullptr;      // the target's state gauges, hidden without a target
    CVSPRITE* pTSystem = nullptr;
    CVSPRITE* pTHull = nullptr;
    std::wstring TargetTexts[4];       // the target lines shown now
    int32_t WeaponPos[24] = {};        // per bay: LED x, y; then (bay 0) icon x, y and ammunition x, y
    int32_t TextPos[8] = {};           // x, y of the four target lines
    ZVPlayer* pPlayer = nullptr;

protected:
    // The weapon in a bay of the player (0-3), or null.
    static const ZVWeaponInfo* BayWeapon(const ZVPlayer* player, int bay);
    // A text sprite of the font, or null without a font.
    CVSPRITE* MakeText(CVFONT* font, const std::wstring& text, int width);
    // Deletes the sprite in the slot (when any) and puts the new one there.
    void ReplaceSprite(CVSPRITE*& slot, CVSPRITE* sprite);
};
