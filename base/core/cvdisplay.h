// The display device: the 16-bit RGB565 frame buffer every layer draws into, the
// sizing of the main window to the frame, the copy of the dirty parts of the
// frame to the window after each paint pass, and the numbered screenshots (F8).
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

class CVDIRTYGRID;

extern int CvDisplayMode;         // the mode given to CVDISPLAY::Init (1 to 4)
extern int CvScreenshotCounter;   // number of the last screenshot name tried; 0 at start

class CVDISPLAY {
public:
    CVDISPLAY() = default;
    ~CVDISPLAY();
    CVDISPLAY(const CVDISPLAY&) = delete;
    CVDISPLAY& operator=(const CVDISPLAY&) = delete;

    // Builds the frame buffer (black) and sizes and centres the main window so
    // that its client area is width x height. Every mode gives the same buffer.
    CVDISPLAY* Init(int mode, int width, int height);
    // The address of pixel (0, 0).
    void GetFrameBuffer(uint8_t** origin);
    // Copies the grid's dirty rectangles (the whole frame without a grid) to the
    // window's context, writes a screenshot when one was requested (F8), then
    // clears the grid.
    void Present(CVDIRTYGRID* grid, HDC dc);
    // Deletes the frame buffer.
    void Release();

    HBITMAP hBitmap = nullptr;
    HDC hMemoryDC = nullptr;      // holds the bitmap: the source of every copy
    uint16_t* pFrame = nullptr;   // pixel (x, y) at pFrame + y * nStride + x * 2 bytes
    uint16_t* pSectionBits = nullptr;
    int Width = 0;
    int Height = 0;
    int nBitsPerPixel = 16;
    int nBytesPerPixel = 2;
    int nStride = 0;              // bytes per row

private:
    void WriteScreenshot();
};

// The running game's display: mode 1, the variant's frame size (480 x 272, 480 x 640).
CVDISPLAY* CvCreateDisplay();
