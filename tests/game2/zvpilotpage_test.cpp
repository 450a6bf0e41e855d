// The pilot page: multi-tap timing and its limits, the on-screen keyboard's cursor
// wraps and hit edges, accepting an empty name, new pilots in listed and empty slots
// (the row's difficulty shown at once), the statistics' texts, what selecting a pilot
// sets, when the file is written, and the name entry standing clear of the slots and
// the statistics.
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvhqpage.h"
#include "game2/zvpilotpage.h"
#include "game2/zvreplaypage.h"
#include "platform/headless.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/game2/menupagestest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace game2;

class PilotPageTest : public g2test::MenuPageTest {
protected:
    ZVPilotPage& Page() { return *menu->PilotPage; }
    // The page with name entry begun by the key '4'.
    void Entering()
    {
        Go(ZV_PAGE_PILOT);
        Down(11, '4');
        ASSERT_EQ(Page().Mode, 1);
    }
    // Types virtual keys at the given times (milliseconds after the first).
    void Type(const std::vector<std::pair<int, DWORD>>& taps)
    {
        const DWORD start = headless::Now();
        for (const auto& [vk, at] : taps) {
            headless::SetNow(start + at);
            Down(GameKeyOf(vk), vk);
        }
    }
};

TEST_F(PilotPageTest, MultiTapRepeatsWithinASecondAndOnlyOnTheSameKey)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, DWORD>> taps;
        std::string name;
    };
    const Case cases[] = {
        {"twice 1000 ms apart", {{'2', 0}, {'2', 1000}}, "AA"},
        {"twice 999 ms apart", {{'2', 0}, {'2', 999}}, "B"},
        {"thrice quickly", {{'2', 0}, {'2', 500}, {'2', 900}}, "C"},
        {"four times quickly wraps", {{'2', 0}, {'2', 100}, {'2', 200}, {'2', 300}}, "A"},
        {"another key starts a letter", {{'2', 0}, {'3', 100}}, "AD"},
        {"seven-letter group", {{'7', 0}, {'7', 10}, {'7', 20}, {'7', 30}}, "S"},
        {"space key", {{'9', 0}, {120, 100}, {'9', 200}}, "W W"},
        // Escape keeps the tap state: a quick '3' then replaces the letter before.
        {"escape deletes, tap state kept", {{'2', 0}, {'3', 100}, {27, 200}, {'3', 300}}, "E"},
        // A repeat needs a letter to replace: on an empty name it starts a new one.
        {"repeat after the only letter went", {{'2', 0}, {27, 100}, {'2', 200}}, "A"},
        {"keys without a group", {{'1' + 4, 0}, {'A', 10}}, "J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entering();
        Type(c.taps);
        EXPECT_EQ(Page().Name, c.name);
        Leave();
    }
}

TEST_F(PilotPageTest, ASevenLetterNameTakesNoMoreLettersButStillCyclesItsLast)
{
    Entering();
    std::vector<std::pair<int, DWORD>> taps;
    for (int i = 0; i < 7; ++i) taps.push_back({'2', static_cast<DWORD>(i) * 2000});
    taps.push_back({'2', 12500});  // a quick repeat
    taps.push_back({'3', 12600});  // another key: no room
    taps.push_back({'3', 12700});
    Type(taps);
    EXPECT_EQ(Page().Name, "AAAAAAB");
    Type({{'2', 1000}});  // the tap state stayed on '2', but its second is over
    EXPECT_EQ(Page().Name, "AAAAAAB");
    // The on-screen keyboard adds nothing either; '<' deletes.
    Page().PressKeyAt(dmtools::kPilotKeyX + 1, dmtools::kPilotKeyY);
    EXPECT_EQ(Page().Name, "AAAAAAB");
    Page().PressKeyAt(dmtools::kPilotKeyX + 2 * dmtools::kPilotKeyRowDx + 7 * dmtools::kPilotKeyDx + 1,
                      dmtools::kPilotKeyY + 2 * dmtools::kPilotKeyDy);
    EXPECT_EQ(Page().Name, "AAAAAA");
}

TEST_F(PilotPageTest, KeysOneAndFourEndTheEntryBeforeTheyType)
{
    Entering();
    Type({{'2', 0}});
    Down(8, '1');
    EXPECT_EQ(Page().Mode, 0) << "'1' cancels";
    EXPECT_EQ(Pilot().Name, "TESS");
    Down(11, '4');  // begins again
    Type({{'2', 0}, {'4', 2000}});
    EXPECT_EQ(Page().Mode, 0) << "'4' accepts";
    EXPECT_EQ(Pilot().Name, "A") << "'4' typed no G";
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_PILOT)) << "name entry never leaves the page";
}

TEST_F(PilotPageTest, KeyboardCursorWrapsOnceInsideItsRow)
{
    struct Case {
        int from, key, to;
    };
    const Case cases[] = {
        // Left: the row wraps once (Q to P, not on to '<').
        {1, 0, 10}, {5, 0, 4}, {11, 0, 19}, {20, 0, 27}, {12, 0, 11},
        {10, 1, 1}, {19, 1, 11}, {27, 1, 20}, {3, 1, 4},
        {1, 2, 20}, {8, 2, 27}, {9, 2, 27}, {10, 2, 27}, {11, 2, 1}, {19, 2, 9}, {20, 2, 11}, {27, 2, 18},
        {1, 3, 11}, {9, 3, 19}, {10, 3, 19}, {11, 3, 20}, {18, 3, 27}, {19, 3, 27}, {20, 3, 1}, {27, 3, 8},
        {7, 4, 7}, {7, 12, 7},
    };
    Entering();
    for (const Case& c : cases) {
        Page().KeyCursor = c.from;
        Page().MoveKeyCursor(c.key);
        EXPECT_EQ(Page().KeyCursor, c.to) << c.from << " key " << c.key;
    }
    // The highlight follows: key 20 is the bottom row's first.
    Page().KeyCursor = 20;
    Page().PlaceKeyCursor();
    EXPECT_EQ(Page().pKeyHighlight->PosX, dmtools::kPilotKeyX + 2 * dmtools::kPilotKeyRowDx);
    EXPECT_EQ(Page().pKeyHighlight->PosY, dmtools::kPilotKeyY + 2 * dmtools::kPilotKeyDy);
    // Return presses the highlighted key.
    Down(6);
    EXPECT_EQ(Page().Name, "Z");
}

TEST_F(PilotPageTest, PressKeyAtEdges)
{
    const int x = dmtools::kPilotKeyX, y = dmtools::kPilotKeyY, dx = dmtools::kPilotKeyDx, dy = dmtools::kPilotKeyDy,
              row = dmtools::kPilotKeyRowDx;
    struct Case {
        int x, y, key;
    };
    const Case cases[] = {
        {x, y, 0},                    // the left edge itself is outside
        {x + 1, y, 1},                {x + dx - 1, y, 1},        {x + dx, y, 2},
        {x + 10 * dx - 1, y + dy - 1, 10}, {x + 10 * dx, y, 0},  // past P
        {x + 1, y - 1, 0},            // above the keys
        {x + row, y + dy, 0},         {x + row + 1, y + dy, 11}, {x + row + 9 * dx - 1, y + dy, 19},
        {x + row + 9 * dx, y + dy, 0},
        {x + 2 * row + 1, y + 2 * dy, 20}, {x + 2 * row + 8 * dx - 1, y + 2 * dy, 27},
        {x + 2 * row + 8 * dx, y + 2 * dy, 0},
        {x + 1, y + 3 * dy, 0},       // below the last row
    };
    Entering();
    for (const Case& c : cases) EXPECT_EQ(Page().KeyAt(c.x, c.y), c.key) << c.x << "," << c.y;
    // '<' on an empty name, and a miss, change nothing and leave the cursor.
    Page().KeyCursor = 5;
    Page().PressKeyAt(x + 2 * row + 7 * dx + 1, y + 2 * dy);
    Page().PressKeyAt(x, y);
    EXPECT_EQ(Page().Name, "");
    EXPECT_EQ(Page().KeyCursor, 5);
    // A letter moves the cursor to its key.
    Page().PressKeyAt(x + row + 1, y + dy);
    EXPECT_EQ(Page().Name, "A");
    EXPECT_EQ(Page().KeyCursor, 11);
}

TEST_F(PilotPageTest, AnEmptyNameIsAcceptedAsPlayerAndTheSlotNumber)
{
    Pilots(4);
    for (int slot = 0; slot < 4; ++slot) {
        Go(ZV_PAGE_PILOT);
        while (Page().Selected != slot) Down(3);
        Down(11, '4');
        Down(11, '4');
        EXPECT_EQ(game->Settings.Pilots[static_cast<size_t>(slot)]->Name, "PLAYER" + std::to_string(slot + 1));
        EXPECT_EQ(game->Settings.ActPilot, slot);
        Leave();
    }
}

TEST_F(PilotPageTest, ANewPilotStartsFreshAndTheSpecialNameAtTheLastMission)
{
    Pilot().MissionsPlayed = 9;
    Pilot().Difficulty = 2;
    Pilot().CampaignMission = 4;
    Entering();
    Page().Name = ZVPilotPage::kSpecialName;
    Down(11, '4');
    EXPECT_EQ(Pilot().Name, "PALVEKO");
    EXPECT_EQ(Pilot().CampaignMission, ZV_CAMPAIGN_LAST);
    EXPECT_EQ(Pilot().Difficulty, 0);
    EXPECT_EQ(Pilot().MissionsPlayed, 0);
    // The row shows the new pilot's difficulty at once, as it shows it when the page is
    // entered again (the painted frame at the row's difficulty, where HARD stood).
    ASSERT_NE(Page().DifficultySprites[0], nullptr);
    CVSPRITE* easy = menu->Fonts[ZV_FONT_AGE_BL_16]->CreateTextSprite(std::wstring(L"EASY").data(), 1000, 0, 0, 0, 0, -1, 0);
    const int width = easy->SizeX, height = easy->SizeY;
    delete easy;
    EXPECT_EQ(Page().DifficultySprites[0]->SizeX, width);
    const int left = Page().pilot_diff_x, top = Page().SlotY(0);
    const std::vector<uint16_t> made = PaintedArea(left, top, width, height);
    EXPECT_GT(std::set<uint16_t>(made.begin(), made.end()).size(), 1u) << "a word stands there";
    Leave();
    Go(ZV_PAGE_PILOT);
    EXPECT_TRUE(PaintedArea(left, top, width, height) == made);
    Leave();
    Entering();
    Page().Name = "ROOK";
    Down(11, '4');
    EXPECT_EQ(Pilot().CampaignMission, 0);
}

TEST_F(PilotPageTest, EmptySlotsSelectNoPilotAndANewPilotJoinsTheList)
{
    Pilots(2);
    game->Settings.ActPilot = 1;
    Go(ZV_PAGE_PILOT);
    Down(3);  // slot 2: empty
    EXPECT_EQ(Page().Selected, 2);
    EXPECT_EQ(game->Settings.ActPilot, 1) << "an empty slot activates no pilot";
    EXPECT_EQ(Page().pValueLayer->Sprites.Count(), 0) << "and shows no statistics";
    Down(3);  // slot 3: empty too
    Down(11, '4');
    Type({{'5', 0}});
    Down(11, '4');
    ASSERT_EQ(game->Settings.Pilots.size(), 3u);
    EXPECT_EQ(game->Settings.Pilots[2]->Name, "J");
    EXPECT_EQ(Page().Selected, 2) << "the first empty slot";
    EXPECT_EQ(game->Settings.ActPilot, 2);
    EXPECT_EQ(Page().pValueLayer->Sprites.Count(), ZVPilotPage::kStatRows);
    // An empty name there is named by the slot it takes.
    Down(3);
    Down(11, '4');
    Down(11, '4');
    ASSERT_EQ(game->Settings.Pilots.size(), 4u);
    EXPECT_EQ(game->Settings.Pilots[3]->Name, "PLAYER4");
}

TEST_F(PilotPageTest, StatisticsTexts)
{
    struct Case {
        int seconds;
        const char* text;
    };
    for (const Case& c : {Case{3725, "1:02:05"}, Case{59, "0:00:59"}, Case{0, "0:00:00"}, Case{36000, "10:00:00"}})
        EXPECT_EQ(ZVPilotPage::PlayingTime(c.seconds), c.text);
    EXPECT_EQ(ZVPilotPage::Accuracy(7, 9), "77%");
    EXPECT_EQ(ZVPilotPage::Accuracy(0, 0), "0%");
    EXPECT_EQ(ZVPilotPage::Accuracy(5, 0), "0%");
    EXPECT_EQ(ZVPilotPage::Accuracy(2000000000, 2000000000), "100%") << "no overflow";
    // Shown right-aligned at pilot_stat_x, one row each.
    Pilot().FlightTime = 3725;
    Go(ZV_PAGE_PILOT);
    const auto& values = Page().pValueLayer->Sprites;
    ASSERT_EQ(values.Count(), ZVPilotPage::kStatRows);
    for (int i = 0; i < values.Count(); ++i) EXPECT_EQ(values[i]->PosX + values[i]->SizeX, Page().pilot_stat_x);
}

TEST_F(PilotPageTest, SelectingAPilotSetsTheBattleTickAndForgetsTheReplayChoice)
{
    Pilots(4);
    for (int i = 0; i < 4; ++i) game->Settings.Pilots[static_cast<size_t>(i)]->Difficulty = i < 3 ? i : 7;
    Go(ZV_PAGE_PILOT);
    struct Case {
        int slot, battleTick;
    };
    battle->Interval = 99;
    for (const Case& c : {Case{1, 32}, Case{2, 30}, Case{3, 30}, Case{0, 35}}) {
        menu->ReplayPage->ReplayLastTop = 3;
        menu->ReplayPage->ReplayLastMission = 5;
        menu->PageCalls.clear();
        menu->pHQPage->Selected = 2;
        Down(3);
        EXPECT_EQ(Page().Selected, c.slot);
        EXPECT_EQ(game->Settings.ActPilot, c.slot);
        EXPECT_EQ(battle->Interval, c.battleTick) << "difficulty 7 leaves the tick";
        EXPECT_EQ(menu->ReplayPage->ReplayLastTop, 0);
        EXPECT_EQ(menu->ReplayPage->ReplayLastMission, 0);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Pilot.Key"}));
        EXPECT_EQ(menu->pHQPage->Selected, 0) << "the mail list starts at its first mail again";
    }
    // Up on slot 0 wraps to slot 3 with the bar at once; every slot-list key selects again.
    Down(2);
    EXPECT_EQ(Page().Selected, 3);
    EXPECT_EQ(Page().pBar->PosY, Page().SlotY(3) - 3);
    menu->ReplayPage->ReplayLastMission = 5;
    Down(12);
    EXPECT_EQ(menu->ReplayPage->ReplayLastMission, 0);
}

TEST_F(PilotPageTest, TheFileIsWrittenOnlyWhenThePageIsLeft)
{
    struct Case {
        const char* what;
        int key;
        bool tapSelected;
    };
    for (const Case& c : {Case{"Left", 0, false}, Case{"Return", 6, false}, Case{"'1'", 8, false},
                          Case{"tap on the selected slot", -1, true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("gamesettings.ini");
        Entering();
        Type({{'5', 0}});
        Down(11, '4');
        EXPECT_FALSE(std::filesystem::exists("gamesettings.ini")) << "an accepted name stays in memory";
        if (c.tapSelected) {
            const CVSPRITE* name = Page().NameSprites[0];
            Tap(10, name->PosY + 1);
        } else {
            Down(c.key);
        }
        EXPECT_TRUE(std::filesystem::exists("gamesettings.ini"));
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_MAIN));
        Settle();
        Leave();
    }
}

TEST_F(PilotPageTest, TheNameAndTheKeyboardLeaveTheSlotsAndStatisticsInSight)
{
    Entering();
    Ticks(80);  // the slots and the statistics' labels typed out
    Type({{'6', 0}});
    ZVPilotPage& page = Page();
    const CVSPRITE* entry[] = {page.pKeyboard, page.pNameLabel, page.pNameText,
                               page.pNameField, page.pKeyHighlight, page.pCursor};
    std::vector<const CVSPRITE*> shown;
    for (int row = 0; row < ZVPilotPage::kStatRows; ++row) shown.push_back(page.StatLabels[row]);
    for (int i = 0; i < page.pValueLayer->Sprites.Count(); ++i) shown.push_back(page.pValueLayer->Sprites[i]);
    for (int slot = 0; slot < ZVPilotPage::kSlots; ++slot) {
        shown.push_back(page.NameSprites[slot]);
        shown.push_back(page.MissionSprites[slot]);
        shown.push_back(page.DifficultySprites[slot]);
    }
    ASSERT_GE(page.pValueLayer->Sprites.Count(), ZVPilotPage::kStatRows);
    auto apart = [](const CVSPRITE* a, const CVSPRITE* b) {
        return a->PosX + a->SizeX <= b->PosX || b->PosX + b->SizeX <= a->PosX || a->PosY + a->SizeY <= b->PosY ||
               b->PosY + b->SizeY <= a->PosY;
    };
    for (const CVSPRITE* over : entry) {
        ASSERT_NE(over, nullptr);
        for (const CVSPRITE* under : shown) {
            if (!under || under->SizeX == 0) continue;  // an empty slot's texts
            EXPECT_TRUE(apart(over, under)) << "the name entry's sprite at (" << over->PosX << ", " << over->PosY
                                            << ") covers the text at (" << under->PosX << ", " << under->PosY << ")";
        }
    }
}

}  // namespace
