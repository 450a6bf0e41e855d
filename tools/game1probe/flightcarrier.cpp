// The carrier route: mission 8's carrier closed on head-on in the Hornet until its
// turrets fire, hit by a laser salvo (its shield flash), then rammed by a seeker.
#include "tools/game1probe/flightitems.h"

#include "game1/zvbattle.h"
#include "objects/zvcapitalship.h"
#include "objects/zvlaser.h"
#include "objects/zvplayer.h"
#include "objects/zvrocket.h"
#include "objects/zvscene.h"
#include "objects/zvshieldhit.h"
#include "base/sprites/cvsprite.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace g1probe {

namespace {

constexpr int kMission = 7;            // "Carrier Sighted"
constexpr const char* kCarrierName = "Maul";
constexpr int kSeekerBay = 2;          // the mission's second default unit (the Viper has it too)
constexpr int32_t kOne = 65536;
// Where the ship is placed: on the carrier's course ahead of it, out of its turrets'
// reach and far from the fighters it launched, which need half a minute to come.
constexpr int32_t kAhead = 100 * kOne;

ZVHandle<ZVObject> gCarrier;
ZVHandle<ZVObject> gRocket;
int gShieldAtStart = 0;
int gLifeAtLaunch = 0;
int gRocketPower = 0;
int gRocketTTL = 0;                  // the rocket's time left when it exploded
bool gTurretsFired = false;
double gReachWhenFired = 0;          // the Manhattan distance at the first turret shot, in units
std::set<const void*> gTurretHits;   // turret bolts seen hitting something
int gAmmoAtLaunch = 0;
bool gShipBolts = false;             // a bolt of the ship's has left

ZVCapitalShip* Carrier() { return dynamic_cast<ZVCapitalShip*>(gCarrier.Get()); }
int Life(const ZVObject* o) { return o->Shield + o->Hull; }

double Manhattan(const ZVObject* a, const ZVObject* b)
{
    const G3DPosition d = G3DPosSub(b->Pos, a->Pos);
    return static_cast<double>(std::llabs(d.x) + std::llabs(d.y) + std::llabs(d.z)) / kOne;
}

// A shield flash riding on the carrier.
const ZVShieldHit* CarrierFlash()
{
    for (const G3DObject* e = Scene()->pEffects; e; e = e->pNext)
        if (const auto* flash = dynamic_cast<const ZVShieldHit*>(e); flash && flash->Owner.Get() == gCarrier.Get())
            return flash;
    return nullptr;
}

const ZVWeaponInfo* SeekerBay()
{
    return Player() && Player()->Bays[kSeekerBay] ? Player()->Bays[kSeekerBay].get() : nullptr;
}

}  // namespace

void CarrierWatch()
{
    const ZVScene* scene = Scene();
    const ZVCapitalShip* carrier = Carrier();
    if (!scene || !carrier || !Player()) return;
    for (const G3DObject* o = scene->pFirst; o; o = o->pNext) {
        const auto* bolt = dynamic_cast<const ZVLaser*>(o);
        if (bolt && bolt->Shooter.Get() == Player()) gShipBolts = true;
        if (!bolt || bolt->Shooter.Get() != carrier) continue;
        if (!gTurretsFired) gReachWhenFired = Manhattan(carrier, Player());
        gTurretsFired = true;
        if (bolt->Hit) gTurretHits.insert(bolt);
    }
    if (const ZVObject* rocket = gRocket.Get(); rocket && !rocket->IsDying)
        gRocketTTL = static_cast<const ZVRocket*>(rocket)->TTL;
}

std::vector<Step> CarrierRoute()
{
    std::vector<Step> route = IntoMission(kMission, true);
    const std::vector<Step> steps = {
        dmtools::ProbeAct(Do::Call, "the ship placed ahead of the carrier, out of its turrets' reach", [] {
            ZVCapitalShip* carrier = dynamic_cast<ZVCapitalShip*>(Scene()->FindObject(kCarrierName));
            gCarrier = carrier;
            if (!carrier) return false;
            gShieldAtStart = carrier->Shield;
            ZVPlayer* ship = Player();
            // The carrier flies along the third column of its orientation (the mission's script may
            // have turned it): the ship goes that far along it, turned half about the carrier's up axis.
            const G3DMatrix& course = carrier->Orientation;
            ship->Pos = carrier->Pos;
            ship->Pos.x += (int64_t(course.m[0][2]) * kAhead) >> 30;
            ship->Pos.y += (int64_t(course.m[1][2]) * kAhead) >> 30;
            ship->Pos.z += (int64_t(course.m[2][2]) * kAhead) >> 30;
            ship->Orientation = course;
            for (int row = 0; row < 3; ++row) {
                ship->Orientation.m[row][0] = -course.m[row][0];
                ship->Orientation.m[row][2] = -course.m[row][2];
            }
            ship->Velocity = G3DVector(0, 0, 0);
            std::printf("carrier: %s, radius %.1f, shield %d, hull %d; the ship %.1f units ahead (reach %.1f)\n",
                        carrier->Name, carrier->Radius / 65536.0, carrier->Shield, carrier->Hull,
                        Manhattan(carrier, ship), (int64_t(carrier->Radius) + ZVCapitalShip::TurretRange) / 65536.0);
            AimAt = [] { return gCarrier.Get(); };
            return true;
        }),
        {Do::Wait, 500},
        HoldKey(kFasterKey, "accelerate held"),
        WithinOr("full speed", 5000, [] { return Player()->Speed >= Player()->MaxSpeed; }),
        LetGoKey(kFasterKey, "accelerate let go"),
        WithinOr("the turrets fire", 30000, [] { return gTurretsFired; }),
        // The ship stops and lets the carrier come on.
        HoldKey(kSlowerKey, "brake held"),
        WithinOr("the ship stopped", 5000, [] { return Player()->Speed == 0; }),
        LetGoKey(kSlowerKey, "brake let go"),
        FlightCheck("carrier_turrets",
            [](std::string& found) {
                const ZVCapitalShip* carrier = Carrier();
                if (!carrier) return false;
                const double reach = (int64_t(carrier->Radius) + ZVCapitalShip::TurretRange) / 65536.0;
                found = "first turret bolt at " + std::to_string(gReachWhenFired) + " units (reach " +
                        std::to_string(reach) + "), turret target " +
                        (carrier->pTurretTarget.Get() == Player() ? "the ship" : "another");
                return gTurretsFired && gReachWhenFired <= reach && carrier->pTurretTarget.Get() == Player();
            },
            "the turrets open fire on the ship once it is within their reach"),
        // One salvo: fire is let go as soon as the first bolt leaves.
        HoldKey(kFireKey, "fire held"),
        WithinOr("a salvo away", 5000, [] { return gShipBolts; }),
        LetGoKey(kFireKey, "fire let go"),
        WithinOr("the carrier's shield flash", 10000, [] { return CarrierFlash() != nullptr; }),
        {Do::Wait, 60},  // painted
        FlightCheck("carrier_shieldhit",
            [](std::string& found) {
                const ZVCapitalShip* carrier = Carrier();
                if (!carrier) return false;
                const ZVShieldHit* flash = CarrierFlash();
                const CVSPRITE* sprite = flash ? flash->Sprite.get() : nullptr;
                found = "shield " + std::to_string(gShieldAtStart) + " -> " + std::to_string(carrier->Shield) +
                        ", hull " + std::to_string(carrier->Hull) + ", flash " +
                        (sprite ? "at (" + std::to_string(sprite->PosX) + ", " + std::to_string(sprite->PosY) +
                                      ") zoom " + std::to_string(sprite->Zoom) + " alpha " +
                                      std::to_string(sprite->Alpha)
                                : std::string("none")) +
                        ", the ship's target " + (Player()->pTarget.Get() == carrier ? "the carrier" : "another");
                return CarrierFlash() && carrier->Shield < gShieldAtStart && Player()->pTarget.Get() == carrier;
            },
            "the laser's hit flashes on the carrier's shield, takes shield points and makes it the target"),
        {Do::Key, kWeaponKey},
        {Do::Wait, 100},
        {Do::Key, kWeaponKey},
        {Do::Wait, 300},
        WithinOr("the seeker bay's lock on the carrier", 10000,
            [] { return Player()->CurrentBay == kSeekerBay && Player()->LockState == ZVLOCK_LOCKED; }),
        // The salvo's bolts have all landed: what the carrier has left now is the seeker's to take.
        {Do::Wait, 1000},
        dmtools::ProbeAct(Do::Call, "the carrier before the launch", [] {
            const ZVWeaponInfo* bay = SeekerBay();
            if (!bay || std::strcmp(bay->Name, "seeker") != 0 || !Carrier() || Carrier()->IsDying) return false;
            gAmmoAtLaunch = bay->Ammo;
            gLifeAtLaunch = Life(Carrier());
            return true;
        }),
        HoldKey(kFireKey, "fire held"),
        WithinOr("a seeker away", 5000, [] { return SeekerBay() && SeekerBay()->Ammo < gAmmoAtLaunch; }),
        LetGoKey(kFireKey, "fire let go"),
        dmtools::ProbeAct(Do::Call, "the seeker in flight", [] {
            for (ZVObject* o = Scene()->pObjects; o; o = static_cast<ZVObject*>(o->pNext))
                if (auto* rocket = dynamic_cast<ZVRocket*>(o); rocket && rocket->pOwner.Get() == Player()) {
                    gRocket = rocket;
                    gRocketPower = rocket->ExplosionPower;
                    gRocketTTL = rocket->TTL;
                    return rocket->Homing == 1 && rocket->pTarget.Get() == gCarrier.Get();
                }
            return false;
        }),
        WithinOr("the seeker's end", 10000, [] { return !gRocket.Get() || gRocket.Get()->IsDying; }),
        FlightCheck("carrier_rammed",
            [](std::string& found) {
                const ZVCapitalShip* carrier = Carrier();
                if (!carrier) return false;
                const int lost = gLifeAtLaunch - Life(carrier);
                found = "the seeker exploded with " + std::to_string(gRocketTTL) + " ticks left; the carrier lost " +
                        std::to_string(lost) + " (its power " + std::to_string(gRocketPower) + "); turret hits " +
                        std::to_string(gTurretHits.size()) + "; the ship's shield " + std::to_string(Player()->Shield) +
                        " of " + std::to_string(Player()->MaxShield);
                return gRocketTTL > 1 && lost == gRocketPower && !gTurretHits.empty() && !carrier->IsDying;
            },
            "the seeker rams the hull and dies on it, the carrier takes its power; turret bolts hit the ship"),
    };
    route.insert(route.end(), steps.begin(), steps.end());
    const std::vector<Step> out = AbortAndQuit();
    route.insert(route.end(), out.begin(), out.end());
    return route;
}

}  // namespace g1probe
