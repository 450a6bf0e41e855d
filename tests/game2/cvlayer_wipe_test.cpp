// The page wipe: the band step on a small buffer (bands of one row), its clamped
// values, and the capture of the frame into the source picture's bitmap.
#include "game2/cvlayer_wipe.h"
#include "tests/game2/game2test.h"

#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"

#include <memory>
#include <vector>

namespace {

using game2::CVLAYER_WIPE;
using Rows = std::vector<std::vector<uint16_t>>;

// Row r, column c holds r * 10 + c + 1 (never 0).
Rows Pattern(int width, int height)
{
    // Values run row by row, so row 2, column 3 holds 2 * 10 + 3 + 1 = 24; because no value is 0,
    // a pixel the band step clears to 0 always stands out from a moved one.
    Rows rows(static_cast<size_t>(height), std::vector<uint16_t>(static_cast<size_t>(width)));
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) rows[r][c] = static_cast<uint16_t>(r * 10 + c + 1);
    return rows;
}

// Runs the band step on the rows laid out with two pixels of padding per row.
Rows Step(Rows rows, int shift, int bandHeight, int step)
{
    // The width is taken from row 0, so the rows must not be empty and must all have the same
    // length.
    const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
    const int stride = width + 2;
    // Each row gets two extra pixels set to 0xBEEF, so any write past the width shows up in the
    // padding checks below.
    std::vector<uint16_t> buffer(static_cast<size_t>(stride * height), 0xBEEF);
    for (int r = 0; r < height; ++r) std::copy(rows[r].begin(), rows[r].end(), buffer.begin() + r * stride);
    // BandStepPixels takes the stride in bytes, hence stride * 2 for 16-bit pixels (20 bytes for a
    // width of 8).
    CVLAYER_WIPE::BandStepPixels(buffer.data(), stride * 2, width, height, shift, bandHeight, step);
    for (int r = 0; r < height; ++r) {
        std::copy(buffer.begin() + r * stride, buffer.begin() + r * stride + width, rows[r].begin());
        // The padding is never written.
        EXPECT_EQ(buffer[static_cast<size_t>(r * stride + width)], 0xBEEF);
        EXPECT_EQ(buffer[static_cast<size_t>(r * stride + width + 1)], 0xBEEF);
    }
    return rows;
}

// With shift 1, each step moves a row by two columns: even rows go left, odd rows go right, and
// the columns they leave read 0. Row 0 (1 to 8) becomes 3, 4, 5, 6 followed by four zeros, and row
// 1 keeps 13 to 16 at its right end. With shift 2, or a shift clamped from 9 to half the width,
// one step leaves every row at 0.
TEST(WipeBandStep, MovesEvenBandsLeftAndOddBandsRightClearingFirst)
{
    struct Case {
        const char* name;
        int shift, steps;
        Rows expected;
    };
    const Case cases[] = {
        {"shift 1, first step", 1, 1,
         {{3, 4, 5, 6, 0, 0, 0, 0}, {0, 0, 0, 0, 13, 14, 15, 16}, {23, 24, 25, 26, 0, 0, 0, 0},
          {0, 0, 0, 0, 33, 34, 35, 36}}},
        {"shift 1, second step", 1, 2,
         {{5, 6, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 13, 14}, {25, 26, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 33, 34}}},
        {"shift 2, first step", 2, 1, Rows(4, std::vector<uint16_t>(8, 0))},
        {"shift 2, second step", 2, 2, Rows(4, std::vector<uint16_t>(8, 0))},
        {"shift 0 stands still", 0, 3, Pattern(8, 4)},
        {"shift below 0 counts as 0", -3, 1, Pattern(8, 4)},
        {"shift above half the width counts as half", 9, 1, Rows(4, std::vector<uint16_t>(8, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = Pattern(8, 4);
        // The steps run from 1 up to c.steps, and each step works on the result of the one before.
        for (int s = 1; s <= c.steps; ++s) rows = Step(rows, c.shift, 1, s);
        EXPECT_EQ(rows, c.expected);
    }
}

// With bands of one row, pair i is rows 2i and 2i + 1.
TEST(WipeBandStep, PairIWaitsForStepI)
{
    // Eight rows: four band pairs. At step 1 pairs 0 and 1 move, pairs 2 and 3 wait.
    const Rows start = Pattern(8, 8);
    Rows rows = Step(start, 1, 1, 1);
    EXPECT_EQ(rows[2], (std::vector<uint16_t>{23, 24, 25, 26, 0, 0, 0, 0}));
    for (int r = 4; r < 8; ++r) EXPECT_EQ(rows[r], start[r]) << "row " << r;
    // Step 2 runs on the rows left by step 1, not on the start pattern.
    rows = Step(rows, 1, 1, 2);
    EXPECT_EQ(rows[4], (std::vector<uint16_t>{43, 44, 45, 46, 0, 0, 0, 0}));
    EXPECT_EQ(rows[6], start[6]);
    // Step 0 moves pair 0 alone.
    rows = Step(start, 1, 1, 0);
    EXPECT_EQ(rows[0], (std::vector<uint16_t>{3, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(rows[2], start[2]);
}

// With bands of two rows, a pair covers four rows: rows 0 and 1 move left and rows 2 and 3 move
// right. Only whole pairs move, so row 4 is left alone.
TEST(WipeBandStep, BandsOfSeveralRowsAndLeftoverRows)
{
    // Bands of two rows over five rows: one pair (rows 0-3); row 4 is left alone.
    const Rows start = Pattern(8, 5);
    const Rows rows = Step(start, 1, 2, 1);
    EXPECT_EQ(rows[1], (std::vector<uint16_t>{13, 14, 15, 16, 0, 0, 0, 0}));
    EXPECT_EQ(rows[3], (std::vector<uint16_t>{0, 0, 0, 0, 33, 34, 35, 36}));
    EXPECT_EQ(rows[4], start[4]);
    // A band height below 1 moves nothing (no division by zero).
    EXPECT_EQ(Step(start, 1, 0, 1), start);
    EXPECT_EQ(Step(start, 1, -2, 1), start);
}

// Frame rows are kW + 3 pixels wide while the picture is kW wide, so a capture that used the
// picture's width as the source stride would read skewed pixels. Frame pixel (c, r) holds 100 + r
// * 20 + c.
class Wipe : public g2test::Game2Test {
protected:
    static constexpr int kW = 8, kH = 4;
    std::unique_ptr<CVSPRITE> picture;
    std::vector<uint16_t> frame;  // kW + 3 pixels a row
    CVPAINTDATA data{};

    void SetUp() override
    {
        Game2Test::SetUp();
        picture = std::make_unique<CVSPRITE>();
        picture->CreateBlank(kW, kH);
        frame.assign((kW + 3) * kH, 0);
        for (int r = 0; r < kH; ++r)
            for (int c = 0; c < kW + 3; ++c) frame[r * (kW + 3) + c] = static_cast<uint16_t>(100 + r * 20 + c);
        // The paint stride is in bytes: (8 + 3) * 2 = 22.
        data = CVPAINTDATA{16, 2, (kW + 3) * 2, frame.data(), RECT{0, 0, kW, kH}};
    }
    void TearDown() override
    {
        picture.reset();
        Game2Test::TearDown();
    }
    // The captured bitmap is read with a row width of kW, with no padding.
    uint16_t Captured(int x, int y) const { return picture->pBase->pBmp->pPixels[y * kW + x]; }
    std::unique_ptr<CVLAYER_WIPE> Layer(int shift, int band)
    {
        auto layer = std::make_unique<CVLAYER_WIPE>(picture.get(), kW, kH, shift, band);
        layer->SetSize(kW, kH);
        return layer;
    }
};

// Setting Capture to 2 makes the next Paint copy the frame, lower Capture to 1, set Active and
// reset Step. Later paints only count Capture down to 0 and copy nothing more. One Tick then moves
// row 0 left by two, so pixel (0, 0) becomes the old pixel 2 (value 102) and the rightmost pixel
// is cleared.
TEST_F(Wipe, CapturesOnThePaintAfterTheRequestWithThePaintStride)
{
    auto layer = Layer(1, 1);
    EXPECT_EQ(layer->nKind, 14);
    EXPECT_EQ(layer->Flags, 0x68u);
    // Nothing captured yet: the tick does nothing.
    layer->Tick();
    EXPECT_EQ(layer->TickCount, 0);

    layer->Capture = 2;
    layer->Step = 5;
    layer->Paint(&data);
    EXPECT_EQ(layer->Capture, 1);
    EXPECT_EQ(layer->Active, 1u);
    EXPECT_EQ(layer->Step, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(Captured(x, y), 100 + y * 20 + x) << x << "," << y;
    // Capture 1 and 0: no second capture.
    frame.assign(frame.size(), 7);
    layer->Paint(&data);
    EXPECT_EQ(layer->Capture, 0);
    layer->Paint(&data);
    EXPECT_EQ(layer->Capture, 0);
    EXPECT_EQ(Captured(0, 0), 100);

    layer->Tick();
    EXPECT_EQ(layer->TickCount, 1);
    EXPECT_EQ(layer->Step, 1);
    EXPECT_EQ(Captured(0, 0), 102);
    EXPECT_EQ(Captured(7, 0), 0);
    // Once Active is cleared, Tick does nothing and TickCount stays the same.
    layer->Active = 0;
    layer->Tick();
    EXPECT_EQ(layer->TickCount, 1);
}

// A source 6 pixels wide, or no source at all, stops the capture: the layer never becomes active,
// the source bitmap stays blank, and Tick does nothing.
TEST_F(Wipe, RefusesASourceOfAnotherSize)
{
    CVSPRITE small;
    small.CreateBlank(kW - 2, kH);
    CVLAYER_WIPE layer(&small, kW, kH, 1, 1);
    layer.SetSize(kW, kH);
    layer.Capture = 2;
    layer.Paint(&data);
    EXPECT_EQ(layer.Active, 0u);
    EXPECT_EQ(layer.Captured, 0u);
    EXPECT_EQ(small.pBase->pBmp->pPixels[0], 0);
    layer.Tick();
    EXPECT_EQ(layer.TickCount, 0);

    CVLAYER_WIPE none(nullptr, kW, kH, 1, 1);
    none.Capture = 2;
    none.Paint(&data);
    EXPECT_EQ(none.Active, 0u);
}

// With a band height of 0, Tick still counts, but Step stays at 0 and the captured pixels do not
// move: pixel (7, 0) keeps 107.
TEST_F(Wipe, BandHeightBelowOneStopsTheBandStep)
{
    auto layer = Layer(1, 0);
    layer->Capture = 2;
    layer->Paint(&data);
    layer->Tick();
    EXPECT_EQ(layer->TickCount, 1);
    EXPECT_EQ(layer->Step, 0);
    EXPECT_EQ(Captured(7, 0), 100 + 7);
}

// After SetSize(4, 2), only columns 0 to 3 of rows 0 and 1 are copied. Pixel (3, 1) gets 123,
// while (4, 1) and (0, 2) stay 0.
TEST_F(Wipe, CopiesOnlyWhatTheLayerCovers)
{
    auto layer = Layer(1, 1);
    layer->SetSize(kW / 2, kH / 2);
    layer->Capture = 2;
    layer->Paint(&data);
    EXPECT_EQ(Captured(3, 1), 100 + 20 + 3);
    EXPECT_EQ(Captured(4, 1), 0);
    EXPECT_EQ(Captured(0, 2), 0);
}

}  // namespace
