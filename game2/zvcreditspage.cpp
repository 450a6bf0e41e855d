/*
 * Runs the credits page. Init only reads the layout positions, so it must run before Enter. Enter
 * builds a fresh sprite layer holding the fade and title bitmaps, the credits picture and the
 * version text, the last two at alpha 0, and adds that layer and the frame's text layer to the
 * window. Each Tick raises both alphas by one until they reach 32. Leave removes the text layer,
 * frees the page layer and nulls its sprite pointers.
 */
#include "game2/zvcreditspage.h"

#include "base/core/cvlayer_window.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenupage.h"
#include "game2/zvmenuscreen.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <string>

namespace game2 {

namespace {

constexpr int kLayerZ = 100, kTextLayerZ = 190;
constexpr int kPictureZ = 10;
constexpr int kVersionX = 5, kVersionY = 5, kVersionZ = 200;
constexpr uint32_t kAlphaFull = 32;

}  // namespace

ZVCreditsPage::~ZVCreditsPage() { delete pLayer; }

void ZVCreditsPage::Init()
{
    const ZVLayoutKey keys[] = {
        {"credits_butt_x", &credits_butt_x},   {"credits_butt_y", &credits_butt_y},
        {"credits_mini_x", &credits_mini_x},   {"credits_mini_y", &credits_mini_y},
        {"credits_mini_sx", &credits_mini_sx}, {"credits_mini_sy", &credits_mini_sy},
    };
    ZvReadLayout("CREDITS", keys);
}

void ZVCreditsPage::Enter()
{
    menu_.TracePage("Credits.Enter");
    // A menu deactivated on this page kept its layer: it goes now.
    if (pLayer && !menu_.pWindow->DeleteLayer(pLayer)) delete pLayer;
    pLayer = new CVLAYER_SPRITES;
    pLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pLayer->NewBitmapSprite(L"ui\\tit_credits.bmp", 0, 0, 0);
    pPicture = pLayer->NewSprite(L"ui\\credits.spr", credits_butt_x, credits_butt_y, kPictureZ, 0, ALPHA_LAYER, 0);
    // Starts invisible so Tick can fade it in, taking 32 ticks to go from 0 to kAlphaFull.
    pPicture->SetAlpha(0);
    menu_.pWindow->AddLayer(pLayer, kLayerZ);
    menu_.pWindow->AddLayerAt(menu_.pFrame->pTextLayer, credits_mini_x, credits_mini_y, credits_mini_sx,
                              credits_mini_sy, kTextLayerZ);
    menu_.pFrame->EffectText.clear();
    std::wstring text = L"V1.0";
    pVersion = menu_.Fonts[ZV_FONT_VERSION]->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0);
    pLayer->AddSprite(pVersion, kVersionX, kVersionY, kVersionZ, 0, ALPHA_LAYER, 0);
    pVersion->SetAlpha(0);
}

void ZVCreditsPage::Leave()
{
    menu_.TracePage("Credits.Leave");
    menu_.pWindow->RemoveLayer(menu_.pFrame->pTextLayer);
    if (pLayer && !menu_.pWindow->DeleteLayer(pLayer)) delete pLayer;
    pLayer = nullptr;
    // Nulled so that a Tick after Leave touches no freed sprite.
    pPicture = pVersion = nullptr;
}

void ZVCreditsPage::Tick()
{
    // Each sprite stops at 32, and a null one (after Leave) is skipped.
    for (CVSPRITE* sprite : {pPicture, pVersion})
        if (sprite && sprite->Alpha < kAlphaFull) sprite->SetAlpha(sprite->Alpha + 1u);
}

void ZVMenuScreen::CreditsPageInit()
{
    CreditsPage = std::make_unique<ZVCreditsPage>(*this);
    CreditsPage->Init();
}
void ZVMenuScreen::CreditsPageEnter() { CreditsPage->Enter(); }
void ZVMenuScreen::CreditsPageLeave() { CreditsPage->Leave(); }
void ZVMenuScreen::CreditsPageTick() { CreditsPage->Tick(); }

}  // namespace game2
