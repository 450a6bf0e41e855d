/*
 * Drives the second game from its menu into a flight and checks what the flight shows. Menu steps
 * press keys and then wait with RestOn until the menu frame has settled on the wanted page. In the
 * flight, taps go straight to the battle's OnStylus at the centre of a touch row, and a radio line
 * is written to the scene's log. Each check starts from Flying or from the battle's own flags, so
 * the checks fail instead of reading a missing scene.
 */
#include "tools/game2probe/battleroute.h"

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_hud.h"
#include "game2/cvlayer_radar.h"
#include "game2/zvgame.h"
#include "game2/zvhangarpage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvscene.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvplayer.h"

namespace dmtools {

namespace {

using game2::ZVMenuScreen;

// Windows virtual-key codes for the Right arrow and Return, sent as ProbeDo::Key steps.
constexpr int kVkRight = 0x27, kVkReturn = 0x0D;

// Null while there is no game object, so RestOn and the hangar step are false until the game
// exists.
ZVMenuScreen* Menu() { return game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr; }

// Null when the current screen is not the battle, for example still on the menu.
game2::ZVBattle* Battle() { return dynamic_cast<game2::ZVBattle*>(CvCurrentScreen); }

bool Flying()
{
    const game2::ZVBattle* battle = Battle();
    // False while the pause menu is shown (bMenuShown), so the last step waits for the pause to
    // end.
    return battle && battle->pScene && battle->pScene->pPlayer && battle->pHud && !battle->bMenuShown;
}

ProbeStep RestOn(int page, const char* what)
{
    return ProbeAct(ProbeDo::When, what, [page] {
        const ZVMenuScreen* menu = Menu();
        // The current and requested pages must both equal the wanted page, and the frame must be
        // idle and open, so a page change still in progress does not count as resting.
        return menu && menu->CurrentPage == page && static_cast<int>(menu->RequestedPage) == page && menu->pFrame &&
               menu->pFrame->State == game2::ZVMenuFrame::kIdle && menu->pFrame->Open;
    });
}

// The centre of a touch row.
void RowCentre(int index, int& x, int& y)
{
    // Reads the current battle's touch rows, so it needs the battle screen current. Example: a row
    // with Left 10, Right 50, Top 200 and Bottom 240 gives (30, 220).
    const game2::ZVTouchRow& row = Battle()->TouchRows[index];
    x = (row.Left + row.Right) / 2;
    y = (row.Top + row.Bottom) / 2;
}

}  // namespace

// Each key press is followed by a wait for its page to settle, and the launch Return waits for the
// hangar's slide to stop.
std::vector<ProbeStep> BattleRoute()
{
    return {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        RestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
        {ProbeDo::Key, kVkReturn},
        RestOn(game2::ZV_PAGE_HQ, "the HQ page opened"),
        {ProbeDo::Key, kVkRight},
        RestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"),
        ProbeAct(ProbeDo::When, "the first ship shown", [] {
            const game2::ZVHangarPage* hangar = Menu() ? Menu()->pHangarPage.get() : nullptr;
            // Return is pressed only once the hangar slide is kStill.
            return hangar && hangar->SlideState == game2::ZVHangarPage::kStill;
        }),
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "Battle"},
        {ProbeDo::Wait, 600},
        ProbeCheck("battle_hud",
                   [] {
                       const game2::ZVBattle* battle = Battle();
                       // FrameCount above 10 means the scene has run some frames, and the HUD's
                       // speed and radar parts must exist.
                       return Flying() && battle->pHud->IsVisible() && battle->pRadarLayer->IsVisible() &&
                              battle->pScene->FrameCount > 10 && battle->pHud->pSpeed && battle->pHud->pRadar;
                   },
                   "the flight under way: the view, cockpit, HUD and radar"),
        ProbeAct(ProbeDo::Call, "a tap on the HUD's target picture", [] {
            int x = 0, y = 0;
            RowCentre(6, x, y);
            // The down and the up are sent straight to the battle's stylus handler, not through
            // window messages, so both have been handled when the step returns.
            Battle()->OnStylus(CV_STYLUS_DOWN, x, y, 0);
            Battle()->OnStylus(CV_STYLUS_UP, x, y, 0);
            return true;
        }),
        {ProbeDo::Wait, 300},
        ProbeCheck("battle_radar",
                   [] {
                       const game2::ZVBattle* battle = Battle();
                       int others = 0;
                       // Counts every scene object other than the player, not only enemies.
                       for (G3DObject* o = battle->pScene->pObjects; o; o = o->pNext)
                           others += o != battle->pScene->pPlayer ? 1 : 0;
                       return Flying() && battle->pRadarLayer->IsVisible() && others > 0;
                   },
                   "the mission's ships as blips on the radar after the target tap"),
        ProbeAct(ProbeDo::Call, "a radio line from the mission log", [] {
            // The line goes in through the scene's WriteLog, and the check after a 700 ms wait
            // looks for the HUD's radio text.
            Battle()->pScene->WriteLog("WING TWO: CONTACT BEARING NORTH");
            return true;
        }),
        {ProbeDo::Wait, 700},
        ProbeCheck("battle_radio",
                   [] {
                       const game2::ZVBattle* battle = Battle();
                       return Flying() && battle->pHud->pRadioText != nullptr;
                   },
                   "the radio line slid in under the HUD"),
        ProbeAct(ProbeDo::Call, "the pause row tapped", [] {
            int x = 0, y = 0;
            RowCentre(2, x, y);
            Battle()->OnStylus(CV_STYLUS_DOWN, x, y, 0);
            Battle()->OnStylus(CV_STYLUS_UP, x, y, 0);
            return true;
        }),
        {ProbeDo::Wait, 200},
        ProbeCheck("battle_pause",
                   [] {
                       const game2::ZVBattle* battle = Battle();
                       // The pause check does not use Flying, because Flying is false while the
                       // menu is shown.
                       return battle && battle->bMenuShown && battle->pPauseLayer->IsVisible();
                   },
                   "the pause menu over the halted flight"),
        {ProbeDo::Key, kVkReturn},
        ProbeAct(ProbeDo::When, "the flight resumed", [] { return Flying(); }),
    };
}

}  // namespace dmtools
