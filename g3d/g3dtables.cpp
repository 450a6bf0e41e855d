// Start-up tables and the table-driven square roots.
#include "g3d/g3dtables.h"

#include "g3d/g3dangles.h"

#include <bit>
#include <cmath>
#include <numbers>

int32_t G3DSinTable[4096];
int32_t G3DSqrtTable[4096];

void G3DInitTables()
{
    for (int i = 0; i < 4096; ++i) {
        G3DSinTable[i] = static_cast<int32_t>(std::sin(i * std::numbers::pi / 2048.0) * 1073741824.0);
        G3DSqrtTable[i] = static_cast<int32_t>(std::sqrt(i / 4096.0) * 65536.0);
    }
    G3DInitAngleTables();
}

void G3DFreeTables()
{
}

int G3DTopBitPair(uint64_t x)
{
    if (x == 0)
        return 0;
    return (63 - std::countl_zero(x)) >> 1;
}

// The table index and the shift are taken from the unsigned bit pattern, so even an
// argument outside the documented range never indexes outside the table.
int32_t G3DFixSqrt(int32_t x)
{
    const uint32_t ux = static_cast<uint32_t>(x);
    int b = G3DTopBitPair(ux) - 7;
    if (b < 0)
        b = 0;
    return static_cast<int32_t>(static_cast<uint32_t>(G3DSqrtTable[ux >> (2 * b + 4)]) << b);
}

int32_t G3DFixSqrt64(int64_t x)
{
    const uint64_t ux = static_cast<uint64_t>(x);
    int b = G3DTopBitPair(ux) - 7;
    if (b < 0)
        b = 0;
    return static_cast<int32_t>(static_cast<uint32_t>(G3DSqrtTable[ux >> (2 * b + 4)]) << b);
}

int64_t G3DFixSqrtWide(int64_t x)
{
    const uint64_t ux = static_cast<uint64_t>(x);
    const int p = G3DTopBitPair(ux);
    if (p < 7)
        return 0;
    const int b = p - 7;
    return static_cast<int64_t>(static_cast<uint64_t>(G3DSqrtTable[ux >> (2 * b + 4)]) << b);
}
