// The computer-flown ship's reactions, missiles, lock machine, shield flash,
// properties and debug line.
#include "objects/zvfighter.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/libc/cverror.h"
#include "base/libc/cvrandom.h"
#include "base/libc/cvtools.h"
#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"
#include "objects/zvgamecontext.h"
#include "objects/zvlaser.h"
#include "objects/zvmissionhost.h"
#include "objects/zvproperties.h"
#include "objects/zvrocket.h"
#include "objects/zvscene.h"
#include "objects/zvshieldflash.h"
#include "plugins/script/vmachine.h"

namespace {

constexpr int64_t kMissileMin = 0x60000;   // 6.0
constexpr int64_t kMissileMax = 0x300000;  // 48.0
constexpr int32_t kMissileX = 0x4CCC;      // 0.3
constexpr int32_t kMissileY = 0x3333;      // 0.2
constexpr int32_t kMissileZ = 0x8000;      // 0.5
constexpr const wchar_t* kLaunchSound = L"sounds/ingame/rocket1.wav";
constexpr int32_t kShieldHitScale = 325;

// Names for the debug line. Fly-to and keep course get an empty name.
const char* StateName(int32_t state)
{
    switch (state) {
    case ZVAI_SATTACK: return "AI_SATTACK";
    case ZVAI_STOATTACK: return "AI_STOATTACK";
    case ZVAI_SGOAWAY: return "AI_SGOAWAY";
    case ZVAI_CRUISE: return "AI_CRUISE";
    case ZVAI_SLEEP: return "AI_SLEEP";
    case ZVAI_INTERCEPT: return "AI_INTERCEPT";
    case ZVAI_TOHYPERSPACE: return "AI_TOHYPERSPACE";
    case ZVAI_FROMHYPERSPACE: return "AI_FROMHYPERSPACE";
    default: return "";
    }
}

}  // namespace

bool ZVFighter::TryFireMissile(ZVScene* scene, int64_t distance)
{
    // A missile needs a clear cooldown, stock left, and a distance strictly between 6.0 and 48.0.
    if (!UseMissile || MissileCooldown != 0 || distance <= kMissileMin || distance >= kMissileMax || MissileNum <= 0)
        return false;
    LaunchMissile(scene, pTarget.Get(), MissileName, 1);
    --MissileNum;
    // With CvRand below 0x8000, (0 .. 8191 + 32768) * 30 / 32768 gives a cooldown of 30 to 37
    // ticks.
    MissileCooldown = ((CvRand() / 4 + 32768) * 30) / 32768;
    return true;
}

void ZVFighter::LaunchMissile(ZVScene* scene, ZVObject* target, const char* templateName, int32_t lock)
{
    // The object factory is the script VM's host. Without one there is no rocket, no lock change
    // and no sound.
    auto* host = scene && scene->pVM ? dynamic_cast<ZVMissionHost*>(scene->pVM->host) : nullptr;
    if (!host)
        return;
    ZVObject* made = host->CreateObject(templateName, nullptr);
    auto* rocket = dynamic_cast<ZVRocket*>(made);
    if (!rocket) {
        // A template of another class would fly as a rocket it is not.
        CV_WARNING(L"the missile template makes no rocket", CvWiden(templateName ? templateName : "").c_str());
        // Deleted here because the scene never received it.
        delete made;
        return;
    }
    rocket->SetTarget(target);
    // Launch points alternate right and left: 0.3 sideways, 0.2 up and 0.5 forward in ship axes,
    // rotated into the world.
    G3DVector offset(MissileSide ? kMissileX : -kMissileX, kMissileY, kMissileZ);
    MissileSide = !MissileSide;
    rocket->Orientation = Orientation;
    offset.Mul(Orientation);
    rocket->Pos = G3DPosAddVec(Pos, offset);
    rocket->Homing = lock;
    rocket->pOwner = this;
    scene->AddObject(rocket);
    // Updated once at launch; a rocket that ends on that update is deleted from the scene.
    if (!rocket->Update(scene, scene->pCamera))
        scene->DeleteObject(rocket);
    // Every launch restarts the lock at locking with the counter at 0.
    LockState = ZVLOCK_LOCKING;
    LockCounter = 0;
    scene->PlaySound(this, kLaunchSound, 256);
}

int ZVFighter::UpdateLock()
{
    ZVObject* target = pTarget.Get();
    if (!target)
        return 1;
    // Locked answers 1 while the target stays in the cone. UnlockCounter counts ticks outside the
    // cone and is reset only on locking; at UnlockTime the machine searches again. Locking needs
    // LockTime consecutive ticks in the cone (with LockTime 3, the third locks), and leaving the
    // cone drops back to searching.
    switch (LockState) {
    case ZVLOCK_LOCKED:
        if (InLockCone(target))
            return 1;
        if (++UnlockCounter == target->UnlockTime)
            LockState = ZVLOCK_SEARCHING;
        return 0;
    case ZVLOCK_SEARCHING:
        // Searching adopts the candidate as the target and starts locking; the answer stays 0.
        if (ZVObject* candidate = GetLockCandidate()) {
            pTarget = candidate;
            LockCounter = 0;
            LockState = ZVLOCK_LOCKING;
        }
        return 0;
    case ZVLOCK_LOCKING:
        if (InLockCone(target)) {
            if (++LockCounter == target->LockTime) {
                LockState = ZVLOCK_LOCKED;
                UnlockCounter = 0;
            }
        } else {
            LockState = ZVLOCK_SEARCHING;
            LockCounter = 0;
        }
        return 0;
    default: return 0;
    }
}

ZVObject* ZVFighter::GetLockCandidate()
{
    ZVObject* target = pTarget.Get();
    return target && InLockCone(target) ? target : nullptr;
}

int ZVFighter::InLockCone(ZVObject*, int32_t*)
{
    // A computer-flown ship counts as in the cone exactly while its fire bit is set.
    return (AIFlags & ZVAI_FIRE) ? 1 : 0;
}

void ZVFighter::OnAttackedBy(G3DScene* scene, ZVObject* attacker)
{
    pLastAttacker = attacker;
    ZVObject::OnAttackedBy(scene, attacker);
    const ZVGameContext* context = ZvGameContext();
    // In states above intercept (hyperspace, fly-to, keep course), with no game context, or at
    // difficulty 0 or below, only the attacker is recorded.
    if (AIStatus > ZVAI_INTERCEPT || !context || context->Difficulty() <= 0)
        return;
    // An attacker from the enemy group other than the target becomes the target. Every attack that
    // gets this far starts a 480-tick dodge.
    if (attacker && attacker != pTarget.Get() && std::strcmp(attacker->Group, EnemyGroup) == 0)
        SetTarget(attacker);
    AIFlags |= ZVAI_DODGE;
    DodgeCounter = 480;
}

void ZVFighter::OnCollidedWith(ZVObject* other)
{
    // Ramming the target during an attack run turns into a break-off.
    if (other && other == pTarget.Get() && AIStatus == ZVAI_SATTACK)
        SetAIState(ZVAI_SGOAWAY);
}

void ZVFighter::SetAvoidVector(const G3DVector* vector)
{
    if (!vector) {
        AIFlags &= ~ZVAI_AVOID;
        return;
    }
    AIFlags |= ZVAI_AVOID;
    AvoidDir = *vector;
    // Kept normalised. A null vector ends avoidance.
    AvoidDir.Normalize();
}

void ZVFighter::OnRemoved(G3DScene*) {}

int ZVFighter::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    if (type == ZVEVENT_HIT) {
        AIFlags |= ZVAI_DODGE;
        DodgeCounter = 480;
        // Compared before the base handler applies the hit: a shield of 20 against 20 damage
        // flashes.
        if (Shield >= a)
            FlashTrigger = 1;
    } else if (type == ZVEVENT_DESTROYED && other) {
        // LoseTarget does not use its scene argument, so a null from the cast is simply passed on.
        if (other == pTarget.Get())
            LoseTarget(dynamic_cast<ZVScene*>(scene));
        if (other == pLastAttacker.Get())
            pLastAttacker = nullptr;
    }
    const int result = ZVObject::OnEvent(scene, type, a, b, other);
    // Checked after the base handler: a hull at or below 0 from a collision, while not yet dying,
    // gives the short explosion.
    if (!IsDying && type == ZVEVENT_COLLISION && Hull <= 0)
        IsLongExplosion = 0;  // rammed to death: the short explosion
    return result;
}

void ZVFighter::Draw(G3DScene* scene, G3DCamera* camera)
{
    ZVObject::Draw(scene, camera);
    ZvDrawShieldFlash(pShieldHit.get(), FlashLevel, FlashTrigger, scene, camera);
}

void ZVFighter::DebugStatus(ZVScene* scene)
{
    if (!scene)
        return;
    const ZVObject* target = pTarget.Get();
    // The percentage of laser shots that hit: 3 of 12 gives 25, and no shots gives 0.
    const int32_t rate = LaserShots ? static_cast<int32_t>(int64_t(LaserHits) * 100 / LaserShots) : 0;
    std::snprintf(scene->RadioText, sizeof scene->RadioText, "t:%s,s:%s h:%d", target ? target->Name : "NONE",
                  StateName(AIStatus), rate);
    scene->RadioTime = 10;
}

void ZVFighter::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    int32_t v = 0;
    const char* text = nullptr;
    switch (id) {
    case ZVPROP_ATTACKDIST: ZvReadFixed(values, 0, AttackDist); break;
    case ZVPROP_TURNDIST: break;  // accepted and ignored
    case ZVPROP_EXPLOSIONRADIUS:
        // Resizes an existing flash as well, then the base handler reads the same value.
        if (pShieldHit && ZvReadFixed(values, 0, v))
            pShieldHit->Size = v;
        ZVObject::SetPropertyById(values, id, scene);
        break;
    case ZVPROP_MISSILENAME:
        if (ZvReadText(values, 0, text)) {
            // Longer names are cut to 63 characters and always terminated.
            std::strncpy(MissileName, text, sizeof MissileName - 1);
            MissileName[sizeof MissileName - 1] = '\0';
        }
        break;
    case ZVPROP_MISSILENUM: ZvReadInt(values, 0, MissileNum); break;
    // Only exactly 1 enables missiles; any other number disables them.
    case ZVPROP_USEMISSILE: if (ZvReadInt(values, 0, v)) UseMissile = v == 1 ? 1 : 0; break;
    case ZVPROP_AISTATUS: if (ZvReadInt(values, 0, v)) SetAIState(v); break;
    case ZVPROP_JUMPDIR: {
        int32_t x = 0, y = 0, z = 0;
        // All three components must read, or JumpDir stays unchanged. The vector is normalised in
        // 64-bit before narrowing.
        if (!ZvReadFixed(values, 0, x) || !ZvReadFixed(values, 1, y) || !ZvReadFixed(values, 2, z))
            break;
        G3DPosition p(x, y, z);
        p.Normalize();
        JumpDir = G3DVector(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), static_cast<int32_t>(p.z));
        break;
    }
    case ZVPROP_TARGETOBJ:
        // A live object's handle; anything else (a number, a stale handle) is no target.
        pTarget = ZvReadInt(values, 0, v) ? VResolve<ZVObject>(static_cast<VRes>(v)) : nullptr;
        break;
    case ZVPROP_SHIELDHIT:
        if (ZvReadText(values, 0, text)) {
            // The old flash goes first. The new one is sized by ExplosionRadius as it stands now,
            // at zero offset from the ship, with scale 325.
            pShieldHit.reset();
            auto sprite = std::make_unique<CVSPRITE>();
            sprite->LoadA(text, 1, 0);
            const G3DVector offset(0, 0, 0);
            pShieldHit = std::make_unique<ZVBitmap>(std::move(sprite), nullptr, &offset, this, ExplosionRadius,
                                                    kShieldHitScale, scene ? scene->pCamera : nullptr, nullptr,
                                                    nullptr);
        }
        break;
    case ZVPROP_LASERSOUND: if (ZvReadText(values, 0, text)) LaserSound = CvWiden(text); break;
    case ZVPROP_NEXTAISTATE: ZvReadInt(values, 0, NextAIState); break;
    case ZVPROP_TIMERDAMAGE: ZvReadInt(values, 0, TimerDamage); break;
    default: ZVObject::SetPropertyById(values, id, scene); break;
    }
}

void ZVFighter::GetPropertyById(CVINIKEY& out, int id, int index)
{
    // Only position indices 0 to 2 answer; any other index adds nothing. Every other property goes
    // to the base.
    if (id == ZVPROP_POSITION && (index < 0 || index > 2))
        return;
    if (id != ZVPROP_POSITION) {
        ZVObject::GetPropertyById(out, id, index);
        return;
    }
    const int64_t component = index == 0 ? Pos.x : index == 1 ? Pos.y : Pos.z;
    CVINIVALUE value;
    value.Index = 0;
    value.Type = CVINI_REAL;
    // 16.16 to real: a Pos.x of 0x18000 reads as 1.5.
    value.Real = static_cast<double>(component) / 65536.0;
    // A value the list did not take is released here.
    if (!out.AddValue(value))
        value.Release();
}
