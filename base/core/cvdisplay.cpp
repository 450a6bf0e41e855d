#include "base/core/cvdisplay.h"

#include "base/core/cvdirtygrid.h"
#include "base/core/cvglobals.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>

int CvDisplayMode = 0;

CVDISPLAY::~CVDISPLAY() { Release(); }

CVDISPLAY* CVDISPLAY::Init(int mode, int width, int height)
{
    CvDisplayMode = mode;
    Width = width;
    Height = height;
    nBitsPerPixel = 16;
    nBytesPerPixel = 2;
    nStride = width * 2;

    int outerWidth = width + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    int outerHeight = height + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    SetWindowPos(CvMainWindow, nullptr, (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2, outerWidth, outerHeight, SWP_NOZORDER);

    HDC desktop = GetDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = BI_BITFIELDS;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width * height * 2);
    info.bmiHeader.biClrUsed = 3;
    info.bmiColors[0] = 0xF800;
    info.bmiColors[1] = 0x07E0;
    info.bmiColors[2] = 0x001F;
    void* bits = nullptr;
    hBitmap = CreateDIBSection(desktop, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pSectionBits = static_cast<uint16_t*>(bits);
    pFrame = pSectionBits;
    if (pFrame) std::memset(pFrame, 0, static_cast<size_t>(width) * height * 2);
    hMemoryDC = CreateCompatibleDC(desktop);
    SelectObject(hMemoryDC, hBitmap);
    ReleaseDC(nullptr, desktop);
    return this;
}

void CVDISPLAY::GetFrameBuffer(uint8_t** origin)
{
    uint8_t* frame = reinterpret_cast<uint8_t*>(pFrame);
    *origin = frame - std::min(nBytesPerPixel, 0) * (Width - 1) - std::min(nStride, 0) * (Height - 1);
}

void CVDISPLAY::Present(CVDIRTYGRID* grid, HDC dc)
{
    if (!grid || !grid->IsClean()) BitBlt(dc, 0, 0, Width, Height, hMemoryDC, 0, 0, SRCCOPY);
    if (grid) grid->Init(RECT{0, 0, Width, Height});
}

void CVDISPLAY::Release()
{
    if (hMemoryDC) DeleteDC(hMemoryDC);
    if (hBitmap) DeleteObject(hBitmap);
    hMemoryDC = nullptr;
    hBitmap = nullptr;
    pFrame = pSectionBits = nullptr;
}

CVDISPLAY* CvCreateDisplay() { return (new CVDISPLAY)->Init(1, 480, 272); }
