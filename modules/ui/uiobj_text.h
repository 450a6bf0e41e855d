// The text label: a wrapped text drawn in the page set's font; never focused,
// ignores taps.
#pragma once

#include "modules/ui/uiobj.h"

class CVFONT;
class CVSPRITE;

// The widest wrap width a label asks of the font (a justified text is made as
// wide as its width).
constexpr int32_t UI_TEXT_MAX_WIDTH = 32767;

class UIOBJECT_TEXT : public UIOBJECT {
public:
    UIOBJECT_TEXT(UIPAGE* page, CVFONT* font, const wchar_t* text, const wchar_t* name);

    void Init() override;
    void Done() override;
    // Fatal "pText" without a text.
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { SetText(text); }

    // The wrap width Paint uses on a layer of that width (a centred label without
    // X takes half the layer's width as its X).
    int32_t WrapWidth(int32_t layerWidth);

    void SetText(const wchar_t* text) { Text = UiCopy(text); }
    void SetNumber(int n);
    void SetColor(int use, int32_t color)
    {
        UseColor = use;
        TextColor = color;
    }
    const wchar_t* GetText() const { return Text ? Text->c_str() : nullptr; }

    UISTRING Text;
    int32_t UseColor = 0;
    int32_t TextColor = 0;  // 0x00BBGGRR
    CVFONT* pFont;
    CVSPRITE* pTextSprite = nullptr;  // made by the last Paint, owned by the layer
};
