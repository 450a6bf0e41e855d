/*
 * Placeholder screens: each activation fills a new window with one solid colour and counts itself,
 * and each deactivation deletes every window. Home, ShipSelect and Battle differ only in name,
 * colour and Interval.
 */
#include "game1/zvscreens.h"

#include "base/core/cvlayer_window.h"
#include "game1/zvgame.h"
#include "modules/layers/solid/cvlayer_solid.h"

ZVStubScreen::ZVStubScreen(CVDISPLAY* display, const char* name, uint16_t colour)
    : CVSCREEN(display, name), Colour(colour)
{
}

void ZVStubScreen::Activate(void* param)
{
    ++nActivations;
    pLastParam = param;
    // Without a display only the count and the last parameter are kept.
    if (!pDisplay) return;
    CVWINDOW* window = CreateWindow();
    auto* solid = new CVLAYER_SOLID;
    solid->SetColor(Colour);
    window->AddLayer(solid, 0);
}

void ZVStubScreen::Deactivate()
{
    ++nDeactivations;
    while (Windows.Count() > 0) DeleteWindow(Windows[0]);
}

ZVHome::ZVHome(CVDISPLAY* display) : ZVStubScreen(display, "Home", 0x0210) { Interval = 30; }

ZVShipSelect::ZVShipSelect(CVDISPLAY* display) : ZVStubScreen(display, "ShipSelect", 0x4208) { Interval = 15; }

ZVBattle::ZVBattle(CVDISPLAY* display) : ZVStubScreen(display, "Battle", 0x0004) { Interval = 20; }
