// The steps and checks the scripted-all run (scriptedallroute.h) builds its missions of.
#include "tools/game2probe/menuroute.h"
#include "tools/game2probe/scriptedallsteps.h"

#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvwndproc.h"
#include "base/libc/cvgamehooks.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvgamehooks.h"
#include "game2/zvhangarpage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvmissionend.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"
#include "objects/zvfighter.h"
#include "objects/zvweaponinfo.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/flightsteps.h"
#include "tools/game2probe/hqroute.h"
#include "tools/game2probe/scriptedallwatch.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/battle2.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/survival2.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace dmtools::scriptedall {

constexpr int kVkRight = 0x27, kVkReturn = 0x0D, kVkDown = 0x28;
// The pilot fires at a ship this close and this near the nose.
constexpr double kFireRange = 50.0, kFireCone = 0.985;
// The ember tunnel's first texel (its ring colour 255, 200, 80) in 5/6/5.
constexpr uint16_t kEmberTexel = (255 >> 3) << 11 | (200 >> 2) << 5 | (80 >> 3);

game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

// A wait on the menus, at most a minute of the game's clock; one not answered by then
// closes the window (the route unfinished) with the wait named.
ProbeStep Within(const char* what, std::function<bool()> condition)
{
    auto since = std::make_shared<DWORD>(0);
    const std::string text = what;
    return ProbeAct(ProbeDo::When, what, [since, text, condition = std::move(condition)] {
        const DWORD now = headless::Now();
        if (*since == 0) *since = now;
        if (condition()) return true;
        if (now - *since > 60000) {
            std::printf("gave up waiting: %s\n", text.c_str());
            *since = now;
            CvPostClose();
        }
        return false;
    });
}

std::string TextOf(int mission, K::Kind kind, const char* words)
{
    const Game2ScriptText* t = FindGame2ScriptText(mission, kind, words);
    return t ? t->text : std::string("(no such text: ") + words + ")";
}

std::string FaceOf(int mission, const char* words)
{
    const Game2ScriptText* t = FindGame2ScriptText(mission, K::Top, words);
    return t ? t->face : "?";
}

bool RadioSeen(const std::string& line) { return ScriptedAllSeenNow().radio.count(line) != 0; }

bool TopSeen(const std::string& text, const std::string& face)
{
    const auto& tops = ScriptedAllSeenNow().tops;
    const auto it = tops.find(Shown(text));
    return it != tops.end() && it->second == face;
}

std::string TopsSeen()
{
    std::string out;
    for (const auto& [text, face] : ScriptedAllSeenNow().tops) out += (out.empty() ? "" : "; ") + text + " (face " + face + ")";
    return out.empty() ? "no top message" : out;
}

// The ship held: slowing down, not firing.
void Hold(game2::ZVPlayer& ship) { ship.Keys = game2::ZVKEY2_SLOWER; }

// The nose on the object, firing when it is near the nose and in range, closing to
// `holdOff` units beyond the spheres' touch.
void Attack(game2::ZVPlayer& ship, const ZVObject& target, double holdOff)
{
    const double distance = SteerToward(ship, target, 0.3);
    const double touch = (ship.Radius + target.Radius) / 2 / 65536.0;
    ship.Keys = distance > touch + holdOff ? game2::ZVKEY2_FASTER : game2::ZVKEY2_SLOWER;
    if (distance < touch + kFireRange && NoseCosine(ship, target) > kFireCone) ship.Keys |= game2::ZVKEY2_FIRE;
}

// The nearest enemy hunted.
void Hunt(game2::ZVPlayer& ship)
{
    ship.Keys = 0;
    if (const ZVObject* enemy = NearestEnemy(ship)) Attack(ship, *enemy, 15);
}

Fly AttackNamed(const char* name, double holdOff)
{
    const std::string named = name;
    return [named, holdOff](game2::ZVPlayer& ship) {
        ship.Keys = game2::ZVKEY2_SLOWER;
        if (ZVObject* target = Living(named.c_str())) {
            Attack(ship, *target, holdOff);
        }
    };
}

// The ship kept `gap` units before the ship of that name on its path (it flies
// toward the player's side), the nose on it, firing.
Fly StandOff(const char* name, double gap)
{
    const std::string named = name;
    return [named, gap](game2::ZVPlayer& ship) {
        ship.Keys = game2::ZVKEY2_SLOWER;
        ZVObject* target = Living(named.c_str());
        if (!target) return;
        if (Distance(ship, *target) < gap - 20) {
            ship.Pos = target->Pos;
            ship.Pos.z -= static_cast<int64_t>(gap * 65536.0);
        }
        SteerToward(ship, *target, 0.3);
        if (NoseCosine(ship, *target) > 0.97) ship.Keys |= game2::ZVKEY2_FIRE;
    };
}

// Full throttle, the nose held on the object (as a player flies into it).
Fly Toward(const char* name)
{
    const std::string object = name;
    return [object](game2::ZVPlayer& ship) {
        ship.Keys = game2::ZVKEY2_FASTER;
        if (ZVObject* target = FlightScene() ? FlightScene()->FindObject(object.c_str()) : nullptr)
            SteerToward(ship, *target, 1.0);
    };
}

// The ship put `gap` units short of the object's sphere, nose on.
bool PlaceBefore(const char* name, double gap)
{
    ZVObject* object = FlightScene() ? FlightScene()->FindObject(name) : nullptr;
    game2::ZVPlayer* ship = FlightShip();
    if (!object || !ship) return false;
    const int64_t touch = (int64_t(ship->Radius) + object->Radius) / 2;
    ship->Pos = object->Pos;
    ship->Pos.z -= touch + static_cast<int64_t>(gap * 65536.0);
    SteerToward(*ship, *object, 1.0);
    return true;
}

ProbeStep Do(const char* what, std::function<bool()> action) { return ProbeAct(ProbeDo::Call, what, std::move(action)); }

// A check booked in the table; the route goes on either way.
ProbeStep Check(int mission, const std::string& what, std::function<bool(std::string&)> check)
{
    return ProbeAct(ProbeDo::Call, what.c_str(), [mission, what, check] {
        std::string seen;
        const bool pass = check(seen);
        ScriptedAllBook(mission, what, pass, seen);
        return true;
    });
}

// Flown with `fly` (the ship kept whole) until the condition holds, at most `frames`
// scene frames, then the condition booked.
void Expect(Route& route, int mission, const std::string& what, int frames, std::function<bool()> condition,
            Fly fly, std::function<std::string()> seen)
{
    route.push_back(FlyUntil(what.c_str(), fly, condition, true, frames));
    route.push_back(Check(mission, what, [condition, seen](std::string& out) {
        out = seen ? seen() : "";
        const bool pass = condition();
        if (out.empty()) out = pass ? "seen" : "not seen";
        return pass;
    }));
}

void ExpectRadio(Route& route, int mission, const char* words, int frames, Fly fly)
{
    const std::string line = TextOf(mission, K::Radio, words);
    Expect(route, mission, "radio: " + line, frames, [line] { return RadioSeen(line); }, fly, [line] {
        return RadioSeen(line) ? std::string("shown at frame ") + std::to_string(FlightScene() ? FlightScene()->FrameCount : -1)
                               : "lines seen: " + std::to_string(ScriptedAllSeenNow().radio.size()) + ", not it";
    });
}

void ExpectTop(Route& route, int mission, const char* words, int frames, Fly fly)
{
    const std::string text = TextOf(mission, K::Top, words), face = FaceOf(mission, words);
    Expect(route, mission, "top message with face " + face + ": " + text, frames,
           [text, face] { return TopSeen(text, face); }, fly, [] { return TopsSeen(); });
}

// The background's gradient colours in 5/6/5 units.
std::string Gradient()
{
    const G3DBGStars* stars = FlightBattle() ? FlightBattle()->Background() : nullptr;
    if (!stars) return "no background";
    const auto* own = static_cast<const game2::G3DBGStars*>(stars);
    char text[96];
    std::snprintf(text, sizeof text, "(%d,%d,%d) (%d,%d,%d)", own->GradientA.r, own->GradientA.g, own->GradientA.b,
                  own->GradientB.r, own->GradientB.g, own->GradientB.b);
    return text;
}

// The gradient colours FogColors.ini gives for a mission's state: 0-255 channels,
// the second colour as red, blue, green in the file.
std::string FogGradient(int mission, int state)
{
    for (const FogState& s : SampleFogStates())
        if (s.mission == mission && s.state == state) {
            const int* v = s.values;
            char text[96];
            std::snprintf(text, sizeof text, "(%d,%d,%d) (%d,%d,%d)", v[0] >> 3, v[1] >> 2, v[2] >> 3, v[3] >> 3,
                          v[5] >> 2, v[4] >> 3);
            return text;
        }
    return "(none)";
}

ProbeStep CheckGradient(int mission, const std::string& what, std::string expected)
{
    return Check(mission, what + " " + expected, [expected](std::string& seen) {
        seen = Gradient();
        return seen == expected;
    });
}

std::string SongNow()
{
    const auto& songs = ScriptedAllSeenNow().songs;
    return songs.empty() ? "(none)" : songs.back();
}

std::string Songs()
{
    std::string out;
    for (const std::string& s : ScriptedAllSeenNow().songs) out += (out.empty() ? "" : " -> ") + s;
    return out.empty() ? "(none)" : out;
}

// The campaign mission launched from a menu page at rest through HQ and the hangar
// (the hangar's ship `ship`), the watch started on the flight.
void Launch(Route& route, int mission, int ship)
{
    route.push_back(Within("a menu page at rest", ProbeMenuSettled));
    route.push_back(Do("the pilot set to the mission", [mission] {
        game2::ZVPilot* pilot = Pilot();
        game2::ZVMenuScreen* menu = game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr;
        if (!pilot || !menu) return false;
        pilot->CampaignMission = mission - 1;
        std::printf("scripted mission %d\n", mission);
        if (!ProbeMenuShowing(game2::ZV_PAGE_HQ)) menu->RequestedPage = game2::ZV_PAGE_HQ;
        return true;
    }));
    route.push_back(Within("the HQ page", [] { return ProbeMenuShowing(game2::ZV_PAGE_HQ); }));
    route.push_back({ProbeDo::Key, kVkRight});
    route.push_back(Within("the hangar page", [] { return ProbeMenuShowing(game2::ZV_PAGE_HANGAR); }));
    route.push_back(Within("the first ship shown", ProbeHangarShipShown));
    for (int i = 1; i <= ship; ++i) {
        route.push_back({ProbeDo::Key, kVkDown});
        route.push_back(Within("the next ship shown", [i] {
            const game2::ZVMenuScreen* menu = game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr;
            const game2::ZVHangarPage* hangar = menu ? menu->pHangarPage.get() : nullptr;
            return hangar && hangar->CurrentShip == i && ProbeHangarShipShown();
        }));
    }
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(Within("the battle", [] { return FlightScene() != nullptr; }));
    route.push_back(Do("the watch started", [] {
        ScriptedAllWatchStart();
        return true;
    }));
    route.push_back(FlyFor("the flight under way", Hold, 20, true));
}

// The flight to its results page: the won page awaited (at most `frames`), or the
// flight left as lost; CONTINUE back to the menu.
void Leave(Route& route, int mission, bool won, int frames)
{
    if (won) {
        route.push_back(FlyUntil("the won results page", Hold, [] { return !ProbeResultsPage().empty(); }, true, frames));
        route.push_back(Check(mission, "the flight won: its results page", [](std::string& seen) {
            const std::wstring page = ProbeResultsPage();
            seen = page.empty() ? "no results page" : std::string(page.begin(), page.end());
            return page.rfind(L"GOOD", 0) == 0;
        }));
    }
    route.push_back(Do("the flight ended", [] {
        if (FlightBattle() && ProbeResultsPage().empty()) FlightBattle()->EndMission(game2::ZV_RESULT_SHIP_LOST);
        return true;
    }));
    route.push_back(Within("its results page", [] { return !ProbeResultsPage().empty(); }));
    route.push_back(Do("the watch stopped", [] {
        ScriptedAllWatchStop();
        return true;
    }));
    route.push_back({ProbeDo::Wait, 200});
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(Within("the menu screen", [] { return CvCurrentScreen && CvCurrentScreen->sName == "MENUSCREEN"; }));
}

// What every mission's start writes: its title line and its fog colours (state 0).
void Start(Route& route, int mission)
{
    route.push_back(Check(mission, "title line MISSION " + std::to_string(mission) + " centred at y 160",
                          [](std::string& seen) {
                              const game2::ZVBattle* b = FlightBattle();
                              const CVSPRITE* line = b ? b->pText1 : nullptr;
                              if (!line) return seen = "no line", false;
                              seen = "at x " + std::to_string(line->PosX) + " y " + std::to_string(line->PosY) +
                                     ", " + std::to_string(line->SizeX) + " wide";
                              return b->bText1Active && line->IsVisible() && line->PosY == 160 &&
                                     std::abs(line->PosX + line->SizeX / 2 - 240) <= 1;
                          }));
    if (mission != 3) route.push_back(CheckGradient(mission, "fog colours of state 0:", FogGradient(mission, 0)));
}

// The drive's opening awaited (at most the jump's time and a second).
void AwaitDrive(Route& route, int mission, Fly fly)
{
    const int at = SampleCampaignPlan().at(static_cast<size_t>(mission - 1)).jumpAt;
    route.push_back(FlyUntil("the drive open", fly, [] { return FlightShip() && FlightShip()->JumpFlag != -1; }, true,
                             at + kSecond));
}

void TapJump(Route& route)
{
    route.push_back(Do("the JUMP button tapped", [] { return PostTouchTap(game2::ZVTOUCH_JUMP); }));
}

void AwaitTunnel(Route& route, int mission, bool ember)
{
    route.push_back(FlyUntil("in the tunnel", Hold,
                             [] { return FlightScene() && FlightScene()->HyperState == ZVHYPER_TUNNEL; }, true, 900));
    if (ember) route.push_back(Check(mission, "the tunnel drawn with the ember texture", [](std::string& seen) {
        const G3DBGStars* stars = FlightBattle() ? FlightBattle()->Background() : nullptr;
        const auto* own = static_cast<const game2::G3DBGStars*>(stars);
        if (!own) return seen = "no background", false;
        char text[64];
        std::snprintf(text, sizeof text, "first texel %04X (ember %04X)", own->TunnelTexture[0], kEmberTexel);
        seen = text;
        return FlightScene()->HyperState == ZVHYPER_TUNNEL && own->TunnelTexture[0] == kEmberTexel;
    }));
    route.push_back(FlyUntil("out of the tunnel", Hold,
                             [] { return FlightScene() && FlightScene()->HyperState == ZVHYPER_LEAVING; }, true, 900));
    route.push_back(FlyFor("the far side's first frames", Hold, 5, true));
}

std::string FadeSeen()
{
    char text[64];
    std::snprintf(text, sizeof text, "level %d colour %04X", ScriptedAllSeenNow().fadeLevel, ScriptedAllSeenNow().fadeColour);
    return text;
}

ProbeStep CheckFade(int mission, int r, int g, int b)
{
    const uint16_t colour = static_cast<uint16_t>((r / 8) << 11 | (g / 4) << 5 | (b >> 3));
    char what[96];
    // Level 32 is set in the arrival's update; the same tick's fade step takes it to
    // 31 before the frame is painted.
    std::snprintf(what, sizeof what, "the fade over the arrival: level 32 (31 painted) in %d, %d, %d", r, g, b);
    return Check(mission, what, [colour](std::string& seen) {
        seen = FadeSeen();
        return ScriptedAllSeenNow().fadeLevel >= 31 && ScriptedAllSeenNow().fadeLevel <= 32 &&
               ScriptedAllSeenNow().fadeColour == colour;
    });
}

ProbeStep CheckWarp(int mission, bool off)
{
    return Check(mission, off ? "the warp look taken off at the arrival" : "the warp look on at the drive's opening",
                 [off](std::string& seen) {
                     const ScriptedAllSeen& s = ScriptedAllSeenNow();
                     seen = std::string("warp ") + (s.warpOn ? "on" : "never on") + (s.warpOffAfter ? ", then off" : "");
                     return off ? s.warpOn && s.warpOffAfter : s.warpOn && !s.warpOffAfter;
                 });
}

}  // namespace dmtools::scriptedall
