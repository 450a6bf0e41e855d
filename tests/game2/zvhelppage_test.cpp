// The help and credits pages: the help layer unrolling and rolling up, Left through a
// "BACK" object with three pictures and as Return with two, the way back to the main
// page from the first help page only, the topic list marking the topic Right opens, a
// Return or the pointer held from the main page that opens nothing when let go, a key
// held on the topic list that does nothing on a topic a tap opened meanwhile, a key
// pressed while the frame moves in that acts when let go, the light kept when the
// pointer goes over nothing and the next button opening the lit topic, the MISSIONS
// topic's pictures, and the credits fading in.
#include "game2/zvcreditspage.h"
#include "base/core/cvgamekey.h"
#include "base/core/cvscreen.h"
#include "game2/cvlayer_wipe.h"
#include "game2/zvhelppage.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "modules/ui/uipage.h"
#include "tests/game2/menupagestest.h"
#include "tools/sampledata/menupages2.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace game2;

class HelpPageTest : public g2test::MenuPageTest {
protected:
    ZVHelpPage& Page() { return *menu->HelpPage; }
    int Height() const { return static_cast<int>(menu->HelpPage->pHelpLayer->SizeY); }
    // The set's first page's two topics, in list order, and the pages they open.
    static constexpr const wchar_t* kTopics[2] = {L"keys", L"missions"};
    static constexpr const wchar_t* kTopicPages[2] = {L"KEYS", L"MISSIONS"};
    // The frame's pixels over each topic of the set's first page, painted now.
    std::array<std::vector<uint16_t>, 2> PaintTopics()
    {
        std::array<std::vector<uint16_t>, 2> areas;
        for (int t = 0; t < 2; ++t) {
            const UIOBJECT* object = Page().pSet->FindObject(kTopics[t]);
            EXPECT_NE(object, nullptr);
            if (!object) continue;
            EXPECT_GT(object->SizeX * object->SizeY, 0);
            areas[t] = PaintedArea(Page().pHelpLayer->PosX + object->PlacedX, Page().pHelpLayer->PosY + object->PlacedY,
                                   object->SizeX, object->SizeY);
        }
        return areas;
    }
    static int64_t Brightness(const std::vector<uint16_t>& area)
    {
        int64_t sum = 0;
        for (uint16_t p : area) sum += (p >> 11) * 2 + ((p >> 5) & 63) + (p & 31) * 2;
        return area.empty() ? int64_t{0} : sum / static_cast<int64_t>(area.size());
    }
    // The main page with Help chosen (its fifth row), Return not yet pressed.
    void ChooseHelpOnTheMainPage()
    {
        Go(ZV_PAGE_MAIN);
        while (menu->MainSelection != 4) Press(CV_GAMEKEY_DOWN);
    }
    // The topic that stands out on the painted frame (the lit one).
    int LitOnFrame()
    {
        const std::array<std::vector<uint16_t>, 2> areas = PaintTopics();
        return Brightness(areas[0]) > Brightness(areas[1]) ? 0 : 1;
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
    ASSERT_EQ(HelpSetPage(), L"HELP");
    // Three pictures: Left leads to the page BACK names, whatever has the focus.
    Page().pSet->SetPage(L"KEYS");
    Page().pSet->ClearFocus();
    Ticks(70);
    Press(0);
    EXPECT_EQ(HelpSetPage(), L"HELP");
    EXPECT_EQ(Height(), ZVHelpPage::kRolledHeight) << "a page change rolls the layer up";
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    // Two pictures: Left is Return on the focused object; with none focused the first
    // object takes the focus and the page stays.
    Page().pSet->SetPage(L"MISSIONS");
    Page().pSet->ClearFocus();
    Press(8);
    EXPECT_EQ(HelpSetPage(), L"MISSIONS");
    Press(8);
    EXPECT_EQ(HelpSetPage(), L"HELP") << "Return on the focused BACK button";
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
    EXPECT_EQ(HelpSetPage(), L"KEYS");
    EXPECT_EQ(Height(), ZVHelpPage::kRolledHeight);
    TapExit();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    Press(0);
    TapExit();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_MAIN));
    Settle();
    EXPECT_EQ(Page().pSet, nullptr) << "the set goes with the page";
    EXPECT_EQ(Page().pHelpLayer, nullptr);
}

// The first page's topics as painted: the topic Right opens is marked, and the mark
// follows Up and Down round the two topics. Each row: the keys pressed, then the
// topic marked and opened.
TEST_F(HelpPageTest, TheTopicListMarksTheTopicThatUpAndDownChooseAndRightOpens)
{
    struct Case {
        std::vector<int> keys;
        int topic;
    };
    const int down = CV_GAMEKEY_DOWN, up = CV_GAMEKEY_UP;
    const Case cases[] = {
        {{}, 0}, {{down}, 1}, {{down, down}, 0}, {{up}, 1}, {{down, up}, 0},
    };
    Go(ZV_PAGE_HELP);
    for (const Case& c : cases) {
        std::string what = "keys";
        for (int key : c.keys) what += key == down ? " Down" : " Up";
        SCOPED_TRACE(what);
        Ticks(70);  // the layer unrolled over the whole display
        ASSERT_EQ(HelpSetPage(), L"HELP");
        int focus = 0;
        std::array<std::vector<uint16_t>, 2> before = PaintTopics();
        for (int key : c.keys) {
            Press(key);
            const std::array<std::vector<uint16_t>, 2> after = PaintTopics();
            // Two topics: the mark leaves the one for the other.
            EXPECT_NE(after[0], before[0]);
            EXPECT_NE(after[1], before[1]);
            before = after;
            focus = 1 - focus;
        }
        ASSERT_EQ(focus, c.topic);
        EXPECT_GT(Brightness(before[c.topic]), Brightness(before[1 - c.topic])) << "the marked topic stands out";
        ASSERT_NE(Page().pSet->GetFocusName(), nullptr);
        EXPECT_EQ(std::wstring(Page().pSet->GetFocusName()), kTopics[c.topic]);
        // 4, which goes on on the other pages, opens no topic here.
        Press(CV_GAMEKEY_KEY4);
        EXPECT_EQ(HelpSetPage(), L"HELP") << "4";
        // Right opens the marked topic; Left comes back to the list, focused on its first topic.
        Press(CV_GAMEKEY_RIGHT);
        EXPECT_EQ(HelpSetPage(), kTopicPages[c.topic]);
        Press(CV_GAMEKEY_LEFT);
        EXPECT_EQ(HelpSetPage(), L"HELP");
    }
}

// Return pressed on the main page with Help lit and held until Help shows: its
// release opens no topic there; a Return pressed on Help opens the lit one.
TEST_F(HelpPageTest, AReturnHeldFromTheMainPageOpensNoTopicWhenLetGo)
{
    ChooseHelpOnTheMainPage();
    Down(CV_GAMEKEY_RETURN);
    ASSERT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    Settle();
    ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HELP);
    Ticks(70);  // unrolled
    Up(CV_GAMEKEY_RETURN);
    EXPECT_EQ(HelpSetPage(), L"HELP") << "the topic list stays";
    EXPECT_EQ(Height(), 640) << "not rolled up for a page change";
    EXPECT_EQ(LitOnFrame(), 0) << "the first topic still lit";
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    Press(CV_GAMEKEY_RETURN);
    EXPECT_EQ(HelpSetPage(), L"KEYS");
}

// Down pressed on Help while its frame still moves in, and let go once it rests,
// moves the light as a press and release on the resting page do.
TEST_F(HelpPageTest, AKeyPressedWhileTheFrameMovesInActsWhenLetGo)
{
    ChooseHelpOnTheMainPage();
    Press(CV_GAMEKEY_RETURN);
    const auto frameMoves = [&] { return menu->pFrame && menu->pFrame->State != ZVMenuFrame::kIdle; };
    for (int i = 0; i < 2000 && !(menu->CurrentPage == ZV_PAGE_HELP && frameMoves()); ++i) Ticks(1);
    ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HELP);
    ASSERT_TRUE(frameMoves());
    Down(CV_GAMEKEY_DOWN);
    Settle();
    Ticks(70);  // unrolled
    ASSERT_EQ(LitOnFrame(), 0);
    Up(CV_GAMEKEY_DOWN);
    EXPECT_EQ(LitOnFrame(), 1) << "the second topic lit";
    ASSERT_NE(Page().pSet->GetFocusName(), nullptr);
    EXPECT_EQ(std::wstring(Page().pSet->GetFocusName()), kTopics[1]);
}

// The pointer pressed on the main page's HELP entry (the press opens Help) and held
// until Help shows lights no topic as it moves there and opens none where it is let
// go; pressed on Help, the same move lights the second topic and the release opens it.
TEST_F(HelpPageTest, APointerPressedOnTheMainPageLightsAndOpensNoTopicWhenLetGo)
{
    struct Case {
        const char* what;
        bool fromMain;
        int lit;
        const wchar_t* page;
    };
    const Case cases[] = {{"pressed on the main page's HELP", true, 0, L"HELP"},
                          {"pressed on Help", false, 1, kTopicPages[1]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Go(ZV_PAGE_MAIN);
        if (c.fromMain) {
            const CVSPRITE* entry = menu->MainEntrySprites[4];
            ASSERT_NE(entry, nullptr);
            Tap(Mid(entry, false), Mid(entry, true));
            ASSERT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
        } else {
            menu->RequestedPage = ZV_PAGE_HELP;
        }
        Settle();
        Ticks(70);  // unrolled
        ASSERT_EQ(HelpSetPage(), L"HELP");
        const UIOBJECT* topic = Page().pSet->FindObject(kTopics[1]);
        ASSERT_NE(topic, nullptr);
        const int x = Page().pHelpLayer->PosX + topic->PlacedX + topic->SizeX / 2;
        const int y = Page().pHelpLayer->PosY + topic->PlacedY + topic->SizeY / 2;
        if (!c.fromMain) Tap(5, 400);  // beside the topics
        menu->OnStylus(CV_STYLUS_MOVE, x, y, 0);
        EXPECT_EQ(LitOnFrame(), c.lit);
        menu->OnStylus(CV_STYLUS_UP, x, y, 0);
        EXPECT_EQ(HelpSetPage(), c.page);
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    }
}

// Each page of Help's own set is a page of its own for a key's release: a key pressed
// on the topic list and held while a tap on the "keys" topic opens KEYS does nothing
// when let go there, so KEYS stays, on the painted frame too. Pressed and let go on
// KEYS, the same key goes back to the list. Each row: the key (Left and 1 go back
// through BACK, Right is Return on the lit BACK) and where its press came.
TEST_F(HelpPageTest, AKeyHeldOnTheTopicListDoesNothingOnATopicOpenedMeanwhile)
{
    struct Case {
        const char* what;
        int gameKey, vk;
        bool pressedOnTheList;
        const wchar_t* page;  // the set's page after the release
    };
    const Case cases[] = {
        {"Left held on the list, let go on KEYS", CV_GAMEKEY_LEFT, 0x25, true, L"KEYS"},
        {"Left pressed and let go on KEYS", CV_GAMEKEY_LEFT, 0x25, false, L"HELP"},
        {"1 held on the list, let go on KEYS", CV_GAMEKEY_KEY1, '1', true, L"KEYS"},
        {"1 pressed and let go on KEYS", CV_GAMEKEY_KEY1, '1', false, L"HELP"},
        {"Right held on the list, let go on KEYS", CV_GAMEKEY_RIGHT, 0x27, true, L"KEYS"},
        {"Right pressed and let go on KEYS", CV_GAMEKEY_RIGHT, 0x27, false, L"HELP"},
    };
    Go(ZV_PAGE_HELP);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ticks(70);  // unrolled
        ASSERT_EQ(HelpSetPage(), L"HELP");
        if (c.pressedOnTheList) Down(c.gameKey, c.vk);
        const auto [x, y] = HelpObjectMid(kTopics[0]);
        menu->OnStylus(CV_STYLUS_DOWN, x, y, 0);
        menu->OnStylus(CV_STYLUS_UP, x, y, 0);
        ASSERT_EQ(HelpSetPage(), L"KEYS");
        if (!c.pressedOnTheList) Down(c.gameKey, c.vk);
        Ticks(70);  // unrolled again
        const std::vector<uint16_t> before = PaintedArea(0, 0, 480, 640);
        Up(c.gameKey, c.vk);
        EXPECT_EQ(HelpSetPage(), c.page);
        const bool stays = std::wstring(c.page) == L"KEYS";
        EXPECT_EQ(PaintedArea(0, 0, 480, 640) == before, stays) << "the painted frame";
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
        if (HelpSetPage() != L"HELP") Press(CV_GAMEKEY_LEFT, 0x25);  // back to the list for the next row
    }
}

// The pointer moved (or tapped) over an empty part of the topic list keeps the light
// on the topic the keys lit, on the painted frame; the frame's next button then opens
// that topic, as Right does, and on the topic's page acts as Right there (BACK).
TEST_F(HelpPageTest, ThePointerOverNothingKeepsTheLightThatNextOpens)
{
    struct Case {
        const char* what;
        bool tap;
        int topic;
    };
    const Case cases[] = {{"moved over nothing", false, 1}, {"tapped on nothing", true, 0}};
    Go(ZV_PAGE_HELP);
    Ticks(70);
    const int x = 5, y = 400;  // beside the topics, over no object
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(HelpSetPage(), L"HELP");
        if (c.topic == 1) Press(CV_GAMEKEY_DOWN);
        ASSERT_EQ(LitOnFrame(), c.topic);
        if (c.tap) {
            menu->OnStylus(CV_STYLUS_DOWN, x, y, 0);
            menu->OnStylus(CV_STYLUS_UP, x, y, 0);
        } else {
            menu->OnStylus(CV_STYLUS_MOVE, x, y, 0);
        }
        ASSERT_NE(Page().pSet->GetFocusName(), nullptr) << "a topic is still lit";
        EXPECT_EQ(std::wstring(Page().pSet->GetFocusName()), kTopics[c.topic]);
        EXPECT_EQ(LitOnFrame(), c.topic);
        TapNext();
        menu->OnStylus(CV_STYLUS_UP, Mid(menu->pFrame->pNextButton, false), Mid(menu->pFrame->pNextButton, true), 0);
        EXPECT_EQ(HelpSetPage(), kTopicPages[c.topic]);
        EXPECT_EQ(Height(), ZVHelpPage::kRolledHeight);
        // There the light is on BACK (the first object that takes it): next goes back.
        TapNext();
        EXPECT_EQ(HelpSetPage(), L"HELP");
        Ticks(70);
    }
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
}

// The MISSIONS topic shows its two pictures of lines whole on the display, apart from
// each other and from BACK below them.
TEST_F(HelpPageTest, TheMissionsTopicShowsItsTwoPicturesOfLinesAboveBack)
{
    Go(ZV_PAGE_HELP);
    Page().pSet->SetPage(L"MISSIONS");
    Page().pSet->Draw();
    const UIPAGE* page = Page().pSet->CurrentPageObject();
    std::vector<const UIOBJECT*> parts;
    for (int i = 0; i < page->Objects.Count(); ++i)
        if (page->Objects[i]->Kind == UIKIND_BITMAP) parts.push_back(page->Objects[i]);
    ASSERT_EQ(parts.size(), dmtools::HelpMissionsPictures().size());
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i]->SizeX, dmtools::kHelpPictureW);
        EXPECT_EQ(parts[i]->SizeY, dmtools::HelpMissionsPictures()[i].height);
    }
    const UIOBJECT* back = Page().pSet->FindObject(L"BACK");
    ASSERT_NE(back, nullptr);
    parts.push_back(back);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_GE(parts[i]->PlacedX, 0);
        EXPECT_LE(parts[i]->PlacedX + parts[i]->SizeX, 480);
        EXPECT_GT(parts[i]->PlacedY, 64) << "below the page's heading";
        EXPECT_LE(parts[i]->PlacedY + parts[i]->SizeY, 640);
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_TRUE(parts[i]->PlacedY + parts[i]->SizeY <= parts[j]->PlacedY ||
                        parts[j]->PlacedY + parts[j]->SizeY <= parts[i]->PlacedY)
                << "parts " << i << " and " << j << " stand one above the other";
    }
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
    // The page takes no input of its own (the menu screen handles its exit and keys):
    // its pointer and key answer 1 and leave the page standing.
    ZVMenuPage& page = credits;
    EXPECT_EQ(page.Pointer(CV_STYLUS_DOWN, 240, 320), 1);
    EXPECT_EQ(page.Key(CV_KEY_DOWN, CV_GAMEKEY_LEFT, 0x25), 1);
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_CREDITS);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_CREDITS));
}

}  // namespace
