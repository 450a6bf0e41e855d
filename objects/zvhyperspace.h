// The hyperspace tunnel that replaces the space background while the player's ship
// is between two areas: 1300 points along the world z axis drawn as grey streaks that
// fade with distance, each trailing its head by the player's motion. It draws straight
// into the frame without the depth buffer and uses none of the game-object fields.
#pragma once

#include <cstdint>
#include <memory>

#include "g3d/g3dvector.h"
#include "objects/zvobject.h"

constexpr int32_t ZVHYPERSPACE_POINTS = 1300;

class ZVHyperspace : public ZVObject {
public:
    // The points from the engine's random generator: per point z = CvRand() << 8, then
    // y and x = (CvRand() << 8) - 64.0, so x and y lie in [-64.0, 64.0), z in [0, 128.0).
    ZVHyperspace();

    // The tunnel runs past sixteen times the camera's motion along z (repeating every
    // 128.0); a streak is drawn when one of its ends lies on the frame and both lie
    // between view z 1.0 and 256.0 (exclusive), brighter the nearer it is. Without a
    // player in a battle scene the streaks have no tail.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // The points never move: all motion comes from the camera. 1.
    int Update(G3DScene* scene, G3DCamera* camera) override;

    int32_t Count = ZVHYPERSPACE_POINTS;
    std::unique_ptr<G3DVector[]> Points;
};
