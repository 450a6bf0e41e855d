/*
 * A labelled choice among an owned list of options. Paint picks the option that matches the bound
 * variable and draws the label and that option's text itself, without Layout. Event steps through
 * the options in a ring, writes the variable directly and, for an option marked with NextBmp,
 * hands that option's image on as text for another widget.
 */
#include "modules/ui/uiobj_select.h"

#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>

UIOBJECT_SELECTION::UIOBJECT_SELECTION(UIPAGE* page, CVFONT* font, const wchar_t* text, int32_t* var)
    : UIOBJECT(page, nullptr), Text(UiCopy(text)), pFont(font), pVar(var)
{
}

void UIOBJECT_SELECTION::Init() { MarkInited(); }

void UIOBJECT_SELECTION::Done() { Inited = 0; }

int UIOBJECT_SELECTION::AddOption(const wchar_t* text, const wchar_t* image, int32_t value, int32_t nextBmp)
{
    auto* option = new UIOPTION;
    option->Text = UiCopy(text);
    option->Image = UiCopy(image);
    option->Value = value;
    option->NextBmp = nextBmp;
    return Options.Add(option);
}

void UIOBJECT_SELECTION::Paint(CVLAYER_SPRITES* layer, int& y)
{
    if (pVar) {
        // The first option whose value matches is used. If none matches, Current keeps its
        // previous index.
        for (int i = 0; i < Options.Count(); ++i) {
            if (Options[i]->Value == *pVar) {
                Current = i;
                break;
            }
        }
    }
    // The selection places itself: X, Y and Align are ignored, and it always starts at MarginLeft
    // below the running y.
    y = UiCut(int64_t{y} + MarginTop);
    const int32_t top = y;
    pFont->pSprite->SetPhase(HasFocus ? 0 : 1);
    CVSPRITE* label = UiTextSprite(pFont, Text, layer);
    CVSPRITE* choice = Options.Count() > 0 ? UiTextSprite(pFont, Options[Current]->Text, layer) : nullptr;
    const int32_t height = std::max(label->SizeY, choice ? choice->SizeY : 0);
    layer->AddSprite(label, MarginLeft, UiCut(int64_t{top} + (height - label->SizeY) / 2), Z, 0, 0, 0);
    SizeX = label->SizeX;
    if (choice) {
        // The choice follows the label after a 10-pixel gap; for example, a label 80 wide puts it
        // at MarginLeft + 90.
        const int32_t left = UiCut(int64_t{MarginLeft} + label->SizeX + 10);
        layer->AddSprite(choice, left, UiCut(int64_t{top} + (height - choice->SizeY) / 2), Z, 0, 0, 0);
        SizeX = UiCut(int64_t{label->SizeX} + 10 + choice->SizeX);
    }
    PlacedX = MarginLeft;
    PlacedY = top;
    SizeY = height;
    y = UiCut(int64_t{top} + height + MarginBottom);
}

int UIOBJECT_SELECTION::Event(int type, uintptr_t param, const wchar_t** text)
{
    const int count = Options.Count();
    if (count == 0) return UIRES_IGNORED;
    if (type == UIEV_FOCUSQUERY) return UIRES_HANDLED;
    if (type == UIEV_KEY && param == CV_GAMEKEY_RIGHT) {
        // With 3 options, Right from index 2 wraps to 0, and Left from 0 wraps to 2.
        Current = (Current + 1) % count;
    } else if ((type == UIEV_KEY && param == CV_GAMEKEY_LEFT) || type == UIEV_TAP) {
        // A tap steps back, as Left does.
        Current = (Current + count - 1) % count;
    } else {
        return UIRES_IGNORED;
    }
    const UIOPTION* option = Options[Current];
    // The variable is written directly, not through StoreBound, so the page is not told of the
    // change here.
    if (pVar) *pVar = option->Value;
    if (!option->NextBmp) return UIRES_HANDLED;
    // Result 5 makes the page pass the option's image to the widget after the focus index; the
    // text is null when the option has no image.
    if (text) *text = option->Image ? option->Image->c_str() : nullptr;
    return UIRES_NEXTTEXT;
}
