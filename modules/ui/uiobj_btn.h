// The button: a caption (with an optional picture beside it) that answers the
// select key and taps with its command or page name.
#pragma once

#include "modules/ui/uiobj.h"

class CVFONT;
class CVSPRITE;

class UIOBJECT_BUTTON : public UIOBJECT {
public:
    UIOBJECT_BUTTON(UIPAGE* page, CVFONT* font, const wchar_t* text, const wchar_t* target, const wchar_t* name);

    void Init() override;
    void Done() override;
    // The caption in glyph phase 0 while focused, else 1; with an icon the two
    // stand side by side, tops aligned (the icon first unless right-aligned).
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { Text = UiCopy(text); }

    UISTRING Text;
    CVFONT* pFont;
    CVSPRITE* pIcon = nullptr;  // not owned; set by the page's factory
    UISTRING Target;
};
