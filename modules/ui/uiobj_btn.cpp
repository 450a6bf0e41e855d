/*
 * A button that draws its caption, with an optional icon beside it, in the font phase given by its
 * focus. Paint measures the two first, so Layout can place them as one block with a 2-pixel gap.
 * Event always accepts the focus and reports the target on a tap or the select key. Init and Done
 * only set and clear Inited.
 */
#include "modules/ui/uiobj_btn.h"

#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>

UIOBJECT_BUTTON::UIOBJECT_BUTTON(UIPAGE* page, CVFONT* font, const wchar_t* text, const wchar_t* target,
                                 const wchar_t* name)
    : UIOBJECT(page, name), Text(UiCopy(text)), pFont(font), Target(UiCopy(target))
{
    Kind = UIKIND_BUTTON;
}

void UIOBJECT_BUTTON::Init() { MarkInited(); }

void UIOBJECT_BUTTON::Done() { Inited = 0; }

void UIOBJECT_BUTTON::Paint(CVLAYER_SPRITES* layer, int& y)
{
    // The phase is set on the font's shared sprite before the caption is built, so the caption is
    // drawn in that phase.
    pFont->pSprite->SetPhase(HasFocus ? 0 : 1);
    CVSPRITE* caption = UiTextSprite(pFont, Text, layer);
    SizeX = caption->SizeX;
    SizeY = caption->SizeY;
    if (pIcon) {
        // For example, an icon 16 wide and a caption 60 wide give a width of 78.
        SizeX = UiCut(int64_t{pIcon->SizeX} + caption->SizeX + 2);
        SizeY = std::max(pIcon->SizeY, caption->SizeY);
    }
    Layout(layer, y);
    if (!pIcon) {
        layer->AddSprite(caption, PlacedX, PlacedY, Z, 0, 0, 0);
        return;
    }
    // Each Paint adds a new copy of the icon, and pIcon stays unowned.
    CVSPRITE* icon = new CVSPRITE(pIcon);
    if (Align == 3) {
        layer->AddSprite(caption, PlacedX, PlacedY, Z, 0, 0, 0);
        layer->AddSprite(icon, UiCut(int64_t{PlacedX} + caption->SizeX + 2), PlacedY, Z, 0, 0, 0);
    } else {
        layer->AddSprite(icon, PlacedX, PlacedY, Z, 0, 0, 0);
        layer->AddSprite(caption, UiCut(int64_t{PlacedX} + icon->SizeX + 2), PlacedY, Z, 0, 0, 0);
    }
}

int UIOBJECT_BUTTON::Event(int type, uintptr_t param, const wchar_t** text)
{
    if (type == UIEV_FOCUSQUERY) return UIRES_HANDLED;
    if (type == UIEV_TAP || (type == UIEV_KEY && param == CV_GAMEKEY_SELECT)) {
        // Without a target the text is set to null, but the result is still a command.
        if (text) *text = Target ? Target->c_str() : nullptr;
        return UIRES_COMMAND;
    }
    return UIRES_IGNORED;
}
