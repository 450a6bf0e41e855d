// The two line functions: the pixels and levels of their walk, clipping, and that
// skipping the steps outside the clip rectangle changes nothing.
#include "tests/g3d/g3dscenetest.h"

#include "objects/zvlines.h"

namespace {

// The walk as designed, step by step in 8.8 with 32-bit numbers, plotting into a map.
std::vector<uint16_t> ReferenceLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t l0, int32_t l1)
{
    // Unplotted pixels stay 0, so this map equals frame_ only if the line under test lit exactly
    // the same pixels in the same colours.
    std::vector<uint16_t> frame(static_cast<size_t>(G3DFrameWidth) * G3DFrameHeight, 0);
    auto plot = [&](int32_t x, int32_t y, int32_t l) {
        const G3DRect& c = G3DClipRect;
        // The clip rectangle is half-open: left and top are inside, right and bottom are not, so
        // {12, 1, 18, 3} admits x 12 to 17 and y 1 to 2.
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom)
            frame[static_cast<size_t>(y) * G3DFrameWidth + x] = ZvGrey(l);
    };
    const int32_t dx = x1 - x0, dy = y1 - y0;
    // Ties go to the x-major walk, so a 45-degree line steps once per column.
    if (std::abs(dx) >= std::abs(dy)) {
        // Walks always run towards larger x; the levels swap with their ends so each end keeps its
        // own level.
        if (x1 < x0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            std::swap(l0, l1);
        }
        // dx and dy were taken before the swap, but a swap flips both signs and leaves the slope
        // unchanged; the level difference was swapped, hence std::abs(dx). From (20, 5) to (10, 0)
        // with levels 200 and 100: slope = (-5 << 8) / -10 = 128, half a row per column, and step
        // = (100 << 8) / 10 = 2560, ten levels per column.
        const int32_t slope = dx ? (dy << 8) / dx : 0, step = dx ? ((l1 - l0) << 8) / std::abs(dx) : 0;
        // Positions and levels carry 8 fractional bits and are truncated on plotting: at x = 12, y
        // = 256 >> 8 = 1 and l = (25600 + 5120) >> 8 = 120.
        for (int32_t x = x0, y = y0 << 8, l = l0 << 8; x <= x1; ++x, y += slope, l += step)
            plot(x, y >> 8, l >> 8);
    } else {
        if (y1 < y0) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            std::swap(l0, l1);
        }
        // Here |dy| > |dx|, so dy is never 0.
        const int32_t slope = (dx << 8) / dy, step = ((l1 - l0) << 8) / std::abs(dy);
        for (int32_t y = y0, x = x0 << 8, l = l0 << 8; y <= y1; ++y, x += slope, l += step)
            plot(x >> 8, y, l >> 8);
    }
    return frame;
}

class ZvLinesTest : public g3dtest::SceneTest {
protected:
    // The lit pixels as "x,y=colour" in row order.
    std::vector<std::string> Drawn() const
    {
        std::vector<std::string> out;
        // Rows outer and columns inner, so expectations list pixels by y then x; pixels of colour
        // 0 are not listed.
        for (int y = 0; y < G3DFrameHeight; ++y)
            for (int x = 0; x < G3DFrameWidth; ++x)
                if (Pixel(x, y))
                    out.push_back(std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(Pixel(x, y)));
        return out;
    }
    static std::string At(int x, int y, int level)
    {
        return std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(ZvGrey(level));
    }
};

TEST_F(ZvLinesTest, GreyLevels)
{
    EXPECT_EQ(ZvGrey(255), 0xFFFF);
    EXPECT_EQ(ZvGrey(127), 0x7BEF);
    EXPECT_EQ(ZvGrey(0), 0);
    EXPECT_EQ(ZvGrey(15), 0x0861);
}

TEST_F(ZvLinesTest, WalksAndLevels)
{
    struct Case {
        const char* what;
        int x0, y0, x1, y1, l0, l1;
        std::vector<std::string> drawn;
    } const cases[] = {
        {"one pixel", 10, 10, 10, 10, 200, 50, {At(10, 10, 200)}},
        {"swapped ends with their levels", 20, 5, 10, 0, 200, 100,
         {At(10, 0, 100), At(11, 0, 110), At(12, 1, 120), At(13, 1, 130), At(14, 2, 140), At(15, 2, 150),
          At(16, 3, 160), At(17, 3, 170), At(18, 4, 180), At(19, 4, 190), At(20, 5, 200)}},
        {"y-major", 3, 0, 0, 9, 10, 100,
         {At(3, 0, 10), At(2, 1, 20), At(2, 2, 30), At(2, 3, 40), At(1, 4, 50), At(1, 5, 60), At(1, 6, 70),
          At(0, 7, 80), At(0, 8, 90), At(0, 9, 100)}},
        {"y-major upwards", 0, 9, 3, 0, 100, 10,
         {At(3, 0, 10), At(2, 1, 20), At(2, 2, 30), At(2, 3, 40), At(1, 4, 50), At(1, 5, 60), At(1, 6, 70),
          At(0, 7, 80), At(0, 8, 90), At(0, 9, 100)}},
        {"a diagonal is x-major", 5, 5, 7, 7, 30, 90, {At(5, 5, 30), At(6, 6, 60), At(7, 7, 90)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ZvDrawLineGradient(c.x0, c.y0, c.x1, c.y1, c.l0, c.l1);
        EXPECT_EQ(Drawn(), c.drawn);
    }
}

TEST_F(ZvLinesTest, OnlyInsideTheClipRectangle)
{
    // Of the swapped-ends line, x 10 and 11 lie left of the rectangle, x 16 and 17 at y 3 on its
    // bottom edge and x 18 to 20 beyond its right edge, leaving four pixels.
    G3DClipRect = G3DRect{12, 1, 18, 3};
    ZvDrawLineGradient(20, 5, 10, 0, 200, 100);
    EXPECT_EQ(Drawn(), (std::vector<std::string>{At(12, 1, 120), At(13, 1, 130), At(14, 2, 140), At(15, 2, 150)}));
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    ZvDrawLineFlat(20, 5, 10, 0, 0xF800);
    // Drawn prints colours in decimal: 63488 is 0xF800.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"12,1=63488", "13,1=63488", "14,2=63488", "15,2=63488"}));
}

TEST_F(ZvLinesTest, TheFlatTwinWalksTheSamePixels)
{
    ZvDrawLineFlat(3, 0, 0, 9, 0x1234);
    const std::vector<std::string> flat = Drawn();
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    // Equal levels at both ends give one colour; only the coordinates before '=' are compared.
    ZvDrawLineGradient(3, 0, 0, 9, 255, 255);
    ASSERT_EQ(flat.size(), Drawn().size());
    for (size_t i = 0; i < flat.size(); ++i)
        EXPECT_EQ(flat[i].substr(0, flat[i].find('=')), Drawn()[i].substr(0, Drawn()[i].find('='))) << i;
    // The gradient, drawn last, owns the pixels, and level 255 is 0xFFFF.
    EXPECT_EQ(Pixel(2, 1), 0xFFFF);
}

TEST_F(ZvLinesTest, SkippingTheClippedStepsMatchesTheStepByStepWalk)
{
    G3DClipRect = G3DRect{10, 10, 470, 262};
    // A fixed-seed linear congruential generator makes the 300 lines the same on every run; next
    // returns a value from -range to range.
    uint32_t state = 12345;
    auto next = [&state](int32_t range) {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(2 * range + 1)) - range;
    };
    for (int i = 0; i < 300; ++i) {
        // Ends spread up to 700 and 500 from (240, 136), far past the clip rectangle, so lines
        // often start or end outside it and exercise the skipped steps.
        const int32_t x0 = 240 + next(700), y0 = 136 + next(500), x1 = 240 + next(700), y1 = 136 + next(500);
        // Levels come out from -1 to 255 and are clamped into 0 to 255.
        const int32_t l0 = 127 + next(128) , l1 = 127 + next(128);
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ZvDrawLineGradient(x0, y0, x1, y1, std::clamp(l0, 0, 255), std::clamp(l1, 0, 255));
        ASSERT_EQ(frame_, ReferenceLine(x0, y0, x1, y1, std::clamp(l0, 0, 255), std::clamp(l1, 0, 255)))
            << x0 << "," << y0 << " - " << x1 << "," << y1;
    }
}

TEST_F(ZvLinesTest, EndsFarOutsideTheFrame)
{
    ZvDrawLineFlat(-2000000000, 100, 2000000000, 100, 0xFFFF);
    // A horizontal line lights one pixel per clip column; right is exclusive, so the count is
    // right - left.
    EXPECT_EQ(Lit(), static_cast<size_t>(G3DClipRect.right - G3DClipRect.left));
    EXPECT_EQ(Pixel(G3DClipRect.left, 100), 0xFFFF);
}

}  // namespace
