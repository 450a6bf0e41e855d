/*
 * Drives a headless game session through scripted probe steps. The accessor helpers cast the
 * current screen to home, dock or battle, and return null when it is some other screen. The step
 * builders assemble routes that gRunner executes: create a pilot, pick a mission, optionally
 * change ship and weapon at the dock, launch, and later abort or finish and quit. WithinOr wraps a
 * condition in a timeout that records a note instead of stalling the route. During flight
 * TurnTowardAim steers toward whatever the shared AimAt returns, and AbortAndQuit clears AimAt
 * before pausing.
 */
#include "tools/game1probe/probegame1.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "game1/zvbattle.h"
#include "game1/zvdock.h"
#include "game1/zvgame.h"
#include "game1/zvhome.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/probesupport/probeaim.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/home.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace g1probe {

dmtools::ProbeRoute gRunner("game1probe_");
// Target supplier read by TurnTowardAim on each call; when it is empty, no steering happens.
std::function<ZVObject*()> AimAt;

namespace {

constexpr int kTabMissions = '2';
constexpr int kSpace = 32;

// Each overload turns a layout rectangle into a tap point with the matching home or dock helper.
Step Tap(const dmtools::HomeRect& r) { return {Do::Tap, dmtools::HomeTapX(r), dmtools::HomeTapY(r)}; }
Step Tap(const dmtools::DockRect& r) { return {Do::Tap, dmtools::DockTapX(r), dmtools::DockTapY(r)}; }

// The offset from a to b in units.
void Offset(const ZVObject* a, const ZVObject* b, double d[3])
{
    // Dividing by 65536 treats positions as 16.16 fixed point, so a raw difference of 131072
    // becomes 2.0 units.
    d[0] = static_cast<double>(b->Pos.GetX() - a->Pos.GetX()) / 65536;
    d[1] = static_cast<double>(b->Pos.GetY() - a->Pos.GetY()) / 65536;
    d[2] = static_cast<double>(b->Pos.GetZ() - a->Pos.GetZ()) / 65536;
}

}  // namespace

CVZVGame* Game() { return ZvOwnerGame(CvCurrentScreen); }
ZVHome* Home() { return dynamic_cast<ZVHome*>(CvCurrentScreen); }
ZVBattle* Battle() { return dynamic_cast<ZVBattle*>(CvCurrentScreen); }
ZVShipSelect* Dock() { return dynamic_cast<ZVShipSelect*>(CvCurrentScreen); }
// Scene and Player yield null outside battle, so callers can chain them without checking the
// screen type.
ZVScene* Scene() { return Battle() ? Battle()->pScene : nullptr; }
ZVPlayer* Player() { return Scene() ? Scene()->pPlayer : nullptr; }

bool HomeOnPage(int tab, const wchar_t* page)
{
    const ZVHome* home = Home();
    // True only when the screen is home, the tab matches, and the body's current page has the
    // given name.
    return home && home->Tab == tab && home->pBody->CurrentPageObject()->Name == page;
}

bool MakePilotAndGoHome()
{
    auto pilot = std::make_unique<ZVPilot>();
    pilot->Faction = L"PIR";
    pilot->Name = L"PROBE";
    Game()->Settings.Pilots.push_back(std::move(pilot));
    // The new pilot is appended, so its index is size minus one; with two existing pilots it
    // becomes index 2.
    Game()->nCurrentPilot = static_cast<int>(Game()->Settings.Pilots.size()) - 1;
    return Game()->GoHome() == 1;
}

Step HoldKey(int vk, const char* what)
{
    return dmtools::ProbeAct(Do::Call, what, [vk] {
        // An lParam of 1 means a repeat count of one. The message is posted, so the window's
        // message loop handles it later.
        PostMessageW(CvMainWindow, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
        return true;
    });
}

Step LetGoKey(int vk, const char* what)
{
    return dmtools::ProbeAct(Do::Call, what, [vk] {
        // 0xC0000001 sets the repeat count to one and sets the previous-state and transition bits,
        // as Win32 expects for a key release.
        PostMessageW(CvMainWindow, WM_KEYUP, static_cast<WPARAM>(vk), static_cast<LPARAM>(0xC0000001u));
        return true;
    });
}

Step WithinOr(const char* what, int ms, std::function<bool()> condition)
{
    // The start of the wait, kept with the step (a route may pass it again).
    auto since = std::make_shared<DWORD>(0);
    const std::string text = what;
    return dmtools::ProbeAct(Do::When, what, [since, ms, text, condition = std::move(condition)] {
        const DWORD now = headless::Now();
        // The first evaluation starts the clock. A zero value means no wait is in progress.
        if (*since == 0) *since = now;
        if (condition()) {
            *since = 0;
            return true;
        }
        // The unsigned subtraction still yields elapsed time across a tick-counter wrap. With ms
        // 5000 and a start at 1000, now 5999 keeps waiting and now 6000 gives up.
        if (now - *since < static_cast<DWORD>(ms)) return false;
        *since = 0;
        std::printf("gave up waiting: %s\n", text.c_str());
        gRunner.Findings.notes.push_back("not within " + std::to_string(ms) + " ms: " + text);
        // A timeout still returns true, so the route continues and the miss appears only in
        // Findings.
        return true;
    });
}

std::vector<Step> IntoMission(int mission, bool hornet, std::optional<Step> panelCheck)
{
    const dmtools::HomeLayout h;
    const dmtools::DockLayout d;
    // The mission index doubles as the pilot's progress and as the expected mission cursor on the
    // missions tab.
    std::vector<Step> steps = {
        {Do::Until, 0, 0, "Menu"},
        dmtools::ProbeAct(Do::Call, "a pilot of the mission's progress goes home",
            [mission] {
                if (!MakePilotAndGoHome()) return false;
                Game()->CurrentPilot()->Progress = mission;
                return true;
            }),
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        {Do::Key, kTabMissions},
        WithinOr("the missions tab", 5000, [] { return HomeOnPage(0, L"*MISSION"); }),
        {Do::Wait, 300},
        dmtools::ProbeAct(Do::Call, "the cursor on the mission",
                          [mission] { return Home() && Home()->MissionCursor == mission; }),
        Tap(h.select),
        {Do::Until, 0, 0, "ShipSelect"},
        WithinOr("the dock takes input", 20000, [] { return Dock() && Dock()->State == ZVShipSelect::kIdle; }),
        {Do::Wait, 200},
    };
    // One tap on incShip must settle on ship 1, with the carousel at its target angle and the dock
    // idle.
    if (hornet) {
        steps.push_back(Tap(d.incShip));
        steps.push_back(WithinOr("the Hornet on the stand", 10000, [] {
            return Dock() && Dock()->SelectedShip == 1 && Dock()->CarouselAngle == Dock()->TargetAngle &&
                   Dock()->State == ZVShipSelect::kIdle;
        }));
        steps.push_back({Do::Wait, 300});
    }
    // The caller's check runs after weapon slot w[2] is tapped, and the panel is closed again
    // before launch.
    if (panelCheck) {
        steps.push_back(Tap(d.changeWp));
        steps.push_back(WithinOr("the weapon panel open", 10000,
                                 [] { return Dock() && Dock()->State == ZVShipSelect::kIdle && Dock()->PanelOpen; }));
        steps.push_back(Tap(d.w[2]));
        steps.push_back({Do::Wait, 300});
        steps.push_back(*panelCheck);
        steps.push_back(Tap(d.changeWp));
        steps.push_back(WithinOr("the weapon panel closed", 10000,
                                 [] { return Dock() && Dock()->State == ZVShipSelect::kIdle && !Dock()->PanelOpen; }));
    }
    steps.push_back(Tap(d.launch));
    steps.push_back({Do::Until, 0, 0, "Battle"});
    // The flight counts as running once a player exists and the battle is not paused.
    steps.push_back(WithinOr("the flight runs", 5000, [] { return Player() && !Battle()->Paused; }));
    return steps;
}

std::vector<Step> AbortAndQuit()
{
    const dmtools::GameMenuLayout menus = dmtools::SampleGameMenuLayout();
    std::vector<Step> steps = {
        dmtools::ProbeAct(Do::Call, "the pilot lets go of the controls",
            [] {
                // Clearing the target stops TurnTowardAim from steering while the menu is open.
                AimAt = nullptr;
                return true;
            }),
        {Do::Key, kEscapeKey},
        WithinOr("the pause menu", 5000, [] { return !Battle() || Battle()->Paused; }),
        {Do::Wait, 200},
        {Do::Tap, menus.abortX, menus.abortY},
    };
    const std::vector<Step> rest = ContinueAndQuit();
    // The first step of ContinueAndQuit taps continue and is skipped here, because the abort tap
    // replaces it. The debriefing, home and exit steps are shared.
    steps.insert(steps.end(), rest.begin() + 1, rest.end());
    return steps;
}

std::vector<Step> ContinueAndQuit()
{
    const dmtools::GameMenuLayout menus = dmtools::SampleGameMenuLayout();
    // Space dismisses the debriefing; quitting counts as done only when Exit returns 1.
    return {
        {Do::Tap, menus.continueX, menus.continueY},
        {Do::Until, 0, 0, "Debriefing"},
        {Do::Wait, 1500},
        {Do::Key, kSpace},
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        dmtools::ProbeAct(Do::Call, "quit", [] { return Game()->Exit() == 1; }),
        {Do::Wait, 1200},
    };
}

void TurnTowardAim()
{
    ZVBattle* battle = Battle();
    ZVPlayer* ship = Player();
    ZVObject* aim = AimAt ? AimAt() : nullptr;
    // A non-null ship implies a battle, because Player goes through Battle.
    if (!aim || !ship || ship->IsDying || battle->Paused || battle->EndMenuShown || ship->HyperRunning) return;
    double to[3];
    Offset(ship, aim, to);
    const double length = std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
    // A zero offset has no direction to normalise.
    if (length == 0) return;
    for (double& v : to) v /= length;
    // The offset is scaled to a unit vector before it is passed to the nose turn.
    dmtools::ProbeTurnNose(ship->Orientation, to, 0.1);
}

ZVObject* NearestEnemy()
{
    const ZVScene* scene = Scene();
    const ZVPlayer* ship = Player();
    if (!scene || !ship) return nullptr;
    ZVObject* nearest = nullptr;
    double best = 0;
    for (ZVObject* o = scene->pObjects; o; o = static_cast<ZVObject*>(o->pNext)) {
        // Skips the player, dying or hull-less objects, and any object whose Group differs from
        // the player's EnemyGroup.
        if (o == ship || o->IsDying || o->Hull <= 0 || std::strcmp(o->Group, ship->EnemyGroup) != 0) continue;
        const double d = Distance(ship, o);
        // The first match is always taken, and on equal distances the earlier object in the list
        // wins. The result is null if nothing matches.
        if (!nearest || d < best) {
            nearest = o;
            best = d;
        }
    }
    return nearest;
}

double Distance(const ZVObject* a, const ZVObject* b)
{
    double d[3];
    Offset(a, b, d);
    // Straight-line distance in the same units as Offset.
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

}  // namespace g1probe
