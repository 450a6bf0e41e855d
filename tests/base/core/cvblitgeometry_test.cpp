// The blitters' shared geometry: grab placement, the turned-and-zoomed
// coefficients and box, the brightness measure and the usage log.
#include "base/core/cvlayer_blitters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/libc/cvvariant.h"
#include "base/sprites/cvspritebase.h"
#include "tests/support/testsupport.h"

namespace {

TEST(BlitGrab, MovesByTheGrabBits)
{
    struct Case {
        uint32_t flags;
        int32_t x, y;
    } cases[] = {
        {0, 100, 50},
        {0x2000000, 90, 50},                // right
        {0x4000000, 95, 50},                // horizontal centre
        {0x6000000, 100, 50},               // right and horizontal centre: no move
        {0x1000000, 100, 43},               // bottom
        {0x8000000, 100, 47},               // vertical centre (7 / 2 = 3)
        {0x9000000, 100, 50},               // both: no move
        {0xC000000, 95, 47},                // centre
        {0xF0000000u | 0x0C000000u, 95, 47},  // hit and visibility bits play no part
    };
    for (const Case& c : cases) {
        int32_t x = 100, y = 50;
        CvBlitGrab(c.flags, 10, 7, x, y);
        EXPECT_EQ(x, c.x) << std::hex << c.flags;
        EXPECT_EQ(y, c.y) << std::hex << c.flags;
    }
    int32_t x = 0, y = 0;
    CvBlitGrab(0xC000000, -3, -3, x, y);  // halving truncates toward zero
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(BlitGrab, ZoomedSizes)
{
    EXPECT_EQ(CvZoomedSize(3, 512), 2);
    EXPECT_EQ(CvZoomedSize(3, 2048), 6);
    EXPECT_EQ(CvZoomedSize(10, 1024), 10);
    EXPECT_EQ(CvZoomedSize(10, 0), 0);
}

class RotoZoomGeometry : public ::testing::TestWithParam<CvVariant> {
protected:
    void SetUp() override { CvSetVariant(GetParam()); }
    void TearDown() override { CvSetVariant(CvVariant::Game1); }
};

TEST_P(RotoZoomGeometry, UprightAndQuarterTurn)
{
    CVROTOZOOM g{};
    ASSERT_TRUE(CvRotoZoomGeometry(4, 4, 1024, 0, &g));
    EXPECT_EQ(g.Ux, 0x10000);
    EXPECT_EQ(g.Uy, 0);
    EXPECT_EQ(g.Vx, 0);
    EXPECT_EQ(g.Vy, 0x10000);
    EXPECT_EQ(g.MinX, -2);
    EXPECT_EQ(g.MaxX, 2);
    EXPECT_EQ(g.MinY, -2);
    EXPECT_EQ(g.MaxY, 2);

    // A quarter turn: one column right of the centre is one source row down;
    // one row up is one source column right.
    ASSERT_TRUE(CvRotoZoomGeometry(40, 10, 1024, 0x5A0000, &g));
    EXPECT_EQ(g.Ux, 0);
    EXPECT_EQ(g.Vx, 0x10000);
    EXPECT_EQ(g.Uy, -0x10000);
    EXPECT_EQ(g.Vy, 0);
    EXPECT_EQ(g.MaxX - g.MinX, 10);
    EXPECT_EQ(g.MaxY - g.MinY, 40);
}

TEST_P(RotoZoomGeometry, ZoomScalesStepsAndBox)
{
    CVROTOZOOM g{};
    ASSERT_TRUE(CvRotoZoomGeometry(10, 6, 2048, 0, &g));
    EXPECT_EQ(g.Ux, 0x8000);
    EXPECT_EQ(g.Vy, 0x8000);
    EXPECT_EQ(g.MinX, -10);
    EXPECT_EQ(g.MaxX, 10);
    EXPECT_EQ(g.MinY, -6);
    EXPECT_EQ(g.MaxY, 6);
    ASSERT_TRUE(CvRotoZoomGeometry(10, 6, 512, 0, &g));
    EXPECT_EQ(g.Ux, 0x20000);
    EXPECT_EQ(g.MaxX - g.MinX, 4);  // 2.5 truncated on both sides
    EXPECT_EQ(g.MaxY - g.MinY, 2);  // 1.5 likewise
    EXPECT_FALSE(CvRotoZoomGeometry(10, 6, 0, 0, &g));
    EXPECT_FALSE(CvRotoZoomGeometry(10, 6, 0x80000000u, 0, &g));
}

TEST_P(RotoZoomGeometry, TurnedBoxHoldsTheTurnedCorners)
{
    // 45 degrees: a 20 x 20 phase spans about 28.3 pixels each way.
    CVROTOZOOM g{};
    ASSERT_TRUE(CvRotoZoomGeometry(20, 20, 1024, 45 << 16, &g));
    EXPECT_EQ(g.MinX, -14);
    EXPECT_EQ(g.MaxX, 14);
    EXPECT_EQ(g.MinY, -14);
    EXPECT_EQ(g.MaxY, 14);
}

INSTANTIATE_TEST_SUITE_P(BothGames, RotoZoomGeometry, ::testing::Values(CvVariant::Game1, CvVariant::Game2),
                         [](const ::testing::TestParamInfo<CvVariant>& info) {
                             return std::string(info.param == CvVariant::Game1 ? "Game1" : "Game2");
                         });

TEST(BlitMeasure, AveragesTheChannelsOfTheRectangle)
{
    std::vector<uint16_t> frame(8 * 4, 0xFFFF);
    // Left half black: columns 0..3.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) frame[size_t(y * 8 + x)] = 0;
    EXPECT_EQ(CvMeasureBrightness(frame.data(), 16, 4, 0, 8, 4), (248u + 252 + 248) / 3);
    EXPECT_EQ(CvMeasureBrightness(frame.data(), 16, 0, 0, 4, 4), 0u);
    EXPECT_EQ(CvMeasureBrightness(frame.data(), 16, 2, 1, 6, 3), (248u + 252 + 248) / 6);
}

uint32_t Word(const std::string& bytes, size_t i)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + 4 * i;
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The whole words of the log file.
std::vector<uint32_t> LogWords()
{
    const std::string bytes = dmtest::ReadFile("blitters.dat");
    std::vector<uint32_t> words;
    for (size_t i = 0; i < bytes.size() / 4; ++i) words.push_back(Word(bytes, i));
    return words;
}

class BlitterLog : public ::testing::Test {
protected:
    void SetUp() override { CvResetBlitterLog(); }
    void TearDown() override
    {
        CvResetBlitterLog();
        CvSetVariant(CvVariant::Game1);
    }
    dmtest::TempDir dir;
};

TEST_F(BlitterLog, KeepsEachMaskedValueOnceInLittleEndianWords)
{
    CvLogBlitterUse(GRAB_CENTER | RZ_ZOOMED | TRANS_COLOR | ALPHA_LAYER);
    CvLogBlitterUse(0x11);
    CvLogBlitterUse(GRAB_CENTER | RZ_ZOOMED | TRANS_COLOR | ALPHA_LAYER);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), std::string("\x11\x01\x00\x00\x11\x00\x00\x00", 8));
}

// Flag words that differ only in ALPHA_AUTO or in the top byte (grab, hit-test
// and INVISIBLE bits) are one value of the log; the bits the mask keeps keep
// values apart.
TEST_F(BlitterLog, CollidingFlagWordsAreLoggedOnce)
{
    struct Case {
        const char* label;
        std::vector<uint32_t> flags;
        std::vector<uint32_t> logged;
    };
    const Case cases[] = {
        {"ALPHA_AUTO set or not", {TRANS_COLOR | ALPHA_AUTO, TRANS_COLOR}, {0x10}},
        {"grab bits", {GRAB_HCENTER | ALPHA_LAYER, GRAB_CENTER | ALPHA_LAYER, ALPHA_LAYER, GRAB_BOTTOM | ALPHA_LAYER},
         {0x1}},
        {"hit-test and INVISIBLE bits",
         {HIT_BOX | ALPHA_PIXEL, INVISIBLE | HIT_PIXEL | ALPHA_PIXEL | ALPHA_AUTO, 0xFF000002u}, {0x2}},
        {"a draw's full flags and its selector", {ALPHA_AUTO | ALPHA_SEMI | ALPHA_PIXEL, ALPHA_SEMI | ALPHA_PIXEL},
         {0x6}},
        {"kept bits stay apart",
         {INVISIBLE | ROTATE_90 | TRANS_COLOR, TRANS_COLOR | ALPHA_AUTO, GRAB_CENTER | RZ_ZOOMED | TRANS_COLOR,
          0x800010u},
         {0x100010, 0x10, 0x110, 0x800010}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CvResetBlitterLog();
        std::remove("blitters.dat");
        for (uint32_t flags : c.flags) CvLogBlitterUse(flags);
        EXPECT_EQ(LogWords(), c.logged);
    }
}

TEST_F(BlitterLog, UnmaskedWordsOfAnOlderFileAreKeptButMatchNothing)
{
    dmtest::WriteFile("blitters.dat", std::string("\x11\x01\x00\x0C\x11\x00\x00\x00", 8));  // 0x0C000111, 0x11
    CvLogBlitterUse(0x11);  // already there: the file stays
    EXPECT_EQ(LogWords(), (std::vector<uint32_t>{0x0C000111, 0x11}));
    CvLogBlitterUse(GRAB_CENTER | RZ_ZOOMED | TRANS_COLOR | ALPHA_LAYER);  // logged as 0x111
    EXPECT_EQ(LogWords(), (std::vector<uint32_t>{0x0C000111, 0x11, 0x111}));
}

TEST_F(BlitterLog, ReadsAnExistingLogOnceAndAppends)
{
    dmtest::WriteFile("blitters.dat", std::string("\x11\x00\x00\x00\x01\x10\x00\x00", 8));
    CvLogBlitterUse(0x1001);  // already there: the file stays
    EXPECT_EQ(dmtest::ReadFile("blitters.dat").size(), 8u);
    CvLogBlitterUse(0x2);
    const std::string bytes = dmtest::ReadFile("blitters.dat");
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(Word(bytes, 0), 0x11u);
    EXPECT_EQ(Word(bytes, 2), 0x2u);
}

TEST_F(BlitterLog, HoldsAtMost1024Values)
{
    for (uint32_t v = 0; v < 1030; ++v) CvLogBlitterUse(v << 4);  // 1030 values apart after the mask
    EXPECT_EQ(dmtest::ReadFile("blitters.dat").size(), 4096u);
    // A longer file is read only up to the table's size.
    CvResetBlitterLog();
    dmtest::WriteFile("blitters.dat", std::string(4 * 1100, '\x01'));
    CvLogBlitterUse(7);  // the table is full: nothing is written
    EXPECT_EQ(dmtest::ReadFile("blitters.dat").size(), 4400u);
}

TEST_F(BlitterLog, SecondGameKeepsNoLog)
{
    CvSetVariant(CvVariant::Game2);
    CvLogBlitterUse(0x11);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), "");
}

}  // namespace
