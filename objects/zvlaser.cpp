/*
 * Moves game bolts and resolves their hits. Update advances a bolt, and HitTest scans the battle
 * scene's object list for the first colliding laser target other than the shooter. A hit runs the
 * target's attacked, bolt-hit and damage handlers in that order. A bolt that hit stops, Draw then
 * marks it finished and the following Update removes it, so the beam shows once at the point of
 * impact.
 */
#include "objects/zvlaser.h"

#include "g3d/g3dcollide.h"
#include "g3d/g3dscene.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

// Counts every bolt that hit anything, across all scenes; nothing here resets it.
int32_t LaserHits = 0;

namespace {

constexpr int32_t kRayLength = 3 * 65536;  // the beam and one unit ahead

}  // namespace

ZVLaser::ZVLaser(ZVObject* shooter, const G3DPosition& position, const G3DVector& direction, uint32_t colour,
                 int32_t speed, int32_t timeToLive, int32_t power, int32_t laserDamage)
    : ZVAbstractLaser(G3DVecScale(-direction, 65536), G3DVecScale(direction, 65536), colour), Speed(speed),
      Shooter(shooter), Direction(direction), Velocity(G3DScaleVec(speed, direction)), TimeToLive(timeToLive),
      Power(power), LaserDamage(laserDamage)
{
    pNext = pPrev = nullptr;
    Pos = position;
}

void ZVLaser::Leave(G3DScene* scene)
{
    if (auto* battle = dynamic_cast<ZVScene*>(scene))
        battle->Remove(this);
    else
        scene->Remove(this);
}

int ZVLaser::Update(G3DScene* scene, G3DCamera* camera)
{
    if (Finished) {
        Leave(scene);
        return 0;
    }
    if (Hit)
        return 1;
    Pos += Velocity;
    HitTest(scene, camera);
    ++Age;
    if (Age == TimeToLive) {
        Leave(scene);
        return 0;
    }
    return 1;
}

void ZVLaser::Draw(G3DScene* scene, G3DCamera* camera)
{
    G3DLaser::Draw(scene, camera);
    if (Hit)
        Finished = 1;
}

int ZVLaser::HitTest(G3DScene* scene, G3DCamera*)
{
    auto* battle = dynamic_cast<ZVScene*>(scene);
    if (!battle)
        return 1;
    // The beam runs two units from tail to head; the ray tests reach kRayLength, three units from
    // the tail, so one unit past the head.
    const G3DPosition tail = G3DPosAddVec(Pos, Start);
    const G3DPosition head = G3DPosAddVec(Pos, End);
    ZVObject* shooter = Shooter.Get();
    ZVObject* target = nullptr;
    G3DVector impact(0, 0, 0);
    for (ZVObject* o = battle->pObjects; o && !target; o = static_cast<ZVObject*>(o->pNext)) {
        if (!o->IsLaserTarget || !o->IsCollide || o == shooter)
            continue;
        G3DVector point(0, 0, 0);
        if (o->HitTestKind == ZVHITTEST_SPHERE) {
            if (G3DCollideRaySphere(o->CollisionView(), tail, Direction, kRayLength, point)) {
                // A third of the way from the centre to the sphere, in the object's axes.
                point.DivFixed(kRayLength);
                point.MulTransposed(o->Orientation);
                target = o;
            }
        } else if (o->HitTestKind == ZVHITTEST_MESH && (Age & 1)) {
            if (G3DCollideSegmentMesh(o->CollisionView(), tail, head, kRayLength, point))
                target = o;
        }
        if (target)
            impact = point;
    }
    if (!target)
        return 1;

    Hit = 1;
    ++LaserHits;
    target->OnAttackedBy(scene, shooter);
    // The attacked handler may run a script that deletes objects (the scene then only
    // takes them out of play): re-read the shooter, and leave a target out of play.
    shooter = Shooter.Get();
    if (battle->IsOutOfPlay(target))
        return 1;
    // Only the player's bolt tells its shooter of the hit, and only while the target is not
    // already dying.
    if (shooter && shooter == battle->pPlayer && !target->IsDying)
        shooter->OnBoltHit(scene, target);
    // Out of play is checked again after the bolt-hit handler; a nonzero LaserDamage means hull
    // damage, zero means system damage.
    if (!battle->IsOutOfPlay(target))
        target->OnHit(scene, Power, LaserDamage != 0 ? ZVDAMAGE_HULL : ZVDAMAGE_SYSTEM, &impact);
    return 1;
}
