// The computer-flown ship: every tick a small state machine (attack run, break-off,
// cruise to a waypoint, intercept, fly to an object, jump out to and arrive from
// hyperspace) picks where to steer, the ship keeps clear of obstacles, fires lasers
// and missiles and moves. It also holds the missile-lock machine that the player's
// ship drives and launches missiles from a template. Capital ships and the player
// derive from it; the tick, the events and the AI steps are virtual for them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "g3d/g3dposition.h"
#include "objects/zvbitmap.h"
#include "objects/zvhandle.h"
#include "objects/zvobject.h"

class ZVScene;

// The AI states.
enum ZVAIState : int32_t {
    ZVAI_SATTACK = 1,        // attack run along an intercept course
    ZVAI_STOATTACK = 2,      // decide: run in or break off
    ZVAI_SGOAWAY = 3,        // fly away from the target, then attack again
    ZVAI_CRUISE = 4,         // fly to the waypoint, looking for enemies every 35 ticks
    ZVAI_SLEEP = 5,          // coast
    ZVAI_INTERCEPT = 6,      // look for an enemy; none: cruise
    ZVAI_TOHYPERSPACE = 8,   // turn to JumpDir, accelerate and leave
    ZVAI_FROMHYPERSPACE = 9, // arrive and brake, then NextAIState
    ZVAI_FLYTOTARGET = 10,   // fly to the target object
    ZVAI_KEEPCOURSE = 11,    // no steering
};

// AIFlags bits.
constexpr int32_t ZVAI_FIRE = 1;
constexpr int32_t ZVAI_DODGE = 2;
constexpr int32_t ZVAI_AVOID = 4;

// Missile lock states.
constexpr int32_t ZVLOCK_LOCKED = 1;
constexpr int32_t ZVLOCK_LOCKING = 2;
constexpr int32_t ZVLOCK_SEARCHING = 3;

class ZVFighter : public ZVObject {
public:
    // In state 6 with no target, searching for a lock, the waypoint unset, flying for
    // itself; the long death.
    ZVFighter();
    ~ZVFighter() override;

    // The model, then the shield flash while one runs.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // One tick: the AI state's step, evasion, timer damage, weapons, movement and the
    // life step. 0 once the ship has left the scene.
    int Update(G3DScene* scene, G3DCamera* camera) override;
    // A hit starts a dodge (and a flash when the shield takes it); the destroyed event
    // of the target or the last attacker forgets it; then as for every object; a ship
    // rammed to death dies short.
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    void SetPropertyById(CVINIKEY& values, int id, ZVScene* scene) override;
    void GetPropertyById(CVINIKEY& out, int id, int index) override;
    void OnAttackedBy(G3DScene* scene, ZVObject* attacker) override;
    void OnCollidedWith(ZVObject* other) override;
    void SetAvoidVector(const G3DVector* vector) override;
    void OnRemoved(G3DScene* scene) override;

    // Missile lock (the player's ship drives it): 1 while locked and in the cone.
    virtual int UpdateLock();
    // The target when it is in the lock cone, else null.
    virtual ZVObject* GetLockCandidate();
    // For a computer-flown ship: the fire bit.
    virtual int InLockCone(ZVObject* object, int32_t* distance = nullptr);
    // Writes the target, state and hit rate into the scene's radio line for 10 ticks.
    virtual void DebugStatus(ZVScene* scene);
    // The tick's fire step runs only while this answers true (always in this game).
    virtual bool MayFire() const { return true; }

    void SetAIState(int32_t state);
    void SetTarget(ZVObject* target);
    void LoseTarget(ZVScene* scene);
    void SetSteerPoint(const G3DVector& direction) { SteerDir = direction; }
    // Turns toward SteerDir: 0 when it lies in the firing cone and CloseRange holds,
    // 1 otherwise.
    int Steer();
    // The distance part of Steer's zero answer, given SteerDir in the ship's axes: in
    // this game a ship with missiles at any distance, else a target recorded nearer
    // than 120.0.
    virtual bool CloseRange(const G3DVector& local) const;
    // The avoidance manoeuvre: 0 while evading (the state's step is skipped).
    virtual int Evade(ZVScene* scene);
    bool TryFireMissile(ZVScene* scene, int64_t distance);
    // A rocket of the template at the next side's launch point, updated once at once.
    void LaunchMissile(ZVScene* scene, ZVObject* target, const char* templateName, int32_t lock);
    // The 64-bit distance to the target (0 without one).
    int64_t DistanceToTarget() const;

    // The AI steps.
    virtual void Retarget(ZVScene* scene);
    virtual void AiAttack(ZVScene* scene);
    virtual void AiToAttack(ZVScene* scene);
    virtual void AiGoAway(ZVScene* scene);
    virtual void AiCruise(ZVScene* scene);
    virtual void AiIntercept(ZVScene* scene);
    virtual void AiFlyToTarget(ZVScene* scene);
    virtual int AiToHyperspace(ZVScene* scene);
    virtual int AiFromHyperspace(ZVScene* scene);

    G3DVector SteerDir{0, 0, 0};            // wanted direction, unit vector in world space
    ZVHandle<ZVObject> pTarget;             // null once gone
    ZVHandle<ZVObject> pLastAttacker;       // null once gone
    int32_t NotEvading = 1;
    int32_t FlashTrigger = 0;
    int32_t LockState = ZVLOCK_SEARCHING;
    int32_t LockCounter = 0;
    int32_t UnlockCounter = 0;
    int32_t FlashLevel = 0;
    int32_t NextAIState = -1;
    int32_t MissileSide = 1;                // non-zero: the next launch leaves on the right
    int32_t AttackDist = 0;                 // 16.16
    std::wstring LaserSound;                // empty: none
    char MissileName[64] = {};
    int32_t MissileNum = 0;
    int32_t UseMissile = 0;
    int32_t TimerDamage = 0;
    int32_t RetargetTimer = 0;
    int32_t AIStatus = ZVAI_INTERCEPT;
    int32_t AIFlags = 0;
    int32_t AIFrame = 0;
    int32_t MissileCooldown = 0;
    int32_t DodgeCounter = 0;
    G3DVector AvoidDir{0, 0, 0};
    G3DPosition Waypoint{-1, -1, -1};       // unset while all three are -1
    G3DVector JumpDir{0, 0, 0x10000};
    std::unique_ptr<ZVBitmap> pShieldHit;   // the shield flash, null: none
    int32_t TargetDist = 0;                 // 16.16, from the last attack-run step
    int32_t LeadValid = 0;
};
