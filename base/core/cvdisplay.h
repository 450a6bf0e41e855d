// The display device: the 16-bit RGB565 frame buffer every layer draws into, the
// sizing of the main window to the frame, and the copy of the frame to it.
//
// STAND-IN: Present copies the whole frame whenever the grid is dirty (or no grid
// is given) and writes no screenshot; the dirty-rectangle copy and the F8
// screenshot replace it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

class CVDIRTYGRID;

extern int CvDisplayMode;  // the mode given to CVDISPLAY::Init (1 to 4)

class CVDISPLAY {
public:
    CVDISPLAY() = default;
    ~CVDISPLAY();
    CVDISPLAY(const CVDISPLAY&) = delete;
    CVDISPLAY& operator=(const CVDISPLAY&) = delete;

    // Builds the frame buffer (black) and sizes and centres the main window so
    // that its client area is width x height.
    CVDISPLAY* Init(int mode, int width, int height);
    // The address of pixel (0, 0).
    void GetFrameBuffer(uint8_t** origin);
    // Copies the frame to the window's context, then clears the grid.
    void Present(CVDIRTYGRID* grid, HDC dc);
    void Release();

    HBITMAP hBitmap = nullptr;
    HDC hMemoryDC = nullptr;
    uint16_t* pFrame = nullptr;
    uint16_t* pSectionBits = nullptr;
    int Width = 0;
    int Height = 0;
    int nBitsPerPixel = 16;
    int nBytesPerPixel = 2;
    int nStride = 0;
};

// Game 1's display: mode 1, 480 x 272.
CVDISPLAY* CvCreateDisplay();
