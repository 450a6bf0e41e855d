// The second game's sample object templates (missions/templates2.ini): the first
// game's keys (templates.h) and the keys the second game adds: who may shoot the
// object, its target kind, collision damage and flags, spin and blinking position
// lights, with the sprites of the lights (fx/blink_*.spr). Each template names its
// class, so a pack scene that lists the file builds its objects: every pack scene
// lists it after the stand-ins, the first game's templates and the hangar's ships (the
// first file that holds a name wins, so its Carrier stays behind the pack's), and
// mission 8 flies its Blinker.
//
// Notes for template authors:
// - BlinkNum lights (at most 4) at BlinkPos1..4 flash at full opacity after
//   BlinkPause dark frames (the first time after BlinkDelay more) and fade by
//   BlinkDelta a frame; BlinkAnim names three sizes, as the other *Anim keys.
// - Rotation is a per-frame spin about x, y and z in angle units (4096 a turn); only
//   the integer part turns (rounded down), so a rate below 1 on every axis turns
//   nothing and is refused.
// - Fighters fly as the second game's stand-ins do (fighters2.h): a roll step of at
//   most half the pitch step, below 0.6; hostiles carry the seeker's lock times.
// - Life values, turn rates and laser power of fighters and capital ships grow with
//   the difficulty.
#pragma once

#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/templates.h"

#include <array>
#include <string>
#include <vector>

namespace dmtools {

constexpr const char* kTemplates2File = "missions/templates2.ini";

struct ObjectTemplate2 {
    ObjectTemplate base;
    std::string className;       // the factory's class (Class), which a scene builds
    int playerCanShootMe = 1;
    int targetType = 0;          // 0 none, 1 hostile, 2 and 3 other kinds
    int collisionDamage = -1;    // -1: the default rule
    int notCollide = 0;
    int invulnerable = 0;
    std::array<double, 3> rotation{};                   // written when any is not 0
    int blinkNum = 0;                                   // lights in use, 0 to 4
    double blinkRadius = 0;
    std::vector<std::array<double, 3>> blinkPos;        // one per light
    std::vector<int> blinkDelay, blinkPause;            // per light, may be shorter
    std::vector<std::string> blinkAnim;                 // three sizes; empty: none
    int blinkDelta = 4;
    int lockTime = 0, unlockTime = 0;  // a seeker's lock on the object; written when not 0
};

// Why the engine would mishandle the templates: empty when it would not. Refused: what
// RefuseTemplates refuses; a class the factory does not know (a scene listing the file
// could not build the object); more than 4 blink lights (an object has four) or a
// negative count; fewer light positions than lights; a BlinkAnim that does not name
// three sizes; a blink sprite the set does not write; a target kind outside 0 to 3; a
// Rotation that turns by nothing (RefuseSpin, fighters2.h).
std::string RefuseTemplates2(const std::vector<ObjectTemplate2>& templates);

// The template's section of the file (not checked): Class first, then the keys.
IniSection Template2Section(const ObjectTemplate2& t);
// The templates as a scene lists them among its template files.
std::vector<MissionTemplate> Templates2AsMissionTemplates(const std::vector<ObjectTemplate2>& templates);

// The file's text. Answers false with the reason when the templates are refused.
bool WriteTemplates2(const std::vector<ObjectTemplate2>& templates, std::string& text, std::string& why);

// The samples: a hostile fighter with two blinking wing lights, a ram-proof carrier
// that spins with four lights, a friendly transport the player may not shoot, and a
// harmless marker buoy that collides with nothing.
std::vector<ObjectTemplate2> SampleTemplates2();

// missions/templates2.ini and the blink sprites.
DataSet Template2Data();

}  // namespace dmtools
