#include "tools/game2probe/menuroute.h"

#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "base/sprites/cvsprite.h"

namespace dmtools {

namespace {

using game2::ZVMenuScreen;

constexpr int kVkDown = 0x28, kVkReturn = 0x0D, kVkOne = 0x31;

ZVMenuScreen* Menu() { return game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr; }

// The menu rests on the page: no move pending, the frame idle and open.
bool Resting(int page)
{
    const ZVMenuScreen* menu = Menu();
    return menu && menu->CurrentPage == page && static_cast<int>(menu->RequestedPage) == page && menu->pFrame &&
           menu->pFrame->State == game2::ZVMenuFrame::kIdle && menu->pFrame->Open;
}

ProbeStep RestOn(int page, const char* what) { return ProbeAct(ProbeDo::When, what, [page] { return Resting(page); }); }

}  // namespace

std::vector<ProbeStep> MenuRoute()
{
    return {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        {ProbeDo::Wait, 900},
        ProbeCheck("menu_loading",
                   [] {
                       const ZVMenuScreen* menu = Menu();
                       return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->pPicture &&
                              menu->SequenceKind == 1;
                   },
                   "the first loading picture fading in"),
        RestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
        {ProbeDo::Wait, 700},
        ProbeCheck("menu_main",
                   [] {
                       const ZVMenuScreen* menu = Menu();
                       return Resting(game2::ZV_PAGE_MAIN) && menu->MainSelection == 0 &&
                              menu->MainDescriptions[0]->IsVisible();
                   },
                   "the main page with Campaign selected"),
        {ProbeDo::Key, kVkDown},
        ProbeAct(ProbeDo::When, "the bar on Free Game",
                 [] {
                     const ZVMenuScreen* menu = Menu();
                     return menu && menu->pSelectionBar->PosY == menu->SelectionTargetY;
                 }),
        ProbeCheck("menu_down",
                   [] {
                       const ZVMenuScreen* menu = Menu();
                       return menu->MainSelection == 1 && menu->MainDescriptions[1]->IsVisible();
                   },
                   "Free Game selected, its description shown"),
        {ProbeDo::Key, kVkReturn},
        RestOn(game2::ZV_PAGE_FREEGAME, "the free game page opened"),
        ProbeCheck("menu_page", [] { return Resting(game2::ZV_PAGE_FREEGAME); }, "the free game page under the frame"),
        {ProbeDo::Key, kVkOne},
        RestOn(game2::ZV_PAGE_MAIN, "back on the main page"),
        ProbeCheck("menu_back", [] { return Menu()->MainSelection == 1; }, "the main page again, Free Game selected"),
        {ProbeDo::Key, kVkOne},
        ProbeAct(ProbeDo::When, "the exit picture",
                 [] {
                     const ZVMenuScreen* menu = Menu();
                     return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->SequenceKind == 2 &&
                            menu->pPicture && menu->pPicture->Alpha >= 16;
                 }),
        ProbeCheck("menu_exit", [] { return Menu()->SequenceKind == 2; }, "the exit picture"),
    };
}

}  // namespace dmtools
