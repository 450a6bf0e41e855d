/*
 * Supplies the flag words that .spr definitions may name, and the lifetime and copying of a sprite
 * description. The table is terminated by a null-named row, and each row's hash slot starts at -1
 * for the definition reader to fill. The destructor gives the bitmap back to the bitmap stock and
 * frees the malloc'd animation strings. Clone duplicates every string so that two descriptions
 * never share one.
 */
#include "base/sprites/cvspritebase.h"

#include "base/sprites/cvbmpstock.h"

#include <cstdlib>
#include <cstring>

// Rows in the order the definition reader searches them: the first row with a
// matching hash gives the value.
CVINIFLAG CvSpriteFlagTable[] = {
    {"ALPHA_NONE", static_cast<int32_t>(ALPHA_NONE), -1},
    {"ALPHA_LAYER", static_cast<int32_t>(ALPHA_LAYER), -1},
    {"ALPHA_PIXEL", static_cast<int32_t>(ALPHA_PIXEL), -1},
    {"ALPHA_SEMI", static_cast<int32_t>(ALPHA_SEMI), -1},
    {"ALPHA_AUTO", static_cast<int32_t>(ALPHA_AUTO), -1},
    {"TRANS_NONE", static_cast<int32_t>(TRANS_NONE), -1},
    {"TRANS_COLOR", static_cast<int32_t>(TRANS_COLOR), -1},
    {"RZ_NONE", static_cast<int32_t>(RZ_NONE), -1},
    {"RZ_ZOOMED", static_cast<int32_t>(RZ_ZOOMED), -1},
    {"RZ_ROTOZOOMED", static_cast<int32_t>(RZ_ROTOZOOMED), -1},
    {"RZ_HQZOOMED", static_cast<int32_t>(RZ_HQZOOMED), -1},
    {"BLT_NORMAL", static_cast<int32_t>(BLT_NORMAL), -1},
    {"BLT_LIGHTEN", static_cast<int32_t>(BLT_LIGHTEN), -1},
    {"BLT_DYNAMIC", static_cast<int32_t>(BLT_DYNAMIC), -1},
    {"BLT_DARKEN", static_cast<int32_t>(BLT_DARKEN), -1},
    {"FLIP_NONE", static_cast<int32_t>(FLIP_NONE), -1},
    {"FLIP_HORIZONTAL", static_cast<int32_t>(FLIP_HORIZONTAL), -1},
    {"FLIP_VERTICAL", static_cast<int32_t>(FLIP_VERTICAL), -1},
    {"FLIP_BOTH", static_cast<int32_t>(FLIP_BOTH), -1},
    {"ROTATE_NONE", static_cast<int32_t>(ROTATE_NONE), -1},
    {"ROTATE_90", static_cast<int32_t>(ROTATE_90), -1},
    {"ROTATE_180", static_cast<int32_t>(ROTATE_180), -1},
    {"ROTATE_270", static_cast<int32_t>(ROTATE_270), -1},
    {"GRAB_TOP", static_cast<int32_t>(GRAB_TOP), -1},
    {"GRAB_LEFT", static_cast<int32_t>(GRAB_LEFT), -1},
    {"GRAB_BOTTOM", static_cast<int32_t>(GRAB_BOTTOM), -1},
    {"GRAB_RIGHT", static_cast<int32_t>(GRAB_RIGHT), -1},
    {"GRAB_HCENTER", static_cast<int32_t>(GRAB_HCENTER), -1},
    {"GRAB_VCENTER", static_cast<int32_t>(GRAB_VCENTER), -1},
    {"GRAB_TOPLEFT", static_cast<int32_t>(GRAB_TOPLEFT), -1},
    {"GRAB_CENTER", static_cast<int32_t>(GRAB_CENTER), -1},
    {"INVISIBLE", static_cast<int32_t>(INVISIBLE), -1},
    {"COLORCORRECT", static_cast<int32_t>(COLORCORRECT), -1},
    {"GRAYSCALE", static_cast<int32_t>(GRAYSCALE), -1},
    {"FLIPHORZ", static_cast<int32_t>(FLIPHORZ), -1},
    {"FLIPVERT", static_cast<int32_t>(FLIPVERT), -1},
    {nullptr, 0, 0},
};

namespace {

// A null stage stays null in the copy, which keeps the rule that an empty stage is null.
char* DupOrNull(const char* text) { return text ? strdup(text) : nullptr; }

void FreeAnim(CVSPRITEANIM& anim)
{
    // std::free ignores null, so records with missing stages need no checks.
    std::free(anim.pName);
    std::free(anim.pIntro);
    std::free(anim.pLoop);
    std::free(anim.pOutro);
}

}  // namespace

CVSPRITEBASE::~CVSPRITEBASE()
{
    // Without a bitmap stock (it was deleted first, taking its bitmaps along) the
    // bitmap is not touched.
    if (pBmp && CvBmpStock) CvBmpStock->Release(pBmp);
    pBmp = nullptr;
    // Each record's strings belong to this description and are freed here before the list itself
    // is emptied.
    for (int i = 0; i < Anims.Count(); ++i) FreeAnim(*Anims[i]);
    Anims.RemoveAll();
}

CVSPRITEBASE* CVSPRITEBASE::Clone() const
{
    // The copy's pBmp stays null; Copy in the sprite stock either adds a stock reference or clones
    // the bitmap.
    CVSPRITEBASE* copy = new CVSPRITEBASE;
    copy->DefAlpha = DefAlpha;
    copy->DefFlags = DefFlags;
    copy->DefPhase = DefPhase;
    copy->DefRotate = DefRotate;
    copy->DefZoom = DefZoom;
    copy->Stripes = Stripes;
    for (int i = 0; i < Anims.Count(); ++i) {
        const CVSPRITEANIM* a = Anims[i];
        // Delay is copied by value and each string is duplicated, so deleting either description
        // leaves the other's animations intact.
        CVSPRITEANIM record{DupOrNull(a->pName), a->Delay, DupOrNull(a->pIntro), DupOrNull(a->pLoop),
                            DupOrNull(a->pOutro)};
        copy->Anims.Add(record);
    }
    return copy;
}

int CVSPRITEBASE::PhaseCount() const
{
    // Stripes 0 answers one phase even when no bitmap is attached.
    if (Stripes == 0) return 1;
    if (!pBmp) return 0;
    // With a height of 100 and Stripes 30 this gives 3; with Stripes -1 the unsigned divisor is
    // 4294967295, which gives 0.
    return static_cast<int>(static_cast<uint32_t>(pBmp->Height) / static_cast<uint32_t>(Stripes));
}
