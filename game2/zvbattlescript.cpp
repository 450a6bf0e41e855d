// What the mission script asks of the battle screen: the package notice, the two text
// lines, the fog colours, pauses and jump countdowns, the fade and the warp look.
#include "game2/zvbattle.h"

#include "base/sprites/cvfont.h"
#include "base/sprites/cvspritebase.h"
#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_3dbackground.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvgame.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/layers/fade/cvlayer_fade.h"

#include <algorithm>
#include <string>

namespace game2 {

namespace {

// Script texts are rendered wrapped at this width (in effect on one line).
constexpr int kWrapWidth = 1000;
// A FogColors value that is absent.
constexpr int kAbsent = -9999;

// A narrow script text widened byte by byte into a buffer the font may rewrite.
std::wstring Widen(const char* text)
{
    std::wstring wide;
    if (text)
        for (const char* c = text; *c; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

CVSPRITE* TextSprite(CVFONT* font, const char* text)
{
    if (!font) return nullptr;
    std::wstring wide = Widen(text);
    return font->CreateTextSprite(wide.data(), kWrapWidth, 0, 0, 0, 0, -1, 0);
}

}  // namespace

void ZVBattle::SetPackageIcon(int32_t phase, const char* text)
{
    if (!created_ || !pPackageIcon || !pOverlayLayer) return;
    bPackageFading = 1;
    fPackageTime = phase == 9 ? 64.0f : 32.0f;
    if (pPackageText) {
        pOverlayLayer->DeleteSprite(pPackageText);
        pPackageText = nullptr;
    }
    const bool topMessage = nMode != ZV_MODE_SURVIVAL && pScene && pScene->TopTime > 0;
    pPackageIcon->PosY = topMessage ? 148 : 40;
    pPackageText = TextSprite(pSmallFont, text);
    if (pPackageText) {
        pPackageText->SetAlpha(32);
        pPackageText->Show(1);
        pOverlayLayer->AddSprite(pPackageText, pPackageIcon->PosX + pPackageIcon->SizeX + 3,
                                 pPackageIcon->PosY + pPackageIcon->SizeY / 2, 0, 0, ALPHA_LAYER, 0);
    }
    pPackageIcon->SetAlpha(32);
    pPackageIcon->SetPhase(phase);
    pPackageIcon->Show(1);
}

void ZVBattle::WriteLine(CVSPRITE*& sprite, int32_t& active, float& time, const char* text, int32_t x, int32_t y,
                         int32_t ticks)
{
    if (!created_ || !pOverlayLayer) return;
    if (sprite) {
        pOverlayLayer->DeleteSprite(sprite);
        sprite = nullptr;
    }
    sprite = TextSprite(pTextFont, text);
    if (!sprite) return;
    sprite->Show(1);
    if (x == -1) x = 240 - sprite->SizeX / 2;
    if (y == -1) y = 320 - sprite->SizeY / 2;
    pOverlayLayer->AddSprite(sprite, x, y, 0, 0, ALPHA_LAYER, 0);
    active = 1;
    time = static_cast<float>(ticks);
}

void ZVBattle::WriteText(const char* text, int32_t x, int32_t y, int32_t time)
{
    WriteLine(pText1, bText1Active, fText1Time, text, x, y, time);
}

void ZVBattle::WriteText2(const char* text, int32_t x, int32_t y, int32_t time)
{
    WriteLine(pText2, bText2Active, fText2Time, text, x, y, time);
}

void ZVBattle::SetFogColor2(int32_t state)
{
    if (!pBackLayer) return;
    // The colours of the mission flown (a won mission flown again has moved the
    // pilot's campaign on already).
    const int mission = FlownMission() + 1;
    const std::string section = "MISSION" + std::to_string(mission);
    int32_t v[6] = {0, 0, 0, 0, 0, 0};
    if (FogColors.SelectSection(section.c_str())) {
        const std::string key = "state" + std::to_string(state);
        bool complete = true;
        for (int i = 0; i < 6; ++i) {
            v[i] = FogColors.GetInt(0, key.c_str(), i);
            if (v[i] == kAbsent) complete = false;
        }
        for (int32_t& value : v)
            // A channel is 0 to 255: a value of the file outside that is held to it.
            value = complete ? std::clamp(value, 0, 255) : 0;
    }
    pBackLayer->SetGradientColours(v[0], v[1], v[2], v[3], v[5], v[4]);
}

void ZVBattle::SetFadeLayer(int32_t r, int32_t g, int32_t b, int32_t level, int32_t step)
{
    if (!pFadeLayer) return;
    // Blue is masked like red and green, so that a value above 255 cannot reach green.
    const auto colour = static_cast<uint16_t>(((r & 255) / 8) << 11 | ((g & 255) / 4) << 5 | ((b & 255) >> 3));
    pFadeLayer->SetColor(colour);
    pFadeLayer->SetLevel(level);
    nFadeStep = step;
}

G3DBGStars* ZVBattle::Background() { return pBackLayer ? pBackLayer->pStars.get() : nullptr; }

void ZVBattle::SetWarpColors()
{
    G3DBGStars* stars = Background();
    if (!stars) return;
    stars->Flags |= G3DBG_PLASMA;
    for (const auto& sprite : stars->Sprites)
        if (sprite) sprite->Show(0);
}

void ZVBattle::EndWarpColors()
{
    G3DBGStars* stars = Background();
    if (!stars) return;
    stars->Flags &= ~G3DBG_PLASMA;
    for (const auto& sprite : stars->Sprites)
        if (sprite) sprite->Show(1);
}

int ZVBattle::ChangeTunnelTexture(const char* name)
{
    G3DBGStars* stars = Background();
    return stars ? stars->SetTunnelTexture(name) : 0;
}

}  // namespace game2
