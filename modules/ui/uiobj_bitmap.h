// The picture widget: a sprite description or a plain bitmap shown on the page,
// a picture button when it has a target (phase 0 normal, 1 focused, 2 disabled,
// counted from its base phase), or a picture whose phase follows a variable.
// Without a sprite file or image it draws nothing, lays out as 0 x 0 and is never hit.
#pragma once

#include "modules/ui/uiobj.h"

class CVSPRITE;

class UIOBJECT_BITMAP : public UIOBJECT {
public:
    UIOBJECT_BITMAP(UIPAGE* page, const wchar_t* image, const wchar_t* spriteFile, const wchar_t* target,
                    int32_t* phaseVar, const wchar_t* name, int32_t basePhase);
    ~UIOBJECT_BITMAP() override;

    // Loads the sprite file, or else the image (through the bitmap stock,
    // colour-corrected, as a one-phase sprite); either must exist.
    void Init() override;
    void Done() override;
    void Paint(CVLAYER_SPRITES* layer, int& y) override;
    int Event(int type, uintptr_t param, const wchar_t** text) override;
    void SetFirstString(const wchar_t* text) override { ImageName = UiCopy(text); }

    // The phase Paint gives the shown copy.
    int32_t ShownPhase() const;

    UISTRING ImageName;
    UISTRING SpriteFile;
    CVSPRITE* pSprite = nullptr;  // owned, loaded by Init
    UISTRING Target;
    int32_t* pPhaseVar;
    int32_t BasePhase;
    CVSPRITE* pShown = nullptr;  // the copy the last Paint put on the layer (owned by the layer)
};
