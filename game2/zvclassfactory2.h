// The second game's class factory: the object classes a template's Class key can
// name, made in the current world (the second game's rules) for the mission's scene.
// The menu screen installs it as the flight's class factory.
#pragma once

class ZVObject;
class ZVScene;

namespace game2 {

// A new object of the class named exactly (ZVAsteroid, ZVFighter, ZVRocket, ZVPlayer,
// ZVHeal, ZVCapitalShip, ZVMine, ZVNULL): the second game's fighter, rocket, capital
// ship and player (made for the scene), an asteroid that never counts as a kill, the
// shared pick-up, mine and empty object; null for any other name.
ZVObject* ZvCreateGame2Object(const char* className, ::ZVScene* scene);

}  // namespace game2
