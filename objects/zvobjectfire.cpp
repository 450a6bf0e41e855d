// ZVObject in a battle: salvoes of laser bolts from four guns in three fire modes.
#include "objects/zvobject.h"

#include "objects/zvlaser.h"
#include "objects/zvscene.h"

// Counts every bolt FireGuns creates, one per gun fired.
int32_t LaserShots = 0;

namespace {

constexpr int32_t kBoltSpeedBonus = 0x13333;  // 1.2 on top of the ship's speed

}  // namespace

// The cooldown gates everything; the sound then plays even if GunNum is not 4, and in that case,
// as with an unknown FireMode, nothing fires and the cooldown stays as it was. A GunIndex left out
// of range by a mode switch restarts at 0.
void ZVObject::SharedFireLasers(G3DScene* scene, const wchar_t* sound, ZVObject* target)
{
    if (LaserCooldown > 0)
        return;
    int32_t guns[4] = {0, 0, 0, 0};
    if (sound) {
        if (ZVScene* battle = dynamic_cast<ZVScene*>(scene))
            battle->PlaySound(this, sound, 128);
    }
    if (GunNum != 4)
        return;
    switch (FireMode) {
    case 1:  // one gun after the other
        if (GunIndex < 0 || GunIndex > 3)
            GunIndex = 0;
        guns[GunIndex] = 1;
        FireGuns(scene, guns, target);
        GunIndex = GunIndex == 3 ? 0 : GunIndex + 1;
        break;
    case 2:  // the pairs 0-1 and 2-3 in turn
        if (GunIndex < 0 || GunIndex > 1)
            GunIndex = 0;
        guns[2 * GunIndex] = guns[2 * GunIndex + 1] = 1;
        FireGuns(scene, guns, target);
        GunIndex = GunIndex == 1 ? 0 : 1;
        break;
    case 4:
        guns[0] = guns[1] = guns[2] = guns[3] = 1;
        FireGuns(scene, guns, target);
        break;
    default:
        return;
    }
    // Reloaded only after a salvo; SharedUpdateLife counts it down by one each tick.
    LaserCooldown = FireRate;
}

// Four muzzles around Pos, in the order (+x, +y), (-x, +y), (+x, -y), (-x, -y) of the object's own
// axes.
void ZVObject::GunMuzzles(G3DPosition muzzles[4]) const
{
    G3DVector x, y;
    G3DMatGetColumn(x, Orientation, 0);
    G3DMatGetColumn(y, Orientation, 1);
    x.DivFixed(0x40000);  // a quarter of the x axis
    y.DivFixed(0x80000);  // an eighth of the y axis
    const G3DVector offsets[4] = {G3DVecAdd(x, y), G3DVecAdd(-x, y), G3DVecSub(x, y), G3DVecSub(-x, y)};
    for (int g = 0; g < 4; ++g)
        muzzles[g] = G3DPosAddVec(Pos, offsets[g]);
}

int32_t ZVObject::BoltSpeed() const
{
    // An unsigned add, so an overflow wraps instead of being undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(Speed) + kBoltSpeedBonus);
}

// Each selected gun gets one bolt along the orientation's z column at BoltSpeed; outside a ZVScene
// the bolt joins the scene's plain object list.
void ZVObject::FireGuns(G3DScene* scene, const int32_t guns[4], ZVObject*)
{
    G3DVector z;
    G3DMatGetColumn(z, Orientation, 2);
    G3DPosition muzzles[4];
    GunMuzzles(muzzles);
    const int32_t speed = BoltSpeed();
    for (int g = 0; g < 4; ++g) {
        if (!guns[g])
            continue;
        auto* bolt = new ZVLaser(this, muzzles[g], z, static_cast<uint32_t>(LaserColor), speed, LTTL, LaserPower,
                                 IsLaserHit);
        if (ZVScene* battle = dynamic_cast<ZVScene*>(scene))
            battle->AddLaser(bolt);
        else
            scene->Add(bolt);
        ++LaserShots;
    }
}
