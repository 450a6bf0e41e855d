/*
 * Turns a fixed-point rotation matrix's forward column part way toward a direction and rebuilds
 * the frame. The blend is normalised, the old up column is made perpendicular to it by removing
 * its part along forward, and right is taken as up × forward, so the columns stay orthonormal.
 * Elements hold 1.0 as 1 << 30.
 */
#include "tools/probesupport/probeaim.h"

#include <cmath>
#include <cstdint>

namespace dmtools {

namespace {

constexpr double kOne = 1 << 30;  // a matrix element of 1.0

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

void ProbeTurnNose(G3DMatrix& m, const double toward[3], double share)
{
    double forward[3], up[3], right[3];
    for (int r = 0; r < 3; ++r) {
        forward[r] = m.m[r][2] / kOne * (1 - share) + toward[r] * share;
        up[r] = m.m[r][1] / kOne;
    }
    const double f = std::sqrt(Dot(forward, forward));
    if (f < 1e-6) return;
    for (double& v : forward) v /= f;
    const double along = Dot(up, forward);
    for (int r = 0; r < 3; ++r) up[r] -= along * forward[r];
    const double u = std::sqrt(Dot(up, up));
    if (u < 1e-6) return;
    for (double& v : up) v /= u;
    // right = up × forward; since up and forward are unit and perpendicular here, right is unit
    // too and needs no normalising.
    right[0] = up[1] * forward[2] - up[2] * forward[1];
    right[1] = up[2] * forward[0] - up[0] * forward[2];
    right[2] = up[0] * forward[1] - up[1] * forward[0];
    for (int r = 0; r < 3; ++r) {
        m.m[r][0] = static_cast<int32_t>(right[r] * kOne);
        m.m[r][1] = static_cast<int32_t>(up[r] * kOne);
        m.m[r][2] = static_cast<int32_t>(forward[r] * kOne);
    }
}

}  // namespace dmtools
