// One running timeline of a cut-scene script: a section's lines with their clock
// and cursor, the object the lines drive (its sprite and text in the screen's
// sprite layer, its gliding position, zoom, alpha, rotation and phase), and the
// state of the control it may be (slider, check box, button).
#pragma once

#include "modules/movie/cvmoviekeys.h"

#include <cstdint>
#include <string>
#include <vector>

class CVFONT;
class CVLAYER_SPRITES;
class CVSPRITE;

class CVMOVIEOBJECT {
public:
    // Reads the section's lines from the reader (fatal "pGroup" when the section
    // does not exist); kind SCRIPT, zoom 1024, alpha 32, everything else 0.
    CVMOVIEOBJECT(const char* section, CVLAYER_SPRITES* layer, CVFONT* font, const CVINIREAD* reader,
                  CVFONT* font2);
    // Deletes the sprite and the text from the layer.
    ~CVMOVIEOBJECT();
    CVMOVIEOBJECT(const CVMOVIEOBJECT&) = delete;
    CVMOVIEOBJECT& operator=(const CVMOVIEOBJECT&) = delete;

    // Replaces the sprite by the named description (not required to exist): on
    // success it is added to the layer at (0, 0, 0) and the answer is 1; else the
    // object is left without a sprite and the answer is 0.
    int LoadSprite(const char* name);
    // Replaces the text sprite: dx 999 keeps the offsets; a colour other than -1
    // and 0xFFFFFF makes the text translucent (alpha 14). The font: pFont2 for a
    // slider or check box that has one, else the given one, else pFont; without
    // any nothing is made. The text waits at (0, -100) for the next Apply.
    void SetText(const wchar_t* text, int32_t colour, int32_t dx, int32_t dy, CVFONT* font);
    void ClearText();
    // The sprite shows the values: animation step, alpha, zoom, rotation, AUTOZ,
    // position; the text follows at z 10000. Nothing without a sprite.
    void Apply();
    // Every gliding value takes one step.
    void StepValues();

    // The first line after the cursor, later than the clock, whose verb is SET or
    // BLEND with this keyword; null when none.
    const CVMOVIEKEY* FindBlendTarget(int32_t keyword) const;
    // The index of the first line later than time; Keys.size() when none.
    int SeekTime(int32_t time) const;
    // The sprite's rectangle at the object's position (centred when the sprite's
    // grab bits centre it), edges included; false without a sprite.
    bool Holds(int x, int y) const;
    // Left and top of that rectangle.
    void Corner(int64_t* left, int64_t* top) const;
    // The phase count of the sprite's description; 0 without a sprite.
    int32_t PhaseCount() const;
    // The phase the sprite shows; 0 without a sprite.
    int32_t ShownPhase() const;
    void SetSpritePhase(int32_t phase);
    bool IsControl() const { return Kind >= CVMOVIE_SLIDER && Kind <= CVMOVIE_BUTTON2; }
    bool IsButton() const { return Kind == CVMOVIE_BUTTON || Kind == CVMOVIE_BUTTON2; }

    std::string Name;         // the section
    std::string ControlName;  // controls are found by it
    std::string ClickScript;  // SET MOUSE SCRIPT
    std::string ClickFile;    // SET MOUSE FILE
    int32_t Value = 0;        // check box state, slider position, button state
    CVFONT* pFont;
    CVFONT* pFont2;
    CVSPRITE* pSprite = nullptr;      // in the layer
    CVSPRITE* pTextSprite = nullptr;  // in the layer
    int32_t TextDx = 0, TextDy = 0;
    int32_t TextColor = 0;
    CVLAYER_SPRITES* pLayer;
    int32_t Time = 0;     // the clock, in ticks
    int32_t NextKey = 0;  // index of the next line to run
    CVMOVIEVALUE PosX, PosY, PosZ, Zoom, Alpha, Rotate, Phase;
    int32_t AutoZ = 0;
    int32_t Kind = CVMOVIE_SCRIPT;
    std::vector<CVMOVIEKEY> Keys;
    // Set when the timeline ends during the screen's walk over its timelines; the
    // screen removes it after the walk.
    int32_t Ended = 0;
};
