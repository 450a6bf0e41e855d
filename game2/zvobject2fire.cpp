// The second game's rules for firing: the gun rules by GunNum and FireMode, the
// spawn of the bolts and the player's aim assist.
#include <algorithm>
#include <climits>
#include <cmath>

#include "game2/zvobject2rules.h"
#include "objects/zvgamecontext.h"
#include "objects/zvlaser.h"
#include "objects/zvobject.h"
#include "objects/zvscene.h"

namespace game2 {

namespace {

constexpr int kFireVolume = 128;
// The cosine of the widest angle between the nose and a target that the aim assist
// still takes, by difficulty (about 16.0, 12.4 and 10.2 degrees).
constexpr int64_t kAssistCone[3] = {63000, 64000, 64500};
// The target must be nearer than this (D >> 10 in 16.16: 31.25).
constexpr int64_t kAssistRange = 2000;

int64_t WrapMul(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

int64_t WrapSub(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

int64_t WrapNeg(int64_t a)
{
    return WrapSub(0, a);
}

int64_t WrapAdd(int64_t a, int64_t b)
{
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// A real truncated toward zero, saturated to 64 bits (NaN 0).
int64_t SaturatedInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2233720368547748e18)
        return INT64_MAX;
    if (value <= -9.2233720368547758e18)
        return INT64_MIN;
    return static_cast<int64_t>(value);
}

G3DPosition AsPosition(const G3DVector& v)
{
    return G3DPosition(v.x, v.y, v.z);
}

G3DVector Cut(const G3DPosition& p)
{
    G3DVector v;
    v.SetPosition(p);
    return v;
}

}  // namespace

void ZVObject2Rules::FireLasers(ZVObject& object, G3DScene* scene, const wchar_t* sound, ZVObject* target)
{
    if (object.LaserCooldown > 0)
        return;
    if (sound) {
        if (auto* battle = dynamic_cast<ZVScene*>(scene))
            battle->PlaySound(&object, sound, kFireVolume);
    }
    // One gun after the other: the counter's slot, the counter wrapping at 4.
    const auto oneInTurn = [&] {
        if (object.GunIndex < 0 || object.GunIndex > 3)
            object.GunIndex = 0;
        int32_t guns[4] = {0, 0, 0, 0};
        guns[object.GunIndex] = 1;
        SpawnLasers(object, scene, guns, target);
        object.GunIndex = (object.GunIndex + 1) & 3;
        object.LaserCooldown = object.FireRate;
    };
    // The four-gun rule.
    const auto fourGuns = [&] {
        int32_t guns[4] = {0, 0, 0, 0};
        switch (object.FireMode) {
        case 1:
            oneInTurn();
            return;
        case 2:  // the pairs 0-1 and 2-3 in turn
            if (object.GunIndex < 0 || object.GunIndex > 1)
                object.GunIndex = 0;
            guns[2 * object.GunIndex] = guns[2 * object.GunIndex + 1] = 1;
            SpawnLasers(object, scene, guns, target);
            object.GunIndex ^= 1;
            break;
        case 4:
            guns[0] = guns[1] = guns[2] = guns[3] = 1;
            SpawnLasers(object, scene, guns, target);
            break;
        default:
            return;
        }
        object.LaserCooldown = object.FireRate;
    };
    switch (object.GunNum) {
    case 1:
        if (object.FireMode == 1)
            oneInTurn();
        break;
    case 2:
        // FireMode 1: a bolt from the counter's slot and one from the next.
        if (object.FireMode == 1)
            oneInTurn();
        fourGuns();
        break;
    case 4:
        fourGuns();
        break;
    default:
        break;
    }
}

void ZVObject2Rules::SpawnLasers(ZVObject& object, G3DScene* scene, const int32_t guns[4], ZVObject* target)
{
    if (!scene)
        return;
    G3DVector forward;
    G3DMatGetColumn(forward, object.Orientation, 2);
    G3DPosition muzzles[4];
    object.GunMuzzles(muzzles);
    const int32_t speed = object.BoltSpeed();
    const ZVGameContext* context = ZvGameContext();
    const bool assist = context && context->AutoTarget() && Difficulty() < 2;
    for (int g = 0; g < 4; ++g) {
        if (!guns[g])
            continue;
        const G3DVector direction = assist ? AimAssist(object, muzzles[g], forward, speed, target) : forward;
        const auto colour = static_cast<uint32_t>(object.LaserColor);
        G3DObject* bolt = boltMaker_ ? boltMaker_(object, muzzles[g], direction, colour, speed, object.LTTL,
                                                  object.LaserPower, object.IsLaserHit)
                                     : new ZVLaser(&object, muzzles[g], direction, colour, speed, object.LTTL,
                                                   object.LaserPower, object.IsLaserHit);
        if (!bolt)
            continue;
        if (auto* battle = dynamic_cast<ZVScene*>(scene))
            battle->AddLaser(bolt);
        else
            scene->Add(bolt);
    }
}

G3DVector ZVObject2Rules::AimAssist(ZVObject& object, const G3DPosition& gun, const G3DVector& forward,
                                   int32_t boltSpeed, ZVObject* target) const
{
    const ZVObjectRecord2* self = Record2(object);
    const ZVObjectRecord2* aimed = target ? Record2(*target) : nullptr;
    if (!self || !self->bIsPlayer || !aimed || aimed->TargetType != ZVTARGET_HOSTILE)
        return forward;
    G3DPosition u = G3DPosSub(target->Pos, gun);
    const int64_t distance = u.FastLength();
    if (distance <= 0 || (distance >> 10) >= kAssistRange)
        return forward;
    u.DivideBy(distance);
    if (G3DPosDot(AsPosition(forward), u) <= kAssistCone[Difficulty()])
        return forward;
    G3DVector heading;
    G3DMatGetColumn(heading, target->Orientation, 2);
    const G3DPosition n = AsPosition(heading);
    const int64_t s = G3DPosDot(n, u);
    const int64_t r = SaturatedInt64(static_cast<double>(target->Speed) * 1.2);
    const int64_t bolt = boltSpeed;
    // The time t (in ticks, 16.16) at which a bolt meets the target on its course:
    // A t^2 + B t + C = 0.
    const int64_t a = WrapSub(WrapMul(r, r) / 65536, WrapMul(bolt, bolt) / 65536);
    const int64_t b = WrapMul(WrapMul(WrapMul(distance, -2), r) / 65536, WrapNeg(s)) / 65536;
    const int64_t c = WrapMul(distance, distance) / 65536;
    const int64_t disc = WrapSub(WrapMul(b, b) / 65536, WrapMul(WrapMul(a, 4), c) / 65536);
    const int64_t divisor = WrapMul(a, 2);
    if (disc <= 0 || a == 0 || divisor == 0)
        return forward;
    const float minusB = static_cast<float>(WrapNeg(b));
    const float root = std::sqrt(static_cast<float>(disc));
    const int64_t t1 = SaturatedInt64(static_cast<double>(minusB + root) * 65536.0 / static_cast<double>(divisor));
    const int64_t t2 = SaturatedInt64(static_cast<double>(minusB - root) * 65536.0 / static_cast<double>(divisor));
    int64_t t = WrapMul(t1, t2) < 0 ? std::max(t1, t2) : std::min(t1, t2);
    if (t < 0)
        t = WrapNeg(t);
    // Where the target will be at t, seen from the gun.
    const G3DPosition& p = target->Pos;
    G3DPosition lead(WrapSub(WrapAdd(p.x, WrapMul(t, n.x) / 65536), gun.x),
                     WrapSub(WrapAdd(p.y, WrapMul(t, n.y) / 65536), gun.y),
                     WrapSub(WrapAdd(p.z, WrapMul(t, n.z) / 65536), gun.z));
    const int64_t length = lead.FastLength();
    if (length <= 0)
        return forward;
    lead.DivideBy(length);
    return Cut(lead);
}

}  // namespace game2
