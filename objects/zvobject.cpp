/*
 * Defines the ZVObject members that are not inline. Most virtual operations pass the object itself
 * to the rules object picked when it was built, and those rules decide the behaviour. Several base
 * hooks do nothing, and the resource load and save calls end the program through the script panic.
 * The OnEvent and OnHit forms that take an attacker set eventAttacker_ only for the duration of
 * the virtual call. CollisionView gathers the fields the collision tests read.
 */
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

// Like the forwarders below, this passes *this, so a single rules object can act on whichever
// object calls it. rules_ is set from ZvCurrentRules() when the member is initialised, so it
// always refers to some rules object.
void ZVObject::OnAttackedBy(G3DScene* scene, ZVObject* attacker)
{
    rules_->OnAttackedBy(*this, scene, attacker);
}

void ZVObject::SharedOnAttackedBy(G3DScene* scene, ZVObject* attacker)
{
    // The script callback is reached through the battle scene, so for any other kind of scene the
    // cast gives null and nothing runs. An object with no AttackedCallback also does nothing.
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
    // Bounds-checking CollisionLod keeps the lookup inside the three MeshIndex entries.
    // CollisionLod -1 or 3 gives -1 (no mesh), while CollisionLod 1 gives MeshIndex[1].
    view.MeshIndex = CollisionLod >= 0 && CollisionLod < 3 ? MeshIndex[CollisionLod] : -1;
    return view;
}

int ZVObject::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    return rules_->OnEvent(*this, scene, type, a, b, other);
}

// The attacker is kept for the handler and put back after it, so an event raised
// inside the handler (for this object or another) keeps its own.
int ZVObject::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other, ZVHandle<ZVObject> attacker)
{
    const ZVHandle<ZVObject> outer = eventAttacker_;
    eventAttacker_ = attacker;
    const int result = OnEvent(scene, type, a, b, other);
    eventAttacker_ = outer;
    return result;
}

void ZVObject::OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact)
{
    rules_->OnHit(*this, scene, damage, kind, impact);
}

void ZVObject::OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact, ZVHandle<ZVObject> attacker)
{
    // This keeps and restores the same value as the attacker form of OnEvent. A hit raised inside
    // another handler then leaves the outer handler's attacker as it found it.
    const ZVHandle<ZVObject> outer = eventAttacker_;
    eventAttacker_ = attacker;
    // This is the virtual four-argument OnHit, so a derived override can read the attacker through
    // EventAttacker() during the call.
    OnHit(scene, damage, kind, impact);
    eventAttacker_ = outer;
}

void ZVObject::OnCollision(G3DScene* scene, int damage, int kind, ZVObject* other)
{
    rules_->OnCollision(*this, scene, damage, kind, other);
}

int ZVObject::GetCollisionDamage(int& flag)
{
    return rules_->GetCollisionDamage(*this, flag);
}

int ZVObject::UpdateLife(G3DScene* scene, G3DCamera* camera)
{
    return rules_->UpdateLife(*this, scene, camera);
}

void ZVObject::StartDying(G3DScene* scene, G3DCamera* camera)
{
    rules_->StartDying(*this, scene, camera);
}

int ZVObject::DyingUpdate(G3DScene* scene, G3DCamera* camera)
{
    return rules_->DyingUpdate(*this, scene, camera);
}

void ZVObject::FireLasers(G3DScene* scene, const wchar_t* sound, ZVObject* target)
{
    rules_->FireLasers(*this, scene, sound, target);
}

void ZVObject::DrawEngineBursts(G3DScene* scene, G3DCamera* camera)
{
    rules_->DrawEngineBursts(*this, scene, camera);
}

void ZVObject::DrawTargetBracket(G3DCamera* camera, int32_t& distance, int32_t& second, int32_t lockState)
{
    rules_->DrawTargetBracket(*this, camera, distance, second, lockState);
}

void ZVObject::SetPropertyById(CVINIKEY& values, int id, ZVScene* scene)
{
    rules_->SetPropertyById(*this, values, id, scene);
}

void ZVObject::GetPropertyById(CVINIKEY& out, int id, int index)
{
    rules_->GetPropertyById(*this, out, id, index);
}

void ZVObject::SetBurstSprites(std::unique_ptr<ZVSpriteSet> set)
{
    pBurstBillboard.reset();
    pBurstSprites = std::move(set);
}
