// The second game's player-ship sample: gfx/hud/target.spr, the four target markers
// (phase 0 a tracked target, 1 the current hostile target, 2 the current target of
// kind 3 off screen, 3 any other current target off screen, each an arrow pointing
// up), and missions/player2.ini, a flight offering the hangar's four player ships with
// a smart bomb among its units (weapon system missions/player2weapons.ini) and the
// script player2.vrc with both of the player's callbacks: "SmartBombActivated" and the
// name its hyperjump calls at the far side. Before writing, the generator refuses what
// the player ship would mishandle and says why.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/weapons.h"

namespace dmtools {

constexpr const char* kTargetMarkerSprite = "gfx/hud/target.spr";
constexpr const char* kTargetMarkerBitmap = "gfx/hud/target.bmp";
// The side of one marker phase in pixels: the description's Stripes, the height of a
// phase (the picture holds one arrow per phase, one under the other).
constexpr int kTargetMarkerSize = 24;
// The arrows' colours (0xRRGGBB) by phase: tracked, hostile, kind 3, other.
constexpr uint32_t kTargetMarkerColours[4] = {0xA0A0A0, 0xF82000, 0x20F020, 0x8080F8};
constexpr const char* kPlayer2Mission = "missions/player2.ini";
constexpr const char* kPlayer2Weapons = "missions/player2weapons.ini";
constexpr const char* kPlayer2Script = "player2.vrc";
// The smart bomb's template name and the unit that carries it.
constexpr const char* kSmartBombTemplate = "SMARTBOMB";
constexpr const char* kSmartBombUnit = "smartbomb";
// The function the jump of the sample script calls at the far side.
constexpr const char* kPlayer2JumpEnd = "Player2Arrived";

// The marker sprite with that many phases. Throws std::invalid_argument for fewer
// than four (the player ship shows phases 0 to 3).
DataSet TargetMarkerData(int phases = 4);

struct Player2Spec {
    CampaignMission mission;  // its ships: the player ships offered
    WeaponSystem weapons;
    std::string script;       // assembler text
    int markerPhases = 4;
};

// Why the player ship would mishandle the sample: empty when it would not. Refused:
// a ship list not of four (the hangar and the HUD show four); a unit of the mission
// whose missile template is SMARTBOMB while the script has no "SmartBombActivated"
// (firing it is then fatal); a marker sprite under four phases; and what the mission
// and weapon-system checks refuse.
std::string RefusePlayer2(const Player2Spec& spec);
Player2Spec SamplePlayer2();
// The files of the sample. Throws std::invalid_argument with the reason when refused.
DataSet Player2Files(const Player2Spec& spec);
// Everything of the player-ship sample.
DataSet Player2Data();

}  // namespace dmtools
