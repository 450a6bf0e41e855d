// The 3D engine's start-up tables (sine in 2.30, square root in 16.16) and the
// table-driven square roots. Every root takes a 16.16 value and returns its root
// in 16.16, that is sqrt(raw) * 256.
#pragma once

#include <cstdint>

#include "base/libc/g3dfixsqrt.h"

// sin(i * pi / 2048) * 2^30, truncated; the cosine of angle a is entry (a + 1024) & 0xFFF.
extern int32_t G3DSinTable[4096];
// sqrt(i / 4096) * 65536, truncated.
extern int32_t G3DSqrtTable[4096];

// Fills both tables and the angle tables (g3dangles.h). Called once before any 3D
// object exists.
void G3DInitTables();
// The tables are static: nothing to free.
void G3DFreeTables();

// The highest bit pair (bits 2p and 2p+1) of the value's bit pattern that holds a set bit:
// 0..31, and 0 for zero.
int G3DTopBitPair(uint64_t x);

// Root of a non-negative 32-bit value.
int32_t G3DFixSqrt(int32_t x);
// Root of a non-negative 64-bit value, formed in 32 bits (roots of 2^46 and above wrap).
int32_t G3DFixSqrt64(int64_t x);
// Root of a non-negative 64-bit value, kept in 64 bits; values below 2^14 give 0.
int64_t G3DFixSqrtWide(int64_t x);

// Absolute value (the most negative value stays as it is).
inline int32_t G3DAbs(int32_t value) { return value < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : value; }
