// The base of everything that flies in a battle: a model object (position,
// orientation, three levels of detail) with the life values, movement, guns, engine
// bursts, flags and sprites that the battle scene, the collision pass and the laser
// bolts read. Every object is a live object of the script world's table from its
// constructor to its destructor and the scripts' resource value for it.
//
// The operations in which the two games differ (events, hits, rams, collision
// damage, attackers, life and death, firing, spin and blink timers, engine bursts,
// the target bracket, properties) consult the object rules of the world the object
// was made in (zvobjectrules.h, zvworld.h); the Shared... operations are the forms
// the first game's rules use and others may reuse.
#pragma once

#include <cstdint>
#include <memory>

#include "g3d/g3dadvmodel.h"
#include "g3d/g3dcollide.h"
#include "g3d/g3dvector.h"
#include "objects/zvbitmap.h"
#include "objects/zvhandle.h"
#include "objects/zvobjectrules.h"
#include "objects/zvspriteset.h"
#include "plugins/script/vscriptobject.h"

class CVINIKEY;
class CVSPRITE;
class G3DCamera;
class G3DScene;
class ZVExplosion;
class ZVScene;

// The events that reach an object's OnEvent (scene, type, a, b, other).
enum ZVEventType : int {
    ZVEVENT_HIT = 1,            // a: damage; b: a ZVDamageKind; other: the sender or null
                                // (a bolt calls OnHit with the impact point instead)
    ZVEVENT_DESTROYED = 2,      // a: 0 destroyed, 1 left by hyperjump; other: the object
    ZVEVENT_KEY = 3,            // a: key mask; b: CV_KEY_DOWN or CV_KEY_UP; other: null (the changed key is
                                // the bit in which the mask differs from the last one)
    ZVEVENT_COLLISION = 4,      // a: the other's collision damage; b: its kind; other: the other object
    ZVEVENT_VIEW_CHANGED = 5,
    ZVEVENT_SCENE_CLEARED = 6,
    ZVEVENT_EXPLOSION_DONE = 7, // other: the explosion
};

// What a hit damages (the b of ZVEVENT_HIT, the kind of OnHit); any other kind counts
// as system damage.
enum ZVDamageKind : int {
    ZVDAMAGE_SYSTEM = 0,  // the system, through what the shield does not hold
    ZVDAMAGE_HULL = 1,    // the hull, through what the shield does not hold
    ZVDAMAGE_TIMER = 2,   // timer damage: the hull, without the hit sound
};

// How a bolt tests an object for a hit (HitTestKind).
enum ZVHitTest : int32_t {
    ZVHITTEST_NONE = 0,    // bolts pass through
    ZVHITTEST_SPHERE = 1,  // the ray against the hit sphere
    ZVHITTEST_MESH = 2,    // the segment against the collision mesh
};

class ZVObject : public G3DAdvModel, public VScriptObject {
public:
    // A model object at the origin with the defaults below; registered in the current
    // table (which must be installed), following the current world's rules (the first
    // game's outside a world) with the record those rules make.
    ZVObject();
    ~ZVObject() override;

    // Copies the text into Name (63 characters and the terminator; null empties it).
    void SetName(const char* text);

    // While Valid and IsVisible: the marker (when the battle scene has a living player
    // whose target this is not), then the model.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // One tick: moves with inertia unless dying, the life step, the attached camera.
    // 0 when the object has left the scene's object list.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // The event handler of the rules (the first game's: SharedOnEvent).
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // The event with the object that attacked (a hit's shooter; null: none): runs the
    // virtual OnEvent above while EventAttacker() answers it. Called through a
    // ZVObject (a derived class's OnEvent hides this form).
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other, ZVHandle<ZVObject> attacker);
    // ZVEVENT_HIT (OnHit without an impact offset), ZVEVENT_COLLISION (OnCollision),
    // ZVEVENT_VIEW_CHANGED (passed to the burst billboard, which is in no list),
    // ZVEVENT_EXPLOSION_DONE.
    // Always 1.
    int SharedOnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other);
    // The attacker of the event or hit being handled (null outside one or when none was given).
    ZVObject* EventAttacker() const { return eventAttacker_.Get(); }
    // ViewPos and RadarColor while it has a colour, was in range at its last draw and is
    // not dying; otherwise null and 0.
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override;

    // A game object cannot be loaded or saved as a script resource: both end the
    // program through the script machine's panic report.
    virtual int LoadData(void* argument);
    virtual int SaveData(void* argument);
    // Script subscripts obj[key] through the object properties: a string key is a
    // property name, any other its id. A store answers 1; a read answers 1 with the
    // value, 0 (no such operator) for a property the object does not report.
    int GetProperty(VStack* stack, VValue& out, const VValue& key) override;
    int SetProperty(VStack* stack, const VValue& key, const VValue& value) override;

    // The scene calls it on its player after drawing everything; base: nothing.
    virtual void DrawHUD(G3DScene* scene, G3DCamera* camera);
    // A collision event came from a pick-up; base: nothing.
    virtual void OnTouchPickup(ZVObject* pickup);
    // End of a hyperspace arrival; base: nothing.
    virtual void OnArrived();
    // Start of a jump out; base: nothing.
    virtual void OnJumpOut();
    // The collision pass found this movable object about to hit a solid one; base: nothing.
    // A notice only: it must not move, add or remove objects nor change their radius or
    // collision flags (the pass's broad phase goes on with the neighbours it found).
    virtual void OnCollidedWith(ZVObject* other);
    // The collision pass's summed push away from obstacles, or null; base: nothing.
    virtual void SetAvoidVector(const G3DVector* vector);
    // The scene is about to delete the object; base: nothing.
    virtual void OnRemoved(G3DScene* scene);
    // Another object attacked this one (the attacker may be null): the rules'.
    virtual void OnAttackedBy(G3DScene* scene, ZVObject* attacker);
    // The object's ShipAttacked script callback, when it has one, in a battle scene.
    void SharedOnAttackedBy(G3DScene* scene, ZVObject* attacker);
    // The damage this object does to what it rams, and its kind in flag: the rules'.
    virtual int GetCollisionDamage(int& flag);
    // 1 (hull); Shield + Hull, or MaxHull / 2 while dying (held to the int range).
    int SharedGetCollisionDamage(int& flag);
    // The player's ship touched this pick-up; base: nothing.
    virtual void OnPickedUp(G3DScene* scene, ZVObject* picker);
    // What is drawn after every object when trails are on: the rules'.
    virtual void DrawEngineBursts(G3DScene* scene, G3DCamera* camera);
    // The engine flames: per engine (at most four) a core drawn at scales 2048 and
    // 1024 and a trail of ten billboards behind it; none while stopped, disabled or hidden.
    void SharedDrawEngineBursts(G3DScene* scene, G3DCamera* camera);
    // A hit of `damage` points of `kind` at the impact offset: the rules'.
    virtual void OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact);
    // The hit with the object that fired it (null: none): runs the virtual OnHit
    // while EventAttacker() answers it. Called through a ZVObject.
    void OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact, ZVHandle<ZVObject> attacker);
    // Kind 1 hull, 0 system, 2 hull without the hit sound. Shows the hit flash at the
    // impact offset (the object's axes; null: the centre).
    void SharedOnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact);
    // Rammed by `other` for `damage` points of `kind`: the rules'.
    virtual void OnCollision(G3DScene* scene, int damage, int kind, ZVObject* other);
    // 1 hull, else system: disabled at 0 or below; a pick-up that rams is touched instead.
    void SharedOnCollision(G3DScene* scene, int damage, int kind, ZVObject* other);
    // A bolt of this object hit the target (not dying) while this object is the
    // scene's player: the player takes it as its target; base: nothing.
    virtual void OnBoltHit(G3DScene* scene, ZVObject* target);
    // A hit or a collision disabled the ship: the scene's ShipDisabled events; base:
    // nothing (the scene's script events are not registered yet).
    virtual void OnDisabled(G3DScene* scene);

    // Object properties (templates and scripts), as the rules store and report them.
    virtual void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene);
    virtual void GetPropertyById(CVINIKEY& out, int id, int index);
    // The shared store: applies the value list to the property of that id (unknown ids
    // change nothing); appends a reported property's value at position 0 of the out
    // list (others append nothing).
    void SharedSetPropertyById(CVINIKEY& values, int id, ZVScene* scene);
    void SharedGetPropertyById(CVINIKEY& out, int id, int index);
    // The model of three levels chosen by the game's model detail setting (0: the
    // three names, 1: from the second, 2: the third only; other values: no model),
    // mode 1 twinkling, the level whose mesh serves mesh collisions (-1 none; a level
    // outside -1 to 2 or a level without a mesh gives none). Moves the object to the
    // origin; Radius from the first mesh (0 without); SoundVolume, while 0, Radius / 256.
    void SetModel(const char* name0, int32_t dist0, const char* name1, int32_t dist1, const char* name2,
                  int32_t dist2, int32_t mode, int32_t collisionLod);

    // The life step of the rules.
    virtual int UpdateLife(G3DScene* scene, G3DCamera* camera);
    // Starts dying at the end of the hull (and tells everyone), runs the death
    // sequence and leaves the object list at its end (0), or recharges the shield and
    // cools the guns.
    int SharedUpdateLife(G3DScene* scene, G3DCamera* camera);
    // Flies along the nose at Speed: straight, or blending 1/12 of it into Velocity
    // (the rules may turn the object before and step its timers after).
    void MoveStraight(G3DScene* scene);
    void MoveWithInertia(G3DScene* scene);
    // Turns about the object's own z (roll) or x (pitch) axis.
    void Roll(G3DAngle angle);
    void Pitch(G3DAngle angle);
    // A camera riding on the object (not owned): its view follows the orientation.
    void AttachCamera(int32_t mode, G3DCamera* camera);
    void DetachCamera();
    void SyncCamera(int32_t ignored);
    void SyncCameraOffset(int32_t copyOrientation, const G3DVector* offset);
    void SyncCameraRolled(int32_t ignored, int32_t roll);

    // The death sequence of the rules, and one tick of it (non-zero when the object may go).
    virtual void StartDying(G3DScene* scene, G3DCamera* camera);
    virtual int DyingUpdate(G3DScene* scene, G3DCamera* camera);
    // The long break-up when IsLongExplosion, else the short one.
    void SharedStartDying(G3DScene* scene, G3DCamera* camera);
    int SharedDyingUpdate(G3DScene* scene, G3DCamera* camera);
    void StartLongDeath(G3DScene* scene, G3DCamera* camera);
    // Drifts and tumbles; flashes on every third frame below 210, the final explosion
    // at 222; 1 at frame 250 unless the object is the scene's player.
    int UpdateLongExplosion(G3DScene* scene, G3DCamera* camera);
    void StartShortDeath(G3DScene* scene, G3DCamera* camera);
    // True once the explosion has finished (or there was none).
    int ShortExplosionDone(G3DScene* scene, G3DCamera* camera);

    // A salvo as the rules fire it (the target may steer the bolts).
    void FireLasers(G3DScene* scene, const wchar_t* sound, ZVObject* target);
    // A salvo by FireMode once the guns have cooled, after the sound (null: none).
    void SharedFireLasers(G3DScene* scene, const wchar_t* sound, ZVObject* target);
    // One bolt per flagged gun, guns 0 to 3 in order (the target is not used).
    void FireGuns(G3DScene* scene, const int32_t guns[4], ZVObject* target);
    // Where the four guns sit: the position plus or minus a quarter of the x axis and
    // an eighth of the y axis (0 +x +y, 1 -x +y, 2 +x -y, 3 -x -y); a bolt's speed:
    // Speed + 1.2 (wrapping).
    void GunMuzzles(G3DPosition muzzles[4]) const;
    int32_t BoltSpeed() const;

    // Corner brackets around the object, hidden behind nearer geometry.
    virtual void DrawMarker(G3DCamera* camera);
    // The player's target, framed as the rules frame it.
    virtual void DrawTargetBracket(G3DCamera* camera, int32_t& distance, int32_t& second, int32_t lockState);
    // A square outline in view, else a white box at the edge of the view; the
    // distance is the low 32 bits of the view-space length.
    void SharedDrawTargetBracket(G3DCamera* camera, int32_t& distance, int32_t& second, int32_t lockState);
    // The rows the target bracket is kept between are the variant's bracket band.
    // The bracket's colour at (x, y): RadarColor, or where it is the camera's
    // background colour, green brighter towards the screen centre.
    uint16_t BracketColour(const G3DCamera& camera, int64_t x, int64_t y) const;

    // A random vertex of the nearest level's mesh (the engine's generator), or the
    // centre when it has none: where death flashes ride on a wreck.
    G3DVector RandomHullVertex() const;
    // One frame of a long death's explosions at death frame `frame`: below `burstEnd`,
    // on every third frame, a burst of `burst` riding on the hull at a random vertex
    // (HitRadius, scale frame * 24: larger the later it comes); at `finalFrame` the
    // object hides and pExplosionSprite's final explosion (ExplosionRadius, scale
    // `finalScale`) stands at its position.
    void AddDeathBursts(G3DScene* scene, G3DCamera* camera, int32_t frame, const CVSPRITE* burst, int32_t burstEnd,
                        int32_t finalFrame, int32_t finalScale);

    // Where the object will be in 15 ticks and how much room it needs there.
    void GetPredictedSphere(G3DPosition& centre, int32_t& radius) const;

    // Position, orientation, radius, MaxFaceSize and the collision mesh (the mesh of
    // level CollisionLod, none for a level outside 0 to 2) for the collision tests.
    G3DCollisionView CollisionView() const;

    // A copy of the sprite (none without one) as an explosion effect in the battle
    // scene, playing one of its animations: at the position, or riding on the owner at
    // the offset. Null when there is nothing to show or no battle scene.
    ZVExplosion* AddExplosion(G3DScene* scene, const CVSPRITE* sprite, const G3DPosition* position,
                              const G3DVector* offset, ZVObject* owner, int32_t size, int32_t scale,
                              G3DCamera* camera, int32_t notify);

    // Replaces the engine-burst sprites (the object takes the set). A billboard that
    // holds the old set is dropped with it, to be rebuilt on the new one.
    void SetBurstSprites(std::unique_ptr<ZVSpriteSet> set);

    char Name[64] = {};
    G3DCamera* pCamera = nullptr;  // attached camera, not owned
    int32_t CameraMode = 0;
    int32_t Shield = 0;
    int32_t Hull = 0;
    int32_t System = 0;
    int32_t DyingFrame = 0;
    int32_t Speed = 0;                          // 16.16 per tick
    G3DVector Velocity{0, 0, 0};                // movement of the last tick
    std::unique_ptr<char[]> AttackedCallback;   // script function of the ShipAttacked event
    // The engine bursts' billboard, made on first use; it takes the burst sprite set
    // from pBurstSprites, so the set always has exactly one owner.
    std::unique_ptr<ZVBitmap> pBurstBillboard;
    std::unique_ptr<ZVSpriteSet> pBurstSprites;
    std::unique_ptr<CVSPRITE> pExplosionSprite;
    std::unique_ptr<CVSPRITE> pHitSprite;
    int32_t CollideWhileDying = 0;
    int32_t IsPickup = 0;
    int32_t IsSolid = 1;
    int32_t IsDying = 0;
    int32_t IsVisible = 1;
    int32_t IsMovable = 0;
    int32_t HasSecondaryWeaponBay = 0;
    std::unique_ptr<char[]> Description1, Description2, Description3, Description4;
    std::unique_ptr<char[]> DescName;
    int32_t IsLongExplosion = 0;
    int32_t EvasionCloseDistance = 0, EvasionFarDistance = 0;  // 16.16, stored only
    int32_t IsActive = 0;
    int32_t HitTestKind = ZVHITTEST_NONE;  // a ZVHitTest
    int32_t LaserColor = 0;
    int32_t MissileCapacity = 0;
    int32_t LockTime = 0, UnlockTime = 0;
    int32_t ExplosionTime = 0;
    char Group[16] = {};
    char Cargo[32] = {};
    int32_t MaxHull = 0, MaxShield = 0, MaxSystem = 0;
    int32_t ShieldCharge = 0;
    int32_t MaxDx = 0, MaxDz = 0;         // G3DAngle units
    int32_t MaxSpeed = 0, Accel = 0;      // 16.16
    int32_t FireRate = 0;
    int32_t LaserPower = 0;
    int32_t IsLaserHit = 1;
    int32_t GunNum = 0;
    int32_t HUDIcon = 0;
    int32_t FireMode = 0;
    int32_t LTTL = 0;
    int32_t Valid = 1;
    int32_t IsCollide = 1;
    int32_t IsLaserTarget = 1;
    int32_t Scanned = 0;
    int32_t HitRadius = 0, ExplosionRadius = 0;
    int32_t MaxFaceSize = 0;              // 16.16 squared distance
    int32_t ScanRadius = 0;               // 16.16
    int32_t GunIndex = 0;
    int32_t LaserCooldown = 0;
    char EnemyGroup[16] = {};
    int32_t SinMaxDx = 0, SinMaxDz = 0;   // 16.16
    int32_t RadarColor = 0xFFFF;          // RGB565; 0 hides the blip
    int32_t CollisionLod = 0;             // level whose mesh serves mesh collisions, -1 none
    int32_t Radius = 0;                   // 16.16, of the nearest level's mesh
    int32_t ExplosionChannel = 0;
    int32_t BurstRadius = 0;              // 16.16
    int32_t BurstNum = 0;                 // engine positions drawn, 0 to 4
    int32_t SoundVolume = 0;
    int64_t SearchMark = 0;               // scratch of the scene's target search
    G3DVector BurstPos[4] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ZVHandle<ZVExplosion> pExplosion;     // the short death's explosion (the scene's); null once gone
    ZVHandle<ZVObject> pOwner;            // the object this one flies for; null once it is gone

    // The rules the object follows and the record they keep for it (null: none).
    ZVObjectRules& Rules() const { return *rules_; }
    ZVObjectRecord* RulesRecord() const { return rulesRecord_.get(); }

protected:
    // Where a marker or bracket goes: the view-space offset, its length, the unit
    // vector's z and the screen point: where the camera draws the object's centre when
    // it lies ahead, else towards the edge its direction points to. False when the
    // object is too far or the camera has no view angle.
    struct MarkerPoint {
        G3DPosition view;
        int64_t length;
        int64_t nz;
        int32_t x, y;
    };
    bool ProjectMarker(const G3DCamera* camera, MarkerPoint& out) const;

private:
    ZVObjectRules* rules_ = &ZvCurrentRules();
    std::unique_ptr<ZVObjectRecord> rulesRecord_ = rules_->MakeRecord();
    ZVHandle<ZVObject> eventAttacker_;
};

// The screen point where the camera draws a view-space point in front of it (the
// camera's own projection), each coordinate held to the camera's viewport, so that a
// point beyond an edge lands on that edge. False, with x and y unchanged, for a point
// less than one focal step in front of the eye.
bool ZvProjectOntoView(const G3DCamera& camera, const G3DPosition& view, int32_t& x, int32_t& y);
// The outline of the square of half size s around (x, y) in the renderer's frame,
// clipped to its clip rectangle.
void ZvDrawSquareOutline(int64_t x, int64_t y, int64_t s, uint16_t colour);
// Four corners of three pixels around (x, y) at half size s, each pixel drawn where
// the depth (z-buffer units) is nearer than the z-buffer's and clipped to the
// renderer's clip rectangle.
void ZvDrawCornerBracket(int64_t x, int64_t y, int64_t s, int64_t depth, uint16_t colour);

// Bolts fired over the whole run (with LaserHits, the hit percentage).
extern int32_t LaserShots;

// The name of a random animation of the sprite's description (the engine's
// generator), or null when it has none.
const char* ZvRandomAnimName(const CVSPRITE* sprite);
