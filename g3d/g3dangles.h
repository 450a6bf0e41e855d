// Angles of directions from tables: the angle of a 2D pair and the arcsine, both in
// 16.16 G3DAngle units (4096 units a turn, so -2048 << 16 to 2048 << 16). The tables
// are filled by G3DInitTables.
#pragma once

#include <cstdint>

// Entries of each table: values 0 to 1.0 in steps of 1 / (G3DAngleTableSteps).
constexpr int32_t G3DAngleTableSteps = 4096;

// atan(i / steps) and asin(i / steps) for i = 0 to steps, 16.16 angle units.
extern int32_t G3DArcTanTable[G3DAngleTableSteps + 1];
extern int32_t G3DArcSinTable[G3DAngleTableSteps + 1];

// Fills both tables (G3DInitTables calls it).
void G3DInitAngleTables();

// atan2(a, b): the angle of the pair whose first component a runs along the angle's
// sine and b along its cosine (a and b 16.16, of any length); 0 for (0, 0); a
// negative a gives a negative angle, (0, negative b) gives 2048 << 16.
int32_t G3DAngle2D(int32_t a, int32_t b);
// The arcsine of a 16.16 value held to -1.0 to 1.0: -1024 << 16 to 1024 << 16.
int32_t G3DArcSinAngle(int32_t a);
