// game1probe's flight routes: each flies one part of a campaign flight end to end
// from a new pilot's home screen through the dock into the mission, does what a
// player does there, checks what the player sees (the HUD, the ship's and the other
// objects' state) with a frame at each check, leaves the flight and quits.
//
// - missiles: mission 2 in the Hornet, whose second missile bay the dock's panel
//   shows; key 2 selects the seeker bay, Return locks on the nearest scout ahead,
//   the crosshair shows the lock, key 1 fires seekers until the scout is destroyed,
//   every point it lost taken by a missile's hit; then the rocket bay fires an
//   unguided rocket without a lock.
// - pickup: mission 1; a hit takes part of the shield, the ship accelerates (key 3)
//   into the heal orb, which leaves the flight, and the shield is mended by its
//   HealShield (at most to full).
// - carrier: mission 8; the ship, placed out of the carrier's reach behind it, closes
//   on it until its turrets fire, hits it with the laser (its shield flash), then
//   locks a seeker on it and rams the missile into its hull.
// - ionlaser: mission 2; key 2 selects the ion laser, its bolts hit the nearest scout
//   until it is disabled (System 0, Speed 0), which then stays where it stopped,
//   hull untouched and guns silent.
#pragma once

#include "tools/game1probe/probegame1.h"

#include <optional>
#include <string>
#include <vector>

namespace g1probe {

enum class FlightItem { Missiles, Pickup, Carrier, IonLaser };

// The item a route name names ("missiles", "pickup", "carrier", "ionlaser").
std::optional<FlightItem> FlightItemNamed(const std::string& name);
// The item's whole route, from the main menu to the exit sequence.
std::vector<Step> FlightItemRoute(FlightItem item);
// What the probe does at every wait during the item's route (the pilot's aim and the
// route's own watching).
void FlightItemWatch(FlightItem item);

// The routes (flightmissiles.cpp, flightpickup.cpp, flightcarrier.cpp,
// flightionlaser.cpp) and what each watches.
std::vector<Step> MissilesRoute();
void MissilesWatch();
std::vector<Step> PickupRoute();
void PickupWatch();
std::vector<Step> CarrierRoute();
void CarrierWatch();
std::vector<Step> IonLaserRoute();
void IonLaserWatch();

// A check that prints what it found: the line "<mark>: <found>" and the frame.
Step FlightCheck(const char* mark, std::function<bool(std::string& found)> check, const char* text);

}  // namespace g1probe
