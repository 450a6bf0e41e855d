/*
 * Turns a template's class name into a new object by scanning a fixed table of names and factory
 * functions in order, comparing exactly and with regard to case. The first match wins. A null or
 * unknown name gives null. Each Make<T> allocates with new, so the caller owns the result.
 */
#include "campaign/mission/zvclassfactory.h"

#include <cstring>

#include "objects/zvasteroid.h"
#include "objects/zvcapitalship.h"
#include "objects/zvfighter.h"
#include "objects/zvmine.h"
#include "objects/zvpickup.h"
#include "objects/zvplayer.h"
#include "objects/zvrocket.h"

namespace {

template <class T>
ZVObject* Make()
{
    return new T;
}

struct ClassRow {
    const char* name;
    ZVObject* (*make)();
};

constexpr ClassRow kClasses[] = {
    {"ZVAsteroid", Make<ZVAsteroid>}, {"ZVFighter", Make<ZVFighter>},         {"ZVRocket", Make<ZVRocket>},
    {"ZVPlayer", Make<ZVPlayer>},     {"ZVHeal", Make<ZVHeal>},               {"ZVCapitalShip", Make<ZVCapitalShip>},
    {"ZVMine", Make<ZVMine>},         {"ZVNULL", Make<ZVNULL>},
};

}  // namespace

ZVObject* ZvCreateGame1Object(const char* className, ZVScene*)
{
    if (!className)
        return nullptr;
    for (const ClassRow& row : kClasses)
        if (std::strcmp(row.name, className) == 0)
            return row.make();
    return nullptr;
}
