// Fixed-point intersection tests against game objects: sphere against sphere, sphere
// against an object's collision mesh, ray against its bounding sphere and segment
// against its collision mesh, and the builder of the per-face data the mesh tests use.
// The tests read an object only through a G3DCollisionView, which the object fills,
// so the renderer knows nothing of the game objects.
//
// Radii, ranges and lengths are 16.16. 32-bit sums wrap; "64-bit" products widen
// both factors and keep the low 32 bits of the shifted result.
#pragma once

#include <cstdint>

#include "g3d/g3dmatrix.h"
#include "g3d/g3dposition.h"
#include "g3d/g3dvector.h"

// What a test reads from an object.
struct G3DCollisionView {
    G3DPosition Pos{0, 0, 0};
    G3DMatrix Orientation{};   // model axes to world axes
    int32_t Radius = 0;        // bounding radius of the nearest level-of-detail mesh
    int32_t MaxFaceSize = 0;   // squared distance within which a vertex makes its faces candidates
    int MeshIndex = -1;        // model registry index of the collision mesh, -1 none
};

// Sphere of `radius` at `position` against the object's sphere. Outside the box of
// `range` around the object on any axis: hit = 0, result 0 (vector and distance
// untouched). Otherwise vector = position - object position (32 bits), and with
// details asked hit = 1 and distance = its length whether or not the spheres touch.
// Result 1 when the squared distance is below ((radius + object radius) / 2)^2.
int G3DCollideSpheres(const G3DCollisionView& object, const G3DPosition& position, int32_t radius, int32_t range,
                      int wantDetails, int& hit, G3DVector& vector, int32_t& distance);

// Sphere against the object's collision mesh. Result 1 on contact: at a vertex inside
// the sphere (hit = 1, vector = vertex - centre in model axes, distance = its length)
// or on a candidate face (vector = from the centre to the face's plane, model axes).
// With `wantNearest` and no vertex contact, hit = 1, distance and vector (world axes)
// describe the nearest vertex. Outside the box of range + object radius, or for an
// object without a collision mesh: hit = 0, result 0.
int G3DCollideSphereMesh(const G3DCollisionView& object, const G3DPosition& position, int32_t radius, int32_t range,
                         int wantNearest, int& hit, G3DVector& vector, int32_t& distance);

// Ray from `start` along the unit `direction`, up to `length`, against the object's
// sphere. Result 1 when it enters the sphere; point = the entry point relative to the
// object's centre, in world axes.
int G3DCollideRaySphere(const G3DCollisionView& object, const G3DPosition& start, const G3DVector& direction,
                        int32_t length, G3DVector& point);

// Segment from `start` to `end` against the faces of the object's collision mesh.
// Result 1 when it crosses one; point = the crossing nearest to the start, in model
// axes relative to the object's centre. Result 0 (point not meaningful) otherwise,
// and for an object without a collision mesh.
int G3DCollideSegmentMesh(const G3DCollisionView& object, const G3DPosition& start, const G3DPosition& end,
                          int32_t length, G3DVector& point);

// Builds the per-face collision data of the model at `index` unless it has it.
// 1 when the model has its data; 0 (nothing built) when no model is at the index.
int G3DModelBuildCollision(int index);
