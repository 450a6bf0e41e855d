/*
 * A check box bound to a variable. Init loads the mark and an optional focus overlay, and Done
 * frees them. Paint sizes the mark and the caption as one block for Layout, then places each piece
 * and gives the mark the phase from MarkPhase. Event turns a tap, Left, Right or select into a new
 * value from NextValue, stores it through StoreBound so the page can tell its widgets, and then
 * reports the target if there is one.
 */
#include "modules/ui/uiobj_check.h"

#include "base/libc/cverror.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>

UIOBJECT_CHECKBOX::UIOBJECT_CHECKBOX(UIPAGE* page, CVFONT* font, const wchar_t* text, int32_t* var,
                                     const wchar_t* image, int32_t value, const wchar_t* target,
                                     int32_t stateCount, const wchar_t* name, const wchar_t* focusImage)
    : UIOBJECT(page, name), Text(UiCopy(text)), FocusImageName(UiCopy(focusImage)), pFont(font), pVar(var),
      ImageName(UiCopy(image)), Value(value), Target(UiCopy(target)), StateCount(stateCount)
{
    Kind = UIKIND_CHECKBOX;
}

UIOBJECT_CHECKBOX::~UIOBJECT_CHECKBOX()
{
    // Both sprites are freed here too, so they are released even when Done never ran.
    delete pIcon;
    delete pFocusIcon;
}

void UIOBJECT_CHECKBOX::Init()
{
    MarkInited();
    if (ImageName) {
        pIcon = new CVSPRITE;
        pIcon->Load(ImageName->c_str(), 1, 0);
    }
    if (FocusImageName) {
        pFocusIcon = new CVSPRITE;
        pFocusIcon->Load(FocusImageName->c_str(), 1, 0);
    }
}

void UIOBJECT_CHECKBOX::Done()
{
    if (pIcon) {
        CV_ASSERT(Inited);
        delete pIcon;
        pIcon = nullptr;
    }
    // The overlay is freed whether or not the mark exists.
    delete pFocusIcon;
    pFocusIcon = nullptr;
    Inited = 0;
}

int32_t UIOBJECT_CHECKBOX::NextValue(int32_t current) const
{
    if (StateCount != -1) {
        const int64_t next = int64_t{current} + 1;
        // With StateCount 3 the value steps 0 → 1 → 2 → 0.
        return next == StateCount ? 0 : UiCut(next);
    }
    // A plain box sends any nonzero value to 0 and 0 to 1.
    if (Value == -1) return current == 0 ? 1 : 0;
    // A radio box always stores its own value, so choosing it again changes nothing.
    return Value;
}

int32_t UIOBJECT_CHECKBOX::MarkPhase(int32_t current) const
{
    if (StateCount != -1) return current;
    if (Value == -1) return current != 0 ? 1 : 0;
    // A radio box's mark is lit only when the variable holds this box's value.
    return current == Value ? 1 : 0;
}

void UIOBJECT_CHECKBOX::Paint(CVLAYER_SPRITES* layer, int& y)
{
    // The reverse of the other captions: phase 1 while focused.
    pFont->pSprite->SetPhase(HasFocus ? 1 : 0);
    CVSPRITE* caption = nullptr;
    SizeX = SizeY = 0;
    if (Text && !Text->empty()) {
        caption = UiTextSprite(pFont, Text, layer);
        SizeX = caption->SizeX;
        SizeY = caption->SizeY;
    }
    const int32_t markX = pIcon ? pIcon->SizeX : 0;
    const int32_t markY = pIcon ? pIcon->SizeY : 0;
    // With a caption the width is caption + mark + 2; for example, 50 and 12 give 64. Without a
    // caption it is the mark alone.
    SizeX = SizeX != 0 ? UiCut(int64_t{SizeX} + markX + 2) : markX;
    SizeY = std::max(SizeY, markY);
    Layout(layer, y);
    CVSPRITE* mark = pIcon ? new CVSPRITE(pIcon) : nullptr;
    int32_t markLeft = PlacedX, markTop = PlacedY;
    if (!caption) {
        if (mark) layer->AddSprite(mark, markLeft, markTop, Z, 0, 0, 0);
    } else {
        // The shorter of the two is centred on the taller.
        const int32_t taller = std::max(caption->SizeY, markY);
        // For example, a caption 20 high and a mark 12 high put the caption at PlacedY and the
        // mark at PlacedY + 4.
        const int32_t captionTop = UiCut(int64_t{PlacedY} + (taller - caption->SizeY) / 2);
        markTop = UiCut(int64_t{PlacedY} + (taller - markY) / 2);
        if (Align == 3) {
            markLeft = UiCut(int64_t{PlacedX} + caption->SizeX + 2);
            layer->AddSprite(caption, PlacedX, captionTop, Z, 0, 0, 0);
            if (mark) layer->AddSprite(mark, markLeft, markTop, Z, 0, 0, 0);
        } else {
            if (mark) layer->AddSprite(mark, markLeft, markTop, Z, 0, 0, 0);
            // The caption starts after the mark and a 2-pixel gap; with no mark it still starts 2
            // pixels in.
            layer->AddSprite(caption, UiCut(int64_t{PlacedX} + markX + 2), captionTop, Z, 0, 0, 0);
        }
    }
    if (!mark) return;
    if (HasFocus && pFocusIcon) layer->AddSprite(new CVSPRITE(pFocusIcon), markLeft, markTop, Z, 0, 0, 0);
    // Without a bound variable the mark shows the phase for value 0.
    mark->SetPhase(MarkPhase(pVar ? *pVar : 0));
}

int UIOBJECT_CHECKBOX::Event(int type, uintptr_t param, const wchar_t** text)
{
    if (type == UIEV_FOCUSQUERY) return UIRES_HANDLED;
    // Left, Right and select all make the same choice; Left does not step back.
    const bool choose = type == UIEV_TAP || (type == UIEV_KEY && (param == CV_GAMEKEY_LEFT || param == CV_GAMEKEY_RIGHT ||
                                                                  param == CV_GAMEKEY_SELECT));
    if (!choose) return UIRES_IGNORED;
    if (pVar) StoreBound(pVar, NextValue(*pVar));
    // Without a variable nothing is stored, but the target is still reported.
    if (!Target) return UIRES_HANDLED;
    if (text) *text = Target->c_str();
    return UIRES_COMMAND;
}
