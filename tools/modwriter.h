// Writes the smallest songs of the other tracker formats (MOD, S3M, IT) in
// memory: one pattern, so tests can check how each format is played.
#pragma once

#include <string>

namespace dmtools {

// A 4-channel "M.K." module: one pattern whose first row plays a short looping
// 8-bit square wave.
std::string WriteMod();
// A Scream Tracker 3 module of one empty pattern and no instruments.
std::string WriteS3m();
// An Impulse Tracker module of one empty pattern, no instruments or samples.
std::string WriteIt();

}  // namespace dmtools
