/*
 * Flies mission 8 from the menu to a lost mission's results page, to check three things about the
 * capital ship "Maul": its turrets firing on the way in, laser hits that flash its shield, and a
 * ram that destroys the player's ship. CarrierRoute waits for the menu, appends the launch steps,
 * then adds calls, fly-until steps and checks that share one CarrierRecord through shared_ptr
 * captures. A value noted in one step (the carrier's handle, the hit count and shield before
 * firing, the hull before the ram) is read by later steps. Helpers find the carrier by name, count
 * its bolts and shield flashes by walking the scene's lists, and measure its lane in 16.16 fixed
 * point.
 */
#include "tools/game2probe/carrierroute.h"

#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dcamera.h"
#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_hud.h"
#include "game2/cvlayer_radar.h"
#include "game2/zvbattle.h"
#include "game2/zvbattleapi.h"
#include "game2/zvgame.h"
#include "game2/zvobject2record.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvcapitalship.h"
#include "objects/zvhandle.h"
#include "objects/zvlaser.h"
#include "objects/zvshieldhit.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/flightsteps.h"

#include <cstdio>
#include <memory>

namespace dmtools {

namespace {

constexpr int kCarrierMission = 8;
constexpr const char* kCarrierName = "Maul";
// The pilot fires when the carrier is this near the nose.
constexpr double kFireCone = 0.97;

// Shared by every step of one route; turretsAt stays -1 until the turrets are first seen firing,
// and the carrier_turrets check requires it to be positive.
struct CarrierRecord {
    // Read through Get(), and each step checks the result for null before using it.
    ZVHandle<ZVObject> carrier;
    double turretsAt = -1;  // the distance at the first turret bolt
    int hitsBefore = 0;
    int32_t shieldBefore = 0;
    int32_t hullBefore = 0;  // the carrier's hull before the ram
};

::ZVCapitalShip* Carrier()
{
    game2::ZVScene* scene = FlightScene();
    // Null when there is no flight scene or when the object named "Maul" is not a ZVCapitalShip.
    return scene ? dynamic_cast<::ZVCapitalShip*>(scene->FindObject(kCarrierName)) : nullptr;
}

game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

// The carrier's bolts in the scene.
int TurretBolts(const ZVObject* carrier)
{
    int n = 0;
    const game2::ZVScene* scene = FlightScene();
    // Walks the scene's linked object list from pFirst, counting lasers whose Shooter is the
    // carrier; the count is 0 with no scene or no carrier.
    for (const G3DObject* o = scene ? scene->pFirst : nullptr; o; o = o->pNext)
        if (const auto* laser = dynamic_cast<const ::ZVLaser*>(o); laser && carrier && laser->Shooter.Get() == carrier)
            ++n;
    return n;
}

// The shield flashes riding on the carrier.
int Flashes(const ZVObject* carrier)
{
    int n = 0;
    const game2::ZVScene* scene = FlightScene();
    // Shield flashes live on the separate pEffects list, so this walk does not meet the objects
    // counted by TurretBolts.
    for (const G3DObject* o = scene ? scene->pEffects : nullptr; o; o = o->pNext)
        if (const auto* flash = dynamic_cast<const ::ZVShieldHit*>(o); flash && carrier && flash->Owner.Get() == carrier)
            ++n;
    return n;
}

// Positions and radii are 16.16 fixed point: 65536 is one unit, so 98304 gives 1.5.
double Units(int32_t fixed) { return fixed / 65536.0; }

// A point of the carrier's lane (its x and y) a little ahead of the ship: the carrier
// flies along it at the ship's arrival.
G3DPosition LanePoint(const ZVObject& ship, const ZVObject& carrier)
{
    // The point takes the carrier's x and y and lies 15 units (15 × 65536) past the ship's own z.
    return G3DPosition(carrier.Pos.GetX(), carrier.Pos.GetY(), ship.Pos.GetZ() + 15 * 65536);
}

// The ship stands in the carrier's lane: within two units of it across.
bool InLane(const ZVObject& ship, const ZVObject& carrier)
{
    // Only x and y count, so the ship is in the lane however far along it the carrier is. Example:
    // dx 1.5 and dy 1.0 give 3.25 < 4, in the lane; dx 2 and dy 0 give 4, not in it.
    const double dx = Units(static_cast<int32_t>(carrier.Pos.GetX() - ship.Pos.GetX()));
    const double dy = Units(static_cast<int32_t>(carrier.Pos.GetY() - ship.Pos.GetY()));
    return dx * dx + dy * dy < 4.0;
}

}  // namespace

bool DeathViewShown()
{
    const game2::ZVBattle* battle = FlightBattle();
    const game2::ZVScene* scene = FlightScene();
    // Without a battle, a scene or a camera, there is no death view to show.
    if (!battle || !scene || !scene->pCamera) return false;
    // A layer counts as hidden when it is absent or bit 0 of its Visible flags is clear.
    const auto hidden = [](const CVLAYER* layer) { return !layer || (layer->Visible & 1u) == 0; };
    const G3DCamera& camera = *scene->pCamera;
    // The HUD must exist even though hidden, because its bMenuAllowed is read; the camera's centre
    // (240, 320) is the middle of the 480 × 640 frame, and the view layer must be 640 tall.
    return hidden(battle->pCockpitLayer) && hidden(battle->pHud) && hidden(battle->pTubesLayer) &&
           hidden(battle->pRadarLayer) && battle->pHud && battle->pHud->bMenuAllowed == 0 && camera.Top == 0 &&
           camera.Bottom == 640 && camera.CenterX == 240 && camera.CenterY == 320 && battle->pViewLayer &&
           battle->pViewLayer->SizeY == 640;
}

std::vector<ProbeStep> CarrierRoute()
{
    // Each lambda holds a copy of this shared_ptr, so the record lives as long as any step of the
    // route.
    auto record = std::make_shared<CarrierRecord>();
    // Waits for the menu screen before the launch steps, which start from there.
    std::vector<ProbeStep> route = {{ProbeDo::Until, 0, 0, "MENUSCREEN"}};
    for (ProbeStep& step : LaunchCampaignMission(kCarrierMission)) route.push_back(std::move(step));
    const std::vector<ProbeStep> rest = {
        ProbeAct(ProbeDo::Call, "the carrier in the scene",
                 [record] {
                     ::ZVCapitalShip* carrier = Carrier();
                     const game2::ZVPlayer* ship = FlightShip();
                     // False while the carrier or the ship is not yet in the scene; the handle is
                     // stored only once both are found.
                     if (!carrier || !ship) return false;
                     record->carrier = carrier;
                     std::printf("carrier %s: %.1f units away, radius %.1f, Shield %d, Hull %d; the ship's laser power %d\n",
                                 carrier->Name, Distance(*ship, *carrier), Units(carrier->Radius), carrier->Shield,
                                 carrier->Hull, ship->LaserPower);
                     return true;
                 }),
        TapTouchRow(game2::ZVTOUCH_AUTOFIRE, "the auto-fire switch tapped off"),
        {ProbeDo::Wait, 100},
        ProbeAct(ProbeDo::Call, "auto-fire off",
                 [] {
                     const game2::ZVBattle* battle = FlightBattle();
                     // Both the ship's FireToggle and the auto-fire button's Phase must read 0, so
                     // the switch is seen off in the game state and on the HUD.
                     return FlightShip() && FlightShip()->FireToggle == 0 && battle->pHud->pAutoFire &&
                            battle->pHud->pAutoFire->Phase == 0;
                 }),
        FlyUntil(
            "into the carrier's lane, unfiring, until its turrets fire",
            [record](game2::ZVPlayer& ship) {
                ZVObject* carrier = record->carrier.Get();
                // Keys are cleared first, so nothing held on the previous tick carries over;
                // without a carrier the ship gets no keys at all.
                ship.Keys = 0;
                if (!carrier) return;
                // Out of the lane, the ship speeds up and heads for a point on the lane ahead;
                // once in it, the ship slows down and turns at the carrier itself, never firing.
                ship.Keys = InLane(ship, *carrier) ? game2::ZVKEY2_SLOWER : game2::ZVKEY2_FASTER;
                if (InLane(ship, *carrier))
                    SteerToward(ship, *carrier, 0.3);
                else
                    SteerToward(ship, LanePoint(ship, *carrier), 0.3);
            },
            [record] {
                const ZVObject* carrier = record->carrier.Get();
                const game2::ZVPlayer* ship = FlightShip();
                // turretsAt takes the distance at the first tick on which any of the carrier's
                // bolts exists.
                if (!carrier || !ship || TurretBolts(carrier) == 0) return false;
                record->turretsAt = Distance(*ship, *carrier);
                std::printf("the turrets fire at %.1f units\n", record->turretsAt);
                return true;
            },
            true, 3000),
        ProbeCheck("carrier_turrets",
                   [record] {
                       const ZVObject* carrier = record->carrier.Get();
                       // Example: with a turret range of 46 units and a carrier radius of 10, the
                       // bound is (46 + 10) × 1.75 = 98 units.
                       return carrier && TurretBolts(carrier) > 0 && record->turretsAt > 0 &&
                              record->turretsAt <= Units(::ZVCapitalShip::TurretRange + carrier->Radius) * 1.75;
                   },
                   "the carrier's turret bolts coming, the carrier within turret reach"),
        ProbeAct(ProbeDo::Call, "the books before the lasers",
                 [record] {
                     const ZVObject* carrier = record->carrier.Get();
                     if (!carrier || !Pilot()) return false;
                     // MissionLaserHits counts over the whole mission, so later steps judge this
                     // stretch against the baseline noted here.
                     record->hitsBefore = Pilot()->MissionLaserHits;
                     record->shieldBefore = carrier->Shield;
                     return true;
                 }),
        FlyUntil(
            "the carrier hit with the ship's lasers until its shield flashes",
            [record](game2::ZVPlayer& ship) {
                ZVObject* carrier = record->carrier.Get();
                // SLOWER is set on every tick; the fire bit is added only while the nose is within
                // kFireCone of the carrier.
                ship.Keys = game2::ZVKEY2_SLOWER;
                if (!carrier) return;
                SteerToward(ship, *carrier, 0.3);
                if (NoseCosine(ship, *carrier) > kFireCone) ship.Keys |= game2::ZVKEY2_FIRE;
            },
            [record] {
                const ZVObject* carrier = record->carrier.Get();
                // Ends only when a flash rides on the carrier and the booked hits have grown past
                // the baseline.
                return carrier && Flashes(carrier) > 0 && Pilot() && Pilot()->MissionLaserHits > record->hitsBefore;
            },
            true, 1500),
        ProbeCheck("carrier_flash",
                   [record] {
                       const ZVObject* carrier = record->carrier.Get();
                       if (!carrier || !Pilot()) return false;
                       std::printf("carrier hit: %d hits booked, Shield %d -> %d, flashes %d\n",
                                   Pilot()->MissionLaserHits - record->hitsBefore, record->shieldBefore,
                                   carrier->Shield, Flashes(carrier));
                       // The shield must also have dropped below the value noted before firing, so
                       // the hits did damage.
                       return Flashes(carrier) > 0 && Pilot()->MissionLaserHits > record->hitsBefore &&
                              carrier->Shield < record->shieldBefore;
                   },
                   "the shield flash on the carrier, the hits booked, its shield down"),
        // Mission 8's script wins the mission when the Maul is destroyed: a ram that took the
        // carrier down would end the flight at once, won. The carrier is made invulnerable, as a
        // script's SetProperty "Invulnerable" does, so that the ram takes only the ship.
        ProbeAct(ProbeDo::Call, "the carrier made invulnerable before the ram",
                 [record] {
                     ZVObject* carrier = record->carrier.Get();
                     game2::ZVObjectRecord2* r = carrier ? game2::Record2(*carrier) : nullptr;
                     if (!r) return false;
                     r->Invulnerable = 1;
                     // The hull is noted here so that the check after the ram can prove the
                     // carrier's hull did not change.
                     record->hullBefore = carrier->Hull;
                     return true;
                 }),
        FlyUntil(
            "the carrier rammed",
            [record](game2::ZVPlayer& ship) {
                // Full speed at the carrier, with a stronger turn (0.5) than the approach used;
                // the step ends once the ship is dying.
                ship.Keys = game2::ZVKEY2_FASTER;
                if (ZVObject* carrier = record->carrier.Get()) SteerToward(ship, *carrier, 0.5);
            },
            [] { return FlightShip() && FlightShip()->IsDying; }, false, 1500),
        ProbeAct(ProbeDo::Call, "the ram took the whole ship",
                 [record] {
                     const game2::ZVPlayer* ship = FlightShip();
                     const ZVObject* carrier = record->carrier.Get();
                     if (!ship) return false;
                     std::printf("rammed: the ship's Hull %d, Shield %d; the carrier's Hull %d\n", ship->Hull,
                                 ship->Shield, carrier ? carrier->Hull : 0);
                     // The carrier's collision damage is the largest there is: far below what any bolt leaves.
                     return ship->IsDying && ship->Hull < -1000000 && carrier && !carrier->IsDying &&
                            carrier->Hull == record->hullBefore;
                 }),
        {ProbeDo::Wait, 300},
        ProbeCheck("carrier_death", [] { return DeathViewShown() && ProbeResultsPage().empty(); },
                   "the death view: no cockpit, the view over the whole frame"),
        ProbeAct(ProbeDo::When, "the results page", [] { return !ProbeResultsPage().empty(); }),
        {ProbeDo::Wait, 200},
        ProbeCheck("carrier_results",
                   [] {
                       const std::wstring page = ProbeResultsPage();
                       std::printf("results page: %ls\n", page.c_str());
                       // rfind with position 0 is a prefix test: it accepts "BAD" and any name
                       // that starts with it, such as "BAD2".
                       return page.rfind(L"BAD", 0) == 0;
                   },
                   "the lost mission's results page"),
    };
    // The steps after the launch are appended in order, behind the menu wait and the launch steps.
    for (const ProbeStep& step : rest) route.push_back(step);
    return route;
}

}  // namespace dmtools
