// The select line: a line of text with a check mark that stores its value into a
// bound variable when chosen; several lines bound to one variable form a list of
// exclusive choices, each showing its mark while the variable holds its value.
#pragma once

#include "modules/ui/uiobj.h"

class CVFONT;
class CVSPRITE;

class UIOBJECT_SELECTLINE : public UIOBJECT {
public:
    UIOBJECT_SELECTLINE(UIPAGE* page, CVFONT* font, const wchar_t* text, int32_t value, int32_t* var,
                        const wchar_t* image);
    ~UIOBJECT_SELECTLINE() override;

    // Loads the check mark (phase 0 unchecked, 1 checked), which must exist.
    void Init() override;
    void Done() override;
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { Text = UiCopy(text); }

    UISTRING Text;
    CVFONT* pFont;
    int32_t Value;
    int32_t* pVar;
    UISTRING ImageName;
    CVSPRITE* pIcon = nullptr;  // owned, loaded by Init
};
