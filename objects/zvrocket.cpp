// The missile: lead steering, explosion, properties and its sprite form.
#include "objects/zvrocket.h"

#include <cstdlib>

#include "base/tools/cviniread.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"

namespace {

constexpr int32_t kRocketSpriteSize = 0x40000;  // 4.0
constexpr int32_t kRocketSpriteScale = 512;

// The turn for a component of the wanted direction in the rocket's axes: in
// proportion below the sine of the limit, the limit above it.
int32_t TurnAmount(int32_t component, int32_t limit, int32_t sinLimit)
{
    const int64_t c = std::llabs(static_cast<int64_t>(component));
    if (c < sinLimit)
        return static_cast<int32_t>(c * limit / sinLimit);
    return limit;
}

}  // namespace

ZVRocket::ZVRocket()
{
    pCamera = nullptr;
    IsCollide = 1;
    IsSolid = 0;
    IsLaserTarget = 0;
    HitTestKind = ZVHITTEST_SPHERE;
    IsLaserHit = 1;
    SoundVolume = 320;
}

int ZVRocket::Update(G3DScene* scene, G3DCamera* camera)
{
    --TTL;
    if (TTL <= 0) {
        Hull = 0;
        IsCollide = 0;
    } else if (ZVObject* target = Homing ? pTarget.Get() : nullptr) {
        // A failed lead (target too far) keeps the last wanted direction.
        const G3DVector relative = G3DVecSub(target->Velocity, Velocity);
        G3DVector direction;
        int32_t distance = 0;
        if (G3DGetLeadDirection(direction, distance, Pos, target->Pos, relative))
            SteerDir = direction;
        Steer();
    }
    MoveStraight(scene);
    return UpdateLife(scene, camera);
}

void ZVRocket::Steer()
{
    G3DVector d = SteerDir;
    d.MulTransposed(Orientation);
    // The yaw takes its amount from the vertical component (limit MaxDz) and the
    // pitch from the horizontal one (limit MaxDx), each signed by its own axis: the
    // two couple into a spiral that closes on the goal.
    const int32_t yaw = TurnAmount(d.y, MaxDz, SinMaxDz);
    const int32_t pitch = TurnAmount(d.x, MaxDx, SinMaxDx);
    G3DMatrix r;
    G3DMatRotY(r, d.x > 0 ? yaw : -yaw);
    G3DMatMul(Orientation, r, Orientation);
    G3DMatRotX(r, d.y > 0 ? pitch : -pitch);
    G3DMatMul(Orientation, r, Orientation);
}

int ZVRocket::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    switch (type) {
    case ZVEVENT_HIT:
    case ZVEVENT_COLLISION:
        Shield = -1;
        Hull = 0;
        IsCollide = 0;
        return 1;
    case ZVEVENT_DESTROYED:
        if (other && pTarget.Get() == other)
            pTarget = nullptr;
        return 1;
    default: return ZVObject::OnEvent(scene, type, a, b, other);
    }
}

int ZVRocket::GetCollisionDamage(int& flag)
{
    flag = IsLaserHit;
    pTarget = nullptr;
    return ExplosionPower;
}

void ZVRocket::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    switch (id) {
    case ZVPROP_MODEL:
        ZVObject::SetPropertyById(values, id, scene);
        Radius = 0x10000;
        break;
    case ZVPROP_EXPLOSIONPOWER: ZvReadInt(values, 0, ExplosionPower); break;
    case ZVPROP_TTL: ZvReadInt(values, 0, TTL); break;
    case ZVPROP_ROCKETSPR: {
        // The sprite is an effect of the battle scene: without one there is nowhere
        // to put it, and the model stays.
        const char* names[3] = {};
        for (int i = 0; i < 3; ++i)
            if (!ZvReadText(values, i, names[i]))
                return;
        if (!scene)
            return;
        if (ZVBitmap* old = pBurst.Get())
            scene->DeleteEffect(old);
        pBurst = nullptr;
        IsVisible = 0;
        auto set = std::make_unique<ZVSpriteSet>();
        set->Load(names[2], names[1], names[0]);  // listed small first, the set takes large first
        const G3DVector offset(0, 0, 0);
        auto* burst = new ZVBitmap(nullptr, nullptr, &offset, this, kRocketSpriteSize, kRocketSpriteScale,
                                   scene->pCamera, std::move(set), nullptr);
        pBurst = burst;
        scene->AddEffect(burst);
        break;
    }
    default: ZVObject::SetPropertyById(values, id, scene); break;
    }
}
