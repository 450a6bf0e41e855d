// The check box: a mark with an optional caption, bound to a variable. It serves
// as a plain box (Value -1: the variable toggles between 0 and 1), a radio box
// (Value set: choosing stores Value) or a box of StateCount states (the variable
// steps up and wraps to 0 when it reaches StateCount).
#pragma once

#include "modules/ui/uiobj.h"

class CVFONT;
class CVSPRITE;

class UIOBJECT_CHECKBOX : public UIOBJECT {
public:
    UIOBJECT_CHECKBOX(UIPAGE* page, CVFONT* font, const wchar_t* text, int32_t* var, const wchar_t* image,
                      int32_t value, const wchar_t* target, int32_t stateCount, const wchar_t* name,
                      const wchar_t* focusImage);
    ~UIOBJECT_CHECKBOX() override;

    // Loads the mark and the focus overlay (when named); both must exist.
    void Init() override;
    void Done() override;
    // The mark and the caption side by side (the caption first when right-aligned),
    // the shorter centred on the taller; the overlay over the mark while focused.
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { Text = UiCopy(text); }

    // The value a choice stores, from the variable's value by the box's mode.
    int32_t NextValue(int32_t current) const;
    // The mark's phase for the variable's value.
    int32_t MarkPhase(int32_t current) const;

    UISTRING Text;
    UISTRING FocusImageName;
    CVFONT* pFont;
    int32_t* pVar;
    UISTRING ImageName;
    int32_t Value;               // -1: plain box; else the radio value
    CVSPRITE* pIcon = nullptr;   // owned, loaded by Init
    CVSPRITE* pFocusIcon = nullptr;  // owned, loaded by Init when FocusImageName is set
    UISTRING Target;
    int32_t StateCount;          // -1: plain or radio box
};
