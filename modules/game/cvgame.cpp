#include "modules/game/cvgame.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "platform/platform.h"

#include <string>

namespace {

// Narrow names compared without regard to case (ASCII letters only).
bool SameName(const char* a, const char* b)
{
    if (!a || !b) return a == b;
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
        if (ca != cb) return false;
        if (!ca) return true;
    }
}

}  // namespace

CVGAME::~CVGAME()
{
    // The screens go with the list; a current screen pointer must not outlive them.
    ForgetCurrentScreen();
}

void CVGAME::ForgetCurrentScreen()
{
    if (pCurrent && CvCurrentScreen == pCurrent) CvCurrentScreen = nullptr;
    pCurrent = nullptr;
}

int CVGAME::AddScreen(CVSCREEN* screen)
{
    Screens.Add(screen);
    screen->pGame = this;
    return 1;
}

CVSCREEN* CVGAME::FindScreen(const char* name) const
{
    for (int i = 0; i < Screens.Count(); ++i)
        if (SameName(Screens[i]->GetName(), name)) return Screens[i];
    return nullptr;
}

int CVGAME::RemoveScreen(const char* name)
{
    CVSCREEN* screen = FindScreen(name);
    return screen ? RemoveScreen(screen) : 0;
}

int CVGAME::RemoveScreen(CVSCREEN* screen)
{
    if (!screen) return 0;
    screen->pGame = nullptr;
    Screens.Remove(screen);
    return 1;
}

int CVGAME::SetScreen(const char* name, void* param)
{
    CVSCREEN* screen = FindScreen(name);
    if (!screen) return 0;
    if (pCurrent) pCurrent->Deactivate();
    pCurrent = screen;
    CvCurrentScreen = screen;
    // A key's release reaches only the screen current at that moment, so a key held
    // when this screen was last left may have been let go elsewhere: the screen starts
    // with no key held, and a key still down counts from its next press (its release,
    // pressed on another screen, is not delivered here). The record of the pages'
    // presses, the pointer's included, is forgotten with them: the screen is shown
    // anew, and a press held from its last showing acts nowhere when it is let go.
    screen->ForgetKeys();
    screen->Activate(param);
    screen->NextTick = GetTickCount() + static_cast<DWORD>(screen->Interval);
    screen->NextTick2 = GetTickCount() + static_cast<DWORD>(screen->Interval2);
    CvRestartScreenTimers();
    // On the debug channel (DRAVIMONT_DEBUG_OUTPUT=1): the screen now shown, once it
    // is active, for whoever drives the program from outside and waits for a screen
    // rather than for a time. A screen that switched on while activating was named
    // by that switch.
    if (pCurrent == screen && screen->GetName()) {
        std::wstring line = L"screen: ";
        for (const char* c = screen->GetName(); *c; ++c) line += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        line += L"\n";
        OutputDebugStringW(line.c_str());
    }
    return 1;
}

void CVGAME::CloseScreens()
{
    if (CVSCREEN* screen = pCurrent) {
        if (screen->pCurrentState) {
            screen->pCurrentState->Leave();
            screen->pCurrentState = nullptr;
        }
        screen->Deactivate();
    }
    pCurrent = nullptr;
    CvCurrentScreen = nullptr;
    Screens.RemoveAll();
}

void CVGAME::DeleteScreens()
{
    ForgetCurrentScreen();
    Screens.RemoveAll();
}

void CvEndGame(CVGAME* game, CVDISPLAY* display)
{
    if (game) {
        game->CloseScreens();
        delete game;
    }
    if (CvSpriteStock) CvSpriteStock->Purge();
    if (CvBmpStock) CvBmpStock->Purge();
    delete display;
}
