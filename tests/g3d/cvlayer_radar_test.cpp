// The radar layer: its settings, where a blip lands and in which colour, the target's
// frame, the blips it skips, clipping to the camera's viewport, and a radar sized
// larger than its window.
#include "tests/g3d/g3dscenetest.h"

#include "base/core/cvlayer_window.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_radar.h"
#include "tools/sampledata/hud.h"
#include "tests/support/sampleset.h"

namespace {

using g3dtest::kOne;

// An object that answers the radar with a fixed view position and colour, or no blip.
class Blip : public G3DObject {
public:
    // Each blip answers with a fixed view-space position, and the radar places and colours it from
    // that.
    Blip(G3DVector view, uint16_t colour, bool shown = true) : view_(view), colour_(colour), shown_(shown) {}
    // With shown_ false the position is null, which the radar takes as no blip, and the colour is
    // left unwritten.
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override
    {
        *position = shown_ ? &view_ : nullptr;
        if (shown_)
            *colour = colour_;
    }

private:
    G3DVector view_;
    uint16_t colour_;
    bool shown_;
};

// A scene whose radar frames one of its objects.
class TargetScene : public G3DScene {
public:
    // RadarTarget returns whatever object a test assigns to target, which is null by default.
    TargetScene() : G3DScene(nullptr) {}
    G3DObject* RadarTarget() override { return target; }
    G3DObject* target = nullptr;
};

class CvLayerRadarTest : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        // The settings file is written before any radar is built, because a new radar's fields
        // already hold its values. The values 11 to 15 all differ, so each field's source shows.
        SceneTest::SetUp();
        radar_.xScale = 40;
        radar_.yScale = 30;
        radar_.centreX = 200;
        radar_.centreY = 100;
        radar_.radarCenter = 11;
        radar_.bottomSize = 12;
        radar_.topSize = 13;
        radar_.zSize = 14;
        radar_.radius = 15;
        dmtest::WriteFile(dmtools::kHudSettings, dmtools::HudSettingsText(radar_));
        radarScene_.SetCamera(camera_.get());
    }
    void TearDown() override
    {
        blips_.clear();
        SceneTest::TearDown();
    }

    Blip* AddBlip(G3DVector view, uint16_t colour, bool shown = true)
    {
        // blips_ owns each blip while the scene only links to it, so resetting a case clears both
        // blips_ and the scene's pFirst.
        blips_.push_back(std::make_unique<Blip>(view, colour, shown));
        radarScene_.Add(blips_.back().get());
        return blips_.back().get();
    }
    void PaintRadar()
    {
        // Paint gets no paint data, yet the dots end up in frame_, where the checks read them.
        CVLAYER_RADAR radar(&radarScene_, camera_.get());
        radar.Paint(nullptr);
    }
    // The 2 x 2 dot at (x, y) in the colour.
    void ExpectDot(int x, int y, uint16_t colour) const
    {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(Pixel(x + dx, y + dy), colour) << "(" << x + dx << ", " << y + dy << ")";
    }
    // The 4 x 4 outline around the dot at (x, y) in the colour, its inside the dot's.
    void ExpectFrame(int x, int y, uint16_t colour) const
    {
        // These are the 12 pixels of the ring from (x - 1, y - 1) to (x + 2, y + 2), checked as
        // its top, bottom, left and right edges.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Pixel(x - 1 + i, y - 1), colour) << i;
            EXPECT_EQ(Pixel(x - 1 + i, y + 2), colour) << i;
            EXPECT_EQ(Pixel(x - 1, y - 1 + i), colour) << i;
            EXPECT_EQ(Pixel(x + 2, y - 1 + i), colour) << i;
        }
    }

    dmtools::RadarSettings radar_;
    TargetScene radarScene_;
    std::vector<std::unique_ptr<Blip>> blips_;
};

TEST_F(CvLayerRadarTest, KindFlagsAndSettingsInTheirFields)
{
    CVLAYER_RADAR radar(&radarScene_, camera_.get());
    EXPECT_EQ(radar.nKind, 8);
    EXPECT_EQ(radar.Flags, 8u);
    EXPECT_EQ(radar.Visible, 1u);
    EXPECT_EQ(radar.pScene, &radarScene_);
    EXPECT_EQ(radar.pCamera, camera_.get());
    const int32_t read[] = {radar.RadarCenter, radar.RadarBottomSize, radar.RadarTopSize, radar.RadarZsize,
                            radar.RadarR,      radar.RadarXs,         radar.RadarYs,      radar.xDiff,
                            radar.yDiff};
    const int32_t expected[] = {11, 12, 13, 14, 15, 40, 30, 200, 100};
    for (size_t i = 0; i < std::size(read); ++i)
        EXPECT_EQ(read[i], expected[i]) << i;
    radar.SetViewSize(480, 480);  // the battle screen's size, nothing invalidated
    EXPECT_EQ(radar.SizeY, 480u);
}

TEST_F(CvLayerRadarTest, BlipsLandByDirectionAndDimBehind)
{
    struct Case {
        const char* what;
        G3DVector view;
        uint16_t colour;
        int x, y;
        // This is the colour expected on screen. Behind the camera each channel is halved, so
        // 0xFFFF becomes 0x7BEF and 0xF800 becomes 0x7800; a blip straight behind still lands on
        // the centre.
        uint16_t drawn;
    } const cases[] = {
        {"ahead", {0, 0, 20 * kOne}, 0x07E0, 200, 100, 0x07E0},
        {"right, full brightness", {7 * kOne, 0, 0}, 0xF800, 240, 100, 0xF800},
        {"left", {-3 * kOne, 0, 0}, 0xFFFF, 160, 100, 0xFFFF},
        {"below", {0, 9 * kOne, 0}, 0xFFE0, 200, 130, 0xFFE0},
        {"behind, white", {0, 0, -5 * kOne}, 0xFFFF, 200, 100, 0x7BEF},
        {"behind and up, red", {0, -kOne, -kOne}, 0xF800, 200, 78, 0x7800},
        {"ahead right at 45 degrees", {kOne, 0, kOne}, 0x001F, 228, 100, 0x001F},
    };
    // Only the direction counts: right at 7 units and left at 3 both land a full scale, 40 pixels,
    // from centre 200. Below moves 30 down, and at 45 degrees ahead-right 40 × 0.707 ≈ 28 gives x
    // 228.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        // The owned blips are freed and the list head cleared, so the scene no longer reaches
        // them.
        blips_.clear();
        radarScene_.pFirst = nullptr;
        AddBlip(c.view, c.colour);
        PaintRadar();
        ExpectDot(c.x, c.y, c.drawn);
        // Four lit pixels means exactly one 2 × 2 dot.
        EXPECT_EQ(Lit(), 4u);
    }
}

TEST_F(CvLayerRadarTest, TheTargetIsFramedInWhiteAheadAndGreyBehind)
{
    radarScene_.target = AddBlip({0, 0, -kOne}, 0xFFFF);
    AddBlip({kOne, 0, 0}, 0xF800);
    PaintRadar();
    // The target lies behind, so its dot is dimmed and its ring grey, 0xBDD7. The count 4 + 12 + 4
    // is its dot, its ring and the unframed red dot.
    ExpectDot(200, 100, 0x7BEF);
    ExpectFrame(200, 100, 0xBDD7);
    ExpectDot(240, 100, 0xF800);
    EXPECT_EQ(Lit(), 4u + 12u + 4u) << "only the target is framed";

    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    blips_.clear();
    radarScene_.pFirst = nullptr;
    // A target at view z 0 is not behind, so it gets the white frame.
    radarScene_.target = AddBlip({0, kOne, 0}, 0x07E0);
    PaintRadar();
    ExpectDot(200, 130, 0x07E0);
    ExpectFrame(200, 130, 0xFFFF);
}

TEST_F(CvLayerRadarTest, NoBlipAndTheBackgroundColourAreSkipped)
{
    // A blip in the camera's BackColor is skipped, while 0x0842, one bit away, still draws.
    camera_->BackColor = 0x0841;
    AddBlip({0, 0, kOne}, 0x0841);               // the camera's background colour
    AddBlip({kOne, 0, 0}, 0xFFFF, false);        // no blip
    AddBlip({0, kOne, 0}, 0x0842);               // drawn
    PaintRadar();
    EXPECT_EQ(Lit(), 4u);
    ExpectDot(200, 130, 0x0842);
}

TEST_F(CvLayerRadarTest, AHiddenRadarDrawsNothing)
{
    AddBlip({0, 0, kOne}, 0xFFFF);
    CVLAYER_RADAR radar(&radarScene_, camera_.get());
    radar.Visible = 0;
    radar.Paint(nullptr);
    EXPECT_EQ(Lit(), 0u);
}

TEST_F(CvLayerRadarTest, PixelsOutsideTheViewportAreNotWritten)
{
    // The viewport ends just inside the dot at the centre and the framed target below.
    G3DClipRect = G3DRect{201, 0, 480, 131};
    // Column 201 is the first inside and row 131 the first outside. The centre dot keeps (201,
    // 100) and (201, 101), and the target's dot keeps (201, 130). Of the target's ring, which
    // spans (199, 129) to (202, 132), only (201, 129), (202, 129) and (202, 130) remain, making
    // the six lit pixels.
    AddBlip({0, 0, kOne}, 0xFFFF);
    radarScene_.target = AddBlip({0, kOne, 0}, 0x07E0);
    PaintRadar();
    EXPECT_EQ(Pixel(200, 100), 0);
    EXPECT_EQ(Pixel(201, 100), 0xFFFF);
    EXPECT_EQ(Pixel(201, 101), 0xFFFF);
    EXPECT_EQ(Pixel(200, 101), 0);
    EXPECT_EQ(Pixel(201, 130), 0x07E0);
    EXPECT_EQ(Pixel(201, 131), 0) << "below the viewport";
    EXPECT_EQ(Pixel(202, 129), 0xFFFF) << "the frame's right side";
    EXPECT_EQ(Pixel(199, 129), 0) << "the frame's left side";
    EXPECT_EQ(Pixel(201, 132), 0);
    EXPECT_EQ(Pixel(202, 130), 0xFFFF);
    EXPECT_EQ(Lit(), 2u + 1u + 3u) << "two dot pixels, the target's one, three of its frame's";
}

TEST_F(CvLayerRadarTest, WithoutSettingsEveryBlipLandsInTheCorner)
{
    // With the settings file gone, every blip, ahead or behind, lands at (0, 0).
    std::filesystem::remove(dmtools::kHudSettings);
    AddBlip({0, 0, kOne}, 0xFFFF);
    AddBlip({0, 0, -kOne}, 0xFFFF);
    PaintRadar();
    ExpectDot(0, 0, 0xFFFF);  // the older blip comes later in list order and paints over
    EXPECT_EQ(Lit(), 4u);

    std::fill(frame_.begin(), frame_.end(), uint16_t(0));
    // The new camera's viewport starts 10 pixels in, which leaves (0, 0) outside it; the scene is
    // pointed at the new camera as well.
    camera_ = std::make_unique<G3DCamera>(10, 262, 10, 470, 1365, 1365, 256);
    radarScene_.SetCamera(camera_.get());
    PaintRadar();
    EXPECT_EQ(Lit(), 0u) << "the corner lies outside the viewport";
}

TEST_F(CvLayerRadarTest, ABigRadarInASmallerWindowStaysInsideTheFrame)
{
    radarScene_.target = AddBlip({0, 0, kOne}, 0xFFFF);
    CVWINDOW window;
    window.SetSize(480, 272);
    auto* radar = new CVLAYER_RADAR(&radarScene_, camera_.get());
    window.AddLayer(radar, 30);
    // The view is 480 × 480, taller than the 272-row window, and centred at (478, 270), so the
    // target's dot just fits the frame's last two rows and columns.
    radar->SetViewSize(480, 480);
    radar->xDiff = 478;
    radar->yDiff = 270;
    G3DFrame = frame_.data();
    CVPAINTDATA paint{16, 2, 960, frame_.data(), {}};
    window.InvalidateAll();
    window.Paint(&paint);
    // Of the ring from (477, 269) to (480, 272), only the top row's three pixels and the left
    // column's two lower ones lie in the 480 × 272 frame, hence 4 + 5.
    EXPECT_EQ(Pixel(478, 270), 0xFFFF);
    EXPECT_EQ(Pixel(479, 271), 0xFFFF);
    EXPECT_EQ(Pixel(477, 269), 0xFFFF) << "the frame's corner";
    EXPECT_EQ(Lit(), 4u + 5u) << "the frame's right and bottom fall off the frame";
    window.DeleteLayer(radar);
}

TEST_F(CvLayerRadarTest, TheSampleRadarFitsBothFrames)
{
    for (const auto& layout : {G3DRaster::Game1Layout, G3DRaster::Game2Layout}) {
        UseLayout(layout);
        radarScene_.SetCamera(camera_.get());
        // The 640-row frame uses sample set 2 and the other uses set 1; the radar must then read
        // back exactly the sample's settings.
        ASSERT_TRUE(dmtest::WriteSampleSet(layout.height == 640 ? 2 : 1));
        const dmtools::RadarSettings sample = dmtools::SampleRadar(layout.width, layout.height);
        CVLAYER_RADAR radar(&radarScene_, camera_.get());
        EXPECT_EQ(radar.xDiff, sample.centreX);
        EXPECT_EQ(radar.yDiff, sample.centreY);
        EXPECT_EQ(radar.RadarXs, sample.xScale);
        EXPECT_EQ(radar.RadarR, sample.radius);
        // An empty string from RefuseRadar means the settings are accepted.
        EXPECT_EQ(dmtools::RefuseRadar(sample, layout.width, layout.height), "");
    }
}

TEST_F(CvLayerRadarTest, TheGeneratorRefusesRadarsWhoseEdgesLeaveTheFrame)
{
    struct Case {
        int xScale, yScale, centreX, centreY;
        bool refused;
    } const cases[] = {
        {24, 20, 240, 244, false}, {24, 20, 25, 21, false},  {24, 20, 24, 21, true}, {24, 20, 25, 20, true},
        {24, 20, 453, 249, false}, {24, 20, 454, 249, true}, {24, 20, 453, 250, true}, {-1, 20, 240, 136, true},
    };
    // With scales 24 and 20 on the 480 × 272 frame, the accepted centres run from 25 to 453 across
    // and from 21 to 249 down. The outermost dot's ring reaches one pixel before and two after the
    // dot's corner and must stay in the frame. For example, 453 + 24 + 2 = 479 fits, while 454
    // reaches 480. A negative scale is refused.
    for (const Case& c : cases) {
        dmtools::RadarSettings r;
        r.xScale = c.xScale;
        r.yScale = c.yScale;
        r.centreX = c.centreX;
        r.centreY = c.centreY;
        EXPECT_EQ(!dmtools::RefuseRadar(r, 480, 272).empty(), c.refused) << c.centreX << "," << c.centreY;
    }
}

}  // namespace
