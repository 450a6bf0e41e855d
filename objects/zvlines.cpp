#include "objects/zvlines.h"

#include <algorithm>
#include <cstdlib>

#include "g3d/g3draster.h"

namespace {

// One walk along the longer axis. The minor coordinate and the level advance by their
// steps (8.8) from the first end; position k of the walk holds start + k * step, so
// the steps before the clip rectangle are skipped in one product instead of walked.
// 64-bit sums keep ends far outside the frame exact.
template <class Plot>
void Walk(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t level0, int32_t level1, Plot plot)
{
    const int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? dx : dy;
    const int64_t minor = xMajor ? dy : dx;
    // The slope keeps its sign through the swap: both deltas change sign together.
    const int64_t slope = major ? minor * 256 / major : 0;
    int64_t a0 = xMajor ? x0 : y0, a1 = xMajor ? x1 : y1;
    int64_t b0 = xMajor ? y0 : x0;
    int64_t l0 = level0, l1 = level1;
    if (a1 < a0) {
        // The ends swap with their levels: the walk starts at the second end.
        std::swap(a0, a1);
        std::swap(l0, l1);
        b0 = xMajor ? y1 : x1;
    }
    const int64_t levelStep = major ? (l1 - l0) * 256 / std::llabs(major) : 0;
    const G3DRect& clip = G3DClipRect;
    const int64_t low = xMajor ? clip.left : clip.top;
    const int64_t high = (xMajor ? clip.right : clip.bottom) - 1;
    const int64_t first = std::max(a0, low), last = std::min(a1, high);
    for (int64_t a = first; a <= last; ++a) {
        const int64_t k = a - a0;
        const int64_t b = ((b0 * 256) + k * slope) >> 8;
        const int64_t level = ((l0 * 256) + k * levelStep) >> 8;
        const int64_t x = xMajor ? a : b, y = xMajor ? b : a;
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom)
            plot(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(level));
    }
}

uint16_t& FramePixel(int32_t x, int32_t y)
{
    return G3DFrame[static_cast<size_t>(y) * static_cast<size_t>(G3DFrameWidth) + static_cast<size_t>(x)];
}

}  // namespace

void ZvDrawLineGradient(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t level0, int32_t level1)
{
    Walk(x0, y0, x1, y1, level0, level1, [](int32_t x, int32_t y, int32_t level) { FramePixel(x, y) = ZvGrey(level); });
}

void ZvDrawLineFlat(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour)
{
    Walk(x0, y0, x1, y1, 0, 0, [colour](int32_t x, int32_t y, int32_t) { FramePixel(x, y) = colour; });
}
