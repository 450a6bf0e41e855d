// The first game's class factory: the object classes a template's Class key can name.
#pragma once

class ZVObject;
class ZVScene;

// A new object of the class named exactly (tested in the order ZVAsteroid, ZVFighter,
// ZVRocket, ZVPlayer, ZVHeal, ZVCapitalShip, ZVMine, ZVNULL) with its constructor's
// defaults; null for any other name. The scene is not used by the first game's classes.
ZVObject* ZvCreateGame1Object(const char* className, ZVScene* scene);
