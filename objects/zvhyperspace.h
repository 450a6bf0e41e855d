// The hyperspace tunnel that replaces the space background while the player's ship
// is between two areas. It draws nothing yet: the tunnel's picture comes later.
#pragma once

#include "objects/zvobject.h"

class ZVHyperspace : public ZVObject {
public:
    void Draw(G3DScene*, G3DCamera*) override {}
};
