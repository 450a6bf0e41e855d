/*
 * Flags each rocket's game-2 record, when one exists, as a missile.
 */
#include "game2/zvrocket.h"

#include "game2/zvobject2record.h"

namespace game2 {

ZVRocket::ZVRocket()
{
    if (ZVObjectRecord2* r = Record2(*this))
        r->bIsMissile = 1;
}

}  // namespace game2
