// The dithered spans with each span table: the offsets of the four row and span-start
// parities on both pixels of a pair, a lone first or last pixel, a clipped span keeping
// its start's parity, the checkered half-texel shift of a magnified texel, spans of
// 2047 and 2048 pixels, the twins without offsets equal to the plain loops, the row
// parity the setups keep, a model drawn with and without dithering; and the additive
// filler onto empty depth.
#include "tests/g3d/g3dassettest.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "base/libc/cvrandom.h"
#include "g3d/g3daddpixel.h"
#include "g3d/g3dspankernels.h"
#include "tests/g3d/g3dspantable.h"

namespace {

using g3dtest::AssetTest;

constexpr int32_t kFix = 65536;
constexpr uint16_t kBack = 0x1234;

// The offsets of the first and second pixel of a pair for row parity P and start parity S.
struct PairOffsets {
    int p, s;
    int32_t first, second;
};
constexpr PairOffsets kOffsets[] = {
    {0, 0, 0x4000, 0x2000}, {0, 1, 0x6000, 0x0000}, {1, 0, 0x2000, 0x8000}, {1, 1, 0x4000, 0x6000}};

class G3DDitherTest : public AssetTest, public ::testing::WithParamInterface<CvBlitTable> {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        G3D_USE_SPAN_TABLE_OR_SKIP(table_, GetParam());
        frame_.assign(480 * 272, kBack);
        G3DFrame = frame_.data();
        G3DClipRect = G3DRect{0, 0, 480, 272};
        G3DRaster::ClearZ();
        // 16 x 16 texels whose palette index is x + 16 y: every texel its own colour.
        dmtools::MaterialImage image;
        image.width = image.height = 16;
        for (uint32_t i = 0; i < 256; ++i)
            image.palette.push_back(g3dtest::DistinctColour(i));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.pixels.push_back(static_cast<uint8_t>(x + 16 * y));
        WriteMaterial("grid16.bmp", image);
        material_ = static_cast<uint16_t>(G3DMaterialGet("grid16.bmp"));
        for (int i = 0; i < 256; ++i)
            sprite_[i] = static_cast<uint16_t>(i + 1);
        texels_ = G3DTexels{sprite_, 16, 16};
    }
    void TearDown() override
    {
        G3DClipRect = savedClip_;
        G3DFrame = nullptr;
        G3DRowParity = 0;
        AssetTest::TearDown();
    }

    enum class Kind { Textured, Lit, Sprite, Additive };

    // One dithered span of row 20 from column x over n pixels at u (16.16) with no step,
    // v 0, into a clear frame and depth.
    void Span(Kind kind, int32_t x, int32_t n, int32_t u, int32_t uEnd)
    {
        std::fill(frame_.begin(), frame_.end(), kBack);
        std::fill_n(G3DZBuffer, 480 * 272, uint16_t(0xFFFF));
        const int32_t xL = x * kFix, xR = (x + n - 1) * kFix, row = 20 * 480;
        switch (kind) {
        case Kind::Textured:
            G3DRaster::SpanTexturedDither16(xL, xR, Row(20), G3DZBuffer + row, material_, u, 0, uEnd, 0, kFix, kFix);
            break;
        case Kind::Lit:
            G3DRaster::SpanTexturedLitDither16(xL, xR, Row(20), G3DZBuffer + row, material_, u, 0, uEnd, 0, kFix,
                                               kFix, 255 << 16, 255 << 16);
            break;
        case Kind::Sprite: G3DRaster::SpanSpriteDither(xL, xR, row, &texels_, u, 0, uEnd, 0); break;
        case Kind::Additive:
            std::fill(frame_.begin(), frame_.end(), uint16_t(0));
            G3DRaster::SpanAddEmptyZDither(xL, xR, row, &texels_, u, 0, uEnd, 0);
            break;
        }
    }

    // The offset each pixel of columns first to last was looked up with (-1: not drawn),
    // measured with four spans whose u lies a threshold below texel 4.
    std::vector<int32_t> Offsets(Kind kind, int32_t x, int32_t n, int first, int last)
    {
        Span(kind, x, n, 4 * kFix, 4 * kFix);
        const std::vector<uint16_t> four(Row(20), Row(20) + 480);
        std::vector<int32_t> offsets(static_cast<size_t>(last - first + 1), 0);
        for (int32_t threshold : {0x2000, 0x4000, 0x6000, 0x8000}) {
            Span(kind, x, n, 4 * kFix - threshold, 4 * kFix - threshold);
            for (int c = first; c <= last; ++c) {
                const size_t k = static_cast<size_t>(c - first);
                if (Row(20)[c] == (kind == Kind::Additive ? 0 : kBack))
                    offsets[k] = -1;
                else if (Row(20)[c] == four[static_cast<size_t>(c)])
                    offsets[k] = std::max(offsets[k], threshold);
            }
        }
        return offsets;
    }

    uint16_t* Row(int y) { return frame_.data() + y * 480; }

    std::vector<uint16_t> frame_;
    uint16_t material_ = 0;
    uint16_t sprite_[256];
    G3DTexels texels_{};
    G3DRect savedClip_ = G3DClipRect;
    g3dtest::SpanTableInUse table_;
};

INSTANTIATE_TEST_SUITE_P(SpanTables, G3DDitherTest, ::testing::ValuesIn(g3dtest::kSpanTables),
                         g3dtest::SpanTableName);

TEST_P(G3DDitherTest, PairOffsetsByRowAndSpanStartParity)
{
    for (Kind kind : {Kind::Textured, Kind::Lit, Kind::Sprite, Kind::Additive}) {
        for (const PairOffsets& o : kOffsets) {
            SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << " P " << o.p << " S " << o.s);
            G3DRowParity = o.p;
            const int32_t f = o.first, s = o.second;
            struct Case {
                int32_t x, n;
                G3DRect clip;
                std::vector<int32_t> expected;  // columns 9 to 17
            };
            const G3DRect whole{0, 0, 480, 272}, fromTen{10, 0, 480, 272};
            const Case cases[] = {
                // pairs from an even start (S = 0) or a lone first pixel and a lone last one (S = 1)
                {10 + o.s, 6, whole,
                 o.s == 0 ? std::vector<int32_t>{-1, f, s, f, s, f, s, -1, -1}
                          : std::vector<int32_t>{-1, -1, 0, f, s, f, s, 0, -1}},
                // an odd length from an even start: the last pixel alone
                {10 - o.s, 7, whole,
                 o.s == 0 ? std::vector<int32_t>{-1, f, s, f, s, f, s, 0, -1}
                          : std::vector<int32_t>{0, f, s, f, s, f, s, -1, -1}},
                // clipped at column 10: the offsets of the unclipped start's parity
                {9 - (1 - o.s), 8, fromTen,
                 o.s == 0 ? std::vector<int32_t>{-1, f, s, f, s, f, s, -1, -1}
                          : std::vector<int32_t>{-1, f, s, f, s, f, s, 0, -1}},
            };
            for (const Case& c : cases) {
                G3DClipRect = c.clip;
                EXPECT_EQ(Offsets(kind, c.x, c.n, 9, 17), c.expected) << "from " << c.x << " over " << c.n;
            }
            G3DClipRect = whole;
        }
    }
}

// A texel magnified to 2 x 2 pixels (u steps half a texel a pixel): undithered every
// texel covers two columns on both rows; dithered, the odd rows show the texels one
// column later, checkered against the even rows.
TEST_P(G3DDitherTest, AMagnifiedTexelShowsTheCheckeredHalfTexelShift)
{
    const G3DMaterial* m = G3DMaterialAt(material_);
    auto texelsOf = [&](bool dither, int parity) {
        std::fill(frame_.begin(), frame_.end(), kBack);
        std::fill_n(G3DZBuffer, 480 * 272, uint16_t(0xFFFF));
        G3DRowParity = parity;
        // 8 pixels from u 0 to 4.0: a step of exactly 0.5.
        (dither ? G3DRaster::SpanTexturedDither16 : G3DRaster::SpanTextured16)(
            10 * kFix, 17 * kFix, Row(20), G3DZBuffer + 20 * 480, material_, 0, 0, 4 * kFix, 0, kFix, kFix);
        std::vector<int> texels;  // the texel's column (index x + 16 y)
        for (int c = 10; c < 18; ++c)
            texels.push_back(static_cast<int>(std::find(m->Palette, m->Palette + 256, Row(20)[c]) - m->Palette) % 16);
        return texels;
    };
    const std::vector<int> plain{0, 0, 1, 1, 2, 2, 3, 3}, shifted{0, 1, 1, 2, 2, 3, 3, 4};
    EXPECT_EQ(texelsOf(false, 0), plain);
    EXPECT_EQ(texelsOf(false, 1), plain);
    EXPECT_EQ(texelsOf(true, 0), plain);
    EXPECT_EQ(texelsOf(true, 1), shifted);
}

// With whole-texel steps the offsets never reach the next texel: a dithered span is the
// plain one, also across the reciprocal table's end (2047 and 2048 pixels, clipped).
TEST_P(G3DDitherTest, LongSpansAcrossTheReciprocalTable)
{
    for (int32_t n : {2047, 2048}) {
        for (int parity : {0, 1}) {
            G3DRowParity = parity;
            std::vector<uint16_t> rows[2];
            for (int dither = 0; dither < 2; ++dither) {
                std::fill(frame_.begin(), frame_.end(), kBack);
                std::fill_n(G3DZBuffer, 480 * 272, uint16_t(0xFFFF));
                // Both lengths step by 65536 / 2048 per 1/65536 of u: one texel a pixel.
                const int32_t xL = -1001 * kFix, xR = (n - 1002) * kFix, uEnd = 2048 * kFix;
                (dither ? G3DRaster::SpanTexturedLitDither16 : G3DRaster::SpanTexturedLit16)(
                    xL, xR, Row(20), G3DZBuffer + 20 * 480, material_, 0, 0, uEnd, 0, kFix, kFix, 255 << 16,
                    255 << 16);
                rows[dither].assign(Row(20), Row(20) + 480);
            }
            EXPECT_EQ(rows[0], rows[1]) << n;
            EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), kBack), 0) << n;
        }
    }
}

// The dithered loops with both offsets 0 are the plain loops, whatever the length,
// alignment, depths and steps.
TEST_P(G3DDitherTest, TwinsWithoutOffsetsAreThePlainLoops)
{
    const G3DSpanKernels& k = G3DActiveSpanKernels();
    const G3DMaterial* m = G3DMaterialAt(material_);
    CvSrand(47);
    std::vector<uint16_t> frames[2], depths[2];
    for (int trial = 0; trial < 400; ++trial) {
        G3DSpanRun run;
        run.n = 1 + CvRand() % 40;
        const int start = CvRand() % 4;
        run.u = CvRand() << 9;
        run.du = (CvRand() - 16384) << 2;
        run.v = CvRand() << 9;
        run.dv = (CvRand() - 16384) << 2;
        run.z = CvRand() << 10;
        run.dz = (CvRand() - 16384) << 4;
        run.light[0] = CvRand() << 9;
        run.dlight[0] = CvRand() - 16384;
        run.texels = m->Pixels.data();
        run.palette = m->Palette;
        run.expanded = m->ExpandedPalette;
        const int lit = trial & 1;
        for (int twin = 0; twin < 2; ++twin) {
            frames[twin].assign(48, kBack);
            depths[twin].assign(48, 0);
            CvSrand(static_cast<uint32_t>(trial));
            for (uint16_t& d : depths[twin])
                d = static_cast<uint16_t>(CvRand() * 2);
            run.frame = frames[twin].data() + start;
            run.depth = depths[twin].data() + start;
            (lit ? k.texturedLit : k.textured)[twin * 5](run);
        }
        ASSERT_EQ(frames[0], frames[1]) << trial;
        ASSERT_EQ(depths[0], depths[1]) << trial;
        CvSrand(static_cast<uint32_t>(1000 + trial));
    }
}

TEST_P(G3DDitherTest, SetupsKeepTheRowParity)
{
    const G3DScreenVertex a{10, 3, 0, 0, kFix, 255 << 16}, b{40, 3, 8, 0, kFix, 255 << 16},
        c{10, 9, 0, 8, kFix, 255 << 16};
    G3DClipRect = G3DRect{0, 5, 480, 272};
    for (int dither : {0, 1}) {
        for (int kind = 0; kind < 4; ++kind) {
            G3DRowParity = 1;
            std::fill_n(G3DZBuffer, 480 * 272, uint16_t(0xFFFF));
            switch (kind) {
            case 0: G3DRaster::DrawTriTextured(&a, &b, &c, material_, dither); break;
            case 1: G3DRaster::DrawTriTexturedLit(&a, &b, &c, material_, dither); break;
            case 2: G3DRaster::DrawTriSprite(&a, &b, &c, &texels_, dither); break;
            case 3: G3DRaster::DrawTriAddEmptyZ(&a, &b, &c, &texels_, dither); break;
            }
            // Rows 5 to 8 were filled: the parity now is that of row 9.
            EXPECT_EQ(G3DRowParity, 1) << kind << " " << dither;
        }
    }
    G3DRowParity = 0;
    const G3DScreenVertex d{10, 9, 0, 0, kFix, 0}, e{40, 9, 8, 0, kFix, 0}, f{10, 16, 0, 8, kFix, 0};
    G3DRaster::DrawTriTextured(&d, &e, &f, material_, 1);
    EXPECT_EQ(G3DRowParity, 0) << "rows 9 to 15";
}

// The additive filler: where the depth is empty it adds the texel with saturation and
// marks the depth 0xFFFE (also for texel 0, which adds nothing), so a second triangle
// over the same pixels adds nothing; drawn depths are left alone.
TEST_P(G3DDitherTest, AdditiveTrianglesAddOnceOntoEmptyDepth)
{
    uint16_t texels[16 * 16];
    for (int i = 0; i < 256; ++i)
        texels[i] = i < 128 ? 0x0841 : 0;  // rows 0 to 7 add, rows 8 to 15 are 0
    const G3DTexels bitmap{texels, 16, 16};
    std::fill(frame_.begin(), frame_.end(), uint16_t(0x8410));
    std::fill_n(G3DZBuffer, 480 * 272, uint16_t(0xFFFF));
    G3DZBuffer[30 * 480 + 12] = 100;
    for (int dither : {0, 1}) {
        const G3DScreenVertex a{10, 30, 0, 0, 0, 0}, b{40, 30, 15, 0, 0, 0}, c{10, 60, 0, 15, 0, 0};
        G3DRaster::DrawTriAddEmptyZ(&a, &b, &c, &bitmap, dither);
    }
    EXPECT_EQ(frame_[30 * 480 + 10], G3DAddPixel(0x8410, 0x0841)) << "added once";
    EXPECT_EQ(G3DZBuffer[30 * 480 + 10], 0xFFFE);
    EXPECT_EQ(frame_[30 * 480 + 12], 0x8410) << "a drawn pixel is left";
    EXPECT_EQ(G3DZBuffer[30 * 480 + 12], 100);
    EXPECT_EQ(frame_[58 * 480 + 10], 0x8410) << "texel 0 adds nothing";
    EXPECT_EQ(G3DZBuffer[58 * 480 + 10], 0xFFFE) << "but marks the depth";
    EXPECT_EQ(frame_[29 * 480 + 10], 0x8410);
    EXPECT_EQ(G3DZBuffer[29 * 480 + 10], 0xFFFF);

    // Each channel saturates on its own.
    for (const auto& [pixel, texel, result] :
         {std::tuple<uint16_t, uint16_t, uint16_t>{0xF000, 0x1000, 0xF800}, {0x07C0, 0x0080, 0x0FE0},
          {0x001E, 0x0003, 0x003F}, {0x4208, 0x2104, 0x630C}}) {
        std::fill(frame_.begin(), frame_.end(), pixel);
        std::fill_n(G3DZBuffer, 480 * 272, uint16_t(0xFFFF));
        std::fill(std::begin(texels), std::end(texels), texel);
        const G3DScreenVertex a{100, 100, 0, 0, 0, 0}, b{120, 100, 15, 0, 0, 0}, c{100, 120, 0, 15, 0, 0};
        G3DRaster::DrawTriAddEmptyZ(&a, &b, &c, &bitmap);
        EXPECT_EQ(frame_[100 * 480 + 101], result) << std::hex << pixel << " + " << texel;
    }
}

}  // namespace
