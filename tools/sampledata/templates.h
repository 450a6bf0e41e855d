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
#pragma once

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
// one integer, reach 32768 (the reader's fixed-point limit: 40000 or 3.2768).
std::string RefuseTemplates(const std::vector<ObjectTemplate>& templates);

// The file's text. Answers false with the reason when the templates are refused.
bool WriteTemplates(const std::vector<ObjectTemplate>& templates, std::string& text, std::string& why);

// The sample templates: a drone fighter, a pirate and a beacon.
std::vector<ObjectTemplate> SampleTemplates();

// The sprite descriptions the sample templates name, with their bitmaps.
DataSet TemplateSprites();

// missions/templates.ini and the sprites.
DataSet TemplateData();

}  // namespace dmtools
