// The triangle rasterizer: coverage rules, clipping, the depth test, the laser's
// saturating add, Gouraud scaling, sprite texturing, clears, the frame layouts, and a
// small scene rendered headless and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "base/libc/cvvariant.h"
#include "g3d/g3draster.h"
#include "tests/g3d/g3dspantable.h"

namespace {

constexpr int32_t kFix = 65536;
constexpr uint16_t kBack = 0x1234;   // marks pixels the renderer did not touch

G3DScreenVertex V(int32_t x, int32_t y, int32_t z = 10 * kFix, int32_t u = 0, int32_t v = 0, uint32_t light = 0)
{
    return G3DScreenVertex{x, y, u, v, z, light};
}

enum class Filler { Flat, Gouraud, Sprite, Laser };
const char* Name(Filler f)
{
    switch (f) {
    case Filler::Flat: return "flat";
    case Filler::Gouraud: return "gouraud";
    case Filler::Sprite: return "sprite";
    default: return "laser";
    }
}

// A 16 x 16 texture whose texel (i, j) is j * 16 + i + 1, with one colour-key texel.
struct Texture16 {
    std::array<uint16_t, 256> pixels{};
    G3DTexels texels{};
    Texture16()
    {
        for (int i = 0; i < 256; ++i)
            pixels[i] = static_cast<uint16_t>(i + 1);
        pixels[0] = 0xF81F;
        texels = G3DTexels{pixels.data(), 16, 16};
    }
};

// Every test runs with each span table.
class G3DRasterTest : public ::testing::TestWithParam<CvBlitTable> {
protected:
    void SetUp() override
    {
        Use(G3DRaster::Game1Layout);
        G3D_USE_SPAN_TABLE_OR_SKIP(table_, GetParam());
    }
    void TearDown() override
    {
        G3DClipRect = savedClip_;
        G3DFrame = nullptr;
        G3DRaster::Free();
    }

    void Use(const G3DFrameLayout& layout)
    {
        G3DRaster::Init(layout);
        frame_.assign(static_cast<size_t>(layout.width) * layout.height, kBack);
        G3DFrame = frame_.data();
        G3DClipRect = G3DRect{0, 0, static_cast<uint16_t>(layout.width), static_cast<uint16_t>(layout.height)};
        G3DRaster::ClearZ();
    }

    void Draw(Filler f, const G3DScreenVertex& a, const G3DScreenVertex& b, const G3DScreenVertex& c,
              uint16_t colour = 0xFFFF)
    {
        switch (f) {
        case Filler::Flat: G3DRaster::DrawTriFlat(&a, &b, &c, colour); break;
        case Filler::Gouraud: G3DRaster::DrawTriGouraud(&a, &b, &c, colour); break;
        case Filler::Sprite: G3DRaster::DrawTriSprite(&a, &b, &c, &texture_.texels); break;
        case Filler::Laser: G3DRaster::DrawTriLaser(&a, &b, &c, colour); break;
        }
    }

    uint16_t& Pixel(int x, int y) { return frame_[static_cast<size_t>(y) * G3DFrameWidth + x]; }
    uint16_t Depth(int x, int y) const { return G3DZBuffer[static_cast<size_t>(y) * G3DFrameWidth + x]; }

    // Touched pixels: row -> columns.
    std::map<int, std::vector<int>> Covered() const
    {
        std::map<int, std::vector<int>> rows;
        for (size_t i = 0; i < frame_.size(); ++i)
            if (frame_[i] != kBack)
                rows[static_cast<int>(i / G3DFrameWidth)].push_back(static_cast<int>(i % G3DFrameWidth));
        return rows;
    }

    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> v;
        for (int x = first; x <= last; ++x)
            v.push_back(x);
        return v;
    }

    void Reset()
    {
        std::fill(frame_.begin(), frame_.end(), kBack);
        const G3DRect clip = G3DClipRect;
        G3DClipRect = G3DRect{0, 0, static_cast<uint16_t>(G3DFrameWidth), static_cast<uint16_t>(G3DFrameHeight)};
        G3DRaster::ClearZ();
        G3DClipRect = clip;
    }

    std::vector<uint16_t> frame_;
    Texture16 texture_;
    G3DRect savedClip_ = G3DClipRect;
    g3dtest::SpanTableInUse table_;
};

INSTANTIATE_TEST_SUITE_P(SpanTables, G3DRasterTest, ::testing::ValuesIn(g3dtest::kSpanTables),
                         g3dtest::SpanTableName);

// ---- coverage ----------------------------------------------------------------

TEST_P(G3DRasterTest, RoundingAndFloorRulesOnTheUnitTriangle)
{
    // (0,0), (10,0), (0,10): rounding fills row y with 0..9-y, floor with 0..10-y; row 10 never.
    for (Filler f : {Filler::Flat, Filler::Gouraud, Filler::Sprite, Filler::Laser}) {
        Reset();
        // Laser and Gouraud must write something visible: light and beam colour non-zero.
        Draw(f, V(0, 0, kFix, 0, 128, 0xFFFFFF00), V(10, 0, kFix, 0, 128, 0xFFFFFF00),
             V(0, 10, kFix, 0, 128, 0xFFFFFF00), 0x0841);
        const bool floor = f == Filler::Sprite || f == Filler::Laser;
        std::map<int, std::vector<int>> want;
        for (int y = 0; y < 10; ++y)
            want[y] = Range(0, (floor ? 10 : 9) - y);
        EXPECT_EQ(Covered(), want) << Name(f);
    }
}

TEST_P(G3DRasterTest, CoverageCases)
{
    struct Case {
        const char* what;
        Filler filler;
        G3DScreenVertex a, b, c;
        std::map<int, std::vector<int>> want;
    };
    const std::vector<Case> cases = {
        {"flat top, one row", Filler::Flat, V(0, 0), V(5, 0), V(0, 1), {{0, Range(0, 4)}}},
        {"one row, floor", Filler::Sprite, V(0, 0), V(5, 0), V(0, 1), {{0, Range(0, 5)}}},
        {"all on one row", Filler::Flat, V(0, 5), V(9, 5), V(20, 5), {}},
        {"all on one row, floor", Filler::Sprite, V(0, 5), V(9, 5), V(20, 5), {}},
        {"apex row rounds to nothing", Filler::Flat, V(5, 0), V(0, 1), V(10, 1), {}},
        {"apex row floor keeps one", Filler::Sprite, V(5, 0), V(0, 1), V(10, 1), {{0, {5}}}},
        {"flat bottom: no row of its own", Filler::Flat, V(0, 0), V(0, 4), V(8, 4),
         {{0, {}}, {1, Range(0, 1)}, {2, Range(0, 3)}, {3, Range(0, 5)}}},
        {"upper and lower part", Filler::Flat, V(2, 2), V(12, 5), V(2, 8),
         {{2, {}}, {3, Range(2, 4)}, {4, Range(2, 8)}, {5, Range(2, 11)}, {6, Range(2, 8)}, {7, Range(2, 4)}}},
        {"upper and lower part, floor", Filler::Laser, V(2, 2), V(12, 5), V(2, 8),
         {{2, {2}}, {3, Range(2, 5)}, {4, Range(2, 8)}, {5, Range(2, 12)}, {6, Range(2, 8)}, {7, Range(2, 5)}}},
    };
    for (const Case& c : cases) {
        Reset();
        Draw(c.filler, c.a, c.b, c.c, 0x0841);
        std::map<int, std::vector<int>> want;
        for (const auto& [row, cols] : c.want)
            if (!cols.empty())
                want[row] = cols;
        EXPECT_EQ(Covered(), want) << c.what;
    }
}

TEST_P(G3DRasterTest, CornerOrderDoesNotChangeThePixels)
{
    const G3DScreenVertex p[3] = {V(3, 1, 5 * kFix, 0, 0, 0x40404000), V(40, 17, 9 * kFix, 5, 9, 0xFF00FF00),
                                  V(11, 33, 7 * kFix, 15, 3, 0x00FF8000)};
    const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (Filler f : {Filler::Flat, Filler::Gouraud, Filler::Sprite, Filler::Laser}) {
        Reset();
        Draw(f, p[0], p[1], p[2], 0x0841);
        const std::vector<uint16_t> reference = frame_;
        for (const auto& o : orders) {
            Reset();
            Draw(f, p[o[0]], p[o[1]], p[o[2]], 0x0841);
            EXPECT_TRUE(frame_ == reference) << Name(f) << " order " << o[0] << o[1] << o[2];
        }
    }
}

TEST_P(G3DRasterTest, TwoTrianglesShareAnEdgeWithoutGapOrOverlap)
{
    // A 20 x 20 square as two triangles. Rounding: every pixel once; floor: the shared
    // edge's pixels twice (the laser adds twice there).
    const G3DScreenVertex a = V(0, 0, kFix, 0, 128), b = V(20, 0, kFix, 0, 128), c = V(20, 20, kFix, 0, 128),
                          d = V(0, 20, kFix, 0, 128);
    Draw(Filler::Flat, a, b, d, 0x0001);
    const auto first = Covered();
    Reset();
    Draw(Filler::Flat, b, c, d, 0x0001);
    const auto second = Covered();
    std::map<int, std::vector<int>> wantFirst, wantSecond;
    for (int y = 0; y < 20; ++y) {
        wantFirst[y] = Range(0, 19 - y);
        if (y > 0)
            wantSecond[y] = Range(20 - y, 19);
    }
    EXPECT_EQ(first, wantFirst);
    EXPECT_EQ(second, wantSecond);
    // The floor rule covers the pixel under the shared edge from both sides.
    Reset();
    Draw(Filler::Sprite, a, b, d);
    const auto firstFloor = Covered();
    Reset();
    Draw(Filler::Sprite, b, c, d);
    const auto secondFloor = Covered();
    for (int y = 0; y < 20; ++y) {
        wantFirst[y] = Range(0, 20 - y);
        wantSecond[y] = y > 0 ? Range(20 - y, 19) : std::vector<int>{20};   // zero width still covers one
    }
    EXPECT_EQ(firstFloor, wantFirst);
    EXPECT_EQ(secondFloor, wantSecond);

}

// ---- clipping ----------------------------------------------------------------

TEST_P(G3DRasterTest, ClippingDrawsExactlyTheUnclippedPixelsInsideTheRectangle)
{
    const G3DScreenVertex tris[][3] = {
        {V(30, 5, 4 * kFix, 0, 0, 0xFF000000), V(90, 40, 20 * kFix, 31, 7, 0x00FF0000),
         V(12, 70, 9 * kFix, 3, 29, 0x0000FF00)},                                            // upper and lower part
        {V(20, 10, 3 * kFix, 1, 2, 0x10204000), V(100, 10, 30 * kFix, 40, 2, 0xF0E0D000),
         V(60, 50, 8 * kFix, 20, 50, 0x80808000)},                                           // flat top
        {V(70, 8, 3 * kFix, 0, 0, 0xFFFFFF00), V(10, 60, 60 * kFix, 8, 100, 0x00000000),
         V(120, 60, 6 * kFix, 90, 3, 0x7F7F7F00)},                                           // flat bottom
    };
    const G3DRect clips[] = {
        {0, 20, 480, 272},     // top inside the upper part
        {0, 40, 480, 272},     // top at the middle corner's row
        {0, 45, 480, 272},     // top inside the lower part
        {0, 70, 480, 272},     // top at or below the bottom
        {0, 0, 480, 30},       // bottom
        {33, 0, 64, 272},      // left and right, odd and even columns
        {25, 13, 71, 55},      // all four
    };
    for (Filler f : {Filler::Flat, Filler::Gouraud, Filler::Sprite, Filler::Laser})
        for (const auto& t : tris) {
            G3DClipRect = G3DRect{0, 0, 480, 272};
            Reset();
            Draw(f, t[0], t[1], t[2], 0x1082);
            const std::vector<uint16_t> full = frame_;
            for (const G3DRect& clip : clips) {
                G3DClipRect = clip;
                Reset();
                Draw(f, t[0], t[1], t[2], 0x1082);
                for (int y = 0; y < 272; ++y)
                    for (int x = 0; x < 480; ++x) {
                        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                        const uint16_t want = inside ? full[static_cast<size_t>(y) * 480 + x] : kBack;
                        ASSERT_EQ(Pixel(x, y), want) << Name(f) << " clip " << clip.left << "," << clip.top << ","
                                                     << clip.right << "," << clip.bottom << " at " << x << "," << y;
                    }
            }
        }
}

// ---- depth -------------------------------------------------------------------

TEST_P(G3DRasterTest, DepthTestIsStrictAndStoresZShiftedRight10)
{
    for (Filler f : {Filler::Flat, Filler::Gouraud, Filler::Laser}) {
        Reset();
        // A 6-pixel row starting on an odd column, so single pixels and pairs both occur.
        const int32_t z = 10 * kFix + 1234;   // depth 640 + 1 = 641
        Draw(f, V(1, 0, z, 0, 128, 0x80808000), V(8, 0, z, 0, 128, 0x80808000), V(1, 2, z, 0, 128, 0x80808000),
             0x0841);
        ASSERT_NE(Pixel(1, 0), kBack) << Name(f);
        ASSERT_NE(Pixel(2, 0), kBack) << Name(f);
        EXPECT_EQ(Depth(1, 0), z >> 10) << Name(f);
        EXPECT_EQ(Depth(2, 0), z >> 10) << Name(f);
        const std::vector<uint16_t> before = frame_;
        // The same depth again fails; so does a farther one.
        Draw(f, V(1, 0, z, 0, 128, 0xFFFFFF00), V(8, 0, z, 0, 128, 0xFFFFFF00), V(1, 2, z, 0, 128, 0xFFFFFF00),
             0x4208);
        Draw(f, V(1, 0, z + 1024, 0, 128), V(8, 0, z + 1024, 0, 128), V(1, 2, z + 1024, 0, 128), 0x4208);
        EXPECT_TRUE(frame_ == before) << Name(f);
        EXPECT_EQ(Depth(2, 0), z >> 10);
        // One unit nearer passes.
        Draw(f, V(1, 0, z - 1024, 0, 128, 0xFFFFFF00), V(8, 0, z - 1024, 0, 128, 0xFFFFFF00),
             V(1, 2, z - 1024, 0, 128, 0xFFFFFF00), 0x4208);
        EXPECT_NE(Pixel(1, 0), before[1]) << Name(f);
        EXPECT_NE(Pixel(2, 0), before[2]) << Name(f);
        EXPECT_EQ(Depth(1, 0), (z >> 10) - 1);
    }
}

TEST_P(G3DRasterTest, DepthsBeyondTheBufferSaturateAndNeverPass)
{
    // View z of 1024.0 and more (and z whose depth is exactly 0xFFFF) never draw, neither
    // alone (odd first column) nor in pairs; a nearer one does.
    struct { int32_t z; bool drawn; } cases[] = {
        {1023 * kFix, true}, {1024 * kFix - 1, false}, {1024 * kFix, false}, {5000 * kFix, false},
        {INT32_MAX, false}, {-kFix, false},
    };
    for (Filler f : {Filler::Flat, Filler::Gouraud, Filler::Laser})
        for (const auto& c : cases) {
            Reset();
            Draw(f, V(1, 0, c.z, 0, 128, 0xFFFFFF00), V(9, 0, c.z, 0, 128, 0xFFFFFF00),
                 V(1, 4, c.z, 0, 128, 0xFFFFFF00), 0x0841);
            for (int x = 1; x <= 4; ++x) {
                EXPECT_EQ(Pixel(x, 0) != kBack, c.drawn) << Name(f) << " z " << c.z << " x " << x;
                EXPECT_EQ(Depth(x, 0), c.drawn ? static_cast<uint16_t>(c.z >> 10) : 0xFFFF);
            }
        }
}

TEST_P(G3DRasterTest, SpriteIgnoresDepth)
{
    Draw(Filler::Flat, V(0, 0, kFix), V(20, 0, kFix), V(0, 20, kFix), 0x0001);
    Draw(Filler::Sprite, V(0, 0, 900 * kFix), V(20, 0, 900 * kFix), V(0, 20, 900 * kFix));
    EXPECT_EQ(Pixel(0, 0), 0xF81F);         // texel (0, 0)
    EXPECT_EQ(Depth(0, 0), kFix >> 10);     // untouched by the sprite
}

// ---- laser -------------------------------------------------------------------

TEST_P(G3DRasterTest, LaserProfileAndSaturatingAdd)
{
    struct { int32_t v; int32_t factor; } profile[] = {
        {0, 7}, {15 * kFix, 7}, {16 * kFix, 8}, {128 * kFix, 15}, {143 * kFix, 15}, {144 * kFix, 14},
        {255 * kFix, 8}, {256 * kFix, 7}, {-kFix, 6},
    };
    for (const auto& p : profile)
        EXPECT_EQ(G3DRaster::LaserProfile(p.v, 0x0841), p.factor * 0x0841) << p.v;

    struct { uint16_t pixel; int32_t colour; uint16_t result; } adds[] = {
        {0x0000, 0x0841 * 15, 0x73CF},   // the lowest red bit of c is masked away
        {0xFFFF, 0x0841 * 15, 0xFFFF},   // every channel carries and saturates
        {0xFFFF, 0x0001, 0xF7FF},        // blue saturates, green and red lose their lowest bit
        {0x001F, 0x0001, 0x003F},        // a carry out of blue lands in bit 5
        {0x07C0, 0x0040, 0x0FE0},        // a carry out of green saturates it and lands in bit 11
        {0xF000, 0x1000, 0xF800},        // red saturates
        {0xF800, 0x0800, 0xF000},        // the lowest red bit of both operands is dropped
        {0xFFFF, 0x0820, 0xF7DF},        // a colour of only masked bits still clears them
        {0x1234, 0x10000, 0x1214},       // only the low 16 bits of the colour count
    };
    for (const auto& a : adds)
        EXPECT_EQ(G3DRaster::AddSaturate(a.pixel, a.colour), a.result) << std::hex << a.pixel << " + " << a.colour;
}

TEST_P(G3DRasterTest, LaserAddsOverThePixelAndWritesDepthEvenWhenItAddsNothing)
{
    // v = 128 at every corner: factor 15 over the whole triangle.
    const int32_t z = 3 * kFix;
    for (int x = 0; x < 12; ++x)
        Pixel(x, 0) = 0x0000, Pixel(x, 1) = 0xFFFF;
    Draw(Filler::Laser, V(0, 0, z, 0, 128), V(12, 0, z, 0, 128), V(0, 12, z, 0, 128), 0x0841);
    EXPECT_EQ(Pixel(3, 0), 0x73CF);
    EXPECT_EQ(Pixel(3, 1), 0xFFFF);
    EXPECT_EQ(Depth(3, 0), z >> 10);

    Reset();
    Draw(Filler::Laser, V(0, 0, z, 0, 128), V(12, 0, z, 0, 128), V(0, 12, z, 0, 128), 0);
    EXPECT_EQ(Pixel(3, 0), kBack);
    EXPECT_EQ(Pixel(4, 0), kBack);
    EXPECT_EQ(Depth(3, 0), z >> 10);
    EXPECT_EQ(Depth(4, 0), z >> 10);
    // A flat triangle behind it is now hidden.
    Draw(Filler::Flat, V(0, 0, 2 * z), V(12, 0, 2 * z), V(0, 12, 2 * z), 0x0001);
    EXPECT_EQ(Pixel(3, 0), kBack);
}

TEST_P(G3DRasterTest, LaserBeamProfileAcrossItsWidth)
{
    // A beam 16 rows tall, v running 0 -> 255 from the top edge to the bottom edge.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            Pixel(x, y) = 0;
    const G3DScreenVertex a = V(0, 0, kFix, 0, 0), b = V(40, 0, kFix, 0, 0), c = V(0, 16, kFix, 0, 255);
    Draw(Filler::Laser, a, b, c, 0x0001);
    // Row y starts with v = y * 255 * 4096 (16.16): v >> 20 is 0, 7, 8 and 14 in rows 0, 8, 9, 15.
    struct { int row; uint16_t factor; } rows[] = {{0, 7}, {8, 14}, {9, 15}, {15, 9}};
    for (const auto& r : rows)
        EXPECT_EQ(Pixel(0, r.row), r.factor) << r.row;
}

// ---- Gouraud -----------------------------------------------------------------

TEST_P(G3DRasterTest, GouraudScalesEachChannelByItsLevel)
{
    struct { uint16_t colour; uint32_t light; uint16_t result; } cases[] = {
        {0xFFFF, 0x80808000, 0x7BEF},   // 15, 31, 15
        {0xFFFF, 0xFFFFFF00, 0xF7DE},   // 30, 62, 30
        {0xFFFF, 0x000000FF, 0x0000},   // bits 0-7 are ignored
        {0xFFFF, 0xFF004000, 0xF007},   // 30, 0, 7
        {0x8410, 0xFFFFFF00, 0x7BEF},   // 16 * 255 / 256 -> 15, 32 -> 31, 16 -> 15
        {0x0000, 0xFFFFFF00, 0x0000},
    };
    for (const auto& c : cases) {
        Reset();
        Draw(Filler::Gouraud, V(0, 0, kFix, 0, 0, c.light), V(8, 0, kFix, 0, 0, c.light),
             V(0, 8, kFix, 0, 0, c.light), c.colour);
        EXPECT_EQ(Pixel(0, 0), c.result) << std::hex << c.colour << " " << c.light;
        EXPECT_EQ(Pixel(3, 2), c.result) << std::hex << c.colour << " " << c.light;
    }
}

TEST_P(G3DRasterTest, GouraudInterpolatesDownAnEdge)
{
    // Red level 0 at the top, 255 eight rows down along the left edge: row y starts with
    // level 255 * y / 8 (step 255 * 8192 per row), so red = (31 * (level_16_16 >> 8)) >> 16.
    Draw(Filler::Gouraud, V(0, 0, kFix, 0, 0, 0x00000000), V(16, 0, kFix, 0, 0, 0x00000000),
         V(0, 8, kFix, 0, 0, 0xFF000000), 0xF800);
    for (int y = 0; y < 8; ++y) {
        const int32_t level = 255 * 8192 * y;
        EXPECT_EQ(Pixel(0, y), static_cast<uint16_t>(((31 * (level >> 8)) >> 16) << 11)) << y;
    }
}

// ---- sprite ------------------------------------------------------------------

TEST_P(G3DRasterTest, SpriteCopiesTexelsAndRepeatsTheTexture)
{
    // u and v equal to x and y at the corners, 32 rows (an exact reciprocal): the first
    // pixel of every row is texel (0, y & 15).
    Draw(Filler::Sprite, V(0, 0, 0, 0, 0), V(32, 0, 0, 32, 0), V(0, 32, 0, 0, 32));
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(Pixel(0, y), texture_.pixels[(y & 15) * 16]) << y;
    EXPECT_EQ(Pixel(0, 16), 0xF81F);   // no colour key
    const std::vector<uint16_t> reference = frame_;
    // Moving the texture by whole repeats changes nothing.
    Reset();
    Draw(Filler::Sprite, V(0, 0, 0, 16, -32), V(32, 0, 0, 48, -32), V(0, 32, 0, 16, 0));
    EXPECT_TRUE(frame_ == reference);
}

TEST_P(G3DRasterTest, SpriteWithTexelsThatCouldBeReadOutsideDrawsNothing)
{
    uint16_t pixels[16] = {};
    const G3DTexels bad[] = {
        {nullptr, 16, 16}, {pixels, 0, 16}, {pixels, 16, 0}, {pixels, -16, 1}, {pixels, 1, 4},
    };
    const G3DScreenVertex a = V(0, 0, 0, 0, 0), b = V(20, 0, 0, 20, 0), c = V(0, 20, 0, 0, 20);
    for (const G3DTexels& t : bad) {
        G3DRaster::DrawTriSprite(&a, &b, &c, &t);
        EXPECT_TRUE(Covered().empty()) << t.Width << "x" << t.Height;
    }
    G3DRaster::DrawTriSprite(&a, &b, &c, static_cast<const G3DTexels*>(nullptr));
    EXPECT_TRUE(Covered().empty());
    G3DRaster::DrawTriSprite(&a, &b, &c, static_cast<const CVBITMAP*>(nullptr));
    EXPECT_TRUE(Covered().empty());
    const G3DTexels tiny{pixels, 2, 8};   // not a supported size, but every index stays inside
    G3DRaster::DrawTriSprite(&a, &b, &c, &tiny);
    EXPECT_FALSE(Covered().empty());
}

TEST_P(G3DRasterTest, TexShift)
{
    struct { int32_t size, shift; } cases[] = {
        {16, 4}, {32, 5}, {64, 6}, {128, 7}, {256, 8}, {512, 1}, {8, 1}, {0, 1}, {100, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G3DRaster::TexShift(c.size), c.shift) << c.size;
}

// ---- clears and layouts --------------------------------------------------------

TEST_P(G3DRasterTest, ClearsFillOnlyTheClipRectangle)
{
    for (size_t i = 0; i < frame_.size(); ++i)
        G3DZBuffer[i] = 7;
    G3DClipRect = G3DRect{0, 0, 480, 240};   // full width: one block
    G3DRaster::ClearZ();
    EXPECT_EQ(Depth(0, 0), 0xFFFF);
    EXPECT_EQ(Depth(479, 239), 0xFFFF);
    EXPECT_EQ(Depth(0, 240), 7);
    EXPECT_EQ(Depth(479, 271), 7);

    G3DClipRect = G3DRect{10, 10, 470, 262};
    G3DRaster::ClearColor();
    G3DRaster::ClearZ();
    EXPECT_EQ(Pixel(10, 10), 0);
    EXPECT_EQ(Pixel(469, 261), 0);
    EXPECT_EQ(Pixel(9, 10), kBack);
    EXPECT_EQ(Pixel(470, 10), kBack);
    EXPECT_EQ(Pixel(10, 262), kBack);
    EXPECT_EQ(Depth(469, 261), 0xFFFF);
    EXPECT_EQ(Depth(470, 261), 7);
}

TEST_P(G3DRasterTest, InitialClipRectangleAndReciprocals)
{
    EXPECT_EQ(savedClip_.left, 10);
    EXPECT_EQ(savedClip_.top, 10);
    EXPECT_EQ(savedClip_.right, 470);
    EXPECT_EQ(savedClip_.bottom, 262);
    EXPECT_EQ(G3DRecipEntries, 512);
    for (int32_t h = 1; h < 5000; ++h)
        ASSERT_EQ(G3DRaster::Recip(h), 65536 / h) << h;
    EXPECT_EQ(G3DRecipTable[511], 128);
}

TEST_P(G3DRasterTest, SecondGameLayoutIs480By640)
{
    Use(G3DRaster::Game2Layout);
    EXPECT_EQ(G3DFrameWidth, 480);
    EXPECT_EQ(G3DFrameHeight, 640);
    EXPECT_EQ(G3DRecipEntries, 2048);
    EXPECT_EQ(G3DRecipTable[2047], 32);
    for (int32_t h = 1; h < 3000; ++h)
        ASSERT_EQ(G3DRaster::Recip(h), 65536 / h) << h;
    // The battle view reaches row 511; the frame holds rows up to 639.
    G3DClipRect = G3DRect{0, 0, 480, 512};
    Draw(Filler::Flat, V(100, 500, kFix), V(140, 500, kFix), V(100, 540, kFix), 0x0001);
    EXPECT_EQ(Pixel(100, 511), 1);
    EXPECT_EQ(Depth(100, 511), kFix >> 10);
    EXPECT_EQ(Pixel(100, 512), kBack);
    G3DClipRect = G3DRect{0, 0, 480, 640};
    Draw(Filler::Flat, V(100, 600, kFix), V(140, 600, kFix), V(100, 639, kFix), 0x0002);
    EXPECT_EQ(Pixel(100, 638), 2);
}

TEST_P(G3DRasterTest, InitTakesTheRunningGamesLayout)
{
    const CvVariant saved = CvGetVariant();
    CvSetVariant(CvVariant::Game2);
    G3DRaster::Init();
    EXPECT_EQ(G3DFrameHeight, 640);
    CvSetVariant(CvVariant::Game1);
    G3DRaster::Init();
    EXPECT_EQ(G3DFrameHeight, 272);
    EXPECT_EQ(G3DRecipEntries, 512);
    CvSetVariant(saved);
}

TEST_P(G3DRasterTest, InitStartsTheClipAtTheRunningGamesRectangle)
{
    const CvVariant saved = CvGetVariant();
    const struct {
        CvVariant game;
        G3DRect clip;
    } cases[] = {{CvVariant::Game2, {10, 10, 470, 630}}, {CvVariant::Game1, {10, 10, 470, 262}}};
    for (const auto& c : cases) {
        CvSetVariant(c.game);
        G3DClipRect = G3DRect{0, 0, 1, 1};
        G3DRaster::Init();
        EXPECT_EQ(G3DClipRect.left, c.clip.left);
        EXPECT_EQ(G3DClipRect.top, c.clip.top);
        EXPECT_EQ(G3DClipRect.right, c.clip.right);
        EXPECT_EQ(G3DClipRect.bottom, c.clip.bottom) << int(c.game);
    }
    CvSetVariant(saved);
}

// ---- a small scene -------------------------------------------------------------

TEST_P(G3DRasterTest, HeadlessSceneProbes)
{
    // The first game's frame and viewport: clear, then a far blue floor, a nearer lit red
    // triangle into it, a textured sprite without depth, and a laser beam over everything.
    G3DClipRect = G3DRect{10, 10, 470, 262};
    G3DRaster::ClearColor();
    G3DRaster::ClearZ();
    Draw(Filler::Flat, V(20, 20, 200 * kFix), V(460, 20, 200 * kFix), V(20, 250, 200 * kFix), 0x001F);
    const uint32_t half = 0x80808000;
    Draw(Filler::Gouraud, V(100, 40, 50 * kFix, 0, 0, half), V(300, 40, 50 * kFix, 0, 0, half),
         V(100, 200, 50 * kFix, 0, 0, half), 0xF800);
    Draw(Filler::Sprite, V(400, 196, 0, 0, 0), V(464, 196, 0, 64, 0), V(400, 260, 0, 0, 64));
    const G3DScreenVertex beamA = V(0, 120, 20 * kFix, 0, 0), beamB = V(479, 120, 20 * kFix, 0, 0),
                          beamC = V(0, 136, 20 * kFix, 0, 255), beamD = V(479, 136, 20 * kFix, 0, 255);
    G3DRaster::DrawTriLaser(&beamA, &beamB, &beamC, 0x0841);
    G3DRaster::DrawTriLaser(&beamB, &beamD, &beamC, 0x0841);

    EXPECT_EQ(Pixel(5, 5), kBack);          // outside the viewport: untouched
    EXPECT_EQ(Pixel(465, 15), 0x0000);      // cleared, nothing drawn
    EXPECT_EQ(Pixel(30, 30), 0x001F);       // floor
    EXPECT_EQ(Pixel(120, 60), 0x7800);      // red at half light, in front of the floor
    EXPECT_EQ(Depth(120, 60), (50 * kFix) >> 10);
    EXPECT_EQ(Pixel(30, 200), 0x001F);      // the floor below the red triangle's hypotenuse
    EXPECT_EQ(Pixel(400, 196 + 17), texture_.pixels[1 * 16]);   // left column: v = row, u = 0
    EXPECT_EQ(Pixel(400, 196 + 46), texture_.pixels[14 * 16]);
    EXPECT_EQ(Pixel(400, 196 + 64), 0x0000);                     // the bottom row is never drawn
    // Row 129 of the beam has v = 9 * 255 * 4096 on both edges (v >> 20 = 8, factor 15),
    // over the floor, over the red triangle and over the cleared frame.
    EXPECT_EQ(Pixel(30, 129), G3DRaster::AddSaturate(0x001F, 0x0841 * 15));
    EXPECT_EQ(Pixel(120, 129), G3DRaster::AddSaturate(0x7800, 0x0841 * 15));
    EXPECT_EQ(Depth(120, 129), (20 * kFix) >> 10);
    EXPECT_EQ(Pixel(12, 129), 0x73CF);
}

} // namespace
