/*
 * Implements the text label. Paint works out a wrap width from the label's Width, alignment and X,
 * has the font build a text sprite of that width, sizes the label to it and places it through
 * Layout. The label takes no focus and ignores every event. It only displays Text, which SetText
 * and SetNumber replace between paints.
 */
#include "modules/ui/uiobj_text.h"

#include "base/libc/cverror.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>
#include <string>

UIOBJECT_TEXT::UIOBJECT_TEXT(UIPAGE* page, CVFONT* font, const wchar_t* text, const wchar_t* name)
    : UIOBJECT(page, name), Text(UiCopy(text)), pFont(font)
{
    Kind = UIKIND_TEXT;
}

void UIOBJECT_TEXT::Init() { MarkInited(); }

void UIOBJECT_TEXT::Done() { Inited = 0; }

// For example, 42 becomes the text "42".
void UIOBJECT_TEXT::SetNumber(int n) { Text = std::to_wstring(n); }

int32_t UIOBJECT_TEXT::WrapWidth(int32_t layerWidth)
{
    int64_t width;
    if (Width != -1) {
        width = Width;
    } else if (Align == 2) {
        // A centred label without X takes the layer's middle, and its width is twice the distance
        // to the nearer edge. For example, on a 640 layer, X 200 gives 400 and X 500 gives 280.
        if (X == -1) X = layerWidth / 2;
        const uint32_t half = static_cast<uint32_t>(layerWidth / 2);
        width = static_cast<uint32_t>(X) < half ? 2 * int64_t{X} : 2 * (int64_t{layerWidth} - X);
    } else {
        // Otherwise the text runs from X to 4 pixels short of the right edge.
        width = int64_t{layerWidth} - X - 4;
    }
    // The font makes a justified text as wide as its width: keep it to a sane size.
    return static_cast<int32_t>(std::clamp<int64_t>(width, -UI_TEXT_MAX_WIDTH, UI_TEXT_MAX_WIDTH));
}

void UIOBJECT_TEXT::Paint(CVLAYER_SPRITES* layer, int& y)
{
    if (!Text) CV_FATAL(L"pText", nullptr, nullptr);
    const int32_t width = WrapWidth(static_cast<int32_t>(layer->SizeX));
    pFont->pSprite->SetPhase(0);
    // Maps the label's alignment codes to the font's: justified 4 becomes 2, centred 2 becomes 1,
    // and everything else becomes 0.
    const int align = Align == 4 ? 2 : Align == 2 ? 1 : 0;
    // CreateTextSprite takes a writable buffer, so it gets a copy rather than Text's own storage.
    std::wstring work = *Text;
    pTextSprite = pFont->CreateTextSprite(work.data(), width, UseColor, UseColor ? static_cast<uint32_t>(TextColor) : 0,
                                          0, align, -1, 0);
    SizeX = pTextSprite->SizeX;
    SizeY = pTextSprite->SizeY;
    Layout(layer, y);
    layer->AddSprite(pTextSprite, PlacedX, PlacedY, Z, 0, 0, 0);
}

int UIOBJECT_TEXT::Event(int, uintptr_t, const wchar_t**) { return UIRES_IGNORED; }
