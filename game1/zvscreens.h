// The first game's screens "Menu" (the main menu), and stand-ins for "Home",
// "ShipSelect" and "Battle" until each gets its own: a full-frame colour of its own
// when the screen has a display, and a count of activations with the last parameter.
#pragma once

#include "base/core/cvscreen.h"
#include "game1/zvmenu.h"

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
