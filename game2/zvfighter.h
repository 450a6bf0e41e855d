// The second game's computer-flown ships: the fighter, whose template values grow
// with the difficulty, that fires only while it may use its weapons and whose death by
// the player's ram is the player's kill; and the capital ship, ram-proof, spinning by
// its rotation rates.
#pragma once

#include "objects/zvcapitalship.h"
#include "objects/zvfighter.h"

namespace game2 {

class ZVFighter : public ::ZVFighter {
public:
    // As the shared fighter, with its template values scaled by the difficulty.
    ZVFighter();
    // The fire step only while CanUseWeapons is non-zero.
    bool MayFire() const override;
    // The shared handling; then a collision that left the living ship without hull
    // gives the short death, and a ram by the player makes it the player's kill (no
    // statistics counter).
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // The second game's fighter handling of an event for any shared fighter (the
    // player ship runs it too): the shared handling, then the collision rule above.
    static int FighterEvent(::ZVFighter& ship, G3DScene* scene, int type, int a, int b, G3DObject* other);
};

class ZVCapitalShip : public ::ZVCapitalShip {
public:
    // As the shared capital ship, ram-proof, its rotation rates zero.
    ZVCapitalShip();
    // The shared tick, the living ship first turning by its rotation rates.
    int Update(G3DScene* scene, G3DCamera* camera) override;
};

}  // namespace game2
