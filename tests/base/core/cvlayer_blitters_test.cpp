// The CVLAYER blitters with real sprites: placement by grab bits and clip for
// every selector in every geometry against a per-pixel model, the flag handling
// (ALPHA_LAYER at 0 and 32, ALPHA_PIXEL without a plane, BLT_DYNAMIC), the
// "Blitter not found" warning, the zoom column patterns, the rotozoom mappings,
// the usage log and BlitSprite's dispatch.
#include "base/core/cvlayer_blitters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/libc/cvvariant.h"
#include "blitreference.h"
#include "spritefixture.h"
#include "tests/support/testsupport.h"

namespace {

using spritetest::FakeSpriteLayer;
using spritetest::MemSprite;
using spritetest::Target;

constexpr int kW = 64, kH = 48;

struct ClipCase {
    const char* name;
    CVBLITCLIP clip;  // origin x, origin y, top, left, right, bottom
};
// The sprites below stand at about (10..40, 8..32) of the target; origin (-3, -2).
const ClipCase kClips[] = {
    {"unclipped", {-3, -2, 0, 0, kW, kH}},
    {"left", {-3, -2, 0, 19, kW, kH}},
    {"top", {-3, -2, 15, 0, kW, kH}},
    {"right", {-3, -2, 0, 0, 25, kH}},
    {"bottom", {-3, -2, 0, 0, kW, 21}},
};

class Blitters : public ::testing::Test {
protected:
    void SetUp() override
    {
        CvSetVariant(CvVariant::Game1);
        CvResetBlitterLog();
    }
    void TearDown() override
    {
        CvResetBlitterLog();
        CvSetVariant(CvVariant::Game1);
    }
    int Warnings() const
    {
        int n = 0;
        for (const auto& box : capture.Boxes())
            if (box.text.find(L"Blitter not found") != std::wstring::npos) ++n;
        return n;
    }
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    FakeSpriteLayer layer;
};

// The expected picture of an upright draw: for each target pixel inside the
// clip and the placed image, the model source pixel and alpha.
template <class Sample>
std::vector<uint16_t> Model(const Target& before, const CVBLITCLIP& clip, int x0, int y0, int w, int h,
                            uint32_t selector, Sample sample)
{
    std::vector<uint16_t> out = before.pixels;
    for (int y = std::max(clip.Top, y0); y < std::min(clip.Bottom, y0 + h); ++y) {
        for (int x = std::max(clip.Left, x0); x < std::min(clip.Right, x0 + w); ++x) {
            uint16_t s, key;
            uint32_t a;
            sample(x, y, s, key, a);
            uint16_t& d = out[size_t(y * kW + x)];
            d = blitref::Apply(selector, s, key, d, a);
        }
    }
    return out;
}

std::vector<uint32_t> Selectors()
{
    size_t n = 0;
    const uint32_t* list = CvBlitSelectors(&n);
    return std::vector<uint32_t>(list, list + n);
}

std::string Label(const char* what, uint32_t flags, const char* clip)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s flags 0x%08x clip %s", what, flags, clip);
    return text;
}

TEST_F(Blitters, NormalPlacesEverySelectorByGrabAndClip)
{
    for (uint32_t selector : Selectors()) {
        for (uint32_t grab : {0u, GRAB_CENTER, GRAB_RIGHT | GRAB_BOTTOM}) {
            for (const ClipCase& cc : kClips) {
                MemSprite ms(21, 34, 17, true, selector + grab);
                CVSPRITE& spr = *ms.sprite;
                spr.SetPhase(1);
                spr.Flags = selector | grab;
                spr.Alpha = 19;
                spr.PosX = grab == GRAB_RIGHT + GRAB_BOTTOM ? 30 : (grab ? 20 : 9);
                spr.PosY = grab == GRAB_RIGHT + GRAB_BOTTOM ? 25 : (grab ? 16 : 7);
                int x0 = spr.PosX - cc.clip.OriginX, y0 = spr.PosY - cc.clip.OriginY;
                CvBlitGrab(spr.Flags, spr.SizeX, spr.SizeY, x0, y0);
                Target t(kW, kH, selector);
                const auto expected = Model(t, cc.clip, x0, y0, spr.SizeX, spr.SizeY, selector,
                                            [&](int x, int y, uint16_t& s, uint16_t& k, uint32_t& a) {
                                                s = k = ms.Px(x - x0, y - y0);
                                                a = blitref::ResolveAlpha(selector, 19, ms.Al(x - x0, y - y0));
                                            });
                CVBLITCLIP clip = cc.clip;
                layer.BlitNormal(&t.paint, &spr, &clip);
                ASSERT_EQ(t.pixels, expected) << Label("normal", spr.Flags, cc.name);
                ASSERT_EQ(spr.Flags, selector | grab);
            }
        }
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(Blitters, ZoomedAndHighQualityPlaceEverySelectorByGrabAndClip)
{
    for (uint32_t selector : Selectors()) {
        for (uint32_t zoom : {600u, 1024u, 1900u}) {
            for (const ClipCase& cc : kClips) {
                MemSprite ms(13, 24, 12, true, selector * 3 + zoom);
                CVSPRITE& spr = *ms.sprite;
                spr.SetPhase(1);
                spr.Flags = selector | GRAB_CENTER;
                spr.Alpha = 40;  // above opaque: draws as 32
                spr.Zoom = zoom;
                spr.PosX = 20;
                spr.PosY = 16;
                const int w = CvZoomedSize(spr.SizeX, zoom), h = CvZoomedSize(spr.SizeY, zoom);
                int x0 = spr.PosX - cc.clip.OriginX, y0 = spr.PosY - cc.clip.OriginY;
                CvBlitGrab(spr.Flags, w, h, x0, y0);
                const uint32_t step = 0x100000u / zoom;
                const int left = std::max(cc.clip.Left, x0);
                {
                    Target t(kW, kH, selector + 1);
                    const auto expected = Model(t, cc.clip, x0, y0, w, h, selector,
                                                [&](int x, int y, uint16_t& s, uint16_t& k, uint32_t& a) {
                                                    const int c = int(uint32_t(left - x0) * step / 1024 +
                                                                      uint32_t(x - left) * step / 1024);
                                                    const int r = int(uint32_t(y - y0) * step / 1024);
                                                    s = k = ms.Px(c, r);
                                                    a = blitref::ResolveAlpha(selector, 32, ms.Al(c, r));
                                                });
                    CVBLITCLIP clip = cc.clip;
                    spr.Flags |= RZ_ZOOMED;
                    layer.BlitZoomed(&t.paint, &spr, &clip);
                    ASSERT_EQ(t.pixels, expected) << Label("zoomed", spr.Flags, cc.name) << " zoom " << zoom;
                }
                if (zoom == 1024) {
                    // At 1.0 all four samples are one pixel: the zoomed picture.
                    Target a(kW, kH, 5), b(kW, kH, 5);
                    CVBLITCLIP clip = cc.clip;
                    layer.BlitZoomed(&a.paint, &spr, &clip);
                    layer.BlitZoomedHQ(&b.paint, &spr, &clip);
                    ASSERT_EQ(a.pixels, b.pixels) << Label("hq", spr.Flags, cc.name);
                }
            }
        }
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(Blitters, RotoZoomDrawsEverySelectorAboutTheCentre)
{
    struct Turn {
        int32_t angle;
        uint32_t zoom;
    } turns[] = {{0, 1024}, {0x5A0000, 1024}, {30 << 16, 1500}, {-(135 << 16), 700}, {7 << 16, 2048}};
    for (uint32_t selector : Selectors()) {
        for (const Turn& turn : turns) {
            for (const ClipCase& cc : kClips) {
                MemSprite ms(15, 22, 11, true, selector + uint32_t(turn.angle));
                CVSPRITE& spr = *ms.sprite;
                spr.SetPhase(1);
                spr.Flags = selector | RZ_ROTOZOOMED | GRAB_RIGHT;  // grab bits play no part
                spr.Alpha = 9;
                spr.Zoom = turn.zoom;
                spr.Rotation = turn.angle;
                spr.PosX = 20;
                spr.PosY = 17;
                CVROTOZOOM g;
                ASSERT_TRUE(CvRotoZoomGeometry(spr.SizeX, spr.SizeY, spr.Zoom, spr.Rotation, &g));
                const int cx = spr.PosX - cc.clip.OriginX, cy = spr.PosY - cc.clip.OriginY;
                const int hw = spr.SizeX / 2, hh = spr.SizeY / 2;
                Target t(kW, kH, selector + 2);
                std::vector<uint16_t> expected = t.pixels;
                for (int y = std::max(cc.clip.Top, cy + g.MinY); y < std::min(cc.clip.Bottom, cy + g.MaxY); ++y) {
                    for (int x = std::max(cc.clip.Left, cx + g.MinX); x < std::min(cc.clip.Right, cx + g.MaxX); ++x) {
                        const int u = ((x - cx) * g.Ux + (y - cy) * g.Uy) / 65536;
                        const int v = ((x - cx) * g.Vx + (y - cy) * g.Vy) / 65536;
                        if (!(-hw < u && u < hw && -hh < v && v < hh)) continue;
                        const uint16_t s = ms.Px(hw + u, hh + v);
                        uint16_t& d = expected[size_t(y * kW + x)];
                        d = blitref::Apply(selector, s, s, d, blitref::ResolveAlpha(selector, 9, ms.Al(hw + u, hh + v)));
                    }
                }
                CVBLITCLIP clip = cc.clip;
                layer.BlitRotoZoomed(&t.paint, &spr, &clip);
                ASSERT_EQ(t.pixels, expected) << Label("rotozoom", spr.Flags, cc.name) << " angle " << turn.angle;
            }
        }
    }
    EXPECT_EQ(Warnings(), 0);
}

// Selectors without a loop draw nothing and warn, in every geometry, at every draw.
TEST_F(Blitters, MissingSelectorsWarnBlitterNotFound)
{
    using Blit = void (CVLAYER::*)(CVPAINTDATA*, CVSPRITE*, CVBLITCLIP*);
    const Blit blits[] = {&CVLAYER::BlitNormal, &CVLAYER::BlitZoomed, &CVLAYER::BlitZoomedHQ, &CVLAYER::BlitRotoZoomed};
    const uint32_t missing[] = {0x1012, 0x1013, 0x2012, 0x2013, ALPHA_SEMI | ALPHA_LAYER, BLT_LIGHTEN | BLT_DARKEN,
                                FLIP_HORIZONTAL, FLIP_VERTICAL | TRANS_COLOR, ROTATE_90, 0x40, 0x8000, 0x800000};
    int expected = 0;
    for (Blit blit : blits) {
        for (uint32_t flags : missing) {
            MemSprite ms(8, 8, 0, true);
            ms.sprite->Flags = flags;
            ms.sprite->Alpha = 20;  // (at 32 the normal blitter drops ALPHA_LAYER before choosing)
            ms.sprite->Zoom = 1500;
            ms.sprite->PosX = ms.sprite->PosY = 10;
            Target t(kW, kH);
            const auto before = t.pixels;
            CVBLITCLIP clip = kClips[0].clip;
            const int warned = Warnings();
            (layer.*blit)(&t.paint, ms.sprite.get(), &clip);
            (layer.*blit)(&t.paint, ms.sprite.get(), &clip);
            expected += 2;
            EXPECT_EQ(Warnings(), warned + 2) << std::hex << flags;
            EXPECT_EQ(t.pixels, before) << std::hex << flags;
            EXPECT_EQ(ms.sprite->Flags, flags);
        }
    }
    // BLT_DYNAMIC has a loop only through the normal blitter's resolution.
    MemSprite ms(8, 8);
    ms.sprite->Flags = BLT_DYNAMIC;
    Target t(kW, kH);
    CVBLITCLIP clip = kClips[0].clip;
    layer.BlitZoomed(&t.paint, ms.sprite.get(), &clip);
    layer.BlitRotoZoomed(&t.paint, ms.sprite.get(), &clip);
    expected += 2;
    EXPECT_EQ(Warnings(), expected);
    EXPECT_NE(dmtest::ReadFile("corvane_warning.txt").find("Blitter not found"), std::string::npos);
}

TEST_F(Blitters, AlphaLayerAtZeroAndOpaque)
{
    MemSprite ms(6, 5, 0, false, 3);
    CVSPRITE& spr = *ms.sprite;
    spr.Flags = ALPHA_LAYER;
    spr.Alpha = 0;
    Target t(kW, kH);
    const auto before = t.pixels;
    CVBLITCLIP clip = kClips[0].clip;
    layer.BlitNormal(&t.paint, &spr, &clip);  // nothing written, nothing logged
    EXPECT_EQ(t.pixels, before);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), "");
    spr.Flags |= RZ_ZOOMED;
    layer.BlitZoomed(&t.paint, &spr, &clip);  // every pixel as it was, but logged
    EXPECT_EQ(t.pixels, before);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat").size(), 8u);

    // Opaque (and above): a copy, and the flags keep ALPHA_LAYER.
    for (uint8_t alpha : {uint8_t(32), uint8_t(48)}) {
        spr.Flags = ALPHA_LAYER;
        spr.Alpha = alpha;
        layer.BlitNormal(&t.paint, &spr, &clip);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 6; ++c)
                if (ms.Px(c, r) != 0xF81F) {
                    EXPECT_EQ(t.At(3 + c, 2 + r), ms.Px(c, r));
                }
        EXPECT_EQ(spr.Flags, ALPHA_LAYER);
    }
}

TEST_F(Blitters, AlphaPixelWithoutPlaneIsDroppedForGood)
{
    using Blit = void (CVLAYER::*)(CVPAINTDATA*, CVSPRITE*, CVBLITCLIP*);
    for (Blit blit : {&CVLAYER::BlitNormal, &CVLAYER::BlitZoomed, &CVLAYER::BlitZoomedHQ, &CVLAYER::BlitRotoZoomed}) {
        MemSprite ms(6, 6, 0, false, 4, true);
        ms.sprite->Flags = ALPHA_PIXEL;
        ms.sprite->PosX = ms.sprite->PosY = 10;
        Target plain(kW, kH), drawn(kW, kH);
        CVBLITCLIP clip = kClips[0].clip;
        (layer.*blit)(&drawn.paint, ms.sprite.get(), &clip);
        EXPECT_EQ(ms.sprite->Flags, 0u);
        (layer.*blit)(&plain.paint, ms.sprite.get(), &clip);
        EXPECT_EQ(drawn.pixels, plain.pixels);
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(Blitters, DynamicBlendFollowsTheBackground)
{
    // Grey levels whose measure is 127 and 128: (r + g + b) / 3 with r, b = 8 * n, g = 4 * m.
    struct Case {
        uint16_t background;
        uint32_t measure;
        bool darkens;
    } cases[] = {
        {uint16_t((15 << 11) | (33 << 5) | 15), (120 + 132 + 120) / 3, false},  // 124: lighten
        {uint16_t((16 << 11) | (31 << 5) | 15), (128 + 124 + 120) / 3, false},  // 124
        {uint16_t((16 << 11) | (31 << 5) | 16), (128 + 124 + 128) / 3, false},  // 126
        {uint16_t((16 << 11) | (32 << 5) | 16), (128 + 128 + 128) / 3, true},   // 128: darken
        {uint16_t((15 << 11) | (34 << 5) | 16), (120 + 136 + 128) / 3, true},   // 128
    };
    for (const Case& c : cases) {
        Target t(kW, kH);
        t.Fill(c.background);
        ASSERT_EQ(CvMeasureBrightness(t.pixels.data(), t.paint.Stride, 0, 0, 4, 4), c.measure);
        MemSprite ms(4, 4, 0, false, 8, true);
        ms.sprite->Flags = BLT_DYNAMIC;
        CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
        layer.BlitNormal(&t.paint, ms.sprite.get(), &clip);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_EQ(t.At(col, r), c.darkens ? blitref::Darken(c.background, ms.Px(col, r))
                                                  : blitref::Lighten(c.background, ms.Px(col, r)));
        EXPECT_EQ(ms.sprite->Flags, BLT_DYNAMIC);
    }
    // A measured average of exactly 127 (pixels of 380 and 384) lightens.
    {
        Target t(kW, kH);
        const uint16_t p380 = uint16_t((16 << 11) | (31 << 5) | 16), p384 = uint16_t((16 << 11) | (32 << 5) | 16);
        t.At(0, 0) = p380;
        t.At(1, 0) = p384;
        ASSERT_EQ(CvMeasureBrightness(t.pixels.data(), t.paint.Stride, 0, 0, 2, 1), 127u);
        MemSprite ms(2, 1, 0, false, 8, true);
        ms.sprite->Flags = BLT_DYNAMIC;
        CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
        layer.BlitNormal(&t.paint, ms.sprite.get(), &clip);
        EXPECT_EQ(t.At(0, 0), blitref::Lighten(p380, ms.Px(0, 0)));
        EXPECT_EQ(t.At(1, 0), blitref::Lighten(p384, ms.Px(1, 0)));
    }
    // Dynamic with lighten over a bright background gives lighten and darken: nothing drawn.
    Target t(kW, kH);
    t.Fill(0xFFFF);
    MemSprite ms(4, 4, 0, false, 8, true);
    ms.sprite->Flags = BLT_DYNAMIC | BLT_LIGHTEN;
    CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
    layer.BlitNormal(&t.paint, ms.sprite.get(), &clip);
    EXPECT_EQ(t.At(0, 0), 0xFFFF);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(ms.sprite->Flags, BLT_DYNAMIC | BLT_LIGHTEN);
}

// Which phase column feeds each drawn column, read back from a phase whose
// pixels are their own column numbers.
std::vector<int> DrawnColumns(CVLAYER& layer, uint32_t zoom, int clipLeft, bool hq)
{
    MemSprite ms(3, 1, 0, false);
    for (int c = 0; c < 3; ++c) ms.bmp->pPixels[c] = uint16_t(0x100 + c);
    ms.sprite->Flags = hq ? RZ_HQZOOMED : RZ_ZOOMED;
    ms.sprite->Zoom = zoom;
    Target t(kW, 4);
    t.Fill(0);
    CVBLITCLIP clip{0, 0, 0, clipLeft, kW, 4};
    if (hq) layer.BlitZoomedHQ(&t.paint, ms.sprite.get(), &clip);
    else layer.BlitZoomed(&t.paint, ms.sprite.get(), &clip);
    std::vector<int> columns;
    for (int x = 0; x < kW; ++x)
        if (t.At(x, 0)) columns.push_back(t.At(x, 0) - 0x100);
    return columns;
}

TEST_F(Blitters, ZoomColumnPatterns)
{
    EXPECT_EQ(DrawnColumns(layer, 512, 0, false), (std::vector<int>{0, 2}));
    EXPECT_EQ(DrawnColumns(layer, 2048, 0, false), (std::vector<int>{0, 0, 1, 1, 2, 2}));
    // The first three columns cut off: the stepping restarts at the first visible one.
    EXPECT_EQ(DrawnColumns(layer, 2048, 3, false), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(DrawnColumns(layer, 0, 0, false), (std::vector<int>{}));
    EXPECT_EQ(DrawnColumns(layer, 0, 0, true), (std::vector<int>{}));
    EXPECT_EQ(DrawnColumns(layer, 0xFFFFFC00u, 0, false), (std::vector<int>{}));  // a negative zoom
}

TEST_F(Blitters, HighQualityZoomAveragesTwoByTwo)
{
    MemSprite ms(4, 4, 0, false, 1, true);
    const uint16_t v[4][4] = {{0x0841, 0x1082, 0x1234, 0xF81F},
                              {0x18C3, 0x2104, 0x0000, 0x0000},
                              {0xFFFF, 0xFFFF, 0x0001, 0x0002},
                              {0xFFFF, 0xFFFF, 0x0003, 0x0004}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) ms.bmp->pPixels[r * 4 + c] = v[r][c];
    ms.sprite->Flags = RZ_HQZOOMED;
    ms.sprite->Zoom = 512;
    Target t(kW, kH);
    CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
    layer.BlitZoomedHQ(&t.paint, ms.sprite.get(), &clip);
    // 0x0841, 0x1082, 0x18C3, 0x2104: red 10 / 4, green 20 / 4, blue (10 + 2) / 4.
    EXPECT_EQ(t.At(0, 0), uint16_t((2 << 11) | (5 << 5) | 3));
    EXPECT_EQ(t.At(1, 0), 0x1234);  // next to the key: the single nearest sample
    EXPECT_EQ(t.At(0, 1), 0xFFFF);
    EXPECT_EQ(t.At(1, 1), uint16_t((10 + 2) / 4));
}

TEST_F(Blitters, HighQualitySamplesStayInsideThePhase)
{
    // A 3 x 3 phase over a second phase of other pixels: at zoom 700 the right and
    // bottom samples would fall beyond the phase; they take its last column and row.
    MemSprite ms(3, 6, 3, false, 1, true);
    for (int i = 0; i < 9; ++i) ms.bmp->pPixels[i] = 0x0821;
    for (int i = 9; i < 18; ++i) ms.bmp->pPixels[i] = 0xFFFF;
    ms.sprite->Flags = RZ_HQZOOMED;
    ms.sprite->Zoom = 300;
    Target t(kW, kH);
    t.Fill(0);
    CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
    layer.BlitZoomedHQ(&t.paint, ms.sprite.get(), &clip);
    EXPECT_EQ(t.At(0, 0), 0x0821);
}

TEST_F(Blitters, RotoZoomMappings)
{
    // 0 degrees, zoom 1.0, a 4 x 4 phase centred at (20, 20): the 3 x 3 pixels
    // 19..21 are drawn from phase columns and rows 1..3; the box begins at 18.
    MemSprite ms(4, 4, 0, false, 1, true);
    for (int i = 0; i < 16; ++i) ms.bmp->pPixels[i] = uint16_t(0x100 + i);
    ms.sprite->Flags = RZ_ROTOZOOMED;
    ms.sprite->PosX = ms.sprite->PosY = 20;
    Target t(kW, kH);
    t.Fill(0);
    CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
    layer.BlitRotoZoomed(&t.paint, ms.sprite.get(), &clip);
    for (int y = 16; y < 24; ++y) {
        for (int x = 16; x < 24; ++x) {
            const bool inside = x >= 19 && x <= 21 && y >= 19 && y <= 21;
            EXPECT_EQ(t.At(x, y), inside ? 0x100 + (y - 18) * 4 + (x - 18) : 0) << x << "," << y;
        }
    }
    // 90 degrees on a 5 x 5 phase: right of the centre shows the pixel below it,
    // above the centre the pixel right of it.
    MemSprite big(5, 5, 0, false, 1, true);
    for (int i = 0; i < 25; ++i) big.bmp->pPixels[i] = uint16_t(0x100 + i);
    big.sprite->Flags = RZ_ROTOZOOMED;
    big.sprite->Rotation = 0x5A0000;
    big.sprite->PosX = big.sprite->PosY = 20;
    t.Fill(0);
    layer.BlitRotoZoomed(&t.paint, big.sprite.get(), &clip);
    EXPECT_EQ(t.At(20, 20), 0x100 + 2 * 5 + 2);
    EXPECT_EQ(t.At(21, 20), 0x100 + 3 * 5 + 2);
    EXPECT_EQ(t.At(20, 19), 0x100 + 2 * 5 + 3);
    // Zoom 2.0: the centre column three pixels wide, the others two.
    big.sprite->Rotation = 0;
    big.sprite->Zoom = 2048;
    t.Fill(0);
    layer.BlitRotoZoomed(&t.paint, big.sprite.get(), &clip);
    std::vector<int> row;
    for (int x = 0; x < kW; ++x)
        if (t.At(x, 20)) row.push_back(t.At(x, 20) - 0x100 - 10);
    EXPECT_EQ(row, (std::vector<int>{1, 1, 2, 2, 2, 3, 3}));
    // Zoom 0 draws nothing.
    big.sprite->Zoom = 0;
    t.Fill(0);
    layer.BlitRotoZoomed(&t.paint, big.sprite.get(), &clip);
    EXPECT_EQ(t.pixels, std::vector<uint16_t>(t.pixels.size(), 0));
}

TEST_F(Blitters, UsageLogOfTheFirstGame)
{
    MemSprite ms(6, 6);
    ms.sprite->Flags = GRAB_CENTER | RZ_ZOOMED | TRANS_COLOR | ALPHA_LAYER;
    ms.sprite->Zoom = 1500;
    ms.sprite->PosX = ms.sprite->PosY = 20;
    Target t(kW, kH);
    CVBLITCLIP clip = kClips[0].clip;
    layer.BlitZoomed(&t.paint, ms.sprite.get(), &clip);
    // The full flags without the grab bits (0x111), then the selector (0x11).
    const std::string expected("\x11\x01\x00\x00\x11\x00\x00\x00", 8);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), expected);
    layer.BlitZoomed(&t.paint, ms.sprite.get(), &clip);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), expected);
    // Outside the clip: nothing logged.
    ms.sprite->Flags = TRANS_COLOR;
    ms.sprite->PosX = 500;
    layer.BlitNormal(&t.paint, ms.sprite.get(), &clip);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), expected);
    // The second game logs nothing.
    CvSetVariant(CvVariant::Game2);
    ms.sprite->PosX = 20;
    layer.BlitNormal(&t.paint, ms.sprite.get(), &clip);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), expected);
}

// The log keeps each draw's words without ALPHA_AUTO: the full flags and the
// selector of this draw are one value.
TEST_F(Blitters, UsageLogLeavesOutAlphaAuto)
{
    MemSprite ms(6, 6, 0, true);
    ms.sprite->Flags = ALPHA_AUTO | ALPHA_SEMI | ALPHA_PIXEL;
    ms.sprite->PosX = ms.sprite->PosY = 20;
    Target t(kW, kH);
    CVBLITCLIP clip = kClips[0].clip;
    layer.BlitNormal(&t.paint, ms.sprite.get(), &clip);
    EXPECT_EQ(dmtest::ReadFile("blitters.dat"), std::string("\x06\x00\x00\x00", 4));
}

// The run-length blitter as registered by the module above: records its calls.
std::vector<CVSPRITE*>& RleCalls()
{
    static std::vector<CVSPRITE*> calls;
    return calls;
}

TEST_F(Blitters, BlitSpriteDispatchesByTheRotateZoomBits)
{
    CvSetRleBlitter([](CVPAINTDATA*, CVSPRITE* sprite, CVBLITCLIP*) { RleCalls().push_back(sprite); });
    RleCalls().clear();
    layer.PosX = 5;
    layer.PosY = 4;
    layer.SizeX = 20;
    layer.SizeY = 10;
    layer.ShiftX = 2;
    layer.ShiftY = 1;

    // Without a clip: the layer's rectangle within the paint clip, origin shift - position.
    MemSprite ms(30, 30, 0, false, 1, true);
    ms.sprite->PosX = 2;
    ms.sprite->PosY = 1;
    Target t(kW, kH);
    t.Fill(0);
    layer.BlitSprite(&t.paint, ms.sprite.get(), nullptr);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= 5 && x < 25 && y >= 4 && y < 14;
            ASSERT_EQ(t.At(x, y), inside ? ms.Px(x - 5, y - 4) : 0) << x << "," << y;
        }

    // RZ_HQZOOMED is not served by BlitSprite.
    ms.sprite->Flags = RZ_HQZOOMED;
    ms.sprite->Zoom = 512;
    t.Fill(0);
    layer.BlitSprite(&t.paint, ms.sprite.get(), nullptr);
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(t.At(5, 4), 0);

    // A run-length sprite loses its rotate-zoom bits and goes to the RLE blitter.
    ms.bmp->Flags |= GFX_RLE;
    ms.sprite->Flags = RZ_ZOOMED | TRANS_COLOR;
    layer.BlitSprite(&t.paint, ms.sprite.get(), nullptr);
    EXPECT_EQ(ms.sprite->Flags, TRANS_COLOR);
    ASSERT_EQ(RleCalls().size(), 1u);
    EXPECT_EQ(RleCalls()[0], ms.sprite.get());
    // Handed to a scaling blitter anyway (the layer does so by the sprite's bits),
    // run-length pixels go to the RLE blitter too, unscaled.
    CVBLITCLIP clip{0, 0, 0, 0, kW, kH};
    ms.sprite->Flags = RZ_ZOOMED;
    layer.BlitZoomed(&t.paint, ms.sprite.get(), &clip);
    layer.BlitZoomedHQ(&t.paint, ms.sprite.get(), &clip);
    layer.BlitRotoZoomed(&t.paint, ms.sprite.get(), &clip);
    EXPECT_EQ(RleCalls().size(), 4u);
    ms.bmp->Flags &= ~GFX_RLE;
    CvSetRleBlitter(nullptr);
}

TEST_F(Blitters, NullArgumentsAreFatal)
{
    MemSprite ms(4, 4);
    Target t(kW, kH);
    CVBLITCLIP clip = kClips[0].clip;
    DM_EXPECT_FATAL(layer.BlitNormal(nullptr, ms.sprite.get(), &clip), 1);
    DM_EXPECT_FATAL(layer.BlitZoomed(&t.paint, nullptr, &clip), 1);
    DM_EXPECT_FATAL(layer.BlitRotoZoomed(&t.paint, nullptr, &clip), 1);
    DM_EXPECT_FATAL(layer.BlitSprite(&t.paint, nullptr, nullptr), 1);
}

}  // namespace
