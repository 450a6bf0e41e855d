#include "tools/game2probe/campaignroute.h"

#include "base/core/cvglobals.h"
#include "g3d/g3dmatrix.h"
#include "game2/zvbattle.h"
#include "game2/zvbattleapi.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvmissionend.h"
#include "game2/zvobject2record.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "objects/zvcapitalship.h"
#include "objects/zvgamecontext.h"
#include "objects/zvlaser.h"
#include "objects/zvmine.h"
#include "platform/headless.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/hqroute.h"
#include "tools/probesupport/probeaim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

namespace dmtools {

namespace {

constexpr int kVkReturn = 0x0D, kVkRight = 0x27;
// The keyboard pilot presses the target key at most this often (scene frames), as a
// player who looks again before the next press.
constexpr int kReturnFrames = 10;
// A flight that has not reached its results page after this many scene frames (five
// minutes) is ended as lost: the route goes on, and the table shows it.
constexpr int kFlightFrameLimit = 5 * 60 * 40;
// The pilots fire when the enemy is this close and this near the nose.
constexpr double kFireRange = 60.0;
constexpr double kFireCone = 0.95;
constexpr double kOne = 1 << 30;  // a matrix element of 1.0

game2::ZVBattle* Battle() { return game2::ZvBattleScreen; }
game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

bool MenuResting(int page)
{
    const game2::ZVMenuScreen* menu = game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr;
    return menu && CvCurrentScreen == menu && menu->pFrame && menu->pFrame->State == game2::ZVMenuFrame::kIdle &&
           menu->pFrame->Open && menu->CurrentPage == page && static_cast<int>(menu->RequestedPage) == page;
}

// A bolt as last seen.
struct BoltState {
    bool mine = false;
    int age = 0, ttl = 0;
    bool hit = false;
};

// What the running flight has seen so far.
struct FlightWatch {
    bool flying = false;
    CampaignPilot pilot = CampaignPilot::Aimed;
    CampaignFlight row;
    int64_t lastFrame = -1;
    bool speedTapped = false, jumpPressed = false;
    int lastReturn = -kReturnFrames;  // the frame of the last target key press
    std::map<const void*, BoltState> bolts;  // the bolts in the scene at the last look
    int32_t programHits = 0;                  // the program's hit counter then
    std::set<const void*> shipsKilled;  // ships seen destroyed by the player's lasers
    std::set<const void*> enemiesSeen;
};
FlightWatch gWatch;

const char* PilotName(CampaignPilot pilot) { return pilot == CampaignPilot::Aimed ? "aimed" : "keys"; }

// A ship of the enemy group that the player can shoot and that is still alive:
// fighters, capital ships and mines (rocks, pick-ups and rockets are not ships).
bool IsEnemyShip(const ZVObject* o, const ZVObject* ship)
{
    if (o == ship || o->IsDying || o->Hull <= 0 || std::strncmp(o->Group, ship->EnemyGroup, sizeof o->Group) != 0)
        return false;
    if (!dynamic_cast<const ::ZVFighter*>(o) && !dynamic_cast<const ::ZVMine*>(o)) return false;
    const game2::ZVObjectRecord2* r = game2::Record2(*o);
    return !r || (r->PlayerCanShootMe && !r->bNoKillCredit && !r->Invulnerable);
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The forward axis (third column) of a matrix after a turn r × m, dotted with the unit vector.
double ForwardAfter(const G3DMatrix& m, void (*rotation)(G3DMatrix&, G3DAngle), int angle, const double to[3])
{
    G3DMatrix r, out = m;
    if (angle != 0) {
        rotation(r, angle);
        G3DMatMul(out, r, m);
    }
    const double forward[3] = {out.m[0][2] / kOne, out.m[1][2] / kOne, out.m[2][2] / kOne};
    return Dot(forward, to);
}

// The keyboard pilot's arrow keys: on each axis the key whose turn (the ship's own
// rate) brings the nose nearer the enemy, none when neither does.
int32_t ArrowKeys(const game2::ZVPlayer* ship, const double to[3])
{
    const int yaw = ship->MaxDx, pitch = ship->MaxDz;
    const ZVGameContext* context = ZvGameContext();
    const int up = context && context->ReverseControl() ? pitch : -pitch;  // the Up key's pitch
    const G3DMatrix& m = ship->Orientation;
    const double now = ForwardAfter(m, G3DMatRotY, 0, to);
    int32_t keys = 0;
    const double left = ForwardAfter(m, G3DMatRotY, -yaw, to), right = ForwardAfter(m, G3DMatRotY, yaw, to);
    if (std::max(left, right) > now) keys |= left > right ? game2::ZVKEY2_LEFT : game2::ZVKEY2_RIGHT;
    const double raise = ForwardAfter(m, G3DMatRotX, up, to), lower = ForwardAfter(m, G3DMatRotX, -up, to);
    if (std::max(raise, lower) > now) keys |= raise > lower ? game2::ZVKEY2_UP : game2::ZVKEY2_DOWN;
    return keys;
}

// A tap at the top of the cockpit's speed bar: the full speed, as a player sets it.
void TapSpeedBar(const game2::ZVBattle* battle)
{
    for (const game2::ZVTouchRow& row : battle->TouchRows) {
        if (row.Id != game2::ZVTOUCH_SPEED || row.Right <= row.Left) continue;
        const LPARAM at = (static_cast<LPARAM>(row.Top) << 16) | ((row.Left + row.Right) / 2);
        PostMessageW(CvMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(CvMainWindow, WM_LBUTTONUP, 0, at);
        return;
    }
}

// The scene's side of the books: the player's bolts that struck, and the ships its
// lasers destroyed (one kill per ship, however many bolts hit it as it died). A bolt
// that strikes shows its hit until its last draw, except one that strikes on its last
// tick of life: it leaves the scene in that tick. Such hits show only in the
// program's hit counter; they are the player's when only the player's bolts ran out.
void WatchScene(game2::ZVScene* scene, const ZVObject* ship)
{
    std::map<const void*, BoltState> bolts;
    int struck = 0;  // hits seen on bolts this tick, whoever fired them
    for (G3DObject* o = scene->pFirst; o; o = o->pNext) {
        const auto* laser = dynamic_cast<const ::ZVLaser*>(o);
        if (!laser) continue;
        BoltState state{laser->Shooter.Get() == ship, laser->Age, laser->TimeToLive, laser->Hit != 0};
        const auto before = gWatch.bolts.find(laser);
        const bool known = before != gWatch.bolts.end() && before->second.age <= state.age;
        if (state.hit && !(known && before->second.hit)) {
            ++struck;
            if (state.mine) ++gWatch.row.sceneHits;
        }
        bolts[laser] = state;
    }
    int mineRanOut = 0, othersRanOut = 0;
    for (const auto& [laser, state] : gWatch.bolts) {
        const auto now = bolts.find(laser);
        const bool gone = now == bolts.end() || now->second.age < state.age;
        if (gone && !state.hit && state.ttl > 0 && state.age + 1 >= state.ttl) ++(state.mine ? mineRanOut : othersRanOut);
    }
    const int unexplained = (::LaserHits - gWatch.programHits) - struck;
    if (unexplained > 0 && mineRanOut > 0) {
        gWatch.row.sceneHits += std::min(unexplained, mineRanOut);
        if (othersRanOut > 0) ++gWatch.row.unsure;
    }
    gWatch.programHits = ::LaserHits;
    gWatch.bolts = std::move(bolts);
    std::set<const void*> present;
    for (ZVObject* o = scene->pObjects; o; o = static_cast<ZVObject*>(o->pNext)) {
        present.insert(o);
        if (IsEnemyShip(o, ship) && gWatch.enemiesSeen.insert(o).second) ++gWatch.row.enemies;
        const game2::ZVObjectRecord2* r = game2::Record2(*o);
        if (o != ship && r && r->PlayerKillMe && r->LastAttackWeapon == game2::ZVATTACK_HIT && !r->bNoKillCredit &&
            gWatch.shipsKilled.insert(o).second) {
            ++gWatch.row.sceneKills;
            if (std::strncmp(o->Group, ship->Group, sizeof o->Group) == 0) ++gWatch.row.friendsKilled;
        }
    }
    for (auto* seen : {&gWatch.shipsKilled, &gWatch.enemiesSeen})
        for (auto it = seen->begin(); it != seen->end();) it = present.count(*it) ? std::next(it) : seen->erase(it);
}

// The keyboard pilot's target key: Return, posted as a player presses it, when an
// enemy ship is in sight (the game's own sight test) and the target is none of them;
// at most once in kReturnFrames frames. The target an enemy ship, or null.
const ZVObject* PickTarget(game2::ZVScene* scene, game2::ZVPlayer* ship, const ZVObject* target)
{
    if (target && ship->IsInSight(const_cast<ZVObject*>(target))) return target;
    if (gWatch.row.ticks - gWatch.lastReturn < kReturnFrames) return target;
    for (ZVObject* o = scene->pObjects; o; o = static_cast<ZVObject*>(o->pNext))
        if (IsEnemyShip(o, ship) && ship->IsInSight(o)) {
            gWatch.lastReturn = gWatch.row.ticks;
            ++gWatch.row.returns;
            PostMessageW(CvMainWindow, WM_KEYDOWN, kVkReturn, 1);
            PostMessageW(CvMainWindow, WM_KEYUP, kVkReturn, static_cast<LPARAM>(0xC0000001u));
            break;
        }
    return target;
}

void FlyTheShip(game2::ZVBattle* battle, game2::ZVScene* scene, game2::ZVPlayer* ship)
{
    if (!gWatch.speedTapped && gWatch.pilot == CampaignPilot::Keys) {
        gWatch.speedTapped = true;
        TapSpeedBar(battle);
    }
    if (gWatch.pilot == CampaignPilot::Aimed) ship->TargetSpeed = ship->MaxSpeed;
    // The jump key once the drive is open (the navigator would jump a while later).
    if (ship->JumpFlag != -1 && !gWatch.jumpPressed && scene->HyperState == ZVHYPER_NONE) {
        gWatch.jumpPressed = true;
        scene->OnHyperJumpPressed(0);
    }
    if (ship->HyperRunning) return;
    const ZVObject* target = ship->pTarget.Get();
    if (target && !IsEnemyShip(target, ship)) target = nullptr;
    if (target) ++gWatch.row.targetTicks;
    // The aim-assisted pilot keeps to the nearest enemy; the keyboard pilot picks its target.
    target = gWatch.pilot == CampaignPilot::Keys ? PickTarget(scene, ship, target) : nullptr;
    const ZVObject* nearest = nullptr;
    double best = 0, to[3] = {};
    for (ZVObject* o = scene->pObjects; o; o = static_cast<ZVObject*>(o->pNext)) {
        if (!IsEnemyShip(o, ship)) continue;
        const double d[3] = {static_cast<double>(o->Pos.GetX() - ship->Pos.GetX()) / 65536.0,
                             static_cast<double>(o->Pos.GetY() - ship->Pos.GetY()) / 65536.0,
                             static_cast<double>(o->Pos.GetZ() - ship->Pos.GetZ()) / 65536.0};
        const double length = std::sqrt(Dot(d, d));
        if (!nearest || length < best) {
            nearest = o;
            best = length;
            std::copy(d, d + 3, to);
        }
    }
    // The keyboard pilot steers at its target, an enemy ship, when it has one.
    if (target && target != nearest) {
        const double d[3] = {static_cast<double>(target->Pos.GetX() - ship->Pos.GetX()) / 65536.0,
                             static_cast<double>(target->Pos.GetY() - ship->Pos.GetY()) / 65536.0,
                             static_cast<double>(target->Pos.GetZ() - ship->Pos.GetZ()) / 65536.0};
        nearest = target;
        best = std::sqrt(Dot(d, d));
        std::copy(d, d + 3, to);
    }
    int32_t keys = 0;
    if (nearest && best > 0) {
        if (gWatch.row.closest < 0 || best < gWatch.row.closest) gWatch.row.closest = best;
        for (double& v : to) v /= best;
        const double forward[3] = {ship->Orientation.m[0][2] / kOne, ship->Orientation.m[1][2] / kOne,
                                   ship->Orientation.m[2][2] / kOne};
        if (best < kFireRange && Dot(forward, to) > kFireCone) keys |= game2::ZVKEY2_FIRE;
        if (gWatch.pilot == CampaignPilot::Aimed)
            ProbeTurnNose(ship->Orientation, to, 0.2);  // a fifth of the way to the enemy every tick
        else
            keys |= ArrowKeys(ship, to);
    }
    ship->Keys = keys;
}

void StartFlight(CampaignPilot pilot, int mission)
{
    gWatch = FlightWatch{};
    gWatch.flying = true;
    gWatch.pilot = pilot;
    gWatch.row.pilot = pilot;
    gWatch.row.mission = mission;
    gWatch.programHits = ::LaserHits;
}

void EndFlight(std::vector<CampaignFlight>* flights)
{
    const game2::ZVPilot* pilot = Pilot();
    if (pilot) {
        gWatch.row.boltsFired = pilot->MissionLasersFired;
        gWatch.row.hitsBooked = pilot->MissionLaserHits;
        gWatch.row.killsBooked = pilot->MissionLaserKills;
    }
    gWatch.row.result = ProbeResultsPage();
    gWatch.flying = false;
    flights->push_back(gWatch.row);
    const CampaignFlight& f = flights->back();
    std::printf("flight: %s pilot, mission %d: %ls, %d bolts, hits %d booked / %d seen, kills %d booked / %d seen, "
                "closest %.1f\n",
                PilotName(f.pilot), f.mission, f.result.c_str(), f.boltsFired, f.hitsBooked, f.sceneHits,
                f.killsBooked, f.sceneKills, f.closest);
}

// One flight: mission chosen, the hangar, the launch, the results page, back to HQ.
std::vector<ProbeStep> Flight(CampaignPilot pilot, int mission, std::vector<CampaignFlight>* flights)
{
    return {
        ProbeAct(ProbeDo::Call, "the mission to fly chosen",
                 [mission] {
                     game2::ZVPilot* p = Pilot();
                     if (!p) return false;
                     p->CampaignMission = mission - 1;
                     return true;
                 }),
        {ProbeDo::Key, kVkRight},
        ProbeAct(ProbeDo::When, "the hangar's first ship", ProbeHangarShipShown),
        {ProbeDo::Wait, 200},
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "Battle"},
        ProbeAct(ProbeDo::Call, "the pilot takes the controls",
                 [pilot, mission] {
                     StartFlight(pilot, mission);
                     return true;
                 }),
        ProbeAct(ProbeDo::When, "the flight's results page",
                 [] {
                     if (!ProbeResultsPage().empty()) return true;
                     game2::ZVBattle* battle = Battle();
                     if (battle && gWatch.row.ticks > kFlightFrameLimit) {
                         std::printf("flight: no end after %d frames: ended as lost\n", gWatch.row.ticks);
                         battle->EndMission(game2::ZV_RESULT_SHIP_LOST);
                     }
                     return false;
                 }),
        ProbeAct(ProbeDo::Call, "the flight booked",
                 [flights] {
                     EndFlight(flights);
                     return true;
                 }),
        {ProbeDo::Wait, 200},
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        ProbeAct(ProbeDo::When, "the HQ page again", [] { return MenuResting(game2::ZV_PAGE_HQ); }),
    };
}

}  // namespace

void CampaignPilotTick()
{
    if (!gWatch.flying) return;
    game2::ZVBattle* battle = Battle();
    game2::ZVScene* scene = battle ? battle->pScene : nullptr;
    auto* ship = scene ? dynamic_cast<game2::ZVPlayer*>(scene->pPlayer) : nullptr;
    if (!ship || battle->bMenuShown || scene->FrameCount == gWatch.lastFrame) return;
    gWatch.lastFrame = scene->FrameCount;
    ++gWatch.row.ticks;
    WatchScene(scene, ship);
    if (!ship->IsDying) FlyTheShip(battle, scene, ship);
}

std::vector<ProbeStep> CampaignRoute(int from, int to, const std::vector<CampaignPilot>& pilots,
                                     std::vector<CampaignFlight>* flights, bool autoTarget)
{
    std::vector<ProbeStep> route = {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        ProbeAct(ProbeDo::When, "the main page", [] { return MenuResting(game2::ZV_PAGE_MAIN); }),
        {ProbeDo::Key, kVkReturn},
        ProbeAct(ProbeDo::When, "the HQ page", [] { return MenuResting(game2::ZV_PAGE_HQ); }),
        ProbeAct(ProbeDo::Call, "the pilot's difficulty",
                 [autoTarget] {
                     const game2::ZVPilot* p = Pilot();
                     if (p) std::printf("pilot difficulty: %d\n", p->Difficulty);
                     if (autoTarget && game2::ZvGame) game2::ZvGame->Settings.AutoTarget = 1;
                     if (game2::ZvGame) std::printf("AutoTarget: %d\n", game2::ZvGame->Settings.AutoTarget);
                     return p != nullptr;
                 }),
    };
    for (CampaignPilot pilot : pilots)
        for (int m = from; m <= to; ++m)
            for (ProbeStep& step : Flight(pilot, m, flights)) route.push_back(std::move(step));
    return route;
}

std::string CampaignTable(const std::vector<CampaignFlight>& flights)
{
    std::string out =
        "pilot  mission  bolts  hits booked/seen  kills booked/seen (friends)  enemies  closest  target%  Return  result\n";
    int unsure = 0;
    for (const CampaignFlight& f : flights) {
        char line[192], closest[16] = "-";
        if (f.closest >= 0) std::snprintf(closest, sizeof closest, "%.1f", f.closest);
        const int share = f.ticks > 0 ? f.targetTicks * 100 / f.ticks : 0;
        std::snprintf(line, sizeof line, "%-6s %7d %6d %10d/%-5d %12d/%-4d (%d) %8d %8s %7d%% %7d  %ls\n",
                      PilotName(f.pilot), f.mission, f.boltsFired, f.hitsBooked, f.sceneHits, f.killsBooked,
                      f.sceneKills, f.friendsKilled, f.enemies, closest, share, f.returns, f.result.c_str());
        out += line;
        unsure += f.unsure;
    }
    if (unsure > 0)
        out += "ticks in which the player's and others' bolts ran out as unseen hits came: " + std::to_string(unsure) + "\n";
    return out;
}

std::vector<std::string> CampaignFindings(const std::vector<CampaignFlight>& flights)
{
    std::vector<std::string> findings;
    for (const CampaignFlight& f : flights) {
        const std::string which = std::string(PilotName(f.pilot)) + " pilot, mission " + std::to_string(f.mission);
        if (f.enemies > 0 && f.sceneKills - f.friendsKilled == 0) findings.push_back(which + ": no enemy destroyed");
        // A tick in which the player's and others' bolts ran out as hits came leaves
        // one hit unsure each.
        if (std::abs(f.hitsBooked - f.sceneHits) > f.unsure)
            findings.push_back(which + ": " + std::to_string(f.hitsBooked) + " hits booked, " +
                               std::to_string(f.sceneHits) + " bolts struck");
        if (f.killsBooked != f.sceneKills)
            findings.push_back(which + ": " + std::to_string(f.killsBooked) + " kills booked, " +
                               std::to_string(f.sceneKills) + " ships destroyed");
        if (f.result.empty()) findings.push_back(which + ": no results page");
    }
    return findings;
}

}  // namespace dmtools
