/*
 * Builds the ion laser route: the menu wait and the shared launch steps, then a fight against the
 * nearest enemy. The fight's steps share one IonRecord through a shared pointer captured by each
 * lambda, because the steps run long after IonRoute returns. The pick step stores the scout, and
 * the chase drives the player's keys every frame until the scout's System reaches 0. The stop step
 * then snapshots the scout's position and its bolts in the scene, and the final check compares the
 * scout against that snapshot.
 */
#include "tools/game2probe/ionroute.h"

#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "objects/zvhandle.h"
#include "objects/zvlaser.h"
#include "objects/zvobject.h"
#include "tools/game2probe/flightsteps.h"

#include <cstdio>
#include <memory>

namespace dmtools {

namespace {

// The pilot fires when the scout is this close and this near the nose, and holds
// back this far from it.
constexpr double kFireRange = 40.0, kFireCone = 0.985, kHoldOff = 15.0;

// The hangar's second ship carries the ion laser.
constexpr int kIonShip = 1;

// State carried between the steps; it lives as long as any step lambda still holds the shared
// pointer.
struct IonRecord {
    // Read through Get(). Every step handles a null result, which ends the chase and fails the
    // later checks.
    ZVHandle<ZVObject> scout;
    G3DPosition stopped{};
    int scoutBolts = 0;  // the scout's bolts in the scene when it stopped
};

// The bolts in the scene that the object fired.
int BoltsOf(const ZVObject* shooter)
{
    int n = 0;
    const game2::ZVScene* scene = FlightScene();
    // Walks the scene's object list from pFirst and counts only ZVLaser objects whose Shooter is
    // this object; with no scene the count is zero.
    for (const G3DObject* o = scene ? scene->pFirst : nullptr; o; o = o->pNext)
        if (const auto* laser = dynamic_cast<const ::ZVLaser*>(o); laser && laser->Shooter.Get() == shooter) ++n;
    return n;
}

}  // namespace

std::vector<ProbeStep> IonRoute()
{
    auto record = std::make_shared<IonRecord>();
    std::vector<ProbeStep> route = {{ProbeDo::Until, 0, 0, "MENUSCREEN"}};
    // The launch steps are moved in after the menu wait, flying mission 1 on the ion ship.
    for (ProbeStep& step : LaunchCampaignMission(1, kIonShip)) route.push_back(std::move(step));
    const std::vector<ProbeStep> rest = {
        ChooseWeapon("ion laser"),
        {ProbeDo::Wait, 100},
        ProbeCheck("ion_bay", [] { return CurrentWeaponName() == "ion laser" && WeaponReadoutShown(); },
                   "the ion laser's bay chosen, its picture on the weapon readout"),
        ProbeAct(ProbeDo::Call, "a scout to disable",
                 [record] {
                     const game2::ZVPlayer* ship = FlightShip();
                     ZVObject* scout = ship ? NearestEnemy(*ship) : nullptr;
                     // Stored even when null, so that the step reports failure.
                     record->scout = scout;
                     if (scout)
                         std::printf("ion laser on %s: System %d of %d, Shield %d\n", scout->Name, scout->System,
                                     scout->MaxSystem, scout->Shield);
                     return scout != nullptr;
                 }),
        FlyUntil(
            "the scout chased and hit with the ion laser until disabled",
            [record](game2::ZVPlayer& ship) {
                ZVObject* scout = record->scout.Get();
                // Keys are cleared each frame before being set, so no key from the previous frame
                // stays held.
                ship.Keys = 0;
                if (!scout) return;
                const double distance = SteerToward(ship, *scout, 0.3);
                // Throttle by distance: beyond kHoldOff the ship speeds up, inside it slows down.
                // The fire bit is added only within kFireRange when the nose cosine exceeds
                // kFireCone. At distance 30 and cosine 0.99 the keys are FASTER and FIRE; at 30
                // and 0.9 they are only FASTER.
                ship.Keys = distance > kHoldOff ? game2::ZVKEY2_FASTER : game2::ZVKEY2_SLOWER;
                if (distance < kFireRange && NoseCosine(ship, *scout) > kFireCone) ship.Keys |= game2::ZVKEY2_FIRE;
            },
            [record] {
                const ZVObject* scout = record->scout.Get();
                // A vanished scout also ends the chase, so the wait cannot hang; the next step
                // then fails on the null scout.
                return !scout || scout->System == 0;
            },
            true, 3000),
        ProbeAct(ProbeDo::Call, "the scout disabled: System 0, Speed 0, alive",
                 [record] {
                     ZVObject* scout = record->scout.Get();
                     // Releasing the keys stops the ship's fire and thrust before the snapshot is
                     // taken.
                     if (game2::ZVPlayer* ship = FlightShip()) ship->Keys = 0;
                     if (!scout) return false;
                     std::printf("%s: System %d, Speed %d, Hull %d\n", scout->Name, scout->System, scout->Speed,
                                 scout->Hull);
                     // Position and bolt count are recorded here for the check that follows the
                     // next second of flight.
                     record->stopped = scout->Pos;
                     record->scoutBolts = BoltsOf(scout);
                     return scout->System == 0 && scout->Speed == 0 && !scout->IsDying && scout->Hull > 0;
                 }),
        FlyFor(
            "a second, the ship slowing, its nose on the scout",
            [record](game2::ZVPlayer& ship) {
                // FIRE is not set, so the player holds its fire while the scout is watched.
                ship.Keys = game2::ZVKEY2_SLOWER;
                if (ZVObject* scout = record->scout.Get()) SteerToward(ship, *scout, 0.3);
            },
            30, true),
        ProbeCheck("ion_disabled",
                   [record] {
                       const ZVObject* scout = record->scout.Get();
                       const game2::ZVPlayer* ship = FlightShip();
                       // Coordinates must be exactly equal: the scout must not have moved at all
                       // since the snapshot.
                       const bool still = scout && scout->Pos.GetX() == record->stopped.GetX() &&
                                          scout->Pos.GetY() == record->stopped.GetY() &&
                                          scout->Pos.GetZ() == record->stopped.GetZ();
                       // Bolts fired before it stopped may still fly; none is added.
                       const bool silent = scout && BoltsOf(scout) <= record->scoutBolts;
                       // A cosine above 0.9 is a wider cone than kFireCone, which is enough for
                       // the scout to count as ahead.
                       return ship && scout && scout->System == 0 && scout->Speed == 0 && still && silent &&
                              NoseCosine(*ship, *scout) > 0.9;
                   },
                   "the disabled scout ahead: standing, silent"),
    };
    // The remaining steps are copied, in order, after the launch steps.
    for (const ProbeStep& step : rest) route.push_back(step);
    return route;
}

}  // namespace dmtools
