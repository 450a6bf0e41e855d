// The first game's screens "Menu", "Home", "ShipSelect" and "Battle" as stand-ins
// until each gets its own: a full-frame colour of its own
// when the screen has a display, and a count of activations with the last parameter.
// The menu stand-in answers Escape with the game's Exit.
#pragma once

#include "base/core/cvscreen.h"

#include <cstdint>

class CVZVGame;

class ZVStubScreen : public CVSCREEN {
public:
    ZVStubScreen(CVDISPLAY* display, const char* name, uint16_t colour);

    void Activate(void* param) override;
    void Deactivate() override;

    uint16_t Colour;
    int nActivations = 0;
    int nDeactivations = 0;
    void* pLastParam = nullptr;
};

class ZVMenu : public ZVStubScreen {
public:
    explicit ZVMenu(CVDISPLAY* display);

    int OnKey(int type, int gameKey, int vk) override;

    // The steps of the way back from the home screen.
    virtual void HideTitleScene() {}
    virtual void SetPage(const wchar_t*) {}
    virtual void DrawPages() {}
    virtual bool HasPilotList() const { return false; }
    virtual void BuildPilotList() {}

    CVZVGame* pOwnerGame = nullptr;
};

class ZVHome : public ZVStubScreen {
public:
    explicit ZVHome(CVDISPLAY* display);
};

class ZVShipSelect : public ZVStubScreen {
public:
    explicit ZVShipSelect(CVDISPLAY* display);
};

class ZVBattle : public ZVStubScreen {
public:
    explicit ZVBattle(CVDISPLAY* display);
};
