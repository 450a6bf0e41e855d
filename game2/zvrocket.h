// The second game's rocket: a missile for the kill credit of the player's missiles.
#pragma once

#include "objects/zvrocket.h"

namespace game2 {

class ZVRocket : public ::ZVRocket {
public:
    ZVRocket();
};

}  // namespace game2
