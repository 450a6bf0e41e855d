// Shared by the second game's fuzz targets: a battle screen that counts nothing and
// answers a fixed difficulty (held to 0..2 by the rules): the probes' stand-in.
#pragma once

#include <cstdint>

#include "tools/probesupport/probebattle2.h"

namespace dmfuzz {

class QuietBattle : public dmtools::ProbeBattle2 {
public:
    explicit QuietBattle(int32_t d = 0) { difficulty = d; }
};

}  // namespace dmfuzz
