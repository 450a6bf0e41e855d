// The second game's player ship: making and freeing it with its markers, its tick,
// the flight controls, keys, events and properties.
#include "game2/zvplayer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dmatrix.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattleapi.h"
#include "game2/zvfighter.h"
#include "game2/zvobject2rules.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvbattlescreen.h"
#include "objects/zvgamecontext.h"
#include "objects/zvproperties.h"

namespace game2 {

namespace {

// Compared with dx*dx + dy*dy of the pointer offset, so no square root is needed: dx = 60, dy = 60
// gives 7200, which is past it.
constexpr int32_t kStickSlowR2 = 6400;  // the stylus 80 pixels or more off centre
// Timer damage lands on each tick whose PlayerTick is a multiple of this, so on one tick in ten.
constexpr int32_t kTimerDamageFrames = 10;
// At or below this shield value the hit flash is red; above it the flash is blue.
constexpr int32_t kRedShield = 1000;
constexpr const wchar_t* kHitSound = L"sounds/ingame/laserhit1.wav";
constexpr const wchar_t* kRefusalSound = L"sounds/ingame/notavailable1.wav";

// Saturates 64-bit arithmetic into the int32 range instead of letting it wrap: INT32_MAX + 1 gives
// INT32_MAX.
int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The steering factor of the difficulty.
int32_t SteerFactor(int32_t d)
{
    // The factor scales every steering constant in UpdateControls: step, both return steps and the
    // rate limit.
    switch (d) {
    case 0: return 8;
    case 1: return 6;
    case 2: return 7;
    default: return 4;
    }
}

// A rate after its return step toward 0 (never past it), held to the limit.
int32_t Returned(int32_t rate, int32_t step, int32_t limit)
{
    // Example: rate -0x10000 with step 0x28000 gives min(0x18000, 0) = 0, so the rate stops at 0
    // rather than crossing it.
    if (rate < 0)
        return std::min(rate + step, 0);
    if (rate > 0)
        return std::min(std::max(rate - step, 0), limit);
    return 0;
}

// M = R x M: a turn about one of the ship's own axes.
void Turn(G3DMatrix& m, void (*rotation)(G3DMatrix&, G3DAngle), G3DAngle angle)
{
    // Builds the rotation for the angle and puts it on the left of the orientation, then copies
    // the product back into m.
    G3DMatrix r, out;
    rotation(r, angle);
    G3DMatMul(out, r, m);
    m = out;
}

// A value the key does not accept is released here rather than kept.
void AppendInt(CVINIKEY& out, int32_t n)
{
    CVINIVALUE value;
    value.Index = 0;
    value.Type = CVINI_INT;
    value.Int = n;
    if (!out.AddValue(value))
        value.Release();
}

}  // namespace

// The scene is cast to the second game's scene type, so pScene is null for any other kind of
// scene.
ZVPlayer::ZVPlayer(::ZVScene* scene) : pScene(dynamic_cast<ZVScene*>(scene))
{
    SetName(ZV_PLAYER_NAME);
    CurrentBay = 0;
    JumpFlag = -1;
    BaysChanged = 1;
    PlayerTick = 0;
    IsVisible = 0;
    // Without a record these flags are simply not set.
    if (ZVObjectRecord2* r = Record2(*this)) {
        r->bScaleByDifficulty = 0;
        r->bIsPlayer = 1;
    }
    // The battle is remembered so that DropMarkers can ask the same battle for its cockpit layer
    // even after the scene is gone.
    markerBattle_ = Battle();
    CVLAYER_SPRITES* layer = markerBattle_ ? markerBattle_->CockpitSprites() : nullptr;
    if (layer) {
        markerLayer_ = layer;
        // Each marker starts hidden on the cockpit layer. Without a battle or layer, no markers
        // are made here.
        for (int i = 0; i < ZV_MARKERS; ++i) {
            auto* marker = new CVSPRITE();
            marker->LoadA(ZV_MARKER_FILE, 1, 0);
            marker->Show(0);
            layer->AddSprite(marker, 0, 0, 0, i == 0 ? 1 : 0, RZ_ROTOZOOMED, 0);
            pMarker[i] = marker;
        }
    }
    pTarget = nullptr;
}

ZVPlayer::~ZVPlayer()
{
    // The bays go with the shared player's members.
    DropMarkers();
}

void ZVPlayer::DropMarkers()
{
    // The battle screen that gave the layer (the scene may be half gone by now: it
    // deletes its objects from its destructor).
    CVLAYER_SPRITES* layer = markerBattle_ ? markerBattle_->CockpitSprites() : nullptr;
    // If the battle's cockpit layer is no longer the one the markers went on, nothing is deleted
    // and the pointers are only cleared.
    for (CVSPRITE*& marker : pMarker) {
        // Only a marker the layer still holds is taken back: a layer deleted (or
        // emptied) before the ship took its sprites with it.
        if (marker && layer && layer == markerLayer_) {
            // A linear search confirms that the layer still holds this marker before it is
            // detached and deleted.
            for (int i = 0; i < layer->Sprites.Count(); ++i) {
                if (layer->Sprites[i] == marker) {
                    delete layer->DetachSprite(marker);
                    break;
                }
            }
        }
        // Cleared in every case, so a second call finds nothing to drop.
        marker = nullptr;
    }
    markerLayer_ = nullptr;
}

ZVBattleApi* ZVPlayer::Battle() const
{
    // The scene's battle comes first. The rules' battle is the fallback, and the result is null
    // when there is neither.
    if (pScene && pScene->pBattle)
        return pScene->pBattle;
    const auto* rules = dynamic_cast<const ZVObject2Rules*>(&Rules());
    return rules ? rules->Battle() : nullptr;
}

int32_t ZVPlayer::Difficulty() const
{
    const auto* rules = dynamic_cast<const ZVObject2Rules*>(&Rules());
    // The rules' difficulty is used only when the rules have a battle. Otherwise the battle's
    // difficulty is used, or 0 when there is no battle.
    if (rules && rules->Battle())
        return rules->Difficulty();
    const ZVBattleApi* battle = Battle();
    return battle ? battle->GetDifficulty() : 0;
}

bool ZVPlayer::AutoTarget() const
{
    const ZVGameContext* context = ZvGameContext();
    // With no game context, auto-targeting counts as off.
    return context && context->AutoTarget();
}

bool ZVPlayer::BayUsable() const
{
    const ZVObjectRecord2* r = Record2(*this);
    const ZVWeaponInfo* weapon = CurrentWeapon();
    // A missing record does not block weapons, but a current weapon with its Usable flag is always
    // required.
    return (!r || r->CanUseWeapons != 0) && weapon && weapon->Usable;
}

// Runs once per frame: hyperjump phase or firing, then lock, tracking, the hull check, life,
// controls with timer damage, and the aim flag. It always returns 1.
int ZVPlayer::Update(G3DScene* scene, G3DCamera* camera)
{
    auto* battle = dynamic_cast<ZVScene*>(scene);
    ZVObjectRecord2* r = Record2(*this);
    ++PlayerTick;
    if (HyperRunning) {
        switch (HyperPhase) {
        case ZVJUMP_CHARGE:
            // A charge with no hull left is called off and the scene's hyper state is reset.
            if (Hull <= 0) {
                HyperRunning = 0;
                if (battle)
                    battle->SetHyperState(ZVHYPER_NONE);
            } else {
                HyperCharge(battle);
            }
            break;
        case ZVJUMP_ENTER: HyperEnter(battle); break;
        // The exit phase returns at once, so this tick skips the lock, tracking, life and control
        // updates.
        case ZVJUMP_EXIT: HyperExit(battle); return 1;
        default: break;
        }
    } else {
        const ZVWeaponInfo* weapon = CurrentWeapon();
        const ZVObject* target = pTarget.Get();
        const ZVObjectRecord2* t = target ? Record2(*target) : nullptr;
        bool fire = (Keys & ZVKEY2_FIRE) || StylusFire;
        // With the toggle on, a laser keeps firing while a target is in sight, or always when
        // auto-targeting is off.
        if (weapon && weapon->Kind == ZVWEAPON_LASER && FireToggle && ((r && r->bTargetInSight) || !AutoTarget()))
            fire = true;
        // A missile fires by itself only at a hostile target, once locked, and only while the fire
        // latch is clear.
        if (weapon && weapon->Kind == ZVWEAPON_MISSILE && t && t->TargetType == ZVTARGET_HOSTILE && FireToggle &&
            r && r->bFireLatch == 0 && weapon->NeedsLock && LockState == ZVLOCK_LOCKED)
            fire = true;
        // An empty or missing bay is unusable: nothing fires from it.
        if (fire && BayUsable()) {
            if (battle)
                battle->FirePlayerUnHide();
            FireWeapon(battle);
            // While the latch stays set, the missile auto-fire condition above cannot hold again.
            if (r)
                r->bFireLatch = 1;
        }
    }
    UpdateLock();
    UpdateTracking(battle, 0);
    // The battle is told once the hull is gone, before UpdateLife runs, while the ship is not yet
    // dying.
    if (Hull <= 0 && !IsDying) {
        if (ZVBattleApi* api = Battle())
            api->OnPlayerHullGone();
    }
    UpdateLife(scene, camera);
    if (!IsDying) {
        UpdateControls(battle, camera);
        // Timer damage carries no impact offset.
        if (TimerDamage != 0 && PlayerTick % kTimerDamageFrames == 0)
            OnEvent(scene, ZVEVENT_HIT, TimerDamage, ZVDAMAGE_TIMER, this);
    }
    UpdateAimFlag(pTarget.Get());
    return 1;
}

void ZVPlayer::UpdateControls(ZVScene* scene, G3DCamera*)
{
    // Example for difficulty 0: k = 8 gives step 0x38000, yaw return 0x28000, pitch return 0x2C000
    // and limit 0x400000.
    const int32_t k = SteerFactor(Difficulty());
    const int32_t step = k * 0x7000, yawReturn = k * 0x5000, pitchReturn = k * 0x5800, limit = k * 0x80000;
    const ZVBattleScreen* screen = scene ? scene->pScreen : nullptr;
    const ZVBattleApi* battle = Battle();
    const int32_t sx = screen ? screen->StylusDeflectionX() : 0, sy = screen ? screen->StylusDeflectionY() : 0;
    const int64_t dx = battle ? battle->PointerDX() : 0, dy = battle ? battle->PointerDY() : 0;
    const int64_t r2 = dx * dx + dy * dy;
    const int32_t speedBefore = Speed;
    bool steered = false;

    // Speed moves toward the target speed by Accel per tick, but only with the pointer within 80
    // pixels and no direction key held.
    if (TargetSpeed != Speed && r2 < kStickSlowR2 && (Keys & ZVKEY2_DIRECTIONS) == 0) {
        if (Speed < TargetSpeed)
            Speed = Clamped(std::min<int64_t>(int64_t(Speed) + Accel, TargetSpeed));
        else
            Speed = Clamped(std::max<int64_t>(int64_t(Speed) - Accel, TargetSpeed));
    }
    // During a hyperjump there is no steering or speed input, yet the position below still
    // advances by the last velocity.
    if (!HyperRunning) {
        if (Keys & ZVKEY2_FASTER)
            TargetSpeed = Clamped(std::min<int64_t>(int64_t(TargetSpeed) + Accel, MaxSpeed));
        if (Keys & ZVKEY2_SLOWER)
            TargetSpeed = Clamped(std::max<int64_t>(int64_t(TargetSpeed) - Accel, 0));
        int32_t yaw = 0, pitch = 0;
        // Braking applies only above a fifth of MaxSpeed. With MaxSpeed 500 and Accel 30, a speed
        // of 120 drops to 90, and 90 stays where it is.
        const auto slow = [this] {
            if (Speed > MaxSpeed / 5)
                Speed = Clamped(std::max<int64_t>(int64_t(Speed) - Accel, 0));
        };
        // Stylus deflection overrides the keys and sets both rates directly from the deflection.
        if (sx != 0 || sy != 0) {
            yaw = TurnRate = Clamped(int64_t(sx) * MaxDx);
            pitch = PitchRate = Clamped(int64_t(sy) * MaxDz);
            if (r2 >= kStickSlowR2)
                slow();
        } else {
            if (Keys & ZVKEY2_DIRECTIONS)
                slow();
            if (Keys & ZVKEY2_LEFT)
                TurnRate = Clamped(std::max<int64_t>(int64_t(TurnRate) - step, -limit));
            if (Keys & ZVKEY2_RIGHT)
                TurnRate = Clamped(std::min<int64_t>(int64_t(TurnRate) + step, limit));
            if (Keys & ZVKEY2_UP)
                PitchRate = Clamped(std::max<int64_t>(int64_t(PitchRate) - step, -limit));
            if (Keys & ZVKEY2_DOWN)
                PitchRate = Clamped(std::min<int64_t>(int64_t(PitchRate) + step, limit));
            if ((Keys & (ZVKEY2_UP | ZVKEY2_DOWN)) == 0)
                PitchRate = 0;
            // A released axis stops at once (the easiest level's extra half return
            // step then finds the yaw rate at 0 already).
            if ((Keys & (ZVKEY2_LEFT | ZVKEY2_RIGHT)) == 0)
                TurnRate = 0;
            // Holding a key nets step minus return per tick. At k = 8, LEFT from 0 gives -0x38000
            // + 0x28000 = -0x10000.
            TurnRate = Returned(TurnRate, yawReturn, limit);
            PitchRate = Returned(PitchRate, pitchReturn, limit);
            const int64_t yawMax = int64_t(MaxDx) << 16, pitchMax = int64_t(MaxDz) << 16;
            // The doubled rate is capped at MaxDx or MaxDz in 16.16 form.
            yaw = Clamped(std::clamp<int64_t>(2 * int64_t(TurnRate), -yawMax, yawMax));
            pitch = Clamped(std::clamp<int64_t>(2 * int64_t(PitchRate), -pitchMax, pitchMax));
        }
        const ZVGameContext* context = ZvGameContext();
        const bool reverse = context && context->ReverseControl();
        // Only the integer part is used as the angle, so rates below 0x10000 turn nothing. Reverse
        // control flips pitch only.
        if (pitch >> 16 != 0) {
            Turn(Orientation, G3DMatRotX, reverse ? -(pitch >> 16) : pitch >> 16);
            steered = true;
        }
        if (yaw >> 16 != 0) {
            Turn(Orientation, G3DMatRotY, yaw >> 16);
            steered = true;
        }
        // The background plasma moves by half the turn angles.
        if (G3DBGStars* background = battle ? const_cast<ZVBattleApi*>(battle)->Background() : nullptr)
            background->AddPlasmaPhase(yaw >> 17, reverse ? -(pitch >> 17) : pitch >> 17);
        // Speed lies along the ship's z axis, turned into world space by the orientation.
        Velocity = G3DVector(0, 0, Speed).Mul(Orientation);
    }
    if (Speed != 0) {
        if (scene)
            scene->FirePlayerUnHide();
        Pos += Velocity;
    }
    // The camera sync flag is 1 only when the ship turned or its speed changed on this tick.
    SyncCamera(steered || Speed != speedBefore ? 1 : 0);
}

void ZVPlayer::OnKey(G3DScene* scene, int32_t mask, int32_t event, int32_t changed)
{
    auto* battle = dynamic_cast<ZVScene*>(scene);
    // Edge actions run only for event 1 and only on changed bits. The key word is stored for every
    // event.
    if (event == 1) {
        if (changed & ZVKEYCODE2_TARGET)
            UpdateTracking(battle, 1);
        if ((changed & ZVKEYCODE2_JUMP) && battle)
            battle->OnHyperJumpPressed(0);
        if ((changed & ZVKEYCODE2_FIRE) && !BayUsable() && battle)
            battle->PlaySound(this, kRefusalSound, 255);
        if (changed & ZVKEYCODE2_WEAPON)
            NextWeapon();
    }
    Keys = mask;
}

void ZVPlayer::Flash()
{
    ZVBattleApi* battle = Battle();
    if (!battle)
        return;
    // The flash alpha is 4 to 7.
    const int32_t alpha = static_cast<int32_t>(CvRand() % 4) + 4;
    if (Shield <= kRedShield)
        battle->SetFadeLayer(255, 0, 0, alpha, 1);
    else
        battle->SetFadeLayer(0, 0, 255, alpha, 1);
}

int ZVPlayer::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    switch (type) {
    // Hit, destroyed and scene-cleared events return here and never reach FighterEvent. Key,
    // collision and other events do reach it.
    case ZVEVENT_HIT:
        OnHit(scene, a, b, nullptr);
        return 1;
    case ZVEVENT_DESTROYED:
        // Only the destruction of the current target drops it and restarts the lock search.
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
        // The event carries no key code: the changed bits are those that differ from
        // the last key word.
        OnKey(scene, a, b, a ^ Keys);
        break;
    case ZVEVENT_COLLISION:
        WasHit = 1;
        Flash();
        break;
    default: break;
    }
    return game2::ZVFighter::FighterEvent(*this, scene, type, a, b, other);
}

void ZVPlayer::OnHit(G3DScene* scene, int damage, int kind, const G3DVector*)
{
    // The flash, and the sound for non-timer damage, happen even when the group or invulnerability
    // checks below then ignore the damage.
    WasHit = 1;
    Flash();
    if (kind != ZVDAMAGE_TIMER) {
        if (auto* battle = dynamic_cast<ZVScene*>(scene))
            battle->PlaySound(this, kHitSound, 96);
    }
    const ZVObject* attacker = EventAttacker();
    if (attacker && std::strncmp(attacker->Group, Group, sizeof Group) == 0)
        return;  // no damage from the own group
    const ZVObjectRecord2* r = Record2(*this);
    if (r && r->Invulnerable)
        return;
    if (kind != ZVDAMAGE_SYSTEM) {
        // The shield absorbs damage first. With Shield 300 and damage 500, Shield becomes -200,
        // the hull loses 200, and the shield is set to 0.
        Shield = Clamped(int64_t(Shield) - damage);
        if (Shield < 0) {
            Hull = Clamped(int64_t(Hull) + Shield);
            Shield = 0;
        }
        return;
    }
    // System damage touches neither the shield nor the hull. Going below 0 disables the ship and
    // leaves System at 0.
    System = Clamped(int64_t(System) - damage);
    if (System < 0) {
        OnDisabled(scene);
        System = 0;
    }
}

void ZVPlayer::SetPropertyById(CVINIKEY& values, int id, ::ZVScene* scene)
{
    int32_t v = 0;
    const char* text = nullptr;
    switch (id) {
    case ZVPROP_SPEED:
    case ZVPROP_TARGETSPEED:
        // Only the speed to reach: the ship accelerates toward it.
        if (ZvReadInt(values, 0, v))
            TargetSpeed = static_cast<int32_t>(static_cast<uint32_t>(v) << 16);
        return;
    case ZVPROP_COCKPIT:
        if (ZvReadText(values, 0, text))
            ZvReplaceString(Cockpit, text);
        return;
    case ZVPROP_TARGETOBJ:
        ::ZVFighter::SetPropertyById(values, id, scene);
        // The base class sets the target first, and the target is then marked as set by script.
        ScriptTarget = 1;
        return;
    case ZVPROP_BAY1USED:
    case ZVPROP_BAY2USED:
    case ZVPROP_BAY3USED:
    case ZVPROP_BAY4USED:
        // Bays are indexed by the id's distance from ZVPROP_BAY1USED. An empty bay or an
        // unreadable value leaves everything unchanged.
        if (ZVWeaponInfo* bay = Bays[id - ZVPROP_BAY1USED].get(); bay && ZvReadInt(values, 0, v))
            bay->Used = v;
        return;
    default:
        // The life values go as written: the rules scale them as they scale a player's.
        ::ZVFighter::SetPropertyById(values, id, scene);
        return;
    }
}

void ZVPlayer::GetPropertyById(CVINIKEY& out, int id, int index)
{
    switch (id) {
    case ZVPROP_MAXSHIELD: AppendInt(out, MaxShield); return;
    case ZVPROP_MAXHULL: AppendInt(out, MaxHull); return;
    case ZVPROP_MAXSYSTEM: AppendInt(out, MaxSystem); return;
    case ZVPROP_BAY1USED:
    case ZVPROP_BAY2USED:
    case ZVPROP_BAY3USED:
    case ZVPROP_BAY4USED:
        // An empty bay reports nothing.
        if (const ZVWeaponInfo* bay = Bays[id - ZVPROP_BAY1USED].get())
            AppendInt(out, bay->Used);
        return;
    default: ::ZVFighter::GetPropertyById(out, id, index); return;
    }
}

}  // namespace game2
