/*
 * An invisible tap area. Paint sets the rectangle straight from Width, Height, X and the running
 * y, without Layout, so margins and alignment play no part. Event accepts the focus and answers
 * taps only when a target is set.
 */
#include "modules/ui/uiobj_empty.h"

UIOBJECT_EMPTY::UIOBJECT_EMPTY(UIPAGE* page, const wchar_t* target) : UIOBJECT(page, nullptr), Target(UiCopy(target))
{
    Kind = UIKIND_EMPTY;
}

void UIOBJECT_EMPTY::Init() { MarkInited(); }

void UIOBJECT_EMPTY::Done() { Inited = 0; }

void UIOBJECT_EMPTY::Paint(CVLAYER_SPRITES*, int& y)
{
    SizeX = Width;
    SizeY = Height;
    PlacedX = X;
    PlacedY = y;
    // The margins are not added to y. With the default Height of -1, y moves up by one.
    if (!NoHeight) y = UiCut(int64_t{y} + Height);
}

int UIOBJECT_EMPTY::Event(int type, uintptr_t, const wchar_t** text)
{
    if (!Target) return UIRES_IGNORED;
    if (type == UIEV_FOCUSQUERY) return UIRES_HANDLED;
    if (type == UIEV_TAP) {
        if (text) *text = Target->c_str();
        return UIRES_COMMAND;
    }
    return UIRES_IGNORED;
}
