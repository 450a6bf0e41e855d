// The cut-scene screen: a screen that plays a timeline script (.cut) of sprites,
// texts, sounds and music into a sprite layer that its owner provides, and
// raises named events that the owner polls. The game frame derives from it.
//
// The script player itself is not built yet: no script loads, so Load answers 0
// and nothing runs. What is here is what the game frame relies on: the sprite
// layer member, Load, Tick, TakeEvent and Deactivate, with the event list.
#pragma once

#include "base/core/cvscreen.h"
#include "base/libc/listof.h"

#include <string>

class CVDISPLAY;
class CVLAYER_SPRITES;

class CVSCREEN_MOVIE : public CVSCREEN {
public:
    // Empty event list, no sprite layer, script language "en".
    CVSCREEN_MOVIE(CVDISPLAY* display, const char* name);
    // Stops the running script and frees the lists.
    ~CVSCREEN_MOVIE() override;

    // Loads a cut-scene script: the sprites of the sprite layer are deleted, then
    // "<base>_<language><extension>" and the plain name are tried (null: "test.cut").
    // Answers 1 when one of them loaded and its section "MAIN" started, else 0
    // and nothing runs.
    int Load(const wchar_t* name);
    // Answers 1 when the script has raised the event of exactly this name since it
    // was last taken (it is taken out of the list), else 0.
    int TakeEvent(const char* name);
    // The name Load tries first: the language inserted before the first dot
    // (the page sets' rule: "a.b.cut" gives "a_en.b.cut").
    std::wstring LocalisedName(const wchar_t* name) const;

    // Stops the running script and empties the event list.
    void Deactivate() override;
    // Advances the running script by one tick.
    void Tick() override;
    int OnStylus(int type, int x, int y, int extra) override;
    int OnKey(int type, int gameKey, int vk) override;

    // Where the script's objects are drawn. The owning screen creates the layer,
    // adds it to one of its windows (which owns it) and stores it here before Load.
    CVLAYER_SPRITES* pSpriteLayer = nullptr;
    std::wstring sLanguage = L"en";
    // Events raised by the script and not yet taken (owned copies).
    LISTOF<char*> Events;
    // 1 while a script runs.
    int bRunning = 0;
};
