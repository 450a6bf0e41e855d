// The first game on the engine's entry, window procedure and frame clock, headless,
// on the generated sample data set (written into a temporary folder that is the
// working directory while it runs and is removed at the end). A scripted
// route plays it through the probes' route runner (tools/probesupport/proberoute.h):
// waits on the manual clock, waits for a screen, taps and keys posted to the main
// window when the message loop waits, and marks at which the frame is written as
// game1probe_<mark>.bmp and checked; the frames and the settings.ini the game wrote
// end up in the folder the probe was started from.
//
// The route runs through the start sequence into "Menu": it opens the settings,
// steps the gamma level once (and later round to 0 again) and leaves with Escape,
// binds a key on the controls page, lets the credits scroll, opens NEW PILOT and
// leaves it with Escape (the pilot list again), opens it once more, makes a pilot
// with taps on the name keys, picks a difficulty, and flies it with Return, which
// saves the settings and reaches "Home". There it holds the opened mail's MAILDOWN
// (the scroll under way; the mail fits its window, so it stays at its top) and lets
// go (the scroll stopped), switches to the missions and the pilot's record with the
// tab keys and starts the first mission with SELECT; in the dock it waits for the
// first ship's texts, opens the weapon panel, moves the first slot's weapon on to a
// missile and launches. The battle shows the view with cockpit and HUD and the pause menu
// (Escape), closed again; the ship is lost and the end menu offers a replay, which is
// flown (with the raiders gone) until the script's timer sends it to the debriefing.
// A key release there goes home, then Escape on the home screen (its BACK) brings
// the pilot list again, and Escape twice quits: the exit sequence plays and the
// program closes. With --debriefing the route instead makes a pilot in "Menu", goes
// home, debriefs a failed mission and then the won last campaign mission (the final
// screen with its fireworks), each left with a key release, and quits. At the end
// the probe prints one line
// per finding and "game1probe: PASS" or "game1probe: FAIL", and answers 0 or 1.
//
// With --end-to-end it plays the game as a player would, on the set as one data.zip:
// MAIN, the pilots, a new pilot typed and made, chosen, the missions tab, SELECT, the
// dock until it takes input, LAUNCH, the flight until the script's time limit ends it
// as accomplished, a key released on the debriefing, home, and Escape until the game
// closes. It then checks the pilot's booking in settings.ini (one flight, one
// success, progress 1 with one progress win, rank 2), that the game closed with code
// 0, and that every name the game asked of its file system is in the set (besides
// settings.ini, which the game writes), and prints its peak resident memory.
//
// With --flight ITEM it flies one part of a campaign flight end to end and checks what
// the player sees (tools/game1probe/flightitems.h).
#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvgamehooks.h"
#include "game1/zvbattle.h"
#include "game1/zvdebriefing.h"
#include "game1/zvgame.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvdock.h"
#include "game1/zvgamehooks.h"
#include "game1/zvhome.h"
#include "game1/zvmenu.h"
#include "game1/zvsettings.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "tools/bmpwriter.h"
#include "tools/game1probe/flightitems.h"
#include "tools/game1probe/probegame1.h"
#include "tools/game1probe/scriptedroute.h"
#include "tools/game1probe/tapsroute.h"
#include "tools/probesupport/probeaim.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"
#include "tools/probesupport/proberoute.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/dock.h"
#include "tools/sampledata/debriefing.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/home.h"
#include "tools/sampledata/menu.h"
#include "tools/sampledata/sampledata.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Do = dmtools::ProbeDo;
using Pixel = dmtools::ProbePixel;
using Step = dmtools::ProbeStep;
using dmtools::ProbeAct;
using dmtools::ProbeCheck;
using dmtools::ProbeFramePixel;
using dmtools::ProbePixelMark;

constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kReturn = 13;
// The keys of the home screen's tabs (game keys 9 and 11).
constexpr int kTabMissions = '2';
constexpr int kTabPilot = '4';
// The key bound to FIRE on the controls page (no default key of any control).
constexpr int kFireKey = 'A';

using g1probe::Battle;
using g1probe::Dock;
using g1probe::Game;
using g1probe::gRunner;
using g1probe::Home;
using g1probe::HomeOnPage;
using g1probe::MakePilotAndGoHome;

Step Tap(dmtools::MenuPoint p) { return {Do::Tap, p.x, p.y}; }
Step Tap(const dmtools::HomeRect& r) { return {Do::Tap, dmtools::HomeTapX(r), dmtools::HomeTapY(r)}; }
Step Tap(const dmtools::DockRect& r) { return {Do::Tap, dmtools::DockTapX(r), dmtools::DockTapY(r)}; }

ZVMenu* Menu() { return dynamic_cast<ZVMenu*>(CvCurrentScreen); }
bool OnPage(const wchar_t* page) { return Menu() && Menu()->CurrentPageName() == page; }

// The player's ship loses its hull: it dies and the mission ends with 2.
bool LoseTheShip()
{
    ZVBattle* battle = Battle();
    if (!battle || !battle->pScene || !battle->pScene->pPlayer) return false;
    battle->pScene->pPlayer->Hull = 0;
    return true;
}

// Every object but the player's ship leaves the scene, so that the replay lasts
// until the script's timer ends it.
bool ClearTheScene()
{
    ZVBattle* battle = Battle();
    if (!battle || !battle->pScene) return false;
    battle->pScene->DeleteAllObjects();
    return true;
}

// The script's timer ends the flight accomplished: the debriefing with its end text.
Step Debriefed()
{
    return ProbeCheck("debriefed",
                 [] {
                     const auto* debriefing = dynamic_cast<const ZVDebriefing*>(CvCurrentScreen);
                     return debriefing && debriefing->Status == 0 && debriefing->pTextSprite;
                 },
                 "the debriefing of the accomplished mission with its end text");
}

// The flight the dock launched, to the debriefing: the view with cockpit and HUD,
// the pause menu, the ship lost, the end menu, and the replay.
std::vector<Step> Flight()
{
    const dmtools::GameMenuLayout menus = dmtools::SampleGameMenuLayout();
    // The cockpit picture's panel beside the AutoFire switch; the menus' panel.
    const Pixel cockpit{470, 250, dmtools::Rgb565(dmtools::kCockpitPanel)};
    const Pixel endMenu{290, 60, dmtools::Rgb565(dmtools::kGameMenuPanel)};
    return {
        {Do::Wait, 1000},
        ProbePixelMark("battle", cockpit),
        {Do::Key, kEscape},
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "pause", dmtools::Rgb565(dmtools::kGameMenuPanel)},
        {Do::Tap, menus.returnX, menus.returnY},
        ProbeAct(Do::When, "the flight goes on", [] { return Battle() && !Battle()->Paused; }),
        {Do::Wait, 500},
        ProbeAct(Do::Call, "lose the ship", LoseTheShip),
        ProbeAct(Do::When, "the end menu", [] { return Battle() && Battle()->EndMenuShown; }),
        {Do::Wait, 200},
        ProbePixelMark("endmenu", endMenu),
        {Do::Tap, menus.endReplayX, menus.endReplayY},
        ProbeAct(Do::When, "the replay flies", [] { return Battle() && !Battle()->Paused; }),
        ProbeAct(Do::Call, "clear the scene", ClearTheScene),
        {Do::Until, 0, 0, "Debriefing"},
        {Do::Wait, 300},
        Debriefed(),
    };
}
// The campaign's way: the flight the dock launched, with the raiders gone, until the
// script's timer ends it accomplished and the debriefing books it.
std::vector<Step> CampaignFlight()
{
    return {
        ProbeAct(Do::When, "the flight goes on", [] { return Battle() && !Battle()->Paused; }),
        ProbeAct(Do::Call, "clear the scene", ClearTheScene),
        {Do::Until, 0, 0, "Debriefing"},
        {Do::Wait, 300},
        Debriefed(),
    };
}
// The mail's scroll seen under way while MAILDOWN was held.
bool gMailScrollHeld = false;

// From the home screen's mails to the dock's launch, the way home and back to the pilots.
std::vector<Step> HomeAndDock()
{
    const dmtools::HomeLayout h;
    const dmtools::DockLayout d;
    const int scrollX = dmtools::HomeTapX(h.mailDown), scrollY = dmtools::HomeTapY(h.mailDown);
    return {
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        ProbeCheck("homemails", [] { return HomeOnPage(1, L"*MESSAGE") && Home()->pMail; },
              "the home screen opens on the mails with the newest mail's page"),
        // The newest mail fits its window, so the scroll MAILDOWN starts moves no line:
        // it is seen under way between the press and the release, with ticks between.
        {Do::Press, scrollX, scrollY},
        {Do::Wait, 300},
        ProbeAct(Do::Call, "the mail's scroll under way while MAILDOWN is held",
                 [] {
                     gMailScrollHeld = Home() && Home()->MailScroll == 1 && Home()->pMailLayer->ShiftY == 0;
                     return gMailScrollHeld;
                 }),
        {Do::Release, scrollX, scrollY},
        {Do::Wait, 100},
        ProbeCheck("homescrolled",
              [] { return gMailScrollHeld && Home() && Home()->pMailLayer->ShiftY == 0 && Home()->MailScroll == 0; },
              "MAILDOWN held started the newest mail's scroll (the mail fits its window and stays at its top); "
              "the release stopped it"),
        {Do::Key, kTabMissions},
        {Do::Wait, 200},
        ProbeCheck("homemissions", [] { return HomeOnPage(0, L"*MISSION") && Home()->MissionRows == 1; },
              "key 2 shows the missions, one row for a new pilot"),
        {Do::Key, kTabPilot},
        {Do::Wait, 200},
        ProbeCheck("homepilot", [] { return HomeOnPage(2, L"*PINFO"); }, "key 4 shows the pilot's record"),
        {Do::Key, kTabMissions},
        {Do::Wait, 100},
        Tap(h.select),
        {Do::Until, 0, 0, "ShipSelect"},
        {Do::Wait, 1200},
        ProbeCheck("dockidle", [] { return Dock() && Dock()->State == ZVShipSelect::kIdle && Dock()->pShipName; },
              "the dock stands idle with the first ship's texts"),
        Tap(d.changeWp),
        {Do::Wait, 2500},
        ProbeCheck("dockpanel", [] { return Dock() && Dock()->State == ZVShipSelect::kIdle && Dock()->PanelOpen; },
              "the weapon panel is open"),
        Tap(d.wChange),
        {Do::Wait, 100},
        Tap(d.wChange),
        {Do::Wait, 200},
        ProbeCheck("dockweapon", [] { return Dock() && Dock()->ChosenWeapons[0] == 2 && Dock()->pAmmo; },
              "the first slot's weapon moved on twice, to the seeker missile with its ammunition"),
        Tap(d.launch),
        {Do::Until, 0, 0, "Battle"},
        {Do::Wait, 200},
        ProbeCheck("launch",
              [] {
                  const ZVMissionState* state = Game() ? Game()->pMissionState : nullptr;
                  const ZVScene* scene = Battle() ? Battle()->pScene : nullptr;
                  return state && state->ChosenWeapons[0] == 2 && state->ChosenShip == 0 && scene &&
                         state->pScene == scene && scene->pPlayer && scene->pPlayer->Bays[1] &&
                         std::string(scene->pPlayer->Bays[1]->Name) == "seeker";
              },
              "the flight holds the dock's choice: the battle's scene, the seeker missile in the second bay"),
    };
}

// The debriefing's way home, then BACK to the pilots.
std::vector<Step> HomeAgain()
{
    return {
        {Do::Key, kSpace},
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        {Do::Key, kEscape},
    };
}

// campaign: the flight goes straight to its end (no pause, loss or replay).
std::vector<Step> Route(bool campaign)
{
    const dmtools::MenuLayout l = dmtools::SampleMenuLayout();
    std::vector<Step> route = {
        {Do::Wait, 1500},
        {Do::Mark, 0, 0, "start", dmtools::Rgb565(dmtools::kLoadingColour)},
        {Do::Wait, 2200},
        {Do::Mark, 0, 0, "splash", dmtools::Rgb565(dmtools::kSplashColour)},
        {Do::Until, 0, 0, "Menu"},
        {Do::Wait, 8000},
        {Do::Mark, 0, 0, "menu", {}, L"MAIN"},
        Tap(l.settings),
        {Do::Wait, 200},
        Tap(l.gamma),
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "settings", {}, L"SETTINGS"},
        // Four more steps bring the gamma level round to 0 again.
        Tap(l.gamma),
        Tap(l.gamma),
        Tap(l.gamma),
        Tap(l.gamma),
        {Do::Key, kEscape},
        {Do::Wait, 200},
        Tap(l.controls),
        {Do::Wait, 100},
        Tap(l.control[7]),
        {Do::Wait, 100},
        {Do::Key, kFireKey},
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "controls", {}, L"CONTROLS"},
        Tap(l.controlOk),
        {Do::Wait, 100},
        Tap(l.credits),
        {Do::Wait, 4000},
        {Do::Mark, 0, 0, "credits", {}, L"CREDITS"},
        {Do::Key, kEscape},
        {Do::Wait, 100},
        Tap(l.play),
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "selectpilot", {}, L"SELECTPILOT"},
        // NEW PILOT left with Escape is the pilot list again, and opened once more.
        Tap(l.addPilot),
        ProbeAct(Do::When, "the new pilot's page", [] { return OnPage(L"ADDPILOT"); }),
        {Do::Key, kEscape},
        {Do::Wait, 200},
        ProbeAct(Do::Call, "Escape on NEW PILOT shows the pilot list", [] { return OnPage(L"SELECTPILOT"); }),
        Tap(l.addPilot),
        {Do::Wait, 100},
    };
    for (char c : std::string("TESS")) route.push_back(Tap(dmtools::MenuKeyPoint(c)));
    const std::vector<Step> rest = {
        Tap(l.difficulty[2]),
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "addpilot", {}, L"ADDPILOT"},
        Tap(l.ok),
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "pilots", {}, L"SELECTPILOT"},
        {Do::Key, kReturn},
    };
    route.insert(route.end(), rest.begin(), rest.end());
    for (const std::vector<Step>& part : {HomeAndDock(), campaign ? CampaignFlight() : Flight(), HomeAgain()})
        route.insert(route.end(), part.begin(), part.end());
    const std::vector<Step> last = {
        {Do::Wait, 300},
        {Do::Mark, 0, 0, "back", {}, L"SELECTPILOT"},
        {Do::Key, kEscape},
        {Do::Wait, 200},
        {Do::Key, kEscape},
        {Do::Wait, 1200},
        {Do::Mark, 0, 0, "exit", dmtools::Rgb565(dmtools::kExitColour)},
    };
    route.insert(route.end(), last.begin(), last.end());
    return route;
}

// The flight is left alone: the raiders stay and the ship must live until the
// script's time limit ends the mission as accomplished.
std::vector<Step> EndToEndRoute()
{
    const dmtools::MenuLayout l = dmtools::SampleMenuLayout();
    const dmtools::HomeLayout h;
    const dmtools::DockLayout d;
    std::vector<Step> route = {
        {Do::Until, 0, 0, "Menu"},
        ProbeAct(Do::When, "the main page", [] { return OnPage(L"MAIN"); }),
        {Do::Wait, 1000},
        {Do::Mark, 0, 0, "e2e_menu", {}, L"MAIN"},
        Tap(l.play),
        ProbeAct(Do::When, "the pilots", [] { return OnPage(L"SELECTPILOT"); }),
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "e2e_pilots", {}, L"SELECTPILOT"},
        Tap(l.addPilot),
        ProbeAct(Do::When, "the new pilot's page", [] { return OnPage(L"ADDPILOT"); }),
    };
    for (char c : std::string("TESS")) route.push_back(Tap(dmtools::MenuKeyPoint(c)));
    const std::vector<Step> rest = {
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "e2e_addpilot", {}, L"ADDPILOT"},
        Tap(l.ok),
        ProbeAct(Do::When, "the pilot made", [] { return OnPage(L"SELECTPILOT"); }),
        {Do::Wait, 200},
        {Do::Key, kReturn},
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        {Do::Mark, 0, 0, "e2e_home"},
        {Do::Key, kTabMissions},
        ProbeAct(Do::When, "the missions tab", [] { return HomeOnPage(0, L"*MISSION"); }),
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "e2e_missions"},
        Tap(h.select),
        {Do::Until, 0, 0, "ShipSelect"},
        ProbeAct(Do::When, "the dock takes input", [] { return Dock() && Dock()->State == ZVShipSelect::kIdle; }),
        {Do::Wait, 200},
        {Do::Mark, 0, 0, "e2e_dock"},
        Tap(d.launch),
        {Do::Until, 0, 0, "Battle"},
        {Do::Wait, 1000},
        {Do::Mark, 0, 0, "e2e_battle"},
        ProbeAct(Do::When, "the flight's end", [] { return !Battle() || Battle()->EndMenuShown; }),
        ProbeCheck("e2e_flightend", [] { return !Battle(); }, "the flight ends in the debriefing, not the end menu"),
        {Do::Until, 0, 0, "Debriefing"},
        {Do::Wait, 1500},
        {Do::Mark, 0, 0, "e2e_debriefing"},
        {Do::Key, ' '},
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        {Do::Mark, 0, 0, "e2e_homeagain"},
        {Do::Key, kEscape},
        ProbeAct(Do::When, "the pilots again", [] { return OnPage(L"SELECTPILOT"); }),
        {Do::Wait, 200},
        {Do::Key, kEscape},
        ProbeAct(Do::When, "the main page again", [] { return OnPage(L"MAIN"); }),
        {Do::Wait, 200},
        {Do::Key, kEscape},
    };
    route.insert(route.end(), rest.begin(), rest.end());
    return route;
}

const std::vector<Step> kRoute = Route(false);
const std::vector<Step> kCampaignRoute = Route(true);
const std::vector<Step> kEndToEndRoute = EndToEndRoute();

// The battle's hand-over of a finished flight of the mission at that index.
bool Debrief(int missionIndex, int status, const char* text)
{
    Game()->nMissionIndex = missionIndex;
    return Game()->ShowDebriefing(1, text, status) == 1;
}

// The status panel of a failure, the monitor's dark screen and some of the end text.
bool ShowsTheDebriefing()
{
    int text = 0;
    for (int y = dmtools::kDebTextY; y < dmtools::kDebTextY + dmtools::kDebTextHeight; ++y)
        for (int x = dmtools::kDebTextX; x < dmtools::kDebTextX + dmtools::kDebTextWidth; ++x)
            text += ProbeFramePixel(x, y) != dmtools::Rgb565(dmtools::kDebMonitorScreen);
    std::printf("debriefing: panel 0x%04X, %d text pixels on the monitor\n", ProbeFramePixel(20, 20), text);
    return ProbeFramePixel(20, 20) == dmtools::Rgb565(dmtools::kDebPanelColour[4]) && text > 200;
}

// The gold frame of the final overlay, and fireworks over the sky inside it.
bool ShowsTheFinalScreen()
{
    int bright = 0;
    for (int y = 4; y < 236; ++y) {
        for (int x = 4; x < 180; ++x) {
            const uint16_t p = ProbeFramePixel(x, y);
            bright += ((p >> 11) + ((p >> 5) & 63) / 2 + (p & 31)) > 30;
        }
    }
    const auto* debriefing = dynamic_cast<const ZVDebriefing*>(CvCurrentScreen);
    int flying = 0;
    if (debriefing && debriefing->pFinalScene)
        for (const G3DObject* o = debriefing->pFinalScene->pObjects; o; o = o->pNext) ++flying;
    std::printf("final: frame 0x%04X, %d fireworks in the scene, %d bright pixels in the view\n", ProbeFramePixel(1, 1),
                flying, bright);
    return ProbeFramePixel(1, 1) == dmtools::Rgb565(dmtools::kDebFinalGold) && flying > 0 && bright > 20;
}

const std::vector<Step> kDebriefingRoute = {
    {Do::Until, 0, 0, "Menu"},
    ProbeAct(Do::Call, "a new pilot goes home", MakePilotAndGoHome),
    {Do::Until, 0, 0, "Home"},
    ProbeAct(Do::Call, "a failed mission",
        [] { return Debrief(0, 2, "THE CONVOY WAS LOST AT THE OSKER RELAY. FALL BACK AND TRY AGAIN."); }),
    {Do::Until, 0, 0, "Debriefing"},
    {Do::Wait, 1500},
    ProbeCheck("debriefing", ShowsTheDebriefing, "the failure's panel and the end text on the monitor"),
    {Do::Key, kSpace},
    {Do::Until, 0, 0, "Home"},
    ProbeAct(Do::Call, "the last campaign mission won",
        [] {
            Game()->CurrentPilot()->Progress = 15;
            return Debrief(15, 0, "THE RIM IS FREE. THE CAMPAIGN IS WON.");
        }),
    {Do::Until, 0, 0, "Debriefing"},
    {Do::Wait, 4000},
    ProbeCheck("final", ShowsTheFinalScreen, "the final overlay's frame with fireworks inside"),
    {Do::Key, kSpace},
    {Do::Until, 0, 0, "Home"},
    ProbeAct(Do::Call, "quit", [] { return Game()->Exit() == 1; }),
    {Do::Wait, 1200},
    {Do::Mark, 0, 0, "exit", dmtools::Rgb565(dmtools::kExitColour)},
};

// The whole campaign flown: a pilot whose progress is gCampaignFrom goes home, and
// each mission from there to the last is chosen on the missions tab, launched from
// the dock and flown to its end by the probe's pilot (below); a lost flight is
// debriefed and flown again (at most kCampaignTries times). After the sixteenth the
// debriefing shows the final screen.
int gCampaignFrom = 0;
constexpr int kCampaignTries = 3;
std::vector<int> gMissionTries;    // flights per mission (a lost one is flown again)
bool gPilotFlies = false;          // the probe's pilot flies the player's ship
bool gJumpPressed = false;
// What a flight was like: the ship's lowest shield + hull, the most enemies alive at
// once, and whether it jumped.
int gLowest = 0, gMostEnemies = 0;
bool gJumped = false;
bool gEnemyInSight = false;  // an enemy within 45 units straight ahead
DWORD gFlightStart = 0;

double Len(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The probe's pilot: each frame it turns the ship a little toward the nearest live
// enemy (the nose at most a tenth of the way there), holds the fire key, and presses
// the jump key once the mission opens the jump drive.
void PilotTheShip()
{
    ZVBattle* battle = Battle();
    ZVScene* scene = battle ? battle->pScene : nullptr;
    ZVPlayer* ship = scene ? scene->pPlayer : nullptr;
    if (!ship || ship->IsDying || battle->Paused || battle->EndMenuShown) return;
    gLowest = std::min(gLowest, ship->Shield + ship->Hull);
    gJumped = gJumped || scene->HyperState != ZVHYPER_NONE;
    int enemies = 0;
    for (ZVObject* o = scene->pObjects; o; o = static_cast<ZVObject*>(o->pNext))
        enemies += o != ship && !o->IsDying && o->Hull > 0 && std::strcmp(o->Group, ship->EnemyGroup) == 0;
    gMostEnemies = std::max(gMostEnemies, enemies);
    if (ship->JumpFlag != -1 && !gJumpPressed && scene->HyperState == ZVHYPER_NONE) {
        gJumpPressed = true;
        PostMessageW(CvMainWindow, WM_KEYDOWN, 'R', 1);
        PostMessageW(CvMainWindow, WM_KEYUP, 'R', static_cast<LPARAM>(0xC0000001u));
    }
    if (ship->HyperRunning) return;
    const ZVObject* nearest = nullptr;
    double best = 0, to[3] = {};
    for (ZVObject* o = scene->pObjects; o; o = static_cast<ZVObject*>(o->pNext)) {
        if (o == ship || o->IsDying || o->Hull <= 0 || std::strcmp(o->Group, ship->EnemyGroup) != 0) continue;
        const double d[3] = {static_cast<double>(o->Pos.GetX() - ship->Pos.GetX()),
                             static_cast<double>(o->Pos.GetY() - ship->Pos.GetY()),
                             static_cast<double>(o->Pos.GetZ() - ship->Pos.GetZ())};
        if (!nearest || Len(d) < best) {
            nearest = o;
            best = Len(d);
            std::copy(d, d + 3, to);
        }
    }
    ship->Keys |= CvGameKeyBit(CV_GAMEKEY_FIRE);
    if (!nearest || best == 0) return;
    G3DMatrix& m = ship->Orientation;
    constexpr double kOne = 1 << 30;
    const double ahead = (m.m[0][2] * to[0] + m.m[1][2] * to[1] + m.m[2][2] * to[2]) / kOne / best;
    gEnemyInSight = ahead > 0.95 && best < 45.0 * 65536;
    for (double& v : to) v /= best;
    dmtools::ProbeTurnNose(m, to, 0.1);
}

std::string MarkName(const char* what, int mission)
{
    char text[64];
    std::snprintf(text, sizeof text, "campaign_m%02d_%s", mission + 1, what);
    return text;
}

// One mission of the campaign from the home screen to the debriefing, and home again.
std::vector<Step> CampaignMission(int mission, size_t first)
{
    const dmtools::HomeLayout h;
    const dmtools::DockLayout d;
    const dmtools::GameMenuLayout menus = dmtools::SampleGameMenuLayout();
    const bool last = mission == 15;
    std::vector<Step> steps = {
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        {Do::Key, kTabMissions},
        ProbeAct(Do::When, "the missions tab", [] { return HomeOnPage(0, L"*MISSION"); }),
        {Do::Wait, 400},
        ProbeCheck(MarkName("briefing", mission).c_str(), [mission] { return Home()->MissionCursor == mission; },
              "the cursor on the mission to fly, its briefing beside the list"),
        Tap(h.select),
        {Do::Until, 0, 0, "ShipSelect"},
        ProbeAct(Do::When, "the dock takes input", [] { return Dock() && Dock()->State == ZVShipSelect::kIdle; }),
        {Do::Wait, 200},
        Tap(d.launch),
        {Do::Until, 0, 0, "Battle"},
        ProbeAct(Do::Call, "the probe's pilot takes the controls",
            [] {
                gPilotFlies = true;
                gJumpPressed = gJumped = gEnemyInSight = false;
                gLowest = 1 << 30;
                gMostEnemies = 0;
                return true;
            }),
        // The frame shows an enemy close ahead, or the flight after 25 seconds.
        ProbeAct(Do::When, "an enemy in the sights",
            [] {
                if (gFlightStart == 0) gFlightStart = headless::Now();
                const bool shown = !Battle() || gEnemyInSight || headless::Now() - gFlightStart > 25000;
                if (shown) gFlightStart = 0;
                return shown;
            }),
        {Do::Mark, 0, 0, MarkName("battle", mission)},
        ProbeAct(Do::When, "the flight's end", [] { return !Battle() || Battle()->EndMenuShown; }),
        ProbeAct(Do::Call, "the ship's end", [] {
            gPilotFlies = false;
            return true;
        }),
        // A lost ship: the end menu's CONTINUE debriefs the loss.
        ProbeAct(Do::Call, "continue past the end menu",
            [menus] {
                if (Battle() && Battle()->EndMenuShown) {
                    PostMessageW(CvMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, (menus.continueY << 16) | menus.continueX);
                    PostMessageW(CvMainWindow, WM_LBUTTONUP, 0, (menus.continueY << 16) | menus.continueX);
                }
                return true;
            }),
        {Do::Until, 0, 0, "Debriefing"},
        {Do::Wait, last ? 4000 : 2500},
        {Do::Mark, 0, 0, MarkName(last ? "final" : "debriefing", mission)},
        ProbeAct(Do::Call, "the mission won, or flown again",
            [mission, first, last] {
                const auto* debriefing = dynamic_cast<const ZVDebriefing*>(CvCurrentScreen);
                const bool won = debriefing && debriefing->Status == 0;
                ++gMissionTries[static_cast<size_t>(mission)];
                // A mission an event wins (an arrival, a kill) ends with its own text.
                const std::string& byEvent = dmtools::SampleCampaignPlan()[static_cast<size_t>(mission)].eventWonText;
                const bool eventWon = won && !byEvent.empty() && debriefing->Text == byEvent;
                std::printf("mission %d: flight %d %s (lowest shield + hull %d, up to %d enemies at once%s)\n",
                            mission + 1, gMissionTries[static_cast<size_t>(mission)],
                            won ? (eventWon ? "accomplished by its event" : "accomplished") : "lost", gLowest,
                            gMostEnemies, gJumped ? ", jumped" : "");
                if (last && won && !ShowsTheFinalScreen()) return false;
                if (!won && gMissionTries[static_cast<size_t>(mission)] < kCampaignTries) gRunner.GoBackTo(first);
                return won || gMissionTries[static_cast<size_t>(mission)] < kCampaignTries;
            }),
        {Do::Key, kSpace},
    };
    return steps;
}

std::vector<Step> CampaignAllRoute()
{
    std::vector<Step> route = {
        {Do::Until, 0, 0, "Menu"},
        ProbeAct(Do::Call, "a pilot goes home with the progress set",
            [] {
                if (!MakePilotAndGoHome()) return false;
                Game()->CurrentPilot()->Progress = gCampaignFrom;
                return true;
            }),
    };
    for (int m = gCampaignFrom; m < 16; ++m) {
        const std::vector<Step> steps = CampaignMission(m, route.size());
        route.insert(route.end(), steps.begin(), steps.end());
    }
    const std::vector<Step> last = {
        {Do::Until, 0, 0, "Home"},
        {Do::Wait, 300},
        ProbeAct(Do::Call, "quit", [] { return Game()->Exit() == 1; }),
        {Do::Wait, 1200},
        {Do::Mark, 0, 0, "campaign_exit", dmtools::Rgb565(dmtools::kExitColour)},
    };
    route.insert(route.end(), last.begin(), last.end());
    return route;
}

std::vector<Step> gCampaignAllRoute;
bool gDebriefingRoute = false;
bool gCampaignRoute = false;
bool gEndToEnd = false;
bool gCampaignAll = false;
bool gZip = false;  // the data set as data.zip, not loose files
int gScripted = 0;  // 1: the scripted events' short form, 2: every mission

// Prints the screens, route steps, frames and exit code of the run and reads the
// settings.ini the game wrote (written: whether it could) and the screens it showed;
// answers whether the run went through its route to the end with code 0.
bool Summary(int result, ZVSettings& settings, bool& written, std::string& screens)
{
    screens = gRunner.Screens();
    std::printf("screens: %s\n", screens.c_str());
    std::printf("route steps done: %zu of %zu\n", gRunner.StepsDone(), gRunner.StepCount());
    std::printf("frames written: %d\n", gRunner.Findings.marks);
    std::printf("exit code: %d\n", result);
    // The engine's file system is gone with the run: read through one of our own.
    CvFileSys = new CVFILESYS;
    written = std::filesystem::exists("settings.ini") && ZvReadSettings(settings) == 1;
    delete CvFileSys;
    CvFileSys = nullptr;
    std::printf("settings.ini written: %s\n", written ? "yes" : "no");
    return result == 0 && gRunner.Finished();
}

// The screens of a whole game route, in order.
constexpr const char* kRouteScreens = "gameframe Menu Home ShipSelect Battle Debriefing Home Menu gameframe";

bool Report(int result)
{
    ZVSettings settings;
    bool written = false;
    std::string screens;
    const bool route = Summary(result, settings, written, screens);
    if (gDebriefingRoute) {
        for (const std::string& n : gRunner.Findings.notes) std::printf("check failed: %s\n", n.c_str());
        // A failure of the first mission, then the last one won as the progress mission.
        const ZVPilot* p = written && settings.Pilots.size() == 1 ? settings.Pilots[0].get() : nullptr;
        const bool booked = p && p->Flown == 2 && p->Failed == 1 && p->Successful == 1 && p->Progress == 16 &&
                            p->ProgressWins == 1 && p->ProgressFailures == 1 && p->Rank == 1;
        std::printf("settings.ini holds the debriefings' booking: %s\n", booked ? "yes" : "no");
        return route && gRunner.Findings.notes.empty() && booked &&
               screens == "gameframe Menu Home Debriefing Home Debriefing Home gameframe";
    }
    const bool pilot = written && settings.Pilots.size() == 1 && settings.Pilots[0]->Name == L"TESS" &&
                       settings.Pilots[0]->Difficulty == 2 && settings.Pilots[0]->Faction == L"PIR";
    std::printf("settings.ini holds the new pilot TESS at difficulty 2: %s\n", pilot ? "yes" : "no");
    const bool keys = written && settings.Keys[8].VirtualKey == kFireKey &&
                      settings.Keys[2].VirtualKey == 40 && settings.SoundVolume == 2 && settings.MusicVolume == 3;
    std::printf("settings.ini binds FIRE to the captured key, the rest as at first start: %s\n", keys ? "yes" : "no");
    // The debriefing of the flight the script's timer ended booked the first mission
    // accomplished; on the whole route the replay from the end menu booked one flight
    // before it, wasted.
    const ZVPilot* p = pilot ? settings.Pilots[0].get() : nullptr;
    const int replays = gCampaignRoute ? 0 : 1;
    const bool booked = p && p->Flown == 1 + replays && p->Wasted == replays && p->Successful == 1 &&
                        p->Progress == 1 && p->ProgressWins == 1 && p->Rank == 2;
    std::printf("settings.ini holds the won mission%s: %s\n", replays ? " and the replayed flight" : "",
                booked ? "yes" : "no");
    for (const std::string& n : gRunner.Findings.notes) std::printf("check failed: %s\n", n.c_str());
    return route && screens == kRouteScreens && pilot && keys && booked && gRunner.Findings.notes.empty();
}

// The end-to-end run's checks: the screens in order, the route done, code 0, the
// booking of one accomplished progress mission, and every name asked in the set.
bool EndToEndReport(int result, const dmtools::DataSet& data)
{
    ZVSettings settings;
    bool written = false;
    std::string screens;
    const bool route = Summary(result, settings, written, screens) && screens == kRouteScreens;
    const ZVPilot* p = written && settings.Pilots.size() == 1 ? settings.Pilots[0].get() : nullptr;
    if (p)
        std::printf("pilot %ls: flown %d, successful %d, failed %d, wasted %d, progress %d, progress wins %d, "
                    "rank %d\n",
                    p->Name.c_str(), p->Flown, p->Successful, p->Failed, p->Wasted, p->Progress, p->ProgressWins,
                    p->Rank);
    const bool booked = p && p->Name == L"TESS" && p->Flown == 1 && p->Successful == 1 && p->Failed == 0 &&
                        p->Wasted == 0 && p->Progress == 1 && p->ProgressWins == 1 && p->Rank == 2;
    std::printf("settings.ini books one accomplished progress mission: %s\n", booked ? "yes" : "no");
    const std::vector<std::string> missing =
        dmtools::UnwrittenReads(data, std::vector<std::string>(dmtools::ProbeAskedNames().begin(),
                                                               dmtools::ProbeAskedNames().end()));
    std::printf("names asked of the file system: %zu, not in the set: %zu\n", dmtools::ProbeAskedNames().size(),
                missing.size());
    for (const std::string& name : missing) std::printf("asked but not in the set: %s\n", name.c_str());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %ld KB\n", usage.ru_maxrss);
    for (const std::string& n : gRunner.Findings.notes) std::printf("check failed: %s\n", n.c_str());
    return route && booked && missing.empty() && gRunner.Findings.notes.empty();
}

// The campaign's checks: the route done with code 0, every mission won within its
// tries, the pilot's progress at 16 after the final screen.
bool CampaignAllReport(int result)
{
    ZVSettings settings;
    bool written = false;
    std::string screens;
    const bool route = Summary(result, settings, written, screens);
    for (size_t m = static_cast<size_t>(gCampaignFrom); m < gMissionTries.size(); ++m)
        std::printf("mission %zu (%s): %d flight(s)\n", m + 1, dmtools::SampleCampaignPlan()[m].title.c_str(),
                    gMissionTries[m]);
    const ZVPilot* p = written && settings.Pilots.size() == 1 ? settings.Pilots[0].get() : nullptr;
    if (p)
        std::printf("pilot %ls: flown %d, successful %d, failed %d, progress %d, rank %d\n", p->Name.c_str(), p->Flown,
                    p->Successful, p->Failed, p->Progress, p->Rank);
    const bool done = p && p->Progress == 16 && p->Successful == 16 - gCampaignFrom;
    std::printf("settings.ini books the whole campaign flown: %s\n", done ? "yes" : "no");
    for (const std::string& n : gRunner.Findings.notes) std::printf("check failed: %s\n", n.c_str());
    return route && done && gRunner.Findings.notes.empty();
}

// A flight route's checks: the route done with code 0, the screens of one flight
// left from the pause menu (or the end menu), and every check passed.
bool FlightItemReport(int result)
{
    ZVSettings settings;
    bool written = false;
    std::string screens;
    const bool route = Summary(result, settings, written, screens);
    for (const std::string& n : gRunner.Findings.notes) std::printf("check failed: %s\n", n.c_str());
    return route && screens == "gameframe Menu Home ShipSelect Battle Debriefing Home gameframe" &&
           gRunner.Findings.notes.empty();
}

std::optional<g1probe::FlightItem> gFlightItem;
std::vector<Step> gFlightRoute;
bool gTaps = false;

}  // namespace

const char kUsage[] =
    "Usage: game1probe [--debriefing | --campaign | --campaign-all [--from N] | --scripted |\n"
    "                   --scripted-all [--from N] | --end-to-end | --print-route |\n"
    "                   --flight missiles|pickup|carrier|ionlaser | --taps] [--zip]\n"
    "Plays the first game headless (DRAVIMONT_HEADLESS=1) on the generated sample data\n"
    "set (in a temporary folder that is removed at the end) along a scripted route:\n"
    "the start sequence into \"Menu\", its settings, controls and credits pages, a new\n"
    "pilot flown to \"Home\" (mails, missions, pilot), the dock (panel, weapon,\n"
    "launch), the battle (pause menu, the ship lost, end menu, a replay flown to the\n"
    "debriefing), home again, back to the menu, Escape twice and the exit sequence.\n"
    "With --debriefing: a new pilot goes home, a failed mission and the won last\n"
    "campaign mission (the final screen with fireworks) are debriefed, each left with\n"
    "a key, and the game quits. With --campaign the flight goes straight to the\n"
    "script's timer (no pause, loss or replay). With --zip the data set is packed\n"
    "as data.zip.\n"
    "Writes the frames\n"
    "game1probe_<mark>.bmp and the game's settings.ini into the current folder, prints\n"
    "its findings and PASS or FAIL (exit code 0 or 1).\n"
    "With --end-to-end it plays on the set as one data.zip from the main menu through\n"
    "a new pilot, the first mission flown to its end, the debriefing and home to the\n"
    "close, and checks the pilot's booking and that every file asked for is in the set.\n"
    "With --print-route it prints that route's steps, one a line, for a run in a window.\n"
    "With --campaign-all it flies the sample campaign from a pilot of progress N (--from,\n"
    "0 by default) to the final screen: each mission chosen, launched and flown by the\n"
    "probe's pilot (it turns toward the nearest enemy, fires, and jumps when the drive\n"
    "opens) until its end, a lost flight flown again (three tries), and checks the\n"
    "pilot's progress 16; frames game1probe_campaign_mNN_<mark>.bmp.\n"
    "With --flight it flies one part of a campaign flight from a new pilot's home screen\n"
    "through the dock and checks what the player sees, then leaves the flight and quits:\n"
    "missiles (mission 2 in the Hornet: the seeker bay by key 2, a lock by Return, seekers\n"
    "by key 1 until a scout is destroyed by their hits), pickup (mission 1: the heal orb\n"
    "flown into mends a worn shield), carrier (mission 8: the carrier closed on until its\n"
    "turrets fire, its shield flash under the laser, a rocket rammed into it), ionlaser\n"
    "(mission 2: the ion laser by key 2 disables a scout); frames\n"
    "game1probe_<item>_<mark>.bmp.\n"
    "With --scripted it flies missions 1 and 3 for the events their scripts register\n"
    "(--scripted-all: every mission from the Nth on that has events) and checks that each fires as\n"
    "written: its radio line, its top message and face, a refill, the ships' AI states,\n"
    "the mission's end; frames game1probe_scripted_mNN_<mark>.bmp.\n"
    "With --taps it plays the taps and keys the other routes pass by: a pilot tapped and\n"
    "another deleted, the home screen's cursor keys, tabs and difficulty buttons, the dock's\n"
    "ship keys and weapon slots, the stick dragged in flight and the debriefing's buttons;\n"
    "frames game1probe_taps_<mark>.bmp.\n";

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    const std::vector<Step>* route = &kRoute;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--print-route") {
            dmtools::ProbePrintRoute(kEndToEndRoute);
            return 0;
        } else if (std::string(argv[i]) == "--debriefing") {
            gDebriefingRoute = true;
            route = &kDebriefingRoute;
        } else if (std::string(argv[i]) == "--campaign") {
            gCampaignRoute = true;
            route = &kCampaignRoute;
        } else if (std::string(argv[i]) == "--end-to-end") {
            gEndToEnd = gZip = true;
            route = &kEndToEndRoute;
        } else if (std::string(argv[i]) == "--campaign-all") {
            gCampaignAll = true;
        } else if (std::string(argv[i]) == "--from" && i + 1 < argc) {
            gCampaignFrom = std::atoi(argv[++i]);
            if (gCampaignFrom < 0 || gCampaignFrom > 15) {
                std::printf("game1probe: --from takes a progress from 0 to 15\n");
                return 1;
            }
        } else if (std::string(argv[i]) == "--scripted" || std::string(argv[i]) == "--scripted-all") {
            gScripted = std::string(argv[i]) == "--scripted" ? 1 : 2;
        } else if (std::string(argv[i]) == "--taps") {
            gTaps = true;
        } else if (std::string(argv[i]) == "--zip") {
            gZip = true;
        } else if (std::string(argv[i]) == "--flight" && i + 1 < argc) {
            gFlightItem = g1probe::FlightItemNamed(argv[++i]);
            if (!gFlightItem) {
                std::printf("game1probe: --flight takes missiles, pickup, carrier or ionlaser\n");
                return 1;
            }
        }
    }
    if (gCampaignAll) {
        gMissionTries.assign(16, 0);
        gCampaignAllRoute = CampaignAllRoute();
        route = &gCampaignAllRoute;
        gRunner.EachWait = [] {
            if (gPilotFlies) PilotTheShip();
        };
    }
    if (gFlightItem) {
        gFlightRoute = g1probe::FlightItemRoute(*gFlightItem);
        route = &gFlightRoute;
        gRunner.EachWait = [] { g1probe::FlightItemWatch(*gFlightItem); };
    }
    std::vector<Step> tapsRoute;
    if (gTaps) {
        tapsRoute = g1probe::TapsRoute();
        route = &tapsRoute;
    }
    std::vector<Step> scriptedRoute;
    if (gScripted) {
        scriptedRoute = game1probe::ScriptedRoute(gScripted == 2, gCampaignFrom, MakePilotAndGoHome);
        route = &scriptedRoute;
        gRunner.EachWait = game1probe::ScriptedEachWait;
    }
    // Each finding reaches the log at once, even when a run is cut short.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CvSetGame(ZvGameHooks(), CV_VARIANT_GAME1);
    dmtools::DataSet data;
    try {
        data = dmtools::SampleData(1);
    } catch (const std::exception& refusal) {
        std::printf("game1probe: the sample data was refused: %s\n", refusal.what());
        return 1;
    }
    if (!dmtools::ProbeEnterTemporaryFolder("game1probe") ||
        !(gZip ? dmtools::WriteDataZip(".", data) : dmtools::WriteDataSet(".", data))) {
        std::printf("game1probe: cannot write the data set\n");
        return 1;
    }
    if (!dmtools::ProbeStartHeadlessGame("game1probe")) return 1;
    gRunner.Follow(*route);
    gRunner.PageName = [] {
        const auto* menu = dynamic_cast<ZVMenu*>(CvCurrentScreen);
        return menu ? menu->CurrentPageName() : std::wstring();
    };
    gRunner.Start();
    if (gEndToEnd) dmtools::ProbeHearAskedNames();
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    dmtools::ProbeStopHearing();
    PlatShutdown();
    std::error_code ignored;
    std::filesystem::copy_file("settings.ini", dmtools::ProbeStartFolder() + "/settings.ini",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    bool pass = false;
    if (gScripted) {
        ZVSettings settings;
        bool written = false;
        std::string screens;
        const bool done = Summary(result, settings, written, screens);
        for (const std::string& n : gRunner.Findings.notes) std::printf("check failed: %s\n", n.c_str());
        pass = game1probe::ScriptedReport() && done && gRunner.Findings.notes.empty();
    } else {
        pass = gEndToEnd       ? EndToEndReport(result, data)
               : gCampaignAll  ? CampaignAllReport(result)
               : gFlightItem || gTaps ? FlightItemReport(result)
                               : Report(result);
    }
    std::printf("game1probe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
