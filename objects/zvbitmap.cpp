/*
 * Builds, places, draws and retires billboards. The constructor fixes either a world position or
 * an owner offset, takes the camera's viewport as the blit clip and places the billboard once.
 * Each Draw recomputes the position from the owner, culls by distance and view depth, projects the
 * point and derives a zoom from the projected size. It then tests the centre pixel against the
 * z-buffer before blitting through the scene's owner. Update ends a billboard whose owner handle
 * has turned null and takes ended ones out of the effect list, while the rules captured at
 * construction set the depth-test bottom row and adjust the clip.
 */
#include "objects/zvbitmap.h"

#include "base/core/cvlayer.h"
#include "base/sprites/cvsprite.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "objects/zveffecthost.h"
#include "objects/zvobject.h"

ZVBitmap::ZVBitmap(std::unique_ptr<CVSPRITE> sprite, const G3DPosition* position, const G3DVector* offset,
                   ZVObject* owner, int32_t size, int32_t scale, const G3DCamera* camera,
                   std::unique_ptr<ZVSpriteSet> set, const char* animation)
    : Owner(owner), SpriteSet(std::move(set)), Sprite(std::move(sprite)), Size(size), Scale(scale),
      hasOwner_(owner != nullptr)
{
    pNext = pPrev = nullptr;
    Pos.Set(0, 0, 0);
    // With an owner, the position argument is ignored, and Pos stays at the origin until
    // UpdatePosition below sets it.
    if (owner) {
        if (offset)
            Offset = *offset;
    } else if (position) {
        Pos = *position;
    }
    ReadClip(camera);
    if (Sprite && animation)
        Sprite->PlayAnim(animation);
    UpdatePosition();
}

ZVBitmap::~ZVBitmap() = default;

void ZVBitmap::ReadClip(const G3DCamera* camera)
{
    if (!camera)
        return;
    Clip = CVBLITCLIP{0, 0, camera->Top, camera->Left, camera->Right, camera->Bottom};
}

bool ZVBitmap::UpdatePosition()
{
    // A fixed billboard keeps the Pos it was given.
    if (!hasOwner_)
        return true;
    ZVObject* owner = Owner.Get();
    if (!owner) {
        Alive = 0;
        return false;
    }
    G3DVector turned = Offset;
    // The offset is turned into world axes, so the billboard keeps its spot on the owner as the
    // owner turns.
    turned.Mul(owner->Orientation);
    Pos = G3DPosAddVec(owner->Pos, turned);
    return true;
}

CVSPRITE* ZVBitmap::Picture() const
{
    return SpriteSet ? SpriteSet->Sprite(0) : Sprite.get();
}

void ZVBitmap::Draw(G3DScene* scene, G3DCamera* camera)
{
    if (!Alive || !camera || !UpdatePosition())
        return;
    const G3DPosition d = G3DPosSub(Pos, camera->Pos);
    // Culling here before the 32-bit casts below keeps them exact: 4096.0 in 16.16 is 2^28.
    if (!d.IsWithin(ZVBITMAP_FAR))
        return;
    G3DVector v(static_cast<int32_t>(d.x), static_cast<int32_t>(d.y), static_cast<int32_t>(d.z));
    v.Mul(camera->ViewMatrix);
    // Points behind the camera or almost on it are dropped before projection.
    if (v.z < ZVBITMAP_NEAR)
        return;
    G3DPoint point{0, 0, 0};
    camera->ProjectPoint(v, point);

    const CVSPRITE* picture = Picture();
    if (!picture || !picture->pBase || !picture->pBase->pBmp || picture->pBase->pBmp->Width <= 0)
        return;
    const uint32_t width = static_cast<uint32_t>(picture->pBase->pBmp->Width);
    const uint32_t pixels = static_cast<uint32_t>(camera->ScreenOffsetX(G3DVector(Size, 0, v.z)));
    // The zoom is pixels / width in 1/1024 steps, times Scale / 2048. For example, a 64-pixel-wide
    // picture that should span 128 pixels at Scale 2048 gives (128 * 1024 / 64) * 2048 >> 11 =
    // 2048.
    const uint32_t zoom = ((pixels * 1024u) / width) * static_cast<uint32_t>(Scale) >> 11;

    CVSPRITE* drawn = nullptr;
    if (SpriteSet) {
        drawn = SpriteSet->Select(static_cast<int32_t>(zoom), point.x, point.y, Alpha);
    } else {
        drawn = Sprite.get();
        drawn->SetPos(point.x, point.y, CV_KEEP);
        drawn->SetZoom(zoom);
    }
    // A null sprite or a zoom of 0 is not drawn.
    if (!drawn || drawn->Zoom == 0)
        return;

    // Only the centre pixel is tested against the z-buffer, which is not written.
    const int64_t depth = (static_cast<int64_t>(v.z) - (Size >> 1)) >> 10;
    const G3DRect& clip = G3DClipRect;
    const int32_t bottom = rules_->BillboardDepthBottom(scene);
    // The buffer is read only for a centre pixel inside the clip and above the rules' bottom row,
    // which also keeps the index inside the buffer. Outside that area the sprite is drawn
    // untested.
    if (point.x >= clip.left && point.x < clip.right && point.y >= clip.top && point.y < bottom &&
        depth >= G3DZBuffer[static_cast<size_t>(point.y) * static_cast<size_t>(G3DFrameWidth) +
                            static_cast<size_t>(point.x)])
        return;
    if (scene && scene->pOwner && scene->pPaintData) {
        rules_->BillboardBlitClip(scene, Clip);
        scene->pOwner->BlitSprite(scene->pPaintData, drawn, &Clip);
    }
}

int ZVBitmap::OnEvent(G3DScene* scene, int type, int, int, G3DObject* other)
{
    // Only event 2 naming the owner ends the billboard; every other event except 5 is ignored.
    if (type == 2 && hasOwner_ && other && static_cast<G3DObject*>(Owner.Get()) == other)
        Alive = 0;
    else if (type == 5 && scene)
        ReadClip(scene->pCamera);
    return 1;
}

int ZVBitmap::BitmapUpdate(G3DScene* scene)
{
    // An owner that has gone also ends billboards that were never drawn.
    if (hasOwner_ && !Owner)
        Alive = 0;
    if (!Alive) {
        ZvRemoveEffect(scene, this);
    }
    // Only the single sprite is stepped here; a set's sprites are not.
    if (!SpriteSet && Sprite)
        Sprite->AnimStep();
    return Alive;
}

int ZVBitmap::Update(G3DScene* scene, G3DCamera*)
{
    return BitmapUpdate(scene);
}
