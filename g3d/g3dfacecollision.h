// The per-face constants of the mesh collision tests: the two edges from the first
// corner, the unit normal and the dot products and determinant that the barycentric
// tests divide by. Computed once per mesh (g3dcollide.h) and kept with it.
#pragma once

#include <cstdint>

#include "g3d/g3dvector.h"

struct G3DFaceCollision {
    G3DVector A;     // vertex 2 - vertex 0
    G3DVector B;     // vertex 1 - vertex 0
    G3DVector N;     // unit normal (16.16) in the direction of B x A
    int32_t AA = 0;  // G3DVecDotPrecise(A, A)
    int32_t AB = 0;  // G3DVecDotPrecise(A, B)
    int32_t BB = 0;  // G3DVecDotPrecise(B, B)
    int32_t Det = 0; // (AB*AB >> 16) - (AA*BB >> 16); 0 for a degenerate face
};
