// The missiles route: the Hornet's second missile bay chosen in the dock, the seeker
// bay selected with key 2, a lock on a scout with Return, seekers fired with key 1
// until the scout is destroyed by their hits alone, then the rocket bay's unguided shot.
#include "tools/game1probe/flightitems.h"

#include "campaign/mission/zvmissionstate.h"
#include "game1/cvlayer_hud.h"
#include "game1/zvbattle.h"
#include "game1/zvdock.h"
#include "game1/zvgame.h"
#include "objects/zvlaser.h"
#include "objects/zvplayer.h"
#include "objects/zvrocket.h"
#include "objects/zvscene.h"

#include <cstring>
#include <string>

namespace g1probe {

namespace {

constexpr int kMission = 1;      // "Salt Run": two scouts ahead, a third later
constexpr int kRocketBay = 2;    // the mission's second unit
constexpr int kSeekerBay = 3;    // the Hornet's second missile bay holds the mission's third unit
constexpr int kMostMissiles = 6;  // the Hornet's seekers
// In Distance's units; the lock wait and the aiming wait both require the scout to be closer than
// this.
constexpr double kFiringRange = 70;

ZVHandle<ZVObject> gTarget;   // the scout the seekers are locked on
// Refreshed by missiles_fired on each launch; the end-of-seeker wait polls it.
ZVHandle<ZVObject> gMissile;  // the last seeker fired, while it flies
int gLifeAtLaunch = 0;        // the target's shield + hull when the last seeker left
int gAmmoAtLaunch = 0;
int gMissilePower = 0;        // the last seeker's explosion power
// gFired counts launches. gHits and gMissed split them by whether the target lost exactly the
// seeker's power, and gMissileDamage sums the points lost to hits.
int gFired = 0, gHits = 0, gMissed = 0, gMissileDamage = 0;
int gFirstLife = 0;           // the target's shield + hull when it was locked first
// Set by MissilesWatch; the kill check requires it to stay false, so any player bolt fails the
// route.
bool gPlayerBolts = false;    // a laser bolt of the player's was ever in the flight

int Life(const ZVObject* o) { return o->Shield + o->Hull; }

const ZVWeaponInfo* Seeker()
{
    const ZVPlayer* ship = Player();
    // The bay handle is tested before get(), so a missing seeker bay yields null, and callers test
    // that before reading it.
    return ship && ship->Bays[kSeekerBay] ? ship->Bays[kSeekerBay].get() : nullptr;
}

const CVLAYER_HUD* Hud() { return Battle() ? Battle()->pHud : nullptr; }

// -1 stands for a missing sprite, so a phase comparison fails when the HUD lacks it.
int Phase(const CVSPRITE* sprite) { return sprite ? sprite->Phase : -1; }

// The player's missile in flight: the newest rocket the ship launched.
ZVRocket* LaunchedSeeker()
{
    // Returns the first player-owned rocket along the object list. The salvo waits for each
    // seeker's end before launching another.
    for (ZVObject* o = Scene()->pObjects; o; o = static_cast<ZVObject*>(o->pNext))
        if (auto* rocket = dynamic_cast<ZVRocket*>(o); rocket && rocket->pOwner.Get() == Player()) return rocket;
    return nullptr;
}

bool TargetDown()
{
    const ZVObject* target = gTarget.Get();
    // A target counts as down when its handle is empty, it is dying, or its hull is at or below
    // zero; the salvo's loop and waits stop on it.
    return !target || target->IsDying || target->Hull <= 0;
}

}  // namespace

// Runs at every wait of this route and only records whether a player laser bolt ever existed.
void MissilesWatch()
{
    const ZVScene* scene = Scene();
    if (!scene) return;
    for (const G3DObject* o = scene->pFirst; o; o = o->pNext)
        if (const auto* bolt = dynamic_cast<const ZVLaser*>(o); bolt && bolt->Shooter.Get() == Player())
            gPlayerBolts = true;
}

std::vector<Step> MissilesRoute()
{
    // Built before the route and handed to IntoMission as its third argument; it reads the dock's
    // and the mission's state, not the flight's.
    const Step panel = FlightCheck(
        "missiles_dock",
        [](std::string& found) {
            const ZVShipSelect* dock = Dock();
            const ZVMissionState* mission = Game() ? Game()->pMissionState : nullptr;
            if (!dock || !mission) return false;
            // Slot 2 is the third slot. The chosen index is bounds-checked against the mission's
            // weapons, so a negative or too-large index shows as "none" and fails.
            const int chosen = dock->ChosenWeapons[2];
            const ZVWeaponInfo* weapon =
                chosen >= 0 && chosen < static_cast<int>(mission->Weapons.size()) ? mission->Weapons[chosen].get() : nullptr;
            found = "ship " + std::to_string(dock->SelectedShip) + ", slot " + std::to_string(dock->CurrentSlot) +
                    ", unit " + (weapon ? weapon->Name : "none") + ", ammunition " +
                    std::to_string(weapon ? weapon->Ammo : -1);
            // Requires the Hornet (ship 1) with slot 2 current, the seeker holding kMostMissiles,
            // and the dock's ammunition display present.
            return dock->SelectedShip == 1 && dock->CurrentSlot == 2 && weapon &&
                   std::strcmp(weapon->Name, "seeker") == 0 && weapon->Ammo == kMostMissiles && dock->pAmmo;
        },
        "the Hornet's third slot (its second missile bay) offers the seeker with six missiles");
    std::vector<Step> route = IntoMission(kMission, true, panel);
    const std::vector<Step> choose = {
        FlightCheck("missiles_bays",
            [](std::string& found) {
                const ZVPlayer* ship = Player();
                if (!ship) return false;
                // Lists all four bays; only missile bays get their ammunition appended.
                for (int i = 0; i < 4; ++i)
                    found += std::string(i ? ", " : "") + (ship->Bays[i] ? ship->Bays[i]->Name : "empty") +
                             (ship->Bays[i] && ship->Bays[i]->Kind == ZVWEAPON_MISSILE
                                  ? " " + std::to_string(ship->Bays[i]->Ammo) : "");
                const ZVWeaponInfo* rocket = ship->Bays[2].get();
                // The flight must start on bay 0, with twelve rockets in bay 2 and six seekers in
                // bay 3.
                return ship->CurrentBay == 0 && rocket && std::strcmp(rocket->Name, "rocket") == 0 &&
                       rocket->Ammo == 12 && Seeker() && std::strcmp(Seeker()->Name, "seeker") == 0 &&
                       Seeker()->Ammo == kMostMissiles;
            },
            "the flight starts on the laser; bay 2 holds twelve rockets, bay 3 six seekers"),
        {Do::Key, kWeaponKey},
        {Do::Wait, 100},
        {Do::Key, kWeaponKey},
        {Do::Wait, 100},
        {Do::Key, kWeaponKey},
        {Do::Wait, 300},
        FlightCheck("missiles_seeker",
            [](std::string& found) {
                const ZVPlayer* ship = Player();
                const CVLAYER_HUD* hud = Hud();
                if (!ship || !hud || !Seeker()) return false;
                found = "bay " + std::to_string(ship->CurrentBay) + ", icon phase " +
                        std::to_string(Phase(hud->pWeaponIcon)) + ", sight phase " +
                        std::to_string(Phase(hud->pCrosshair)) + ", ammunition shown " +
                        (hud->pAmmoText ? "yes" : "no");
                // The three key presses from bay 0 step through bays 1 and 2 to bay 3, which must
                // now be current with its icon, sight and ammunition text shown.
                return ship->CurrentBay == kSeekerBay && Phase(hud->pWeaponIcon) == Seeker()->IconPhase &&
                       Phase(hud->pCrosshair) == Seeker()->HudPhase && hud->pAmmoText;
            },
            "key 2 pressed three times selects the seeker bay: its icon, its sight and its ammunition"),
        dmtools::ProbeAct(Do::Call, "the pilot aims at the nearest scout", [] {
            // The aim follows gTarget once Return has set it, the nearest enemy before that;
            // TurnTowardAim applies it at every wait.
            AimAt = [] { return gTarget.Get() ? gTarget.Get() : NearestEnemy(); };
            return true;
        }),
        WithinOr("a scout ahead within firing range", 40000,
            [] {
                // Only tests the nearest enemy and stores nothing; the target is taken from the
                // ship after Return is pressed.
                ZVObject* enemy = NearestEnemy();
                return enemy && Distance(Player(), enemy) < kFiringRange && Player()->InLockCone(enemy);
            }),
        {Do::Key, kLockKey},
        {Do::Wait, 100},
        dmtools::ProbeAct(Do::Call, "Return took the scout ahead as the target", [] {
            ZVObject* target = Player() ? Player()->pTarget.Get() : nullptr;
            gTarget = target;
            // A missing target, or one outside the player's enemy group, fails the step; gTarget
            // is set either way.
            if (!target || std::strcmp(target->Group, Player()->EnemyGroup) != 0) return false;
            gFirstLife = Life(target);
            std::printf("missiles: target %s, %.1f units away, shield + hull %d\n", target->Name,
                        Distance(Player(), target), gFirstLife);
            return true;
        }),
    };
    route.insert(route.end(), choose.begin(), choose.end());
    // Index of the salvo's first step, the lock wait; GoBackTo(again) replays the salvo from
    // there.
    const size_t again = route.size();
    const std::vector<Step> salvo = {
        WithinOr("the lock on the scout within range", 30000,
            [] {
                const ZVObject* target = gTarget.Get();
                // TargetDown is tested first, so Distance is reached only with a live target.
                return TargetDown() ||
                       (Player()->LockState == ZVLOCK_LOCKED && Distance(Player(), target) < kFiringRange);
            }),
        FlightCheck("missiles_lock",
            [](std::string& found) {
                const ZVPlayer* ship = Player();
                const CVLAYER_HUD* hud = Hud();
                if (!ship || !hud || !Seeker()) return false;
                found = "lock state " + std::to_string(ship->LockState) + ", sight phase " +
                        std::to_string(Phase(hud->pCrosshair)) + ", target " +
                        (ship->pTarget.Get() ? ship->pTarget.Get()->Name : "none");
                // A lock shows as the bay's HudPhaseLocked crosshair phase, which must differ from
                // the plain sight phase checked earlier.
                return ship->LockState == ZVLOCK_LOCKED && Phase(hud->pCrosshair) == Seeker()->HudPhaseLocked &&
                       ship->pTarget.Get() == gTarget.Get();
            },
            "the lock is on the scout and the sight shows it"),
        dmtools::ProbeAct(Do::Call, "the shield and hull of the scout before the launch", [] {
            if (!gTarget.Get() || !Seeker()) return false;
            // Snapshots the target's life and the bay's ammunition before firing; the ammunition
            // wait and the hit accounting compare against them.
            gLifeAtLaunch = Life(gTarget.Get());
            gAmmoAtLaunch = Seeker()->Ammo;
            return true;
        }),
        HoldKey(kFireKey, "fire held"),
        WithinOr("a seeker away", 5000, [] { return Seeker() && Seeker()->Ammo < gAmmoAtLaunch; }),
        LetGoKey(kFireKey, "fire let go"),
        {Do::Wait, 40},
        FlightCheck("missiles_fired",
            [](std::string& found) {
                // Runs once per launch, so ++gFired counts seekers. It also takes the rocket's
                // handle and power, even when the check itself fails.
                ZVRocket* seeker = LaunchedSeeker();
                gMissile = seeker;
                ++gFired;
                gMissilePower = seeker ? seeker->ExplosionPower : 0;
                const ZVPlayer* ship = Player();
                found = std::string("seeker ") + (seeker ? "flying" : "none") + ", homing " +
                        std::to_string(seeker ? seeker->Homing : -1) + ", ammunition " +
                        std::to_string(Seeker() ? Seeker()->Ammo : -1) + ", shown " +
                        (ship && ship->MissileFired == 0 ? "yes" : "no");
                // The HUD shows the ammunition when MissileFired is 0; the bay must hold exactly
                // one seeker fewer than before the launch.
                return seeker && seeker->Homing == 1 && seeker->pTarget.Get() == gTarget.Get() && Seeker() &&
                       Seeker()->Ammo == gAmmoAtLaunch - 1 && ship->MissileFired == 0;
            },
            "a homing seeker flies at the locked scout and the HUD shows one missile less"),
        // It explodes where it hit, or at the end of its time.
        WithinOr("the seeker's end", 10000, [] { return !gMissile.Get() || gMissile.Get()->IsDying; }),
        dmtools::ProbeAct(Do::Call, "the seeker's hit counted", [] {
            const ZVObject* target = gTarget.Get();
            // For example, with life 60 at launch and power 20: life 40 afterwards gives lost 20,
            // a hit; life 45 gives 15, a miss. A target whose handle has emptied always counts as
            // a miss.
            const int lost = target ? gLifeAtLaunch - Life(target) : gLifeAtLaunch;
            if (target && lost == gMissilePower) {
                ++gHits;
                gMissileDamage += lost;
            } else {
                ++gMissed;
            }
            std::printf("missiles: seeker %d %s: the scout lost %d (%s)\n", gFired,
                        target && lost == gMissilePower ? "hit" : "missed", lost,
                        TargetDown() ? "destroyed" : "flying on");
            // Always true, so a miss is only counted and never stops the route.
            return true;
        }),
        dmtools::ProbeAct(Do::Call, "another seeker while the scout flies", [again] {
            // Jumps back to the lock wait while the scout is up and fewer than six seekers have
            // been fired. Once the scout is down or the sixth has been fired, the route moves on
            // to the kill check.
            if (!TargetDown() && gFired < kMostMissiles) gRunner.GoBackTo(again);
            return true;
        }),
    };
    route.insert(route.end(), salvo.begin(), salvo.end());
    route.push_back(FlightCheck("missiles_kill",
        [](std::string& found) {
            const ZVObject* target = gTarget.Get();
            found = std::to_string(gFired) + " fired, " + std::to_string(gHits) + " hit, " + std::to_string(gMissed) +
                    " missed; the scout lost " + std::to_string(gMissileDamage) + " of " + std::to_string(gFirstLife) +
                    " to seekers, " + (TargetDown() ? "destroyed" : "flying") + "; player's laser bolts " +
                    (gPlayerBolts ? "yes" : "none");
            // For example, first life 60 and three hits of 20: damage 60 ≥ 60 passes. When the
            // target still exists, the life it lost must equal the seeker damage exactly, so any
            // loss from another source fails.
            return TargetDown() && gHits > 0 && (!target || gFirstLife - Life(target) == gMissileDamage) &&
                   gMissileDamage >= gFirstLife && !gPlayerBolts;
        },
        "the scout is destroyed, every point it lost taken by a seeker's hit, no laser fired"));
    // The rocket bay needs no lock: key 2 three times more (bays 0, 1, 2) and one shot.
    const std::vector<Step> rocket = {
        {Do::Key, kWeaponKey},
        {Do::Wait, 100},
        {Do::Key, kWeaponKey},
        {Do::Wait, 100},
        {Do::Key, kWeaponKey},
        {Do::Wait, 300},
        dmtools::ProbeAct(Do::Call, "the rocket bay", [] {
            // CurrentWeapon reads the active bay, so this tests that the three presses from bay 3
            // wrapped round to the rocket bay.
            const ZVWeaponInfo* bay = Player()->CurrentWeapon();
            gAmmoAtLaunch = bay ? bay->Ammo : 0;
            return Player()->CurrentBay == kRocketBay && bay && std::strcmp(bay->Name, "rocket") == 0;
        }),
        HoldKey(kFireKey, "fire held"),
        WithinOr("a rocket away", 5000, [] { return Player()->Bays[kRocketBay]->Ammo < gAmmoAtLaunch; }),
        LetGoKey(kFireKey, "fire let go"),
        {Do::Wait, 40},
        FlightCheck("missiles_rocket",
            [](std::string& found) {
                // The same search as for seekers; this check expects it to find the unguided
                // rocket (Homing 0).
                const ZVRocket* rocket = LaunchedSeeker();
                const CVLAYER_HUD* hud = Hud();
                const ZVWeaponInfo* bay = Player()->Bays[kRocketBay].get();
                found = std::string("rocket ") + (rocket ? "flying" : "none") + ", homing " +
                        std::to_string(rocket ? rocket->Homing : -1) + ", ammunition " + std::to_string(bay->Ammo) +
                        ", icon phase " + std::to_string(Phase(hud ? hud->pWeaponIcon : nullptr)) + ", sight phase " +
                        std::to_string(Phase(hud ? hud->pCrosshair : nullptr));
                // Passes with Homing 0, one rocket fewer, and the HUD showing the rocket bay's
                // icon and sight phases, which need no lock.
                return rocket && rocket->Homing == 0 && bay->Ammo == gAmmoAtLaunch - 1 && hud &&
                       Phase(hud->pWeaponIcon) == bay->IconPhase && Phase(hud->pCrosshair) == bay->HudPhase;
            },
            "the rocket bay fires without a lock: an unguided rocket, one less on the HUD"),
    };
    // The rocket steps follow the kill check, and AbortAndQuit's steps close the route.
    route.insert(route.end(), rocket.begin(), rocket.end());
    const std::vector<Step> out = AbortAndQuit();
    route.insert(route.end(), out.begin(), out.end());
    return route;
}

}  // namespace g1probe
