// The second game's target kinds (TargetType) of the campaign's objects, carried by the
// stand-ins of "missions/piratepack/standins.def" (fighters2.h): the pirates' ships
// are hostile (1): Return picks them, the automatic target and the aim help take them,
// the missile bays lock on them, their bracket and marks are red. The wingmen fly with
// the player (2, yellow); the heal orbs are pick-ups (3, green). Rocks and missiles are
// no targets (0). The hostiles carry the time a seeker takes to lock on them and to
// lose the lock (LockTime, UnlockTime). The raider's kind reaches every ship built on it (scout, striker,
// hunter, the leader); the wingman, built on the raider too, has its own.
#pragma once

#include "tools/sampledata/missionfiles.h"

#include <string>
#include <vector>

namespace dmtools {

// A seeker's lock on a hostile: the frames it takes while the hostile stays in the lock
// cone (longer than the 30 a seeker bay waits after a launch), and the frames out of the
// cone after which the lock is lost. Both are the locked object's keys.
constexpr int kGame2LockTime = 32;
constexpr int kGame2UnlockTime = 40;

// The stand-ins with their target kinds: those of the stand-ins given, and copies of
// the first game's templates whose kind is not their base's (the wingman, the
// carrier, the mine).
std::vector<MissionTemplate> WithGame2TargetKinds(std::vector<MissionTemplate> standIns);

// Why a second-game set would hide an enemy from the player: empty when it would not.
// `flown` holds the template files in the order a mission lists them (the first
// template of a name wins). Refused: a ship (a fighter, capital ship or mine) whose
// Group is the EnemyGroup of a player's ship (a template of class ZVPlayer) and whose
// target kind is not hostile (1), or that has no LockTime (a seeker's lock on it would
// never complete: the time to lock is the locked object's key) or one of at most the
// 30 frames a seeker bay waits after a launch (the automatic fire, once per weapon
// choice, would be spent on a launch the wait refuses).
std::string RefuseGame2Targets(const std::vector<MissionTemplate>& flown);

}  // namespace dmtools
