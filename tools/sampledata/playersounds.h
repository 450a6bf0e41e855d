// The sample sounds of the player's ship: the hyperjump's charge, tunnel entry and
// slow-down, the hit it takes and the refusal of an empty missile bay; and the
// scene's message sounds: a radio line and a top message without speech of its own.
#pragma once

#include "tools/sampledata/sampledata.h"

namespace dmtools {

inline constexpr const char* kPlayerSounds[] = {
    "sounds/ingame/hyperchargeup1.wav", "sounds/ingame/hyperenter1.wav", "sounds/ingame/hyperchargedown1.wav",
    "sounds/ingame/laserhit1.wav", "sounds/ingame/notavailable1.wav",
};

inline constexpr const char* kMessageSounds[] = {"sounds/ingame/message2.wav", "sounds/speech/message2.wav"};

// The five player's sounds and the two message sounds, each a short sweep of its own.
DataSet PlayerSoundData();

}  // namespace dmtools
