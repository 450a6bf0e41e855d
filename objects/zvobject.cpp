#include "objects/zvobject.h"

#include "base/sprites/cvsprite.h"
#include "objects/zvscene.h"
#include "objects/zvtext.h"
#include "plugins/script/vdebug.h"

ZVObject::ZVObject() = default;

ZVObject::~ZVObject() = default;

void ZVObject::SetName(const char* text)
{
    ZvCopyField(Name, text);
}

int ZVObject::LoadData(void*)
{
    VPANIC("resource::LoadData", "?");
}

int ZVObject::SaveData(void*)
{
    VPANIC("resource::SaveData", "?");
}

void ZVObject::DrawHUD(G3DScene*, G3DCamera*) {}
void ZVObject::OnTouchPickup(ZVObject*) {}
void ZVObject::OnArrived() {}
void ZVObject::OnJumpOut() {}
void ZVObject::OnCollidedWith(ZVObject*) {}
void ZVObject::SetAvoidVector(const G3DVector*) {}
void ZVObject::OnRemoved(G3DScene*) {}
void ZVObject::OnPickedUp(G3DScene*, ZVObject*) {}

void ZVObject::OnAttackedBy(G3DScene* scene, ZVObject* attacker)
{
    auto* battle = dynamic_cast<ZVScene*>(scene);
    if (battle && AttackedCallback)
        battle->FireAttacked(this, attacker, AttackedCallback.get());
}

G3DCollisionView ZVObject::CollisionView() const
{
    G3DCollisionView view;
    view.Pos = Pos;
    view.Orientation = Orientation;
    view.Radius = Radius;
    view.MaxFaceSize = MaxFaceSize;
    view.MeshIndex = CollisionLod >= 0 && CollisionLod < 3 ? MeshIndex[CollisionLod] : -1;
    return view;
}

void ZVObject::SetBurstSprites(std::unique_ptr<ZVSpriteSet> set)
{
    pBurstBillboard.reset();
    pBurstSprites = std::move(set);
}
