// What the second game's flight routes share (the pick-up, ion laser, carrier, lost
// ship and missile routes): a campaign mission launched from the main page through
// HQ and the hangar, the battle, scene and ship while the flight runs, and the
// probe's pilot that flies the ship once per scene frame: its nose turned part of
// the way toward a point each tick, the speed keys and the fire key.
#pragma once

#include "g3d/g3dposition.h"
#include "tools/probesupport/proberoute.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZVObject;

namespace game2 {
class ZVBattle;
class ZVPlayer;
class ZVScene;
}  // namespace game2

namespace dmtools {

// The battle screen while it is the current screen, its scene and the player's ship.
game2::ZVBattle* FlightBattle();
game2::ZVScene* FlightScene();
game2::ZVPlayer* FlightShip();
// The flight is over: its results page shows, or the battle screen is gone.
bool FlightOver();

// From the wait for "MENUSCREEN": the pilot set to campaign mission `mission` (1 to
// 16) on the main page, Return into HQ, Right into the hangar, Down to the hangar's
// ship `ship` (0: the first) with its bays, Return: the launch, until "Battle".
std::vector<ProbeStep> LaunchCampaignMission(int mission, int ship = 0);

// The ship's nose turned a share of the way toward the object (or point) and the
// ship's distance to it in units; -1 without a ship.
double SteerToward(game2::ZVPlayer& ship, const ZVObject& object, double share);
double SteerToward(game2::ZVPlayer& ship, const G3DPosition& point, double share);
// The cosine between the ship's nose and the direction to the object.
double NoseCosine(const game2::ZVPlayer& ship, const ZVObject& object);
// The distance between two objects' centres in units.
double Distance(const ZVObject& a, const ZVObject& b);

// A step that waits, flying the ship with `fly` once per scene frame (not while a
// menu shows), until `done` answers true or the flight is over; with `keepWhole`
// the ship's hull and shield are refilled each frame first (the route's flight is
// about something else than surviving). A flight that has not answered after
// `frameLimit` frames fails the step.
ProbeStep FlyUntil(const char* what, std::function<void(game2::ZVPlayer&)> fly, std::function<bool()> done,
                   bool keepWhole, int frameLimit);

// Flies the ship with `fly` for that many scene frames (the ship kept whole with
// `keepWhole`), or until the flight is over.
ProbeStep FlyFor(const char* what, std::function<void(game2::ZVPlayer&)> fly, int frames, bool keepWhole);

// The weapon icon tapped, as a player taps it, every few frames until the current
// bay's weapon is the one named (CurrentWeaponName); a finding after a round of the
// four bays without it.
ProbeStep ChooseWeapon(const char* name);
// A tap (press and release) in the middle of the battle screen's touch row `id`
// (ZVTOUCH_*), as a player taps it.
ProbeStep TapTouchRow(int id, const char* what);
// The same tap posted at once (from a pilot); false without the row.
bool PostTouchTap(int id);
// The HUD's weapon readout shows the current bay: the icon at the weapon's picture.
bool WeaponReadoutShown();
// The name of the current bay's weapon (its template for a missile, "laser" or
// "ion laser" for a laser by its hit kind), "" without one.
std::string CurrentWeaponName();

// The nearest enemy of the ship that its guns may shoot (a live fighter or capital
// ship of its enemy group), null without one.
ZVObject* NearestEnemy(const game2::ZVPlayer& ship);

// The text as the scene shows it: '@' is the active pilot's name, its first letter as
// typed and the others lower case.
std::string Shown(const std::string& text);

// The flight's live object of that name (not dying, hull above 0), null without one.
ZVObject* Living(const char* name);
// That object's hull and shield run out, as the player's fire would end them; false
// without it.
bool EndShip(const char* name);

}  // namespace dmtools
