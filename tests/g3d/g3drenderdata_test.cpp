// The render demo's sample data: the sky picture and the overlay load as the engine
// draws them, the spark model loads, and the generator refuses pictures the sprite
// filler cannot address and overlays of another width.
#include "tests/g3d/g3dscenetest.h"

#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dbgstars.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/render.h"
#include "tests/support/sampleset.h"

namespace {

using dmtools::BmpImage;

// Adds nothing to SceneTest, whose setup gives each test the file system, both stocks and a camera
// over the Game1 frame.
class G3DRenderDataTest : public g3dtest::SceneTest {};

TEST_F(G3DRenderDataTest, DemoFilesLoadInBothFrames)
{
    // Runs once per layout; UseLayout reallocates frame_ and the z-buffer for it, so Pixel reads
    // rows of that layout's width.
    for (const auto& layout : {G3DRaster::Game1Layout, G3DRaster::Game2Layout}) {
        UseLayout(layout);
        // The set is picked by frame height: a layout 640 tall writes game 2's set, any other
        // writes game 1's.
        ASSERT_TRUE(dmtest::WriteSampleSet(layout.height == 640 ? 2 : 1));
        // A non-negative index means the spark model was found and loaded.
        EXPECT_GE(G3DModelGet(dmtools::kSparkModel), 0);
        G3DBGStars sky(G3DBG_PICTURES);
        // The sky picture goes into the first sprite slot, whose bitmap must be 128 wide.
        sky.AddSprite(dmtools::kSkyPicture, 1024, 1024, 200, 100);
        ASSERT_NE(sky.Sprites[0]->pBase, nullptr);
        EXPECT_EQ(sky.Sprites[0]->pBase->pBmp->Width, 128);
        const std::string name = dmtools::kCockpitOverlay;
        // Widens one char to one wchar_t each, which keeps the name only while it is plain ASCII;
        // the layer takes a wide path.
        const std::wstring wide(name.begin(), name.end());
        CVLAYER_QBITMAP overlay(wide.c_str(), 0, 0);
        ASSERT_FALSE(overlay.Runs.empty());
        EXPECT_EQ(overlay.SizeY, static_cast<uint32_t>(layout.height));
        // The stride is in bytes, two per 16-bit pixel: a 480-wide frame gives 960.
        CVPAINTDATA paint{16, 2, layout.width * 2, frame_.data(), {}};
        overlay.Paint(&paint);
        // Lamp and frame positions come from the same layout function the generator uses, so the
        // checks follow the overlay at either frame size.
        const dmtools::CockpitLayout c = dmtools::CockpitLayoutFor(layout.width, layout.height);
        EXPECT_EQ(Pixel(c.lampX, c.lampY), dmtools::Rgb565(dmtools::kCockpitLamp));
        EXPECT_EQ(Pixel(c.frameX, c.frameY), dmtools::Rgb565(dmtools::kCockpitFrame));
        EXPECT_EQ(Pixel(layout.width / 2, layout.height / 3), 0);  // the key area shows the view
        // Empties the registry so the next layout's pass loads the spark model again from the set
        // it has just written.
        G3DModelClear();
    }
}

// Needs no fixture: the refusal checks work on images held in memory.
TEST(RenderSampleData, RefusesWhatTheEngineWouldMishandle)
{
    BmpImage picture = dmtools::SkyPicture();
    // An empty string means accepted; a refusal answers its reason as text.
    EXPECT_EQ(dmtools::RefuseSkyPicture(picture), "");
    struct Case {
        int width, height;
        const char* reason;
    };
    // Each case breaks one rule: 96 and 48 are not powers of two, while 8 and 512 are powers of
    // two but lie outside 16 to 256.
    for (const Case& c : {Case{96, 64, "powers of two"}, Case{64, 48, "powers of two"}, Case{8, 8, "16 to 256"},
                          Case{512, 16, "16 to 256"}}) {
        // Only the sides change and the sample pixels stay, so any refusal must come from the size
        // alone.
        picture.width = c.width;
        picture.height = c.height;
        EXPECT_NE(dmtools::RefuseSkyPicture(picture).find(c.reason), std::string::npos) << c.width << "x" << c.height;
    }
    const BmpImage overlay = dmtools::CockpitOverlay(480, 272);
    EXPECT_EQ(dmtools::RefuseOverlay(overlay, 480), "");
    // An overlay must have the frame's width; 320 against 480 is refused, and the reason names the
    // frame's width.
    EXPECT_NE(dmtools::RefuseOverlay(dmtools::CockpitOverlay(320, 272), 480).find("not the frame's 480"),
              std::string::npos);
    // The data for a 480 by 640 frame holds exactly one entry under the overlay's name.
    EXPECT_EQ(dmtools::RenderData(480, 640).count(dmtools::kCockpitOverlay), 1u);
}

}  // namespace
