#include "base/core/cvconsole.h"

#include "base/core/cvengine.h"
#include "base/core/cvglobals.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "tests/support/testsupport.h"
#include "tools/bmpwriter.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "tests/base/core/enginetest.h"
#include "tools/sprwriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace enginetest;

namespace {

std::wstring TextOf(HWND window)
{
    wchar_t text[64];
    GetWindowTextW(window, text, 64);
    return text;
}

// The console and the main window as WinMain makes them.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngine();
        WNDCLASSW main{};
        main.lpfnWndProc = CvWindowProc;
        main.lpszClassName = L"Corvane";
        RegisterClassW(&main);
        WNDCLASSW console{};
        console.lpfnWndProc = CvConsoleProc;
        console.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        console.lpszClassName = L"Debug";
        RegisterClassW(&console);
        CvConsoleWindow = CreateWindowExW(0, L"Debug", L"Corvane Debug", WS_SYSMENU, 0, 0, 400, 600, nullptr,
                                          nullptr, nullptr, nullptr);
        CreateWindowExW(0, L"Corvane", CvGameTitle(), WS_VISIBLE | WS_SYSMENU, 0, 0, 10, 10, nullptr, nullptr,
                        nullptr, nullptr);
        ASSERT_NE(CvMainWindow, nullptr);
        ASSERT_NE(CvConsoleText, nullptr);
    }
    void TearDown() override
    {
        if (CvFileSys) CvEngineStop();
        CvCurrentScreen = nullptr;
        PlatShutdown();
    }
    static void Key(int vk) { SendMessageW(CvMainWindow, WM_KEYDOWN, vk, 0); }
    static void Deliver()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
};

TEST_F(ConsoleTest, HiddenWindowWithTwoStatusLinesAndTheText)
{
    EXPECT_FALSE(IsWindowVisible(CvConsoleWindow));
    EXPECT_EQ(TextOf(CvConsoleWindow), L"Corvane Debug");
    EXPECT_EQ(headless::WindowWidth(CvConsoleWindow), 400);
    EXPECT_EQ(headless::WindowHeight(CvConsoleWindow), 600);
    std::vector<HWND> controls = headless::Windows(L"EDIT");
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[2], CvConsoleText);
    EXPECT_EQ(TextOf(controls[0]), L"Mem");
    EXPECT_EQ(TextOf(controls[1]), L"Spr");

    // The status lines change with the console's first timer event, after 249 ms.
    headless::Advance(248);
    Deliver();
    EXPECT_EQ(TextOf(controls[0]), L"Mem");
    headless::Advance(1);
    Deliver();
    EXPECT_EQ(TextOf(controls[0]), L"No SBH");
    EXPECT_EQ(TextOf(controls[1]), L"No CVCONFIG_DEBUG_SPR");

    // The console's window goes with the close, and printing stops.
    SendMessageW(CvMainWindow, WM_CLOSE, 0, 0);
    EXPECT_TRUE(headless::Windows(L"EDIT").empty());
    CvConsolePrint(L"after the close");
}

// The first 30,000 characters stay; each new line replaces whatever followed them,
// even when the cut falls inside a line, and lines of any length are safe.
TEST_F(ConsoleTest, TextKeepsItsFirst30000CharactersAndTheNewestLine)
{
    SetWindowTextW(CvConsoleText, L"");
    std::wstring line(97, L'x');
    for (int i = 0; i < 304; ++i) CvConsolePrint(line.c_str());  // 304 x 99 = 30,096 characters
    std::wstring text = ConsoleText();
    ASSERT_EQ(text.size(), 30096u);
    std::wstring kept = text.substr(0, 30000);  // 303 lines and 3 characters of the next
    EXPECT_EQ(kept.substr(29997), L"xxx");

    const std::wstring lines[] = {L"first", std::wstring(5000, L'L'), L"", L"last"};
    for (const std::wstring& next : lines) {
        CvConsolePrint(next.c_str());
        EXPECT_EQ(ConsoleText(), kept + next + L"\r\n");
    }
    CvConsolePrint(nullptr);
    EXPECT_EQ(ConsoleText(), kept + L"(null)\r\n");
}

TEST_F(ConsoleTest, NarrowLinesWidenEachByteAndAreCutAt999Characters)
{
    SetWindowTextW(CvConsoleText, L"");
    CvConsolePrintA("caf\xe9 \x80");
    EXPECT_EQ(ConsoleText(), std::wstring(L"caf\u00e9 \u0080\r\n"));
    SetWindowTextW(CvConsoleText, L"");
    std::string longLine(1500, 'n');
    CvConsolePrintA(longLine.c_str());
    EXPECT_EQ(ConsoleText(), std::wstring(999, L'n') + L"\r\n");
    SetWindowTextW(CvConsoleText, L"");
    CvConsolePrintA(nullptr);
    EXPECT_EQ(ConsoleText(), L"(null)\r\n");

    CvConsoleText = nullptr;  // no console: nothing happens
    CvConsolePrintA("x");
    CvConsolePrint(L"x");
}

TEST_F(ConsoleTest, F9ShowsTheConsoleWithoutTakingTheFocusAndHidesIt)
{
    ASSERT_EQ(GetFocus(), CvMainWindow);
    Key(120);
    EXPECT_TRUE(IsWindowVisible(CvConsoleWindow));
    EXPECT_EQ(GetFocus(), CvMainWindow);
    EXPECT_EQ(CvPaused, 0);
    Deliver();  // the console paints: white, with its text in black
    std::vector<uint16_t> pixels = headless::WindowPixels(CvConsoleWindow);
    auto inked = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 400; ++x) n += pixels[static_cast<size_t>(y) * 400 + x] == 0;
        }
        return n;
    };
    EXPECT_GT(inked(5, 20), 0);     // "Mem"
    EXPECT_GT(inked(20, 35), 0);    // "Spr"
    EXPECT_GT(inked(41, 48), 0);    // the text's first line
    EXPECT_EQ(inked(0, 5), 0);
    EXPECT_EQ(inked(41 + 8 * PLAT_FONT_CELL_H, 600), 0);  // the introduction has eight lines
    Key(120);
    EXPECT_FALSE(IsWindowVisible(CvConsoleWindow));
    EXPECT_EQ(CvConsoleVisible, 0);
}

TEST_F(ConsoleTest, StockDumpsNeedTheStocksAndEmptyTheConsoleFirst)
{
    std::wstring introduction = ConsoleText();
    Key(113);
    Key(114);
    EXPECT_EQ(ConsoleText(), introduction);  // before start-up: nothing

    ASSERT_EQ(CvEngineStart(), 1);
    Key(113);  // hidden console: the listing is still made
    EXPECT_EQ(ConsoleText(), L"---\r\n---\r\n");
    Key(114);
    EXPECT_EQ(ConsoleText(), L"Total: 0 bytes\n\r\n");
    Key(120);
    EXPECT_EQ(ConsoleText(), L"Total: 0 bytes\n\r\n");

    Key(112);  // F1 without a current screen: an empty console
    EXPECT_EQ(ConsoleText(), L"");
    RecordingScreen screen("menu");
    CvCurrentScreen = &screen;
    Key(112);
    EXPECT_EQ(ConsoleText(), L"Screen: menu\r\n");
    CvCurrentScreen = nullptr;
}

std::string Bmp(int width, int height, int bits)
{
    dmtools::BmpImage image;
    image.width = width;
    image.height = height;
    image.bits = bits;
    image.pixels.assign(static_cast<size_t>(width) * height, 0x80808080);
    return dmtools::WriteBmp(image);
}

// F2 and F3 purge their stock, then list it: the sprite stock's entries in use,
// "---", those at count 0, "---"; the bitmap stock's entries with their sizes.
TEST_F(ConsoleTest, StockListingsAfterThePurge)
{
    dmtest::TempDir dir;
    dmtest::WriteFile("one.bmp", Bmp(4, 3, 24));
    dmtest::WriteFile("two.bmp", Bmp(2, 5, 32));  // with an opacity plane: 3 bytes a pixel
    dmtest::WriteFile("one.spr", dmtools::WriteSpr({.bmp = "one.bmp"}));
    dmtest::WriteFile("two.spr", dmtools::WriteSpr({.bmp = "two.bmp"}));
    ASSERT_EQ(CvEngineStart(), 1);
    CvSpriteStock->Load(L"one.spr", 0, 1);
    CvSpriteStock->Load(L"one.spr", 0, 1);
    CvSpriteStock->Load(L"two.spr", 0, 1);
    CvSpriteStock->CacheMode = 1;
    CvSpriteStock->Add(new CVSPRITEBASE);  // anonymous
    CVSPRITEBASE* dropped = CvSpriteStock->Load(L"two.spr", 1, 1);  // the same file under other flags
    CvSpriteStock->Release(dropped);       // count 0: the purge removes it and its bitmap reference

    Key(113);
    EXPECT_EQ(ConsoleText(), L"one.spr (2)\r\ntwo.spr (1)\r\n(null) (1)\r\n---\r\n---\r\n");
    Key(114);
    EXPECT_EQ(ConsoleText(), L"one.bmp (1): 24 bytes\r\ntwo.bmp (1): 30 bytes\r\nTotal: 54 bytes\n\r\n");
    CvEngineStop();
}

}  // namespace
