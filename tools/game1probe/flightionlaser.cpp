// The ion laser route: mission 2's ion laser selected with key 2 and fired at a scout
// until it is disabled; it stays where it stopped, its hull untouched, its guns silent.
#include "tools/game1probe/flightitems.h"

#include "game1/cvlayer_hud.h"
#include "game1/zvbattle.h"
#include "objects/zvlaser.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

#include <cstring>
#include <set>
#include <string>

namespace g1probe {

namespace {

constexpr int kMission = 1;        // "Salt Run": two scouts ahead
constexpr int kIonBay = 1;         // the mission's first unit
// Measured in Distance's units; the aiming wait also requires the scout to be in the lock cone.
constexpr double kFiringRange = 30;  // within the bolts' reach

// Set by the aiming wait to the first enemy within range and in the cone; until then the watch
// returns at once.
ZVHandle<ZVObject> gScout;
int gHullAtStart = 0;
int gBoltsOnScout = 0;            // the player's bolts seen hitting the scout
// Holds each hitting bolt's address, so a bolt seen at several waits is counted once.
std::set<const void*> gHitBolts;
G3DPosition gStopped{0, 0, 0};    // where the disabled scout stopped
bool gHasStopped = false;
bool gScoutFiresDisabled = false;  // a bolt of the disabled scout, fired after it stopped

const CVLAYER_HUD* Hud() { return Battle() ? Battle()->pHud : nullptr; }
// -1 stands for a missing sprite, so any phase comparison against it fails.
int Phase(const CVSPRITE* sprite) { return sprite ? sprite->Phase : -1; }

}  // namespace

void IonLaserWatch()
{
    const ZVScene* scene = Scene();
    const ZVObject* scout = gScout.Get();
    if (!scene || !scout) return;
    for (const G3DObject* o = scene->pFirst; o; o = o->pNext) {
        const auto* bolt = dynamic_cast<const ZVLaser*>(o);
        if (!bolt) continue;
        // insert(...).second is true only the first time this bolt is inserted, which keeps
        // gBoltsOnScout from counting the same hit twice.
        if (bolt->Shooter.Get() == Player() && bolt->Hit && gHitBolts.insert(bolt).second) ++gBoltsOnScout;
        // A scout's bolt lives 20 ticks: one still young after the scout stopped was fired since.
        if (bolt->Shooter.Get() == scout && scout->System == 0 && bolt->Age < 5 && gHasStopped)
            gScoutFiresDisabled = true;
    }
}

// The route is IntoMission's steps, then this item's steps, then AbortAndQuit's; FlightItemRoute
// adds the exit mark after them.
std::vector<Step> IonLaserRoute()
{
    std::vector<Step> route = IntoMission(kMission, false);
    const std::vector<Step> steps = {
        {Do::Key, kWeaponKey},
        {Do::Wait, 300},
        FlightCheck("ionlaser_bay",
            [](std::string& found) {
                const ZVPlayer* ship = Player();
                const CVLAYER_HUD* hud = Hud();
                // The bay handle is tested before get(), so a missing ion bay makes the check fail
                // instead of dereferencing null.
                const ZVWeaponInfo* ion = ship && ship->Bays[kIonBay] ? ship->Bays[kIonBay].get() : nullptr;
                if (!ion || !hud) return false;
                found = "bay " + std::to_string(ship->CurrentBay) + " " + ion->Name + ", hull damage " +
                        std::to_string(ship->IsLaserHit) + ", power " + std::to_string(ship->LaserPower) +
                        ", icon phase " + std::to_string(Phase(hud->pWeaponIcon)) + ", sight phase " +
                        std::to_string(Phase(hud->pCrosshair));
                // Passes only with the ion bay current, its name "ionlaser", a system-damaging hit
                // kind, the hull-damage flag off, the laser power equal to the bay's power, and
                // both HUD phases matching the bay.
                return ship->CurrentBay == kIonBay && std::strcmp(ion->Name, "ionlaser") == 0 &&
                       ion->HitKind == ZVHIT_SYSTEM && ship->IsLaserHit == 0 && ship->LaserPower == ion->Power &&
                       Phase(hud->pWeaponIcon) == ion->IconPhase && Phase(hud->pCrosshair) == ion->HudPhase;
            },
            "key 2 selects the ion laser: the ship's bolts damage the system; its icon and sight show"),
        dmtools::ProbeAct(Do::Call, "the pilot aims at the nearest scout", [] {
            // The aim follows the chosen scout once one is set, the nearest enemy before that;
            // FlightItemWatch calls TurnTowardAim after every watch.
            AimAt = [] { return gScout.Get() ? gScout.Get() : NearestEnemy(); };
            return true;
        }),
        WithinOr("a scout ahead within the bolts' reach", 40000,
            [] {
                // Once gScout is set, later polls keep testing that same scout rather than
                // switching to a nearer one.
                ZVObject* enemy = gScout.Get() ? gScout.Get() : NearestEnemy();
                if (!enemy || Distance(Player(), enemy) >= kFiringRange || !Player()->InLockCone(enemy)) return false;
                gScout = enemy;
                // The hull is recorded here, before any ion bolt is fired, for the untouched-hull
                // test.
                gHullAtStart = enemy->Hull;
                std::printf("ionlaser: %s %.1f units ahead: shield %d, system %d, hull %d, speed %.2f\n", enemy->Name,
                            Distance(Player(), enemy), enemy->Shield, enemy->System, enemy->Hull,
                            enemy->Speed / 65536.0);
                return true;
            }),
        HoldKey(kFireKey, "fire held"),
        WithinOr("the scout disabled", 30000, [] { return !gScout.Get() || gScout.Get()->System == 0; }),
        LetGoKey(kFireKey, "fire let go"),
        dmtools::ProbeAct(Do::Call, "where the scout stopped", [] {
            // Records where the scout stopped for the stand-still test. It sets gHasStopped so the
            // watch starts flagging young scout bolts, and clears AimAt so the ship stops turning
            // after it.
            if (!gScout.Get()) return false;
            gStopped = gScout.Get()->Pos;
            gHasStopped = true;
            AimAt = nullptr;
            return true;
        }),
        {Do::Wait, 1500},
        FlightCheck("ionlaser_disabled",
            [](std::string& found) {
                const ZVObject* scout = gScout.Get();
                const CVLAYER_HUD* hud = Hud();
                if (!scout || !hud) return false;
                // Exact equality of all three coordinates: any movement at all counts as moving.
                const bool still = scout->Pos.x == gStopped.x && scout->Pos.y == gStopped.y && scout->Pos.z == gStopped.z;
                found = std::string(scout->Name) + ": system " + std::to_string(scout->System) + ", speed " +
                        std::to_string(scout->Speed) + ", hull " + std::to_string(gHullAtStart) + " -> " +
                        std::to_string(scout->Hull) + ", " + (still ? "stands still" : "moves") + ", fired since " +
                        (gScoutFiresDisabled ? "yes" : "no") + ", hits " + std::to_string(gBoltsOnScout) +
                        ", the HUD's system gauge phase " + std::to_string(Phase(hud->pTSystem)) + ", target " +
                        (Player()->pTarget.Get() == scout ? "the scout" : "another");
                // All conditions must hold together; a scout that is dying, has lost hull or fired
                // after stopping fails, as does one never hit by a player bolt.
                return scout->System == 0 && scout->Speed == 0 && scout->Hull == gHullAtStart && still &&
                       !scout->IsDying && !gScoutFiresDisabled && gBoltsOnScout > 0 &&
                       Player()->pTarget.Get() == scout && Phase(hud->pTSystem) == 0;
            },
            "the ion bolts disabled the scout: system and speed 0, hull untouched, it stays and fires no more"),
    };
    // The ion-laser steps follow IntoMission's steps, and AbortAndQuit's steps close the route.
    route.insert(route.end(), steps.begin(), steps.end());
    const std::vector<Step> out = AbortAndQuit();
    route.insert(route.end(), out.begin(), out.end());
    return route;
}

}  // namespace g1probe
