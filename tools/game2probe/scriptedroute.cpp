#include "tools/game2probe/menuroute.h"
#include "tools/game2probe/scriptedroute.h"

#include "base/core/cvglobals.h"
#include "base/core/cvwndproc.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvmissionend.h"
#include "game2/zvplayer.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"
#include "objects/zvplayer.h"
#include "platform/headless.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/flightsteps.h"
#include "tools/game2probe/hqroute.h"
#include "tools/sampledata/campaign2.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace dmtools {

namespace {

constexpr int kVkRight = 0x27, kVkReturn = 0x0D;
using K = Game2ScriptText;

game2::ZVBattle* Battle()
{
    return CvCurrentScreen && CvCurrentScreen == game2::ZvBattleScreen ? game2::ZvBattleScreen : nullptr;
}
game2::ZVScene* Scene() { return Battle() ? Battle()->pScene : nullptr; }
::ZVPlayer* Player() { return Scene() ? Scene()->pPlayer : nullptr; }
game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

// How long (on the game's clock) any wait of the route may take: a menu page coming
// to rest, a screen shown, a flight's event. A wait not answered by then ends the
// route there (the window closed, the route unfinished) with the wait named. The
// longest is the survival wave's next raiders, some 31 s after the second raider.
constexpr int kWaitLimitMs = 60000;

// Waits until the condition holds, at most kWaitLimitMs.
ProbeStep Within(const char* what, std::function<bool()> condition)
{
    struct Wait {
        DWORD since = 0;  // the start of the wait
        bool givenUp = false;
    };
    auto wait = std::make_shared<Wait>();
    const std::string text = what;
    return ProbeAct(ProbeDo::When, what, [wait, text, condition = std::move(condition)] {
        const DWORD now = headless::Now();
        if (wait->since == 0) wait->since = now;
        if (!wait->givenUp && condition()) return true;
        if (!wait->givenUp && now - wait->since > static_cast<DWORD>(kWaitLimitMs)) {
            std::printf("gave up waiting after %d ms: %s\n", kWaitLimitMs, text.c_str());
            wait->givenUp = true;
            CvPostClose();
        }
        return false;
    });
}

ProbeStep RestOn(int page, const char* what) { return Within(what, [page] { return ProbeMenuShowing(page); }); }

// The screen of that name shown.
ProbeStep ScreenShown(const char* name)
{
    const std::string screen = name;
    return Within(name, [screen] { return CvCurrentScreen && CvCurrentScreen->sName == screen; });
}

// Waits, the ship kept whole and flown by `fly` (if given), until the condition holds
// or the flight is over.
ProbeStep FlyUntil(const char* what, std::function<bool()> condition, std::function<void(game2::ZVPlayer&)> fly = {})
{
    return Within(what, [condition, fly] {
        if (game2::ZVPlayer* player = FlightShip(); player && ProbeResultsPage().empty()) {
            player->Hull = player->MaxHull;
            player->Shield = player->MaxShield;
            if (fly && !player->IsDying) fly(*player);
        }
        return !Scene() || !ProbeResultsPage().empty() || condition();
    });
}

// The radio shows the line or holds it in its queue.
bool RadioHas(const std::string& text)
{
    const game2::ZVScene* scene = Scene();
    if (!scene) return false;
    if (scene->RadioTime > 0 && text == scene->RadioText) return true;
    for (const std::string& line : scene->RadioLines)
        if (line == text) return true;
    return false;
}

std::string Text(int mission, K::Kind kind, const char* words)
{
    const Game2ScriptText* t = FindGame2ScriptText(mission, kind, words);
    return t ? t->text : std::string("(no such text: ") + words + ")";
}

// The ship put short of an object of the scene, nose on: the spheres touch once the
// distance between the centres is below half their radii's sum, so the ship starts
// that far plus this margin away and flies the rest.
constexpr int64_t kFlyInMargin = int64_t(3) << 16;

bool FlyInto(const char* name)
{
    ZVObject* object = Scene() ? Scene()->FindObject(name) : nullptr;
    game2::ZVPlayer* ship = FlightShip();
    if (!object || !ship) return false;
    const int64_t touch = (int64_t(ship->Radius) + object->Radius) / 2;
    ship->Pos = object->Pos;
    ship->Pos.z -= touch + kFlyInMargin;
    SteerToward(*ship, *object, 1.0);
    std::printf("%s: %.1f units away, the spheres touch below %.1f\n", name, (touch + kFlyInMargin) / 65536.0,
                touch / 65536.0);
    return true;
}

// Full throttle, the nose held on the object (as a player flies into it).
std::function<void(game2::ZVPlayer&)> Toward(const char* name)
{
    const std::string object = name;
    return [object](game2::ZVPlayer& ship) {
        ship.Keys = game2::ZVKEY2_FASTER;
        if (ZVObject* target = Scene() ? Scene()->FindObject(object.c_str()) : nullptr) SteerToward(ship, *target, 1.0);
    };
}

// The campaign mission launched from the main page (or the HQ page a flight returns to).
void Launch(std::vector<ProbeStep>& route, int mission)
{
    route.push_back(Within("a menu page at rest", ProbeMenuSettled));
    route.push_back(ProbeAct(ProbeDo::Call, "the pilot set to the mission", [mission] {
        game2::ZVPilot* pilot = Pilot();
        if (!pilot) return false;
        pilot->CampaignMission = mission - 1;
        std::printf("scripted mission %d\n", mission);
        return true;
    }));
    route.push_back(ProbeAct(ProbeDo::Call, "on to the HQ page", [] {
        game2::ZVMenuScreen* menu = game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr;
        if (!menu) return false;
        if (!ProbeMenuShowing(game2::ZV_PAGE_HQ)) menu->RequestedPage = game2::ZV_PAGE_HQ;
        return true;
    }));
    route.push_back(RestOn(game2::ZV_PAGE_HQ, "the HQ page opened"));
    route.push_back({ProbeDo::Key, kVkRight});
    route.push_back(RestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"));
    route.push_back(Within("the first ship shown", ProbeHangarShipShown));
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ScreenShown("Battle"));
    route.push_back(FlyUntil("the flight under way", [] { return Scene() && Scene()->FrameCount > 10; }));
}

// The flight left as lost, its results page, CONTINUE back to the menu.
void Leave(std::vector<ProbeStep>& route)
{
    route.push_back(ProbeAct(ProbeDo::Call, "the flight ended", [] {
        if (!Battle()) return false;
        if (ProbeResultsPage().empty()) Battle()->EndMission(game2::ZV_RESULT_SHIP_LOST);
        return true;
    }));
    route.push_back(Within("its results page", [] { return !ProbeResultsPage().empty(); }));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ScreenShown("MENUSCREEN"));
}

}  // namespace

std::vector<ProbeStep> ScriptedRoute()
{
    std::vector<ProbeStep> route = {ScreenShown("MENUSCREEN"),
                                    RestOn(game2::ZV_PAGE_MAIN, "the main page opened")};
    // The first mission: its title line, Kara's top message with her face, the heal orb.
    Launch(route, 1);
    route.push_back(ProbeCheck("scripted_top",
                               [] {
                                   const game2::ZVScene* scene = Scene();
                                   const std::string top = Shown(Text(1, K::Top, "Kara"));
                                   std::printf("top message: %s (face %s), title line %s\n", scene ? scene->TopText : "",
                                               scene && scene->TopFace() ? scene->TopFace() : "",
                                               Battle() && Battle()->pText1 ? "shown" : "missing");
                                   return scene && scene->TopTime > 0 && top == scene->TopText && scene->TopFace() &&
                                          std::string(scene->TopFace()) == "0" && Battle()->pText1;
                               },
                               "MISSION 1 and Kara's top message with her face"));
    route.push_back(ProbeAct(ProbeDo::Call, "flown into the heal orb", [] { return FlyInto("Heal orb"); }));
    route.push_back(
        FlyUntil("the orb's radio line", [] { return RadioHas(Text(1, K::Radio, "mended")); }, Toward("Heal orb")));
    route.push_back(ProbeCheck("scripted_orb",
                               [] {
                                   const game2::ZVScene* scene = Scene();
                                   std::printf("radio: %s (%d), %zu queued\n", scene ? scene->RadioText : "",
                                               scene ? scene->RadioTime : 0, scene ? scene->RadioLines.size() : 0);
                                   return RadioHas(Text(1, K::Radio, "mended"));
                               },
                               "the radio: Shield mended."));
    Leave(route);
    // The second mission: the radio line at the relay.
    Launch(route, 2);
    route.push_back(ProbeAct(ProbeDo::Call, "flown to the relay", [] {
        if (!Player()) return false;
        Player()->Pos = G3DPosition(0, 0, int64_t(100) << 16);
        return true;
    }));
    route.push_back(FlyUntil("the relay's radio line", [] { return RadioHas(Text(2, K::Radio, "relay")); }));
    route.push_back(ProbeCheck("scripted_position", [] { return RadioHas(Text(2, K::Radio, "relay")); },
                               "the radio: You reached the relay."));
    Leave(route);
    // The survival flight: the score, a life, an ammunition crate.
    route.push_back(Within("the menu after the flights", ProbeMenuSettled));
    route.push_back(ProbeAct(ProbeDo::Call, "survival chosen", [] {
        game2::ZvGame->pMenuScreen->StartSurvival();
        return true;
    }));
    route.push_back(Within("the hangar for the survival flight", [] {
        return ProbeMenuSettled() && game2::ZvGame->pMenuScreen->CurrentPage == game2::ZV_PAGE_HANGAR;
    }));
    route.push_back({ProbeDo::Wait, 400});
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ScreenShown("Battle"));
    auto before = std::make_shared<int>(0);
    route.push_back(FlyUntil("the survival flight under way", [] { return Scene() && Scene()->FrameCount > 10; }));
    route.push_back(ProbeCheck("scripted_survival",
                               [before] {
                                   *before = Pilot() ? Pilot()->Score : -1;
                                   return Battle() && Battle()->nMode == game2::ZV_MODE_SURVIVAL &&
                                          Battle()->pText1 && Battle()->pText2;
                               },
                               "the pilot's name and SURVIVE THE WAVES"));
    route.push_back(ProbeAct(ProbeDo::Call, "a raider destroyed", [] { return EndShip("Raider"); }));
    route.push_back(FlyUntil("the score booked", [before] { return Pilot()->Score == *before + kGame2RaiderPoints; }));
    route.push_back({ProbeDo::Wait, 60});
    route.push_back(ProbeCheck("scripted_score",
                               [before] {
                                   std::printf("score %d after one raider\n", Pilot()->Score);
                                   return Pilot()->Score == *before + kGame2RaiderPoints;
                               },
                               "100 points for a raider"));
    auto lives = std::make_shared<int>(0);
    route.push_back(ProbeAct(ProbeDo::Call, "the racks emptied, the second raider destroyed", [lives] {
        *lives = Pilot()->Lives;
        for (int b = 1; b <= 3; ++b)
            if (Player()->Bays[b]) Player()->Bays[b]->Ammo = 0;
        return EndShip("Raider");
    }));
    // The wave brings three more raiders and an ammunition crate for the empty racks.
    for (int kill = 3; kill <= kGame2KillsForLife; ++kill) {
        route.push_back(FlyUntil("a raider of the wave", [] { return Living("Raider") != nullptr; }));
        route.push_back(ProbeAct(ProbeDo::Call, "a raider of the wave destroyed", [] { return EndShip("Raider"); }));
    }
    route.push_back(FlyUntil("the extra life", [lives] { return Pilot()->Lives == *lives + 1; }));
    route.push_back(ProbeCheck("scripted_life",
                               [lives] {
                                   const game2::ZVBattle* battle = Battle();
                                   std::printf("lives %d after five raiders\n", Pilot()->Lives);
                                   return battle && Pilot()->Lives == *lives + 1 && battle->pLivesDigit &&
                                          battle->pLivesDigit->Phase == Pilot()->Lives && battle->pText2;
                               },
                               "EXTRA LIFE and the lives digit one up"));
    route.push_back(ProbeAct(ProbeDo::Call, "flown into the ammunition crate", [] { return FlyInto("Ammo crate"); }));
    route.push_back(FlyUntil(
        "the package icon",
        [] { return Battle()->bPackageFading && Battle()->pPackageIcon && Battle()->pPackageIcon->Phase == 2; },
        Toward("Ammo crate")));
    route.push_back(ProbeCheck("scripted_package",
                               [] {
                                   const ZVWeaponInfo* bay = Player() ? Player()->Bays[1].get() : nullptr;
                                   return Battle()->bPackageFading && Battle()->pPackageIcon->Phase == 2 &&
                                          (!bay || bay->Ammo == bay->Capacity);
                               },
                               "the AMMO package icon and the racks full"));
    return route;
}

}  // namespace dmtools
