// The second game's battle screen files: the pause menu "menu3/gamemenu.def" with its
// panel, the overlay sprites (package icons, score digits, life), the mission fog
// colours "FogColors.ini" and the desktop key map "CVkeymap.txt" (Left Ctrl fires,
// P pauses, A and Z speed up and slow down).
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// One rule of the key map: the key event kind and key that must precede (0 any), the
// key and the key delivered instead.
struct KeyMapRule {
    int prevKind = 0, prevKey = 0, key = 0, mapped = 0;
};

// The key map holds at most this many rules (the engine reads no more).
constexpr int kKeyMapMaxRules = 64;

// Virtual keys of the sample key map: Left Ctrl as the platform reports it, 'P', and
// the keys the engine's table turns into game key 8 (fire) and 10 (pause).
constexpr int kVkControl = 0x11, kVkP = 0x50, kVkGameKey8 = 193, kVkGameKey10 = 195;
// 'A' and 'Z', and the codes the battle reads as speeding up and slowing down: no
// keyboard key gives 273; 48 is also what the key '0' gives. Neither is a game key of
// the engine's table, so both pass through to the screens as they are, and no menu
// acts on them.
constexpr int kVkA = 0x41, kVkZ = 0x5A, kVkSpeedUp = 273, kVkSpeedDown = 48;
// The sample key map's rules: Left Ctrl fires, P pauses, A speeds up, Z slows down.
std::vector<KeyMapRule> SampleKeyMapRules();

// The key map's text for the device's section. Throws std::invalid_argument past
// kKeyMapMaxRules rules.
std::string KeyMapFile(const std::string& device, const std::vector<KeyMapRule>& rules);

// The fog colours of one mission state: six values 0-255 (first colour r, g, b, then
// second r, b, g as the file orders them).
struct FogState {
    int mission = 1, state = 0;
    int values[6] = {0, 0, 0, 0, 0, 0};
};
std::string FogColorsFile(const std::vector<FogState>& states);
// The sample: MISSION1 state2 = 10, 20, 30, 40, 50, 60; states 0 and 1 of every
// campaign mission in blues and violets.
std::vector<FogState> SampleFogStates();

// The pause menu's definition.
std::string PauseMenu2();

DataSet Battle2Data();

}  // namespace dmtools
