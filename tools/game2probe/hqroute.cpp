#include "tools/game2probe/hqroute.h"

#include "base/sprites/cvsprite.h"
#include "game2/zvgame.h"
#include "game2/zvhqpage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

namespace dmtools {

namespace {

using game2::ZVMenuScreen;

constexpr int kVkUp = 0x26, kVkDown = 0x28, kVkReturn = 0x0D, kVkOne = 0x31;

ZVMenuScreen* Menu() { return game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr; }
game2::ZVHQPage* HQ() { return Menu() ? Menu()->pHQPage.get() : nullptr; }

bool Resting(int page)
{
    const ZVMenuScreen* menu = Menu();
    return menu && menu->CurrentPage == page && static_cast<int>(menu->RequestedPage) == page && menu->pFrame &&
           menu->pFrame->State == game2::ZVMenuFrame::kIdle && menu->pFrame->Open;
}

ProbeStep RestOn(int page, const char* what) { return ProbeAct(ProbeDo::When, what, [page] { return Resting(page); }); }

// The bar stands on its target and the reading area has unrolled.
ProbeStep Settled(const char* what)
{
    return ProbeAct(ProbeDo::When, what, [] {
        const game2::ZVHQPage* hq = HQ();
        return hq && (hq->Reading || hq->pSelectionBar->PosY == hq->SelectionTargetY) &&
               hq->RevealHeight >= hq->hq_area_sy;
    });
}

}  // namespace

std::vector<ProbeStep> HQRoute()
{
    const int areaX = 60, areaLowY = 500;  // in the lower half of the sample's reading area
    return {
        {ProbeDo::Until, 0, 0, "MENUSCREEN"},
        RestOn(game2::ZV_PAGE_MAIN, "the main page opened"),
        {ProbeDo::Key, kVkReturn},
        RestOn(game2::ZV_PAGE_HQ, "the HQ page opened"),
        {ProbeDo::Wait, 600},
        Settled("the mails typed out"),
        ProbeCheck("hq_list",
                   [] {
                       const game2::ZVHQPage* hq = HQ();
                       return Menu()->Mode == game2::ZV_MODE_CAMPAIGN && hq->MailCount == 3 && hq->Selected == 0 &&
                              !hq->Reading && hq->pReadLayer->LayerAlpha == game2::ZVHQPage::kDimmedAlpha;
                   },
                   "three mails listed, the first shown dimmed"),
        {ProbeDo::Key, kVkDown},
        Settled("the bar on the second mail"),
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Wait, 300},
        ProbeCheck("hq_open",
                   [] {
                       const game2::ZVHQPage* hq = HQ();
                       return hq->Selected == 1 && hq->Reading && hq->pOkLabel->IsVisible() &&
                              hq->pReadLayer->LayerAlpha == game2::ZVHQPage::kOpenAlpha;
                   },
                   "the second mail open: its header, face and text bright, OK and the arrows shown"),
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Key, kVkUp},
        Settled("the bar on the first mail"),
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Press, areaX, areaLowY},
        {ProbeDo::Wait, 500},
        ProbeCheck("hq_scroll",
                   [] {
                       const game2::ZVHQPage* hq = HQ();
                       return hq->Selected == 0 && hq->Reading && hq->ScrollY > 0.0f && hq->pUpArrow->Phase == 1;
                   },
                   "the long orders scrolled up under the header, the up arrow lit"),
        {ProbeDo::Release, areaX, areaLowY},
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Key, kVkOne},
        RestOn(game2::ZV_PAGE_MAIN, "back on the main page"),
        {ProbeDo::Key, kVkOne},
        ProbeAct(ProbeDo::When, "the exit picture",
                 [] {
                     const ZVMenuScreen* menu = Menu();
                     return menu && menu->CurrentPage == game2::ZV_PAGE_SEQUENCE && menu->SequenceKind == 2;
                 }),
    };
}

}  // namespace dmtools
