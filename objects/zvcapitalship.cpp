// The capital ship: spin, straight flight or the fly-to step, the turrets, the shield
// flash and ramming damage.
#include "objects/zvcapitalship.h"

#include <climits>

#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "g3d/g3dmatrix.h"
#include "g3d/g3dmodel.h"
#include "objects/zvlaser.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "objects/zvshieldhit.h"

namespace {

constexpr int32_t kBoltSpeed = 0x13333;     // 1.2
constexpr int32_t kFlashScale = 1550;
constexpr int kSoundVolume = 128;

// Ship space: M becomes M * R.
void Spin(G3DMatrix& m, void (*rotation)(G3DMatrix&, G3DAngle), int32_t amount)
{
    // A zero rate skips the matrix product.
    if (amount == 0)
        return;
    G3DMatrix r;
    // Rates are kept shifted up 16 bits, so the top half is the angle step. For example, 0x50000
    // turns 5 G3DAngle units per tick.
    rotation(r, amount >> 16);
    G3DMatMul(m, r, m);
}

// -8192..8191 from one draw of the generator.
int32_t Scatter()
{
    return (CvRand() - 16384) >> 1;
}

int64_t Abs64(int64_t v)
{
    return v < 0 ? -v : v;
}

}  // namespace

ZVCapitalShip::ZVCapitalShip()
{
    HitTestKind = ZVHITTEST_MESH;
    AngleX = AngleY = AngleZ = 0;
    AIFrame = 0;
    AIStatus = ZVAI_KEEPCOURSE;
    CollideWhileDying = 1;
}

int ZVCapitalShip::Update(G3DScene* scene, G3DCamera* camera)
{
    // AIFrame counts every tick, dying ones included, and it paces the target search and the
    // turret shots.
    ++AIFrame;
    // A dying ship neither spins, steers nor fires.
    if (IsDying)
        return UpdateLife(scene, camera);
    Valid = 1;
    Spin(Orientation, G3DMatRotX, Rotation[0]);
    Spin(Orientation, G3DMatRotY, Rotation[1]);
    Spin(Orientation, G3DMatRotZ, Rotation[2]);
    auto* battle = dynamic_cast<ZVScene*>(scene);
    if (System != 0 && battle) {
        if (AIStatus == ZVAI_TOHYPERSPACE)
            return AiToHyperspace(battle) ? UpdateLife(scene, camera) : 0;
        if (AIStatus == ZVAI_FROMHYPERSPACE) {
            AiFromHyperspace(battle);
            return UpdateLife(scene, camera);
        }
        // Flying to a target only steers; the turrets still fire and the straight move still
        // follows on the same tick.
        if (AIStatus == ZVAI_FLYTOTARGET)
            AiFlyToTarget(battle);
        FireTurrets(battle);
        MoveStraight(scene);
    } else if (System != 0) {
        MoveStraight(scene);
    }
    const int result = UpdateLife(scene, camera);
    SyncCamera(0);
    return result;
}

void ZVCapitalShip::AiFlyToTarget(ZVScene* scene)
{
    // The target is held weakly: once it is gone the ship flies straight on.
    ZVObject* target = pTarget.Get();
    if (!target)
        return;
    G3DVector direction;
    int32_t distance = 0;
    // A distance too large to measure is no arrival.
    const bool measured = G3DGetDirection(direction, distance, Pos, target->Pos);
    SteerDir = direction;
    Steer();
    // Clearing pTarget before firing the events means arrival is reported once, after which the
    // ship cruises.
    if (measured && distance < ArrivalDistance) {
        AIStatus = ZVAI_CRUISE;
        pTarget = nullptr;
        scene->FireArrivedEvents(this);
    }
}

G3DVector ZVCapitalShip::GunVertex(int32_t gun) const
{
    // The seed is advanced gun + 1 times, so for a given GunSeed each gun number always lands on
    // the same mesh vertex. Bits 16 to 30 of the last state pick that vertex modulo the vertex
    // count.
    uint32_t seed = GunSeed;
    uint32_t r = 0;
    for (int32_t i = 0; i <= gun; ++i) {
        seed = seed * 214013u + 2531011u;
        r = (seed >> 16) & 0x7FFF;
    }
    // Without a mesh or vertices, the gun sits at the ship's centre.
    const G3DMesh* mesh = G3DModelAt(MeshIndex[0]);
    if (!mesh || mesh->Vertices.empty())
        return G3DVector(0, 0, 0);
    return mesh->Vertices[r % mesh->Vertices.size()];
}

void ZVCapitalShip::FireTurrets(ZVScene* scene)
{
    // Without guns, or with fewer shots than guns, the interval would be a division
    // by zero: no turrets then.
    if (GunNum <= 0 || FireRate < GunNum)
        return;
    // For example, FireRate 60 and GunNum 4 give an interval of 15, and the guns fire in turn:
    // frame 15 fires gun 1, frame 30 gun 2, frame 45 gun 3 and frame 60 gun 0.
    const int32_t interval = FireRate / GunNum;
    if (AIFrame % interval != 0 || EnemyGroup[0] == '\0')
        return;
    // A new target is searched only every SearchTicks frames; in between, the weakly held target
    // is reused.
    if (AIFrame % SearchTicks == 0) {
        int64_t found = 0;
        pTurretTarget = scene->FindTarget(this, EnemyGroup, found, TurretRange);
    }
    ZVObject* target = pTurretTarget.Get();
    if (!target)
        return;
    const G3DPosition delta = G3DPosSub(target->Pos, Pos);
    // The sum of the axis distances is measured against Radius + TurretRange, so a target near the
    // hull's edge still counts.
    if (Abs64(delta.x) + Abs64(delta.y) + Abs64(delta.z) > int64_t(Radius) + TurretRange)
        return;
    const int32_t gun = (AIFrame / interval) % GunNum;
    G3DVector offset = GunVertex(gun);
    offset.Mul(Orientation);
    const G3DPosition muzzle = G3DPosAddVec(Pos, offset);
    const int64_t length = G3DPosSub(target->Pos, muzzle).Length();
    // The aim leads the target along its velocity by a factor of 80% of the distance from the
    // muzzle.
    const auto lead = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(length * 80 / 100)));
    const G3DPosition aimPoint = G3DPosAddVec(target->Pos, G3DVecScale(target->Velocity, lead));
    G3DVector aim;
    aim.SetPosition(G3DPosSub(aimPoint, muzzle));
    // The scatter is added before normalizing, so shots spread around the lead point.
    aim.z += Scatter();
    aim.y += Scatter();
    aim.x += Scatter();
    aim.Normalize();
    auto* bolt = new ZVLaser(this, muzzle, aim, static_cast<uint32_t>(LaserColor), kBoltSpeed, LTTL, LaserPower,
                             IsLaserHit);
    if (!LaserSound.empty())
        scene->PlaySound(this, LaserSound.c_str(), kSoundVolume);
    scene->AddLaser(bolt);
}

int ZVCapitalShip::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    // A destroyed object is dropped from both handles, and the event is not passed on to the base
    // class.
    if (type == ZVEVENT_DESTROYED) {
        if (other && other == pTurretTarget.Get())
            pTurretTarget = nullptr;
        if (other && other == pLastAttacker.Get())
            pLastAttacker = nullptr;
        return 1;
    }
    return ZVObject::OnEvent(scene, type, a, b, other);
}

void ZVCapitalShip::OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact)
{
    auto* battle = dynamic_cast<ZVScene*>(scene);
    // Without a ShieldHit sprite there is nothing to copy: no flash.
    if (Shield > damage && battle && pShieldHit && pShieldHit->Sprite) {
        const G3DVector centre(0, 0, 0);
        auto sprite = std::make_unique<CVSPRITE>(*pShieldHit->Sprite);
        // Without an impact point the flash sits at the ship's centre. The constructor copies the
        // offset, so the local vector may go out of scope.
        battle->AddEffect(new ZVShieldHit(std::move(sprite), nullptr, impact ? impact : &centre, this, HitRadius,
                                          kFlashScale, battle->pCamera));
    }
    // The damage itself is applied by the base class after the flash is added.
    ZVObject::OnHit(scene, damage, kind, impact);
}

void ZVCapitalShip::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    int32_t x = 0, y = 0, z = 0;
    switch (id) {
    case ZVPROP_ROTATION:
        // All three values must read; if any one fails, the rates are unchanged.
        if (ZvReadFixed(values, 0, x) && ZvReadFixed(values, 1, y) && ZvReadFixed(values, 2, z)) {
            Rotation[0] = x;
            Rotation[1] = y;
            Rotation[2] = z;
        }
        break;
    case ZVPROP_GUNSEED:
        // The seed is taken bit for bit as unsigned and changes which vertices the guns fire from.
        if (ZvReadInt(values, 0, x))
            GunSeed = static_cast<uint32_t>(x);
        break;
    default:
        ZVFighter::SetPropertyById(values, id, scene);
        break;
    }
}

int ZVCapitalShip::GetCollisionDamage(int& flag)
{
    // Ramming a capital ship deals the largest int damage, with the flag set to 1.
    flag = 1;
    return INT_MAX;
}
