/*
 * Default object rules. Every hit, event, life, fire, draw and property operation forwards the
 * object to its matching Shared... form on ZVObject, so a derived game overrides only what
 * differs. The two movement hooks do nothing, no record is made, and property names come from
 * ZVPropertyNameTable. ZvFirstGameRules hands out one function-local static instance, built on
 * first call and kept for the rest of the program.
 */
#include "objects/zvobjectrules.h"

#include "objects/zvobject.h"

// Null means objects made under these rules carry no record.
std::unique_ptr<ZVObjectRecord> ZVObjectRules::MakeRecord() const
{
    return nullptr;
}

const ZVPropertyName* ZVObjectRules::PropertyNames() const
{
    return ZVPropertyNameTable;
}

int ZVObjectRules::OnEvent(ZVObject& object, G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    return object.SharedOnEvent(scene, type, a, b, other);
}

void ZVObjectRules::OnHit(ZVObject& object, G3DScene* scene, int damage, int kind, const G3DVector* impact)
{
    object.SharedOnHit(scene, damage, kind, impact);
}

void ZVObjectRules::OnCollision(ZVObject& object, G3DScene* scene, int damage, int kind, ZVObject* other)
{
    object.SharedOnCollision(scene, damage, kind, other);
}

int ZVObjectRules::GetCollisionDamage(ZVObject& object, int& flag)
{
    return object.SharedGetCollisionDamage(flag);
}

void ZVObjectRules::OnAttackedBy(ZVObject& object, G3DScene* scene, ZVObject* attacker)
{
    object.SharedOnAttackedBy(scene, attacker);
}

int ZVObjectRules::UpdateLife(ZVObject& object, G3DScene* scene, G3DCamera* camera)
{
    return object.SharedUpdateLife(scene, camera);
}

void ZVObjectRules::StartDying(ZVObject& object, G3DScene* scene, G3DCamera* camera)
{
    object.SharedStartDying(scene, camera);
}

int ZVObjectRules::DyingUpdate(ZVObject& object, G3DScene* scene, G3DCamera* camera)
{
    return object.SharedDyingUpdate(scene, camera);
}

void ZVObjectRules::BeforeInertiaMove(ZVObject&) {}

void ZVObjectRules::AfterMove(ZVObject&) {}

void ZVObjectRules::FireLasers(ZVObject& object, G3DScene* scene, const wchar_t* sound, ZVObject* target)
{
    object.SharedFireLasers(scene, sound, target);
}

void ZVObjectRules::DrawEngineBursts(ZVObject& object, G3DScene* scene, G3DCamera* camera)
{
    object.SharedDrawEngineBursts(scene, camera);
}

void ZVObjectRules::DrawTargetBracket(ZVObject& object, G3DCamera* camera, int32_t& distance, int32_t& second,
                                      int32_t lockState)
{
    object.SharedDrawTargetBracket(camera, distance, second, lockState);
}

void ZVObjectRules::SetPropertyById(ZVObject& object, CVINIKEY& values, int id, ZVScene* scene)
{
    object.SharedSetPropertyById(values, id, scene);
}

void ZVObjectRules::GetPropertyById(ZVObject& object, CVINIKEY& out, int id, int index)
{
    object.SharedGetPropertyById(out, id, index);
}

ZVObjectRules& ZvFirstGameRules()
{
    // A local static lives until the program ends, so the returned reference never dangles; C++
    // makes its first initialization thread-safe.
    static ZVObjectRules rules;
    return rules;
}
