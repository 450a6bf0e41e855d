// The game frame's drawing steps: its window and layers, pictures and texts.
//
// SEAM: the sprite layer, the sprite instances, the fonts, the solid layer and
// the compositing window are being built beside this screen. Until they are
// on the main line these steps report that drawing is missing; the schedule
// itself (cvscreen_gameframe.cpp) is complete and is driven through them.
#include "modules/game/cvscreen_gameframe.h"

#include "base/core/cverror.h"

namespace {

[[noreturn]] void NotBuilt(const wchar_t* step)
{
    CV_FATAL(step, "The game frame cannot draw yet.", "Software error!");
}

}  // namespace

void CVSCREEN_GAMEFRAME::CreateLayers() { NotBuilt(L"CreateLayers"); }

void CVSCREEN_GAMEFRAME::DeleteLayers() {}

CVSPRITE* CVSCREEN_GAMEFRAME::NewPicture(const wchar_t*) { NotBuilt(L"NewPicture"); }

CVSPRITE* CVSCREEN_GAMEFRAME::NewText(const wchar_t*, int, int) { NotBuilt(L"NewText"); }

void CVSCREEN_GAMEFRAME::DeleteSprite(CVSPRITE*) { NotBuilt(L"DeleteSprite"); }

int CVSCREEN_GAMEFRAME::GetAlpha(const CVSPRITE*) const { NotBuilt(L"GetAlpha"); }

void CVSCREEN_GAMEFRAME::SetAlpha(CVSPRITE*, int) { NotBuilt(L"SetAlpha"); }
