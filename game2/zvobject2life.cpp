// The second game's rules for life and looks: spin and blink timers, the long death
// on the second game's timings, the blink lights and the target bracket.
#include <algorithm>

#include "base/libc/cvvariant.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/zvobject2rules.h"
#include "objects/zvobject.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

namespace game2 {

namespace {

constexpr int32_t kFinalScale = 512;
// The frames of a long death: bursts below the first, the final explosion at the
// second, the end at the third; ram-proof ships and the player take longer.
constexpr int32_t kDeathFrames[3] = {80, 100, 130};
constexpr int32_t kLongDeathFrames[3] = {140, 180, 220};
constexpr int32_t kBlinkZoom = 1024;
constexpr int32_t kBlinkDrawZoom = 2048;
// Half the view's width in G3DAngle units (the sine's argument of the bracket's view).
constexpr int kBracketHalfAngle = 285;
constexpr int64_t kBracketMinHalfSize = 4;

void Turn(G3DMatrix& orientation, void (*rotation)(G3DMatrix&, G3DAngle), int32_t rate)
{
    G3DMatrix r, out;
    rotation(r, static_cast<G3DAngle>(rate >> 16));  // the integer part, rounded down
    G3DMatMul(out, r, orientation);
    orientation = out;
}

}  // namespace

void ZVObject2Rules::BeforeInertiaMove(ZVObject& object)
{
    const ZVObjectRecord2* r = Record2(object);
    if (!r || !r->bRotating)
        return;
    Turn(object.Orientation, G3DMatRotX, r->RotationRate[0]);
    Turn(object.Orientation, G3DMatRotY, r->RotationRate[1]);
    Turn(object.Orientation, G3DMatRotZ, r->RotationRate[2]);
}

void ZVObject2Rules::AfterMove(ZVObject& object)
{
    ZVObjectRecord2* r = Record2(object);
    if (!r)
        return;
    for (int i = 0; i < r->BlinkNum && i < ZV_BLINK_LIGHTS; ++i) {
        int32_t& timer = r->BlinkTimer[i];
        const int64_t next = timer > ZV_BLINK_FULL ? int64_t(timer) - 1 : int64_t(timer) - r->BlinkDelta;
        timer = next < 0 ? static_cast<int32_t>(std::min<int64_t>(int64_t(r->BlinkPause[i]) + ZV_BLINK_FULL,
                                                                   INT32_MAX))
                         : static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
    }
}

int ZVObject2Rules::DyingUpdate(ZVObject& object, G3DScene* scene, G3DCamera* camera)
{
    if (!object.IsLongExplosion)
        return object.SharedDyingUpdate(scene, camera);
    if (auto* battle = dynamic_cast<ZVScene*>(scene))
        battle->UpdateSoundVolume(&object, object.ExplosionChannel, object.SoundVolume);
    return UpdateLongExplosion(object, scene, camera);
}

int ZVObject2Rules::UpdateLongExplosion(ZVObject& object, G3DScene* scene, G3DCamera* camera)
{
    if (object.System != 0)
        object.MoveWithInertia(scene);
    object.Roll(1);
    object.Pitch(1);
    ++object.DyingFrame;
    const ZVObjectRecord2* r = Record2(object);
    const int32_t* frames = r && (r->bRamProof || r->bIsPlayer) ? kLongDeathFrames : kDeathFrames;
    object.AddDeathBursts(scene, camera, object.DyingFrame, object.pHitSprite.get(), frames[0], frames[1],
                          kFinalScale);
    // The scene's player stays: its own death handling ends the mission.
    auto* battle = dynamic_cast<ZVScene*>(scene);
    return object.DyingFrame == frames[2] && !(battle && static_cast<ZVObject*>(battle->pPlayer) == &object);
}

void ZVObject2Rules::DrawEngineBursts(ZVObject& object, G3DScene* scene, G3DCamera* camera)
{
    if (!object.Valid || !object.IsVisible)
        return;
    ZVObjectRecord2* r = Record2(object);
    if (r && r->BlinkNum > 0) {
        if (!r->pBlinkSprite) {
            r->pBlinkSprite = std::make_unique<ZVBitmap>(nullptr, &object.Pos, nullptr, nullptr, r->BlinkRadius,
                                                         kBlinkZoom, camera, std::move(r->pBlinkSet), nullptr);
            r->pBlinkSprite->Alpha = ZV_BLINK_FULL;
        }
        ZVBitmap& light = *r->pBlinkSprite;
        for (int i = 0; i < r->BlinkNum && i < ZV_BLINK_LIGHTS; ++i) {
            G3DVector at = r->BlinkPos[i];
            at.Mul(object.Orientation);
            light.Pos = G3DPosAddVec(object.Pos, at);
            const int32_t timer = r->BlinkTimer[i];
            light.Alpha = timer > ZV_BLINK_FULL ? 0 : std::max(timer, 0);
            light.Scale = kBlinkDrawZoom;
            light.Draw(scene, camera);
            light.Scale = kBlinkZoom;
        }
    }
    object.SharedDrawEngineBursts(scene, camera);
}

void ZVObject2Rules::DrawTargetBracket(ZVObject& object, G3DCamera* camera, int32_t& distance, int32_t&, int32_t)
{
    if (!camera || object.IsDying)
        return;
    G3DPosition view = G3DPosSub(object.Pos, camera->Pos);
    if (!view.IsWithin(0x7FFFFFFF))
        return;
    view.Rotate(camera->ViewMatrix);
    G3DPosition unit = view;
    distance = static_cast<int32_t>(static_cast<uint32_t>(unit.Normalize()));
    const int64_t s = G3DSinTable[kBracketHalfAngle] >> 14;
    const int64_t half = G3DFrameWidth / 2;
    int32_t x = static_cast<int32_t>(camera->CenterX + (std::clamp<int64_t>(unit.x, -s, s) * half) / s);
    int32_t y = static_cast<int32_t>(camera->CenterY + (std::clamp<int64_t>(unit.y, -s, s) * half) / s);
    // In front, the bracket frames the object where the camera draws it; the angle
    // above places only what lies behind the eye.
    ZvProjectOntoView(*camera, view, x, y);
    const CvVariantTable& variant = CvGetVariantTable();
    if (y < variant.bracketTop || y > variant.bracketBottom)
        return;
    const int64_t depth = view.z >> 6;
    if (depth <= 0)
        return;
    const int64_t size = std::max<int64_t>(int64_t(object.Radius) * 5 / depth, kBracketMinHalfSize);
    ZvDrawSquareOutline(x, y, size, object.BracketColour(*camera, x, y));
}

}  // namespace game2
