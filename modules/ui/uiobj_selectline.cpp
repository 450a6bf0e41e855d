/*
 * Implements the select line. Init loads the optional check-mark sprite. Paint measures the text
 * and the mark together and places them side by side. Event stores Value into the bound variable
 * on a tap or the select key. The mark's phase comes from whether the bound variable currently
 * equals Value, so each line sharing a variable shows its mark only while the variable holds that
 * line's value. Init must run before Paint for the mark to appear, and Done deletes the mark
 * again.
 */
#include "modules/ui/uiobj_selectline.h"

#include "base/libc/cverror.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>
#include <string>

UIOBJECT_SELECTLINE::UIOBJECT_SELECTLINE(UIPAGE* page, CVFONT* font, const wchar_t* text, int32_t value,
                                         int32_t* var, const wchar_t* image)
    : UIOBJECT(page, nullptr), Text(UiCopy(text)), pFont(font), Value(value), pVar(var), ImageName(UiCopy(image))
{
}

UIOBJECT_SELECTLINE::~UIOBJECT_SELECTLINE() { delete pIcon; }

void UIOBJECT_SELECTLINE::Init()
{
    MarkInited();
    if (ImageName) {
        pIcon = new CVSPRITE;
        pIcon->Load(ImageName->c_str(), 1, 0);
    }
}

void UIOBJECT_SELECTLINE::Done()
{
    if (pIcon) {
        CV_ASSERT(Inited);
        delete pIcon;
        pIcon = nullptr;
    }
    Inited = 0;
}

void UIOBJECT_SELECTLINE::Paint(CVLAYER_SPRITES* layer, int& y)
{
    // The font sprite's phase is set before the text sprite is built from it: phase 0 for the
    // focused look, phase 1 for the unfocused one.
    pFont->pSprite->SetPhase(HasFocus ? 0 : 1);
    CVSPRITE* line = UiTextSprite(pFont, Text, layer);
    SizeX = line->SizeX;
    SizeY = line->SizeY;
    if (pIcon) {
        // With a mark, the width is mark plus text plus a 2-pixel gap, summed in 64 bits and cut
        // back to 32. For example, a 16-wide mark and 100-wide text give 118.
        SizeX = UiCut(int64_t{pIcon->SizeX} + line->SizeX + 2);
        SizeY = std::max(pIcon->SizeY, line->SizeY);
    }
    Layout(layer, y);
    if (!pIcon) {
        layer->AddSprite(line, PlacedX, PlacedY, Z, 0, 0, 0);
        return;
    }
    // A new sprite made from pIcon goes to the layer on each paint, so the phase set below never
    // touches pIcon itself.
    CVSPRITE* mark = new CVSPRITE(pIcon);
    // The shorter of the two is centred on the taller.
    const int32_t taller = std::max(mark->SizeY, line->SizeY);
    // Example: text 16 high and mark 24 high give taller 24, lineOffset 4 and markOffset 0.
    const int32_t lineOffset = (taller - line->SizeY) / 2;
    const int32_t markOffset = (taller - mark->SizeY) / 2;
    mark->SetPhase(pVar && *pVar == Value ? 1 : 0);
    // Alignment 3 puts the text first and the mark after it; every other alignment puts the mark
    // on the left.
    if (Align == 3) {
        layer->AddSprite(line, PlacedX, UiCut(int64_t{PlacedY} + lineOffset), Z, 0, 0, 0);
        layer->AddSprite(mark, UiCut(int64_t{PlacedX} + line->SizeX + 2), UiCut(int64_t{PlacedY} + markOffset), Z, 0, 0, 0);
    } else {
        layer->AddSprite(mark, PlacedX, UiCut(int64_t{PlacedY} + markOffset), Z, 0, 0, 0);
        layer->AddSprite(line, UiCut(int64_t{PlacedX} + mark->SizeX + 2), UiCut(int64_t{PlacedY} + lineOffset), Z, 0, 0, 0);
    }
}

int UIOBJECT_SELECTLINE::Event(int type, uintptr_t param, const wchar_t**)
{
    // Always accepting the focus query lets every select line take the key focus.
    if (type == UIEV_FOCUSQUERY) return UIRES_HANDLED;
    if (type == UIEV_TAP || (type == UIEV_KEY && param == CV_GAMEKEY_SELECT)) {
        // The variable is written directly, with no UIEV_VARCHANGED broadcast, and the event is
        // handled even when the value was already stored.
        if (pVar) *pVar = Value;
        return UIRES_HANDLED;
    }
    return UIRES_IGNORED;
}
