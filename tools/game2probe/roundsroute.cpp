/*
 * Builds the rounds route and measures what the game holds. Round appends the key presses and
 * checks for one pass: profile, HQ, hangar, flight and the pause menu's exit. Two of its steps
 * write the shared record. The pause step pushes a new RoundHoldings holding only the flight's
 * object count. The main-page step then overwrites that entry with CountHoldings while keeping the
 * flight count, so these two steps must run in that order in each round. CountHoldings reads the
 * game's global stocks and registries, and the memory helpers read and write the process's Linux
 * /proc files.
 */
#include "tools/game2probe/roundsroute.h"

#include "tools/game2probe/menuroute.h"

#include "base/core/cvglobals.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvhangarpage.h"
#include "game2/zvhqpage.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvpilot.h"
#include "game2/zvpilotpage.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"

#include <malloc.h>

#include <fstream>
#include <string>


namespace dmtools {

namespace {

constexpr int kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28, kVkReturn = 0x0D, kVkOne = 0x31,
              kVkFour = 0x34;
// The pause menu's items from RETURN (focused when it opens) down to EXIT.
constexpr int kPauseExitDowns = 4;

// Null whenever the current screen is not a battle, for example on the menu screen.
game2::ZVBattle* Battle() { return dynamic_cast<game2::ZVBattle*>(CvCurrentScreen); }

// True only with a scene, a player ship and no pause menu; the fire and pause taps wait for this.
bool Flying()
{
    const game2::ZVBattle* battle = Battle();
    return battle && battle->pScene && battle->pScene->pPlayer && !battle->bMenuShown;
}

// A press (or release) at the centre of the flight's touch row of that kind.
ProbeStep TouchRow(int kind, int type, const char* what)
{
    // The touch rows are indexed from kind 1, hence kind - 1. The tap lands at the row's midpoint:
    // Left 10 and Right 50 give x 30.
    return ProbeAct(ProbeDo::Call, what, [kind, type] {
        game2::ZVBattle* battle = Battle();
        if (!battle) return false;
        const game2::ZVTouchRow& row = battle->TouchRows[kind - 1];
        battle->OnStylus(type, (row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2, 0);
        return true;
    });
}

// Counts the non-null slots over the whole capacity, so freed slots that stay reserved are not
// counted.
template <class Registry>
int Loaded(const Registry& registry)
{
    int n = 0;
    for (int i = 0; i < registry.Capacity(); ++i) n += registry.At(i) ? 1 : 0;
    return n;
}

void Keys(std::vector<ProbeStep>& route, int vk, int times)
{
    for (int i = 0; i < times; ++i) route.push_back({ProbeDo::Key, vk});
}

// One round from the main page (Campaign selected) back to it.
void Round(std::vector<ProbeStep>& route, const std::shared_ptr<std::vector<RoundHoldings>>& record)
{
    // Profile: the next slot's pilot chosen, a new pilot made there.
    Keys(route, kVkDown, 2);
    // Two Downs from Campaign land on Profile.
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_PILOT, "the pilot page opened"));
    route.push_back({ProbeDo::Key, kVkDown});
    // '4' starts a new pilot in the chosen slot; '2' and '3', one press each, type A and D by
    // multi-tap, and the second '4' accepts the name.
    route.push_back({ProbeDo::Key, kVkFour});
    route.push_back({ProbeDo::Key, '2'});
    route.push_back({ProbeDo::Key, '3'});
    route.push_back({ProbeDo::Key, kVkFour});
    route.push_back(ProbeAct(ProbeDo::Call, "the new pilot AD chosen", [] {
        const game2::ZVPilot* pilot = game2::ZvGame->ActivePilot();
        // Passes only with the pilot page back in Mode 0 and the active pilot named AD.
        return ProbeMenu()->PilotPage->Mode == 0 && pilot && pilot->Name == "AD";
    }));
    route.push_back({ProbeDo::Key, kVkLeft});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"));
    // HQ: a mail opened and closed.
    Keys(route, kVkUp, 2);
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_HQ, "the HQ page opened"));
    route.push_back(ProbeAct(ProbeDo::When, "the mails typed out", [] {
        const game2::ZVHQPage* hq = ProbeMenu()->pHQPage.get();
        // Waits until the selection bar has reached its target and the reveal covers the whole
        // mail area, so the Return opens a mail rather than being taken mid-animation.
        return hq && hq->pSelectionBar->PosY == hq->SelectionTargetY && hq->RevealHeight >= hq->hq_area_sy;
    }));
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(ProbeAct(ProbeDo::Call, "the first mail open", [] { return ProbeMenu()->pHQPage->Reading != 0; }));
    route.push_back({ProbeDo::Key, kVkReturn});
    // Hangar and launch.
    route.push_back({ProbeDo::Key, kVkRight});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"));
    // Return is held back until the ship's slide is still, plus 300 more, so the launch does not
    // land during the slide.
    route.push_back(ProbeAct(ProbeDo::When, "the ship shown", [] {
        const game2::ZVHangarPage* hangar = ProbeMenu()->pHangarPage.get();
        return hangar && hangar->SlideState == game2::ZVHangarPage::kStill;
    }));
    route.push_back({ProbeDo::Wait, 300});
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back({ProbeDo::Until, 0, 0, "Battle"});
    // The flight: the guns fired, then left by the pause menu's EXIT.
    route.push_back(ProbeAct(ProbeDo::When, "the flight under way", Flying));
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(TouchRow(game2::ZVTOUCH_FIRE, CV_STYLUS_DOWN, "the fire row pressed"));
    // The fire row is held down for 1200 between press and release, so the guns fire and their
    // shots fill the flight's object table.
    route.push_back({ProbeDo::Wait, 1200});
    route.push_back(TouchRow(game2::ZVTOUCH_FIRE, CV_STYLUS_UP, "the fire row released"));
    route.push_back({ProbeDo::Wait, 300});
    route.push_back(TouchRow(game2::ZVTOUCH_PAUSE, CV_STYLUS_DOWN, "the pause row pressed"));
    route.push_back(TouchRow(game2::ZVTOUCH_PAUSE, CV_STYLUS_UP, "the pause row released"));
    route.push_back(ProbeAct(ProbeDo::When, "the pause menu shown", [] {
        const game2::ZVBattle* battle = Battle();
        return battle && battle->bMenuShown;
    }));
    // Pushes this round's entry. The step fails on an empty object table, so a flight that counts
    // no objects stops the route.
    route.push_back(ProbeAct(ProbeDo::Call, "the flight's live objects counted", [record] {
        const game2::ZVBattle* battle = Battle();
        RoundHoldings h;
        h.flightObjects = battle->pObjectTable ? battle->pObjectTable->Count() : 0;
        record->push_back(h);
        return h.flightObjects > 0;
    }));
    // From RETURN, focused when the menu opens, four Downs reach EXIT.
    Keys(route, kVkDown, kPauseExitDowns);
    route.push_back({ProbeDo::Key, kVkReturn});
    route.push_back({ProbeDo::Until, 0, 0, "MENUSCREEN"});
    route.push_back(ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "the main page after the flight"));
    route.push_back({ProbeDo::Wait, 500});
    route.push_back(ProbeAct(ProbeDo::Call, "the holdings counted, Campaign selected", [record] {
        const int flightObjects = record->back().flightObjects;
        // CountHoldings leaves flightObjects at 0, so the pause-time count is saved first and
        // written back. back() is this round's entry only because the pause step ran earlier in
        // the same round.
        record->back() = CountHoldings();
        record->back().flightObjects = flightObjects;
        // Campaign must be selected again, since the next round's key presses start from it.
        return ProbeMenu()->MainSelection == 0;
    }));
}

}  // namespace

RoundHoldings CountHoldings()
{
    RoundHoldings h;
    // Each missing global leaves its count at 0. flightTables becomes 1 only if the battle screen
    // still holds an object table after the flight.
    if (game2::ZvGame && game2::ZvGame->World) h.objects = game2::ZvGame->World->Objects().Count();
    if (game2::ZvBattleScreen && game2::ZvBattleScreen->pObjectTable) h.flightTables = 1;
    if (CvBmpStock) h.bitmaps = CvBmpStock->Entries.Count();
    if (CvSpriteStock) h.sprites = CvSpriteStock->Entries.Count();
    if (game2::ZvGame && game2::ZvGame->pSound) h.samples = game2::ZvGame->pSound->SampleCount();
    h.materials = Loaded(G3DMaterialRegistry);
    h.models = Loaded(G3DModelRegistry);
    return h;
}

std::vector<ProbeStep> RoundsRoute(int rounds, std::shared_ptr<std::vector<RoundHoldings>> record)
{
    std::vector<ProbeStep> route = {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
    };
    // With zero rounds the route only waits for the main page and quits.
    for (int i = 0; i < rounds; ++i) Round(route, record);
    route.push_back({ProbeDo::Key, kVkOne});
    route.push_back(ProbeAct(ProbeDo::When, "the exit picture", [] {
        const game2::ZVMenuScreen* menu = ProbeMenu();
        // The route ends once the menu shows the sequence page with SequenceKind 2.
        return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->SequenceKind == 2;
    }));
    return route;
}

bool ResetPeakMemory()
{
    // glibc's malloc_trim hands freed heap back to the system first, so the reset peak starts from
    // the memory still in use.
    malloc_trim(0);
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";  // resets the peak resident memory
    refs.flush();
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(refs);
}

long PeakMemoryKB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = -1;
    // Reads one word at a time and skips the rest of each line whose first word is not VmHWM:. The
    // value that follows is in kB. A missing file or key leaves -1.
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 16, '\n');
    }
    return kb;
}

std::string RoundsScreens(int rounds)
{
    std::string screens = "MENUSCREEN";
    // Two rounds give "MENUSCREEN Battle MENUSCREEN Battle MENUSCREEN".
    for (int i = 0; i < rounds; ++i) screens += " Battle MENUSCREEN";
    return screens;
}

}  // namespace dmtools
