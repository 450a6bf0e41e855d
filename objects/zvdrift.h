// Space dust: 300 points in a cube of side 8.0 that always surrounds the camera and
// wraps around it, drawn as single grey pixels that fade with distance. It is the
// battle scene's background object during normal flight and gives the flight its
// sense of speed; it uses none of the game-object fields.
#pragma once

#include <cstdint>
#include <memory>

#include "g3d/g3dvector.h"
#include "objects/zvobject.h"

constexpr int32_t ZVDRIFT_POINTS = 300;

// The field's origin for a camera position: the position doubled (the dust passes at
// twice the camera's speed), each component brought into 0 .. 8.0 (a negative
// remainder raised by 8.0).
G3DVector ZvDriftOrigin(const G3DPosition& camera);
// A point of the field relative to the origin, each axis folded into -4.0 .. 4.0.
G3DVector ZvDriftFold(const G3DVector& point, const G3DVector& origin);

class ZVDrift : public ZVObject {
public:
    // The points from the engine's random generator: per point z, then y, then x, each
    // CvRand() << 4, so every axis lies in [0, 8.0).
    ZVDrift();

    // Each point taken relative to twice the camera position, wrapped into the cube
    // of side 8.0 around the camera, projected, and drawn depth-tested (writing its
    // depth) inside the viewport's right and bottom, never on column or row 0: grey
    // from 0xFFDF near the eye to black at view z 8.0.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // Ignores every event.
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // The points never move: all motion comes from the camera. 1.
    int Update(G3DScene* scene, G3DCamera* camera) override;

    int32_t Count = ZVDRIFT_POINTS;
    std::unique_ptr<G3DVector[]> Points;
};
