// The player's ship: the three hyperjump phases that drive the scene's jump states,
// and its death with the camera that watches the wreck and then ends the mission.
#include "objects/zvplayer.h"

#include "g3d/g3dcamera.h"
#include "g3d/g3dmatrix.h"
#include "g3d/g3draster.h"
#include "objects/zvbattlescreen.h"
#include "objects/zvscene.h"

namespace {

// The charge lasts this many ticks, counted in ChargeCounter, with the sound on the first tick,
// before the ship starts to accelerate.
constexpr int32_t kChargeTicks = 64;
constexpr int32_t kJumpAccel = 0x3000;          // 0.1875 per tick
constexpr int32_t kTunnelSpeed = 0x9999A;       // 9.6: the ship enters the tunnel
constexpr int32_t kTunnelAccel = 32;
constexpr int32_t kTunnelHalf = 60;
constexpr int32_t kTunnelFrames = 120;
constexpr int32_t kExitBack = 0x2AAAAAA + 0x80000;  // 690.67 behind the exit point
constexpr int32_t kExitSpeed = 0x100000;        // 16.0
constexpr int32_t kDeathCameraDrift = -1310;    // -0.02 per tick along the nose
constexpr int32_t kLongDeathTicks = 250;
constexpr int32_t kShortDeathTicks = 150;
constexpr const wchar_t* kChargeSound = L"sounds/ingame/hyperchargeup1.wav";
constexpr const wchar_t* kEnterSound = L"sounds/ingame/hyperenter1.wav";
constexpr const wchar_t* kExitSound = L"sounds/ingame/hyperchargedown1.wav";

void Play(ZVScene* scene, ZVObject* object, const wchar_t* sound)
{
    if (scene)
        scene->PlaySound(object, sound, 128);
}

}  // namespace

void ZVPlayer::HyperCharge(ZVScene* scene)
{
    if (ChargeCounter < kChargeTicks) {
        if (ChargeCounter == 0)
            Play(scene, this, kChargeSound);
        ++ChargeCounter;
        return;
    }
    // After the charge, Speed rises by 0.1875 per tick until it reaches 9.6. The ship is then
    // reset to the origin with identity orientation, stopped, and its timer damage is cleared.
    Speed += kJumpAccel;
    TargetSpeed = Speed;
    if (Speed < kTunnelSpeed) {
        Velocity = G3DVector(0, 0, Speed).Mul(Orientation);
        return;
    }
    if (scene)
        scene->SetHyperState(ZVHYPER_TUNNEL);
    HyperPhase = ZVJUMP_ENTER;
    // AIFrame is reused as the frame counter of the tunnel and exit phases.
    AIFrame = 0;
    Speed = TargetSpeed = 0;
    Pos.Set(0, 0, 0);
    G3DMatIdentity(Orientation);
    TimerDamage = 0;
}

void ZVPlayer::HyperEnter(ZVScene* scene)
{
    if (AIFrame == 0)
        Play(scene, this, kEnterSound);
    if (AIFrame < kTunnelFrames) {
        // Speed rises by 32 per frame for 60 frames and then falls by 32 for 60. Starting from the
        // 0 the charge left, it ends back at 0.
        Speed += AIFrame < kTunnelHalf ? kTunnelAccel : -kTunnelAccel;
        TargetSpeed = Speed;
        ++AIFrame;
        Velocity = G3DVector(0, 0, Speed).Mul(Orientation);
        return;
    }
    if (scene)
        scene->SetHyperState(ZVHYPER_LEAVING);
    HyperPhase = ZVJUMP_EXIT;
    AIFrame = 0;
    // Controls do not rotate the ship during a jump, so the orientation is still the identity.
    // This puts the ship 690.67 behind the origin, flying forward at 16.0.
    const G3DVector back = G3DVector(0, 0, kExitBack).Mul(Orientation);
    Pos += -back;
    BurstRadius *= 3;
    Speed = TargetSpeed = kExitSpeed;
}

void ZVPlayer::HyperExit(ZVScene* scene)
{
    if (AIFrame == 0)
        Play(scene, this, kExitSound);
    ++AIFrame;
    // Starting from 16.0 at 0.1875 per tick, Speed drops to 0 or below after 86 ticks. The ship
    // then resumes at three quarters of MaxSpeed and the jump ends.
    Speed -= kJumpAccel;
    TargetSpeed = Speed;
    ChargeCounter = 0;
    if (Speed > 0) {
        MoveStraight(scene);
        SyncCameraRolled(0, 0);
        return;
    }
    Speed = TargetSpeed = static_cast<int32_t>(int64_t(MaxSpeed) * 3 / 4);
    HyperRunning = 0;
    ChargeCounter = 0;
    if (scene)
        scene->SetHyperState(ZVHYPER_NONE);
}

void ZVPlayer::StartDying(G3DScene* scene, G3DCamera* camera)
{
    // The frame counter is zeroed before the base class starts the death, so the end-of-mission
    // tick counts from here.
    DyingFrame = 0;
    ZVObject::StartDying(scene, camera);
    const G3DVector behind(0, -0x4000, -58982);  // (0, -0.25, -0.9) in ship space
    SyncCameraOffset(1, &behind);
    auto* battle = dynamic_cast<ZVScene*>(scene);
    if (G3DCamera* view = scene ? scene->pCamera : nullptr) {
        // The wreck is watched over the whole frame.
        view->Left = 0;
        view->Top = 0;
        view->Right = static_cast<uint16_t>(G3DFrameWidth);
        view->Bottom = static_cast<uint16_t>(G3DFrameHeight);
        view->CenterX = static_cast<uint16_t>(G3DFrameWidth / 2);
        view->CenterY = static_cast<uint16_t>(G3DFrameHeight / 2);
        view->ApplyClip();
    }
    if (battle && battle->pScreen)
        battle->pScreen->OnPlayerDeath();
    if (battle)
        battle->BroadcastViewChanged();
    pTarget = nullptr;
}

int ZVPlayer::DyingUpdate(G3DScene* scene, G3DCamera* camera)
{
    const int32_t before = DyingFrame;
    ZVObject::DyingUpdate(scene, camera);
    // When the base step did not advance DyingFrame, it is advanced here, so the exact end tick is
    // always reached.
    if (DyingFrame == before)
        ++DyingFrame;
    if (pCamera) {
        // While a camera is attached, the ship keeps rolling and the camera drifts backward along
        // the ship's nose.
        Roll(1);
        pCamera->Pos += G3DVector(0, 0, kDeathCameraDrift).Mul(Orientation);
    }
    if (DyingFrame == (IsLongExplosion ? kLongDeathTicks : kShortDeathTicks)) {
        auto* battle = dynamic_cast<ZVScene*>(scene);
        if (battle && battle->pScreen)
            battle->pScreen->EndMission(2);
    }
    return 0;
}
