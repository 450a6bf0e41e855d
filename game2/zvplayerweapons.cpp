// The second game's player ship: its weapon bays, the scan and missile lock, the
// lock cone and sight tests, the aim flag, and the target choice with the three
// tracked targets.
#include <algorithm>
#include <climits>
#include <cstring>

#include "g3d/g3dmatrix.h"
#include "g3d/g3dposition.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2rules.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"

namespace game2 {

namespace {

// A lock-on bay fires only when PlayerTick exceeds 29; any other missile needs it to exceed 16.
constexpr int32_t kLockedMissileGap = 29;  // a lock-on bay fires when more frames passed
constexpr int32_t kMissileGap = 16;
constexpr int32_t kLockRange = 2049023;   // 31.27
// These are the least forward components of the unit direction in the ship's frame; higher values
// make a narrower cone. The difficulty 0, 1 or 2 picks one, so harder battles lock in a tighter
// cone.
constexpr int32_t kLockCone[3] = {63000, 63500, 64500};
// The sight cone is wider than any lock cone.
constexpr int32_t kSightCone = 55000;
constexpr int64_t kAimCone = 62914;
// Both ranges are compared against the distance shifted right by 10.
constexpr int64_t kAimRange = 1999;        // D >> 10
constexpr int64_t kScanRange = 2000;       // D >> 10

int32_t TargetTypeOf(const ZVObject& object)
{
    const ZVObjectRecord2* r = Record2(object);
    return r ? r->TargetType : ZVTARGET_NONE;
}

// Counts every object in the scene list. FireWeapon uses the difference before and after firing,
// so any object added by FireLasers counts.
int32_t LaserCount(const G3DScene* scene)
{
    int32_t n = 0;
    for (const G3DObject* o = scene ? scene->pFirst : nullptr; o; o = o->pNext) ++n;
    return n;
}

}  // namespace

void ZVPlayer::TakeLaser(const ZVWeaponInfo& weapon)
{
    // The bay's colour is stored scaled by 512.
    LaserColor = weapon.Color * 512;
    LaserPower = weapon.Power;
    IsLaserHit = weapon.HitKind == ZVHIT_HULL ? 1 : 0;
    LTTL = weapon.LaserTTL;
}

void ZVPlayer::NextWeapon()
{
    // One pass at most: a ship without a laser and without ammunition stops where it
    // began instead of searching for ever.
    for (int tries = 0; tries < 4; ++tries) {
        // CurrentBay starts at -1, so the first call selects bay 0. An index past 3 or an empty
        // bay sends the search back to bay 0.
        ++CurrentBay;
        if (CurrentBay < 0 || CurrentBay >= 4 || !Bays[CurrentBay])
            CurrentBay = 0;
        BaysChanged = 1;
        const ZVWeaponInfo* weapon = CurrentWeapon();
        if (!weapon)
            continue;
        if (weapon->Kind == ZVWEAPON_LASER) {
            TakeLaser(*weapon);
            break;
        }
        // A missile bay with no ammunition is passed over.
        if (weapon->Kind == ZVWEAPON_MISSILE && weapon->Ammo > 0)
            break;
    }
    // Any switch restarts the lock search and clears the fire latch, so a held fire key does not
    // carry over to the new bay.
    LockState = ZVLOCK_SEARCHING;
    if (ZVObjectRecord2* r = Record2(*this))
        r->bFireLatch = 0;
}

void ZVPlayer::SwitchToSameMissile()
{
    const ZVWeaponInfo* current = CurrentWeapon();
    const char* name = current ? current->pTemplate.get() : nullptr;
    int32_t next = -1;
    for (int i = 0; i < 4 && name; ++i) {
        const ZVWeaponInfo* bay = Bays[i].get();
        // Bays match by template name. Any nonzero ammunition qualifies, and the current bay is
        // skipped.
        if (i != CurrentBay && bay && bay->pTemplate && std::strcmp(bay->pTemplate.get(), name) == 0 &&
            bay->Ammo != 0) {
            next = i;
            break;
        }
    }
    if (next >= 0) {
        CurrentBay = next;
    } else {
        // With no match, bay 0 is selected; its laser values are loaded only if it holds a laser.
        CurrentBay = 0;
        if (const ZVWeaponInfo* laser = CurrentWeapon(); laser && laser->Kind == ZVWEAPON_LASER)
            TakeLaser(*laser);
    }
    BaysChanged = 1;
    LockState = ZVLOCK_SEARCHING;
}

void ZVPlayer::FireWeapon(ZVScene* scene)
{
    ZVWeaponInfo* weapon = CurrentWeapon();
    if (!weapon)
        return;  // an empty or missing bay fires nothing
    // The bay is marked used even when the ship is dying and fires nothing.
    weapon->Used = 1;
    if (IsDying)
        return;
    ZVBattleApi* battle = Battle();
    if (weapon->Kind == ZVWEAPON_LASER) {
        if (LaserCooldown != 0)
            return;
        // The bolts counted are those the guns spawn (1, 2 or 4 for a four-gun ship).
        const int32_t before = LaserCount(scene);
        FireLasers(scene, weapon->pSoundFile.get(), pTarget.Get());
        const int32_t spawned = LaserCount(scene) - before;
        if (battle && spawned > 0)
            battle->CountLasersFired(spawned);
        return;
    }
    if (weapon->Kind != ZVWEAPON_MISSILE)
        return;
    // Out of ammunition, the count is clamped to 0 and another bay with the same missile is tried.
    if (weapon->Ammo < 1) {
        weapon->Ammo = 0;
        SwitchToSameMissile();
        return;
    }
    // Right after a missile, PlayerTick is 0. A lock-on bay may fire again once it reaches 30, any
    // other missile bay once it reaches 17.
    if ((weapon->NeedsLock && PlayerTick <= kLockedMissileGap) || (!weapon->NeedsLock && PlayerTick <= kMissileGap))
        return;
    --weapon->Ammo;
    AmmoChanged = 1;
    const char* name = weapon->pTemplate ? weapon->pTemplate.get() : "";
    if (std::strcmp(name, ZV_SMARTBOMB) == 0) {
        // The script does the bomb's work; nothing counts and nothing launches.
        if (scene)
            scene->CallDiscardingResult(ZV_SMARTBOMB_CALLBACK);
    } else {
        if (battle)
            battle->CountMissileFired();
        // The missile gets the lock flag only from a lock-on bay that is fully locked.
        LaunchMissile(scene, pTarget.Get(), name, weapon->NeedsLock && LockState == ZVLOCK_LOCKED ? 1 : 0);
    }
    LockState = ZVLOCK_SEARCHING;
    // Every missile shot or bomb restarts the gap count and the lock.
    PlayerTick = 0;
    // The weapon may be gone: a smart bomb's script may have changed the bays.
    if (const ZVWeaponInfo* now = CurrentWeapon(); now == weapon && weapon->Ammo == 0)
        SwitchToSameMissile();
}

int ZVPlayer::UpdateLock()
{
    ZVObject* target = pTarget.Get();
    // A target is scanned once it is within both its own ScanRadius and the fixed scan range, and
    // it stays scanned.
    if (target && !target->Scanned) {
        const int64_t d = G3DPosSub(target->Pos, Pos).Length();
        if (d < target->ScanRadius && (d >> 10) < kScanRange)
            target->Scanned = 1;
    }
    const ZVWeaponInfo* weapon = CurrentWeapon();
    // The fighter's lock runs only for a lock-on missile bay; otherwise the result is 0.
    if (weapon && weapon->Kind == ZVWEAPON_MISSILE && weapon->NeedsLock)
        return ::ZVFighter::UpdateLock();
    return 0;
}

int ZVPlayer::InLockCone(ZVObject* object, int32_t* distance)
{
    if (!object)
        return 0;
    G3DVector direction;
    int32_t d = 0;
    // The distance is written only for objects within lock range.
    if (!G3DGetDirection2(direction, d, Pos, object->Pos) || d > kLockRange)
        return 0;
    if (distance)
        *distance = d;
    // The transposed orientation turns the world direction into the ship's frame, where z points
    // forward.
    direction.MulTransposed(Orientation);
    return direction.z > kLockCone[std::clamp(Difficulty(), 0, 2)] ? 1 : 0;
}

bool ZVPlayer::IsInSight(ZVObject* object) const
{
    if (!object)
        return false;
    G3DVector direction;
    int32_t d = 0;
    if (!G3DGetDirection2(direction, d, Pos, object->Pos))
        return false;
    direction.MulTransposed(Orientation);
    return direction.z > kSightCone;
}

int32_t ZVPlayer::DistanceTo(ZVObject* object) const
{
    // There is no null check: callers pass only objects from the scene list.
    G3DPosition p = G3DPosSub(object->Pos, Pos);
    return static_cast<int32_t>(static_cast<uint64_t>(p.Normalize()));
}

void ZVPlayer::UpdateAimFlag(ZVObject* target)
{
    ZVObjectRecord2* r = Record2(*this);
    if (!r)
        return;
    // The flag is cleared on every call and set again only for a player aiming at a hostile
    // target.
    r->bTargetInSight = 0;
    if (!r->bIsPlayer || !target || TargetTypeOf(*target) != ZVTARGET_HOSTILE)
        return;
    G3DVector forward;
    G3DMatGetColumn(forward, Orientation, 2);
    G3DPosition p = G3DPosSub(target->Pos, Pos);
    const int64_t d = p.FastLength();
    // A target at the ship's own position has no direction: not in sight.
    if (d <= 0 || (d >> 10) > kAimRange)
        return;
    // The offset is normalized and dotted with the ship's forward column, so the flag needs both
    // the range and the cone.
    p.DivideBy(d);
    if (G3DPosDot(G3DPosition(forward.x, forward.y, forward.z), p) > kAimCone)
        r->bTargetInSight = 1;
}

ZVObject* ZVPlayer::FindNextTarget(ZVScene* scene, int32_t type)
{
    if (!scene)
        return nullptr;
    // A candidate must be another living object of kind 1 to 3, match `type` unless it is 0, and
    // be in sight.
    const auto fits = [&](G3DObject* o) {
        auto* object = static_cast<ZVObject*>(o);
        const int32_t kind = TargetTypeOf(*object);
        return object != this && !object->IsDying && kind >= 1 && kind <= 3 && (type == 0 || kind == type) &&
               IsInSight(object);
    };
    // The scan starts after the current target when it is in the list.
    G3DObject* start = nullptr;
    if (ZVObject* target = pTarget.Get()) {
        for (G3DObject* o = scene->pObjects; o; o = o->pNext)
            if (o == target) {
                start = o->pNext;
                break;
            }
    }
    if (!start)
        start = scene->pObjects;
    // This is a round robin. With list A, B, C and B current, C is tried first, then A, then B
    // itself, so the current target is kept when nothing else fits.
    for (G3DObject* o = start; o; o = o->pNext)
        if (fits(o))
            return static_cast<ZVObject*>(o);
    for (G3DObject* o = scene->pObjects; o && o != start; o = o->pNext)
        if (fits(o))
            return static_cast<ZVObject*>(o);
    return nullptr;
}

void ZVPlayer::UpdateTracking(ZVScene* scene, int32_t selectNext)
{
    if (!scene)
        return;
    if (selectNext) {
        if (ZVObject* next = FindNextTarget(scene, 0)) {
            pTarget = next;
            LockState = ZVLOCK_SEARCHING;
        }
        return;
    }
    // The tracked list is rebuilt from empty each call, and only while a current target exists.
    for (ZVTracked& t : Tracked) t = ZVTracked{};
    ZVObject* target = pTarget.Get();
    if (target) {
        for (G3DObject* o = scene->pObjects; o; o = o->pNext) {
            auto* object = static_cast<ZVObject*>(o);
            if (object == this || object == target || object->IsDying || TargetTypeOf(*object) != ZVTARGET_HOSTILE)
                continue;
            const int32_t distance = DistanceTo(object);
            for (int i = 0; i < ZV_TRACKED; ++i) {
                ZVObject* held = Tracked[i].object.Get();
                if (!held) {
                    Tracked[i] = ZVTracked{object, distance};
                    break;
                }
                if (held == object)
                    continue;
                // The slots stay sorted farthest first, keeping the three farthest hostile
                // targets. Distances 9, 5, 3 followed by 7 become 9, 7, 5, and 3 drops off.
                if (distance > Tracked[i].distance) {
                    // An ordinary insertion: the entries from slot i on move down one
                    // slot, into empty slots too, and the last falls off.
                    for (int j = ZV_TRACKED - 1; j > i; --j) Tracked[j] = Tracked[j - 1];
                    Tracked[i] = ZVTracked{object, distance};
                    break;
                }
            }
        }
    }
    if (AutoTarget()) {
        ZVObjectRecord2* r = Record2(*this);
        // Auto-targeting keeps a target that is already in the aim cone. Otherwise it takes the
        // nearest hostile inside the lock cone.
        if (r && r->bTargetInSight)
            return;
        ZVObject* best = nullptr;
        int32_t bestDistance = INT32_MAX;
        for (G3DObject* o = scene->pObjects; o; o = o->pNext) {
            auto* object = static_cast<ZVObject*>(o);
            if (object == this || object->IsDying || TargetTypeOf(*object) != ZVTARGET_HOSTILE ||
                !InLockCone(object))
                continue;
            const int32_t distance = DistanceTo(object);
            if (!best || distance < bestDistance) {
                best = object;
                bestDistance = distance;
            }
        }
        if (best) {
            pTarget = best;
            LockState = ZVLOCK_SEARCHING;
            if (r)
                r->bTargetInSight = 1;
            return;
        }
    }
    // A surviving current target is kept. Otherwise the nearest hostile is chosen, and failing
    // that the nearest object of the second or third kind.
    if (pTarget.Get())
        return;
    const auto nearest = [&](int32_t kindA, int32_t kindB) -> ZVObject* {
        ZVObject* best = nullptr;
        int32_t bestDistance = INT32_MAX;
        for (G3DObject* o = scene->pObjects; o; o = o->pNext) {
            auto* object = static_cast<ZVObject*>(o);
            const int32_t kind = TargetTypeOf(*object);
            if (object == this || object->IsDying || (kind != kindA && kind != kindB))
                continue;
            const int32_t distance = DistanceTo(object);
            if (!best || distance < bestDistance) {
                best = object;
                bestDistance = distance;
            }
        }
        return best;
    };
    ZVObject* pick = nearest(ZVTARGET_HOSTILE, ZVTARGET_HOSTILE);
    if (!pick)
        pick = nearest(ZVTARGET_KIND2, ZVTARGET_KIND3);
    if (pick) {
        pTarget = pick;
        LockState = ZVLOCK_SEARCHING;
    }
}

}  // namespace game2
