// The selection: a label followed by the text of one of its choices (options),
// which Right steps forward and Left and taps step back; each step stores the
// chosen option's value into the bound variable, and an option with NextBmp hands
// its image name to the widget after the page's focus index.
#pragma once

#include "base/libc/listof.h"
#include "modules/ui/uiobj.h"

class CVFONT;

// One choice of a selection.
struct UIOPTION {
    int32_t NextBmp = 0;  // non-zero: choosing it passes Image on (result 5)
    UISTRING Text;
    UISTRING Image;
    int32_t Value = 0;
};

class UIOBJECT_SELECTION : public UIOBJECT {
public:
    // No object name; no options; Current 0.
    UIOBJECT_SELECTION(UIPAGE* page, CVFONT* font, const wchar_t* text, int32_t* var);

    void Init() override;
    void Done() override;
    // Lays itself out without Layout: the label at the left margin and the current
    // option 10 pixels after it, both centred on the taller of the two; Current
    // first follows the variable. Without options the label alone.
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    // Without options every event gives 1.
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { Text = UiCopy(text); }

    // Appends a choice; answers its index.
    int AddOption(const wchar_t* text, const wchar_t* image, int32_t value, int32_t nextBmp);

    UISTRING Text;
    CVFONT* pFont;
    LISTOF<UIOPTION*> Options;  // owning, in the order of the OPTION lines
    int32_t* pVar;
    int32_t Current = 0;
};
