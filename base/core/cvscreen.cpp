#include "base/core/cvscreen.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "platform/platform.h"

CVSCREEN::CVSCREEN(CVDISPLAY* display, const char* name) : sName(name ? name : ""), pDisplay(display)
{
    DirtyGrid.Init(RECT{0, 0, display ? display->Width : 1, display ? display->Height : 1});
    DirtyGrid.MarkAll();
}

CVSCREEN::~CVSCREEN()
{
    States.RemoveAll();
    Windows.DeleteAll();
}

void CVSCREEN::SetKeyState(int type, int gameKey, int)
{
    uint32_t mask = CvGameKeyBit(gameKey);
    if (type == 1) {
        nHeldKeys |= mask;
    } else {
        nHeldKeys &= ~mask;
    }
}

uint32_t CvGameKeyBit(int gameKey) { return gameKey >= 0 && gameKey < 16 ? 1u << gameKey : 0u; }

void CvPaintScreen()
{
    CVSCREEN* screen = CvCurrentScreen;
    screen->PrePaint();
    // STAND-IN: the windows composite their layers here once they exist.
    if (screen->pDisplay) {
        HDC dc = GetDC(CvMainWindow);
        screen->pDisplay->Present(&screen->DirtyGrid, dc);
        ReleaseDC(CvMainWindow, dc);
    }
    for (int i = 0; i < screen->Windows.Count(); ++i) screen->Windows[i]->ClearDirty();
    screen->PostPaint();
}
