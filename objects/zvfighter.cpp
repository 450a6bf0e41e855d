// The computer-flown ship's tick, steering and AI states.
#include "objects/zvfighter.h"

#include <cstdlib>

#include "g3d/g3dmatrix.h"
#include "objects/zvscene.h"

namespace {

constexpr int32_t kAlignLimit = 6144;             // 0.09375: the firing cone
constexpr int32_t kLaserAlignDist = 7864300;      // just under 120.0
constexpr int32_t kLaserRange = 0x210000;         // 33.0
constexpr int64_t kCloseRange = 0x30000;          // 3.0
constexpr int64_t kAttackerFar = 0xC0000;         // 12.0
constexpr int32_t kSearchRange = 0x640000;        // 100.0
constexpr int32_t kDodgeStart = 480;
constexpr int32_t kFlyToDodgeEnd = 230;
constexpr int32_t kCruiseSearch = 35;
constexpr int32_t kJumpTurnTicks = 80;
constexpr int32_t kJumpAccel = 0x3000;            // 0.1875
constexpr int32_t kJumpGone = 1258290;            // just over 19.2
constexpr int64_t kArrivalBack = 0xAAAAAAA + 0x100000;  // 2746.67
constexpr int32_t kArrivalSpeed = 0x200000;       // 32.0
constexpr int32_t kLeadFactor = 78643;            // 1.2

int64_t Abs(int32_t v)
{
    // Widened before llabs, so INT32_MIN gives 2^31 instead of overflowing.
    return std::llabs(static_cast<int64_t>(v));
}

}  // namespace

ZVFighter::ZVFighter()
{
    HitTestKind = ZVHITTEST_SPHERE;
    IsMovable = 1;
    IsCollide = 1;
    IsLongExplosion = 1;
    pCamera = nullptr;
    pOwner = this;
}

ZVFighter::~ZVFighter() = default;

void ZVFighter::SetAIState(int32_t state)
{
    // The target survives only a change out of an attack state (1, 2, 3) or into fly-to. Cruise to
    // intercept drops it; attack run to break-off keeps it.
    if (AIStatus != ZVAI_SATTACK && AIStatus != ZVAI_STOATTACK && AIStatus != ZVAI_SGOAWAY &&
        state != ZVAI_FLYTOTARGET)
        pTarget = nullptr;
    AIStatus = state;
    // A ship flying to an object does not shoot.
    if (state == ZVAI_FLYTOTARGET)
        AIFlags &= ~ZVAI_FIRE;
    // With no waypoint, intercept takes the current position, so the cruise it may fall back to
    // has a point to fly to.
    if (state == ZVAI_INTERCEPT && Waypoint.x == -1 && Waypoint.y == -1 && Waypoint.z == -1)
        Waypoint = Pos;
    // Update increments AIFrame before the step, so the first tick in the new state sees 1. The
    // hyperspace steps act on that tick.
    AIFrame = 0;
}

void ZVFighter::SetTarget(ZVObject* target)
{
    pTarget = target;
    AIStatus = ZVAI_STOATTACK;
    // STOATTACK picks run-in or break-off on its next step.
    RetargetTimer = 250;
}

void ZVFighter::LoseTarget(ZVScene*)
{
    SetAIState(ZVAI_INTERCEPT);
    // SetAIState keeps the target when leaving an attack state, so it is cleared here explicitly.
    pTarget = nullptr;
    AIFlags &= ~ZVAI_FIRE;
}

int64_t ZVFighter::DistanceToTarget() const
{
    const ZVObject* target = pTarget.Get();
    return target ? G3DPosSub(target->Pos, Pos).Length() : 0;
}

int ZVFighter::Update(G3DScene* scene, G3DCamera* camera)
{
    Valid = 1;
    ++AIFrame;
    --RetargetTimer;
    // The counters above still advance for a dying or System-0 ship, which runs only its life
    // step.
    if (IsDying || System == 0)
        return UpdateLife(scene, camera);
    auto* battle = dynamic_cast<ZVScene*>(scene);
    if (!battle) {
        // The AI needs the battle scene; elsewhere the ship only flies on.
        MoveWithInertia(scene);
        return UpdateLife(scene, camera);
    }
    if (AIStatus == ZVAI_TOHYPERSPACE)
        return AiToHyperspace(battle) ? UpdateLife(scene, camera) : 0;
    if (AIStatus == ZVAI_FROMHYPERSPACE) {
        AiFromHyperspace(battle);
        return UpdateLife(scene, camera);
    }
    // Keep course skips evasion and every AI step, but still takes timer damage, fires and moves.
    if (AIStatus != ZVAI_KEEPCOURSE) {
        NotEvading = Evade(battle);
        if (NotEvading) {
            // Resolved before the switch, so the chosen run or break-off step acts in the same
            // tick. Sleep falls to the default and coasts.
            if (AIStatus == ZVAI_STOATTACK)
                AiToAttack(battle);
            switch (AIStatus) {
            case ZVAI_SATTACK: AiAttack(battle); break;
            case ZVAI_SGOAWAY:
                Retarget(battle);
                AiGoAway(battle);
                break;
            case ZVAI_CRUISE: AiCruise(battle); break;
            case ZVAI_INTERCEPT: AiIntercept(battle); break;
            case ZVAI_FLYTOTARGET: AiFlyToTarget(battle); break;
            default: break;
            }
        }
    }
    // Timer damage: a hull hit without sound and without an impact point.
    if (TimerDamage != 0 && AIFrame % 10 == 0)
        OnEvent(scene, ZVEVENT_HIT, TimerDamage, ZVDAMAGE_TIMER, nullptr);
    if ((AIFlags & ZVAI_FIRE) && MayFire()) {
        // A missile comes first. When none leaves, one cooldown tick is spent. Lasers fire only
        // with the cooldown at 0 and the last recorded TargetDist under 33.0.
        if (!TryFireMissile(battle, TargetDist)) {
            if (MissileCooldown > 0)
                --MissileCooldown;
            else if (TargetDist < kLaserRange)
                FireLasers(scene, LaserSound.empty() ? nullptr : LaserSound.c_str(), nullptr);
        }
    }
    MoveWithInertia(scene);
    return UpdateLife(scene, camera);
}

int ZVFighter::Steer()
{
    G3DVector v = SteerDir;
    v.MulTransposed(Orientation);
    // SteerDir in ship axes (the transpose undoes the rotation): x drives roll, y drives pitch,
    // and z > 0 lies ahead.
    const int64_t ax = Abs(v.x), ay = Abs(v.y);
    const bool aligned = ax < kAlignLimit && ay < kAlignLimit && v.z > 0 && CloseRange(v);
    // The pitch rate is proportional while the error is small and not far behind: ay = SinMaxDx /
    // 2 gives MaxDx / 2. Otherwise the full MaxDx is used.
    const int32_t p = ay < SinMaxDx && v.z > -24576 ? static_cast<int32_t>(ay * MaxDx / SinMaxDx) : MaxDx;
    // Pitches only when the error is mostly vertical (ay more than twice ax) or z is below -0.25.
    // A sideways error above 100 rolls at full rate.
    if (ay > 2 * ax || v.z < -16384)
        Pitch(v.y > 0 ? p : -p);
    if (ax > 100)
        Roll(v.x > 0 ? MaxDz : -MaxDz);
    return aligned ? 0 : 1;
}

bool ZVFighter::CloseRange(const G3DVector&) const
{
    return UseMissile || TargetDist < kLaserAlignDist;
}

int ZVFighter::Evade(ZVScene*)
{
    if (!(AIFlags & ZVAI_AVOID))
        return 1;
    G3DVector v = AvoidDir;
    v.MulTransposed(Orientation);
    // While dodging, an avoid direction with z above 0.5 does not start the manoeuvre.
    if ((AIFlags & ZVAI_DODGE) && v.z > 0x8000)
        return 1;
    // Full-rate roll and pitch, chosen by the signs of the avoid direction in ship axes.
    Roll((v.x < 0) == (v.y < 0) ? -MaxDz : MaxDz);
    Pitch(v.y >= 0 ? MaxDx : -MaxDx);
    AIFlags &= ~ZVAI_FIRE;
    return 0;
}

void ZVFighter::AiToAttack(ZVScene*)
{
    if (!pTarget)
        return;
    // Within 3.0 the ship breaks off without firing. With no target it stays in this state.
    if (DistanceToTarget() <= kCloseRange) {
        AIStatus = ZVAI_SGOAWAY;
        AIFlags &= ~ZVAI_FIRE;
    } else {
        AIStatus = ZVAI_SATTACK;
    }
}

void ZVFighter::AiAttack(ZVScene*)
{
    ZVObject* target = pTarget.Get();
    if (!target) {
        AIFlags &= ~ZVAI_FIRE;  // no target: coast in the state until one is given
        return;
    }
    // The lead uses the target's velocity less 1.2 times the ship's own.
    const G3DVector w = G3DVecSub(target->Velocity, G3DVecScale(Velocity, kLeadFactor));
    G3DVector direction;
    int32_t distance = 0;
    if (!G3DGetLeadDirection(direction, distance, Pos, target->Pos, w)) {
        // On failure, SteerDir, TargetDist and the fire bit keep their last values.
        LeadValid = 0;
        return;
    }
    SteerDir = direction;
    TargetDist = distance;
    LeadValid = 1;
    if (Steer() == 0)
        AIFlags |= ZVAI_FIRE;
    else
        AIFlags &= ~ZVAI_FIRE;
}

void ZVFighter::Retarget(ZVScene* scene)
{
    // After SetTarget sets 250, the timer first falls below zero 251 ticks later. Only then does a
    // search within 100.0 run, and only a different object replaces the target.
    if (RetargetTimer >= 0)
        return;
    RetargetTimer = 250;
    int64_t distance = 0;
    ZVObject* t = scene->FindTarget(this, EnemyGroup, distance, kSearchRange);
    if (t && t != pTarget.Get())
        SetTarget(t);
}

void ZVFighter::AiGoAway(ZVScene*)
{
    ZVObject* target = pTarget.Get();
    if (!target) {
        AIFlags &= ~ZVAI_FIRE;
        return;
    }
    if (!(AIFlags & ZVAI_DODGE)) {
        G3DVector direction;
        int32_t distance = 0;
        // A distance too large to measure counts as far enough.
        const bool measured = G3DGetDirection(direction, distance, Pos, target->Pos);
        SteerDir = -direction;
        Steer();
        // Example: an AttackDist of 10.0 and a target radius of 1.0 end the break-off beyond 12.0.
        if (!measured || int64_t(distance) > int64_t(AttackDist) + 2 * int64_t(target->Radius))
            AIStatus = ZVAI_STOATTACK;
        return;
    }
    // 480 is the first dodge tick after a hit. A last attacker already more than 12.0 away ends
    // the dodge at once and resumes the attack.
    if (DodgeCounter == kDodgeStart) {
        if (target == pLastAttacker.Get() && DistanceToTarget() > kAttackerFar) {
            AIStatus = ZVAI_STOATTACK;
            DodgeCounter = 0;
            AIFlags &= ~ZVAI_DODGE;
            return;
        }
        // Toward a point behind the target.
        G3DVector forward;
        // Column 2 is the target's forward axis; the goal lies AttackDist + 1.0 behind the target.
        G3DMatGetColumn(forward, target->Orientation, 2);
        const G3DVector back = G3DVecScale(forward, AttackDist + 0x10000);
        G3DPosition goal = target->Pos;
        goal.Set(goal.x - back.x, goal.y - back.y, goal.z - back.z);
        G3DVector direction;
        int32_t distance = 0;
        G3DGetDirection(direction, distance, Pos, goal);
        SteerDir = direction;
        Steer();
    }
    // The dodge counts 480 down to 0. SteerDir is kept, so every tick keeps turning toward the
    // goal.
    if (DodgeCounter == 0)
        AIFlags &= ~ZVAI_DODGE;
    else
        --DodgeCounter;
    Steer();
}

void ZVFighter::AiCruise(ZVScene*)
{
    // SetAIState zeroes AIFrame, while AiIntercept returns to cruise directly. So a failed search
    // is followed by the next one 35 ticks later.
    if (AIFrame % kCruiseSearch == 0) {
        SetAIState(ZVAI_INTERCEPT);
        return;
    }
    G3DVector direction;
    int32_t distance = 0;
    G3DGetDirection(direction, distance, Pos, Waypoint);
    SteerDir = direction;
    Steer();
}

void ZVFighter::AiIntercept(ZVScene* scene)
{
    int64_t distance = 0;
    if (ZVObject* t = scene->FindTarget(this, EnemyGroup, distance, kSearchRange))
        SetTarget(t);
    else
        AIStatus = ZVAI_CRUISE;
}

void ZVFighter::AiFlyToTarget(ZVScene* scene)
{
    ZVObject* target = pTarget.Get();
    if (!target) {
        AIFlags &= ~ZVAI_FIRE;
        return;
    }
    G3DVector direction;
    int32_t distance = 0;
    if (!(AIFlags & ZVAI_DODGE)) {
        // A distance too large to measure is no arrival.
        const bool measured = G3DGetDirection(direction, distance, Pos, target->Pos);
        SteerDir = direction;
        Steer();
        // The target is cleared before the arrival events fire.
        if (measured && distance < kCloseRange) {
            AIStatus = ZVAI_CRUISE;
            pTarget = nullptr;
            scene->FireArrivedEvents(this);
        }
        return;
    }
    if (DodgeCounter == kDodgeStart) {
        G3DGetDirection(direction, distance, Pos, target->Pos);
        SteerDir = -direction;
        Steer();
    }
    // A fly-to dodge runs from 480 down to 230, which is 250 ticks.
    if (DodgeCounter == kFlyToDodgeEnd)
        AIFlags &= ~ZVAI_DODGE;
    else
        --DodgeCounter;
    Steer();
}

int ZVFighter::AiToHyperspace(ZVScene* scene)
{
    if (AIFrame < kJumpTurnTicks) {
        if (AIFrame == 1)
            SteerDir = JumpDir;
        Steer();
        MoveWithInertia(scene);
        return 1;
    }
    // OnJumpOut runs on any acceleration tick that starts below 0.1875.
    if (Speed < kJumpAccel)
        OnJumpOut();
    Speed += kJumpAccel;
    // From speed 0, the speed passes 19.2 after 103 steps of 0.1875.
    if (Speed > kJumpGone) {
        scene->RemoveObject(this);
        scene->Broadcast(this, ZVEVENT_DESTROYED, 1, 0, this);
        return 0;
    }
    MoveWithInertia(scene);
    return 1;
}

int ZVFighter::AiFromHyperspace(ZVScene* scene)
{
    if (AIFrame == 1) {
        // Set back 2746.67 along its own z. The braking moves, at speeds from 32.0 down to -0.0625
        // in steps of 0.1875 over 172 ticks, sum to about 2746.6.
        G3DPosition back(0, 0, kArrivalBack);
        back.Rotate(Orientation);
        Pos -= back;
        Speed = kArrivalSpeed;
        MoveStraight(scene);
    } else if (Speed > 0) {
        Speed -= kJumpAccel;
        MoveStraight(scene);
    }
    if (Speed <= 0) {
        // The cruise speed is restored and NextAIState is taken, or intercept when it is -1.
        Speed = MaxSpeed;
        OnArrived();
        SetAIState(NextAIState == -1 ? ZVAI_INTERCEPT : NextAIState);
    }
    return 1;
}
