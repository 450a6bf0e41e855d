// The game frame drawing the generated data set (pictures, version font) into the
// display's frame buffer on the headless backend, one paint pass per tick.
#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "base/core/cvlayer_window.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritestock.h"
#include "modules/game/cvgame.h"
#include "modules/game/cvscreen_gameframe.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sound/fsound.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/gameframe.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using dmtools::Rgb565;

// Runs the real frame screen and a plain Menu screen over generated data files, painting into the
// headless frame buffer. SetUp creates the file system before the bitmap and sprite stocks because
// both are initialised from it.
class GameFrameDrawTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    std::unique_ptr<CVDISPLAY> display;
    std::unique_ptr<CVSOUND> sound;
    std::unique_ptr<CVGAME> game;
    CVSCREEN_GAMEFRAME* frame = nullptr;
    CVSCREEN* menu = nullptr;

    void SetUp() override
    {
        headless::Reset();
        CvSetVariant(CvVariant::Game1);
        CvCurrentScreen = nullptr;
        WNDCLASSW main{};
        main.lpfnWndProc = DefWindowProcW;
        main.lpszClassName = L"Corvane";
        RegisterClassW(&main);
        CvMainWindow = CreateWindowExW(0, L"Corvane", L"frame", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // Writes the pictures and the version font into the temporary directory for a 480 by 272
        // display, which is the width the position checks use.
        ASSERT_TRUE(dmtools::WriteGameFrameData(".", 480, 272));
        CvFileSys = new CVFILESYS;
        CvBmpStock = new CVBMPSTOCK;
        CvSpriteStock = new CVSPRITESTOCK;
        CvBmpStock->Init(CvFileSys);
        CvSpriteStock->Init(CvFileSys);
        display.reset(CvCreateDisplay());
        sound = std::make_unique<CVSOUND>();
        game = std::make_unique<CVGAME>();
        frame = new CVSCREEN_GAMEFRAME(display.get(), "gameframe");
        game->AddScreen(frame);
        menu = new CVSCREEN(display.get(), "Menu");
        game->AddScreen(menu);
        auto* start = new CVGAMEFRAMESTART;
        start->pGame = game.get();
        start->pSound = sound.get();
        start->sFontName = L"version";
        start->nVersionDelay = 10;
        start->sFirstScreen = "Menu";
        // Menu is the first screen, and the version text appears after 10 ticks in the "version"
        // font.
        frame->SetStartRecord(start);
    }
    void TearDown() override
    {
        // Screens are closed before the stocks and file system are deleted. Each global is set
        // back to null so the next test starts without them.
        game->CloseScreens();
        game.reset();
        sound.reset();
        FSOUND_Close();
        delete CvSpriteStock;
        CvSpriteStock = nullptr;
        delete CvBmpStock;
        CvBmpStock = nullptr;
        delete CvFileSys;
        CvFileSys = nullptr;
        display.reset();
        CvMainWindow = nullptr;
        PlatShutdown();
    }
    // Each tick is followed by a paint pass, so pixel checks see what that tick produced.
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            CvCurrentScreen->Tick();
            CvPaintScreen();
        }
    }
    // The frame buffer is row-major with one 16-bit pixel per entry. For example, (240, 136) is
    // index 136 * 480 + 240 = 65520.
    uint16_t Pixel(int x, int y) const { return display->pFrame[y * display->Width + x]; }
    // The middle of the 480 by 272 display.
    uint16_t Centre() const { return Pixel(240, 136); }
};

TEST_F(GameFrameDrawTest, StartPicturesFadeInOverBlackWithTheVersionTextTopRight)
{
    frame->Start();
    Run(1);
    // After tick 1 the picture exists at alpha 0, so the centre is still black.
    EXPECT_EQ(Centre(), 0) << "a picture at alpha 0 is not drawn";
    Run(16);
    EXPECT_NE(Centre(), 0);
    // Partly faded in, so the colour lies between black and the picture's own colour.
    EXPECT_NE(Centre(), Rgb565(dmtools::kLoadingColour));
    Run(16);  // tick 33: alpha 32
    EXPECT_EQ(Centre(), Rgb565(dmtools::kLoadingColour));

    ASSERT_NE(frame->pVersionSprite, nullptr);
    CVSPRITE* text = frame->pVersionSprite;
    EXPECT_EQ(text->SizeX, 4 * 3 + 2) << "four glyphs three pixels wide, plus the text bitmap's margin";
    EXPECT_EQ(text->PosX, 480 - text->SizeX - 5);
    EXPECT_EQ(text->PosY, 5);
    EXPECT_EQ(text->PosZ, 1000);
    EXPECT_TRUE(text->Flags & ALPHA_LAYER);
    Run(40);  // tick 73: the version text is fully shown
    EXPECT_EQ(text->Alpha, 32);
    EXPECT_EQ(Pixel(text->PosX, 5), Rgb565(dmtools::kGlyphColour)) << "V's first column";
    EXPECT_EQ(Pixel(text->PosX + 11, 5), Rgb565(dmtools::kGlyphColour)) << "0's last column";
    EXPECT_EQ(Pixel(text->PosX + 12, 5), Rgb565(dmtools::kLoadingColour)) << "the text's margin is keyed out";

    // By tick 110 the splash picture is fully shown and the first picture has been deleted.
    Run(110 - 73);
    EXPECT_EQ(Centre(), Rgb565(dmtools::kSplashColour));
    EXPECT_EQ(frame->pLayer->Sprites.Count(), 2) << "the first picture is gone, the version text stays";
    Run(193 - 110);
    EXPECT_EQ(CvCurrentScreen, menu);
    EXPECT_EQ(frame->Windows.Count(), 0) << "the window went with the layers";
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST_F(GameFrameDrawTest, ExitPictureFadesInAndOut)
{
    // Music at 0, so the exit sequence has no fade to wait through.
    sound->SetMusicVolume(0);
    frame->Start();
    Run(193);
    frame->Quit();
    // Thirty-three ticks after Quit, the exit picture has faded in fully.
    Run(33);
    EXPECT_EQ(Centre(), Rgb565(dmtools::kExitColour));
    EXPECT_EQ(frame->pVersionSprite, nullptr);
    // By tick 107 the exit picture has faded out to black.
    Run(107 - 33);
    EXPECT_EQ(Centre(), 0) << "faded out to the black solid layer";
}

TEST_F(GameFrameDrawTest, LoadingTextShowsInTheVersionFont)
{
    // The last argument of 1 flags this work, so the frame shows "Loading..." while it runs.
    frame->AddCallback([](void*, void*) { return 0; }, nullptr, nullptr, 1);
    frame->Start();
    Run(75);  // the hold of the first picture ended at tick 74: "Loading..." comes
    ASSERT_NE(frame->pLoadingSprite, nullptr);
    EXPECT_EQ(frame->pLoadingSprite->PosZ, 100);
    EXPECT_EQ(frame->pLoadingSprite->Alpha, 32);
    // Like the version text, it is placed 5 pixels from the right edge.
    EXPECT_EQ(frame->pLoadingSprite->PosX, 480 - frame->pLoadingSprite->SizeX - 5);
    Run(1);
    EXPECT_EQ(frame->pLoadingSprite, nullptr);
}

TEST_F(GameFrameDrawTest, MissingPictureIsFatal)
{
    // A file the generated data does not contain.
    frame->AddSprite(L"title/nothere.spr", 10, 0, GAMEFRAME_FADEIN);
    frame->pStart->bQuit = 0;
    game->SetScreen("gameframe", nullptr);
    // The first tick tries to show the missing picture and ends in a fatal error.
    DM_EXPECT_FATAL(Run(1), 1);
}

}  // namespace
