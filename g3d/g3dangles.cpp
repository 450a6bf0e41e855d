// The arctangent and arcsine tables and the angles read from them.
#include "g3d/g3dangles.h"

#include <cmath>
#include <numbers>

int32_t G3DArcTanTable[G3DAngleTableSteps + 1];
int32_t G3DArcSinTable[G3DAngleTableSteps + 1];

namespace {

// Radians to 16.16 G3DAngle units.
constexpr double kUnitsPerRadian = 2048.0 / std::numbers::pi * 65536.0;
constexpr int32_t kQuarterTurn = 1024 << 16;
constexpr int32_t kHalfTurn = 2048 << 16;

// The table's value at a fraction 0 to 1.0 of its range, the fraction in 16.16 steps
// of the table: whole entries and the part between two, interpolated.
int32_t Lookup(const int32_t* table, int64_t position)
{
    const int64_t index = position >> 16, part = position & 0xFFFF;
    if (index >= G3DAngleTableSteps)
        return table[G3DAngleTableSteps];
    return static_cast<int32_t>(table[index] + (((table[index + 1] - table[index]) * part) >> 16));
}

} // namespace

void G3DInitAngleTables()
{
    for (int32_t i = 0; i <= G3DAngleTableSteps; ++i) {
        const double x = static_cast<double>(i) / G3DAngleTableSteps;
        G3DArcTanTable[i] = static_cast<int32_t>(std::lround(std::atan(x) * kUnitsPerRadian));
        G3DArcSinTable[i] = static_cast<int32_t>(std::lround(std::asin(x) * kUnitsPerRadian));
    }
}

int32_t G3DAngle2D(int32_t a, int32_t b)
{
    const int64_t ay = a < 0 ? -int64_t(a) : a, bx = b < 0 ? -int64_t(b) : b;
    if (ay == 0 && bx == 0)
        return 0;
    // The first octant's angle from the smaller over the larger component.
    int32_t angle;
    if (ay <= bx)
        angle = Lookup(G3DArcTanTable, (ay * G3DAngleTableSteps << 16) / bx);
    else
        angle = kQuarterTurn - Lookup(G3DArcTanTable, (bx * G3DAngleTableSteps << 16) / ay);
    if (b < 0)
        angle = kHalfTurn - angle;
    return a < 0 ? -angle : angle;
}

int32_t G3DArcSinAngle(int32_t a)
{
    const int64_t magnitude = a < 0 ? -int64_t(a) : a;
    const int64_t held = magnitude < 65536 ? magnitude : 65536;
    const int32_t angle = Lookup(G3DArcSinTable, held * G3DAngleTableSteps);
    return a < 0 ? -angle : angle;
}
