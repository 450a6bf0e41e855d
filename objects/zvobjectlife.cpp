// ZVObject in a battle: the tick, movement, attached cameras and both death sequences.
#include "objects/zvobject.h"

#include <algorithm>
#include <climits>

#include "base/libc/cvrandom.h"
#include "base/sprites/cvsprite.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "objects/zvexplosion.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace {

constexpr const wchar_t* kShortDeathSound = L"sounds/ingame/fighter_exp.wav";
constexpr const wchar_t* kLongDeathSound = L"sounds/ingame/capitalship_exp.wav";
// The scale of the final blast of a long death and of the single explosion of a short death.
constexpr int32_t kEffectScale = 512;
constexpr int32_t kBurstFrames = 210;       // flashes on every 3rd frame below this
constexpr int32_t kFinalFrame = 222;        // the final explosion
constexpr int32_t kEndFrame = 250;          // the wreck goes

// Null for a null scene or one that is not a ZVScene.
ZVScene* Battle(G3DScene* scene)
{
    return dynamic_cast<ZVScene*>(scene);
}

int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Orientation = Orientation * r: a turn about one of the object's own axes.
void TurnLocal(G3DMatrix& orientation, void (*rotation)(G3DMatrix&, G3DAngle), G3DAngle angle)
{
    G3DMatrix r;
    rotation(r, angle);
    G3DMatMul(orientation, r, orientation);
}

}  // namespace

// Living objects move first, then the rules' life step runs, then an attached camera follows the
// new position; the life step's result (0 once removed) is passed on.
int ZVObject::Update(G3DScene* scene, G3DCamera* camera)
{
    if (!IsDying)
        MoveWithInertia(scene);
    const int result = UpdateLife(scene, camera);
    SyncCamera(0);
    return result;
}

// The first tick with Hull at 0 or below starts the death and broadcasts the destruction; both
// starts set IsDying, so this happens once. While dying, the object is removed and 0 returned as
// soon as DyingUpdate reports done.
int ZVObject::SharedUpdateLife(G3DScene* scene, G3DCamera* camera)
{
    ZVScene* battle = Battle(scene);
    if (Hull <= 0 && !IsDying) {
        StartDying(scene, camera);
        if (battle)
            battle->Broadcast(this, ZVEVENT_DESTROYED, 0, 0, this);
        return 1;
    }
    if (IsDying) {
        if (!DyingUpdate(scene, camera))
            return 1;
        if (battle)
            battle->RemoveObject(this);
        return 0;
    }
    // Recharge is capped at MaxShield; e.g. Shield 95, charge 10 and a maximum of 100 give 100.
    Shield = std::min(Clamped(int64_t(Shield) + ShieldCharge), MaxShield);
    if (LaserCooldown > 0)
        --LaserCooldown;
    return 1;
}

void ZVObject::MoveStraight(G3DScene*)
{
    if (Speed != 0) {
        Velocity = G3DVector(0, 0, Speed).Mul(Orientation);
        Pos += Velocity;
    }
    rules_->AfterMove(*this);
}

void ZVObject::MoveWithInertia(G3DScene*)
{
    rules_->BeforeInertiaMove(*this);
    if (Speed != 0) {
        G3DVector nose(0, 0, Speed);
        nose.Mul(Orientation);
        // In the 16.16 fixed point of these files, velocity becomes (11 × old + nose) / 12, so a
        // turn bends the path over many ticks; from rest with a nose of 12 the first step is 1.
        Velocity = G3DVecDiv(G3DVecAdd(G3DVecScale(Velocity, 0xB0000), nose), 0xC0000);
        Pos += Velocity;
    }
    rules_->AfterMove(*this);
}

void ZVObject::Roll(G3DAngle angle)
{
    TurnLocal(Orientation, G3DMatRotZ, angle);
}

void ZVObject::Pitch(G3DAngle angle)
{
    TurnLocal(Orientation, G3DMatRotX, angle);
}

void ZVObject::AttachCamera(int32_t mode, G3DCamera* camera)
{
    CameraMode = mode;
    pCamera = camera;
    SyncCamera(0);
}

void ZVObject::DetachCamera()
{
    pCamera = nullptr;
}

void ZVObject::SyncCamera(int32_t)
{
    if (!pCamera)
        return;
    // The view matrix is the transpose of the orientation, and the camera sits at the object's
    // centre.
    G3DMatTransposeTo(pCamera->ViewMatrix, Orientation);
    pCamera->Pos = Pos;
}

void ZVObject::SyncCameraOffset(int32_t copyOrientation, const G3DVector* offset)
{
    if (!pCamera)
        return;
    if (copyOrientation)
        G3DMatTransposeTo(pCamera->ViewMatrix, Orientation);
    // The offset is in the object's own frame and is turned into the world; with no offset the
    // camera sits at the centre.
    G3DVector turned = offset ? *offset : G3DVector(0, 0, 0);
    turned.Mul(Orientation);
    pCamera->Pos = G3DPosAddVec(Pos, turned);
}

void ZVObject::SyncCameraRolled(int32_t, int32_t roll)
{
    if (!pCamera)
        return;
    G3DMatrix rolled = Orientation;
    TurnLocal(rolled, G3DMatRotZ, roll >> 13);
    G3DMatTransposeTo(pCamera->ViewMatrix, rolled);
    pCamera->Pos = Pos;
}

void ZVObject::SharedStartDying(G3DScene* scene, G3DCamera* camera)
{
    if (IsLongExplosion)
        StartLongDeath(scene, camera);
    else
        StartShortDeath(scene, camera);
}

int ZVObject::SharedDyingUpdate(G3DScene* scene, G3DCamera* camera)
{
    if (ZVScene* battle = Battle(scene))
        battle->UpdateSoundVolume(this, ExplosionChannel, SoundVolume);
    return IsLongExplosion ? UpdateLongExplosion(scene, camera) : ShortExplosionDone(scene, camera);
}

// A random vertex of the first mesh, or the zero vector without one, which puts the burst at the
// centre.
G3DVector ZVObject::RandomHullVertex() const
{
    const G3DMesh* mesh = G3DModelAt(MeshIndex[0]);
    if (!mesh || mesh->Vertices.empty())
        return G3DVector(0, 0, 0);
    return mesh->Vertices[static_cast<size_t>(CvRand()) % mesh->Vertices.size()];
}

void ZVObject::AddDeathBursts(G3DScene* scene, G3DCamera* camera, int32_t frame, const CVSPRITE* burst,
                              int32_t burstEnd, int32_t finalFrame, int32_t finalScale)
{
    // Every third frame below burstEnd adds a burst at a random hull vertex, its scale growing
    // with the frame: frame 3 gives 72, frame 207 gives 4968.
    if (frame < burstEnd && frame % 3 == 0) {
        const G3DVector vertex = RandomHullVertex();
        AddExplosion(scene, burst, &Pos, &vertex, this, HitRadius, frame * 24, camera, 0);
    }
    // At the final frame the wreck is hidden and one large ownerless explosion replaces it.
    if (frame == finalFrame) {
        IsVisible = 0;
        AddExplosion(scene, pExplosionSprite.get(), &Pos, nullptr, nullptr, ExplosionRadius, finalScale, camera, 0);
    }
}

void ZVObject::StartLongDeath(G3DScene* scene, G3DCamera*)
{
    ZVScene* battle = Battle(scene);
    ExplosionChannel = battle ? battle->PlaySound(this, kLongDeathSound, SoundVolume) : -1;
    IsDying = 1;
    IsVisible = 1;
    DyingFrame = 0;
    IsCollide = CollideWhileDying;
    Hull = MaxShield;
    Shield = 0;
}

int ZVObject::UpdateLongExplosion(G3DScene* scene, G3DCamera* camera)
{
    // The wreck drifts only while its systems still work, and tumbles one angle unit about z and x
    // each tick.
    if (System != 0)
        MoveWithInertia(scene);
    Roll(1);
    Pitch(1);
    ++DyingFrame;
    AddDeathBursts(scene, camera, DyingFrame, pHitSprite.get(), kBurstFrames, kFinalFrame, kEffectScale);
    // The scene's player stays: its own death handling ends the mission.
    ZVScene* battle = Battle(scene);
    return DyingFrame == kEndFrame && !(battle && static_cast<ZVObject*>(battle->pPlayer) == this);
}

void ZVObject::StartShortDeath(G3DScene* scene, G3DCamera*)
{
    ZVScene* battle = Battle(scene);
    ExplosionChannel = battle ? battle->PlaySound(this, kShortDeathSound, SoundVolume) : -1;
    IsDying = 1;
    IsVisible = 0;
    IsCollide = 0;
    // Hidden and non-colliding at once; the explosion is made with notify 1 and kept in pExplosion
    // until its done event clears it in SharedOnEvent.
    pExplosion = AddExplosion(scene, pExplosionSprite.get(), &Pos, nullptr, nullptr, ExplosionRadius, kEffectScale,
                              scene ? scene->pCamera : nullptr, 1);
}

int ZVObject::ShortExplosionDone(G3DScene*, G3DCamera*)
{
    ZVExplosion* explosion = pExplosion.Get();
    // Done when the explosion is gone, has no sprite, or its animation index is -1.
    return !explosion || !explosion->Sprite || explosion->Sprite->Anim == -1;
}
