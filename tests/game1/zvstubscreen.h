// A stand-in screen for the tests of the campaign transitions, put in place of a
// screen that needs a display and data: a full-frame colour of its own when the
// screen has a display, and a count of activations with the last parameter.
#pragma once

#include "base/core/cvscreen.h"

#include <cstdint>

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
