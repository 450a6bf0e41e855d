/*
 * Shows a picture on the page. Init loads a sprite description from a file, or else wraps a
 * colour-corrected stock bitmap. Each Paint places a new copy of that description on the layer, in
 * the phase chosen by ShownPhase. Event reports the Target. Done frees the description, and the
 * destructor calls Done, so the description is freed even when the page is never left.
 */
#include "modules/ui/uiobj_bitmap.h"

#include "base/libc/cverror.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

UIOBJECT_BITMAP::UIOBJECT_BITMAP(UIPAGE* page, const wchar_t* image, const wchar_t* spriteFile,
                                 const wchar_t* target, int32_t* phaseVar, const wchar_t* name, int32_t basePhase)
    : UIOBJECT(page, name), ImageName(UiCopy(image)), SpriteFile(UiCopy(spriteFile)), Target(UiCopy(target)),
      pPhaseVar(phaseVar), BasePhase(basePhase)
{
    Kind = UIKIND_BITMAP;
}

UIOBJECT_BITMAP::~UIOBJECT_BITMAP() { Done(); }

void UIOBJECT_BITMAP::Init()
{
    MarkInited();
    if (SpriteFile) {
        pSprite = new CVSPRITE;
        // When both a sprite file and an image are given, the sprite file is used.
        pSprite->Load(SpriteFile->c_str(), 1, 0);
    } else if (ImageName && !ImageName->empty()) {
        // The plain bitmap comes colour-corrected from the bitmap stock, as a page
        // background does, and is wrapped in a one-phase sprite with flags 0.
        CV_ASSERT(CvBmpStock);
        CVBITMAP* bitmap = CvBmpStock->Load(ImageName->c_str(), COLORCORRECT, 1);
        CV_ASSERT(bitmap);
        pSprite = new CVSPRITE;
        pSprite->InitFromBitmap(bitmap);
        CvBmpStock->Release(bitmap);  // the description holds its own reference
    }
}

void UIOBJECT_BITMAP::Done()
{
    if (pSprite) {
        CV_ASSERT(Inited);
        Inited = 0;
        delete pSprite;
        pSprite = nullptr;
    }
    // Inited is cleared even without a sprite, so Init can run again after Done in every case.
    Inited = 0;
}

int32_t UIOBJECT_BITMAP::ShownPhase() const
{
    if (!Enabled) return 2;
    // A disabled picture shows phase 2 whatever its base. Otherwise, for example, base 3 with
    // focus and no variable gives phase 4.
    return UiCut(int64_t{BasePhase} + (pPhaseVar ? *pPhaseVar : HasFocus));
}

void UIOBJECT_BITMAP::Paint(CVLAYER_SPRITES* layer, int& y)
{
    CV_ASSERT(Inited);
    pShown = nullptr;
    if (!pSprite) {
        SizeX = SizeY = 0;
        // Without a sprite the widget is still laid out at 0 x 0, so it still moves y down by its
        // two vertical margins unless NoHeight is set.
        Layout(layer, y);
        return;
    }
    // A fresh copy is made on every Paint, and the layer owns it once added; the loaded
    // description stays with the widget.
    pShown = new CVSPRITE(pSprite);
    SizeX = pShown->SizeX;
    SizeY = pShown->SizeY;
    // Layout reads SizeX and SizeY, so they are taken from the copy first.
    Layout(layer, y);
    pShown->SetPhase(ShownPhase());
    layer->AddSprite(pShown, PlacedX, PlacedY, Z, 0, 0, 0);
}

int UIOBJECT_BITMAP::Event(int type, uintptr_t param, const wchar_t** text)
{
    CV_ASSERT(Inited);
    switch (type) {
    case UIEV_FOCUSQUERY:
        // Only a picture with a target accepts the focus, which is what makes it a picture button.
        if (!Target) return UIRES_IGNORED;
        if (text) *text = Target->c_str();
        return UIRES_HANDLED;
    case UIEV_KEY:
        if (!Target || param != CV_GAMEKEY_SELECT) return UIRES_IGNORED;
        if (text) *text = Target->c_str();
        return UIRES_COMMAND;
    case UIEV_TAP:
        if (!Target) return UIRES_IGNORED;
        if (text) *text = Target->c_str();
        return UIRES_COMMAND;
    case UIEV_VARCHANGED:
        // The shown copy takes the new phase at the next Paint.
        return pPhaseVar && param == reinterpret_cast<uintptr_t>(pPhaseVar) ? UIRES_HANDLED : UIRES_IGNORED;
    default:
        return UIRES_IGNORED;
    }
}
