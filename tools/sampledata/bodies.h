// The sample mines, asteroids and pick-ups (missions/bodies.ini, one section per
// template with the class that creates it), their models (rock, mine and orb under
// models/, octahedra with vertices for the bursts and collision levels), and a
// recorded track (anims/sample.g3a) of a rock and a mine passing the camera. Before
// writing, the generator refuses what the engine would mishandle and says why.
#pragma once

#include "tools/g3dawriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

struct BodyTemplate {
    std::string section;          // the template's name
    std::string className;        // ZVMine, ZVAsteroid, ZVNULL or ZVHeal
    std::string model;            // one model for all three levels (file under models/)
    int drawMode = 1;
    int collisionLod = 0;
    std::vector<IniKey> keys;     // further properties in file order
};

// Why the engine would mishandle the templates with these models: empty when it
// would not. Refused: an unknown class, a model missing from the set, a mine whose
// model has no vertices (its bursts ride on them), a collision level outside -1 to 2.
std::string RefuseBodies(const std::vector<BodyTemplate>& bodies, const ModelSet& models);

// The sample templates: a mine, an asteroid, a marker and a heal.
std::vector<BodyTemplate> SampleBodies();
// The models the templates and the track name.
ModelSet BodyModels();
// The sample track: the rock and the mine over 48 frames, the mine hidden in the
// last 16, the camera backing away.
G3daTrack SampleTrack();

// missions/bodies.ini, the models and anims/sample.g3a. Throws when refused.
DataSet BodyData();

}  // namespace dmtools
