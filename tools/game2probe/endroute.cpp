/*
 * Checks how flights end: a campaign flight's results page, the way back to the menu, then a
 * survival flight whose ship is lost three times. EndRoute starts inside a campaign flight that
 * ends by itself. It waits for a results page, presses Return and waits for the menu to rest, then
 * starts survival and launches from the hangar with Return. Next it ends the mission three times
 * as a lost ship, checking the respawn state with two lives and then one, and the survival page
 * after the last loss. ProbeResultsPage returns the shown page's name, or an empty string while
 * none is shown, and several steps use it as their readiness test.
 */
#include "tools/game2probe/endroute.h"

#include "base/core/cvglobals.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvmissionend.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "modules/layers/fade/cvlayer_fade.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"

#include <string>

namespace dmtools {

namespace {

// The Windows virtual-key code for Return.
constexpr int kVkReturn = 0x0D;

game2::ZVBattle* Battle() { return game2::ZvBattleScreen; }
game2::ZVPilot* Pilot() { return game2::ZvGame ? game2::ZvGame->ActivePilot() : nullptr; }

// The ship lost: the battle ends the mission as the dying player does.
ProbeStep ShipLost(const char* what)
{
    return ProbeAct(ProbeDo::Call, what, [] {
        game2::ZVBattle* battle = Battle();
        // EndMission is called only while the battle has a scene with a player in it; otherwise
        // the step answers false.
        if (!battle || !battle->pScene || !battle->pScene->pPlayer) return false;
        battle->EndMission(game2::ZV_RESULT_SHIP_LOST);
        return true;
    });
}

// A respawn with that many lives left: the flight goes on, the flash runs.
bool Respawned(int lives)
{
    const game2::ZVBattle* battle = Battle();
    const game2::ZVPilot* pilot = Pilot();
    // A respawn shows as follows: the expected lives, no menu, both text layers present, the fade
    // layer's level above zero while the flash runs, and the lives digit's phase equal to the
    // count.
    return battle && pilot && pilot->Lives == lives && !battle->bMenuShown && battle->pText1 && battle->pText2 &&
           battle->pFadeLayer && battle->pFadeLayer->Level > 0 && battle->pLivesDigit &&
           battle->pLivesDigit->Phase == lives;
}

bool MenuResting()
{
    const game2::ZVMenuScreen* menu = game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr;
    // The menu rests when it is the current screen, its frame is open and idle, and the requested
    // page equals the current page, so no page change is still under way.
    return menu && CvCurrentScreen == menu && menu->pFrame && menu->pFrame->State == game2::ZVMenuFrame::kIdle &&
           menu->pFrame->Open && static_cast<int>(menu->RequestedPage) == menu->CurrentPage;
}

}  // namespace

std::wstring ProbeResultsPage()
{
    const game2::ZVBattle* battle = Battle();
    // An empty name means no results page is shown; callers test for empty rather than for a
    // particular page.
    if (!battle || !battle->bResultsShown || !battle->pResultsMenu) return L"";
    const UIPAGE* page = battle->pResultsMenu->CurrentPageObject();
    return page ? page->Name : L"";
}

std::vector<ProbeStep> EndRoute()
{
    return {
        ProbeAct(ProbeDo::When, "the campaign flight ended on its results page",
                 [] { return !ProbeResultsPage().empty(); }),
        {ProbeDo::Wait, 200},
        ProbeCheck("end_campaign",
                   [] {
                       const std::wstring page = ProbeResultsPage();
                       // The first mission (design 1): GOOD2 when its time ran out, BAD2 when the ship was lost.
                       return (page == L"GOOD2" || page == L"BAD2") && Battle()->bMenuShown;
                   },
                   "the first mission's results page over the halted flight"),
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        ProbeAct(ProbeDo::When, "the menu after the flight", MenuResting),
        ProbeAct(ProbeDo::Call, "survival chosen", [] {
            game2::ZvGame->pMenuScreen->StartSurvival();
            return true;
        }),
        ProbeAct(ProbeDo::When, "the hangar for the survival flight", [] {
            // StartSurvival is followed by waiting until the resting menu shows the hangar page,
            // before Return launches the flight.
            return MenuResting() && game2::ZvGame->pMenuScreen->CurrentPage == game2::ZV_PAGE_HANGAR;
        }),
        {ProbeDo::Wait, 400},
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "Battle"},
        {ProbeDo::Wait, 1000},
        ShipLost("the ship lost the first time"),
        {ProbeDo::Wait, 150},
        ProbeCheck("end_respawn", [] { return Respawned(2) && Battle()->nMode == game2::ZV_MODE_SURVIVAL; },
                   "respawned with two lives: RESPAWN, LIFES: 2, the yellow flash"),
        {ProbeDo::Wait, 2000},
        ShipLost("the ship lost the second time"),
        {ProbeDo::Wait, 300},
        ProbeCheck("end_lives", [] { return Respawned(1); }, "respawned with one life: LIFES: 1, the flash fading"),
        {ProbeDo::Wait, 1000},
        ShipLost("the ship lost the third time"),
        {ProbeDo::Wait, 200},
        ProbeCheck("end_survival",
                   [] {
                       const std::wstring page = ProbeResultsPage();
                       // After the third loss no lives remain, and either survival page passes.
                       return Pilot()->Lives == 0 && (page == L"SURVBAD" || page == L"SURVGOOD");
                   },
                   "the survival page after the third loss"),
    };
}

}  // namespace dmtools
