// The textured and textured-lit fillers: texel addressing and repetition, the span
// tables by width, shading, the depth test with the quick pair rejection, clipping,
// coverage, the materials they refuse to draw, and a headless picture of both.
#include "tests/g3d/g3dassettest.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/g3d/g3dspantable.h"
#include "tools/bmpwriter.h"

namespace {

using g3dtest::AssetTest;
using g3dtest::TestMaterial;

constexpr int32_t kFix = 65536;
constexpr uint16_t kBack = 0x1234;
constexpr uint32_t kWhiteExpanded = 31u << 21 | 63u << 10 | 31u;

G3DScreenVertex V(int32_t x, int32_t y, int32_t u = 0, int32_t v = 0, int32_t z = 10 * kFix, uint32_t level = 255)
{
    return G3DScreenVertex{x, y, u, v, z, level << 16};
}

// Every test runs with each span table.
class G3DTexSpanTest : public AssetTest, public ::testing::WithParamInterface<CvBlitTable> {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        G3D_USE_SPAN_TABLE_OR_SKIP(table_, GetParam());
        frame_.assign(480 * 272, kBack);
        G3DFrame = frame_.data();
        G3DClipRect = G3DRect{0, 0, 480, 272};
        G3DRaster::ClearZ();
    }
    void TearDown() override
    {
        G3DClipRect = savedClip_;
        G3DFrame = nullptr;
        AssetTest::TearDown();
    }

    uint16_t Load(const std::string& name, const dmtools::MaterialImage& image)
    {
        WriteMaterial(name, image);
        const int index = G3DMaterialGet(name.c_str());
        EXPECT_GE(index, 0) << name;
        return static_cast<uint16_t>(index);
    }
    // The colour of texel (x, y) of a loaded material (rows in file order).
    static uint16_t Texel(uint16_t material, int32_t x, int32_t y)
    {
        const G3DMaterial* m = G3DMaterialAt(material);
        return m->Palette[m->Pixels[static_cast<size_t>(y * m->Width() + x)]];
    }
    uint16_t& Pixel(int x, int y) { return frame_[static_cast<size_t>(y) * 480 + static_cast<size_t>(x)]; }
    static uint16_t& Depth(int x, int y) { return G3DZBuffer[static_cast<size_t>(y) * 480 + static_cast<size_t>(x)]; }
    uint16_t* Row(int y) { return frame_.data() + y * 480; }
    static uint16_t* DepthRow(int y) { return G3DZBuffer + y * 480; }

    std::map<int, std::vector<int>> Covered() const
    {
        std::map<int, std::vector<int>> rows;
        for (size_t i = 0; i < frame_.size(); ++i)
            if (frame_[i] != kBack)
                rows[static_cast<int>(i / 480)].push_back(static_cast<int>(i % 480));
        return rows;
    }

    std::vector<uint16_t> frame_;
    G3DRect savedClip_ = G3DClipRect;
    g3dtest::SpanTableInUse table_;
};

INSTANTIATE_TEST_SUITE_P(SpanTables, G3DTexSpanTest, ::testing::ValuesIn(g3dtest::kSpanTables),
                         g3dtest::SpanTableName);

TEST_P(G3DTexSpanTest, ShadeColor)
{
    for (uint32_t level = 0; level < 8; ++level)
        EXPECT_EQ(G3DRaster::ShadeColor(kWhiteExpanded, level << 16), 0) << level;
    EXPECT_EQ(G3DRaster::ShadeColor(kWhiteExpanded, 8u << 16), 1 << 5) << "k = 1: only green's 63 / 32 is left";
    EXPECT_EQ(G3DRaster::ShadeColor(kWhiteExpanded, 255u << 16), (30 << 11) | (61 << 5) | 30);
    EXPECT_EQ(G3DRaster::ShadeColor(kWhiteExpanded, 128u << 16), 0x7BEF);
    // Channels never spill into each other: pure red, green and blue stay pure.
    EXPECT_EQ(G3DRaster::ShadeColor(31u << 21, 255u << 16), 30 << 11);
    EXPECT_EQ(G3DRaster::ShadeColor(63u << 10, 255u << 16), 61 << 5);
    EXPECT_EQ(G3DRaster::ShadeColor(31u, 255u << 16), 30);
}

TEST_P(G3DTexSpanTest, SpanTablesByWidth)
{
    const G3DTexturedSpan unlit[5] = {G3DRaster::SpanTextured16, G3DRaster::SpanTextured32,
                                      G3DRaster::SpanTextured64, G3DRaster::SpanTextured128,
                                      G3DRaster::SpanTextured256};
    const G3DTexturedLitSpan lit[5] = {G3DRaster::SpanTexturedLit16, G3DRaster::SpanTexturedLit32,
                                       G3DRaster::SpanTexturedLit64, G3DRaster::SpanTexturedLit128,
                                       G3DRaster::SpanTexturedLit256};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(G3DTexturedSpans[i], unlit[i]) << i;
        EXPECT_EQ(G3DTexturedLitSpans[i], lit[i]) << i;
    }
}

TEST_P(G3DTexSpanTest, UAndVRepeatPast64)
{
    // 64 x 128: rows 64 and beyond differ from rows 0 to 63, yet v wraps at the width.
    const uint16_t m = Load("t.bmp", TestMaterial(64, 128));
    // 256 pixels (a power of two, so the step is exactly one texel a pixel), v fixed at 70.
    G3DRaster::SpanTextured64(0, 255 * kFix, Row(5), DepthRow(5), m, 0, 70 * kFix, 256 * kFix, 70 * kFix, kFix, kFix);
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(Pixel(x, 5), Texel(m, x % 64, 70 % 64)) << x;
    // v runs down a column.
    G3DRaster::SpanTextured64(0, 255 * kFix, Row(6), DepthRow(6), m, 3 * kFix, 0, 3 * kFix, 256 * kFix, kFix, kFix);
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(Pixel(x, 6), Texel(m, 3, x % 64)) << x;
}

TEST_P(G3DTexSpanTest, WidthSixteenUsesMaskFifteen)
{
    const uint16_t m = Load("w16.bmp", TestMaterial(16, 16));
    G3DRaster::SpanTextured16(0, 63 * kFix, Row(0), DepthRow(0), m, 0, 17 * kFix, 64 * kFix, 17 * kFix, kFix, kFix);
    for (int x = 0; x < 64; ++x)
        ASSERT_EQ(Pixel(x, 0), Texel(m, x & 15, 1)) << x;
    // The span of another width draws nothing with this material.
    G3DRaster::SpanTextured32(0, 39 * kFix, Row(1), DepthRow(1), m, 0, 0, 39 * kFix, 0, kFix, kFix);
    EXPECT_EQ(Pixel(0, 1), kBack);
}

TEST_P(G3DTexSpanTest, LitSpanShadesByTheInterpolatedLevel)
{
    dmtools::MaterialImage white = TestMaterial(16, 16);
    std::fill(white.pixels.begin(), white.pixels.end(), uint8_t(7));
    white.palette[7] = 0xFFFFFF;
    CvColorBrightness = 128 - 15; // the expanded palette then holds plain white
    const uint16_t m = Load("white.bmp", white);
    CvColorBrightness = 128;
    ASSERT_EQ(G3DMaterialAt(m)->ExpandedPalette[7], kWhiteExpanded);
    // Level 0 at the left, one level a pixel over 256 pixels.
    G3DRaster::SpanTexturedLit16(0, 255 * kFix, Row(2), DepthRow(2), m, 0, 0, 0, 0, kFix, kFix, 0, 256 * kFix);
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(Pixel(x, 2), G3DRaster::ShadeColor(kWhiteExpanded, static_cast<uint32_t>(x) << 16)) << x;
    EXPECT_EQ(Pixel(0, 2), 0);
    EXPECT_EQ(Pixel(128, 2), 0x7BEF);
}

TEST_P(G3DTexSpanTest, DepthTestAndQuickPairRejection)
{
    const uint16_t m = Load("d.bmp", TestMaterial(16, 16));
    const int32_t z = 10 * kFix; // depth 640; z itself is 0x000A0000
    const uint16_t texel = Texel(m, 0, 0);
    struct Case {
        const char* what;
        uint16_t left, right;       // stored depths of the pair (elements 100 and 101)
        bool leftDrawn, rightDrawn;
    };
    const Case cases[] = {
        {"both farther", 0xFFFF, 0xFFFF, true, true},
        {"right nearer than z >> 16: the pair is skipped whole", 0xFFFF, 5, false, false},
        {"right at z >> 16 exactly: tested one by one, right fails", 0xFFFF, 10, true, false},
        {"left fails alone", 640, 0xFFFF, false, true},
        {"equal depth fails", 640, 640, false, false},
    };
    for (const Case& c : cases) {
        std::fill(frame_.begin(), frame_.end(), kBack);
        Depth(100, 3) = c.left;
        Depth(101, 3) = c.right;
        G3DRaster::SpanTextured16(100 * kFix, 101 * kFix, Row(3), DepthRow(3), m, 0, 0, 0, 0, z, z);
        EXPECT_EQ(Pixel(100, 3) == texel, c.leftDrawn) << c.what;
        EXPECT_EQ(Pixel(101, 3) == texel, c.rightDrawn) << c.what;
        EXPECT_EQ(Depth(100, 3), c.leftDrawn ? 640 : c.left) << c.what;
        EXPECT_EQ(Depth(101, 3), c.rightDrawn ? 640 : c.right) << c.what;
    }
    // A single element at an odd start is tested alone: no pair rejection for it.
    std::fill(frame_.begin(), frame_.end(), kBack);
    Depth(101, 4) = 0xFFFF;
    Depth(102, 4) = 5;
    Depth(103, 4) = 5;
    G3DRaster::SpanTextured16(101 * kFix, 101 * kFix, Row(4), DepthRow(4), m, 0, 0, 0, 0, z, z);
    EXPECT_EQ(Pixel(101, 4), texel);
    EXPECT_EQ(Depth(101, 4), 640);
}

TEST_P(G3DTexSpanTest, SpanLeftOfTheClipStartsAtTheClipWithItsTexel)
{
    const uint16_t m = Load("c.bmp", TestMaterial(64, 64));
    G3DClipRect = G3DRect{20, 0, 30, 272};
    G3DRaster::SpanTextured64(10 * kFix, 41 * kFix, Row(7), DepthRow(7), m, 0, 2 * kFix, 32 * kFix, 2 * kFix, kFix,
                              kFix);
    EXPECT_EQ(Pixel(19, 7), kBack);
    for (int x = 20; x < 30; ++x)
        EXPECT_EQ(Pixel(x, 7), Texel(m, x - 10, 2)) << x;
    EXPECT_EQ(Pixel(30, 7), kBack);
}

TEST_P(G3DTexSpanTest, TexturedTrianglesCoverTheFloorRulesPixels)
{
    const uint16_t m = Load("f.bmp", TestMaterial(16, 16));
    std::map<int, std::vector<int>> want;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x <= 10 - y; ++x)
            want[y].push_back(x);
    const G3DScreenVertex a = V(0, 0), b = V(10, 0), c = V(0, 10);
    G3DRaster::DrawTriTextured(&a, &b, &c, m);
    EXPECT_EQ(Covered(), want);
    std::fill(frame_.begin(), frame_.end(), kBack);
    G3DRaster::ClearZ();
    G3DRaster::DrawTriTexturedLit(&c, &a, &b, m);
    EXPECT_EQ(Covered(), want);
    EXPECT_EQ(Depth(0, 0), (10 * kFix) >> 10);
}

TEST_P(G3DTexSpanTest, RowsFollowTheFrameLayout)
{
    // The second game's 480 x 640 frame: rows below 272 are reached at 480 elements a row.
    G3DRaster::Init(G3DRaster::Game2Layout);
    const uint16_t m = Load("tall.bmp", TestMaterial(16, 16));
    frame_.assign(480 * 640, kBack);
    G3DFrame = frame_.data();
    G3DClipRect = G3DRect{0, 0, 480, 640};
    const G3DScreenVertex a = V(100, 600), b = V(110, 600), c = V(100, 610);
    G3DRaster::DrawTriTexturedLit(&a, &b, &c, m);
    const auto rows = Covered();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.begin()->first, 600);
    EXPECT_EQ(rows.begin()->second.front(), 100);
    EXPECT_EQ(Depth(100, 600), (10 * kFix) >> 10) << "the depth row moves with the frame row";
}

TEST_P(G3DTexSpanTest, TexturedTriangleMapsCornersToTexels)
{
    const uint16_t m = Load("map.bmp", TestMaterial(64, 64));
    // u follows x and v follows y, one texel a pixel down the left edge (64 rows, an
    // exact step); across a row the span's step is a little under one texel.
    const G3DScreenVertex a = V(100, 50, 0, 0), b = V(164, 50, 64, 0), c = V(100, 114, 0, 64);
    G3DRaster::DrawTriTextured(&a, &b, &c, m);
    EXPECT_EQ(Pixel(100, 50), Texel(m, 0, 0));
    EXPECT_EQ(Pixel(100, 60), Texel(m, 0, 10));
    EXPECT_EQ(Pixel(100, 93), Texel(m, 0, 43));
    EXPECT_TRUE(Pixel(110, 60) == Texel(m, 9, 10) || Pixel(110, 60) == Texel(m, 10, 10));
}

TEST_P(G3DTexSpanTest, NothingDrawnWithoutAnAddressableMaterial)
{
    const uint16_t wide = Load("wide.bmp", TestMaterial(512, 512));
    const uint16_t shortOne = Load("short.bmp", TestMaterial(64, 32));
    const uint16_t cleared = Load("gone.bmp", TestMaterial(16, 16));
    const uint16_t reshaped = Load("reshape.bmp", TestMaterial(64, 64));
    WriteMaterial("reshape.bmp", TestMaterial(64, 32));
    G3DMaterialReloadAll();
    ASSERT_NE(G3DMaterialAt(reshaped), nullptr);
    G3DMaterialRelease("gone.bmp");
    const G3DScreenVertex a = V(0, 0), b = V(50, 0), c = V(0, 50);
    for (uint16_t index : {uint16_t(0xFFFF), wide, shortOne, cleared, reshaped, uint16_t(200)}) {
        G3DRaster::DrawTriTextured(&a, &b, &c, index);
        G3DRaster::DrawTriTexturedLit(&a, &b, &c, index);
        G3DRaster::SpanTextured64(0, 10 * kFix, Row(60), DepthRow(60), index, 0, 0, 0, 0, kFix, kFix);
        G3DRaster::SpanTexturedLit64(0, 10 * kFix, Row(60), DepthRow(60), index, 0, 0, 0, 0, kFix, kFix, 0, 0);
        EXPECT_TRUE(Covered().empty()) << index;
    }
    G3DMaterialClear();
    const uint16_t again = Load("gone.bmp", TestMaterial(16, 16));
    G3DMaterialClear();
    G3DRaster::DrawTriTextured(&a, &b, &c, again);
    EXPECT_TRUE(Covered().empty()) << "a slot emptied by the clear";
}

// A textured triangle and a lit one (light running from dark to bright across it) in
// the first game's frame, written as a BMP beside the test program for a look.
TEST_P(G3DTexSpanTest, HeadlessPictureOfATexturedAndALitTriangle)
{
    dmtools::MaterialImage checker;
    checker.width = checker.height = 32;
    checker.palette = {0xE0E0E0, 0xC03020, 0x2050D0, 0xF0C020};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            checker.pixels.push_back(static_cast<uint8_t>(((x / 8 + y / 8) & 1) ? 1 + (y / 16) : (x < 2 || y < 2 ? 3 : 0)));
    const uint16_t m = Load("checker.bmp", checker);
    G3DClipRect = G3DRect{10, 10, 470, 262};
    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    // Textured: the texture repeats twice across, on a near depth.
    const G3DScreenVertex t0 = V(30, 30, 0, 0, 20 * kFix), t1 = V(220, 60, 64, 0, 20 * kFix),
                          t2 = V(60, 240, 0, 64, 20 * kFix);
    G3DRaster::DrawTriTextured(&t0, &t1, &t2, m);
    // Lit: level 255 at the top corner, 40 and 0 at the others.
    const G3DScreenVertex l0 = V(330, 20, 0, 0, 30 * kFix, 255), l1 = V(460, 250, 32, 32, 30 * kFix, 40),
                          l2 = V(180, 200, 0, 32, 10 * kFix, 0);
    G3DRaster::DrawTriTexturedLit(&l0, &l1, &l2, m);

    // Probes: a texel of the textured triangle, the lit one bright at its top and dark
    // at its low corners, black outside both.
    EXPECT_EQ(Pixel(0, 0), 0);
    EXPECT_EQ(Pixel(469, 261), 0);
    EXPECT_NE(Pixel(80, 80), 0);
    auto brightest = [](uint16_t p) { return std::max({p >> 11, ((p >> 5) & 63) >> 1, p & 31}); };
    EXPECT_GT(brightest(Pixel(330, 24)), 16) << "bright near the level-255 corner";
    EXPECT_LT(brightest(Pixel(200, 197)), 4) << "dark near the level-0 corner";

    dmtools::BmpImage bmp;
    bmp.width = 480;
    bmp.height = 272;
    for (uint16_t p : frame_) {
        const uint32_t r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
        bmp.pixels.push_back(r << 16 | g << 8 | b);
    }
    const std::filesystem::path out = startDir_ / "g3d_textured_lit.bmp";
    dmtest::WriteFile(out.string(), dmtools::WriteBmp(bmp));
    EXPECT_TRUE(std::filesystem::exists(out));
}

} // namespace
