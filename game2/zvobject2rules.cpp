/*
 * Ties the second game's record and rules into the shared world. Record2 finds an object's record
 * by dynamic cast, so objects under other rules give null. The rules make a ZVObjectRecord2 for
 * each object, supply the second game's property name table, and read difficulty and counters
 * through the battle screen when one is set. MakeWorld2 builds a world on these rules, and Rules2
 * recovers them from a world.
 */
#include "game2/zvobject2rules.h"

#include <algorithm>
#include <cstring>

#include "objects/zvlaser.h"
#include "objects/zvobject.h"

namespace game2 {

ZVObjectRecord2* Record2(ZVObject& object)
{
    return dynamic_cast<ZVObjectRecord2*>(object.RulesRecord());
}

const ZVObjectRecord2* Record2(const ZVObject& object)
{
    return dynamic_cast<const ZVObjectRecord2*>(object.RulesRecord());
}

bool IsNamedPlayer(const ZVObject* object)
{
    return object && std::strcmp(object->Name, ZV_PLAYER_NAME) == 0;
}

ZVObject2Rules::ZVObject2Rules(ZVBattleApi* battle) : battle_(battle) {}

int32_t ZVObject2Rules::Difficulty() const
{
    // An answer of 5 gives 2 and -1 gives 0, so the divisors and scales built on the difficulty
    // stay in 0 to 2.
    return battle_ ? std::clamp<int32_t>(battle_->GetDifficulty(), 0, 2) : 0;
}

// Calls the given counter through a pointer to member; without a battle screen nothing is counted.
void ZVObject2Rules::Count(int32_t (ZVBattleApi::*counter)())
{
    if (battle_)
        (battle_->*counter)();
}

std::unique_ptr<ZVObjectRecord> ZVObject2Rules::MakeRecord() const
{
    return std::make_unique<ZVObjectRecord2>();
}

const ZVPropertyName* ZVObject2Rules::PropertyNames() const
{
    return ZVPropertyNameTable2;
}

std::unique_ptr<ZVWorld> MakeWorld2(ZVBattleApi* battle)
{
    return std::make_unique<ZVWorld>(std::make_unique<ZVObject2Rules>(battle));
}

ZVObject2Rules* Rules2(ZVWorld& world)
{
    return dynamic_cast<ZVObject2Rules*>(&world.Rules());
}

}  // namespace game2
