// The mine: target search, aiming, firing, the shield flash and the death sequence.
#include "objects/zvmine.h"

#include <algorithm>
#include <climits>

#include "base/sprites/cvsprite.h"
#include "g3d/g3dcamera.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "objects/zvshieldflash.h"
#include "plugins/script/vobjecttable.h"

namespace {

// The lead is solved with the target's velocity minus 2.2 times the mine's own, so the mine's
// motion counts 2.2 times against the target's.
constexpr int32_t kLeadFactor = 0x23333;      // 2.2: the mine leads by its own motion
constexpr int32_t kFlashScale = 650;
constexpr int32_t kBurstTicks = 100;          // small explosions below this tick
constexpr int32_t kFinalTick = 110;
constexpr int32_t kEndTick = 150;
constexpr int32_t kFinalScale = 512;
constexpr int32_t kSoundVolume = 128;
constexpr const wchar_t* kBlowUpSound = L"sounds/ingame/fighter_exp.wav";

ZVScene* Battle(G3DScene* scene)
{
    return dynamic_cast<ZVScene*>(scene);
}

// Saturates: Abs(INT32_MIN) is INT32_MAX instead of overflowing, and the 64-bit negation keeps
// every other value exact.
int32_t Abs(int32_t v)
{
    return static_cast<int32_t>(std::min<int64_t>(v < 0 ? -int64_t(v) : v, INT32_MAX));
}

}  // namespace

ZVMine::ZVMine()
{
    IsMovable = 1;
    pCamera = nullptr;
    IsCollide = 1;
    HitTestKind = ZVHITTEST_SPHERE;
}

int ZVMine::Update(G3DScene* scene, G3DCamera* camera)
{
    Valid = 1;
    // The timer counts down every tick and stops at INT32_MIN; Retarget searches only on the tick
    // it reads exactly 0, and SetTarget restarts it.
    if (RetargetTimer > INT32_MIN)
        --RetargetTimer;
    // DeathFrame rises before the sequence runs, so after OnPickedUp's reset to 0 the first dying
    // tick is 1; a dying mine skips the AI and UpdateLife.
    if (IsDying) {
        ++DeathFrame;
        return DeathSequence(scene, camera);
    }
    // With System at 0 the mine neither searches, aims nor fires, but its life still updates.
    if (System != 0) {
        if (ZVScene* battle = Battle(scene))
            Retarget(battle);
        AimAndAttack(scene);
        if ((AIFlags & FireBit) && TargetDist < FireDistance)
            FireLasers(scene, LaserSound.empty() ? nullptr : LaserSound.c_str(), nullptr);
    }
    return UpdateLife(scene, camera);
}

void ZVMine::Retarget(ZVScene* scene)
{
    if (RetargetTimer != 0)
        return;
    RetargetTimer = RetargetTicks;
    int64_t distance = 0;
    ZVObject* found = scene->FindTarget(this, EnemyGroup, distance, SearchRange);
    // A search that finds nothing or the current target keeps the target; the timer was restarted
    // above either way.
    if (found && found != pTarget.Get())
        SetTarget(found);
}

void ZVMine::SetTarget(ZVObject* target)
{
    pTarget = target;
    RetargetTimer = RetargetTicks;
}

void ZVMine::SetSteerPoint(const G3DVector& direction)
{
    SteerDir = direction;
}

void ZVMine::AimAndAttack(G3DScene*)
{
    ZVObject* target = pTarget.Get();
    if (!target)
        return;
    G3DVector w = target->Velocity;
    w -= G3DVecScale(Velocity, kLeadFactor);
    G3DVector direction;
    int32_t distance = 0;
    // Without a lead solution the previous steer direction and distance stay.
    if (!G3DGetLeadDirection(direction, distance, Pos, target->Pos, w)) {
        LeadValid = 0;
        return;
    }
    SetSteerPoint(direction);
    TargetDist = distance;
    LeadValid = 1;
    if (Aim() == 0)
        AIFlags |= FireBit;
    else
        AIFlags &= ~FireBit;
}

int ZVMine::Aim()
{
    G3DVector v = SteerDir;
    // In the mine's own axes z is ahead, and x and y are the sideways offsets that roll and pitch
    // act on.
    v.MulTransposed(Orientation);
    const int32_t ax = Abs(v.x), ay = Abs(v.y);
    const bool aligned = ax < AlignCone && ay < AlignCone && v.z > 0 && TargetDist < AlignDistance;
    // The roll has no dead zone: the mine rocks by its full rate every tick.
    Roll(v.x > 0 ? MaxDz : -MaxDz);
    int32_t p = MaxDx;
    // Below SinMaxDx, and unless the direction points well behind, the pitch rate is proportional:
    // ay at half SinMaxDx gives half MaxDx.
    if (ay < SinMaxDx && v.z > -24576)
        p = static_cast<int32_t>(int64_t(ay) * MaxDx / SinMaxDx);
    // The mine pitches only when the vertical offset is more than twice the horizontal or the
    // direction points behind by a margin; otherwise the roll alone turns it.
    if (int64_t(ay) > 2 * int64_t(ax) || v.z < -16384)
        Pitch(v.y > 0 ? p : -p);
    return aligned ? 0 : 1;
}

int ZVMine::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    // The flash is triggered when Shield is at least the hit event's first argument.
    if (type == ZVEVENT_HIT && Shield >= a)
        FlashTrigger = 1;
    if (type == ZVEVENT_DESTROYED && other && other == pTarget.Get()) {
        pTarget = nullptr;
        AIFlags &= ~FireBit;
    }
    return ZVObject::OnEvent(scene, type, a, b, other);
}

void ZVMine::Draw(G3DScene* scene, G3DCamera* camera)
{
    ZVObject::Draw(scene, camera);
    ZvDrawShieldFlash(pShieldHit.get(), FlashLevel, FlashTrigger, scene, camera);
}

void ZVMine::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    int32_t v = 0;
    const char* text = nullptr;
    switch (id) {
    case ZVPROP_EXPLOSIONRADIUS:
        if (pShieldHit && ZvReadInt(values, 0, v))
            pShieldHit->Size = static_cast<int32_t>(std::clamp<int64_t>(int64_t(v) * 65536, INT32_MIN, INT32_MAX));
        ZVObject::SetPropertyById(values, id, scene);
        break;
    case ZVPROP_TARGETOBJ:
        if (ZvReadInt(values, 0, v))
            pTarget = VResolve<ZVObject>(static_cast<VRes>(v));
        break;
    case ZVPROP_SHIELDHIT:
        if (ZvReadText(values, 0, text) && text) {
            // The flash bitmap takes the sprite and the ExplosionRadius current at this moment; a
            // later explosion radius property updates its size.
            pShieldHit.reset();
            auto sprite = std::make_unique<CVSPRITE>();
            sprite->LoadA(text, 1, 0);
            const G3DVector offset(0, 0, 0);
            pShieldHit = std::make_unique<ZVBitmap>(std::move(sprite), nullptr, &offset, this, ExplosionRadius,
                                                    kFlashScale, scene ? scene->pCamera : nullptr, nullptr, nullptr);
        }
        break;
    case ZVPROP_LASERSOUND:
        if (ZvReadText(values, 0, text) && text)
            LaserSound.assign(text, text + std::char_traits<char>::length(text));
        break;
    default:
        ZVObject::SetPropertyById(values, id, scene);
        break;
    }
}

void ZVMine::OnPickedUp(G3DScene* scene, ZVObject*)
{
    ZVScene* battle = Battle(scene);
    // Without a battle scene no sound plays and the channel is -1.
    ExplosionChannel = battle ? battle->PlaySound(this, kBlowUpSound, kSoundVolume) : -1;
    IsDying = 1;
    IsVisible = 1;
    DeathFrame = 0;
    Hull = MaxShield;
    Shield = 0;
}

int ZVMine::DeathSequence(G3DScene* scene, G3DCamera*)
{
    ZVScene* battle = Battle(scene);
    if (System != 0)
        MoveWithInertia(scene);
    if (battle)
        battle->UpdateSoundVolume(this, ExplosionChannel, kSoundVolume);
    Roll(1);
    Pitch(1);
    const int32_t c = DeathFrame;
    G3DCamera* camera = scene ? scene->pCamera : nullptr;
    // Bursts of the explosion sprite riding on the hull, then the final explosion.
    AddDeathBursts(scene, camera, c, pExplosionSprite.get(), kBurstTicks, kFinalTick, kFinalScale);
    // Bursts run below tick 100 and the final explosion comes at 110; the mine stays until tick
    // 150, then leaves the scene and returns 0.
    if (c == kEndTick) {
        if (battle)
            battle->RemoveObject(this);
        return 0;
    }
    return 1;
}
