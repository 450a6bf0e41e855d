/*
 * Implements the HUD helpers both games share: reading picture items from the [gfx] section, the
 * target text lines, the ammunition count and the distance text. Text sprites are made through
 * MakeText and stored through ReplaceSprite, so a slot holds at most one sprite and the old one is
 * deleted before a new one goes in. SetTargetInfo keeps a line's sprite while its text, remembered
 * in TargetTexts, is unchanged. ShowAmmo deletes and rebuilds its sprite on every call.
 */
#include "campaign/cvlayer_hudbase.h"

#include "base/libc/cvtools.h"
#include "base/sprites/cvfont.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dposition.h"
#include "objects/zvplayer.h"

#include <cwchar>
#include <vector>

namespace {

constexpr const char* kGfx = "gfx";

}  // namespace

CVLAYER_HUDBASE::CVLAYER_HUDBASE() = default;

CVLAYER_HUDBASE::~CVLAYER_HUDBASE() = default;

const ZVWeaponInfo* CVLAYER_HUDBASE::BayWeapon(const ZVPlayer* player, int bay)
{
    // Bays run from 0 to 3; any other index, or no player, gives null instead of indexing past the
    // array.
    if (!player || bay < 0 || bay > 3) return nullptr;
    return player->Bays[bay].get();
}

void CVLAYER_HUDBASE::ReadGfxItem(const CVINIREAD& reader, const char* key, int& x, int& y, std::wstring& file)
{
    x = reader.GetInt(0, key, kGfx, 0, 0);
    y = reader.GetInt(0, key, kGfx, 0, 1);
    file = CvWiden(reader.GetString("", key, kGfx, 0, 2));
}

void CVLAYER_HUDBASE::MoveSprite(CVSPRITE* sprite, int x, int y)
{
    if (sprite && (sprite->PosX != x || sprite->PosY != y)) sprite->SetPos(x, y, CV_KEEP);
}

int CVLAYER_HUDBASE::FacePhase(const char* face)
{
    int phase = 0;
    // Only leading digits count, and the loop stops once phase reaches 100000, so at most one more
    // digit is added and the result stays below 1000000; "12a" gives 12, "a1" gives 0.
    for (const char* c = face ? face : ""; *c >= '0' && *c <= '9' && phase < 100000; ++c) phase = phase * 10 + (*c - '0');
    return phase;
}

CVSPRITE* CVLAYER_HUDBASE::MakeText(CVFONT* font, const std::wstring& text, int width)
{
    if (!font) return nullptr;
    // The text is copied into a writable buffer with a terminating 0 for the font call.
    std::vector<wchar_t> work(text.begin(), text.end());
    work.push_back(0);
    return font->CreateTextSprite(work.data(), width, 0, 0, 0, 0, -1, 0);
}

void CVLAYER_HUDBASE::ReplaceSprite(CVSPRITE*& slot, CVSPRITE* sprite)
{
    if (slot) DeleteSprite(slot);
    slot = sprite;
}

void CVLAYER_HUDBASE::SetTargetInfo(const std::wstring lines[4], int hasTarget)
{
    if (!hasTarget) {
        for (int i : {0, 1, 3}) ReplaceSprite(pTargetText[i], nullptr);
        for (CVSPRITE* gauge : {pTShield, pTSystem, pTHull})
            if (gauge) ShowSprite(gauge, 0);
    }
    for (int i = hasTarget ? 0 : 3; i <= 3; ++i) {
        if (i == 2) continue;
        CVSPRITE*& slot = pTargetText[i];
        // A sprite is kept only when the text is unchanged and the slot is filled; an empty slot
        // is rebuilt even when the text is the same.
        if (lines[i] == TargetTexts[i] && slot) continue;
        ReplaceSprite(slot, nullptr);
        TargetTexts[i] = lines[i];
        CVSPRITE* sprite = MakeText(pFont.get(), lines[i], 1000);
        // When no sprite is made, the slot stays null but TargetTexts already holds the line, so
        // the next call with the same text tries again.
        if (!sprite) continue;
        uint32_t flags = 0;
        if (i == 0) flags = BLT_LIGHTEN | ALPHA_LAYER | GRAB_HCENTER;
        if (i == 1) flags = BLT_LIGHTEN | ALPHA_LAYER | GRAB_RIGHT;
        AddSprite(sprite, TextPos[2 * i], TextPos[2 * i + 1], 5, 0, flags, 0);
        slot = sprite;
    }
}

void CVLAYER_HUDBASE::ShowAmmo(int bay)
{
    ReplaceSprite(pAmmoText, nullptr);
    const ZVWeaponInfo* weapon = BayWeapon(pPlayer, bay);
    if (!weapon || weapon->Kind != ZVWEAPON_MISSILE) return;
    CVSPRITE* sprite = MakeText(pFont.get(), std::to_wstring(weapon->Ammo), 1000);
    if (!sprite) return;
    // WeaponPos[4] and [5] are the ammunition x, y kept in bay 0's part of the array.
    AddSprite(sprite, WeaponPos[4], WeaponPos[5], 2, 0, 0, 0);
    pAmmoText = sprite;
}

std::wstring CVLAYER_HUDBASE::DistanceText(const ZVObject* target, const ZVObject* player)
{
    // Example: a difference length of 2048000 >> 10 gives 2000, shown as "2.00 km"; 1024000 gives
    // 1000, still "1000 m", because kilometres start only above 1000.
    const int64_t d = G3DPosSub(target->Pos, player->Pos).Length() >> 10;
    wchar_t distance[64];
    if (d <= 1000)
        std::swprintf(distance, 64, L"%lld m", static_cast<long long>(d));
    else
        std::swprintf(distance, 64, L"%.2f km", static_cast<double>(d) / 1000.0);
    return distance;
}
