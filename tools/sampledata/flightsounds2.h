// The second game's flight sounds that its missions name: every laser's salvo sound
// of the sample weapon systems ("sfx/laser.wav", "sfx/ion.wav") and the campaign
// scenes' song "music/pirates.xm". The game asks for them only with its volumes above 0.
#pragma once

#include "tools/sampledata/sampledata.h"

namespace dmtools {

DataSet FlightSound2Data();

}  // namespace dmtools
