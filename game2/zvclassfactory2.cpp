/*
 * Finds the maker for a class name in a fixed table of name and maker pairs and returns the new
 * object, or null. Only the player's maker uses the scene.
 */
#include "game2/zvclassfactory2.h"

#include <cstring>

#include "game2/zvfighter.h"
#include "game2/zvobject2record.h"
#include "game2/zvplayer.h"
#include "game2/zvrocket.h"
#include "objects/zvasteroid.h"
#include "objects/zvmine.h"
#include "objects/zvpickup.h"

namespace game2 {

namespace {

template <class T>
ZVObject* Make(::ZVScene*)
{
    return new T;
}

ZVObject* MakeAsteroid(::ZVScene*)
{
    auto* asteroid = new ZVAsteroid;
    // Record2 may yield null; the asteroid is then returned without the no-kill-credit mark.
    if (ZVObjectRecord2* r = Record2(*asteroid))
        r->bNoKillCredit = 1;
    return asteroid;
}

ZVObject* MakePlayer(::ZVScene* scene)
{
    return new ZVPlayer(scene);
}

struct ClassRow {
    const char* name;
    ZVObject* (*make)(::ZVScene*);
};

constexpr ClassRow kClasses[] = {
    {"ZVAsteroid", MakeAsteroid},   {"ZVFighter", Make<ZVFighter>},         {"ZVRocket", Make<ZVRocket>},
    {"ZVPlayer", MakePlayer},       {"ZVHeal", Make<ZVHeal>},               {"ZVCapitalShip", Make<ZVCapitalShip>},
    {"ZVMine", Make<ZVMine>},       {"ZVNULL", Make<ZVNULL>},
};

}  // namespace

ZVObject* ZvCreateGame2Object(const char* className, ::ZVScene* scene)
{
    if (!className)
        return nullptr;
    // Linear search with exact, case-sensitive comparison; the first matching row makes the
    // object.
    for (const ClassRow& row : kClasses)
        if (std::strcmp(row.name, className) == 0)
            return row.make(scene);
    return nullptr;
}

}  // namespace game2
