// Round trips between the menu screen and the flight, as the player makes them through
// the window procedure on the sample set (its key map included): the pointer held on a
// topic of Help while keys fly a mission and come back to Help, and Return held on
// Help's topic list while the pointer does, open nothing when let go there; the
// pointer held on the cockpit's PAUSE picture while the pause menu's REPLAY builds a
// new flight, or its RETURN resumes this one, opens no pause menu when let go there.
// Beside each, the same press made on the new showing acts.
#include "base/core/cvglobals.h"
#include "base/core/cvkeymap.h"
#include "tests/game2/menupagestest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace game2;

class RoundTripTest : public g2test::MenuPageTest {
protected:
    bool SampleSetFirst() const override { return true; }
    void SetUp() override
    {
        MenuPageTest::SetUp();
        if (HasFatalFailure()) return;
        flight = RealBattle();
        std::strcpy(CvDeviceName, "PC_EMU");
        CvResetKeySequence();
        CvLoadKeyMap();  // P pauses
    }
    void TearDown() override
    {
        CvKeyMap.RemoveAll();
        MenuPageTest::TearDown();
    }
    static constexpr int kPauseX = 400, kPauseY = 20;  // the cockpit's PAUSE picture

    // The main page's `entry` lit by Down, then Return opens its page.
    void ChooseOnTheMainPageByKeys(uint32_t entry)
    {
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_MAIN);
        for (int i = 0; i < 6 && menu->MainSelection != entry; ++i) PressAndLetGo(VK_DOWN);
        ASSERT_EQ(menu->MainSelection, entry);
        PressAndLetGo(VK_RETURN);
        Settle();
    }
    // From the main page to the flight by keys: Campaign, the HQ's Right, the hangar's Return.
    void FlyByKeys()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseOnTheMainPageByKeys(0));
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HQ);
        PressAndLetGo(VK_RIGHT);
        Settle();
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HANGAR);
        PressAndLetGo(VK_RETURN);
        Settle();
        ASSERT_EQ(game->pCurrent, flight) << "launched";
    }
    // P opens the pause menu, Down lights `button` and Return chooses it.
    void ChooseOnThePauseMenuByKeys(const wchar_t* button)
    {
        PressAndLetGo('P');
        ASSERT_EQ(flight->bMenuShown, 1);
        auto lit = [this] {
            const wchar_t* name = flight->pPauseMenu->GetFocusName();
            return std::wstring(name ? name : L"(none)");
        };
        for (int i = 0; i < 5 && lit() != button; ++i) PressAndLetGo(VK_DOWN);
        ASSERT_EQ(lit(), button);
        PressAndLetGo(VK_RETURN);
    }
    // Help to the flight and back to Help, all by keys: Left to the main page, the
    // launch, then the pause menu's EXIT and Help chosen on the main page.
    void RoundTripByKeys()
    {
        PressAndLetGo(VK_LEFT);
        Settle();
        ASSERT_NO_FATAL_FAILURE(FlyByKeys());
        ASSERT_NO_FATAL_FAILURE(ChooseOnThePauseMenuByKeys(L"exit"));
        ASSERT_EQ(game->pCurrent, menu);
        Settle();
        ASSERT_NO_FATAL_FAILURE(ChooseOnTheMainPageByKeys(4));
    }
    void TapSprite(const CVSPRITE* sprite)
    {
        ASSERT_NE(sprite, nullptr);
        WindowTap(Mid(sprite, false), Mid(sprite, true));
        Settle();
    }
    // The same by the pointer: the frame's exit, the main page's Campaign, the frame's
    // next twice (the hangar's launches), the PAUSE picture, the pause menu's EXIT and
    // the main page's Help.
    void RoundTripByPointer()
    {
        ASSERT_NO_FATAL_FAILURE(TapSprite(menu->pFrame->pExitButton));
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_MAIN);
        ASSERT_NO_FATAL_FAILURE(TapSprite(menu->MainEntrySprites[0]));
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HQ);
        ASSERT_NO_FATAL_FAILURE(TapSprite(menu->pFrame->pNextButton));
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HANGAR);
        ASSERT_NO_FATAL_FAILURE(TapSprite(menu->pFrame->pNextButton));
        ASSERT_EQ(game->pCurrent, flight) << "launched";
        WindowTap(kPauseX, kPauseY);
        ASSERT_EQ(flight->bMenuShown, 1);
        const UIOBJECT* exit = flight->pPauseMenu->FindObject(L"exit");
        ASSERT_NE(exit, nullptr);
        WindowTap(exit->PlacedX + exit->SizeX / 2, exit->PlacedY + exit->SizeY / 2);
        ASSERT_EQ(game->pCurrent, menu);
        Settle();
        ASSERT_NO_FATAL_FAILURE(TapSprite(menu->MainEntrySprites[4]));
    }
    // The flight's pause menu area (its buttons from RETURN to EXIT), painted now.
    std::vector<uint16_t> PaintedPauseMenu()
    {
        const UIOBJECT* first = flight->pPauseMenu->FindObject(L"return");
        const UIOBJECT* last = flight->pPauseMenu->FindObject(L"exit");
        EXPECT_TRUE(first && last);
        if (!first || !last) return {};
        flight->pWindow->InvalidateAll();
        flight->PrePaint();
        CvPaintScreen();
        std::vector<uint16_t> pixels;
        for (int y = first->PlacedY; y < last->PlacedY + last->SizeY; ++y)
            for (int x = first->PlacedX; x < first->PlacedX + first->SizeX; ++x) pixels.push_back(hd->Frame(x, y));
        return pixels;
    }

    ZVBattle* flight = nullptr;
};

// Help left while the pointer (or Return) is held, a mission flown and left by its
// pause menu's EXIT, and Help chosen again: let go there, it opens no topic, and the
// painted frame stays as it was. Each row: what is held (the pointer on the MISSIONS
// topic, so the other way round is by keys; Return, so by the pointer), whether its
// press came before the round trip, and Help's page after the release.
TEST_F(RoundTripTest, APressHeldOverAFlightOpensNoTopicOnHelpShownAgain)
{
    struct Case {
        const char* what;
        bool pointer;  // else Return
        bool heldOverTheFlight;
        const wchar_t* page;
    };
    const Case cases[] = {
        {"the pointer held on MISSIONS over a flight made by keys", true, true, L"HELP"},
        {"the pointer pressed and let go on MISSIONS on Help shown again", true, false, L"MISSIONS"},
        {"Return held on the topic list over a flight made by the pointer", false, true, L"HELP"},
        {"Return pressed and let go on the topic list shown again", false, false, L"KEYS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Go(ZV_PAGE_HELP);
        Ticks(70);  // unrolled
        ASSERT_EQ(HelpSetPage(), L"HELP");
        const auto [x, y] = HelpObjectMid(L"missions");
        auto press = [&, x = x, y = y] {
            if (c.pointer)
                WindowPointer(WM_LBUTTONDOWN, x, y);
            else
                WindowKey(WM_KEYDOWN, VK_RETURN);
        };
        if (c.heldOverTheFlight) press();
        if (c.pointer)
            ASSERT_NO_FATAL_FAILURE(RoundTripByKeys());
        else
            ASSERT_NO_FATAL_FAILURE(RoundTripByPointer());
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_HELP) << "Help shown again";
        Ticks(70);
        ASSERT_EQ(HelpSetPage(), L"HELP");
        if (!c.heldOverTheFlight) press();
        const std::vector<uint16_t> before = PaintedArea(0, 0, 480, 640);
        if (c.pointer)
            WindowPointer(WM_LBUTTONUP, x, y);
        else
            WindowKey(WM_KEYUP, VK_RETURN);
        EXPECT_EQ(HelpSetPage(), c.page);
        const bool stays = std::wstring(c.page) == L"HELP";
        EXPECT_EQ(PaintedArea(0, 0, 480, 640) == before, stays) << "the painted frame";
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_HELP));
    }
}

// The pointer pressed on the PAUSE picture and held, still, while P opens the pause
// menu and its REPLAY (by keys) builds a new flight, or its RETURN (by keys) resumes
// this one: let go over the PAUSE picture in the flight shown again, it opens no pause
// menu, on the painted frame too. The control: PAUSE pressed and let go in the new
// flight opens it.
TEST_F(RoundTripTest, ThePointerHeldOverThePauseMenuOpensNoPauseMenuInTheFlightShownAgain)
{
    struct Case {
        const char* what;
        const wchar_t* button;  // chosen on the pause menu by keys
        bool held;              // the pointer pressed before P, else in the flight shown again
    };
    const Case cases[] = {
        {"pressed on PAUSE, REPLAY by keys, let go on PAUSE in the new flight", L"replay", true},
        {"pressed on PAUSE, RETURN by keys, let go on PAUSE in the flight resumed", L"return", true},
        {"pressed and let go on PAUSE in the new flight", L"replay", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Go(ZV_PAGE_MAIN);
        ASSERT_NO_FATAL_FAILURE(FlyByKeys());
        const int replays = Pilot().MissionReplays;
        if (c.held) WindowPointer(WM_LBUTTONDOWN, kPauseX, kPauseY);
        ASSERT_NO_FATAL_FAILURE(ChooseOnThePauseMenuByKeys(c.button));
        ASSERT_EQ(game->pCurrent, flight);
        const bool replay = std::wstring(c.button) == L"replay";
        ASSERT_EQ(Pilot().MissionReplays, replays + (replay ? 1 : 0)) << "a new flight only by REPLAY";
        ASSERT_EQ(flight->bMenuShown, 0);
        if (!c.held) WindowPointer(WM_LBUTTONDOWN, kPauseX, kPauseY);
        const std::vector<uint16_t> before = PaintedPauseMenu();
        WindowPointer(WM_LBUTTONUP, kPauseX, kPauseY);
        const bool opens = !c.held;
        EXPECT_EQ(flight->bMenuShown, opens ? 1 : 0);
        EXPECT_EQ(PaintedPauseMenu() != before, opens) << "the painted frame";
    }
}

}  // namespace
