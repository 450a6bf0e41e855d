// The empty widget: an invisible rectangle (X, WIDTH and HEIGHT of its tag) that
// answers taps with its target, a command or a page name.
#pragma once

#include "modules/ui/uiobj.h"

class UIOBJECT_EMPTY : public UIOBJECT {
public:
    // No name: the factory sets it.
    UIOBJECT_EMPTY(UIPAGE* page, const wchar_t* target);

    void Init() override;
    void Done() override;
    // Draws nothing: the rectangle is Width x Height at (X, y); y grows by Height
    // unless NoHeight is set.
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { Target = UiCopy(text); }

    UISTRING Target;
};
