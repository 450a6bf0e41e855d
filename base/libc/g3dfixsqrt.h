// The coarse 16.16 square root shared by the 2D distance and the 3D renderer.
#pragma once

#include <cstdint>

// Square root of a 16.16 value, in 16.16, from a table T of 4096 entries with
// T[i] = 256 * sqrt(i + 0.5) truncated. The argument picks a tier:
//   x < 0: 0;  x < 256: T[x];  x < 65536: T[x >> 4] << 2;
//   x < 2^24: T[x >> 12] << 6;  otherwise T[x >> 20] << 10.
// The half-step bias makes results slightly high (25.0 gives 5.00293).
int32_t G3DFixSqrtFast(int32_t x);
