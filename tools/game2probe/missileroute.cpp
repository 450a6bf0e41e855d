/*
 * Builds the missile route from the menu wait, the first campaign mission's launch steps, and the
 * missile steps: auto-fire off, the seeker bay chosen, a lock taken, and seekers fired until a
 * missile kill is booked. Hunt is the callback for both flights. It taps the HUD's target control
 * until a hostile is held, steers at the target and, in the second flight, adds the fire key. A
 * MissileRecord shared through a shared_ptr carries the tap timing and the counts read at the bay
 * check. The kill check compares against those counts.
 */
#include "tools/game2probe/missileroute.h"

#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_hud.h"
#include "game2/zvbattle.h"
#include "game2/zvbattleapi.h"
#include "game2/zvgame.h"
#include "game2/zvobject2record.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "objects/zvrocket.h"
#include "objects/zvweaponinfo.h"
#include "tools/game2probe/flightsteps.h"

#include <cstdio>
#include <memory>

namespace dmtools {

namespace {

// The weapon name passed to ChooseWeapon and compared with CurrentWeaponName in the checks.
constexpr const char* kSeeker = "Missile_Seeker";
// Frames between the target taps while the ship has no target.
constexpr int kTargetTapGap = 10;

struct MissileRecord {
    int ammoBefore = 0;
    int lasersKilledBefore = 0;
    // Starting at -100 means any FrameCount of -90 or more is already kTargetTapGap frames past
    // it, so the first frame without a target taps at once.
    int64_t lastTap = -100;
    int launches = 0;  // fire presses that launched
};

game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

// The seekers the ship launched still in the scene.
int OwnMissiles(const game2::ZVPlayer& ship)
{
    // Walks the scene's object list and counts the rockets owned by this ship. dynamic_cast gives
    // null for objects that are not ZVRocket, and these are skipped. With no scene the count is 0.
    int n = 0;
    const game2::ZVScene* scene = FlightScene();
    for (const G3DObject* o = scene ? scene->pObjects : nullptr; o; o = o->pNext)
        if (const auto* rocket = dynamic_cast<const ::ZVRocket*>(o); rocket && rocket->pOwner.Get() == &ship) ++n;
    return n;
}

bool Hostile(const ZVObject* o)
{
    // A null object, or one without a second record, is not hostile; a hostile that is dying no
    // longer counts.
    const game2::ZVObjectRecord2* r = o ? game2::Record2(*o) : nullptr;
    return r && r->TargetType == game2::ZVTARGET_HOSTILE && !o->IsDying;
}

// The sight's phase on the HUD.
int32_t SightPhase()
{
    const game2::ZVBattle* battle = FlightBattle();
    // Returns -1 when there is no battle, HUD or sight layer to read.
    return battle && battle->pHud && battle->pHud->pCrosshatch ? battle->pHud->pCrosshatch->Phase : -1;
}

// The pilot: a hostile target picked on the HUD when there is none, the nose held on
// it, the speed kept down near it; with `fire`, the fire key pressed once the lock
// holds and no seeker of the ship flies.
void Hunt(game2::ZVPlayer& ship, MissileRecord& record, bool fire)
{
    // Cleared first so that a fire key set on the previous call is not kept; every path below sets
    // Keys again.
    ship.Keys = 0;
    ZVObject* target = ship.pTarget.Get();
    const int64_t frame = FlightScene()->FrameCount;
    if (!Hostile(target)) {
        // Spaces the taps: after a tap at frame 40, the next tap can come at frame 50 at the
        // earliest.
        if (frame - record.lastTap >= kTargetTapGap) {
            record.lastTap = frame;
            PostTouchTap(game2::ZVTOUCH_TARGET);
        }
        // Until a hostile target is held, the ship turns toward the nearest enemy with the faster
        // key.
        if (ZVObject* nearest = NearestEnemy(ship)) SteerToward(ship, *nearest, 0.3);
        ship.Keys = game2::ZVKEY2_FASTER;
        return;
    }
    const double distance = SteerToward(ship, *target, 0.3);
    // SteerToward returns the distance, which sets the speed: at 25 the faster key, at 15 the
    // slower.
    ship.Keys = distance > 20 ? game2::ZVKEY2_FASTER : game2::ZVKEY2_SLOWER;
    // Fires only when locked and none of the ship's own seekers remain in the scene, so at most
    // one seeker of the ship flies at a time.
    if (fire && ship.LockState == ZVLOCK_LOCKED && OwnMissiles(ship) == 0) ship.Keys |= game2::ZVKEY2_FIRE;
}

}  // namespace

std::vector<ProbeStep> MissileRoute()
{
    // One record for the whole route, shared by the Hunt callbacks and the checks.
    auto record = std::make_shared<MissileRecord>();
    std::vector<ProbeStep> route = {{ProbeDo::Until, 0, 0, "MENUSCREEN"}};
    // The launch steps are moved, since the temporary vector they come from is discarded after the
    // loop.
    for (ProbeStep& step : LaunchCampaignMission(1)) route.push_back(std::move(step));
    const std::vector<ProbeStep> rest = {
        TapTouchRow(game2::ZVTOUCH_AUTOFIRE, "the auto-fire switch tapped off"),
        {ProbeDo::Wait, 100},
        ProbeAct(ProbeDo::Call, "auto-fire off", [] { return FlightShip() && FlightShip()->FireToggle == 0; }),
        ChooseWeapon(kSeeker),
        {ProbeDo::Wait, 100},
        ProbeCheck("missile_bay",
                   [record] {
                       const game2::ZVPlayer* ship = FlightShip();
                       const ZVWeaponInfo* bay = ship ? ship->Bay() : nullptr;
                       if (!bay || !Pilot()) return false;
                       // The ammunition and laser kills are stored before any seeker flies, so the
                       // kill check can count the seekers spent and confirm that no laser kill was
                       // added.
                       record->ammoBefore = bay->Ammo;
                       record->lasersKilledBefore = Pilot()->MissionLaserKills;
                       std::printf("the seeker bay: %d seekers, lock needed %d\n", bay->Ammo, bay->NeedsLock);
                       // The sight must sit at the bay's HudPhase, and the bay must need a lock
                       // and hold ammunition.
                       return CurrentWeaponName() == kSeeker && WeaponReadoutShown() && bay->Ammo > 0 &&
                              bay->NeedsLock && SightPhase() == bay->HudPhase;
                   },
                   "the seeker bay chosen: its picture on the weapon readout, the sight searching"),
        FlyUntil(
            "a hostile picked and held in the nose until the lock",
            [record](game2::ZVPlayer& ship) { Hunt(ship, *record, false); },
            [] { return FlightShip() && FlightShip()->LockState == ZVLOCK_LOCKED; }, true, 3000),
        {ProbeDo::Wait, 60},
        ProbeCheck("missile_lock",
                   [] {
                       const game2::ZVPlayer* ship = FlightShip();
                       const ZVWeaponInfo* bay = ship ? ship->Bay() : nullptr;
                       // Logs only when a bay exists; the result still needs the lock, a hostile
                       // target and the locked sight phase.
                       if (bay)
                           std::printf("lock %d, target %s, sight phase %d (locked %d)\n", ship->LockState,
                                       ship->pTarget.Get() ? ship->pTarget->Name : "none", SightPhase(),
                                       bay->HudPhaseLocked);
                       return bay && ship->LockState == ZVLOCK_LOCKED && Hostile(ship->pTarget.Get()) &&
                              SightPhase() == bay->HudPhaseLocked;
                   },
                   "locked: the sight at its locked phase on a hostile target"),
        FlyUntil(
            "seekers launched at each lock until one destroys a ship",
            [record](game2::ZVPlayer& ship) { Hunt(ship, *record, true); },
            [] { return Pilot() && Pilot()->MissionMissileKills > 0; }, true, 4000),
        {ProbeDo::Wait, 100},
        ProbeCheck("missile_kill",
                   [record] {
                       const game2::ZVPilot* pilot = Pilot();
                       const game2::ZVPlayer* ship = FlightShip();
                       const ZVWeaponInfo* bay = ship ? ship->Bay() : nullptr;
                       if (!pilot || !ship) return false;
                       // When the seeker bay is gone or no longer current, ammo is taken as 0. The
                       // last clause then accepts it without checking the spend.
                       const int ammo = bay && CurrentWeaponName() == kSeeker ? bay->Ammo : 0;
                       std::printf("missiles: %d fired, %d hits, %d kills booked; seekers left %d of %d; laser kills %d\n",
                                   pilot->MissionMissilesFired, pilot->MissionMissileHits,
                                   pilot->MissionMissileKills, ammo, record->ammoBefore, pilot->MissionLaserKills);
                       // Each seeker fired must be one fewer in the bay: 4 before and 1 fired
                       // leave 3. Hits may not exceed launches, and laser kills must be unchanged
                       // so that the kill is booked to the missile.
                       return pilot->MissionMissilesFired >= 1 && pilot->MissionMissileHits >= 1 &&
                              pilot->MissionMissileKills >= 1 &&
                              pilot->MissionMissileHits <= pilot->MissionMissilesFired &&
                              pilot->MissionLaserKills == record->lasersKilledBefore &&
                              (ammo == 0 || record->ammoBefore - ammo == pilot->MissionMissilesFired);
                   },
                   "a seeker's kill: the missiles, hits and kill booked as the missiles', the seekers spent"),
    };
    // Appended after the launch steps, so the route runs menu wait, launch, then the missile
    // steps.
    for (const ProbeStep& step : rest) route.push_back(step);
    return route;
}

}  // namespace dmtools
