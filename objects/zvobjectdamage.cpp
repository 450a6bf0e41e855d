// ZVObject in a battle: hits and collisions taking shield, hull and system points,
// and the explosion effects it shows.
#include "objects/zvobject.h"

#include <algorithm>
#include <climits>

#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "objects/zvexplosion.h"
#include "objects/zvscene.h"

namespace {

constexpr const wchar_t* kHitSound = L"sounds/ingame/hit2.wav";
constexpr int32_t kHitScale = 512;
constexpr int32_t kEffectCountdown = 32;
constexpr int32_t kEffectScaleStep = 15;
constexpr int32_t kEffectFadeStep = 1;

// Life points are summed in 64 bits and held to the int range.
int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

const char* ZvRandomAnimName(const CVSPRITE* sprite)
{
    if (!sprite || !sprite->pBase || sprite->pBase->Anims.Count() <= 0)
        return nullptr;
    return sprite->pBase->Anims[CvRand() % sprite->pBase->Anims.Count()]->pName;
}

ZVExplosion* ZVObject::AddExplosion(G3DScene* scene, const CVSPRITE* sprite, const G3DPosition* position,
                                    const G3DVector* offset, ZVObject* owner, int32_t size, int32_t scale,
                                    G3DCamera* camera, int32_t notify)
{
    auto* battle = dynamic_cast<ZVScene*>(scene);
    if (!sprite || !sprite->pBase || !battle)
        return nullptr;
    auto* explosion = new ZVExplosion(std::make_unique<CVSPRITE>(sprite), position, offset, owner, size, scale,
                                      kEffectCountdown, camera, kEffectScaleStep, kEffectFadeStep,
                                      ZvRandomAnimName(sprite), notify);
    battle->AddEffect(explosion);
    return explosion;
}

int ZVObject::SharedOnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    switch (type) {
    case ZVEVENT_HIT:
        OnHit(scene, a, b, nullptr);  // the other party of an event is never an offset
        break;
    case ZVEVENT_COLLISION:
        OnCollision(scene, a, b, dynamic_cast<ZVObject*>(other));
        break;
    case ZVEVENT_VIEW_CHANGED:
        if (pBurstBillboard)
            pBurstBillboard->OnEvent(scene, type, a, b, other);
        break;
    case ZVEVENT_EXPLOSION_DONE:
        if (other && other == pExplosion.Get())
            pExplosion = nullptr;
        break;
    default:
        break;
    }
    return 1;
}

void ZVObject::SharedOnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact)
{
    if (kind == ZVDAMAGE_TIMER) {
        kind = ZVDAMAGE_HULL;  // without the sound
    } else if (auto* battle = dynamic_cast<ZVScene*>(scene)) {
        battle->PlaySound(this, kHitSound, 128);
    }
    AddExplosion(scene, pHitSprite.get(), nullptr, impact, this, HitRadius, kHitScale,
                 scene ? scene->pCamera : nullptr, 0);
    Shield = Clamped(int64_t(Shield) - damage);
    if (kind == ZVDAMAGE_HULL) {
        if (Shield < 0) {
            Hull = Clamped(int64_t(Hull) + Shield);
            Shield = 0;
        }
        return;
    }
    // System damage: what the shield did not hold; a hit disables below 0 only.
    if (Shield < 0) {
        System = Clamped(int64_t(System) + Shield);
        if (System < 0) {
            OnDisabled(scene);
            Speed = 0;
            System = 0;
        }
    }
    Shield = 0;
}

void ZVObject::SharedOnCollision(G3DScene* scene, int damage, int kind, ZVObject* other)
{
    if (other && other->IsPickup) {
        OnTouchPickup(other);
        return;
    }
    Shield = Clamped(int64_t(Shield) - damage);
    if (Shield >= 0)
        return;
    if (kind == 1) {
        Hull = Clamped(int64_t(Hull) + Shield);
        Shield = 0;
        return;
    }
    // System damage: a collision disables already at 0.
    System = Clamped(int64_t(System) + Shield);
    Shield = 0;
    if (System <= 0) {
        System = 0;
        Speed = 0;
        OnDisabled(scene);
    }
}

int ZVObject::SharedGetCollisionDamage(int& flag)
{
    flag = 1;
    return IsDying ? MaxHull >> 1 : Clamped(int64_t(Shield) + Hull);
}

void ZVObject::OnBoltHit(G3DScene*, ZVObject*) {}

// A disabled object fires the scene's ShipDisabled events registered for its name.
void ZVObject::OnDisabled(G3DScene* scene)
{
    if (auto* battle = dynamic_cast<ZVScene*>(scene))
        battle->FireDisabledEvents(this);
}
