// The menu's title and exit sequence and its main page: the pictures' cross-fades
// and the version text, the first page the sequence opens, the quit, the entries'
// typewriters, the selection bar's glide and jumps, taps across a row, and the two
// layout converters.
#include "tests/game2/menuscreentest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace game2;

// Adds nothing to the base fixture.
class MenuSequenceTest : public g2test::MenuScreenTest {};

TEST_F(MenuSequenceTest, TheLoadingPicturesCrossFadeWithTheVersionTextOnTheSecond)
{
    // The first parameter-0 activation runs the loading sequence; its first tick creates the first
    // picture at alpha 0.
    Open(0);
    menu->Tick();
    ASSERT_NE(menu->pPicture, nullptr);
    EXPECT_EQ(menu->pPicture->Alpha, 0);
    EXPECT_EQ(menu->pVersionText, nullptr);
    // The picture gains one alpha per tick from tick 2, reaching full alpha 32 at tick 33.
    for (int t = 2; t <= 33; ++t) menu->Tick();
    EXPECT_EQ(menu->pPicture->Alpha, 32) << "faded in over 32 ticks";
    // After 100 ticks on the first picture the sequence moves to index 1 with 200 ticks for the
    // second.
    for (int t = 34; t <= 100; ++t) menu->Tick();
    EXPECT_EQ(menu->SequenceIndex, 1);
    EXPECT_EQ(menu->SequenceTimer, 200);
    CVSPRITE* first = menu->pPicture;
    // The second picture starts at alpha 0 over the first, with the version text at full alpha
    // from its first tick.
    menu->Tick();  // tick 101: the second picture
    ASSERT_EQ(menu->pPreviousPicture, first);
    EXPECT_EQ(menu->pPicture->Alpha, 0);
    ASSERT_NE(menu->pVersionText, nullptr);
    EXPECT_EQ(menu->pVersionText->PosX, 20);
    EXPECT_EQ(menu->pVersionText->PosY, 610);
    EXPECT_EQ(menu->pVersionText->PosZ, 200);
    EXPECT_EQ(menu->pVersionText->Alpha, 32);
    // The cross-fade moves both by one per tick, 1 and 31 here.
    menu->Tick();
    EXPECT_EQ(menu->pPicture->Alpha, 1);
    EXPECT_EQ(menu->pPreviousPicture->Alpha, 31);
    for (int t = 103; t <= 133; ++t) menu->Tick();
    EXPECT_EQ(menu->pPreviousPicture, nullptr) << "deleted at alpha 0";
    // The last picture's final 33 ticks fade it and the version text out.
    for (int t = 134; t <= 267; ++t) menu->Tick();
    EXPECT_EQ(menu->pPicture->Alpha, 32);
    EXPECT_EQ(menu->SequenceTimer, 33);
    menu->Tick();
    EXPECT_EQ(menu->pPicture->Alpha, 31);
    EXPECT_EQ(menu->pVersionText->Alpha, 31);
    for (int t = 269; t <= 299; ++t) menu->Tick();
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_SEQUENCE);
    // Tick 300 is 100 plus 200: the sequence layer is freed, the frame is built onto the main
    // page, campaign mode is set and the pictures are marked shown.
    menu->Tick();  // tick 300
    EXPECT_EQ(menu->CurrentPage, ZV_PAGE_MAIN);
    EXPECT_EQ(menu->pSequenceLayer, nullptr);
    ASSERT_NE(menu->pFrame, nullptr);
    EXPECT_TRUE(InWindow(menu->pFrame->pBarLayer));
    EXPECT_TRUE(InWindow(menu->pMainLayer));
    EXPECT_EQ(menu->Mode, ZV_MODE_CAMPAIGN);
    EXPECT_EQ(menu->LoadingShown, 1u);
}

TEST_F(MenuSequenceTest, TheFirstPageFollowsFirstRunAndTheMode)
{
    struct Case {
        int firstRun, mode, page, exitPhase, nextPhase;
        const char* enter;
    };
    // FirstRun sends to controls before the mode is read; modes 1 to 3 pick HQ, replay or free
    // game; mode 0 and the unknown 7 open main.
    const Case cases[] = {
        {1, 0, ZV_PAGE_CONTROLS, 1, 5, "Controls.Enter"}, {0, 0, ZV_PAGE_MAIN, 0, 0, nullptr},
        {0, 1, ZV_PAGE_HQ, 1, 0, "HQ.Enter"},             {0, 2, ZV_PAGE_REPLAY, 1, 0, "Replay.Enter"},
        {0, 3, ZV_PAGE_FREEGAME, 1, 0, "FreeGame.Enter"}, {0, 7, ZV_PAGE_MAIN, 0, 0, nullptr},
    };
    // With the pictures marked shown a single tick opens the first page.
    menu->LoadingShown = 1;  // after a flight: no pictures
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstRun) + " " + std::to_string(c.mode));
        game->Settings.FirstRun = c.firstRun;
        menu->Mode = c.mode;
        menu->PageCalls.clear();
        Open(0);
        menu->Tick();
        EXPECT_EQ(menu->pPicture, nullptr) << "no picture after a flight";
        ASSERT_EQ(menu->CurrentPage, c.page);
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(c.page));
        EXPECT_EQ(menu->pFrame->State, ZVMenuFrame::kOpening);
        EXPECT_EQ(menu->pFrame->ExitPhase, c.exitPhase);
        EXPECT_EQ(menu->pFrame->NextPhase, c.nextPhase);
        EXPECT_EQ(InWindow(menu->pMainLayer), c.page == ZV_PAGE_MAIN);
        // Main records no Enter call, so only the other pages' calls are checked.
        if (c.enter) {
            EXPECT_EQ(Calls(), std::vector<std::string>{c.enter});
        }
        if (c.mode == 0 && !c.firstRun) {
            EXPECT_EQ(menu->Mode, ZV_MODE_CAMPAIGN);
        }
        Leave();
    }
}

TEST_F(MenuSequenceTest, QuittingShowsTheExitPictureAndSavesOneTickAfterTheLayerLeaves)
{
    At(ZV_PAGE_MAIN);
    std::filesystem::remove("gamesettings.ini");
    // Key 8 on main requests the exit; the loop runs the frame's close until the sequence page
    // replaces main.
    Key(8);
    while (menu->CurrentPage != ZV_PAGE_SEQUENCE) menu->Tick();
    EXPECT_FALSE(InWindow(menu->pMainLayer));
    EXPECT_EQ(menu->SequenceKind, 2);
    EXPECT_EQ(menu->SequenceTimer, 100);
    EXPECT_EQ(menu->pFrame->pBarLayer->IsVisible(), 0) << "every layer hidden";
    // Kept to check the layer after the machine takes it out of the window.
    CVLAYER_SPRITES* layer = menu->pSequenceLayer;
    for (int t = 1; t <= 99; ++t) menu->Tick();
    EXPECT_TRUE(InWindow(layer));
    // On tick 100 the layer leaves the window but is still held, and nothing has been saved yet.
    menu->Tick();  // tick 100
    EXPECT_FALSE(InWindow(layer)) << "taken out, nothing in its place";
    EXPECT_EQ(menu->pSequenceLayer, layer);
    EXPECT_EQ(menu->pVersionText, nullptr) << "the exit sequence has none";
    EXPECT_FALSE(std::filesystem::exists("gamesettings.ini"));
    // Only the tick after that frees the layer and writes the settings file.
    menu->Tick();  // tick 101: the end (the layer is deleted, not leaked)
    EXPECT_EQ(menu->pSequenceLayer, nullptr);
    EXPECT_TRUE(std::filesystem::exists("gamesettings.ini"));
}

class MainPageTest : public g2test::MenuScreenTest {
protected:
    // The bar's resting y for row k, three pixels above the entry's y, as every check below uses
    // it.
    int BarTarget(int k) const { return menu->EntryY(k) - 3; }
};

TEST_F(MainPageTest, EntriesStandInTheirRowsAndTypeOutInTurn)
{
    // Entry k starts 5k ticks behind entry 0, so each later entry begins typing five ticks after
    // the one above it.
    const int starts[] = {0, -5, -10, -15, -20, -25};
    for (int k = 0; k < ZVMenuScreen::kMainEntries; ++k) {
        EXPECT_EQ(menu->MainEntries[k].StartShown, starts[k]) << k;
        EXPECT_EQ(menu->MainEntries[k].X, dmtools::kMenuButtX);
        EXPECT_EQ(menu->MainEntries[k].Y, dmtools::kMenuButtY + k * dmtools::kMenuButtDy);
    }
    EXPECT_EQ(menu->menu_sel_dy, dmtools::kMenuSelDy);
    EXPECT_EQ(menu->pSelectionBar->PosY, BarTarget(0));
    EXPECT_EQ(menu->pSelectionBar->PosZ, 100);
    // Entering restarts them; each tick shows one character more, in turn.
    At(ZV_PAGE_MAIN);
    const int ticked = menu->MainEntries[0].Shown;
    EXPECT_GT(ticked, 0);
    // After the same number of ticks each entry's count still lags entry 0 by its start.
    for (int k = 0; k < ZVMenuScreen::kMainEntries; ++k) EXPECT_EQ(menu->MainEntries[k].Shown, ticked + starts[k]) << k;
}

TEST_F(MainPageTest, DownAndUpWrapWithAJumpAndTheBarGlidesOtherwise)
{
    At(ZV_PAGE_MAIN);
    // Key 3 is down and key 2 up; a one-row move sets the target and leaves the bar to glide
    // there.
    Key(3);  // Down: Campaign -> Free Game, the bar glides
    EXPECT_EQ(menu->MainSelection, 1u);
    EXPECT_EQ(menu->SelectionTargetY, BarTarget(1));
    EXPECT_EQ(menu->pSelectionBar->PosY, BarTarget(0));
    menu->Tick();
    // One tick moves the bar by the layout step, with the arrow level with it during the glide.
    EXPECT_EQ(menu->pSelectionBar->PosY, BarTarget(0) + dmtools::kMenuSelDy);
    EXPECT_EQ(menu->pArrow->PosY, menu->pSelectionBar->PosY);
    // Twenty more ticks are enough to reach the next row, where the bar stops and only that
    // entry's description shows.
    for (int t = 0; t < 20; ++t) menu->Tick();
    EXPECT_EQ(menu->pSelectionBar->PosY, BarTarget(1));
    EXPECT_TRUE(menu->MainDescriptions[1]->IsVisible());
    EXPECT_FALSE(menu->MainDescriptions[0]->IsVisible());
    // Up from Campaign selects Credits with a jump.
    Key(2);
    // The first Up goes back to Campaign; the second wraps to Credits, and a wrap jumps the bar at
    // once with the arrow one pixel below it.
    Key(2);
    EXPECT_EQ(menu->MainSelection, 5u);
    EXPECT_EQ(menu->pSelectionBar->PosY, BarTarget(5));
    EXPECT_EQ(menu->pArrow->PosY, BarTarget(5) + 1);
    EXPECT_TRUE(menu->MainDescriptions[5]->IsVisible());
    // Down from Credits selects Campaign with a jump.
    Key(3);
    EXPECT_EQ(menu->MainSelection, 0u);
    EXPECT_EQ(menu->pSelectionBar->PosY, BarTarget(0));
    EXPECT_EQ(menu->pArrow->PosY, BarTarget(0) + 1);
    EXPECT_TRUE(menu->MainDescriptions[0]->IsVisible());
    EXPECT_FALSE(menu->MainDescriptions[5]->IsVisible());
}

TEST_F(MainPageTest, AStepThatDoesNotDivideTheDistanceRestsWithinOneStep)
{
    At(ZV_PAGE_MAIN);
    // A step of 7 does not divide 40: after 6 ticks the bar rests within one step of the target
    // and never passes it.
    menu->menu_sel_dy = 7;  // the rows are 40 apart
    Key(3);
    for (int t = 0; t < 40; ++t) menu->Tick();
    EXPECT_LE(menu->pSelectionBar->PosY, BarTarget(1));
    EXPECT_GT(menu->pSelectionBar->PosY, BarTarget(1) - 7);
}

TEST_F(MainPageTest, AStepBelowOneCountsAsOne)
{
    auto layout = dmtools::SampleMenuScreenLayout();
    // Section 1 of the sample layout holds menu_sel_dy; a screen built from the rewritten file
    // clamps the step to 1.
    for (auto& [key, value] : layout[1].second)
        if (key == "menu_sel_dy") value = -3;
    dmtest::WriteFile("ui/menu_layout.ini", dmtools::MenuScreenLayoutFile(layout));
    ZVMenuScreen other(&hd->display);
    EXPECT_EQ(other.menu_sel_dy, 1);
}

TEST_F(MainPageTest, ATapAnywhereAcrossARowOpensItsEntry)
{
    // Both ends of the display width hit the row, since only the row's height is tested; the tap
    // selects entry 2, jumps the bar and requests the pilot page.
    for (int x : {0, 479}) {
        At(ZV_PAGE_MAIN);
        for (int t = 0; t < 30; ++t) menu->Tick();  // every entry typed out
        const CVSPRITE* row = menu->MainEntrySprites[2];
        EXPECT_EQ(menu->OnStylus(CV_STYLUS_DOWN, x, row->PosY + row->SizeY / 2, 0), 1);
        EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_PILOT)) << x;
        EXPECT_EQ(menu->MainSelection, 2u);
        EXPECT_EQ(menu->pSelectionBar->PosY, BarTarget(2)) << "the bar jumps";
        EXPECT_EQ(menu->pArrow->PosY, BarTarget(2));
        EXPECT_TRUE(menu->MainDescriptions[2]->IsVisible());
        Leave();
    }
}

TEST(MenuConverters, DoubleDigitRunsExactly)
{
    // Only digit runs right after a blank double, exactly at any length: 12 becomes 24 and the
    // twenty nines become 199999999999999999998, while x9, -4 and 7 after a newline stay.
    EXPECT_EQ(ZVMenuScreen::DoubleNumbersAfterBlanks("a= 12 x9 -4 99999999999999999999\n7 0"),
              "a= 24 x9 -4 199999999999999999998\n7 0");
    // Digits directly after = double for X, y, H and yy, 07 becoming 14; w keeps 3, and x= 4 keeps
    // its value because of the blank after =.
    EXPECT_EQ(ZVMenuScreen::DoubleMenuDefNumbers("<P X=10 y=5 H=07 w=3 x= 4 yy=8>"), "<P X=20 y=10 H=14 w=3 x= 4 yy=16>");
}

class MenuConverterFiles : public g2test::Game2Test {};

// Without a source each converter writes nothing; with one it writes a VGA-suffixed copy beside it
// with the numbers doubled.
TEST_F(MenuConverterFiles, LooseFilesInTheWorkingFolderNothingWithoutASource)
{
    ZVMenuScreen::ConvertLayoutVGA();
    ZVMenuScreen::ConvertMenuDefVGA();
    EXPECT_FALSE(std::filesystem::exists("ui/menu_layout.iniVGA"));
    EXPECT_FALSE(std::filesystem::exists("ui/menu.defVGA"));
    dmtest::WriteFile("ui/menu_layout.ini", "[MAIN]\nmenu_butt_y = 200\n");
    dmtest::WriteFile("ui/menu.def", "<PAGE x=3 Y=4>\n");
    ZVMenuScreen::ConvertLayoutVGA();
    ZVMenuScreen::ConvertMenuDefVGA();
    // Read whole and in binary so that line ends are compared exactly.
    auto read = [](const char* name) {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_EQ(read("ui/menu_layout.iniVGA"), "[MAIN]\nmenu_butt_y = 400\n");
    EXPECT_EQ(read("ui/menu.defVGA"), "<PAGE x=6 Y=8>\n");
}

}  // namespace

namespace {

TEST(MenuLayoutWriter, RefusesALayoutMissingAKeyThePagesRead)
{
    // Dropping the last key of section 0 or section 1 must make the writer throw, while the full
    // sample writes without error.
    for (size_t section = 0; section < 2; ++section) {
        auto layout = dmtools::SampleMenuScreenLayout();
        layout[section].second.pop_back();
        EXPECT_THROW(dmtools::MenuScreenLayoutFile(layout), std::runtime_error) << section;
    }
    EXPECT_NO_THROW(dmtools::MenuScreenLayoutFile(dmtools::SampleMenuScreenLayout()));
}

}  // namespace
