#include "game2/zvlaser.h"

#include <algorithm>
#include <cmath>

#include "g3d/g3dcollide.h"
#include "game2/zvobject2record.h"
#include "game2/zvscene.h"
#include "objects/zvplayer.h"

namespace game2 {

namespace {

constexpr int32_t kRayLength = 0x30000;  // the beam and one unit ahead
constexpr int32_t kStartReach = 5;       // |dz| below this starts the run of entries
constexpr int32_t kReach = 5;            // the run goes on while |dz| is at most this; |dx| at most this
constexpr int32_t kReachY = 6;           // |dy| below this

int64_t Distance(int32_t a, int32_t b)
{
    const int64_t d = int64_t(a) - int64_t(b);
    return d < 0 ? -d : d;
}

// The vector scaled to the length (a zero vector stays zero).
G3DVector ScaledTo(const G3DVector& v, int32_t length)
{
    const int64_t x = v.x, y = v.y, z = v.z;
    const auto size = static_cast<int64_t>(std::sqrt(static_cast<double>(x * x + y * y + z * z)));
    if (size == 0)
        return G3DVector(0, 0, 0);
    return G3DVector(static_cast<int32_t>(x * length / size), static_cast<int32_t>(y * length / size),
                     static_cast<int32_t>(z * length / size));
}

}  // namespace

int ZVLaser::HitTest(G3DScene* scene, G3DCamera*)
{
    auto* battle = dynamic_cast<game2::ZVScene*>(scene);
    if (!battle || !battle->LaserTable)
        return 1;
    const G3DPosition tail = G3DPosAddVec(Pos, Start);
    const G3DPosition head = G3DPosAddVec(Pos, End);
    const auto lx = static_cast<int32_t>(Pos.GetX() >> 16);
    const auto ly = static_cast<int32_t>(Pos.GetY() >> 16);
    const auto lz = static_cast<int32_t>(Pos.GetZ() >> 16);
    ZVObject* shooter = Shooter.Get();
    ZVObject* target = nullptr;
    G3DVector impact(0, 0, 0);
    int32_t i = 0;
    while (i < battle->LaserTableCount && Distance(battle->LaserTable[i].z, lz) >= kStartReach)
        ++i;
    for (; i < battle->LaserTableCount && !target; ++i) {
        const ZVSceneSortEntry& e = battle->LaserTable[i];
        if (Distance(e.z, lz) > kReach)
            break;
        ZVObject* o = battle->LaserCandidate(i);  // null once taken out of play
        if (!o || o == shooter || Distance(e.x, lx) > kReach || Distance(e.y, ly) >= kReachY)
            continue;
        const G3DPosition d = G3DPosSub(o->Pos, Pos);
        G3DVector out(static_cast<int32_t>(d.GetX()), static_cast<int32_t>(d.GetY()), static_cast<int32_t>(d.GetZ()));
        if (o->HitTestKind == ZVHITTEST_SPHERE) {
            if (G3DCollideRaySphere(o->CollisionView(), tail, Direction, kRayLength, out)) {
                out = ScaledTo(out, kRayLength);
                out.MulTransposed(o->Orientation);
                target = o;
            }
        } else if (o->HitTestKind == ZVHITTEST_MESH && (Age & 1)) {
            if (G3DCollideSegmentMesh(o->CollisionView(), tail, head, kRayLength, out))
                target = o;
        }
        if (target)
            impact = out;
    }
    if (!target)
        return 1;

    Hit = 1;
    ++LaserHits;
    const ZVObjectRecord2* record = Record2(*target);
    const ZVObjectRecord2* shooterRecord = shooter ? Record2(*shooter) : nullptr;
    const bool shootable = !record || record->PlayerCanShootMe != 0;
    const bool byPlayer = shooterRecord && shooterRecord->bIsPlayer;
    if (LaserDamage != 0 && (shootable || !byPlayer))
        target->OnAttackedBy(scene, shooter);
    // The attacked handler may run a script that takes objects out of play.
    if (battle->IsOutOfPlay(target))
        return 1;
    // The hit with the shooter as the attacker and the offset as the hit's place.
    target->OnHit(scene, Power, LaserDamage != 0 ? ZVDAMAGE_HULL : ZVDAMAGE_SYSTEM, &impact, ZVHandle<ZVObject>(Shooter.Get()));
    return 1;
}

}  // namespace game2
