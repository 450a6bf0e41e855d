/*
 * Owns the 16-bit frame buffer the engine draws into. Init builds a top-down DIB section, selects
 * it into a memory context and centres the main window around it. Present copies a CVDIRTYGRID's
 * dirty rectangles from that context to a window context and then resets the grid. It also writes
 * a numbered 24-bit BMP when CvScreenshotRequest is set. CvScreenshotCounter persists, so each
 * name search starts after the last number used.
 */
#include "base/core/cvdisplay.h"

#include "base/core/cvdirtygrid.h"
#include "base/core/cvglobals.h"
#include "base/libc/cvvariant.h"
#include "base/libc/listof.h"
#include "platform/platform.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int CvDisplayMode = 0;
int CvScreenshotCounter = 0;

CVDISPLAY::~CVDISPLAY() { Release(); }

CVDISPLAY* CVDISPLAY::Init(int mode, int width, int height)
{
    Release();  // a second Init replaces the frame buffer instead of leaking it
    CvDisplayMode = mode;
    Width = width;
    Height = height;
    nBitsPerPixel = 16;
    nBytesPerPixel = 2;
    nStride = width * 2;

    // The outer size adds two dialog-frame borders per axis plus the caption height, so the client
    // area comes out at exactly width x height, and the position centres that outer size on the
    // screen.
    const int outerWidth = width + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int outerHeight = height + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    SetWindowPos(CvMainWindow, nullptr, (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2, outerWidth, outerHeight, SWP_NOZORDER);

    HDC desktop = GetDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    // With BI_BITFIELDS the three colour entries are the RGB565 red, green and blue masks, not
    // palette colours.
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
    // When CreateDIBSection fails, bits stays null: the clear is skipped and pFrame stays null.
    if (pFrame) std::memset(pFrame, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
    hMemoryDC = CreateCompatibleDC(desktop);
    SelectObject(hMemoryDC, hBitmap);
    ReleaseDC(nullptr, desktop);
    return this;
}

void CVDISPLAY::GetFrameBuffer(uint8_t** origin)
{
    // Both minimums are zero for the positive steps Init sets, so origin equals pFrame; with
    // nStride -960 and Height 272, origin would move 960 x 271 bytes forward.
    uint8_t* frame = reinterpret_cast<uint8_t*>(pFrame);
    *origin = frame - std::min(nBytesPerPixel, 0) * (Width - 1) - std::min(nStride, 0) * (Height - 1);
}

void CVDISPLAY::Present(CVDIRTYGRID* grid, HDC dc)
{
    const RECT frame{0, 0, Width, Height};
    if (grid) {
        LISTOFV<RECT> rects;
        grid->GetRects(rects, frame);
        for (int i = 0; i < rects.Count(); ++i) {
            const RECT& r = *rects[i];
            // GetRects appends (0, 0, 0, 0) for a rectangle outside the frame, so empty ones are
            // skipped.
            if (r.right > r.left && r.bottom > r.top)
                BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, hMemoryDC, r.left, r.top, SRCCOPY);
        }
    } else {
        BitBlt(dc, 0, 0, Width, Height, hMemoryDC, 0, 0, SRCCOPY);
    }
    if (CvScreenshotRequest) WriteScreenshot();
    // Init clears every cell and refits the cells to the frame, so the next paint pass starts
    // clean.
    if (grid) grid->Init(frame);
}

void CVDISPLAY::Release()
{
    // Nulling the handles makes a second Release, such as the destructor's after an explicit call,
    // do nothing.
    if (hMemoryDC) DeleteDC(hMemoryDC);
    if (hBitmap) DeleteObject(hBitmap);
    hMemoryDC = nullptr;
    hBitmap = nullptr;
    pFrame = pSectionBits = nullptr;
}

namespace {

void Put16(uint8_t* at, uint32_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* at, uint32_t value)
{
    Put16(at, value & 0xFFFF);
    Put16(at + 2, value >> 16);
}

}  // namespace

// The frame as a 24-bit BMP (rows bottom-up, pixels blue, green, red) named
// "cvscreen_%05d.bmp" in the working directory, numbered after the last file of
// that name found there. When the file cannot be created there is no screenshot.
void CVDISPLAY::WriteScreenshot()
{
    char name[32];
    // Numbers rise until a name cannot be opened for reading, so an existing screenshot is never
    // overwritten.
    for (;;) {
        if (CvScreenshotCounter == INT_MAX) {  // every name taken: give up
            CvScreenshotRequest = 0;
            return;
        }
        ++CvScreenshotCounter;
        std::snprintf(name, sizeof name, "cvscreen_%05d.bmp", CvScreenshotCounter);
        std::FILE* probe = std::fopen(name, "rb");
        if (!probe) break;
        std::fclose(probe);
    }
    CvScreenshotRequest = 0;

    std::FILE* file = std::fopen(name, "wb");
    if (!file) return;
    const uint32_t w = static_cast<uint32_t>(Width) & 0xFFFF;
    const uint32_t h = static_cast<uint32_t>(Height) & 0xFFFF;
    const uint32_t imageSize = static_cast<uint32_t>(Width) * static_cast<uint32_t>(Height) * 3;
    uint8_t header[54] = {'B', 'M'};
    Put32(header + 2, 54 + imageSize);
    Put32(header + 10, 54);
    Put32(header + 14, 40);
    Put32(header + 18, w);
    Put32(header + 22, h);
    Put16(header + 26, 1);
    Put16(header + 28, 24);
    Put32(header + 34, imageSize);
    Put32(header + 38, 7874);
    Put32(header + 42, 7874);
    std::fwrite(header, 1, sizeof header, file);

    std::vector<uint8_t> row(static_cast<size_t>(std::max(Width, 0)) * 3);
    // BMP rows run bottom-up, so the last frame row is written first; a null frame leaves only the
    // header.
    for (int y = Height - 1; y >= 0 && pFrame; --y) {
        const uint16_t* pixels =
            reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pFrame) + static_cast<ptrdiff_t>(y) * nStride);
        for (int x = 0; x < Width; ++x) {
            const unsigned p = pixels[x];
            // Each channel is scaled to 0..255: a 5-bit value of 31 gives 255, and 16 gives 16 x
            // 255 / 31 = 131; green divides by 63.
            row[x * 3 + 0] = static_cast<uint8_t>((p & 0x1F) * 255 / 31);
            row[x * 3 + 1] = static_cast<uint8_t>(((p >> 5) & 0x3F) * 255 / 63);
            row[x * 3 + 2] = static_cast<uint8_t>((p >> 11) * 255 / 31);
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    // On the debug channel (DRAVIMONT_DEBUG_OUTPUT=1): the file once it is whole,
    // for whoever takes the screenshots from outside.
    if (std::fclose(file) == 0) {
        std::wstring line = L"screenshot: ";
        for (const char* c = name; *c; ++c) line += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        OutputDebugStringW((line + L"\n").c_str());
    }
}

CVDISPLAY* CvCreateDisplay()
{
    const CvVariantTable& variant = CvGetVariantTable();
    return (new CVDISPLAY)->Init(1, variant.frameWidth, variant.frameHeight);
}
