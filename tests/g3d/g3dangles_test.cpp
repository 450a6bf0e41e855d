// The angle tables: atan2 over every quadrant and the axes, the arcsine held to 1.0.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "g3d/g3dangles.h"
#include "g3d/g3dtables.h"

namespace {

constexpr double kUnits = 2048.0 / std::numbers::pi * 65536.0;  // 16.16 angle units a radian

TEST(G3DAngles, Angle2DIsAtan2InAngleUnits)
{
    G3DInitTables();
    struct Case {
        int32_t a, b, angle;  // angle in whole units, exact
    };
    const Case exact[] = {
        {0, 0, 0},         {0, 65536, 0},       {65536, 0, 1024},   {-65536, 0, -1024},
        {0, -65536, 2048}, {65536, 65536, 512}, {-3, -3, -1536},    {7, -7, 1536},
    };
    for (const Case& c : exact)
        EXPECT_EQ(G3DAngle2D(c.a, c.b), c.angle << 16) << c.a << "," << c.b;
    // Everywhere else within a hundredth of a unit of atan2.
    for (int k = 0; k < 360; k += 7) {
        const double r = k * std::numbers::pi / 180.0;
        for (double length : {1.0, 0.01, 3000.0}) {
            const auto a = static_cast<int32_t>(std::sin(r) * length * 65536), b = static_cast<int32_t>(std::cos(r) * length * 65536);
            EXPECT_NEAR(G3DAngle2D(a, b), std::atan2(double(a), double(b)) * kUnits, 0.01 * 65536) << k << " " << length;
        }
    }
    EXPECT_NEAR(G3DAngle2D(INT32_MIN, INT32_MIN), -1536 << 16, 1);
}

TEST(G3DAngles, ArcSinIsHeldToOne)
{
    G3DInitTables();
    const struct {
        int32_t a;
        int32_t angle;
    } exact[] = {{0, 0}, {65536, 1024}, {-65536, -1024}, {65537, 1024}, {INT32_MAX, 1024}, {INT32_MIN, -1024},
                 {32768, 341}};
    for (const auto& c : exact)
        EXPECT_NEAR(G3DArcSinAngle(c.a), c.angle << 16, c.angle == 341 ? 65536 : 0) << c.a;
    for (int32_t a = -65536; a <= 65536; a += 1237)
        EXPECT_NEAR(G3DArcSinAngle(a), std::asin(a / 65536.0) * kUnits, 0.05 * 65536) << a;
}

}  // namespace
