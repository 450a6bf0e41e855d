// The object rules: how a game's objects take hits and rams, deal collision damage,
// hear of attackers, fire, turn and blink, die, frame the player's target and read
// and write their properties. The shared ZVObject consults the rules it was made
// under from each of these virtual operations, so the two games run the same object
// classes (asteroid, mine, pick-ups ...) on a base that behaves as each game needs.
//
// The defaults below are the first game's rules: ZVObject's shared forms (its
// Shared... operations). A game with other rules derives from this class, overrides
// what differs and keeps what it shares; it may give every object a record of its
// own members (MakeRecord), which the object owns and frees with itself.
//
// The rules of a world (zvworld.h) outlive every object made under them.
#pragma once

#include <cstdint>
#include <memory>

#include "objects/zvproperties.h"

class CVINIKEY;
class G3DCamera;
class G3DObject;
class G3DScene;
class G3DVector;
class ZVObject;
class ZVScene;

// The members a game's rules add to every object (the rules' own derived record).
class ZVObjectRecord {
public:
    virtual ~ZVObjectRecord() = default;
};

class ZVObjectRules {
public:
    virtual ~ZVObjectRules() = default;

    // The record every object made under these rules owns (null: none).
    virtual std::unique_ptr<ZVObjectRecord> MakeRecord() const;

    // The named rows of the property table these rules know, ended by {null, -1};
    // ZvGetPropertyId searches them.
    virtual const ZVPropertyName* PropertyNames() const;

    // ZVObject::OnEvent (the base event handler); the attacker of the event, when one
    // was given, is the object's EventAttacker().
    virtual int OnEvent(ZVObject& object, G3DScene* scene, int type, int a, int b, G3DObject* other);
    virtual void OnHit(ZVObject& object, G3DScene* scene, int damage, int kind, const G3DVector* impact);
    virtual void OnCollision(ZVObject& object, G3DScene* scene, int damage, int kind, ZVObject* other);
    virtual int GetCollisionDamage(ZVObject& object, int& flag);
    virtual void OnAttackedBy(ZVObject& object, G3DScene* scene, ZVObject* attacker);

    virtual int UpdateLife(ZVObject& object, G3DScene* scene, G3DCamera* camera);
    virtual void StartDying(ZVObject& object, G3DScene* scene, G3DCamera* camera);
    virtual int DyingUpdate(ZVObject& object, G3DScene* scene, G3DCamera* camera);

    // Movement: before the shared step of MoveWithInertia (spin), and after the
    // shared step of both moves (timers); the first game does nothing there.
    virtual void BeforeInertiaMove(ZVObject& object);
    virtual void AfterMove(ZVObject& object);

    // ZVObject::FireLasers: a salvo once the guns have cooled.
    virtual void FireLasers(ZVObject& object, G3DScene* scene, const wchar_t* sound, ZVObject* target);
    virtual void DrawEngineBursts(ZVObject& object, G3DScene* scene, G3DCamera* camera);
    virtual void DrawTargetBracket(ZVObject& object, G3DCamera* camera, int32_t& distance, int32_t& second,
                                   int32_t lockState);

    virtual void SetPropertyById(ZVObject& object, CVINIKEY& values, int id, ZVScene* scene);
    virtual void GetPropertyById(ZVObject& object, CVINIKEY& out, int id, int index);
};

// The first game's rules (the defaults above): what an object made outside any world follows.
ZVObjectRules& ZvFirstGameRules();
// The rules of the current world (zvworld.h), or the first game's without one.
ZVObjectRules& ZvCurrentRules();
