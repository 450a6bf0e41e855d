// 64-bit world positions and the direction functions.
#include "g3d/g3dposition.h"

#include "g3d/g3dtables.h"
#include "g3d/g3dwrap.h"

namespace {

// 16384.0 on the 16.16 scale (16384 * 65536); farther targets make the direction functions return
// false, and nearer distances fit the int32 they are stored in.
constexpr int64_t kMaxDistance = 0x40000000; // 16384.0

uint64_t Magnitude(int64_t c)
{
    // The negation is done unsigned, so INT64_MIN gives 2^63 instead of overflowing.
    return c < 0 ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
}

// One component of the unit vector: the form is chosen by size so that the shifted
// dividend stays inside 64 bits.
int64_t NormalizeComponent(int64_t c, int64_t length)
{
    // Each form keeps its dividend below 2^63: below 2^46, c * 65536 fits; below 2^55, c * 256
    // fits against length >> 8; above that, length loses 16 bits instead. Example: c = 2^50 and
    // length 2^51 give 2^58 / 2^43 = 2^15, that is 0.5.
    constexpr int64_t k46 = int64_t(1) << 46, k47 = int64_t(1) << 47, k55 = int64_t(1) << 55;
    if (c < 0) {
        // Down to -2^47, c * 65536 stays at or above -2^63, so the plain form holds.
        if (c >= -k47)
            return c * 65536 / length;
        // Far below the play area: mirror the positive forms instead of letting c << 16 wrap.
        const uint64_t m = Magnitude(c);
        // The magnitude goes through the same size tests as a positive c, and the quotient is
        // negated afterwards.
        const int64_t positive = m < static_cast<uint64_t>(k55) ? static_cast<int64_t>(m << 8) / (length >> 8)
                                                                : static_cast<int64_t>(m / static_cast<uint64_t>(length >> 16));
        return -positive;
    }
    if (c < k46)
        return c * 65536 / length;
    if (c < k55)
        return c * 256 / (length >> 8);
    return c / (length >> 16);
}

} // namespace

void G3DPosition::Add(const G3DVector& v)
{
    // The 32-bit vector components are added to the 64-bit ones with wrap-around.
    x = G3DWrapAdd64(x, v.x);
    y = G3DWrapAdd64(y, v.y);
    z = G3DWrapAdd64(z, v.z);
}

G3DPosition& G3DPosition::operator+=(const G3DVector& v)
{
    Add(v);
    return *this;
}

G3DPosition& G3DPosition::operator-=(const G3DPosition& p)
{
    x = G3DWrapSub64(x, p.x);
    y = G3DWrapSub64(y, p.y);
    z = G3DWrapSub64(z, p.z);
    return *this;
}

bool G3DPosition::IsWithin(int64_t limit) const
{
    const uint64_t l = static_cast<uint64_t>(limit);
    // A negative limit is never met, not even by the origin.
    return limit >= 0 && Magnitude(x) <= l && Magnitude(y) <= l && Magnitude(z) <= l;
}

void G3DPosition::Rotate(const G3DMatrix& m)
{
    const int64_t p[3] = {x, y, z};
    int64_t out[3];
    for (int r = 0; r < 3; ++r) {
        // The sum is kept in 32 bits, so a rotated component outside the int32 range wraps.
        // Example: an entry of 0x40000000 (1.0) gives (entry * p) >> 30 = p before the cut.
        int32_t sum = 0;
        for (int k = 0; k < 3; ++k)
            sum = G3DWrapAdd(sum, static_cast<int32_t>(G3DWrapMul64(m.m[r][k], p[k]) >> 30));
        out[r] = sum;
    }
    Set(out[0], out[1], out[2]);
}

int64_t G3DPosition::Length() const
{
    uint64_t a = Magnitude(x), b = Magnitude(y), c = Magnitude(z);
    uint64_t m = a > b ? a : b;
    if (c > m)
        m = c;
    int s = 0;
    // When a component reaches 2^31, all three are shifted down by s so that each square stays
    // below 2^62. The root is shifted back up by s below.
    if (m >= (uint64_t(1) << 31)) {
        s = 2 * G3DTopBitPair(m) - 28;
        a >>= s;
        b >>= s;
        c >>= s;
    }
    // Unsigned: three squares below 2^62 each cannot overflow the sum.
    const uint64_t sum = a * a + b * b + c * c;
    // Large sums are rounded (+32768) to sum >> 16 before the root. Small sums keep their full
    // precision, and their root is shifted down by 8 instead.
    if (sum > (uint64_t(1) << 30))
        return G3DWrapShl64(G3DFixSqrtWide(static_cast<int64_t>((sum + 32768) >> 16)), s);
    return G3DFixSqrtWide(static_cast<int64_t>(sum)) >> 8;
}

int64_t G3DPosition::Normalize()
{
    const int64_t length = Length();
    // A zero length returns before any division.
    if (length <= 0)
        return length;
    x = NormalizeComponent(x, length);
    y = NormalizeComponent(y, length);
    z = NormalizeComponent(z, length);
    return length;
}

G3DPosition G3DPosSub(G3DPosition a, const G3DPosition& b)
{
    // a is taken by value, so the caller's position is unchanged.
    return a -= b;
}

G3DPosition G3DPosAddVec(G3DPosition p, const G3DVector& v)
{
    return p += v;
}

bool G3DGetDirection(G3DVector& dir, int32_t& dist, const G3DPosition& from, const G3DPosition& to)
{
    G3DPosition d = G3DPosSub(to, from);
    const int64_t length = d.Normalize();
    dir.SetPosition(d);
    if (length > kMaxDistance)
        return false;
    dist = static_cast<int32_t>(length);
    return true;
}

bool G3DGetDirection2(G3DVector& dir, int32_t& dist, const G3DPosition& from, const G3DPosition& to)
{
    // Only forwards; the results are those of G3DGetDirection.
    return G3DGetDirection(dir, dist, from, to);
}

bool G3DGetLeadDirection(G3DVector& dir, int32_t& dist, const G3DPosition& from, const G3DPosition& to,
                         const G3DVector& velocity)
{
    G3DPosition d = G3DPosSub(to, from);
    const int64_t length = d.Length();
    if (length > kMaxDistance)
        return false;
    // 1.25 times the distance (320 / 256). Example: 100.0 (0x640000) gives 0x7D0000, that is
    // 125.0. The check above caps length at 0x40000000, so lead stays at or below 0x50000000 and
    // fits int32.
    const int32_t lead = static_cast<int32_t>((length * 320) >> 8);
    d += G3DVecScale(velocity, lead);
    const int64_t ledLength = d.Normalize();
    dir.SetPosition(d);
    if (ledLength > kMaxDistance)
        return false;
    dist = static_cast<int32_t>(ledLength);
    return true;
}
