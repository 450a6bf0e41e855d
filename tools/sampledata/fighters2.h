// The second game's stand-ins for the first game's campaign templates: the raider base,
// the scout and the hunter as the second game's fighters, the carrier and the heal
// orb, in
// "missions/piratepack/standins.def", listed first among a pack mission's template
// files so that they stand in for the first game's templates of the same names (the
// first file that holds a template wins).
//
// The computer pilot pitches toward a goal behind it while it rolls; when its roll
// step is as large as its pitch step, the two turns together have an axis that can
// point at the goal, and the ship then cones about it and flies off for good with
// the goal held behind it (the first game's raider rolls 40 and pitches 24). A roll
// step of at most half the pitch step leaves no such axis behind the ship: it rolls
// the goal into its pitch plane and turns back. Its lead aim also puts the goal
// behind it by 1.5 x its speed x the distance: a hunter at 0.6 can barely bring its
// nose round. The hangar's ships fly at 0.09 to 0.14; fighters at 0.4 to 0.6 (the
// first game's) outrun any fight the player could join, so the second game's fly at
// 0.25 to 0.35 and their fights stay within the reach of the player's guns.
//
// The carrier comes at the player's arrival (turned about its up axis): it starts ahead
// and flies at twice a hangar ship's speed, which could never catch it flying away. It
// rolls about its course by 2 angle units a tick (a turn in 2048 ticks, 68 seconds): a
// ship turns by the whole part of its Rotation only, and the first game's 0.5 turned it
// by nothing.
//
// The heal orb lies on the player's path and gives back 2000 of the shield (the first
// game's 50 is less than a step of the HUD's shield glow on the second game's ships,
// whose shields hold 7000 to 12000); the player's bolts pass through it
// (NoLaserCollide): a pick-up never dies, and every hit on it once its hull is gone
// would book a kill.
#pragma once

#include "tools/sampledata/missionfiles.h"
#include "tools/sampledata/sampledata.h"

#include <array>
#include <string>
#include <vector>

namespace dmtools {

constexpr const char* kGame2StandInFile = "missions/piratepack/standins.def";

// The second game's computer pilots: the pitch and roll steps (MaxDx, MaxDz) and the
// raider's speed, which the second game's own fighters (templates2.h) fly with too.
constexpr int kGame2PitchStep = 40;
constexpr int kGame2RollStep = 12;
constexpr double kGame2RaiderSpeed = 0.25;

// Why an object of this class would not turn by its Rotation (x, y, z per tick, angle
// units): empty when it turns or has none. The second game's objects and capital ships
// turn by the whole part of each rate, rounded down (the value read as 16.16, shifted
// right 16): rates of 0 to below 1 on every axis, not all 0, turn by nothing. Asteroids
// add the whole rate to their angles and so turn by any rate.
std::string RefuseSpin(const std::string& templ, const std::string& className, const std::array<double, 3>& rate);

// Why these templates would fail a player: empty when they would not. Refused: a
// fighter (a template of class ZVFighter, or derived from one) whose roll step (MaxDz)
// is more than half its pitch step (MaxDx), or that flies at 0.6 or more (it flies off
// and does not come back); a heal orb (class ZVHeal) that stops lasers; a template
// whose Rotation turns by nothing (RefuseSpin).
std::string RefuseGame2Fighters(const std::vector<MissionTemplate>& templates);

// The campaign's Raider (turn steps and speed), Scout and Hunter (speeds) as the second
// game flies them, its Carrier (flying at the arrival, rolling 2 a tick) and its Heal
// orb that lasers pass through and that mends 2000.
std::vector<MissionTemplate> Game2FighterTemplates();

// The first value of a key as written ("" when absent), looked up as the mission state
// builds the object: the first template of that name in the list, its bases first,
// left to right, then its own keys.
std::string TemplateKeyValue(const std::vector<MissionTemplate>& all, const std::string& name, const std::string& key);

// All values of that key, found as TemplateKeyValue finds the first (none when absent).
std::vector<std::string> TemplateKeyValues(const std::vector<MissionTemplate>& all, const std::string& name,
                                           const std::string& key);

// The key of that name takes the one value (SetValues: these values); a key not there is added.
void SetKey(std::vector<IniKey>& keys, const std::string& name, const std::string& value);
void SetValues(std::vector<IniKey>& keys, const std::string& name, const std::vector<std::string>& values);

}  // namespace dmtools
