/*
 * Helpers that drive a campaign flight from probe steps: launching a chosen mission and ship from
 * the main page, then per-frame piloting, weapon choice by tapping the HUD, and queries on the
 * scene's objects. FlightBattle, FlightScene and FlightShip look the battle up afresh on each call
 * and yield null outside it, so polled lambdas can run on any screen. FlyUntil, FlyFor and
 * ChooseWeapon return When steps that are polled again and again; their counters live in shared
 * objects. FlyUntil and FlyFor fly at most once per new scene frame.
 */
#include "tools/game2probe/flightsteps.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_hud.h"
#include "game2/zvbattle.h"
#include "game2/zvbattleapi.h"
#include "game2/zvgame.h"
#include "game2/zvhangarpage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvobject2record.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"
#include "objects/zvcapitalship.h"
#include "objects/zvweaponinfo.h"
#include "platform/platform.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/menuroute.h"
#include "tools/game2probe/hqroute.h"
#include "tools/probesupport/probeaim.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace dmtools {

namespace {

// Windows virtual-key codes for Right, Return and Down.
constexpr int kVkRight = 0x27, kVkReturn = 0x0D, kVkDown = 0x28;
constexpr double kOne = 1 << 30;  // a matrix element of 1.0

ProbeStep RestOn(int page, const char* what) { return ProbeAct(ProbeDo::When, what, [page] { return ProbeMenuShowing(page); }); }

// The vector from a to b in units.
void Between(const ZVObject& a, const ZVObject& b, double d[3])
{
    // Positions are divided by 65536 into units: a difference of 131072 gives 2.
    d[0] = static_cast<double>(b.Pos.GetX() - a.Pos.GetX()) / 65536.0;
    d[1] = static_cast<double>(b.Pos.GetY() - a.Pos.GetY()) / 65536.0;
    d[2] = static_cast<double>(b.Pos.GetZ() - a.Pos.GetZ()) / 65536.0;
}

double Length(const double d[3]) { return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]); }

// The frames the pilot has flown in the step that runs now.
struct PilotClock {
    // Starts at -1 so a scene frame count of 0 already counts as new.
    int64_t lastFrame = -1;
    int frames = 0;
};

}  // namespace

game2::ZVBattle* FlightBattle()
{
    // Only the battle screen while it is the current screen; on any other screen this gives null.
    return CvCurrentScreen && CvCurrentScreen == game2::ZvBattleScreen ? game2::ZvBattleScreen : nullptr;
}

game2::ZVScene* FlightScene() { return FlightBattle() ? FlightBattle()->pScene : nullptr; }

game2::ZVPlayer* FlightShip()
{
    return FlightScene() ? dynamic_cast<game2::ZVPlayer*>(FlightScene()->pPlayer) : nullptr;
}

// Over once a results page names itself or the scene is gone, so either ending stops every fly and
// weapon step.
bool FlightOver() { return !ProbeResultsPage().empty() || !FlightScene(); }

std::vector<ProbeStep> LaunchCampaignMission(int mission, int ship)
{
    std::vector<ProbeStep> steps = {
        RestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
        ProbeAct(ProbeDo::Call, "the pilot set to the mission",
                 [mission] {
                     game2::ZVPilot* pilot = game2::ZvGame->ActivePilot();
                     // mission is 1-based and stored 0-based: mission 1 sets CampaignMission 0. A
                     // mission below 1 or past ZV_CAMPAIGN_LAST + 1 fails the call.
                     if (!pilot || mission < 1 || mission - 1 > game2::ZV_CAMPAIGN_LAST) return false;
                     pilot->CampaignMission = mission - 1;
                     return true;
                 }),
        {ProbeDo::Key, kVkReturn},
        RestOn(game2::ZV_PAGE_HQ, "the HQ page opened"),
        {ProbeDo::Key, kVkRight},
        RestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"),
        ProbeAct(ProbeDo::When, "the first ship shown", ProbeHangarShipShown),
    };
    // Each Down is followed by a wait for that ship index, so no press runs ahead of the hangar;
    // ship 0 presses none.
    for (int i = 1; i <= ship; ++i) {
        steps.push_back({ProbeDo::Key, kVkDown});
        steps.push_back(ProbeAct(ProbeDo::When, "the next ship shown", [i] {
            const game2::ZVMenuScreen* menu = game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr;
            const game2::ZVHangarPage* hangar = menu ? menu->pHangarPage.get() : nullptr;
            return hangar && hangar->CurrentShip == i && ProbeHangarShipShown();
        }));
    }
    steps.push_back({ProbeDo::Key, kVkReturn});
    steps.push_back({ProbeDo::Until, 0, 0, "Battle"});
    // Waits past scene frame 5 so the following steps start on a running scene.
    steps.push_back(ProbeAct(ProbeDo::When, "the flight under way",
                             [] { return FlightScene() && FlightScene()->FrameCount > 5; }));
    return steps;
}

double Distance(const ZVObject& a, const ZVObject& b)
{
    double d[3];
    Between(a, b, d);
    return Length(d);
}

double NoseCosine(const game2::ZVPlayer& ship, const ZVObject& object)
{
    double d[3];
    Between(ship, object, d);
    const double length = Length(d);
    // At zero distance the object counts as dead ahead.
    if (length <= 0) return 1;
    const G3DMatrix& m = ship.Orientation;
    // The third column of Orientation serves as the nose. Its dot product with the offset, scaled
    // back from kOne and divided by the length, is the cosine: 1 dead ahead, 0 abeam, -1 behind.
    return (m.m[0][2] * d[0] + m.m[1][2] * d[1] + m.m[2][2] * d[2]) / kOne / length;
}

double SteerToward(game2::ZVPlayer& ship, const ZVObject& object, double share)
{
    return SteerToward(ship, object.Pos, share);
}

// Returns the distance in units either way; at distance 0 the nose is left unturned. share is
// passed to ProbeTurnNose as given.
double SteerToward(game2::ZVPlayer& ship, const G3DPosition& point, double share)
{
    const double d[3] = {static_cast<double>(point.GetX() - ship.Pos.GetX()) / 65536.0,
                         static_cast<double>(point.GetY() - ship.Pos.GetY()) / 65536.0,
                         static_cast<double>(point.GetZ() - ship.Pos.GetZ()) / 65536.0};
    const double length = Length(d);
    if (length > 0) {
        const double to[3] = {d[0] / length, d[1] / length, d[2] / length};
        ProbeTurnNose(ship.Orientation, to, share);
    }
    return length;
}

namespace {

// One frame of the pilot: false while there is no new scene frame to fly.
bool PilotFrame(PilotClock& clock, const std::function<void(game2::ZVPlayer&)>& fly, bool keepWhole)
{
    game2::ZVBattle* battle = FlightBattle();
    game2::ZVScene* scene = FlightScene();
    game2::ZVPlayer* ship = FlightShip();
    // Returns false without acting when there is no battle or ship, while the battle menu is up,
    // or when the scene has not advanced since the last flown frame. A pause or a slow frame
    // therefore adds nothing to the count.
    if (!battle || !ship || battle->bMenuShown || scene->FrameCount == clock.lastFrame) return false;
    clock.lastFrame = scene->FrameCount;
    ++clock.frames;
    // keepWhole restores hull and shield every frame, so long flights do not end in the ship's
    // loss; a ship already dying is neither restored nor flown.
    if (keepWhole && !ship->IsDying) {
        ship->Hull = ship->MaxHull;
        ship->Shield = ship->MaxShield;
    }
    if (!ship->IsDying) fly(*ship);
    return true;
}

}  // namespace

ProbeStep FlyUntil(const char* what, std::function<void(game2::ZVPlayer&)> fly, std::function<bool()> done,
                   bool keepWhole, int frameLimit)
{
    // The lambda is not mutable, so its counter lives in a shared PilotClock that every copy of
    // the step uses.
    auto clock = std::make_shared<PilotClock>();
    const std::string name = what;
    return ProbeAct(ProbeDo::When, what, [clock, fly, done, keepWhole, frameLimit, name] {
        // The end test comes before flying, so done() sees the state after the previous frame.
        if (FlightOver() || done()) {
            std::printf("after %d frames flown (scene frame %lld)%s: %s\n", clock->frames,
                        static_cast<long long>(FlightScene() ? FlightScene()->FrameCount : -1),
                        FlightOver() ? ", the flight over" : "", name.c_str());
            return true;
        }
        if (!PilotFrame(*clock, fly, keepWhole)) return false;
        // The limit is checked after flying, so frameLimit + 1 frames are flown before giving up:
        // a limit of 100 gives up after frame 101.
        if (clock->frames > frameLimit) {
            std::printf("not reached in %d frames: %s\n", frameLimit, name.c_str());
            return true;  // the check after the step tells what is missing
        }
        return false;
    });
}

ProbeStep FlyFor(const char* what, std::function<void(game2::ZVPlayer&)> fly, int frames, bool keepWhole)
{
    auto clock = std::make_shared<PilotClock>();
    return ProbeAct(ProbeDo::When, what, [clock, fly, frames, keepWhole] {
        // PilotFrame's result is ignored: a poll without a new scene frame simply counts nothing.
        if (FlightOver() || clock->frames >= frames) return true;
        PilotFrame(*clock, fly, keepWhole);
        return false;
    });
}

bool PostTouchTap(int id)
{
    const game2::ZVBattle* battle = FlightBattle();
    if (!battle) return false;
    for (const game2::ZVTouchRow& row : battle->TouchRows) {
        // Rows with no width are skipped; the first row with the id is tapped.
        if (row.Id != id || row.Right <= row.Left) continue;
        // The mouse messages carry y in the high word and x in the low word. A row spanning x 10
        // to 50 and y 100 to 140 is tapped at (30, 120).
        const LPARAM at = (static_cast<LPARAM>((row.Top + row.Bottom) / 2) << 16) | ((row.Left + row.Right) / 2);
        PostMessageW(CvMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(CvMainWindow, WM_LBUTTONUP, 0, at);
        return true;
    }
    return false;
}

namespace {

struct WeaponTaps {
    // -100 lets the first tap go out at once.
    int64_t lastTap = -100;
    int taps = 0;
};

}  // namespace

ProbeStep ChooseWeapon(const char* name)
{
    auto taps = std::make_shared<WeaponTaps>();
    const std::string wanted = name;
    return ProbeAct(ProbeDo::When, name, [taps, wanted] {
        const game2::ZVScene* scene = FlightScene();
        if (!scene || FlightOver()) return true;
        if (CurrentWeaponName() == wanted) {
            std::printf("weapon chosen: %s after %d taps on the weapon icon\n", wanted.c_str(), taps->taps);
            return true;
        }
        // Gives up once five taps have gone out without the wanted weapon showing.
        if (taps->taps > 4) {
            std::printf("no bay holds %s\n", wanted.c_str());
            return true;  // the check after the step fails
        }
        // At most one tap every 8 scene frames, so the bay can change before the next tap.
        if (scene->FrameCount - taps->lastTap >= 8) {
            taps->lastTap = scene->FrameCount;
            ++taps->taps;
            PostTouchTap(game2::ZVTOUCH_WEAPON);  // the weapon icon and its LEDs
        }
        return false;
    });
}

ProbeStep TapTouchRow(int id, const char* what)
{
    return ProbeAct(ProbeDo::Call, what, [id] { return PostTouchTap(id); });
}

bool WeaponReadoutShown()
{
    const game2::ZVBattle* battle = FlightBattle();
    const game2::ZVPlayer* ship = FlightShip();
    const ZVWeaponInfo* weapon = ship ? ship->Bay() : nullptr;
    const CVSPRITE* icon = battle && battle->pHud ? battle->pHud->pWeaponIcon : nullptr;
    // The HUD icon's phase must equal the current bay's IconPhase.
    return weapon && icon && icon->Phase == weapon->IconPhase;
}

std::string CurrentWeaponName()
{
    const game2::ZVPlayer* ship = FlightShip();
    const ZVWeaponInfo* weapon = ship ? ship->Bay() : nullptr;
    if (!weapon) return "";
    // A missile is named by its template, or "missile" without one. Any other weapon is "laser"
    // when it hits the hull, else "ion laser".
    if (weapon->Kind == ZVWEAPON_MISSILE) return weapon->pTemplate ? weapon->pTemplate.get() : "missile";
    return weapon->HitKind == ZVHIT_HULL ? "laser" : "ion laser";
}

ZVObject* NearestEnemy(const game2::ZVPlayer& ship)
{
    game2::ZVScene* scene = FlightScene();
    ZVObject* nearest = nullptr;
    double best = 0;
    for (G3DObject* g = scene ? scene->pObjects : nullptr; g; g = g->pNext) {
        auto* o = static_cast<ZVObject*>(g);
        // Candidates are live fighters of the ship's enemy group, with Group compared over its
        // whole fixed array; the ship itself is skipped.
        if (o == &ship || o->IsDying || o->Hull <= 0 || !dynamic_cast<::ZVFighter*>(o) ||
            std::strncmp(o->Group, ship.EnemyGroup, sizeof o->Group) != 0)
            continue;
        const game2::ZVObjectRecord2* r = game2::Record2(*o);
        // Objects whose record forbids player fire or makes them invulnerable are skipped; objects
        // without a record stay in.
        if (r && (!r->PlayerCanShootMe || r->Invulnerable)) continue;
        const double d = Distance(ship, *o);
        // On equal distances the object earlier in the scene list is kept.
        if (!nearest || d < best) {
            nearest = o;
            best = d;
        }
    }
    return nearest;
}

ZVObject* Living(const char* name)
{
    // Returns the first object in the scene list that is alive and has exactly this name.
    for (G3DObject* o = FlightScene() ? FlightScene()->pObjects : nullptr; o; o = o->pNext)
        if (auto* z = dynamic_cast<ZVObject*>(o); z && !z->IsDying && z->Hull > 0 && std::string(z->Name) == name)
            return z;
    return nullptr;
}

bool EndShip(const char* name)
{
    ZVObject* ship = Living(name);
    // Living requires a hull above 0, so a second call on a ship this has zeroed returns false.
    if (!ship) return false;
    ship->Hull = 0;
    ship->Shield = 0;
    return true;
}

std::string Shown(const std::string& text)
{
    const game2::ZVPilot* pilot = game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr;
    std::string name = pilot ? pilot->Name : "";
    // Letters after the first are lowercased: pilot ANNA is shown as Anna.
    for (size_t i = 1; i < name.size(); ++i) name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    std::string out;
    // Each '@' becomes that name, so "@ wins" gives "Anna wins"; without an active pilot each '@'
    // is dropped.
    for (char c : text) out += c == '@' ? name : std::string(1, c);
    return out;
}

}  // namespace dmtools
