// The help and credits pages: the help layer unrolling and rolling up, Left through
// a "BACK" object with three pictures and as Return with two, the way back to the
// main page from the first help page only, and the credits fading in.
#include "game2/zvcreditspage.h"
#include "game2/zvhelppage.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"
#include "tests/game2/menupagestest.h"

#include <gtest/gtest.h>

namespace {

using namespace game2;

class HelpPageTest : public g2test::MenuPageTest {
protected:
    ZVHelpPage& Page() { return *menu->HelpPage; }
    int Height() const { return static_cast<int>(menu->HelpPage->pHelpLayer->SizeY); }
    std::wstring SetPage() const
    {
        return menu->HelpPage->pSet->CurrentPageObject()->Name;
    }
};

TEST_F(HelpPageTest, TheLayerUnrollsInSixtyTwoTicks)
{
    Open(1);
    Settle();
    menu->RequestedPage = ZV_PAGE_HELP;
    // Entered while the frame is closed: from then on each page tick adds 10 pixels.
    while (menu->CurrentPage != ZV_PAGE_HELP) menu->Tick();
    EXPECT_EQ(Height(), ZVHelpPage::kRolledHeight);
    for (int tick = 0; tick < 61; ++tick) Page().Tick();
    EXPECT_EQ(Height(), 630);
    Page().Tick();
    EXPECT_EQ(Height(), 640);
    Page().Tick();
    EXPECT_EQ(Height(), 640);
    Page().RollUp();
    EXPECT_EQ(Height(), ZVHelpPage::kRolledHeight);
}

TEST_F(HelpPageTest, LeftReturnsThroughBackWithThreePicturesAndActsAsReturnWithTwo)
{
    Go(ZV_PAGE_HELP);
    EXPECT_EQ(SetPage(), L"HELP");
    // Three pictures: Left leads to the page BACK names, whatever has the focus.
    Page().pSet->SetPage(L"KEYS");
    Page().pSet->ClearFocus();
    Ticks(70);
    Up(0);
    EXPECT_EQ(SetPage(), L"HELP");
    EXPECT_EQ(Height(), ZVHelpPage::kRolledHeight) << "a page change rolls the layer up";
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    // Two pictures: Left is Return on the focused object; with none focused the first
    // object takes the focus and the page stays.
    Page().pSet->SetPage(L"MISSIONS");
    Page().pSet->ClearFocus();
    Up(8);
    EXPECT_EQ(SetPage(), L"MISSIONS");
    Up(8);
    EXPECT_EQ(SetPage(), L"HELP") << "Return on the focused BACK button";
    // Key-downs do nothing; on the first page Left goes back to the main menu.
    Down(0);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    Up(0);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_MAIN));
}

TEST_F(HelpPageTest, TapsFollowTheSetsButtonsAndTheExitOnlyFromTheFirstPage)
{
    Go(ZV_PAGE_HELP);
    const UIOBJECT* keys = Page().pSet->FindObject(L"keys");
    ASSERT_NE(keys, nullptr);
    const int x = keys->PlacedX + keys->SizeX / 2, y = keys->PlacedY + keys->SizeY / 2;
    menu->OnStylus(CV_STYLUS_DOWN, x, y, 0);
    menu->OnStylus(CV_STYLUS_UP, x, y, 0);
    EXPECT_EQ(SetPage(), L"KEYS");
    EXPECT_EQ(Height(), ZVHelpPage::kRolledHeight);
    TapExit();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    Up(0);
    TapExit();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_MAIN));
    Settle();
    EXPECT_EQ(Page().pSet, nullptr) << "the set goes with the page";
    EXPECT_EQ(Page().pHelpLayer, nullptr);
}

TEST_F(HelpPageTest, TheCreditsFadeInWithTheVersion)
{
    Go(ZV_PAGE_CREDITS);
    ZVCreditsPage& credits = *menu->CreditsPage;
    ASSERT_NE(credits.pVersion, nullptr);
    EXPECT_EQ(credits.pVersion->PosX, 5);
    EXPECT_EQ(credits.pVersion->PosY, 5);
    std::wstring text = L"V1.0";
    CVSPRITE* expected = menu->Fonts[ZV_FONT_VERSION]->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0);
    EXPECT_EQ(credits.pVersion->SizeX, expected->SizeX);
    delete expected;
    // Go ticked the page while the frame opened: enter again to count from 0.
    Down(0);
    Settle();
    menu->RequestedPage = ZV_PAGE_CREDITS;
    while (menu->CurrentPage != ZV_PAGE_CREDITS) menu->Tick();
    EXPECT_EQ(credits.pVersion->Alpha, 0);
    EXPECT_EQ(credits.pPicture->Alpha, 0);
    for (int i = 0; i < 31; ++i) credits.Tick();
    EXPECT_EQ(credits.pPicture->Alpha, 31);
    credits.Tick();
    credits.Tick();
    EXPECT_EQ(credits.pVersion->Alpha, 32);
    EXPECT_EQ(credits.pPicture->Alpha, 32);
}

}  // namespace
