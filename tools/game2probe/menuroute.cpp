/*
 * Supplies the menu predicates the probe's routes share, and the menu route itself. ProbeMenu
 * fetches the game's menu screen. ProbeMenuResting, ProbeMenuShowing and ProbeMenuSettled build on
 * it, each adding conditions, and ProbeMenuRestOn wraps ProbeMenuResting in a waiting step.
 * MenuRoute walks from the loading picture through the main page and the free game page to the
 * exit picture, checking the selection and page state at each named frame.
 */
#include "tools/game2probe/menuroute.h"

#include "base/core/cvglobals.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "base/sprites/cvsprite.h"

namespace dmtools {

using game2::ZVMenuScreen;

// The predicates below test this for null before reading the menu.
ZVMenuScreen* ProbeMenu() { return game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr; }

bool ProbeMenuResting(int page)
{
    const ZVMenuScreen* menu = ProbeMenu();
    // A page rests only when it is both the current and the requested page, so a page change still
    // under way fails. RequestedPage is cast to int to compare it with the page number.
    return menu && menu->CurrentPage == page && static_cast<int>(menu->RequestedPage) == page && menu->pFrame &&
           menu->pFrame->State == game2::ZVMenuFrame::kIdle && menu->pFrame->Open;
}

// If ProbeMenu is null and CvCurrentScreen is null too, the comparison passes, but
// ProbeMenuResting then fails on the null menu, so the result stays false.
bool ProbeMenuShowing(int page) { return CvCurrentScreen == ProbeMenu() && ProbeMenuResting(page); }

bool ProbeMenuSettled()
{
    const ZVMenuScreen* menu = ProbeMenu();
    // Takes no page and passes on any page, once the requested page has caught up with the current
    // one.
    return menu && CvCurrentScreen == menu && menu->pFrame && menu->pFrame->State == game2::ZVMenuFrame::kIdle &&
           menu->pFrame->Open && static_cast<int>(menu->RequestedPage) == menu->CurrentPage;
}

ProbeStep ProbeMenuRestOn(int page, const char* what)
{
    // The page is captured by value, so the step keeps its own copy after this call returns.
    return ProbeAct(ProbeDo::When, what, [page] { return ProbeMenuResting(page); });
}

namespace {

// Windows virtual-key codes for Down, Return and the '1' key.
constexpr int kVkDown = 0x28, kVkReturn = 0x0D, kVkOne = 0x31;

}  // namespace

std::vector<ProbeStep> MenuRoute()
{
    return {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        {ProbeDo::Wait, 900},
        ProbeCheck("menu_loading",
                   [] {
                       const ZVMenuScreen* menu = ProbeMenu();
                       // The loading sequence is told apart by SequenceKind 1; the exit picture
                       // further down is kind 2.
                       return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->pPicture &&
                              menu->SequenceKind == 1;
                   },
                   "the first loading picture fading in"),
        ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
        {ProbeDo::Wait, 700},
        ProbeCheck("menu_main",
                   [] {
                       const ZVMenuScreen* menu = ProbeMenu();
                       // `menu` is read unchecked, but it is non-null here because
                       // ProbeMenuResting returned true first and the && stops otherwise.
                       return ProbeMenuResting(game2::ZV_PAGE_MAIN) && menu->MainSelection == 0 &&
                              menu->MainDescriptions[0]->IsVisible();
                   },
                   "the main page with Campaign selected"),
        {ProbeDo::Key, kVkDown},
        ProbeAct(ProbeDo::When, "the bar on Free Game",
                 [] {
                     const ZVMenuScreen* menu = ProbeMenu();
                     // The bar has arrived once its PosY equals the target Y, so the next check
                     // sees the selection after the slide.
                     return menu && menu->pSelectionBar->PosY == menu->SelectionTargetY;
                 }),
        ProbeCheck("menu_down",
                   [] {
                       const ZVMenuScreen* menu = ProbeMenu();
                       return menu->MainSelection == 1 && menu->MainDescriptions[1]->IsVisible();
                   },
                   "Free Game selected, its description shown"),
        {ProbeDo::Key, kVkReturn},
        ProbeMenuRestOn(game2::ZV_PAGE_FREEGAME, "the free game page opened"),
        ProbeCheck("menu_page", [] { return ProbeMenuResting(game2::ZV_PAGE_FREEGAME); }, "the free game page under the frame"),
        {ProbeDo::Key, kVkOne},
        ProbeMenuRestOn(game2::ZV_PAGE_MAIN, "back on the main page"),
        ProbeCheck("menu_back", [] { return ProbeMenu()->MainSelection == 1; }, "the main page again, Free Game selected"),
        {ProbeDo::Key, kVkOne},
        ProbeAct(ProbeDo::When, "the exit picture",
                 [] {
                     const ZVMenuScreen* menu = ProbeMenu();
                     // Requires the exit picture's Alpha to reach 16, not just the sequence page
                     // with kind 2.
                     return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->SequenceKind == 2 &&
                            menu->pPicture && menu->pPicture->Alpha >= 16;
                 }),
        ProbeCheck("menu_exit", [] { return ProbeMenu()->SequenceKind == 2; }, "the exit picture"),
    };
}

}  // namespace dmtools
