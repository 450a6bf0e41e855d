/*
 * Counts activations and deactivations and keeps the last parameter; with a display, Activate also
 * adds a window holding a solid layer of its colour, and Deactivate deletes every window.
 */
#include "tests/game1/zvstubscreen.h"

#include "base/core/cvlayer_window.h"
#include "modules/layers/solid/cvlayer_solid.h"

ZVStubScreen::ZVStubScreen(CVDISPLAY* display, const char* name, uint16_t colour)
    : CVSCREEN(display, name), Colour(colour)
{
}

void ZVStubScreen::Activate(void* param)
{
    ++nActivations;
    pLastParam = param;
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

