// The billboard under the second game's rows and rules: its size on screen from the
// second game's projection (nothing at view z 512, the whole size at 513), its centre's
// depth test down to the paint target's clip bottom (held to the frame), and its blit
// clip reaching down to the 3D view layer's height (the whole frame after a death,
// never past it). A billboard made under the first game's rules keeps the renderer's
// clip rectangle and its own clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/libc/cvvariant.h"
#include "base/sprites/cvsprite.h"
#include "g3d/cvlayer_3d.h"
#include "game2/zvobject2rules.h"
#include "objects/zvbitmap.h"
#include "objects/zvworld.h"
#include "tests/g3d/g3dscenetest.h"
#include "tests/objects/zveffecthostdouble.h"
#include "tools/sampledata/effects.h"

namespace {

using g3dtest::kOne;

// A layer of the 3D kind (or another) of a given height that paints nothing.
class ViewLayer : public CVLAYER {
public:
    ViewLayer(int32_t kind, uint32_t height)
    {
        nKind = kind;
        SizeX = 480;
        SizeY = height;
    }
    void Paint(CVPAINTDATA*) override {}
};

class Billboard2Test : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        saved_ = CvGetVariant();
        CvSetVariant(CvVariant::Game2);
        UseLayout(G3DRaster::Game2Layout);  // a 480 x 640 frame, the camera over all of it
        ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::EffectData()));
        host_.SetCamera(camera_.get());
        paint_ = CVPAINTDATA{16, 2, G3DFrameWidth * 2, frame_.data(), {0, 0, 480, 640}};
        host_.pPaintData = &paint_;
    }
    void TearDown() override
    {
        CvSetVariant(saved_);
        SceneTest::TearDown();
    }

    // A billboard of the explosion sprite (32 pixels wide), made under the world's rules.
    static std::unique_ptr<ZVBitmap> At(ZVWorld& world, int64_t y, int64_t z, int32_t size, const G3DCamera* camera)
    {
        ZVWorld::Scope scope(world);
        auto sprite = std::make_unique<CVSPRITE>();
        EXPECT_EQ(sprite->LoadA(dmtools::kExplosionSprite, 1, 0), 1);
        const G3DPosition p(0, y, z);
        return std::make_unique<ZVBitmap>(std::move(sprite), &p, nullptr, nullptr, size, 2048, camera, nullptr,
                                          nullptr);
    }
    void Draw(ZVWorld& world, ZVBitmap& b, const G3DCamera* camera)
    {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ZVWorld::Scope scope(world);
        b.Draw(&host_, const_cast<G3DCamera*>(camera));
    }
    // Lit pixels in rows from..to - 1.
    size_t LitRows(int from, int to) const
    {
        size_t n = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < 480; ++x)
                n += Pixel(x, y) != 0;
        return n;
    }

    CvVariant saved_ = CvVariant::Game1;
    std::unique_ptr<ZVWorld> second_ = game2::MakeWorld2();
    ZVWorld first_{nullptr};
    dmtest::EffectHostDouble host_;
    CVPAINTDATA paint_{};
};

TEST_F(Billboard2Test, TheSizeOnScreenComesFromTheSecondGamesProjection)
{
    // The second game's scale to the screen: size / (view z >> 9) beyond view z 512.
    EXPECT_EQ(camera_->ScreenOffsetX(G3DVector(20 * kOne, 0, 512)), 0);
    EXPECT_EQ(camera_->ScreenOffsetX(G3DVector(20 * kOne, 0, 513)), 20 * kOne);
    EXPECT_EQ(camera_->ScreenOffsetX(G3DVector(20 * kOne, 0, 1024)), 10 * kOne);

    // 32.0 at depth 512.0 is 32 pixels: the 32-pixel sprite at zoom 1.0 (the first
    // game's projection would halve it).
    auto b = At(*second_, 0, 512 * int64_t(kOne), 32 * kOne, camera_.get());
    Draw(*second_, *b, camera_.get());
    EXPECT_EQ(b->Sprite->Zoom, 1024u);
    EXPECT_EQ(b->Sprite->PosY, 320);
    EXPECT_GT(Lit(), 0u);
}

TEST_F(Billboard2Test, TheCentresDepthTestReachesThePaintTargetsClipBottom)
{
    // The centre (row 320) lies behind the z-buffer everywhere.
    struct Case {
        bool secondGame;
        long paintBottom;
        bool drawn;
    } cases[] = {
        {true, 640, false},  {true, 321, false}, {true, 320, true},  // below the paint clip: not tested
        {false, 320, false},                                          // the renderer's clip rectangle (640)
    };
    for (const Case& c : cases) {
        ZVWorld& world = c.secondGame ? *second_ : first_;
        auto b = At(world, 0, 256 * int64_t(kOne), 32 * kOne, camera_.get());
        std::fill_n(G3DZBuffer, frame_.size(), uint16_t(0));
        paint_.Clip.bottom = c.paintBottom;
        Draw(world, *b, camera_.get());
        EXPECT_EQ(Lit() > 0, c.drawn) << c.secondGame << " " << c.paintBottom;
    }

    // A paint clip past the frame is held to its rows: a centre below the frame is not
    // looked up in the z-buffer (which ends with the frame) and the sprite is blitted.
    const G3DCamera low(0, 640, 0, 480, 1365, 1365, 256);
    auto b = At(*second_, 400 * int64_t(kOne), 512 * int64_t(kOne), 32 * kOne, &low);
    paint_.Clip.bottom = 5000;
    Draw(*second_, *b, &low);
    EXPECT_EQ(b->Sprite->PosY, 720);
    EXPECT_EQ(Lit(), 0u) << "wholly below the frame";
    paint_.Clip.bottom = 640;
}

TEST_F(Billboard2Test, TheBlitClipReachesTheViewLayersHeightNeverPastTheFrame)
{
    // The view before a death: rows 0 to 511. The billboard's centre stands at row 508,
    // its glow (first phase: 7 rows each way) reaching past 512.
    const G3DCamera view(0, 512, 0, 480, 1365, 1365, 256);
    struct Case {
        bool secondGame;
        int32_t kind;
        uint32_t height;
        int32_t clipBottom;
    } cases[] = {
        {true, CVLAYER_KIND_3D, 640, 640},   // after the death: the whole frame
        {true, CVLAYER_KIND_3D, 512, 512},   // before it
        {true, CVLAYER_KIND_3D, 400, 512},   // never lowered
        {true, CVLAYER_KIND_3D, 2000, 640},  // never past the frame
        {true, 0, 640, 512},                 // not a 3D view layer
        {false, CVLAYER_KIND_3D, 640, 512},  // the first game's rules
    };
    for (const Case& c : cases) {
        ZVWorld& world = c.secondGame ? *second_ : first_;
        ViewLayer layer(c.kind, c.height);
        host_.pOwner = &layer;
        auto b = At(world, 252 * int64_t(kOne), 512 * int64_t(kOne), 32 * kOne, &view);
        EXPECT_EQ(b->Clip.Bottom, 512);
        Draw(world, *b, &view);
        EXPECT_EQ(b->Sprite->PosY, 508);
        EXPECT_EQ(b->Clip.Bottom, c.clipBottom) << c.secondGame << " " << c.kind << " " << c.height;
        EXPECT_GT(LitRows(500, 512), 0u);
        EXPECT_EQ(LitRows(512, 640) > 0, c.clipBottom > 512) << c.height;
    }
    host_.pOwner = &host_.layer;
}

}  // namespace
