// The player's ship: its tick, keys, steering, weapons, target selection and lock,
// events and the difficulty-scaled properties.
#include "objects/zvplayer.h"

#include <algorithm>
#include <climits>

#include "base/tools/cviniread.h"
#include "g3d/g3dmatrix.h"
#include "objects/zvbattlescreen.h"
#include "objects/zvgamecontext.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"

namespace {

// Each tick a held turn or pitch key adds this, and then the decay takes some of it back. A held
// left or right key therefore still grows TurnRate by 0x1C000 - 0x14000 = 0x8000 per tick, and a
// held up or down key grows PitchRate by 0x6000.
constexpr int32_t kRateStep = 0x1C000;      // 1.75 per tick of a held key
// Both rates stay within ±kRateMax: the key handling clamps to it, and Decayed also caps positive
// rates at it.
constexpr int32_t kRateMax = 0x200000;
constexpr int32_t kTurnDecay = 0x14000;
constexpr int32_t kPitchDecay = 0x16000;
constexpr int32_t kConeZ = 64000;           // 0.9766: about 12.5 degrees around the nose
// The fire handler checks PlayerTick against these two cooldowns. A bay that needs a lock waits 30
// updates after the last launch, and other missile bays wait 17.
constexpr int32_t kLockedMissileTicks = 30;
constexpr int32_t kMissileTicks = 17;
// Timer damage lands on every 10th value of PlayerTick, so the rhythm restarts whenever a missile
// launch zeroes PlayerTick.
constexpr int32_t kTimerDamageTicks = 10;
constexpr const wchar_t* kHitSound = L"sounds/ingame/laserhit1.wav";
constexpr const wchar_t* kRefusalSound = L"sounds/ingame/notavailable1.wav";

// The result is null when the scene is null or is not a ZVScene, and every caller checks it before
// use.
ZVScene* Battle(G3DScene* scene)
{
    return dynamic_cast<ZVScene*>(scene);
}

// Speed, shield and hull arithmetic is done in 64 bits and then saturated here, so INT32_MAX + 1
// stays INT32_MAX instead of wrapping.
int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A rate after its tick's decay toward 0: it never changes sign.
int32_t Decayed(int32_t rate, int32_t step)
{
    if (rate < 0)
        return std::min(rate + step, 0);
    // With rate 0x30000 and step 0x14000 the result is 0x1C000. A negative rate of -0x10000 with
    // the same step stops at 0 rather than crossing to 0x4000.
    if (rate > 0)
        return std::min(std::max(rate - step, 0), kRateMax);
    return 0;
}

// M = M * R: a turn about one of the ship's own axes.
void TurnLocal(G3DMatrix& m, void (*rotation)(G3DMatrix&, G3DAngle), G3DAngle angle)
{
    G3DMatrix r;
    rotation(r, angle);
    G3DMatMul(m, r, m);
}

// A factor of 256 means 1.0, because setters scale by v*factor>>8 and getters by *256/factor. A
// missing context, zero or a negative factor falls back to 256, which also keeps the getter's
// division away from zero.
int32_t PropertyFactor()
{
    const ZVGameContext* context = ZvGameContext();
    const int32_t factor = context ? context->PropertyFactor() : 256;
    return factor > 0 ? factor : 256;
}

// The life values a template or script sets are scaled by the difficulty.
bool IsScaledProperty(int id)
{
    switch (id) {
    case ZVPROP_MAXSHIELD: case ZVPROP_SHIELDCHARGE: case ZVPROP_SHIELD: case ZVPROP_HULL: case ZVPROP_SYSTEM:
    case ZVPROP_MAXHULL: case ZVPROP_MAXSYSTEM:
        return true;
    default: return false;
    }
}

}  // namespace

ZVPlayer::ZVPlayer()
{
    pCamera = nullptr;
    HitTestKind = ZVHITTEST_SPHERE;
    IsVisible = 0;
    IsMovable = 0;
}

ZVPlayer::~ZVPlayer() = default;

ZVWeaponInfo* ZVPlayer::CurrentWeapon() const
{
    return CurrentBay >= 0 && CurrentBay < 4 ? Bays[CurrentBay].get() : nullptr;
}

int ZVPlayer::Update(G3DScene* scene, G3DCamera* camera)
{
    ZVScene* battle = Battle(scene);
    ++PlayerTick;
    const bool firing = (Keys & CvGameKeyBit(CV_GAMEKEY_FIRE)) || StylusFire || FireToggle;
    // Releasing fire re-arms the one-time empty-bay refusal sound.
    if (!firing)
        refused_ = false;
    if (!HyperRunning && firing) {
        if (battle)
            battle->FirePlayerUnHide();
        FireWeapon(battle);
    }
    if (HyperRunning) {
        switch (HyperPhase) {
        // A ship destroyed while charging abandons the jump, and the scene returns to its normal
        // state.
        case ZVJUMP_CHARGE:
            if (Hull > 0) {
                HyperCharge(battle);
            } else {
                HyperRunning = 0;
                if (battle)
                    battle->SetHyperState(ZVHYPER_NONE);
            }
            break;
        case ZVJUMP_ENTER: HyperEnter(battle); break;
        // The exit phase returns at once, skipping lock, life and controls, because HyperExit
        // moves the ship and syncs the camera itself.
        case ZVJUMP_EXIT: HyperExit(battle); return 1;
        default: break;
        }
    }
    UpdateLock();
    UpdateLife(scene, camera);
    if (!IsDying) {
        Controls(battle, camera);
        // The damage arrives as a hit event tagged ZVDAMAGE_TIMER, so OnHit takes it from the
        // shield without playing the hit sound.
        if (TimerDamage != 0 && PlayerTick % kTimerDamageTicks == 0)
            OnEvent(scene, ZVEVENT_HIT, TimerDamage, ZVDAMAGE_TIMER, this);
    }
    return 1;
}

void ZVPlayer::Controls(ZVScene* scene, G3DCamera*)
{
    // Speed approaches TargetSpeed by Accel per tick and snaps once within one step. For example,
    // Speed 0, target 0x30000 and Accel 0x20000 give 0x20000 and then 0x30000.
    if (Speed != TargetSpeed) {
        const int64_t gap = int64_t(TargetSpeed) - Speed;
        Speed = std::llabs(gap) < Accel ? TargetSpeed : Clamped(int64_t(Speed) + (gap > 0 ? Accel : -Accel));
    }
    int32_t turn = 0, pitch = 0;
    if (!HyperRunning) {
        // The throttle keys change Speed directly and copy it to TargetSpeed, so the approach
        // above does not pull it back. Faster caps at MaxSpeed and slower floors at 0.
        if (Keys & CvGameKeyBit(CV_GAMEKEY_FASTER)) {
            Speed = std::min(Clamped(int64_t(Speed) + Accel), MaxSpeed);
            TargetSpeed = Speed;
        }
        if (Keys & CvGameKeyBit(CV_GAMEKEY_SLOWER)) {
            Speed = std::max(Clamped(int64_t(Speed) - Accel), 0);
            TargetSpeed = Speed;
        }
        const ZVBattleScreen* screen = scene ? scene->pScreen : nullptr;
        const int32_t dx = screen ? screen->StylusDeflectionX() : 0;
        const int32_t dy = screen ? screen->StylusDeflectionY() : 0;
        if (dx != 0 || dy != 0) {
            // The stylus replaces the keys for this tick: no decay, no clamp.
            turn = TurnRate = Clamped(int64_t(dx) * MaxDx);
            pitch = PitchRate = Clamped(int64_t(dy) * MaxDz);
        } else {
            if (Keys & CvGameKeyBit(CV_GAMEKEY_LEFT))
                TurnRate = std::max(TurnRate - kRateStep, -kRateMax);
            if (Keys & CvGameKeyBit(CV_GAMEKEY_RIGHT))
                TurnRate = std::min(TurnRate + kRateStep, kRateMax);
            if (Keys & CvGameKeyBit(CV_GAMEKEY_DOWN))
                PitchRate = std::max(PitchRate - kRateStep, -kRateMax);
            if (Keys & CvGameKeyBit(CV_GAMEKEY_UP))
                PitchRate = std::min(PitchRate + kRateStep, kRateMax);
            TurnRate = Decayed(TurnRate, kTurnDecay);
            PitchRate = Decayed(PitchRate, kPitchDecay);
            // Key rates are doubled and then held within the ship's MaxDx or MaxDz in 16.16. With
            // MaxDx 8 the limit is ±0x80000, so a full TurnRate of 0x200000 doubles to 0x400000
            // and is cut to 8 angle units per tick.
            const int64_t turnMax = int64_t(MaxDx) << 16, pitchMax = int64_t(MaxDz) << 16;
            turn = Clamped(std::clamp<int64_t>(2 * int64_t(TurnRate), -turnMax, turnMax));
            pitch = Clamped(std::clamp<int64_t>(2 * int64_t(PitchRate), -pitchMax, pitchMax));
        }
        const ZVGameContext* context = ZvGameContext();
        const bool reverse = context && context->ReverseControl();
        const bool yaw = context && context->ControlMode();
        // Only the integer part of the rate turns the matrix, so 0..0xFFFF turns nothing this
        // tick. The shift rounds toward minus infinity, so any negative rate turns by at least -1.
        if (pitch >> 16 != 0)
            TurnLocal(Orientation, G3DMatRotX, reverse ? -(pitch >> 16) : pitch >> 16);
        if (turn >> 16 != 0)
            TurnLocal(Orientation, yaw ? G3DMatRotY : G3DMatRotZ, turn >> 16);
        // During a jump this is skipped and the hyper phases set Velocity instead.
        Velocity = G3DVector(0, 0, Speed).Mul(Orientation);
    }
    // The ship still moves during a jump, using whatever Velocity the current phase set.
    if (Speed != 0) {
        if (scene)
            scene->FirePlayerUnHide();
        Pos += Velocity;
    }
    const ZVGameContext* context = ZvGameContext();
    if (context && context->ControlMode())
        SyncCameraRolled(0, turn);
    else
        SyncCamera(0);
}

void ZVPlayer::OnKey(G3DScene* scene, int32_t mask, int32_t event, int32_t changed)
{
    // Event 1 is a press. A release only updates Keys.
    if (event == 1) {
        if (changed & CvGameKeyBit(CV_GAMEKEY_TARGET))
            SelectNearestTarget(Battle(scene));
        if (changed & CvGameKeyBit(CV_GAMEKEY_JUMP)) {
            if (ZVScene* battle = Battle(scene))
                battle->OnHyperJumpPressed();
        }
        if (changed & CvGameKeyBit(CV_GAMEKEY_WEAPON))
            NextWeapon();
    }
    // The caller computed changed from the old mask, so Keys is overwritten only after the press
    // has been handled.
    Keys = mask;
}

int ZVPlayer::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    switch (type) {
    case ZVEVENT_HIT:
        OnHit(scene, a, b, nullptr);
        return 1;
    case ZVEVENT_DESTROYED:
        // Only the current target's destruction clears it, and the lock goes back to searching.
        if (other && other == pTarget.Get()) {
            pTarget = nullptr;
            LockState = ZVLOCK_SEARCHING;
        }
        return 1;
    case ZVEVENT_SCENE_CLEARED:
        pTarget = nullptr;
        LockState = ZVLOCK_SEARCHING;
        return 1;
    case ZVEVENT_KEY:
        // The changed key is the one whose bit differs from the last mask.
        OnKey(scene, a, b, a ^ Keys);
        break;
    default: break;
    }
    // Hit, destroyed and scene-cleared events return early without the fighter's handling. Key
    // events and all others reach it.
    return ZVFighter::OnEvent(scene, type, a, b, other);
}

void ZVPlayer::OnHit(G3DScene* scene, int damage, int kind, const G3DVector*)
{
    if (kind != ZVDAMAGE_TIMER) {
        if (ZVScene* battle = Battle(scene))
            battle->PlaySound(this, kHitSound, 96);
    }
    // Damage comes off the shield first, and whatever takes it below 0 comes off the hull. For
    // example, Shield 30 and damage 50 give Shield -20, then Hull drops by 20 and Shield becomes
    // 0.
    Shield = Clamped(int64_t(Shield) - damage);
    if (Shield < 0) {
        Hull = Clamped(int64_t(Hull) + Shield);
        Shield = 0;
    }
}

void ZVPlayer::OnBoltHit(G3DScene*, ZVObject* target)
{
    // Being hit by the player's bolt makes the object the target and restarts the lock search, so
    // a homing missile must lock anew.
    TargetHitObject(target);
}

void ZVPlayer::TargetHitObject(ZVObject* object)
{
    SetTarget(object);
    LockState = ZVLOCK_SEARCHING;
}

void ZVPlayer::GetRadarBlip(G3DVector** position, uint16_t* colour)
{
    *position = nullptr;
    *colour = 0;
}

void ZVPlayer::DrawHUD(G3DScene*, G3DCamera* camera)
{
    if (ZVObject* target = pTarget.Get()) {
        int32_t distance = 0, second = 0;
        target->DrawTargetBracket(camera, distance, second, LockState);
    }
}

// The nearest living object other than the ship inside the lock cone becomes the target. If none
// qualifies, both the old target and its lock state stay.
void ZVPlayer::SelectNearestTarget(ZVScene* scene)
{
    if (!scene)
        return;
    ZVObject* best = nullptr;
    int32_t bestDistance = INT32_MAX;
    for (G3DObject* o = scene->pObjects; o; o = o->pNext) {
        auto* object = static_cast<ZVObject*>(o);
        if (object == this || object->IsDying)
            continue;
        int32_t distance = 0;
        // The strict comparison keeps the earlier object in list order when two are equally
        // distant.
        if (InLockCone(object, &distance) && distance < bestDistance) {
            best = object;
            bestDistance = distance;
        }
    }
    if (best) {
        pTarget = best;
        LockState = ZVLOCK_SEARCHING;
    }
}

int ZVPlayer::InLockCone(ZVObject* object, int32_t* distance)
{
    if (!object)
        return 0;
    G3DVector direction;
    int32_t d = 0;
    // When the direction cannot be computed, the object is rejected and *distance stays unset.
    if (!G3DGetDirection2(direction, d, Pos, object->Pos))
        return 0;
    if (distance)
        *distance = d;
    // The transpose turns the world-space unit direction into ship space, where +z is the nose.
    direction.MulTransposed(Orientation);
    return direction.z > kConeZ ? 1 : 0;
}

int ZVPlayer::UpdateLock()
{
    ZVObject* target = pTarget.Get();
    // The target counts as scanned once the ship comes within its ScanRadius, and the flag is
    // never cleared here.
    if (target && !target->Scanned && G3DPosSub(target->Pos, Pos).Length() < target->ScanRadius)
        target->Scanned = 1;
    const ZVWeaponInfo* weapon = CurrentWeapon();
    // The fighter's lock logic runs only while a missile that needs a lock is selected. Otherwise
    // the result is 0 and LockState is left as it is.
    if (weapon && weapon->Kind == ZVWEAPON_MISSILE && weapon->NeedsLock)
        return ZVFighter::UpdateLock();
    return 0;
}

void ZVPlayer::NextWeapon()
{
    ++CurrentBay;
    // Empty bays come last, so the first empty or out-of-range bay wraps back to 0. With bays 0..2
    // filled, moving from 2 finds bay 3 empty and selects 0.
    if (CurrentBay < 0 || CurrentBay >= 4 || !Bays[CurrentBay])
        CurrentBay = 0;
    WeaponChanged = 1;
    const ZVWeaponInfo* weapon = CurrentWeapon();
    // A laser copies its colour, power, hit kind and lifetime into the ship's own laser fields.
    // Selecting a missile leaves those fields as they were.
    if (weapon && weapon->Kind == ZVWEAPON_LASER) {
        LaserColor = weapon->Color * 512;
        LaserPower = weapon->Power;
        IsLaserHit = weapon->HitKind == ZVHIT_HULL ? 1 : 0;
        LTTL = weapon->LaserTTL;
    }
    LockState = ZVLOCK_SEARCHING;
}

void ZVPlayer::FireWeapon(ZVScene* scene)
{
    ZVWeaponInfo* weapon = CurrentWeapon();
    if (IsDying || !weapon)
        return;
    if (weapon->Kind == ZVWEAPON_LASER) {
        FireLasers(scene, weapon->pSoundFile.get(), pTarget.Get());
        return;
    }
    if (weapon->Kind != ZVWEAPON_MISSILE)
        return;
    // An empty bay plays the refusal sound only once per hold of fire, and refused_ is cleared in
    // Update when fire is released.
    if (weapon->Ammo == 0) {
        if (!refused_ && scene)
            scene->PlaySound(this, kRefusalSound, 128);
        refused_ = true;
        return;
    }
    const bool ready = weapon->NeedsLock ? PlayerTick >= kLockedMissileTicks : PlayerTick >= kMissileTicks;
    if (!ready)
        return;
    --weapon->Ammo;
    MissileFired = 1;
    // A lock-needing missile homes only if the lock is complete at launch. Other missiles always
    // launch with lock 0.
    const int32_t lock = weapon->NeedsLock ? (LockState == ZVLOCK_LOCKED ? 1 : 0) : 0;
    LaunchMissile(scene, pTarget.Get(), weapon->pTemplate.get(), lock);
    LockState = ZVLOCK_SEARCHING;
    // Zeroing the tick count starts the cooldown for the next launch.
    PlayerTick = 0;
}

void ZVPlayer::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    int32_t v = 0;
    const char* text = nullptr;
    if (IsScaledProperty(id)) {
        // When the first value is not a number, the fighter receives the key unscaled.
        if (!ZvReadInt(values, 0, v)) {
            ZVFighter::SetPropertyById(values, id, scene);
            return;
        }
        // The fighter reads the scaled value from the caller's key, which gets its own
        // value back afterwards.
        CVINIVALUE& value = *values.Values[0];
        const uint8_t savedType = value.Type;
        const double savedReal = savedType == CVINI_REAL ? value.Real : 0.0;
        const int32_t savedInt = savedType == CVINI_INT ? value.Int : 0;
        value.Type = CVINI_INT;
        // The scaling is v*factor/256 in unsigned 32-bit arithmetic, so a factor of 384 turns 100
        // into 150.
        value.Int = static_cast<int32_t>((static_cast<uint32_t>(v) * static_cast<uint32_t>(PropertyFactor())) >> 8);
        ZVFighter::SetPropertyById(values, id, scene);
        // The caller's value is restored whether the fighter consumed it or not, and its type
        // decides which field is put back.
        value.Type = savedType;
        if (savedType == CVINI_REAL)
            value.Real = savedReal;
        else
            value.Int = savedInt;
        return;
    }
    switch (id) {
    // Setting the speed also sets the target, so Controls keeps it.
    case ZVPROP_SPEED:
        if (ZvReadFixed(values, 0, v))
            TargetSpeed = v;
        ZVFighter::SetPropertyById(values, id, scene);
        break;
    case ZVPROP_COCKPIT:
        if (ZvReadText(values, 0, text))
            ZvReplaceString(Cockpit, text);
        break;
    case ZVPROP_TARGETOBJ:
        ZVFighter::SetPropertyById(values, id, scene);
        // Writes through the fighter are flagged whether or not the target could be resolved.
        ScriptTarget = 1;
        break;
    case ZVPROP_TARGETSPEED: ZvReadFixed(values, 0, TargetSpeed); break;
    default: ZVFighter::SetPropertyById(values, id, scene); break;
    }
}

void ZVPlayer::GetPropertyById(CVINIKEY& out, int id, int index)
{
    // Only the three maximums are unscaled on the way out. Current Shield, Hull and System come
    // back as stored.
    if (id != ZVPROP_MAXSHIELD && id != ZVPROP_MAXHULL && id != ZVPROP_MAXSYSTEM) {
        ZVFighter::GetPropertyById(out, id, index);
        return;
    }
    const int32_t stored = id == ZVPROP_MAXSHIELD ? MaxShield : id == ZVPROP_MAXHULL ? MaxHull : MaxSystem;
    CVINIVALUE value;
    value.Index = 0;
    value.Type = CVINI_INT;
    // This reverses the set-side scaling, so MaxShield 150 with factor 384 reads back as 100.
    value.Int = Clamped(int64_t(stored) * 256 / PropertyFactor());
    if (!out.AddValue(value))
        value.Release();
}
