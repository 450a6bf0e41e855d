// A headless main window with a display of the given size, for the tests of the
// display, the paint pass and the screens. The window's client area is what the
// display's present copied (headless::WindowPixels).
#pragma once

#include "base/core/cvdisplay.h"
#include "base/core/cvglobals.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <cstdint>
#include <vector>

namespace dmtest {

class HeadlessDisplay {
public:
    HeadlessDisplay(int width, int height)
    {
        headless::Reset();
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"Corvane";
        RegisterClassW(&wc);
        CvMainWindow = CreateWindowExW(0, L"Corvane", L"test", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                       nullptr);
        display.Init(1, width, height);
    }
    ~HeadlessDisplay()
    {
        display.Release();
        DestroyWindow(CvMainWindow);
        CvMainWindow = nullptr;
        CvCurrentScreen = nullptr;
        CvScreenshotRequest = 0;
    }
    HeadlessDisplay(const HeadlessDisplay&) = delete;
    HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

    // Present to the main window, as the paint pass does.
    void Present(CVDIRTYGRID* grid)
    {
        HDC dc = GetDC(CvMainWindow);
        display.Present(grid, dc);
        ReleaseDC(CvMainWindow, dc);
    }
    uint16_t& Frame(int x, int y) { return display.pFrame[y * (display.nStride / 2) + x]; }
    // The pixel the window on screen shows.
    uint16_t Shown(int x, int y) const
    {
        return headless::WindowPixels(CvMainWindow).at(static_cast<size_t>(y) * display.Width + x);
    }

    CVDISPLAY display;
};

}  // namespace dmtest
