/*
 * Exercises the display through HeadlessDisplay, which builds a CVDISPLAY with a 16-bit frame and
 * a headless main window, and lets a test read back with Shown what Present put on screen. Present
 * copies the frame to the window: all of it, or only the cells of a dirty grid, which it then
 * empties. When CvScreenshotRequest is set, Present also writes a 24-bit BMP file and clears the
 * request. Screenshot names carry a global counter that moves past files already present.
 */
#include "base/core/cvdisplay.h"

#include "base/core/cvdirtygrid.h"
#include "base/libc/cvvariant.h"
#include "tests/base/core/testdisplay.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using dmtest::HeadlessDisplay;
using dmtest::ReadFile;

namespace {

class DisplayTest : public ::testing::Test {
protected:
    // The screenshot counter is global; zeroing it keeps one test's shots from shifting the next
    // test's file numbers.
    void SetUp() override { CvScreenshotCounter = 0; }
    // Gives each test a fresh temporary folder for the screenshot files it reads back.
    dmtest::TempDir dir;
};

TEST_F(DisplayTest, InitBuildsABlackFrameAndSizesTheWindow)
{
    const struct {
        int mode, w, h;
    } cases[] = {{1, 480, 272}, {1, 480, 640}, {3, 100, 50}};
    for (auto c : cases) {
        HeadlessDisplay hd(c.w, c.h);
        const CVDISPLAY& d = hd.display;
        EXPECT_EQ(CvDisplayMode, c.mode == 3 ? 1 : c.mode);  // the helper always passes mode 1
        EXPECT_EQ(d.Width, c.w);
        EXPECT_EQ(d.Height, c.h);
        EXPECT_EQ(d.nBitsPerPixel, 16);
        EXPECT_EQ(d.nBytesPerPixel, 2);
        // Two bytes per pixel, so the stride is the width doubled, for example 960 bytes for 480
        // pixels.
        EXPECT_EQ(d.nStride, c.w * 2);
        ASSERT_NE(d.pFrame, nullptr);
        for (int i = 0; i < c.w * c.h; ++i) ASSERT_EQ(d.pFrame[i], 0);
        EXPECT_EQ(headless::WindowWidth(CvMainWindow), c.w);
        EXPECT_EQ(headless::WindowHeight(CvMainWindow), c.h);
        uint8_t* origin = nullptr;
        // GetFrameBuffer hands back the start of pFrame as a byte pointer.
        hd.display.GetFrameBuffer(&origin);
        EXPECT_EQ(origin, reinterpret_cast<uint8_t*>(d.pFrame));
    }
    // Calling Init again on a live display with mode 4 switches the global display mode.
    HeadlessDisplay hd(8, 8);
    hd.display.Init(4, 8, 8);
    EXPECT_EQ(CvDisplayMode, 4);
}

TEST_F(DisplayTest, TheEnginesDisplayHasTheRunningGamesFrameSize)
{
    // The variant is global state, so the saved one is put back at the end for later tests.
    const CvVariant saved = CvGetVariant();
    for (CvVariant game : {CvVariant::Game1, CvVariant::Game2}) {
        CvSetVariant(game);
        HeadlessDisplay hd(8, 8);
        // The helper's display is released first, leaving CvCreateDisplay to make and size its own
        // display for the selected game.
        hd.display.Release();
        std::unique_ptr<CVDISPLAY> made(CvCreateDisplay());
        EXPECT_EQ(made->Width, CvBuiltInVariant(game).frameWidth);
        EXPECT_EQ(made->Height, game == CvVariant::Game1 ? 272 : 640);
        EXPECT_EQ(headless::WindowHeight(CvMainWindow), made->Height);
        made->Release();
    }
    CvSetVariant(saved);
}

TEST_F(DisplayTest, PresentCopiesOnlyTheDirtyRectanglesAndClearsTheGrid)
{
    HeadlessDisplay hd(480, 272);
    // The frame is filled with a nonzero value so copied pixels differ from the 0 that Shown
    // reports where Present copied nothing.
    for (int i = 0; i < 480 * 272; ++i) hd.display.pFrame[i] = 0x1234;
    CVDIRTYGRID grid;
    grid.Init(RECT{0, 0, 480, 272});
    grid.MarkRect(RECT{0, 0, 16, 10});        // cells (0..1, 0..1): (0, 0, 32, 20)
    grid.MarkRect(RECT{470, 265, 479, 271});  // cut to the frame at the bottom right
    // The first rectangle marks cells 0..1 in both directions, which is pixels 0..31 x 0..19, so
    // (32, 0) and (0, 20) stay 0. The second marks column 470/16 = 29 and rows 26 to 27, giving x
    // 464..479 and y 260..271 after the cut to 272. (463, 259) lies just left of and above that
    // block.
    hd.Present(&grid);
    EXPECT_EQ(hd.Shown(0, 0), 0x1234);
    EXPECT_EQ(hd.Shown(31, 19), 0x1234);
    EXPECT_EQ(hd.Shown(32, 0), 0);
    EXPECT_EQ(hd.Shown(0, 20), 0);
    EXPECT_EQ(hd.Shown(479, 271), 0x1234);
    EXPECT_EQ(hd.Shown(463, 259), 0);
    // Present empties the grid but keeps its cell size for the next frame.
    EXPECT_EQ(grid.IsClean(), 1);
    EXPECT_EQ(grid.CellWidth, 16);
    EXPECT_EQ(grid.CellHeight, 10);
}

TEST_F(DisplayTest, PresentWithoutGridCopiesTheWholeFrame)
{
    HeadlessDisplay hd(64, 32);
    for (int i = 0; i < 64 * 32; ++i) hd.display.pFrame[i] = 0x0821;
    // Without a grid, the whole 64 x 32 frame is copied, corners included.
    hd.Present(nullptr);
    EXPECT_EQ(hd.Shown(0, 0), 0x0821);
    EXPECT_EQ(hd.Shown(63, 31), 0x0821);
}

TEST_F(DisplayTest, ScreenshotBytesAreExact)
{
    HeadlessDisplay hd(4, 2);
    const uint16_t pixels[] = {0xFFFF, 0xF800, 0x07E0, 0x0821,  // top row
                               0x001F, 0x0000, 0x8410, 0x0001};
    for (int i = 0; i < 8; ++i) hd.display.pFrame[i] = pixels[i];
    CvScreenshotRequest = 1;
    hd.Present(nullptr);
    EXPECT_EQ(CvScreenshotRequest, 0);

    const std::string header = std::string("BM") + std::string("\x4E\0\0\0", 4) + std::string(4, '\0') +
                               std::string("\x36\0\0\0", 4) + std::string("\x28\0\0\0", 4) +
                               std::string("\x04\0\0\0", 4) + std::string("\x02\0\0\0", 4) +
                               std::string("\x01\0\x18\0", 4) + std::string(4, '\0') +
                               std::string("\x18\0\0\0", 4) + std::string("\xC2\x1E\0\0", 4) +
                               std::string("\xC2\x1E\0\0", 4) + std::string(8, '\0');
    // The header is the 54 bytes that BMP puts before the pixel rows.
    ASSERT_EQ(header.size(), 54u);
    // Bottom row first, each pixel blue, green, red.
    const std::string bottom("\xFF\0\0" "\0\0\0" "\x83\x81\x83" "\x08\0\0", 12);
    // Each row holds 4 pixels of 3 bytes, 12 bytes in all, which is already a multiple of 4, so
    // these rows carry no padding.
    const std::string top("\xFF\xFF\xFF" "\0\0\xFF" "\0\xFF\0" "\x08\x04\x08", 12);
    EXPECT_EQ(ReadFile("cvscreen_00001.bmp"), header + bottom + top);
}

TEST_F(DisplayTest, ScreenshotOfAGameFrameHasTheFullSize)
{
    HeadlessDisplay hd(480, 272);
    CvScreenshotRequest = 1;
    hd.Present(nullptr);
    // 480 pixels x 3 bytes = 1440 bytes per row, a multiple of 4, so the file is the header plus
    // 480 x 272 x 3 bytes with no padding.
    EXPECT_EQ(ReadFile("cvscreen_00001.bmp").size(), 54u + 480u * 272u * 3u);
}

TEST_F(DisplayTest, ScreenshotsAreNumberedAfterTheFilesThere)
{
    HeadlessDisplay hd(2, 2);
    auto shoot = [&] {
        CvScreenshotRequest = 1;
        hd.Present(nullptr);
    };
    shoot();
    shoot();
    EXPECT_TRUE(std::filesystem::exists("cvscreen_00001.bmp"));
    EXPECT_TRUE(std::filesystem::exists("cvscreen_00002.bmp"));

    // A new run (counter 0) with 00001 and 00002 on disk writes 00003.
    CvScreenshotCounter = 0;
    shoot();
    EXPECT_TRUE(std::filesystem::exists("cvscreen_00003.bmp"));
    // The counter ends at the number of the last file written.
    EXPECT_EQ(CvScreenshotCounter, 3);
}

TEST_F(DisplayTest, ScreenshotThatCannotBeCreatedIsSkipped)
{
    HeadlessDisplay hd(4, 4);
    // A dangling link: the probe cannot open it, and creating through it fails.
    std::filesystem::create_symlink("missing/folder/file.bmp", "cvscreen_00001.bmp");
    for (int i = 0; i < 16; ++i) hd.display.pFrame[i] = 0xFFFF;
    CvScreenshotRequest = 1;
    // With the target unusable, Present drops the screenshot and clears the request but still
    // shows the frame. Nothing along the link's target path is created, and number 1 is used up
    // all the same.
    hd.Present(nullptr);
    EXPECT_EQ(CvScreenshotRequest, 0);
    EXPECT_EQ(hd.Shown(3, 3), 0xFFFF);  // the frame was presented all the same
    EXPECT_FALSE(std::filesystem::exists("missing"));
    EXPECT_EQ(CvScreenshotCounter, 1);
}

}  // namespace
