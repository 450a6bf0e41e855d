// The second game's object rules: how the shared game objects (and game 2's own
// classes on them) behave in the second game. Events carry the attacker; a hit or
// ram by "ThePlayer" (compared by exact name) counts in the pilot's statistics and
// may be refused by PlayerCanShootMe; Invulnerable and a hidden object (RenderObject
// 0) take no damage; a ram by the player kills what is not ram-proof; collision
// damage may be set per object; template values grow with the difficulty; the
// player's bolts may be aimed at a hostile target (AimAssist); objects spin, blink
// their position lights and die on the second game's timings; the target bracket
// keeps to the second game's band; the property table knows ids 83 to 119.
//
// The counters and the difficulty come from the battle screen through ZVBattleApi
// (null: no counting, difficulty 0); the difficulty is held to 0..2. A world of
// these rules: MakeWorld2.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "g3d/g3dposition.h"
#include "g3d/g3dvector.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2record.h"
#include "objects/zvobjectrules.h"
#include "objects/zvworld.h"

class G3DObject;

namespace game2 {

// The name of the player's ship, which the damage and kill-credit rules compare with.
inline constexpr const char* ZV_PLAYER_NAME = "ThePlayer";

class ZVObject2Rules : public ZVObjectRules {
public:
    // A bolt for the spawn: shooter, muzzle, unit direction, colour, speed (16.16),
    // time to live, power and hit mode; the default makes a ZVLaser.
    using BoltMaker = std::function<G3DObject*(ZVObject& shooter, const G3DPosition& muzzle,
                                               const G3DVector& direction, uint32_t colour, int32_t speed,
                                               int32_t ttl, int32_t power, int32_t hitMode)>;

    explicit ZVObject2Rules(ZVBattleApi* battle = nullptr);

    // The battle screen the counters and the difficulty come from (null: none).
    void SetBattle(ZVBattleApi* battle) { battle_ = battle; }
    ZVBattleApi* Battle() const { return battle_; }
    // The difficulty, 0 to 2 (0 without a battle screen; other answers are held to the range).
    int32_t Difficulty() const;
    // Replaces the bolt maker (null: the default).
    void SetBoltMaker(BoltMaker maker) { boltMaker_ = std::move(maker); }

    std::unique_ptr<ZVObjectRecord> MakeRecord() const override;
    const ZVPropertyName* PropertyNames() const override;

    int OnEvent(ZVObject& object, G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    void OnHit(ZVObject& object, G3DScene* scene, int damage, int kind, const G3DVector* impact) override;
    void OnCollision(ZVObject& object, G3DScene* scene, int damage, int kind, ZVObject* other) override;
    int GetCollisionDamage(ZVObject& object, int& flag) override;

    int DyingUpdate(ZVObject& object, G3DScene* scene, G3DCamera* camera) override;
    void BeforeInertiaMove(ZVObject& object) override;
    void AfterMove(ZVObject& object) override;

    void FireLasers(ZVObject& object, G3DScene* scene, const wchar_t* sound, ZVObject* target) override;
    void DrawEngineBursts(ZVObject& object, G3DScene* scene, G3DCamera* camera) override;
    void DrawTargetBracket(ZVObject& object, G3DCamera* camera, int32_t& distance, int32_t& second,
                           int32_t lockState) override;

    void SetPropertyById(ZVObject& object, CVINIKEY& values, int id, ZVScene* scene) override;
    void GetPropertyById(ZVObject& object, CVINIKEY& out, int id, int index) override;

    // One bolt per set slot (slot 0 +x +y, 1 -x +y, 2 +x -y, 3 -x -y of the object's
    // axes scaled to 4.0 and 8.0), aimed through AimAssist where it applies.
    void SpawnLasers(ZVObject& object, G3DScene* scene, const int32_t guns[4], ZVObject* target);
    // The unit direction of one bolt from the gun: the forward axis unless the player
    // fires at a hostile target near enough and inside the cone of the difficulty;
    // then the direction that meets the target on its course.
    G3DVector AimAssist(ZVObject& object, const G3DPosition& gun, const G3DVector& forward, int32_t boltSpeed,
                        ZVObject* target) const;
    // The long death on the second game's timings: 80, 100, 130 frames, or 140, 180,
    // 220 for a ram-proof object or the player. Non-zero when the object may go.
    int UpdateLongExplosion(ZVObject& object, G3DScene* scene, G3DCamera* camera);

private:
    // The counters, when there is a battle screen.
    void Count(int32_t (ZVBattleApi::*counter)());

    ZVBattleApi* battle_;
    BoltMaker boltMaker_;
};

// A world of the second game's rules with the battle screen (may be null, set later
// through the rules).
std::unique_ptr<ZVWorld> MakeWorld2(ZVBattleApi* battle = nullptr);
// The second game's rules of a world, or null when it follows others.
ZVObject2Rules* Rules2(ZVWorld& world);

// True when the object is named exactly "ThePlayer".
bool IsNamedPlayer(const ZVObject* object);

}  // namespace game2
