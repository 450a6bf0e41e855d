// The sample capital ship (missions/capital.ini, a Carrier template with its class)
// and its model (models/carrier.g3d, a long box whose eight corners carry the
// turrets and whose mesh takes the hits and collisions). Before writing, the
// generator refuses what the engine would mishandle and says why.
#pragma once

#include "tools/iniwriter.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

struct CapitalTemplate {
    std::string section;          // the template's name
    std::string model;            // one model for all three levels (file under models/)
    int gunNum = 0;
    int fireRate = 0;
    std::vector<IniKey> keys;     // further properties in file order
};

// Why the engine would mishandle the templates with these models: empty when it
// would not. Refused: GunNum below 1, FireRate below GunNum (the turret interval
// divides by both), a model missing from the set or without vertices (the turrets
// sit on them), a MaxFaceSize that leaves points of the model's faces out of the
// collision pass's mesh test for a missile's sphere (it would fly through the hull).
std::string RefuseCapitalShips(const std::vector<CapitalTemplate>& ships, const ModelSet& models);

// The sample template: a slowly rolling carrier with four turrets.
std::vector<CapitalTemplate> SampleCapitalShips();
// The carrier's model.
ModelSet CapitalModels();

// missions/capital.ini and the model. Throws when refused.
DataSet CapitalData();

}  // namespace dmtools
