// What the game objects and the battle scene need of the mission that runs a flight:
// objects made from the mission's templates, the space background of a named
// section, and the flight's difficulty. The campaign's mission state implements it;
// it is also the script machine's host, so the game functions reach it from there.
#pragma once

#include <cstdint>

#include "plugins/script/vscripthost.h"

class ZVObject;
class ZVScene;
class G3DBGStars;

class ZVMissionHost : public VScriptHost {
public:
    // The object built from the template of that name: with a null object, a new
    // object of the template's class; otherwise the given object, configured. The
    // template's bases are applied first, then its own keys. An unknown template or
    // class is fatal.
    virtual ZVObject* CreateObject(const char* templateName, ZVObject* object) = 0;
    // Fills the star object from the section of the mission's background file and has
    // it build its stars; nothing for a null star object.
    virtual void LoadBackground(ZVScene* scene, G3DBGStars* stars, const char* section) = 0;
    // The flight's difficulty, 0 to 4.
    virtual int32_t Difficulty() const = 0;
};
