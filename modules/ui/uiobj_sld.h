// The slider: a picture whose phase shows a bound variable's value (one phase per
// position, 0 to the phase count - 1), moved by Left, Right, the select key and
// taps. Without a target it is inert; without a sprite file it draws nothing and
// answers nothing; without a variable it shows phase 0.
#pragma once

#include "modules/ui/uiobj.h"

class CVFONT;
class CVSPRITE;

class UIOBJECT_SLIDER : public UIOBJECT {
public:
    // The font is accepted and not used: a slider draws no text.
    UIOBJECT_SLIDER(UIPAGE* page, CVFONT* font, const wchar_t* spriteFile, const wchar_t* target,
                    const wchar_t* name, int32_t* var, const wchar_t* focusSpriteFile, int32_t vertical);
    ~UIOBJECT_SLIDER() override;

    // Loads the picture and the focus overlay (when named); both must exist.
    void Init() override;
    void Done() override;
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { SpriteFile = UiCopy(text); }

    // One position up (below the last, compared unsigned) or down (above 0),
    // stored through the page.
    virtual void Increment();
    virtual void Decrement();

    // The number of positions: the picture's phase count (0 without a picture).
    int32_t PhaseCount() const;
    // The position a tap at the packed point gives: count x offset / size along
    // the slider, unsigned; 0 when the size is 0.
    int32_t PositionAt(uintptr_t point) const;

    UISTRING SpriteFile;
    UISTRING FocusSpriteFile;
    CVSPRITE* pSprite = nullptr;       // owned, loaded by Init
    CVSPRITE* pFocusSprite = nullptr;  // owned, loaded by Init when FocusSpriteFile is set
    UISTRING Target;
    int32_t* pVar;
    int32_t Vertical;  // 1: taps read the vertical position
};
