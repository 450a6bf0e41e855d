// GDI subset: device contexts of windows and of memory, 16-bit DIB sections,
// stock brushes, BitBlt of a section's rectangle to a window and FillRect.
#include "platform/platcore.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace plat;

namespace {

CvGdiBrush gBlackBrush(0x0000);
CvGdiBrush gWhiteBrush(0xFFFF);
// The two stock brushes are static and never deleted: GetStockObject hands them out, and
// DeleteObject refuses them and returns FALSE.
CvDeviceContext gDesktop{CvDeviceContext::Desktop, nullptr, nullptr};

// Clips a copy of (x, y, w, h) from a source at (sx, sy) to both areas.
bool ClipCopy(int& x, int& y, int& w, int& h, int& sx, int& sy, int destW, int destH, int srcW, int srcH)
{
    // A negative destination start moves the source start on by the same amount and shortens the
    // copy. For example, x = -3, w = 10, sx = 0 becomes x = 0, w = 7, sx = 3.
    if (x < 0) { w += x; sx -= x; x = 0; }
    if (y < 0) { h += y; sy -= y; y = 0; }
    // A negative source start is handled the same way, moving the destination start instead.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    // The size is then cut to what fits in both areas. For example, destW = 100, x = 95, w = 10
    // gives w = 5.
    w = std::min({w, destW - x, srcW - sx});
    h = std::min({h, destH - y, srcH - sy});
    // False means nothing is left to copy, which BitBlt still reports as success.
    return w > 0 && h > 0;
}

// The stretch [first, end) of a row of n pixels outside which now and shown are
// equal, in whole blocks of 16 pixels (cut at the row's ends); false when the
// whole row is equal.
bool ChangedStretch(const uint16_t* now, const uint16_t* shown, int n, int& first, int& end)
{
    constexpr int kBlock = 16;
    first = 0;
    // Whole blocks are compared from the left, so first stops on a block boundary at the first
    // block that differs.
    while (first < n) {
        const int length = std::min(kBlock, n - first);
        if (std::memcmp(now + first, shown + first, static_cast<size_t>(length) * 2) != 0) break;
        first += length;
    }
    if (first >= n) return false;
    end = n;
    // Blocks are dropped from the right while the rest still matches. from never goes below first
    // + 16, so the differing first block is always kept. For example, n = 40 and first = 16 gives
    // from = max(32, 24) = 32; if [32, 40) is equal, the stretch is [16, 32).
    while (end - first > kBlock) {
        const int from = std::max(first + kBlock, end - kBlock);
        if (std::memcmp(now + from, shown + from, static_cast<size_t>(end - from) * 2) != 0) break;
        end = from;
    }
    return true;
}

}  // namespace

// A null window gets the shared desktop context. A live window gets a new context that the caller
// must hand back through ReleaseDC, which frees it.
HDC GetDC(HWND window)
{
    if (!window) return &gDesktop;
    if (!Alive(window)) return nullptr;
    return new CvDeviceContext{CvDeviceContext::Window, window, nullptr};
}

// Drawing since the last present (BitBlt, FillRect, background erase) is presented here, once per
// pending batch; the result is 1 in every case.
int ReleaseDC(HWND, HDC dc)
{
    if (!dc || dc == &gDesktop) return 1;
    if (dc->kind == CvDeviceContext::Window && Alive(dc->window) && dc->window->presentPending) {
        dc->window->presentPending = false;
        Backend().Present(dc->window);
    }
    delete dc;
    return 1;
}

// Clearing needsPaint validates the window, so Fetch stops returning WM_PAINT for it. fErase is
// TRUE only when an erase was pending and the WM_ERASEBKGND handler returned 0.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!Alive(window)) return nullptr;
    bool erase = window->erase;
    window->erase = false;
    window->needsPaint = false;
    if (erase) erase = SendMessageW(window, WM_ERASEBKGND, 0, 0) == 0;
    HDC dc = GetDC(window);
    if (paint) *paint = PAINTSTRUCT{dc, erase ? TRUE : FALSE, RECT{0, 0, window->width, window->height}};
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    // Children are painted before the context is released, so their drawing goes out in the same
    // present.
    PaintChildren(window);
    if (paint) ReleaseDC(window, paint->hdc);
    return TRUE;
}

// The new context has no bitmap, so BitBlt from it fails until SelectObject gives it one.
HDC CreateCompatibleDC(HDC) { return new CvDeviceContext{CvDeviceContext::Memory, nullptr, nullptr}; }

BOOL DeleteDC(HDC dc)
{
    if (!dc || dc == &gDesktop) return FALSE;
    delete dc;
    return TRUE;
}

// Only 16-bit BI_BITFIELDS sections with these three masks are made, capped at 2^26 pixels. A
// negative height means top-down rows. *bits points into the zeroed pixel vector, which the bitmap
// owns.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
    if (bits) *bits = nullptr;
    if (!info) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biBitCount != 16 || h.biCompression != BI_BITFIELDS || h.biWidth <= 0 || h.biHeight == 0 ||
        info->bmiColors[0] != 0xF800 || info->bmiColors[1] != 0x07E0 || info->bmiColors[2] != 0x001F) {
        return nullptr;
    }
    int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (static_cast<int64_t>(h.biWidth) * height > (int64_t(1) << 26)) return nullptr;
    auto* bitmap = new CvGdiBitmap;
    bitmap->width = h.biWidth;
    bitmap->height = height;
    bitmap->topDown = h.biHeight < 0;
    bitmap->pixels.assign(static_cast<size_t>(h.biWidth) * height, 0);
    if (bits) *bits = bitmap->pixels.data();
    return bitmap;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    // Only a bitmap into a memory context is accepted. The previous bitmap comes back, or nullptr
    // when there was none.
    if (!dc || dc->kind != CvDeviceContext::Memory || !object || object->kind != CvGdiObject::Bitmap) return nullptr;
    CvGdiBitmap* old = dc->bitmap;
    dc->bitmap = static_cast<CvGdiBitmap*>(object);
    return old;
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!object || object == &gBlackBrush || object == &gWhiteBrush || object->kind == CvGdiObject::Font) return FALSE;
    delete object;
    return TRUE;
}

HGDIOBJ GetStockObject(int index)
{
    switch (index) {
    case BLACK_BRUSH: return &gBlackBrush;
    case WHITE_BRUSH: return &gWhiteBrush;
    default: return nullptr;
    }
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    if (!dest || !source || rop != SRCCOPY || dest->kind != CvDeviceContext::Window || !Alive(dest->window) ||
        source->kind != CvDeviceContext::Memory || !source->bitmap) {
        return FALSE;
    }
    HWND w = dest->window;
    CvGdiBitmap* b = source->bitmap;
    // A copy that is clipped away entirely still reports TRUE.
    if (!ClipCopy(x, y, width, height, sourceX, sourceY, w->width, w->height, b->width, b->height)) return TRUE;
    // Only what changed goes on: the rows' changed stretches are copied, and the
    // backend hears of the rectangle around them (nothing when nothing changed).
    RECT changed{x + width, y + height, x, y};
    for (int row = 0; row < height; ++row) {
        uint16_t* shown = w->surface.data() + static_cast<size_t>(y + row) * w->width + x;
        const uint16_t* now = b->Row(sourceY + row) + sourceX;
        int first = 0, end = 0;
        if (!ChangedStretch(now, shown, width, first, end)) continue;
        std::memcpy(shown + first, now + first, static_cast<size_t>(end - first) * 2);
        changed.left = std::min<LONG>(changed.left, x + first);
        changed.right = std::max<LONG>(changed.right, x + end);
        changed.top = std::min<LONG>(changed.top, y + row);
        // Rows go downward, so the latest changed row is always the bottom.
        changed.bottom = y + row + 1;
    }
    // With nothing changed, the backend is not told and no present is queued.
    if (changed.left >= changed.right) return TRUE;
    Backend().Updated(w, changed);
    w->presentPending = true;
    return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!dc || !rect || !brush || brush->kind != CvGdiObject::Brush || dc->kind != CvDeviceContext::Window ||
        !Alive(dc->window)) {
        return 0;
    }
    HWND w = dc->window;
    // The rectangle is clipped to the client area; right and bottom are exclusive.
    RECT r{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, w->width),
           std::min(rect->bottom, w->height)};
    if (r.left >= r.right || r.top >= r.bottom) return 1;
    uint16_t colour = static_cast<CvGdiBrush*>(brush)->colour;
    for (int yy = r.top; yy < r.bottom; ++yy) {
        std::fill_n(w->surface.data() + static_cast<size_t>(yy) * w->width + r.left, r.right - r.left, colour);
    }
    Backend().Updated(w, r);
    w->presentPending = true;
    return 1;
}
