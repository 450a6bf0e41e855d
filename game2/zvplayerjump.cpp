// The second game's player ship: the three hyperjump phases through the
// background's tunnel, and the death view over the whole frame.
#include "g3d/g3dcamera.h"
#include "g3d/g3dmatrix.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattleapi.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "objects/zvbattlescreen.h"

namespace game2 {

namespace {

// Charging lasts 40 frames, counted in ChargeCounter; the sound starts on the first of them, and
// acceleration only begins once the count has reached 40.
constexpr int32_t kChargeFrames = 40;
// Added to Speed each frame after charging and taken off again each frame of the exit. From a
// standstill the ship needs 52 frames to pass kTunnelSpeed (52 × 12288 = 638976).
constexpr int32_t kJumpAccel = 0x3000;
constexpr int32_t kTunnelSpeed = 629146;       // 9.6: the ship enters the tunnel
constexpr int32_t kTunnelAccel = 32;
// The tunnel ramp starts from Speed 0. It gains 32 a frame for 40 frames, peaks at 1280, then
// loses 32 a frame for 40 more, so it ends back at 0.
constexpr int32_t kTunnelHalf = 40;
constexpr int32_t kTunnelFrames = 80;
constexpr int32_t kExitBack = 45263530;        // 690.67 behind the exit point
// The exit starts at 1048576 and loses 12288 a frame. Speed reaches zero or below on the 86th exit
// frame, which ends the jump.
constexpr int32_t kExitSpeed = 0x100000;       // 16.0
constexpr int32_t kExitFlash = 127;
// In this battle mode the exit restores hull, systems and shield but does not refill missile
// ammunition.
constexpr int32_t kSurvivalMode = 3;
constexpr int32_t kDeathCameraDrift = -1310;   // -0.02 a frame along the view
constexpr int32_t kLongDeathFrames = 250;
constexpr int32_t kShortDeathFrames = 150;
// The death view covers the whole 480 x 640 frame.
constexpr uint16_t kViewCenterX = 240, kViewCenterY = 320, kViewBottom = 640;
constexpr int kJumpVolume = 128;
constexpr const wchar_t* kChargeSound = L"sounds/ingame/hyperchargeup1.wav";
constexpr const wchar_t* kEnterSound = L"sounds/ingame/hyperenter1.wav";
constexpr const wchar_t* kExitSound = L"sounds/ingame/hyperchargedown1.wav";

// Returns null without a battle screen, so every tunnel call below is skipped in previews and
// tests.
G3DBGStars* Background(ZVBattleApi* battle)
{
    return battle ? battle->Background() : nullptr;
}

}  // namespace

void ZVPlayer::HyperCharge(ZVScene* scene)
{
    if (G3DBGStars* background = Background(Battle()))
        background->TickTunnel();
    JumpFlag = -1;
    if (ChargeCounter < kChargeFrames) {
        if (ChargeCounter == 0 && scene)
            scene->PlaySound(this, kChargeSound, kJumpVolume);
        ++ChargeCounter;
        return;
    }
    // The counter keeps rising past 40 and is reset only by HyperExit, so later frames skip the
    // charge branch.
    ++ChargeCounter;
    Speed += kJumpAccel;
    TargetSpeed = Speed;
    if (Speed < kTunnelSpeed) {
        // Velocity is rebuilt along the ship's own forward axis, so steering during the charge
        // still bends the course.
        Velocity = G3DVector(0, 0, Speed).Mul(Orientation);
        return;
    }
    // Entering the tunnel zeroes the speed and AIFrame, which HyperEnter uses as its ramp and
    // frame counter.
    if (scene)
        scene->SetHyperState(ZVHYPER_TUNNEL);
    HyperPhase = ZVJUMP_ENTER;
    AIFrame = 0;
    Speed = TargetSpeed = 0;
    TimerDamage = 0;
}

void ZVPlayer::HyperEnter(ZVScene* scene)
{
    // AIFrame is 0 only on the first tunnel frame, so the enter sound plays once.
    if (AIFrame == 0 && scene)
        scene->PlaySound(this, kEnterSound, kJumpVolume);
    if (G3DBGStars* background = Background(Battle()))
        background->TickTunnel();
    if (AIFrame < kTunnelFrames) {
        Speed += AIFrame < kTunnelHalf ? kTunnelAccel : -kTunnelAccel;
        TargetSpeed = Speed;
        Velocity = G3DVector(0, 0, Speed).Mul(Orientation);
        ++AIFrame;
        return;
    }
    if (scene)
        scene->SetHyperState(ZVHYPER_LEAVING);
    HyperPhase = ZVJUMP_EXIT;
    AIFrame = 0;
    // The position and orientation are reset before the jump callback, so the script places the
    // arrival relative to the origin.
    Pos.Set(0, 0, 0);
    G3DMatIdentity(Orientation);
    // The script places the arrival; the ship then stands behind the origin.
    if (scene)
        scene->RunJumpCallback();
    // The step back follows whatever orientation the script left, so the ship arrives facing its
    // target point.
    Pos += -G3DVector(0, 0, kExitBack).Mul(Orientation);
    BurstRadius *= 3;
    Speed = TargetSpeed = kExitSpeed;
}

void ZVPlayer::HyperExit(ZVScene* scene)
{
    ZVBattleApi* battle = Battle();
    G3DBGStars* background = Background(battle);
    if (AIFrame == 0) {
        if (background) {
            background->State = TUNNEL_FROM_WHITE;
            background->Flash = kExitFlash;
        }
        if (scene)
            scene->PlaySound(this, kExitSound, kJumpVolume);
        // The first exit frame fully restores hull, systems and shield.
        Hull = MaxHull;
        System = MaxSystem;
        Shield = MaxShield;
        // Only bays 1 to 3 are refilled, and only outside survival mode; bay 0 keeps its
        // ammunition.
        if (!battle || battle->Mode() != kSurvivalMode) {
            for (int i = 1; i < 4; ++i)
                if (ZVWeaponInfo* bay = Bays[i].get())
                    bay->Ammo = bay->Capacity;
            BaysChanged = 1;
        }
    }
    ++AIFrame;
    Speed -= kJumpAccel;
    TargetSpeed = Speed;
    // Cleared on every exit frame, so the next jump charges for the full 40 frames again.
    ChargeCounter = 0;
    if (Speed > 0) {
        MoveStraight(scene);
        SyncCameraRolled(1, 0);
        return;
    }
    // The arrival speed is three quarters of MaxSpeed, computed in 64 bits so the product cannot
    // overflow. For example, 1000000 becomes 750000.
    Speed = TargetSpeed = static_cast<int32_t>(int64_t(MaxSpeed) * 3 / 4);
    HyperRunning = 0;
    if (scene)
        scene->SetHyperState(ZVHYPER_NONE);
    if (background)
        background->StopTunnel();
}

void ZVPlayer::StartDying(G3DScene* scene, G3DCamera* camera)
{
    DyingFrame = 0;
    ZVObject::StartDying(scene, camera);
    // The camera sits in 16.16 fixed point, a quarter unit below the ship and 0.9 behind it.
    const G3DVector behind(0, -0x4000, -58982);  // (0, -0.25, -0.9) in the ship's frame
    SyncCameraOffset(1, &behind);
    auto* battle = dynamic_cast<ZVScene*>(scene);
    // The death view uses the whole frame: center (240, 320), top 0, bottom 640.
    if (G3DCamera* view = scene ? scene->pCamera : nullptr) {
        view->CenterX = kViewCenterX;
        view->CenterY = kViewCenterY;
        view->Top = 0;
        view->Bottom = kViewBottom;
        view->ApplyClip();
    }
    // The screen clears the HUD's menu flag, gives the view and background layers the
    // whole frame and hides the tubes, radar, cockpit, HUD and survival displays.
    if (battle && battle->pScreen)
        battle->pScreen->OnPlayerDeath();
    if (battle)
        battle->BroadcastViewChanged();
    // With no current target after death, DrawHUD shows no current-target marker.
    pTarget = nullptr;
}

int ZVPlayer::DyingUpdate(G3DScene* scene, G3DCamera* camera)
{
    ZVBattleApi* battle = Battle();
    // Stopped on every dying frame, so a death during a jump leaves no tunnel running.
    if (G3DBGStars* background = Background(battle))
        background->StopTunnel();
    const int32_t before = DyingFrame;
    ZVObject::DyingUpdate(scene, camera);
    // If the base update did not advance DyingFrame, it is advanced here, so the frame count
    // always moves by one per call.
    if (DyingFrame == before)
        ++DyingFrame;
    if (pCamera) {
        Roll(1);
        pCamera->Pos += G3DVector(0, 0, kDeathCameraDrift).Mul(Orientation);
    }
    // The equality test calls EndMission(2) exactly once, on frame 250 or 150.
    if (DyingFrame == (IsLongExplosion ? kLongDeathFrames : kShortDeathFrames) && battle)
        battle->EndMission(2);
    return 0;
}

}  // namespace game2
