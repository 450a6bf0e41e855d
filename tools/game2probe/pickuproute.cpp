/*
 * Builds the pick-up route: the wait for the menu, the campaign-launch steps for mission 1, then
 * steps that find the heal orb, fly at it, check the frame before the pickup, fly into it and
 * check the shield and the HUD glow after it. All the step lambdas share one PickupRecord through
 * a shared pointer, because each step runs later and separately. The record carries values from
 * step to step: the orb's HealShield, the shield in the last frame before the pickup, and the glow
 * at the first check. The steps must run in the order built, since each later check reads what an
 * earlier step stored.
 */
#include "tools/game2probe/pickuproute.h"

#include "game2/cvlayer_hud.h"
#include "game2/zvbattle.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "objects/zvpickup.h"
#include "tools/game2probe/flightsteps.h"

#include <cstdio>
#include <memory>

namespace dmtools {

namespace {

constexpr const char* kOrbName = "Heal orb";  // the first mission's orb
// The shield is worn down this near the orb, so that its own recharge has no time
// to fill it before the orb does.
constexpr double kWearDistance = 15.0;

// worn latches the one-time wear so later frames near the orb do not cut the shield again;
// healShield is filled by the first step and read by the after-pickup check.
struct PickupRecord {
    int32_t healShield = 0;
    int32_t shieldBefore = -1;  // the shield in the last frame before the orb went
    int32_t shieldAfter = -1;   // in the frame it went
    uint32_t glowWorn = 0;
    bool worn = false;
};

// Answers null when there is no flight scene, no object by that name, or the object is not a
// ZVHeal; the route reads null as the orb taken.
ZVHeal* Orb()
{
    game2::ZVScene* scene = FlightScene();
    return scene ? dynamic_cast<ZVHeal*>(scene->FindObject(kOrbName)) : nullptr;
}

// Any missing link from the battle to the HUD's shield reads as 0, so a missing glow counts as dim
// and never as brighter.
uint32_t Glow()
{
    const game2::ZVBattle* battle = FlightBattle();
    return battle && battle->pHud && battle->pHud->pShield ? battle->pHud->pShield->Alpha : 0;
}

}  // namespace

std::vector<ProbeStep> PickupRoute()
{
    auto record = std::make_shared<PickupRecord>();
    std::vector<ProbeStep> route = {{ProbeDo::Until, 0, 0, "MENUSCREEN"}};
    for (ProbeStep& step : LaunchCampaignMission(1)) route.push_back(std::move(step));
    // Shared by both FlyUntil steps: full speed, steered at the orb. On the first frame closer
    // than kWearDistance the shield drops to a quarter (MaxShield 200 gives 50). shieldBefore is
    // written after that, on every call, so the last call before the orb vanishes holds the
    // pre-pickup shield.
    const auto flyToOrb = [record](game2::ZVPlayer& ship) {
        ship.Keys = game2::ZVKEY2_FASTER;
        if (ZVHeal* orb = Orb()) {
            const double distance = SteerToward(ship, *orb, 0.3);
            if (!record->worn && distance < kWearDistance) {
                ship.Shield = ship.MaxShield / 4;
                record->worn = true;
            }
        }
        record->shieldBefore = ship.Shield;
    };
    const std::vector<ProbeStep> rest = {
        ProbeAct(ProbeDo::Call, "the heal orb in the scene",
                 [record] {
                     const ZVHeal* orb = Orb();
                     // Fails when the orb is missing, already taken or heals nothing; without a
                     // positive HealShield the later growth check would prove nothing.
                     if (!orb || orb->Taken || orb->HealShield <= 0) return false;
                     record->healShield = orb->HealShield;
                     std::printf("heal orb: HealShield %d\n", orb->HealShield);
                     return true;
                 }),
        FlyUntil("closing on the orb, the shield worn down near it", flyToOrb, [record] { return record->worn; },
                 false, 1200),
        {ProbeDo::Wait, 60},
        ProbeCheck("pickup_orb",
                   [record] {
                       const game2::ZVPlayer* ship = FlightShip();
                       const ZVHeal* orb = Orb();
                       // Kept for pickup_mended, which needs the dim value to compare against.
                       record->glowWorn = Glow();
                       // A nose cosine above 0.9 puts the orb within about 26 degrees of straight
                       // ahead. The shield must sit below half and the glow below 16.
                       return ship && orb && !orb->Taken && NoseCosine(*ship, *orb) > 0.9 &&
                              ship->Shield < ship->MaxShield / 2 && record->glowWorn < 16;
                   },
                   "the orb ahead, the shield glow dim"),
        FlyUntil("into the orb", flyToOrb, [] { return !Orb(); }, false, 600),
        ProbeAct(ProbeDo::Call, "the orb taken, the shield grown by its HealShield",
                 [record] {
                     const game2::ZVPlayer* ship = FlightShip();
                     if (!ship || Orb()) return false;
                     record->shieldAfter = ship->Shield;
                     std::printf("the orb taken: shield %d -> %d of %d\n", record->shieldBefore, ship->Shield,
                                 ship->MaxShield);
                     // Capped at MaxShield: before 50, heal 80 and max 100 give expected 100. The
                     // >= test lets the ship's own recharge in that frame add more.
                     const int32_t expected = std::min(record->shieldBefore + record->healShield, ship->MaxShield);
                     return ship->Shield >= expected;
                 }),
        {ProbeDo::Wait, 100},
        ProbeCheck("pickup_mended",
                   [record] {
                       std::printf("shield glow: %u -> %u\n", record->glowWorn, Glow());
                       // Passes only if the glow rose above the value read at pickup_orb and the
                       // orb is still gone.
                       return !Orb() && Glow() > record->glowWorn;
                   },
                   "the orb gone, the shield glow brighter"),
    };
    for (const ProbeStep& step : rest) route.push_back(step);
    return route;
}

}  // namespace dmtools
