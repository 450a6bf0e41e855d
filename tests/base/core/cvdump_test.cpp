// The debug dumps of screens, windows and layers (F1) on the console.
#include "base/core/cvconsole.h"
#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "tests/base/core/testdisplay.h"
#include "tests/base/core/testlayers.h"

#include "platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A console as WinMain makes it; its text emptied.
void MakeConsole()
{
    // The class routes messages to CvConsoleProc, and the CreateWindowExW call below depends on it
    // being registered under "Debug".
    WNDCLASSW console{};
    console.lpfnWndProc = CvConsoleProc;
    console.lpszClassName = L"Debug";
    RegisterClassW(&console);
    CvConsoleWindow = CreateWindowExW(0, L"Debug", L"Corvane Debug", WS_SYSMENU, 0, 0, 400, 600, nullptr, nullptr,
                                      nullptr, nullptr);
    // Emptied so the comparison below sees only the dump's lines.
    SetWindowTextW(CvConsoleText, L"");
}

std::wstring ConsoleText()
{
    // Reads at most 32768 wide characters; the returned string ends at the first null.
    std::vector<wchar_t> text(32768);
    GetWindowTextW(CvConsoleText, text.data(), static_cast<int>(text.size()));
    return text.data();
}

TEST(Dump, ScreenWindowsAndLayersInListOrder)
{
    dmtest::HeadlessDisplay hd(480, 272);
    MakeConsole();  // the console prints only while it exists
    std::vector<dmtest::PaintCall> log;
    {
        CVSCREEN screen(&hd.display, "Menu");
        CVWINDOW* right = screen.CreateWindowAt(100, 50, 20, 10, 1);
        // The left window is made second but dumped first, so the dump follows the screen's list,
        // not the creation order. Windows print as (x,y)-(width,height).
        CVWINDOW* left = screen.CreateWindowAt(0, 0, 100, 272, 0);
        auto* layer = new dmtest::RecordingLayer(&log, "a");
        layer->SetSize(4, 5);
        layer->SetShift(6, 7);
        // The dump shows this as Pos(1,2,3): the call's first two position values and its last
        // one.
        left->AddLayerAt(layer, 1, 2, 0, 0, 3);
        auto* hidden = new dmtest::RecordingLayer(&log, "b");
        hidden->Visible = 0;  // dumped all the same
        left->AddLayer(hidden, -1);
        right->AddLayer(new dmtest::RecordingLayer(&log, "c"), 0);
        CvCurrentScreen = &screen;
        CvDumpScreen();
        CvCurrentScreen = nullptr;
    }
    EXPECT_EQ(ConsoleText(), L"Screen: Menu\r\n"
                               L"--Window (0,0)-(100,272):\r\n"
                               L"Unknown Layer: Pos(1,2,3), Size(4,5), Shift(6,7)\r\n"
                               L"Unknown Layer: Pos(0,0,-1), Size(0,0), Shift(0,0)\r\n"
                               L"--Window (100,50)-(20,10):\r\n"
                               L"Unknown Layer: Pos(0,0,0), Size(0,0), Shift(0,0)\r\n");
    // The console is destroyed and the global cleared so the next test does not print into it.
    DestroyWindow(CvConsoleWindow);
    CvConsoleWindow = nullptr;
}

}  // namespace
