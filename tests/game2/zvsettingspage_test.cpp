// The settings page: the music row's Return cycle and title music, a tap on the music
// row starting the music, slider values from a tap (with the narrow and right-edge
// cases), the inverted high-polygon box, the wrap of the rows, and the file written
// only when the page is left backward.
#include "base/libc/cvrandom.h"
#include "game2/zvsettingspage.h"
#include "tests/game2/menupagestest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace game2;

class SettingsPageTest : public g2test::MenuPageTest {
protected:
    void SetUp() override
    {
        MenuPageTest::SetUp();
        // The sound system runs (so the music is played) while the effects are on.
        game->SetSoundVolume(2);
    }
    ZVSettingsPage& Page() { return *menu->SettingsPage; }
    std::wstring Music() const
    {
        const wchar_t* name = game->pSound->GetMusicName();
        return name ? name : L"";
    }
};

TEST_F(SettingsPageTest, ReturnCyclesTheMusicAndVolumeOneStartsTheTitleMusic)
{
    game->SetMusicVolume(4);
    Go(ZV_PAGE_SETTINGS);
    EXPECT_EQ(Page().Rows[0]->Phase, 4);
    Down(6);
    EXPECT_EQ(game->Settings.MusicVolume, 0);
    EXPECT_EQ(Page().Rows[0]->Phase, 0);
    EXPECT_EQ(Music(), L"");
    Down(6);
    EXPECT_EQ(game->Settings.MusicVolume, 1);
    EXPECT_EQ(Music(), L"music/d2title.xm");
    // The other sliders cycle without music.
    game->pSound->StopMusic();
    Down(3);
    Down(6);
    EXPECT_EQ(Page().Selected, 1);
    EXPECT_EQ(game->Settings.SoundVolume, 3);
}

TEST_F(SettingsPageTest, ATapOnTheMusicRowAtVolumeZeroStartsTheMusic)
{
    struct Case {
        const char* what;
        int dx;     // from the slider's left edge
        int volume;
    };
    for (const Case& c : {Case{"a miss beside the slider", -30, 0}, Case{"a tap setting 0", 1, 0},
                          Case{"a tap setting 3", 65, 3}}) {
        SCOPED_TRACE(c.what);
        game->SetMusicVolume(0);
        game->pSound->PlayMusic(L"music/none.xm", 256);
        Go(ZV_PAGE_SETTINGS);
        const CVSPRITE* slider = Page().Rows[0];
        Tap(slider->PosX + c.dx, slider->PosY + 2);
        EXPECT_EQ(Page().Selected, 0);
        EXPECT_EQ(game->Settings.MusicVolume, c.volume);
        EXPECT_EQ(Music(), L"music/d2title.xm");
        Leave();
    }
    // Above 0 before the tap, the music is left as it is.
    game->SetMusicVolume(2);
    game->pSound->PlayMusic(L"music/none.xm", 256);
    Go(ZV_PAGE_SETTINGS);
    Tap(Page().Rows[0]->PosX + 1, Page().Rows[0]->PosY + 2);
    EXPECT_EQ(game->Settings.MusicVolume, 0);
    EXPECT_EQ(Music(), L"music/none.xm");
}

TEST_F(SettingsPageTest, SliderValuesFromATap)
{
    Go(ZV_PAGE_SETTINGS);
    CVSPRITE* slider = Page().Rows[1];
    ASSERT_EQ(slider->SizeX, dmtools::kSliderWidth);
    slider->SetPos(200, slider->PosY, slider->PosZ);
    const int y = slider->PosY + 1;
    struct Case {
        int x, y, value;
    };
    const Case cases[] = {
        {259, y, 2}, {200, y, 0}, {219, y, 0}, {220, y, 1}, {299, y, 4},
        {199, y, -1}, {300, y, -1},           // the row, beside the slider
        {250, slider->PosY - 1, -2}, {250, slider->PosY + slider->SizeY, -2},  // another row
    };
    for (const Case& c : cases) EXPECT_EQ(Page().HitSlider(slider, c.x, c.y), c.value) << c.x << "," << c.y;
    EXPECT_EQ(Page().TargetY, slider->PosY);
    // A width that is no multiple of five holds its values to 0-4; under five pixels none.
    slider->SizeX = 103;
    EXPECT_EQ(Page().HitSlider(slider, 302, y), 4);
    slider->SizeX = 4;
    EXPECT_EQ(Page().HitSlider(slider, 202, y), -1);
}

TEST_F(SettingsPageTest, CheckBoxesFollowTheirSettingsAndHipolyIsInverted)
{
    game->Settings.ModLod = 0;
    game->Settings.DitherTextures = 1;
    Go(ZV_PAGE_SETTINGS);
    EXPECT_EQ(Page().Rows[4]->Phase, 1) << "Hipoly Models is on at ModLod 0";
    EXPECT_EQ(Page().Rows[8]->Phase, 1);
    CVSPRITE* hipoly = Page().Rows[4];
    Tap(10, hipoly->PosY + 1);
    EXPECT_EQ(hipoly->Phase, 0);
    EXPECT_EQ(game->Settings.ModLod, 1);
    EXPECT_EQ(Page().Selected, 4);
    EXPECT_EQ(Page().TargetY, hipoly->PosY);
    // Rows 9 and 10 are process-wide options.
    for (int row : {9, 10}) {
        while (Page().Selected != row) Down(3);
        Down(6);
    }
    EXPECT_EQ(game->Settings.ReverseControl, 1);
    EXPECT_EQ(game->Settings.AutoTarget, 1);
    EXPECT_EQ(game->ReverseControl(), 1);
}

TEST_F(SettingsPageTest, RowsWrapWithTheBarJumping)
{
    Go(ZV_PAGE_SETTINGS);
    Down(2);
    EXPECT_EQ(Page().Selected, 10);
    EXPECT_EQ(Page().pBar->PosY, Page().Rows[10]->PosY);
    Down(3);
    EXPECT_EQ(Page().Selected, 0);
    EXPECT_EQ(Page().pBar->PosY, Page().Rows[0]->PosY) << "Down on Auto Aiming jumps to Music Volume";
    Down(3);
    EXPECT_EQ(Page().TargetY, Page().Rows[1]->PosY);
    EXPECT_NE(Page().pBar->PosY, Page().TargetY) << "inside the list the bar slides";
    Ticks(40);
    EXPECT_EQ(Page().pBar->PosY, Page().TargetY);
    EXPECT_EQ(Page().pArrow->PosY, Page().pBar->PosY);
}

TEST_F(SettingsPageTest, SavedWhenLeftBackwardOnly)
{
    std::filesystem::remove("gamesettings.ini");
    Go(ZV_PAGE_SETTINGS);
    Down(6);
    Down(3);
    Down(6);
    Tap(10, Page().Rows[5]->PosY + 1);
    EXPECT_FALSE(std::filesystem::exists("gamesettings.ini"));
    TapNext();
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_CONTROLS));
    Settle();
    EXPECT_FALSE(std::filesystem::exists("gamesettings.ini")) << "the controls page keeps the changes in memory";
    Down(0);
    Settle();
    ASSERT_EQ(menu->CurrentPage, ZV_PAGE_SETTINGS);
    EXPECT_FALSE(std::filesystem::exists("gamesettings.ini"));
    // The page's own key and the machine's both save and request the main page: the
    // page-change sound draws twice.
    CvSrand(7);
    CvRand();
    CvRand();
    const int third = CvRand();
    CvSrand(7);
    Down(8);
    EXPECT_TRUE(std::filesystem::exists("gamesettings.ini"));
    EXPECT_EQ(menu->RequestedPage, static_cast<uint32_t>(ZV_PAGE_MAIN));
    EXPECT_EQ(CvRand(), third);
}

}  // namespace
