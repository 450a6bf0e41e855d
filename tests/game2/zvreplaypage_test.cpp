// The free-game and replay pages: the free game's choice and its double request,
// the replay list of a pilot at mission 0 and at mission 9 (five rows: the bar, then
// the scroll, the arrows' phases), an arrow let go away from it, taps on the rows and
// their gaps, the row origin of a tap pinned with another top margin, the choice kept
// between visits, and the list at rest after a flight begun with a key held.
#include "base/libc/cvrandom.h"
#include "game2/zvbattle.h"
#include "game2/zvfreegamepage.h"
#include "game2/zvmissionpack.h"
#include "game2/zvreplaypage.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "platform/platform.h"
#include "tests/game2/menupagestest.h"

#include <gtest/gtest.h>

namespace {

using namespace game2;

// The pages lead on to the hangar, which builds its ships from the whole sample set.
class FreeGamePageTest : public g2test::MenuPageTest {
protected:
    bool SampleSetFirst() const override { return true; }
};

TEST_F(FreeGamePageTest, ReturnOnSurvivalPreparesModeThreeAndTheHangar)
{
    Go(ZV_PAGE_FREEGAME);
    ZVFreeGamePage& page = *menu->FreeGamePage;
    Down(3);
    EXPECT_EQ(page.Selected, 1);
    EXPECT_EQ(page.TargetY, page.EntrySprites[1]->PosY - 3);
    // The page's key and the machine's both prepare the move: two page-change sounds.
    CvSrand(3);
    CvRand();
    CvRand();
    const int third = CvRand();
    CvSrand(3);
    Down(6);
    EXPECT_EQ(CvRand(), third);
    EXPECT_EQ(menu->Mode, ZV_MODE_SURVIVAL);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HANGAR));
    ASSERT_NE(game->pMissionPack, nullptr);
    Settle();
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_HANGAR);
}

TEST_F(FreeGamePageTest, EntriesWrapAndTheirDescriptionsShowByTurns)
{
    Go(ZV_PAGE_FREEGAME);
    ZVFreeGamePage& page = *menu->FreeGamePage;
    Ticks(200);
    EXPECT_TRUE(page.DescriptionSprites[0]->IsVisible());
    EXPECT_FALSE(page.DescriptionSprites[1]->IsVisible());
    Down(2);  // Up on Replay wraps to Survival with a jump
    EXPECT_EQ(page.Selected, 1);
    EXPECT_EQ(page.pBar->PosY, page.EntryY(1) - 3);
    menu->Tick();
    EXPECT_FALSE(page.DescriptionSprites[0]->IsVisible());
    EXPECT_TRUE(page.DescriptionSprites[1]->IsVisible());
    // A tap on the Replay row goes to the replay page.
    Tap(5, page.EntrySprites[0]->PosY + 1);
    EXPECT_EQ(page.Selected, 0);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_REPLAY));
}

class ReplayPageTest : public g2test::MenuPageTest {
protected:
    bool SampleSetFirst() const override { return true; }
    ZVReplayPage& Page() { return *menu->ReplayPage; }
    void At(int campaignMission)
    {
        Pilot().CampaignMission = campaignMission;
        Go(ZV_PAGE_REPLAY);
        menu->Tick();
    }
    // Lets the bar and the list settle.
    void Rest() { Ticks(30); }
    int RowY(int row, int offset) const
    {
        return dmtools::kReplayAreaY + ZVReplayPage::kTapRowOrigin + row * dmtools::kReplayButtDy + offset;
    }
};

TEST_F(ReplayPageTest, APilotAtTheFirstMissionSeesOneTitle)
{
    At(0);
    EXPECT_EQ(menu->Mode, ZV_MODE_REPLAY);
    EXPECT_EQ(Page().pListLayer->Sprites.Count(), 1);
    EXPECT_EQ(Page().pUpArrow->Phase, 0);
    EXPECT_EQ(Page().pDownArrow->Phase, 0);
    Down(3);
    Rest();
    EXPECT_EQ(menu->ReplayMission, 0);
    EXPECT_EQ(Page().BarY, Page().replay_butt_y);
}

TEST_F(ReplayPageTest, FiveRowsAtMissionNineMoveTheBarThenScroll)
{
    At(9);
    ASSERT_EQ(Page().replay_butt_num, 5);
    EXPECT_EQ(Page().pListLayer->Sprites.Count(), 10);
    EXPECT_EQ(Page().pDownArrow->Phase, 1);
    for (int i = 1; i <= 4; ++i) {
        Down(3);
        EXPECT_EQ(Page().BarMoving, 1);
        Down(3);  // ignored while the bar moves
        Rest();
        EXPECT_EQ(menu->ReplayMission, i);
    }
    EXPECT_EQ(Page().SelectedRow, 4);
    const int barY = Page().BarY;
    Down(3);  // on the fifth visible row: the list scrolls
    EXPECT_EQ(Page().Scrolling, 1);
    EXPECT_EQ(Page().BarMoving, 0);
    Rest();
    EXPECT_EQ(Page().ListTop, 1);
    EXPECT_EQ(Page().BarY, barY);
    EXPECT_EQ(Page().pListLayer->ShiftY, dmtools::kReplayButtDy);
    EXPECT_EQ(menu->ReplayMission, 5);
    EXPECT_EQ(Page().pUpArrow->Phase, 1);
    for (int i = 0; i < 4; ++i) {
        Down(3);
        Rest();
    }
    EXPECT_EQ(menu->ReplayMission, 9);
    EXPECT_EQ(Page().ListTop, 5);
    EXPECT_EQ(Page().pDownArrow->Phase, 0) << "the tenth title is visible";
    Down(3);
    Rest();
    EXPECT_EQ(menu->ReplayMission, 9);
    // Up from the top visible row scrolls back.
    for (int i = 0; i < 5; ++i) {
        Down(2);
        Rest();
    }
    EXPECT_EQ(menu->ReplayMission, 4);
    EXPECT_EQ(Page().ListTop, 4);
    EXPECT_EQ(Page().SelectedRow, 0);
}

TEST_F(ReplayPageTest, HoldingTheDownArrowScrollsToTheEnd)
{
    At(9);
    const CVSPRITE* arrow = Page().pDownArrow;
    menu->OnStylus(CV_STYLUS_DOWN, arrow->PosX + 1, arrow->PosY + 1, 0);
    EXPECT_EQ(Page().DownHeld, 1);
    Ticks(200);
    EXPECT_EQ(Page().ListTop, 5);
    EXPECT_EQ(Page().DownHeld, 0) << "cleared at the end of the list";
    EXPECT_EQ(menu->ReplayMission, 5) << "the bar kept its row";
}

// The pointer pressed on an arrow, moved off it and let go elsewhere: the list moves
// the one row of the press and no further, and the lit mission with it, on the
// painted frame too.
TEST_F(ReplayPageTest, AnArrowLetGoOffItStopsTheListAfterItsRow)
{
    auto listArea = [this] {
        const CVLAYER_SPRITES& list = *Page().pListLayer;
        return PaintedArea(list.PosX, list.PosY, static_cast<int>(list.SizeX), static_cast<int>(list.SizeY),
                           {Page().pArrow});
    };
    struct Case {
        const char* what;
        bool down;
        int top, mission;  // after the press's one row
    };
    const Case cases[] = {{"the down arrow", true, 1, 1}, {"the up arrow", false, 4, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(9);
        if (!c.down) {
            // The list scrolled down to its end, the bar on its last row.
            for (int i = 0; i < 9; ++i) {
                Down(3);
                Rest();
            }
            ASSERT_EQ(Page().ListTop, 5);
        }
        const CVSPRITE* arrow = c.down ? Page().pDownArrow : Page().pUpArrow;
        menu->OnStylus(CV_STYLUS_DOWN, arrow->PosX + 1, arrow->PosY + 1, 0);
        menu->OnStylus(CV_STYLUS_MOVE, 240, 300, 0);
        menu->OnStylus(CV_STYLUS_UP, 240, 300, 0);
        Rest();
        EXPECT_EQ(Page().ListTop, c.top);
        EXPECT_EQ(menu->ReplayMission, c.mission);
        const std::vector<uint16_t> shown = listArea();
        Ticks(100);
        EXPECT_EQ(Page().ListTop, c.top) << "at rest";
        EXPECT_EQ(menu->ReplayMission, c.mission);
        EXPECT_EQ(Page().pListLayer->ShiftY, c.top * dmtools::kReplayButtDy);
        EXPECT_TRUE(listArea() == shown) << "the painted list has not moved";
        Leave();
    }
}

TEST_F(ReplayPageTest, TapsSelectARowButNotItsGapNorBelowTheList)
{
    const int gap = dmtools::kReplayButtDy * 7 / 8;  // the lowest eighth of a row
    struct Case {
        const char* what;
        int y;
        int mission;  // -1: nothing selected
    };
    const Case cases[] = {
        {"row 1's top", RowY(1, 0), 1},
        {"row 1 just above its gap", RowY(1, gap - 1), 1},
        {"row 1's gap", RowY(1, gap), -1},
        {"row 2", RowY(2, 5), 2},
        {"below the last title", RowY(3, 5), -1},
        {"the top margin", dmtools::kReplayAreaY + ZVReplayPage::kTapRowOrigin, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(2);
        const int before = menu->ReplayMission;  // the choice of the case before
        Tap(5, c.y);
        if (c.mission < 0) {
            EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_REPLAY));
            EXPECT_EQ(menu->ReplayMission, before);
        } else {
            EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HANGAR));
            EXPECT_EQ(menu->ReplayMission, c.mission);
            EXPECT_EQ(Page().ReplayLastMission, c.mission);
            EXPECT_EQ(Page().BarY, RowY(c.mission, -3));
        }
        Leave();
    }
}

TEST_F(ReplayPageTest, ATapCountsRowsFromTenWhateverTheTopMargin)
{
    At(2);
    // With a top margin of 30 the tap must fall below it, but its row is counted from 10.
    Page().replay_area_topmargin = 30;
    Tap(5, dmtools::kReplayAreaY + 25);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_REPLAY)) << "inside the margin";
    Tap(5, dmtools::kReplayAreaY + 35);
    EXPECT_EQ(menu->ReplayMission, 0) << "(35 - 10) / 40: row 0";
    menu->RequestedPage = ZV_PAGE_REPLAY;
    Tap(5, dmtools::kReplayAreaY + 10 + 40 + 2);
    EXPECT_EQ(menu->ReplayMission, 1);
}

TEST_F(ReplayPageTest, TheChoiceIsKeptOverAVisitAndHeldToTheList)
{
    At(9);
    for (int i = 0; i < 6; ++i) {
        Down(3);
        Rest();
    }
    Down(6);
    EXPECT_EQ(Page().ReplayLastMission, 6);
    EXPECT_EQ(Page().ReplayLastTop, 2);
    Settle();
    ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HANGAR);
    Leave();
    At(9);
    EXPECT_EQ(menu->ReplayMission, 6);
    EXPECT_EQ(Page().ListTop, 2);
    EXPECT_EQ(Page().SelectedRow, 4);
    Leave();
    // A pilot who has reached less than the remembered choice starts at the top.
    At(3);
    EXPECT_EQ(menu->ReplayMission, 0);
    EXPECT_EQ(Page().ListTop, 0);
    Leave();
    // The list holds only the missions the pack has.
    At(40);
    EXPECT_EQ(Page().pListLayer->Sprites.Count(), static_cast<int>(game->pMissionPack->Missions.size()));
    EXPECT_EQ(Page().LastMission, static_cast<int>(game->pMissionPack->Missions.size()) - 1);
}

// Down held from the hangar's launch into the flight and let go there: back on the
// replay list after an abort, the light stays on the mission flown over many ticks.
// The real battle screen flies.
TEST_F(ReplayPageTest, TheListRestsAfterAFlightBegunWithDownHeld)
{
    ZVBattle* flight = RealBattle();
    At(9);
    ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(menu));
    PressAndLetGo(VK_DOWN);
    Rest();
    PressAndLetGo(VK_DOWN);
    Rest();
    ASSERT_EQ(menu->ReplayMission, 2);
    PressAndLetGo(VK_RETURN);
    Settle();
    ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HANGAR);
    PressAndLetGo(VK_RETURN);
    ASSERT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_LAUNCH));
    menu->Tick();
    WindowKey(WM_KEYDOWN, VK_DOWN);  // the player starts to steer
    Settle();
    ASSERT_EQ(game->pCurrent, flight) << "the flight";
    ASSERT_NE(flight->pScene, nullptr);
    for (int i = 0; i < 5; ++i) flight->Tick();
    WindowKey(WM_KEYUP, VK_DOWN);
    flight->OnStylus(CV_STYLUS_DOWN, 400, 20, 0);  // the PAUSE picture
    flight->OnStylus(CV_STYLUS_UP, 400, 20, 0);
    ASSERT_EQ(flight->bMenuShown, 1);
    const UIOBJECT* abort = flight->pPauseMenu->FindObject(L"abort");
    ASSERT_NE(abort, nullptr);
    const int x = abort->PlacedX + abort->SizeX / 2, y = abort->PlacedY + abort->SizeY / 2;
    flight->OnStylus(CV_STYLUS_DOWN, x, y, 0);
    flight->OnStylus(CV_STYLUS_UP, x, y, 0);
    ASSERT_EQ(game->pCurrent, menu) << "the abort";
    Settle();
    ASSERT_EQ(menu->CurrentPage, ZV_PAGE_REPLAY);
    EXPECT_EQ(menu->nHeldKeys, 0u);
    EXPECT_EQ(menu->ReplayMission, 2);
    const int bar = Page().BarY;
    Ticks(60);
    EXPECT_EQ(menu->ReplayMission, 2) << "the light stays";
    EXPECT_EQ(Page().BarY, bar);
    EXPECT_EQ(Page().ListTop, 0);
}

// Down pressed on Free Game and held while the pointer opens the replay list: the list
// repeats only a key pressed on it, so the light stays on the mission it opened on.
// The control: Down let go and pressed again on the list runs the light down.
TEST_F(ReplayPageTest, DownHeldFromFreeGameRunsNoLightDownTheList)
{
    Pilot().CampaignMission = 9;
    Go(ZV_PAGE_FREEGAME);
    ASSERT_EQ(CvCurrentScreen, static_cast<CVSCREEN*>(menu));
    const ZVFreeGamePage& freeGame = *menu->FreeGamePage;
    WindowKey(WM_KEYDOWN, VK_DOWN);
    ASSERT_EQ(freeGame.Selected, 1) << "Down lit Survival";
    Tap(5, freeGame.EntrySprites[0]->PosY + 1);
    menu->OnStylus(CV_STYLUS_UP, 5, freeGame.EntrySprites[0]->PosY + 1, 0);
    ASSERT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_REPLAY));
    Settle();
    ASSERT_EQ(menu->CurrentPage, ZV_PAGE_REPLAY);
    const int mission = menu->ReplayMission;
    Ticks(60);
    EXPECT_EQ(menu->ReplayMission, mission) << "the light stays";
    EXPECT_EQ(Page().BarMoving, 0);
    WindowKey(WM_KEYUP, VK_DOWN);
    WindowKey(WM_KEYDOWN, VK_DOWN);
    Ticks(60);
    EXPECT_GT(menu->ReplayMission, mission + 1) << "a key pressed on the list repeats";
    WindowKey(WM_KEYUP, VK_DOWN);
}

}  // namespace
