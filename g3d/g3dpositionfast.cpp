// The second game's operations on positions taken as 64-bit vectors of 16.16 values:
// a fast length, a division by a length and a dot product. Products and sums wrap in
// 64 bits as two's complement, without undefined behaviour.
#include <climits>

#include "g3d/g3dposition.h"
#include "g3d/g3dtables.h"

namespace {

int64_t WrapMul(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int64_t WrapAdd(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// (c << 16) / len; the one quotient that does not fit (INT64_MIN / -1) wraps.
int64_t ShiftedQuotient(int64_t c, int64_t len)
{
    const auto shifted = static_cast<int64_t>(static_cast<uint64_t>(c) << 16);
    if (len == -1)
        return static_cast<int64_t>(0 - static_cast<uint64_t>(shifted));
    return shifted / len;
}

}  // namespace

int64_t G3DPosition::FastLength() const
{
    const int64_t sum = WrapAdd(WrapAdd(WrapMul(x, x), WrapMul(y, y)), WrapMul(z, z));
    return G3DFixSqrt64(sum >> 16);
}

void G3DPosition::DivideBy(int64_t len)
{
    if (len == 0)
        return;
    x = ShiftedQuotient(x, len);
    y = ShiftedQuotient(y, len);
    z = ShiftedQuotient(z, len);
}

int64_t G3DPosDot(const G3DPosition& a, const G3DPosition& b)
{
    return WrapAdd(WrapAdd(WrapMul(a.x, b.x) >> 16, WrapMul(a.y, b.y) >> 16), WrapMul(a.z, b.z) >> 16);
}
