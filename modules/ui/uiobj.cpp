/*
 * Base widget behaviour: the constructor stamps the magic value and copies the name. MarkInited
 * keeps Init from running twice. Layout turns X, Y, Align and the margins into PlacedX and
 * PlacedY, using the SizeX and SizeY that the widget's Paint must set first. Hit tests a point
 * packed as UiPackPoint packs it.
 */
#include "modules/ui/uiobj.h"

#include "base/libc/cverror.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

UIOBJECT::UIOBJECT(UIPAGE* page, const wchar_t* name) : Magic(UIOBJECT_MAGIC), Name(UiCopy(name)), pPage(page) {}

void UIOBJECT::MarkInited()
{
    CV_ASSERT(!Inited);
    Inited = 1;
}

void UIOBJECT::Layout(CVLAYER_SPRITES* layer, int& y)
{
    CV_ASSERT(Inited);
    const int64_t layerWidth = layer->SizeX;
    const int64_t layerHeight = layer->SizeY;
    // Everything is computed wide: any attribute value is allowed, and the result
    // is cut back to 32 bits.
    if (Y == -1) {
        PlacedY = UiCut(int64_t{y} + MarginTop);
    } else if (Y < 0) {
        // For example, Y=-20 on a layer 480 high places the widget at 460.
        PlacedY = UiCut(layerHeight + Y);
    } else {
        PlacedY = Y;
    }
    int64_t left;
    if (X != -1) {
        if (X < 0) {
            left = layerWidth + X;
        } else if (Align == 2) {
            // With an explicit X, centring makes X the middle; for example, X 100 and SizeX 40
            // give a left edge of 80.
            left = int64_t{X} - SizeX / 2;
        } else if (Align == 3) {
            left = int64_t{X} - SizeX;
        } else {
            left = X;
        }
    } else if (Align == 2) {
        // Automatic centring works between the margins; for example, width 320, margins 5 and
        // SizeX 100 give 5 + 210/2 = 110.
        left = MarginLeft + (layerWidth - MarginRight - MarginLeft - SizeX) / 2;
    } else if (Align == 3) {
        left = layerWidth - MarginRight - SizeX;
    } else {
        left = MarginLeft;
    }
    PlacedX = UiCut(left);
    if (!NoHeight) y = UiCut(int64_t{y} + MarginTop + SizeY + MarginBottom);
}

bool UIOBJECT::Hit(uintptr_t point) const
{
    const int64_t x = point & 0xFFFF;
    const int64_t y = (point >> 16) & 0xFFFF;
    return PlacedX < x && x < int64_t{PlacedX} + SizeX && PlacedY < y && y < int64_t{PlacedY} + SizeY;
}
