/*
 * Implements the slider. Init loads the position picture and the optional focus overlay, and Paint
 * shows the picture's phase equal to the bound variable. Event turns Left, Right, select and taps
 * into a new position stored through StoreBound, then answers UIRES_COMMAND with Target as the
 * text. The picture's phase count fixes the range, so PhaseCount and PositionAt depend on Init
 * having loaded pSprite, and PositionAt also needs Paint to have set the size and placement.
 */
#include "modules/ui/uiobj_sld.h"

#include "base/libc/cverror.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>

UIOBJECT_SLIDER::UIOBJECT_SLIDER(UIPAGE* page, CVFONT*, const wchar_t* spriteFile, const wchar_t* target,
                                 const wchar_t* name, int32_t* var, const wchar_t* focusSpriteFile, int32_t vertical)
    : UIOBJECT(page, name), SpriteFile(UiCopy(spriteFile)), FocusSpriteFile(UiCopy(focusSpriteFile)),
      Target(UiCopy(target)), pVar(var), Vertical(vertical)
{
    Kind = UIKIND_SLIDER;
}

UIOBJECT_SLIDER::~UIOBJECT_SLIDER()
{
    delete pSprite;
    delete pFocusSprite;
}

void UIOBJECT_SLIDER::Init()
{
    MarkInited();
    if (SpriteFile) {
        pSprite = new CVSPRITE;
        pSprite->Load(SpriteFile->c_str(), 1, 0);
    }
    if (FocusSpriteFile) {
        pFocusSprite = new CVSPRITE;
        pFocusSprite->Load(FocusSpriteFile->c_str(), 1, 0);
    }
}

void UIOBJECT_SLIDER::Done()
{
    if (pSprite) {
        CV_ASSERT(Inited);
        delete pSprite;
        pSprite = nullptr;
    }
    // The overlay is deleted whether or not the main picture exists, because the two are loaded
    // independently.
    delete pFocusSprite;
    pFocusSprite = nullptr;
    Inited = 0;
}

// Without a loaded picture or its base the count is 0, which makes Event's last position -1.
int32_t UIOBJECT_SLIDER::PhaseCount() const { return pSprite && pSprite->pBase ? pSprite->pBase->PhaseCount() : 0; }

int32_t UIOBJECT_SLIDER::PositionAt(uintptr_t point) const
{
    // The packed point holds x in its low 16 bits and y in the next 16; subtracting the placement
    // gives the offset from the slider's edge. Example: x 150, PlacedX 100, width 200 and 5 phases
    // give 5 * 50 / 200 = 1.
    const uint32_t offset = Vertical == 1 ? static_cast<uint32_t>((point >> 16) & 0xFFFF) - static_cast<uint32_t>(PlacedY)
                                          : static_cast<uint32_t>(point & 0xFFFF) - static_cast<uint32_t>(PlacedX);
    const uint32_t size = static_cast<uint32_t>(Vertical == 1 ? SizeY : SizeX);
    if (size == 0) return 0;
    // The product is taken in 64 bits so count times offset cannot overflow before the division.
    return UiCut(static_cast<int64_t>(uint64_t{static_cast<uint32_t>(PhaseCount())} * offset / size));
}

void UIOBJECT_SLIDER::Paint(CVLAYER_SPRITES* layer, int& y)
{
    // Without a picture the slider still goes through Layout with zero size, so placement and the
    // running y follow the usual path.
    if (!pSprite) {
        CV_ASSERT(Inited);
        SizeX = SizeY = 0;
        Layout(layer, y);
        return;
    }
    CVSPRITE* shown = new CVSPRITE(pSprite);
    shown->SetPhase(pVar ? *pVar : 0);
    SizeX = shown->SizeX;
    SizeY = shown->SizeY;
    Layout(layer, y);
    layer->AddSprite(shown, PlacedX, PlacedY, Z, 0, 0, 0);
    // The overlay goes at the same place and depth, added after the picture.
    if (HasFocus && pFocusSprite) layer->AddSprite(new CVSPRITE(pFocusSprite), PlacedX, PlacedY, Z, 0, 0, 0);
}

int UIOBJECT_SLIDER::Event(int type, uintptr_t param, const wchar_t** text)
{
    if (!Target || !pSprite) return UIRES_IGNORED;
    // Right and select stop at last, and Left stops at 0. For example, with 5 phases and value 4,
    // Right stores 4 again; the clamped value is stored even when it is unchanged.
    const int64_t last = int64_t{PhaseCount()} - 1;
    switch (type) {
    case UIEV_FOCUSQUERY:
        return UIRES_HANDLED;
    case UIEV_KEY:
        if (param == CV_GAMEKEY_RIGHT || param == CV_GAMEKEY_SELECT) {
            if (pVar) StoreBound(pVar, UiCut(std::min(int64_t{*pVar} + 1, last)));
        } else if (param == CV_GAMEKEY_LEFT) {
            if (pVar) StoreBound(pVar, UiCut(std::max(int64_t{*pVar} - 1, int64_t{0})));
        } else {
            return UIRES_IGNORED;
        }
        break;
    case UIEV_TAP:
        if (pVar) StoreBound(pVar, PositionAt(param));
        break;
    default:
        return UIRES_IGNORED;
    }
    // Every handled key or tap hands Target back as the command text, even one that left the
    // position unchanged or found no variable.
    if (text) *text = Target->c_str();
    return UIRES_COMMAND;
}

void UIOBJECT_SLIDER::Increment()
{
    // Unlike Event, Increment and Decrement answer nothing and send no command; they only step the
    // stored position.
    if (pVar && static_cast<uint32_t>(*pVar) < static_cast<uint32_t>(PhaseCount() - 1)) StoreBound(pVar, UiCut(int64_t{*pVar} + 1));
}

void UIOBJECT_SLIDER::Decrement()
{
    if (pVar && *pVar != 0) StoreBound(pVar, UiCut(int64_t{*pVar} - 1));
}
