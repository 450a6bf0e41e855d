// game1probe's scripted-events route (see scriptedroute.h). The director reads each
// mission's plan (tools/sampledata/campaign.h) and makes one task of every event and
// every look at the flight: the texts the player must meet (radio lines, a top message
// with its face), and how the probe helps the pilot make it happen: it places the ship
// at a point or a pick-up, sets it behind a ship and aims at it (with the ion laser
// chosen where the event is a ship disabled), presses the jump key for a far side, or
// waits. It keeps the ship's hull from running out, so that a flight lasts until its
// events are checked. A mission no event ends is then ended by the ship's loss.
#include "tools/game1probe/scriptedroute.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/libc/cvgamehooks.h"
#include "game1/zvbattle.h"
#include "game1/zvdebriefing.h"
#include "game1/zvdock.h"
#include "game1/zvgame.h"
#include "game1/zvhome.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"
#include "objects/zvcapitalship.h"
#include "objects/zvfighter.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "objects/zvweaponinfo.h"
#include "platform/platform.h"
#include "tools/probesupport/probeaim.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/missionfiles.h"

namespace game1probe {

namespace {

using Do = dmtools::ProbeDo;
using Step = dmtools::ProbeStep;
using dmtools::CampaignEvent;
using dmtools::CampaignEventKind;
using dmtools::ProbeAct;

constexpr int kTabMissions = '2';
constexpr int kSpace = 32;
constexpr double kUnit = 65536.0;

CVZVGame* Game() { return ZvOwnerGame(CvCurrentScreen); }
ZVHome* Home() { return dynamic_cast<ZVHome*>(CvCurrentScreen); }
ZVBattle* Battle() { return dynamic_cast<ZVBattle*>(CvCurrentScreen); }
ZVShipSelect* Dock() { return dynamic_cast<ZVShipSelect*>(CvCurrentScreen); }

void PressKey(int key)
{
    PostMessageW(CvMainWindow, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    PostMessageW(CvMainWindow, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001u));
}

// How the director helps with a task.
enum class Help { Wait, Fire, Place, Take, Hunt, Disable, StandOff };

struct Task {
    std::string what;                // in words
    std::vector<std::string> all;    // texts that must all be seen
    std::vector<std::string> any;    // and one of these, when there are any
    std::string top, face;           // the top message and the face it must show
    Help help = Help::Wait;
    std::string target;              // the ship or pick-up; "" with Hunt: the nearest enemy
    double x = 0, y = 0, z = 0;      // Place
    bool farSide = false, refill = false, ends = false;
    bool bursts = false;             // Hunt: one salvo every 1.5 seconds (a ship that is to live through it)
    int budget = 2400;               // frames the task may take
};

struct Flight {
    int mission = 0;
    std::vector<Task> tasks;
    size_t current = 0;
    int64_t started = -1;            // the frame the current task started
    std::set<std::string> seen;      // radio lines and top messages met so far
    std::map<std::string, std::string> faces;  // top message -> the face shown with it
    std::set<std::pair<std::string, int>> states;  // (ship, AI state) met
    bool jumpPressed = false, jumping = false, arrived = false, damaged = false, finished = false;
    bool endedByEvent = false, lostByProbe = false;
    int weaponKeyWait = 0;
    std::vector<std::string> lines;  // what fired, for the report
};

std::vector<int> gMissions;
Flight gFlight;
bool gFlying = false;
std::vector<std::string> gNotes;
std::vector<std::string> gReport;

bool IsEnemyName(const dmtools::CampaignMissionPlan& plan, const std::string& name)
{
    const std::vector<std::string> enemies = dmtools::CampaignEnemyTemplates();
    for (const auto* leg : {&plan.waves, &plan.farSide})
        for (const dmtools::CampaignWave& w : *leg)
            for (const dmtools::CampaignObject& o : w.objects)
                if (o.name == name) return std::find(enemies.begin(), enemies.end(), o.templ) != enemies.end();
    return false;
}

// The tasks of a mission: its events (those that end it last) and its looks at the flight,
// and the radio line of a wave whose ships drop out of a jump.
std::vector<Task> TasksOf(const dmtools::CampaignMissionPlan& plan)
{
    std::vector<Task> tasks, last;
    for (size_t i = 0; i < plan.events.size(); ++i) {
        const CampaignEvent& e = plan.events[i];
        Task t;
        t.farSide = e.farSide;
        t.ends = e.wins;
        t.refill = e.refill;
        t.target = e.watch;
        t.top = e.top;
        t.face = e.face;
        if (!e.radio.empty()) t.all.push_back(e.radio);
        if (!e.top.empty()) t.all.push_back(e.top);
        const bool afterJumpOut = i > 0 && plan.events[i - 1].jumpsOut && plan.events[i - 1].watch == e.watch;
        switch (e.kind) {
        case CampaignEventKind::UnHide: t.what = "the ship moves or fires"; t.help = Help::Fire; break;
        case CampaignEventKind::Position:
            t.what = "a point reached";
            t.help = Help::Place;
            t.x = e.x;
            t.y = e.y;
            t.z = e.z;
            break;
        case CampaignEventKind::PickedUp: t.what = e.watch + " taken"; t.help = Help::Take; break;
        case CampaignEventKind::Disabled: t.what = e.watch + " disabled"; t.help = Help::Disable; break;
        case CampaignEventKind::Arrived: t.what = e.watch + " arrived"; break;
        case CampaignEventKind::GroupDestroyed:
            t.what = std::to_string(e.count) + " of " + e.watch + " destroyed";
            t.help = Help::Hunt;
            t.target = "";
            break;
        case CampaignEventKind::Destroyed:
            if (afterJumpOut) {
                t.what = e.watch + " jumped out";
                t.all = {e.jumpedRadio};
                t.help = Help::StandOff;
                t.budget = 600;  // it turns for 80 ticks, then speeds up for about 100
            } else {
                t.what = e.watch + " destroyed";
                t.help = Help::Hunt;
            }
            break;
        case CampaignEventKind::Attacked:
            t.what = e.watch + " attacked";
            t.help = IsEnemyName(plan, e.watch) ? Help::Hunt : Help::Wait;
            t.bursts = e.jumpsOut;
            break;
        }
        if (t.ends) {
            t.what += ", ending the flight";
            t.budget = 3600;
        }
        (t.ends ? last : tasks).push_back(t);
    }
    for (const dmtools::CampaignCheck& c : plan.checks) {
        Task t;
        t.what = "a look at " + c.a;
        t.any = {c.radioNear, c.radioFar};
        tasks.push_back(t);
    }
    for (const dmtools::CampaignWave& w : plan.waves)
        for (const dmtools::CampaignObject& o : w.objects)
            if (o.fromHyperspace && !w.radio.empty()) {
                Task t;
                t.what = "ships out of a jump";
                t.all = {w.radio};
                t.budget = w.frame + 300;
                tasks.push_back(t);
                break;
            }
    tasks.insert(tasks.end(), last.begin(), last.end());
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) { return a.farSide < b.farSide; });
    return tasks;
}

// The (ship, state) pairs a mission's plan sets: fly-to-target, from and to hyperspace.
std::vector<std::pair<std::string, int>> StatesOf(const dmtools::CampaignMissionPlan& plan, const Flight& f)
{
    std::vector<std::pair<std::string, int>> states;
    for (const auto* leg : {&plan.waves, &plan.farSide})
        for (const dmtools::CampaignWave& w : *leg)
            for (const dmtools::CampaignObject& o : w.objects) {
                if (!o.flyTo.empty()) states.push_back({o.name, ZVAI_FLYTOTARGET});
                if (o.fromHyperspace) states.push_back({o.name, ZVAI_FROMHYPERSPACE});
            }
    for (const CampaignEvent& e : plan.events)
        if (e.jumpsOut && f.seen.count(e.radio)) states.push_back({e.watch, ZVAI_TOHYPERSPACE});
    return states;
}

bool Done(const Task& t, const Flight& f)
{
    for (const std::string& s : t.all)
        if (!f.seen.count(s)) return false;
    if (t.any.empty()) return true;
    return std::any_of(t.any.begin(), t.any.end(), [&f](const std::string& s) { return f.seen.count(s) > 0; });
}

void Note(const std::string& text)
{
    std::printf("scripted: mission %d: %s\n", gFlight.mission + 1, text.c_str());
    gNotes.push_back("mission " + std::to_string(gFlight.mission + 1) + ": " + text);
}

// What the player meets this frame: the radio queue and line, the top message and its face,
// the ships' AI states.
void Watch(ZVScene& scene)
{
    for (const std::string& line : scene.RadioLines) gFlight.seen.insert(line);
    if (scene.RadioText[0]) gFlight.seen.insert(scene.RadioText);
    if (scene.TopTime > 0 && scene.TopText[0]) {
        gFlight.seen.insert(scene.TopText);
        gFlight.faces.emplace(scene.TopText, scene.TopFace() ? scene.TopFace() : "");
    }
    for (ZVObject* o = scene.pObjects; o; o = static_cast<ZVObject*>(o->pNext))
        if (auto* f = dynamic_cast<ZVFighter*>(o); f && o != scene.pPlayer) gFlight.states.insert({o->Name, f->AIStatus});
}

double Distance(const ZVObject& a, const ZVObject& b, double to[3])
{
    to[0] = static_cast<double>(b.Pos.GetX() - a.Pos.GetX());
    to[1] = static_cast<double>(b.Pos.GetY() - a.Pos.GetY());
    to[2] = static_cast<double>(b.Pos.GetZ() - a.Pos.GetZ());
    return std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
}

// The ship set behind the target when it is far or too near (a ram costs either ship
// the other's shield and hull), its nose on it, the fire key held.
void HuntDown(ZVScene& scene, ZVPlayer& ship, const ZVObject& target, bool bursts)
{
    double to[3];
    // A carrier's hull reaches far beyond its hit sphere: it is fought from 35 units (a bolt flies about 48).
    const bool capital = dynamic_cast<const ZVCapitalShip*>(&target) != nullptr;
    const double reach = capital ? 35 * kUnit : 15 * kUnit + 1.5 * std::max(target.HitRadius, target.Radius);
    const double now = Distance(ship, target, to);
    if (now > reach + 15 * kUnit || now < reach / 2) {
        const G3DMatrix& m = target.Orientation;
        constexpr double kOne = 1 << 30;
        ship.Pos = G3DPosition(target.Pos.GetX() - static_cast<int64_t>(m.m[0][2] / kOne * reach),
                               target.Pos.GetY() - static_cast<int64_t>(m.m[1][2] / kOne * reach),
                               target.Pos.GetZ() - static_cast<int64_t>(m.m[2][2] / kOne * reach));
    }
    const double d = Distance(ship, target, to);
    if (d == 0) return;
    for (double& v : to) v /= d;
    dmtools::ProbeTurnNose(ship.Orientation, to, 1.0);
    if (!bursts || scene.FrameCount % 45 == 0) ship.Keys |= CvGameKeyBit(CV_GAMEKEY_FIRE);
}

const ZVObject* NearestEnemy(ZVScene& scene, ZVPlayer& ship)
{
    const ZVObject* nearest = nullptr;
    double best = 0, to[3];
    for (ZVObject* o = scene.pObjects; o; o = static_cast<ZVObject*>(o->pNext)) {
        if (o == &ship || o->IsDying || o->Hull <= 0 || std::strcmp(o->Group, ship.EnemyGroup) != 0) continue;
        const double d = Distance(ship, *o, to);
        if (!nearest || d < best) {
            nearest = o;
            best = d;
        }
    }
    return nearest;
}

bool IonLaserChosen(const ZVPlayer& ship)
{
    const int bay = ship.CurrentBay;
    return bay >= 0 && bay < 4 && ship.Bays[bay] && std::strcmp(ship.Bays[bay]->Name, "ionlaser") == 0;
}

// The director's frame in a flight.
void Direct()
{
    ZVBattle* battle = Battle();
    ZVScene* scene = battle ? battle->pScene : nullptr;
    ZVPlayer* ship = scene ? scene->pPlayer : nullptr;
    if (!ship) return;
    Flight& f = gFlight;
    Watch(*scene);
    if (ship->IsDying || battle->Paused || battle->EndMenuShown) return;
    if (scene->HyperState != ZVHYPER_NONE) f.jumping = true;
    if (f.jumping && scene->HyperState == ZVHYPER_NONE) f.arrived = true;
    if (f.finished) return;
    // The probe's pilot does not die before the events are checked.
    if (ship->Hull < ship->MaxHull / 4) ship->Hull = ship->MaxHull / 2;
    if (f.current >= f.tasks.size()) {
        f.finished = true;
        if (!f.endedByEvent) {
            f.lostByProbe = true;
            ship->Hull = 0;
            ship->Shield = 0;
        }
        return;
    }
    Task& t = f.tasks[f.current];
    if (f.started < 0) f.started = scene->FrameCount;
    if (!t.ends && Done(t, f)) {
        char line[256];
        std::snprintf(line, sizeof line, "%s at frame %lld", t.what.c_str(), static_cast<long long>(scene->FrameCount));
        f.lines.push_back(line);
        std::printf("scripted: mission %d: %s\n", f.mission + 1, line);
        if (!t.top.empty() && f.faces[t.top] != t.face)
            Note("the top message \"" + t.top + "\" showed the face \"" + f.faces[t.top] + "\", not \"" + t.face + "\"");
        if (t.refill && (ship->Hull < ship->MaxHull * 9 / 10 || ship->Shield < ship->MaxShield * 9 / 10))
            Note("after " + t.what + " the ship is not repaired: shield " + std::to_string(ship->Shield) + " of " +
                 std::to_string(ship->MaxShield) + ", hull " + std::to_string(ship->Hull) + " of " +
                 std::to_string(ship->MaxHull));
        if (t.ends) f.endedByEvent = true;
        f.started = -1;
        f.damaged = false;
        ++f.current;
        if (t.ends) f.finished = true;
        return;
    }
    if (scene->FrameCount - f.started > t.budget) {
        std::string state;
        if (const ZVObject* o = t.target.empty() ? nullptr : scene->FindObject(t.target.c_str())) {
            const auto* fighter = dynamic_cast<const ZVFighter*>(o);
            state = " (" + t.target + ": AI state " + std::to_string(fighter ? fighter->AIStatus : -1) + ", speed " +
                    std::to_string(o->Speed / kUnit) + ", hull " + std::to_string(o->Hull) + ", systems " +
                    std::to_string(o->System) + ")";
        }
        std::string met;
        for (const std::string& text : f.seen) met += " \"" + text + "\"";
        Note(t.what + ": never met within " + std::to_string(t.budget) + " frames" + state + "; met:" + met);
        f.started = -1;
        ++f.current;
        return;
    }
    if (t.farSide && !f.arrived) {
        if (ship->JumpFlag != -1 && !f.jumpPressed && scene->HyperState == ZVHYPER_NONE) {
            f.jumpPressed = true;
            PressKey('R');
        }
        f.started = scene->FrameCount;  // the far side's task starts on arrival
        return;
    }
    if (ship->HyperRunning) return;
    switch (t.help) {
    case Help::Wait: break;
    case Help::StandOff:
        // Out of the way: 80 units under the ship (not on its way out), once.
        if (ZVObject* o = scene->FindObject(t.target.c_str()); o && !f.damaged) {
            ship->Pos = G3DPosition(o->Pos.GetX(), o->Pos.GetY() - static_cast<int64_t>(80 * kUnit), o->Pos.GetZ());
            f.damaged = true;
        }
        break;
    case Help::Fire: ship->Keys |= CvGameKeyBit(CV_GAMEKEY_FIRE); break;
    case Help::Place:
        ship->Pos = G3DPosition(static_cast<int64_t>(t.x * kUnit), static_cast<int64_t>(t.y * kUnit),
                                static_cast<int64_t>(t.z * kUnit));
        break;
    case Help::Take:
        if (ZVObject* orb = scene->FindObject(t.target.c_str())) {
            if (!f.damaged && t.refill) {
                ship->Shield = 1;
                ship->Hull = ship->MaxHull / 2;
            }
            // Set 6 units short of it, nose on it, every 3 seconds: the ship flies into it
            // (the orb's sphere meets the hull's surface on the way).
            if ((scene->FrameCount - f.started) % 90 == 0) {
                ship->Pos = G3DPosition(orb->Pos.GetX(), orb->Pos.GetY(), orb->Pos.GetZ() - static_cast<int64_t>(6 * kUnit));
                const double ahead[3] = {0, 0, 1};
                dmtools::ProbeTurnNose(ship->Orientation, ahead, 1.0);
            }
            f.damaged = true;
        }
        break;
    case Help::Disable:
        if (!IonLaserChosen(*ship)) {
            if (--f.weaponKeyWait <= 0) {
                PressKey('2');
                f.weaponKeyWait = 10;
            }
            break;
        }
        [[fallthrough]];
    case Help::Hunt: {
        const ZVObject* target = t.target.empty() ? NearestEnemy(*scene, *ship) : scene->FindObject(t.target.c_str());
        if (target && !target->IsDying) HuntDown(*scene, *ship, *target, t.bursts);
        break;
    }
    }
}

std::string Mark(const char* what, int mission)
{
    char text[64];
    std::snprintf(text, sizeof text, "scripted_m%02d_%s", mission + 1, what);
    return text;
}

bool HomeOnMissions()
{
    const ZVHome* home = Home();
    return home && home->Tab == 0 && home->pBody->CurrentPageObject()->Name == L"*MISSION";
}

// One mission: chosen at home, launched from the dock, flown by the director, debriefed.
std::vector<Step> MissionSteps(int mission, int next)
{
    const dmtools::HomeLayout h;
    const dmtools::DockLayout d;
    const dmtools::GameMenuLayout menus = dmtools::SampleGameMenuLayout();
    const auto tap = [](int x, int y) { return Step{Do::Tap, x, y}; };
    return {
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        {Do::Key, kTabMissions},
        ProbeAct(Do::When, "the missions tab", HomeOnMissions),
        {Do::Wait, 300},
        ProbeAct(Do::Call, "the cursor on the mission to fly", [mission] { return Home()->MissionCursor == mission; }),
        tap(dmtools::HomeTapX(h.select), dmtools::HomeTapY(h.select)),
        {Do::Until, 0, 0, "ShipSelect"},
        ProbeAct(Do::When, "the dock takes input", [] { return Dock() && Dock()->State == ZVShipSelect::kIdle; }),
        {Do::Wait, 200},
        tap(dmtools::DockTapX(d.launch), dmtools::DockTapY(d.launch)),
        {Do::Until, 0, 0, "Battle"},
        ProbeAct(Do::Call, "the director takes the flight",
                 [mission] {
                     gFlight = Flight{};
                     gFlight.mission = mission;
                     gFlight.tasks = TasksOf(dmtools::SampleCampaignPlan()[static_cast<size_t>(mission)]);
                     gFlying = true;
                     return true;
                 }),
        ProbeAct(Do::When, "the flight's end", [] { return !Battle() || Battle()->EndMenuShown; }),
        {Do::Mark, 0, 0, Mark("end", mission)},
        ProbeAct(Do::Call, "the director leaves the flight",
                 [menus] {
                     gFlying = false;
                     if (Battle() && Battle()->EndMenuShown) {
                         PostMessageW(CvMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, (menus.continueY << 16) | menus.continueX);
                         PostMessageW(CvMainWindow, WM_LBUTTONUP, 0, (menus.continueY << 16) | menus.continueX);
                     }
                     return true;
                 }),
        {Do::Until, 0, 0, "Debriefing"},
        {Do::Wait, 1500},
        {Do::Mark, 0, 0, Mark("debriefing", mission)},
        ProbeAct(Do::Call, "the flight's end as its script wrote it",
                 [mission, next] {
                     const dmtools::CampaignMissionPlan& plan = dmtools::SampleCampaignPlan()[static_cast<size_t>(mission)];
                     const auto* debriefing = dynamic_cast<const ZVDebriefing*>(CvCurrentScreen);
                     Flight& f = gFlight;
                     for (const auto& state : StatesOf(plan, f))
                         if (!f.states.count(state))
                             Note(state.first + " never flew in AI state " + std::to_string(state.second));
                     if (!debriefing) {
                         Note("no debriefing");
                     } else if (f.current < f.tasks.size() && f.tasks[f.current].ends) {
                         // The winning event ends the flight in its own tick: what the player
                         // meets is the debriefing's text.
                         if (debriefing->Status == 0 && debriefing->Text == plan.eventWonText) {
                             f.endedByEvent = true;
                             f.lines.push_back(f.tasks[f.current].what + " (debriefed: " + plan.eventWonText + ")");
                         } else {
                             Note(f.tasks[f.current].what + ": the flight ended without it: " + debriefing->Text);
                         }
                     } else if (debriefing->Status == 0 && !f.lostByProbe) {
                         Note("the mission ended won before the probe was done");
                     }
                     std::string line = "mission " + std::to_string(mission + 1) + " (" + plan.title + "):";
                     for (const std::string& l : f.lines) line += " " + l + ";";
                     line += f.endedByEvent ? " won by its event" : " ended by the probe";
                     gReport.push_back(line);
                     if (next >= 0) Game()->CurrentPilot()->Progress = next;
                     return true;
                 }),
        {Do::Key, kSpace},
    };
}

}  // namespace

std::vector<Step> ScriptedRoute(bool whole, int from, std::function<bool()> goHome)
{
    gMissions.clear();
    if (whole) {
        for (int m = from; m < static_cast<int>(dmtools::SampleCampaignPlan().size()); ++m)
            if (!dmtools::SampleCampaignPlan()[static_cast<size_t>(m)].events.empty()) gMissions.push_back(m);
    } else {
        gMissions = {0, 2};
    }
    const int first = gMissions.front();
    std::vector<Step> route = {
        {Do::Until, 0, 0, "Menu"},
        ProbeAct(Do::Call, "a pilot goes home at the first mission to fly",
                 [goHome, first] {
                     if (!goHome()) return false;
                     Game()->CurrentPilot()->Progress = first;
                     return true;
                 }),
    };
    for (size_t i = 0; i < gMissions.size(); ++i) {
        const int next = i + 1 < gMissions.size() ? gMissions[i + 1] : -1;
        const std::vector<Step> steps = MissionSteps(gMissions[i], next);
        route.insert(route.end(), steps.begin(), steps.end());
    }
    const std::vector<Step> last = {
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        ProbeAct(Do::Call, "quit", [] { return Game()->Exit() == 1; }),
        {Do::Wait, 1200},
    };
    route.insert(route.end(), last.begin(), last.end());
    return route;
}

void ScriptedEachWait()
{
    if (gFlying) Direct();
}

bool ScriptedReport()
{
    for (const std::string& line : gReport) std::printf("%s\n", line.c_str());
    for (const std::string& n : gNotes) std::printf("scripted check failed: %s\n", n.c_str());
    const bool all = gReport.size() == gMissions.size();
    if (!all) std::printf("scripted: %zu of %zu missions flown\n", gReport.size(), gMissions.size());
    return all && gNotes.empty();
}

}  // namespace game1probe
