// The second game's rules for events: hits and rams with the attacker, friendly
// fire, kill credit, the ram by the player and collision damage.
#include <algorithm>
#include <climits>

#include "game2/zvobject2rules.h"
#include "objects/zvasteroid.h"
#include "objects/zvobject.h"
#include "objects/zvscene.h"

namespace game2 {

namespace {

constexpr const wchar_t* kHitSound = L"sounds/ingame/hit2.wav";
constexpr int kHitVolume = 128;
constexpr int32_t kHitScale = 512;

int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool IsPlayerShip(const ZVObject* object)
{
    const ZVObjectRecord2* r = object ? Record2(*object) : nullptr;
    return r && r->bIsPlayer;
}

// An object other than the player that is hidden (RenderObject 0) ignores every event.
bool IgnoresEvents(const ZVObject& object)
{
    return !object.IsVisible && !IsPlayerShip(&object);
}

// Shield -= damage; what the shield does not hold goes into the hull (kind 1) or the
// system. A hit disables when the system falls below 0, a ram already at 0.
void TakeDamage(ZVObject& object, G3DScene* scene, int damage, int kind, bool disableAtZero)
{
    object.Shield = Clamped(int64_t(object.Shield) - damage);
    if (kind == ZVDAMAGE_HULL) {
        if (object.Shield < 0) {
            object.Hull = Clamped(int64_t(object.Hull) + object.Shield);
            object.Shield = 0;
        }
        return;
    }
    if (object.Shield < 0) {
        object.System = Clamped(int64_t(object.System) + object.Shield);
        if (object.System < 0 || (disableAtZero && object.System == 0)) {
            object.System = 0;
            object.Speed = 0;
            object.OnDisabled(scene);
        }
    }
    object.Shield = 0;
}

// Asteroids never count as kills (the flag their construction sets under these rules).
bool NoKillCredit(const ZVObject& object, const ZVObjectRecord2& r)
{
    return r.bNoKillCredit || dynamic_cast<const ZVAsteroid*>(&object);
}

bool Destroyed(const ZVObject& object)
{
    return object.Hull <= 0 && object.Shield <= 0;
}

// A ship is destroyed once: a hit or a collision on one already dying, or already
// without shield and hull (two bolts of a pair striking in the same tick, before its
// update starts the death), credits no kill.
bool Living(const ZVObject& object)
{
    return !object.IsDying && !Destroyed(object);
}

}  // namespace

int ZVObject2Rules::OnEvent(ZVObject& object, G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    if (IgnoresEvents(object))
        return 1;
    object.SharedOnEvent(scene, type, a, b, other);
    ZVObjectRecord2* r = Record2(object);
    if (type == ZVEVENT_VIEW_CHANGED && r && r->pBlinkSprite)
        r->pBlinkSprite->OnEvent(scene, type, a, b, other);
    return 1;
}

void ZVObject2Rules::OnHit(ZVObject& object, G3DScene* scene, int damage, int kind, const G3DVector* impact)
{
    ZVObjectRecord2* r = Record2(object);
    if (!r || IgnoresEvents(object) || r->Invulnerable)
        return;
    r->LastAttackWeapon = ZVATTACK_HIT;
    if (kind == ZVDAMAGE_TIMER) {
        kind = ZVDAMAGE_HULL;  // without the sound
    } else if (auto* battle = dynamic_cast<ZVScene*>(scene)) {
        battle->PlaySound(&object, kHitSound, kHitVolume);
    }
    object.AddExplosion(scene, object.pHitSprite.get(), nullptr, impact, &object, object.HitRadius, kHitScale,
                        scene ? scene->pCamera : nullptr, 0);
    ZVObject* attacker = object.EventAttacker();
    const bool byPlayer = attacker && !IsNamedPlayer(&object) && IsNamedPlayer(attacker);
    if (byPlayer) {
        if (!r->PlayerCanShootMe)
            return;  // immune to the player's lasers
        Count(&ZVBattleApi::CountLaserHit);
    }
    const bool living = Living(object);
    TakeDamage(object, scene, damage, kind, false);
    if (byPlayer && living && Destroyed(object) && !NoKillCredit(object, *r)) {
        Count(&ZVBattleApi::CountLaserKill);
        r->PlayerKillMe = 1;
    }
}

void ZVObject2Rules::OnCollision(ZVObject& object, G3DScene* scene, int damage, int kind, ZVObject* other)
{
    ZVObjectRecord2* r = Record2(object);
    if (!r || IgnoresEvents(object) || r->Invulnerable)
        return;
    r->LastAttackWeapon = ZVATTACK_COLLISION;
    if (IsPlayerShip(other) && !r->bRamProof)
        object.System = object.Shield = object.Hull = -1;  // rammed by the player: dies
    if (other && other->IsPickup) {
        object.OnTouchPickup(other);
        return;
    }
    ZVObject* owner = other ? other->pOwner.Get() : nullptr;
    const bool playerOwned = IsNamedPlayer(owner);
    if (!IsNamedPlayer(&object)) {
        if (!r->PlayerCanShootMe && playerOwned)
            return;  // immune to the player's missiles
        if (r->PlayerCanShootMe && playerOwned && !IsPlayerShip(other))
            Count(&ZVBattleApi::CountMissileHit);
    }
    const bool living = Living(object);
    TakeDamage(object, scene, damage, kind, true);
    const ZVObjectRecord2* o = other ? Record2(*other) : nullptr;
    if (living && Destroyed(object) && !IsNamedPlayer(&object) && o && o->bIsMissile &&
        (r->bScaleByDifficulty || r->bRamProof) && playerOwned) {
        Count(&ZVBattleApi::CountMissileKill);
        r->PlayerKillMe = 1;
    }
}

int ZVObject2Rules::GetCollisionDamage(ZVObject& object, int& flag)
{
    flag = 1;
    if (object.IsDying)
        return object.MaxHull >> 1;
    const ZVObjectRecord2* r = Record2(object);
    if (r && r->CollisionDamage != -1)
        return r->CollisionDamage;
    return object.Hull >> 1;
}

}  // namespace game2
