// The pick-up route: the first mission's heal orb flown into with a shield that a hit
// has worn down, and the shield mended.
#include "tools/game1probe/flightitems.h"

#include "game1/cvlayer_hud.h"
#include "game1/zvbattle.h"
#include "objects/zvpickup.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

#include <algorithm>
#include <string>

namespace g1probe {

namespace {

constexpr int kMission = 0;  // "Cold Start": the heal orb lies ahead of the arrival
constexpr const char* kOrbName = "Heal orb";

ZVHandle<ZVObject> gOrb;
int gHeal = 0;            // the orb's HealShield
int gShieldSeen = 0;      // the ship's shield at the last wait with the orb still there
int gShieldBefore = 0;    // ... and when the orb was taken
int gShieldPhaseHit = 0;  // the HUD's shield bar after the hit
bool gTaken = false;      // the orb is gone

int ShieldPhase()
{
    const CVLAYER_HUD* hud = Battle() ? Battle()->pHud : nullptr;
    return hud && hud->pShield ? hud->pShield->Phase : -1;
}

}  // namespace

void PickupWatch()
{
    const ZVPlayer* ship = Player();
    if (!ship || gTaken) return;
    if (gOrb.Get()) {
        gShieldSeen = ship->Shield;
    } else if (gHeal > 0) {
        gTaken = true;
        gShieldBefore = gShieldSeen;
    }
}

std::vector<Step> PickupRoute()
{
    std::vector<Step> route = IntoMission(kMission, false);
    const std::vector<Step> steps = {
        dmtools::ProbeAct(Do::Call, "the heal orb found", [] {
            auto* orb = dynamic_cast<ZVHeal*>(Scene()->FindObject(kOrbName));
            gOrb = orb;
            gHeal = orb ? orb->HealShield : 0;
            std::printf("pickup: %s %.1f units ahead, heals %d\n", kOrbName, orb ? Distance(Player(), orb) : -1.0,
                        gHeal);
            return orb && gHeal > 0;
        }),
        // What the raiders' bolts would do, at once: a hit takes 60 percent of the shield.
        dmtools::ProbeAct(Do::Call, "a hit wears the shield down", [] {
            ZVPlayer* ship = Player();
            ship->OnEvent(Scene(), ZVEVENT_HIT, ship->MaxShield * 3 / 5, ZVDAMAGE_HULL, nullptr);
            return ship->Shield < ship->MaxShield;
        }),
        {Do::Wait, 200},
        FlightCheck("pickup_hit",
            [](std::string& found) {
                const ZVPlayer* ship = Player();
                gShieldPhaseHit = ShieldPhase();
                found = "shield " + std::to_string(ship->Shield) + " of " + std::to_string(ship->MaxShield) +
                        ", shield bar phase " + std::to_string(gShieldPhaseHit);
                return ship->Shield < ship->MaxShield && gShieldPhaseHit >= 0;
            },
            "the shield is down and the HUD's shield bar shows it"),
        dmtools::ProbeAct(Do::Call, "the pilot aims at the orb", [] {
            AimAt = [] { return gOrb.Get(); };
            return true;
        }),
        {Do::Wait, 300},
        HoldKey(kFasterKey, "accelerate held"),
        WithinOr("full speed", 5000, [] { return Player()->Speed >= Player()->MaxSpeed; }),
        LetGoKey(kFasterKey, "accelerate let go"),
        WithinOr("the orb flown into", 20000, [] { return gTaken; }),
        {Do::Wait, 200},
        FlightCheck("pickup_mended",
            [](std::string& found) {
                const ZVPlayer* ship = Player();
                const int expected = std::min(gShieldBefore + gHeal, ship->MaxShield);
                found = "shield " + std::to_string(gShieldBefore) + " before, " + std::to_string(ship->Shield) +
                        " after (expected " + std::to_string(expected) + "), shield bar phase " +
                        std::to_string(gShieldPhaseHit) + " -> " + std::to_string(ShieldPhase()) + ", orb " +
                        (gOrb.Get() ? "still there" : "gone");
                return gTaken && !gOrb.Get() && ship->Shield == expected && ShieldPhase() > gShieldPhaseHit;
            },
            "the orb left the flight and the shield grew by its HealShield (at most to full), the bar with it"),
    };
    route.insert(route.end(), steps.begin(), steps.end());
    const std::vector<Step> out = AbortAndQuit();
    route.insert(route.end(), out.begin(), out.end());
    return route;
}

}  // namespace g1probe
