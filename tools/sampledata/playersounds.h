// The sample sounds of the player's ship: the hyperjump's charge, tunnel entry and
// slow-down, the hit it takes and the refusal of an empty missile bay.
#pragma once

#include "tools/sampledata/sampledata.h"

namespace dmtools {

inline constexpr const char* kPlayerSounds[] = {
    "sounds/ingame/hyperchargeup1.wav", "sounds/ingame/hyperenter1.wav", "sounds/ingame/hyperchargedown1.wav",
    "sounds/ingame/laserhit1.wav", "sounds/ingame/notavailable1.wav",
};

// The five sounds, each a short sweep of its own.
DataSet PlayerSoundData();

}  // namespace dmtools
