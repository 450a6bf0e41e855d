/*
 * Builds the HQ route as a list of probe steps that a route runner plays in order: key presses,
 * waits, conditions polled until they hold, direct actions, and named checks that mark frames.
 * Small helpers reach the live menu screen, HQ page and hangar page through the game's global
 * object. They return null while any link is missing, so a polled condition stays false until the
 * pages exist. The checks after each step rely on the wait before them having found the page. The
 * settled-hangar test is shared with the jump route.
 */
#include "tools/game2probe/hqroute.h"

#include "base/core/cvglobals.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvgame.h"
#include "game2/zvhangarpage.h"
#include "game2/zvhqpage.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

namespace dmtools {

namespace {

using game2::ZVMenuScreen;

// Windows virtual-key codes for the arrow keys and Return, sent by the Key steps.
constexpr int kVkUp = 0x26, kVkDown = 0x28, kVkRight = 0x27, kVkReturn = 0x0D;

// Each accessor walks from the global game object and yields null if any link is missing, so
// callers need to test only one pointer.
ZVMenuScreen* Menu() { return game2::ZvGame ? game2::ZvGame->pMenuScreen : nullptr; }
game2::ZVHQPage* HQ() { return Menu() ? Menu()->pHQPage.get() : nullptr; }
game2::ZVHangarPage* Hangar() { return Menu() ? Menu()->pHangarPage.get() : nullptr; }

bool Resting(int page)
{
    const ZVMenuScreen* menu = Menu();
    // A page counts as resting only when it is both the current and the requested page and the
    // frame is idle and open. During a page change the requested page differs, so the wait keeps
    // polling.
    return menu && menu->CurrentPage == page && static_cast<int>(menu->RequestedPage) == page && menu->pFrame &&
           menu->pFrame->State == game2::ZVMenuFrame::kIdle && menu->pFrame->Open;
}

// The step polls Resting until it holds, so the next key press reaches a page that has finished
// opening.
ProbeStep RestOn(int page, const char* what) { return ProbeAct(ProbeDo::When, what, [page] { return Resting(page); }); }

// A tap on the middle of mail row `row`'s subject, where the page shows it.
ProbeStep TapMailRow(int row, const char* what)
{
    return ProbeAct(ProbeDo::Call, what, [row] {
        const game2::ZVHQPage* hq = HQ();
        // A row at or past MailCount, a missing page or a missing sprite gives no target, and the
        // step reports failure instead of posting a click.
        const CVSPRITE* subject = hq && row < hq->MailCount ? hq->SubjectSprites[row] : nullptr;
        // A subject sprite with no height is not laid out yet, so it is not tapped.
        if (!subject || subject->SizeY <= 0) return false;
        const int x = subject->PosX + subject->SizeX / 2, y = subject->PosY + subject->SizeY / 2;
        // Mouse messages pack y into the high word and x into the low word: a centre at x 120, y
        // 300 gives 0x012C0078.
        const LPARAM at = (static_cast<LPARAM>(y) << 16) | (x & 0xFFFF);
        // Down and then up are posted to the main window's queue, so the page receives an ordinary
        // click once the game pumps its messages.
        PostMessageW(CvMainWindow, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(CvMainWindow, WM_LBUTTONUP, 0, at);
        return true;
    });
}

// The bar stands on its target and the reading area has unrolled.
ProbeStep Settled(const char* what)
{
    return ProbeAct(ProbeDo::When, what, [] {
        const game2::ZVHQPage* hq = HQ();
        // While a mail is open, the bar position is not required; otherwise the bar must have
        // reached SelectionTargetY. In both cases the reveal must cover the full area height
        // hq_area_sy.
        return hq && (hq->Reading || hq->pSelectionBar->PosY == hq->SelectionTargetY) &&
               hq->RevealHeight >= hq->hq_area_sy;
    });
}

}  // namespace

// The sliders stand at the current ship's statistics and no slide runs.
bool ProbeHangarShipShown()
{
    const game2::ZVHangarPage* hangar = Hangar();
    // A missing page, a page still changing, or a running slide fails at once, before any slider
    // is read.
    if (!hangar || !Resting(game2::ZV_PAGE_HANGAR) || hangar->SlideState != game2::ZVHangarPage::kStill)
        return false;
    // Every statistic's slider must exist and show exactly that ship's value in its Phase, so one
    // lagging slider keeps the wait going.
    for (int s = 0; s < game2::ZV_STAT_COUNT; ++s)
        if (!hangar->Sliders[s] || hangar->Sliders[s]->Phase != hangar->Ships[hangar->CurrentShip].Stats[s])
            return false;
    return true;
}

std::vector<ProbeStep> HQRoute()
{
    // Press and Release use the same point, so the held press spans the Wait between them.
    const int areaX = 60, areaLowY = 500;  // in the lower half of the sample's reading area
    // Steps run in list order, and each Key is followed by a When or a Wait so that the next check
    // sees the page after it has reacted.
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
                       // The first check expects three mails in campaign mode, the bar on the
                       // first and nothing open, with the reading layer at its dimmed alpha.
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
                       // After Down and Return, the second mail is open: OK is visible and the
                       // reading layer has switched to the open alpha.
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
                       // Holding the press in the lower part of the area scrolls the text, which
                       // shows as a positive ScrollY and an up arrow Phase of 1.
                       return hq->Selected == 0 && hq->Reading && hq->ScrollY > 0.0f && hq->pUpArrow->Phase == 1;
                   },
                   "the long orders scrolled up under the header, the up arrow lit"),
        {ProbeDo::Release, areaX, areaLowY},
        {ProbeDo::Key, kVkReturn},
        // The third mail's row tapped: that mail opens at once; closed, the bar stands on its row.
        TapMailRow(2, "the third mail's row tapped"),
        Settled("the third mail's reading area unrolled"),
        ProbeCheck("hq_tapped",
                   [] {
                       const game2::ZVHQPage* hq = HQ();
                       // The tap opens the third mail directly, without first moving the bar. The
                       // mail must start unscrolled, with its body present.
                       return hq->Selected == 2 && hq->Reading && hq->pBody && hq->pOkLabel->IsVisible() &&
                              hq->ScrollY == 0.0f && hq->pReadLayer->LayerAlpha == game2::ZVHQPage::kOpenAlpha;
                   },
                   "the third mail open from its first line: header, face and text bright, OK and the arrows"),
        {ProbeDo::Key, kVkReturn},
        ProbeAct(ProbeDo::When, "closed, the bar back on the third mail's row",
                 [] {
                     const game2::ZVHQPage* hq = HQ();
                     // After closing, the bar must sit at the tapped row's Y less kBarOffset.
                     return !hq->Reading && hq->pSelectionBar->PosY == hq->RowY(2) - game2::ZVHQPage::kBarOffset;
                 }),
        {ProbeDo::Key, kVkRight},
        RestOn(game2::ZV_PAGE_HANGAR, "the hangar page opened"),
        ProbeAct(ProbeDo::When, "the first ship's statistics filled in", ProbeHangarShipShown),
        {ProbeDo::Wait, 400},
        ProbeCheck("hq_hangar",
                   [] {
                       const game2::ZVHangarPage* hangar = Hangar();
                       // Besides the settled sliders, the hangar must hold four ships, with the
                       // first one current, a hull statistic of 20 and a third bay typewriter
                       // present.
                       return ProbeHangarShipShown() && hangar->CurrentShip == 0 && hangar->ShipCount == 4 &&
                              hangar->BayTypewriters[2] && hangar->Ships[0].Stats[game2::ZV_STAT_HULL] == 20;
                   },
                   "the first ship turning, its five statistics and three bays"),
        {ProbeDo::Key, kVkDown},
        {ProbeDo::Wait, 160},
        ProbeCheck("hq_slide",
                   [] {
                       const game2::ZVHangarPage* hangar = Hangar();
                       // 160 ms after Down, the first slide phase should be running: the cursor on
                       // row 1 and the camera pulled back past a depth of -1000.
                       return hangar->SlideState == game2::ZVHangarPage::kSlidingOut && hangar->CursorRow == 1 &&
                              hangar->CameraDepth < -1000.0f;
                   },
                   "the camera sliding away from the first ship, the bar on the second row"),
        ProbeAct(ProbeDo::When, "the second ship shown", [] { return ProbeHangarShipShown() && Hangar()->CurrentShip == 1; }),
        ProbeCheck("hq_stats",
                   [] {
                       const game2::ZVHangarPage* hangar = Hangar();
                       bool filled = true;
                       // Every statistic of the second ship must be above zero, and the game's
                       // chosen ship name must be the sample's second ship.
                       for (int32_t stat : hangar->Ships[1].Stats) filled = filled && stat > 0;
                       return hangar->CurrentShip == 1 && filled && game2::ZvGame->ChosenShipName == "Player_Sloop";
                   },
                   "the second ship after the slide, with its own statistics (none empty) and bays"),
        {ProbeDo::Key, kVkReturn},
        {ProbeDo::Until, 0, 0, "Battle"},
    };
}

}  // namespace dmtools
