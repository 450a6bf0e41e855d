/*
 * Adjusts the shared fighter and capital ship for the second game through each object's
 * second-game record, which may be absent.
 */
#include "game2/zvfighter.h"

#include "game2/zvobject2record.h"

namespace game2 {

ZVFighter::ZVFighter()
{
    if (ZVObjectRecord2* r = Record2(*this))
        r->bScaleByDifficulty = 1;
}

bool ZVFighter::MayFire() const
{
    const ZVObjectRecord2* r = Record2(*this);
    // Without a record, the fighter may always fire.
    return !r || r->CanUseWeapons != 0;
}

int ZVFighter::OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    return FighterEvent(*this, scene, type, a, b, other);
}

int ZVFighter::FighterEvent(::ZVFighter& ship, G3DScene* scene, int type, int a, int b, G3DObject* other)
{
    // The qualified call runs the shared handler directly, so the override that calls this does
    // not recurse into itself.
    const int result = ship.::ZVFighter::OnEvent(scene, type, a, b, other);
    // Only a collision that left a living ship at hull 0 or below counts, and the short explosion
    // is chosen then.
    if (ship.IsDying == 0 && type == ZVEVENT_COLLISION && ship.Hull <= 0) {
        ship.IsLongExplosion = 0;
        const auto* rammer = dynamic_cast<const ZVObject*>(other);
        const ZVObjectRecord2* theirs = rammer ? Record2(*rammer) : nullptr;
        if (ZVObjectRecord2* mine = Record2(ship); mine && theirs && theirs->bIsPlayer)
            mine->PlayerKillMe = 1;
    }
    return result;
}

ZVCapitalShip::ZVCapitalShip()
{
    if (ZVObjectRecord2* r = Record2(*this)) {
        r->RotationRate[0] = r->RotationRate[1] = r->RotationRate[2] = 0;
        r->bRamProof = 1;
        r->bScaleByDifficulty = 1;
    }
}

int ZVCapitalShip::Update(G3DScene* scene, G3DCamera* camera)
{
    // The extra turn runs before the shared update, and never once the ship is dying.
    if (IsDying == 0)
        Rules().BeforeInertiaMove(*this);
    return ::ZVCapitalShip::Update(scene, camera);
}

}  // namespace game2
