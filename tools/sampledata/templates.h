// The sample object templates (missions/templates.ini): one section per template
// whose keys are property names applied in file order, and the sprite descriptions
// they name (fx/). Before writing, the generator refuses what the engine would
// mishandle and says why.
//
// Notes for template authors:
// - Model comes before Position: setting the model puts the object at the origin.
// - MaxDx and MaxDz are turn rates that each class applies its own way.
// - The model's draw mode (Model's value 6) picks both how the object is drawn (1:
//   twinkling far dot) and how it collides with other objects (non-zero: as a sphere,
//   0: through the mesh of the collision level); laser bolts choose their own test by
//   the object's hit-test kind, not by the draw mode.
// - The hit-test kind is not a key of the file: the object's class sets it (a fighter
//   1, a capital ship 2). The template carries the kind its class will set, so the
//   generator can refuse a mesh test without a collision level and a program that
//   builds plain objects from the file can set it.
// - Guns fire only with GunNum 4, by FireMode 1 (one gun after the other), 2 (pairs)
//   or 4 (all four), once FireRate ticks have passed; LaserColor is a colour value
//   whose red, green and blue steps (bits 15-22, 7-14 and 0-6 at 2 per step) are
//   multiplied by up to 15 across the beam.
// - An object dies the long way (a break-up with flashes, then the final explosion)
//   with IsLongExplosion 1, else at once in one explosion of ExplosionRadius.
#pragma once

#include "tools/iniwriter.h"
#include "tools/sampledata/sampledata.h"

#include <array>
#include <string>
#include <vector>

namespace dmtools {

struct ObjectTemplate {
    std::string section;                  // the template's name
    std::array<std::string, 3> models;    // levels of detail, near to far
    std::array<double, 3> distances{};    // view depths up to which each level is used
    int drawMode = 0;
    int collisionLod = 0;                 // level whose mesh serves mesh collisions, -1 none
    std::string name;                     // at most 63 characters
    std::string group, enemyGroup;        // at most 15 characters each
    std::string cargo;                    // at most 31 characters
    double maxSpeed = 0, accel = 0;
    int maxDx = 0, maxDz = 0;
    int maxShield = 0, maxHull = 0, maxSystem = 0;
    int radarColor = 0xFFFF;
    int isActive = 1;
    double hitRadius = 0;
    double explosionRadius = 0;           // 0: the explosion is too small to see
    int isLongExplosion = 0;
    int hitTestKind = 0;                  // not written; 0 never hit, 1 sphere, 2 collision mesh
    int gunNum = 0;                       // keys written only for armed templates (GunNum > 0)
    int fireMode = 0, fireRate = 0, laserTTL = 0, laserPower = 0, laserColour = 0;
    std::string explosionAnim, hitAnim;   // sprite descriptions
    int burstNum = 0;                     // engine flames drawn, 0 to 4
    std::vector<std::array<double, 3>> burstPos;  // one per flame
    std::array<std::string, 3> burstAnim;         // full, half and quarter size; empty: none
};

// Why the engine would mishandle the templates: empty when it would not. Refused: a
// collision level outside -1 to 2; more than 4 engine flames, or fewer positions than
// flames; a name longer than 63, a group or enemy group longer than 15, a cargo longer
// than 31 characters (the fields would cut them); an empty or repeated section name;
// a sprite description that the set does not write; a number whose digits, read as
// one integer, reach 32768 (the reader's fixed-point limit: 40000 or 3.2768); a
// hit-test kind outside 0 to 2, or 2 without a collision level (bolts would never hit).
std::string RefuseTemplates(const std::vector<ObjectTemplate>& templates);

// The template's section of the file (not checked).
IniSection TemplateSection(const ObjectTemplate& t);

// The file's text. Answers false with the reason when the templates are refused.
bool WriteTemplates(const std::vector<ObjectTemplate>& templates, std::string& text, std::string& why);

// The sample templates: a drone fighter, an escort, a beacon, and two armed ships for
// a duel: a raider that dies the short way and a gunship that dies the long way.
std::vector<ObjectTemplate> SampleTemplates();

// The sprite descriptions the sample templates name, with their bitmaps.
DataSet TemplateSprites();

// missions/templates.ini and the sprites.
DataSet TemplateData();

}  // namespace dmtools
