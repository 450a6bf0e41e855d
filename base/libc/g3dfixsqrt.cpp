/*
 * Builds the root table on first use and answers by shifting the argument into the table's range
 * and scaling the entry back.
 */
#include "base/libc/g3dfixsqrt.h"

#include <array>
#include <cmath>

namespace {

constexpr int kRootEntries = 4096;

const std::array<uint16_t, kRootEntries>& RootTable()
{
    static const std::array<uint16_t, kRootEntries> table = [] {
        std::array<uint16_t, kRootEntries> t{};
        for (int i = 0; i < kRootEntries; ++i) t[i] = static_cast<uint16_t>(256.0 * std::sqrt(i + 0.5));
        return t;
    }();
    return table;
}

}  // namespace

int32_t G3DFixSqrtFast(int32_t x)
{
    const std::array<uint16_t, kRootEntries>& t = RootTable();
    if (x < 0) return 0;
    if (x < 256) return t[x];
    if (x < 65536) return t[x >> 4] << 2;
    // 25.0 (1638400) falls here: t[400] = 5123, shifted left by 6 gives 327872, about 5.003.
    if (x < (1 << 24)) return t[x >> 12] << 6;
    return t[x >> 20] << 10;
}
