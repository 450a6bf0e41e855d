// The first game's screen that is still a stand-in ("Debriefing") until it gets its
// own: a full-frame colour of its own when the screen has a display, and a count of
// activations with the last parameter.
#pragma once

#include "base/core/cvscreen.h"
#include "game1/zvmenu.h"

#include <cstdint>
#include <string>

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

// What the battle hands the debriefing; it copies the members when activated.
struct ZVDebriefingRecord {
    std::string Text;
    int Result = 0;
    int Status = 0;
};

class ZVDebriefing : public ZVStubScreen {
public:
    explicit ZVDebriefing(CVDISPLAY* display);

    void Activate(void* param) override;

    ZVDebriefingRecord Record;
};
