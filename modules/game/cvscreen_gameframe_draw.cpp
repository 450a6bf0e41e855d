// The game frame's drawing steps: its window with a black solid layer under a
// sprite layer, the pictures loaded from their sprite descriptions, and the
// texts rendered in the start record's font.
#include "modules/game/cvscreen_gameframe.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvlayer_window.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/layers/solid/cvlayer_solid.h"

#include <memory>
#include <string>

void CVSCREEN_GAMEFRAME::CreateLayers()
{
    pWindow = CreateWindow();
    pSolidLayer = new CVLAYER_SOLID;
    pSolidLayer->SetColor(0);
    pWindow->AddLayer(pSolidLayer, 0);
    pLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pLayer, 600);
}

void CVSCREEN_GAMEFRAME::DeleteLayers()
{
    if (pWindow) DeleteWindow(pWindow);
}

CVSPRITE* CVSCREEN_GAMEFRAME::NewPicture(const wchar_t* file)
{
    // Held here until the layer owns it (a missing file ends the program in Load).
    std::unique_ptr<CVSPRITE> sprite = std::make_unique<CVSPRITE>();
    sprite->Load(file, 1, 0);
    sprite->AddFlags(ALPHA_LAYER);
    CVSPRITE* shown = sprite.release();
    pLayer->AddSprite(shown, 0, 0, 0, 0, 0, 0);
    return shown;
}

CVSPRITE* CVSCREEN_GAMEFRAME::NewText(const wchar_t* text, int z, int alpha)
{
    CVFONT font;
    font.Load(pStart->sFontName.c_str(), 0);
    std::wstring work = text;
    CVSPRITE* sprite = font.CreateTextSprite(work.data(), 1000, 0, 0, 0, 0, 0, 0);
    sprite->AddFlags(ALPHA_LAYER);
    sprite->SetAlpha(static_cast<uint32_t>(alpha));
    int x = CvCurrentScreen->pDisplay->Width - sprite->SizeX - 5;
    pLayer->AddSprite(sprite, x, 5, z, 0, 0, 0);
    return sprite;
}

void CVSCREEN_GAMEFRAME::DeleteSprite(CVSPRITE* sprite) { pLayer->DeleteSprite(sprite); }

int CVSCREEN_GAMEFRAME::GetAlpha(const CVSPRITE* sprite) const { return sprite->Alpha; }

void CVSCREEN_GAMEFRAME::SetAlpha(CVSPRITE* sprite, int alpha) { sprite->SetAlpha(static_cast<uint32_t>(alpha)); }
