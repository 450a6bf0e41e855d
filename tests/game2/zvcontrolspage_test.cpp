// The controls page: binding a control by arming its row and pressing a key (what
// is written in the game's control tables, which key text and picture show), keys
// that bind nothing, arming by Return's release and by a tap, a key held while the page
// changed doing nothing when let go, the rows' wrap, the check boxes, the key reset with
// its flash, and FirstRun cleared on leaving.
#include "game2/zvcontrolspage.h"
#include "base/core/cvgamekey.h"
#include "tests/game2/menupagestest.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace game2;

constexpr int kFireRow = 7, kFireEntry = 8;

class ControlsPageTest : public g2test::MenuPageTest {
protected:
    void SetUp() override
    {
        MenuPageTest::SetUp();
        game->SetDefaultKeys();
    }
    ZVControlsPage& Page() { return *menu->ControlsPage; }
    ZVControlTables& Tables() { return game->Settings.Controls; }
    // Arms a row the keyboard's way: Down to it, then Return released.
    void ArmByKeys(int row)
    {
        while (Page().Selected != row) Down(3);
        Down(6);
        Up(6);
        ASSERT_EQ(Page().Armed, row);
    }
    // The width of "Key: <code>" in the key text's font.
    int KeyTextWidth(int code)
    {
        std::wstring text = L"Key: " + std::to_wstring(code);
        CVSPRITE* sprite = menu->Fonts[ZV_FONT_AGE_YE_12]->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0);
        const int width = sprite->SizeX;
        delete sprite;
        return width;
    }
    std::vector<int> LitPictures()
    {
        std::vector<int> lit;
        for (int row = 0; row < ZV_CONTROL_ROWS; ++row)
            if (Page().KeyPictures[row]->Phase == 1) lit.push_back(row);
        return lit;
    }
};

TEST_F(ControlsPageTest, FireArmedThenRBindsItsEntryToGameKeySeven)
{
    Go(ZV_PAGE_CONTROLS);
    ArmByKeys(kFireRow);
    EXPECT_EQ(Page().Labels[kFireRow]->SizeY > 0, true);
    EXPECT_EQ(LitPictures(), std::vector<int>{7}) << "Fire shows key 1's picture before";
    EXPECT_EQ(Down(7, 'R'), 1);
    EXPECT_EQ(Tables().KeyTable[kFireEntry].VirtualKey, 82);
    EXPECT_EQ(Tables().KeyIsNormal[kFireEntry], 7);
    EXPECT_EQ(Tables().KeyTable[kFireEntry].GameKey, 8) << "the game-key column stays";
    EXPECT_EQ(Tables().BattleKeyTable[7], 0x100) << "game key 7 gets the actions of Fire's default, key 1";
    EXPECT_EQ(Tables().BattleKeyTable[8], 0x100) << "key 1 keeps its own";
    ASSERT_NE(Page().pKeyText, nullptr);
    EXPECT_EQ(Page().pKeyText->SizeX, KeyTextWidth(82)) << "Key: 82";
    EXPECT_EQ(LitPictures(), std::vector<int>{9}) << "controls\\butt_0.spr, the R picture";
    // One binding per arming: a second key-down while still armed changes nothing.
    Down(6, 13);
    EXPECT_EQ(Tables().KeyIsNormal[kFireEntry], 7);
    Up(7, 'R');
    EXPECT_EQ(Page().Armed, -1);
    EXPECT_EQ(Page().pBar->PosX, 0);
}

TEST_F(ControlsPageTest, KeysThatBindNothingAndKeysThatBindInsteadOfLeaving)
{
    Go(ZV_PAGE_CONTROLS);
    ArmByKeys(kFireRow);
    const ZVControlTables before = Tables();
    for (int gameKey : {4, 5, 12, 15}) {
        EXPECT_EQ(Down(gameKey, 0x20), 1);
        EXPECT_EQ(Page().Armed, kFireRow) << "a key-down keeps the row armed";
    }
    EXPECT_EQ(std::memcmp(&before, &Tables(), sizeof before), 0) << "Space, Escape, D and B bind nothing";
    Up(4, 0x20);
    EXPECT_EQ(Page().Armed, -1) << "Space's release disarms";
    // Left and '1' bind while a row is armed instead of leaving the page.
    game->Settings.FirstRun = 1;
    for (int gameKey : {0, 8}) {
        ArmByKeys(kFireRow);
        const int vk = gameKey == 0 ? 0x25 : '1';
        Down(gameKey, vk);
        EXPECT_EQ(Tables().KeyIsNormal[kFireEntry], gameKey);
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_CONTROLS));
        EXPECT_EQ(game->Settings.FirstRun, 1);
        Up(gameKey, vk);
    }
    // Not armed, Left leaves for the settings page and clears FirstRun.
    Down(0);
    EXPECT_EQ(game->Settings.FirstRun, 0);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_SETTINGS));
}

TEST_F(ControlsPageTest, RowsWrapAndTheCheckBoxes)
{
    Go(ZV_PAGE_CONTROLS);
    Down(2);
    EXPECT_EQ(Page().Selected, ZVControlsPage::kAutoAimRow) << "Up on Up selects Auto Aiming";
    EXPECT_EQ(Page().pBar->PosY, Page().Checks[1]->PosY);
    EXPECT_EQ(Page().pKeyText, nullptr) << "a check row shows no key";
    Down(6);
    EXPECT_EQ(game->Settings.AutoTarget, 1);
    EXPECT_EQ(Page().Checks[1]->Phase, 1);
    Up(6);
    EXPECT_EQ(Page().Armed, -1) << "Return's release arms only a control row";
    Down(3);
    EXPECT_EQ(Page().Selected, 0);
    EXPECT_EQ(Page().pBar->PosY, Page().Labels[0]->PosY - 4);
    // A tap on the Inverse Controls box disarms and selects it.
    ArmByKeys(2);
    Tap(5, Page().Checks[0]->PosY + 1);
    EXPECT_EQ(Page().Armed, -1);
    EXPECT_EQ(Page().Selected, ZVControlsPage::kInverseRow);
    EXPECT_EQ(game->Settings.ReverseControl, 1);
    EXPECT_EQ(Page().TargetY, Page().Checks[0]->PosY);
}

TEST_F(ControlsPageTest, ATapArmsARowAndASecondTapDisarmsIt)
{
    Go(ZV_PAGE_CONTROLS);
    const int y = Page().Labels[3]->PosY + 1;
    Tap(5, y);
    EXPECT_EQ(Page().Armed, 3);
    EXPECT_EQ(Page().Selected, 3);
    // The bar blinks while armed: 20 ticks shown, 20 hidden.
    Ticks(60);
    int shown = 0;
    for (int i = 0; i < ZVControlsPage::kBlinkPeriod; ++i) {
        menu->Tick();
        shown += Page().pBar->PosX == 0;
    }
    EXPECT_EQ(shown, ZVControlsPage::kBlinkPeriod / 2);
    Tap(5, y);
    EXPECT_EQ(Page().Armed, -1);
    EXPECT_EQ(Page().pBar->PosX, 0);
    // Armed by a tap, the up arrow binds to the row's entry (Right's, entry 1).
    Tap(5, y);
    Down(2, 0x26);
    EXPECT_EQ(Tables().KeyTable[1].VirtualKey, 0x26);
    EXPECT_EQ(Tables().KeyIsNormal[1], 2);
}

// A key held while the page changed does nothing when it is let go on Controls: Return
// pressed on Settings and held while the next button brings Controls arms no row, nor
// does Return held while the exit and next buttons leave Controls and bring it back;
// Space held from Settings leaves the row a tap armed armed. Each row: the key, the page
// it goes down on, the page change, whether a tap arms the lit row before the key is let
// go, and whether that row is then armed (its label yellow on the painted frame, the
// next key bound to it). The controls press and let go on Controls.
TEST_F(ControlsPageTest, AKeyHeldWhileThePageChangedArmsAndDisarmsNothingWhenLetGo)
{
    enum Change { kNone, kNext, kExitAndNext };
    struct Case {
        const char* what;
        int gameKey, vk, page;
        Change change;
        bool tap, armed;
    };
    const Case cases[] = {
        {"Return pressed on Settings, the next button", 6, 13, ZV_PAGE_SETTINGS, kNext, false, false},
        {"Return pressed on Controls, the exit and next buttons", 6, 13, ZV_PAGE_CONTROLS, kExitAndNext, false, false},
        {"Return pressed and let go on Controls", 6, 13, ZV_PAGE_CONTROLS, kNone, false, true},
        {"Space pressed on Settings, the next button, a tap", 4, 0x20, ZV_PAGE_SETTINGS, kNext, true, true},
        {"Space pressed on Controls, a tap, Space let go", 4, 0x20, ZV_PAGE_CONTROLS, kNone, true, false},
    };
    constexpr int kRow = 0;  // "Up", lit on entry
    const int entry = ZVControlTables::EntryOfRow(kRow);
    // Pixels of the row's label painted yellow (the armed row's font), the bar hidden.
    auto yellowPixels = [&] {
        const CVSPRITE* label = Page().Labels[kRow];
        int yellow = 0;
        for (uint16_t p : PaintedArea(label->PosX, label->PosY, label->SizeX, label->SizeY, {Page().pBar}))
            yellow += (p >> 11) >= 20 && ((p >> 5) & 63) >= 40 && (p & 31) <= 12;
        return yellow;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->SetDefaultKeys();
        Go(c.page);
        Down(c.gameKey, c.vk);
        if (c.change == kExitAndNext) {
            TapExit();
            Settle();
        }
        if (c.change != kNone) {
            TapNext();
            Settle();
        }
        ASSERT_EQ(menu->CurrentPage, ZV_PAGE_CONTROLS);
        ASSERT_EQ(Page().Selected, kRow);
        if (c.tap) Tap(5, Page().Labels[kRow]->PosY + 1);
        Up(c.gameKey, c.vk);
        EXPECT_EQ(Page().Armed, c.armed ? kRow : -1);
        Ticks(40);  // the labels typed out
        EXPECT_EQ(yellowPixels() > 0, c.armed) << "the label yellow";
        Down(7, 'R');
        Up(7, 'R');
        EXPECT_EQ(Tables().KeyIsNormal[entry], c.armed ? 7 : CV_GAMEKEY_UP) << "R bound to the row";
    }
}

TEST_F(ControlsPageTest, TheResetRestoresTheDefaultsAndFlashes)
{
    Go(ZV_PAGE_CONTROLS);
    ArmByKeys(kFireRow);
    Down(7, 'R');
    Up(7, 'R');
    ArmByKeys(kFireRow);
    Down(11, '4');  // armed: '4' binds, it does not reset
    EXPECT_EQ(Tables().KeyIsNormal[kFireEntry], 11);
    Up(11, '4');
    Down(11, '4');
    ZVControlTables defaults;
    defaults.SetDefaultKeys();
    EXPECT_EQ(std::memcmp(&defaults, &Tables(), sizeof defaults), 0);
    EXPECT_EQ(Page().pFlash->Alpha, 32);
    EXPECT_EQ(LitPictures(), std::vector<int>{7});
    Ticks(31);
    EXPECT_EQ(Page().pFlash->Alpha, 1);
    Ticks(1);
    EXPECT_EQ(Page().pFlash->Alpha, 0);
    // The next button resets as well.
    ArmByKeys(kFireRow);
    Down(7, 'R');
    Up(7, 'R');
    TapNext();
    EXPECT_EQ(std::memcmp(&defaults, &Tables(), sizeof defaults), 0);
    EXPECT_EQ(Page().Armed, -1);
}

TEST_F(ControlsPageTest, LeavingByTheExitClearsFirstRun)
{
    game->Settings.FirstRun = 1;
    Go(ZV_PAGE_CONTROLS);
    TapExit();
    EXPECT_EQ(game->Settings.FirstRun, 0);
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_SETTINGS));
}

}  // namespace
