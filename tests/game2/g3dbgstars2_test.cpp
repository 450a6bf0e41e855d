// The second game's background pass: stars, pictures as sprites of the background
// layer, the gradient sky, the plasma's place in the pass and the flags.
#include "tests/game2/g3dbgtest.h"

#include "base/core/cvlayer_window.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "campaign/mission/zvmissionpolicy.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/cvlayer_3dbackground.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/support/sampleset.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

using g2bgtest::kOne;
using game2::G3DBG_GRADIENT;
using game2::G3DBG_PLASMA;
using game2::G3DBG_TUNNEL;
using Background = game2::G3DBGStars;

class StarsTest : public g2bgtest::BackgroundTest {
protected:
    // Builds count stars and puts them at the given view directions (the camera is the identity).
    void PlaceStars(const std::vector<G3DVector>& directions)
    {
        stars_.StarNum = static_cast<int32_t>(directions.size());
        stars_.MakeStars();
        for (size_t i = 0; i < directions.size(); ++i)
            stars_.Stars[i] = directions[i];
    }
    // The lit pixels as (x, y) pairs.
    std::set<std::pair<int, int>> LitPixels() const
    {
        std::set<std::pair<int, int>> lit;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 480; ++x)
                if (Pixel(x, y) != 0)
                    lit.insert({x, y});
        return lit;
    }
    void Paint(Background& background) { background.Paint(nullptr, frame_.data(), &scene_, camera_.get()); }

    Background stars_{G3DBG_CLEAR | G3DBG_STARS, 0, 0, 0, 0, 0, 0};
};

TEST_F(StarsTest, GreysComeFromTheirOwnGeneratorWithAShiftOf15)
{
    // Six stars straight ahead, moved apart along x: the greys of indices 0 to 5.
    std::vector<G3DVector> at;
    for (int i = 0; i < 6; ++i)
        at.push_back(G3DVector((i - 3) * 4096, 0, kOne));
    PlaceStars(at);
    Paint(stars_);
    const uint16_t greys[6] = {0xEF5D, 0xC618, 0xEF5D, 0xD69A, 0xD69A, 0x9CD3};
    for (int i = 0; i < 6; ++i) {
        const int x = ((at[static_cast<size_t>(i)].x * 302) >> 15) + 240;
        EXPECT_EQ(Pixel(x + 1, 256), greys[i]) << "star " << i;
    }
}

TEST_F(StarsTest, IndexBitOneGivesASquareTheOthersADisc)
{
    PlaceStars({G3DVector(0, 0, kOne), G3DVector(-0x4000, 0, kOne), G3DVector(0x4000, 0, kOne)});
    Paint(stars_);
    std::set<std::pair<int, int>> expected;
    // Star 0 at (240, 256): a 4 x 4 cell without its corners.
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
            if ((dy == 1 || dy == 2) || (dx == 1 || dx == 2))
                expected.insert({240 + dx, 256 + dy});
    // Star 1 at x = 240 - 151 = 89: a disc too; star 2 (index bit 1) at 391: 2 x 2.
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
            if ((dy == 1 || dy == 2) || (dx == 1 || dx == 2))
                expected.insert({89 + dx, 256 + dy});
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            expected.insert({391 + dx, 256 + dy});
    EXPECT_EQ(LitPixels(), expected);
}

TEST_F(StarsTest, CullMirrorAndClip)
{
    struct Case {
        const char* name;
        G3DVector direction;
        int x, y;  // where the star's cell starts; x < 0: not drawn
    };
    const Case cases[] = {
        {"x at the limit", G3DVector(26040, 0, kOne), 240 + 239, 256},
        {"x beyond", G3DVector(26041, 0, kOne), -1, 0},
        {"y at minus the limit", G3DVector(0, -26040, kOne), 240, 256 - 240},
        {"y beyond", G3DVector(0, -26041, kOne), -1, 0},
        // Behind the camera the star lands at its opposite point: x * -302 >> 15.
        {"behind", G3DVector(24576, 8192, -58982), 240 - 227, 256 - 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(0);
        PlaceStars({c.direction});
        Paint(stars_);
        if (c.x < 0) {
            EXPECT_EQ(Lit(), 0u);
            continue;
        }
        EXPECT_NE(Pixel(std::min(c.x + 1, 479), c.y + 1), 0);
        EXPECT_EQ(Pixel(c.x, c.y), 0);  // a disc's corner
    }
    // A clip rectangle cuts the disc: only pixels inside it are written.
    Fill(0);
    PlaceStars({G3DVector(0, 0, kOne)});
    G3DClipRect = G3DRect{241, 257, 243, 480};
    stars_.DrawStars(&scene_, camera_.get());
    EXPECT_EQ(LitPixels(), (std::set<std::pair<int, int>>{{241, 257}, {242, 257}, {241, 258}, {242, 258},
                                                            {241, 259}, {242, 259}}));
}

TEST_F(StarsTest, StarsHideWhileTheTunnelRunsOrThePlasmaShows)
{
    PlaceStars({G3DVector(0, 0, kOne)});
    stars_.StarsShown = 0;
    stars_.DrawStars(&scene_, camera_.get());
    EXPECT_EQ(Lit(), 0u);
    stars_.StarsShown = 1;
    stars_.Flags |= G3DBG_PLASMA;
    stars_.DrawStars(&scene_, camera_.get());
    EXPECT_EQ(Lit(), 0u);
}

class PicturesTest : public StarsTest {
protected:
    void SetUp() override
    {
        StarsTest::SetUp();
        WriteBitmap("gfx/background/p.bmp", 8, 8, [](int, int) { return 0x00FF00u; });
    }
    CVLAYER_SPRITES layer_;
};

TEST_F(PicturesTest, PicturesAreSpritesOfTheLayerMovedToTheirFirstCorner)
{
    Background bg(G3DBG_PICTURES | G3DBG_GRADIENT, 0, 0, 0, 0, 0, 0);
    bg.PictureLayer = &layer_;
    bg.AddSprite("gfx/background/p.bmp", 1024, 1024, 64, 64);
    ASSERT_EQ(layer_.Sprites.Count(), 1);
    CVSPRITE* sprite = layer_.Sprites[0];
    EXPECT_EQ(sprite, bg.Sprites[0].get());
    // Outside the view until the first pass; lightening over the gradient.
    EXPECT_EQ(sprite->PosX, 480);
    EXPECT_EQ(sprite->PosY, 640);
    EXPECT_EQ(sprite->PosZ, 100);
    EXPECT_NE(sprite->Flags & BLT_LIGHTEN, 0u);
    EXPECT_NE(sprite->Flags & RZ_ROTOZOOMED, 0u);

    Paint(bg);
    G3DVector corner = bg.Corners[0];
    corner.Mul(camera_->ViewMatrix);
    ASSERT_GE(corner.z, 0);
    EXPECT_EQ(sprite->PosX, ((corner.x * 302) >> 15) + 240);
    EXPECT_EQ(sprite->PosY, ((corner.y * 302) >> 15) + 256);

    // Turned half round: the corner lies behind and the picture keeps its place.
    const int x = sprite->PosX, y = sprite->PosY;
    camera_->ViewMatrix.m[0][0] = -camera_->ViewMatrix.m[0][0];
    camera_->ViewMatrix.m[2][2] = -camera_->ViewMatrix.m[2][2];
    Paint(bg);
    EXPECT_EQ(sprite->PosX, x);
    EXPECT_EQ(sprite->PosY, y);

    // Clear takes it out of the layer before deleting it.
    bg.Clear();
    EXPECT_EQ(layer_.Sprites.Count(), 0);
    EXPECT_EQ(bg.SpriteCount, 0);
}

TEST_F(PicturesTest, WithoutPictureFlagOrLayerTheSpriteIsOnlyKept)
{
    Background noFlag(G3DBG_STARS, 0, 0, 0, 0, 0, 0);
    noFlag.PictureLayer = &layer_;
    noFlag.AddSprite("gfx/background/p.bmp", 0, 1024, 64, 64);
    Background noLayer(G3DBG_PICTURES, 0, 0, 0, 0, 0, 0);
    noLayer.AddSprite("gfx/background/p.bmp", 1024, 1024, 64, 64);
    EXPECT_EQ(layer_.Sprites.Count(), 0);
    ASSERT_EQ(noFlag.SpriteCount, 1);
    ASSERT_EQ(noLayer.SpriteCount, 1);
    EXPECT_EQ(noFlag.Sprites[0]->Flags & BLT_LIGHTEN, 0u);
    Paint(noLayer);  // the pass still moves it; no layer shows it
    EXPECT_NE(noLayer.Sprites[0]->PosX, 0);
    noLayer.Clear();
    EXPECT_EQ(noLayer.SpriteCount, 0);
}

TEST_F(PicturesTest, PlasmaHidesPicturesGradientAndStars)
{
    Background bg(G3DBG_PICTURES | G3DBG_GRADIENT | G3DBG_STARS | G3DBG_PLASMA, 31, 63, 31, 31, 63, 31);
    bg.PictureLayer = &layer_;
    bg.AddSprite("gfx/background/p.bmp", 1024, 1024, 64, 64);
    bg.StarNum = 50;
    bg.MakeStars();
    Paint(bg);
    EXPECT_FALSE(bg.Sprites[0]->IsVisible());
    EXPECT_EQ(bg.Sprites[0]->PosX, 480);  // not moved
    // What is drawn is the plasma alone.
    std::vector<uint16_t> withBackground = frame_;
    Fill(0);
    game2::G3DBGRaster::Counters() = {};
    game2::G3DBGRaster::DrawPlasma(0, 0);
    EXPECT_EQ(withBackground, frame_);
    // Switched off, the pictures show again at their directions.
    bg.Flags &= ~G3DBG_PLASMA;
    Paint(bg);
    EXPECT_TRUE(bg.Sprites[0]->IsVisible());
    EXPECT_NE(bg.Sprites[0]->PosX, 480);
}

TEST_F(PicturesTest, FlagsZeroClearsOnlyTheDepths)
{
    Background bg(0, 31, 63, 31, 31, 63, 31);
    bg.StarNum = 50;
    bg.MakeStars();
    Fill(0x1234);
    std::fill_n(G3DZBuffer, frame_.size(), uint16_t(7));
    Paint(bg);
    EXPECT_TRUE(std::all_of(frame_.begin(), frame_.end(), [](uint16_t p) { return p == 0x1234; }));
    EXPECT_EQ(Depth(0, 0), 0xFFFF);
    EXPECT_EQ(Depth(479, 511), 0xFFFF);
    EXPECT_EQ(Depth(0, 512), 7);  // below the clip rectangle
}

TEST_F(PicturesTest, TheClearFlagFillsTheClipsRowsWithTheCamerasColour)
{
    Background bg(G3DBG_CLEAR, 0, 0, 0, 0, 0, 0);
    camera_->BackColor = 0x0841;
    G3DClipRect = G3DRect{100, 10, 200, 20};
    Fill(0x1234);
    Paint(bg);
    for (int x : {0, 150, 479}) {
        EXPECT_EQ(Pixel(x, 10), 0x0841) << x;
        EXPECT_EQ(Pixel(x, 19), 0x0841) << x;
        EXPECT_EQ(Pixel(x, 9), 0x1234) << x;
        EXPECT_EQ(Pixel(x, 20), 0x1234) << x;
    }
}

TEST_F(PicturesTest, LoadBackgroundFillsTheSecondGameObjectThroughTheBasePointer)
{
    ASSERT_TRUE(dmtest::WriteSampleSet(2));
    ZVMissionState state(ZVMissionPolicy{});
    ASSERT_TRUE(state.Background.LoadA("gfx/background/battle2.ini"));
    Background bg(G3DBG_PICTURES | G3DBG_STARS | G3DBG_GRADIENT, 0, 0, 0, 0, 0, 0);
    bg.PictureLayer = &layer_;
    ::G3DBGStars* base = &bg;
    state.LoadBackground(nullptr, base, "deepspace");
    EXPECT_EQ(bg.StarSeed, 2024);
    EXPECT_EQ(bg.BuiltStars(), 400);
    ASSERT_EQ(bg.SpriteCount, 2);
    EXPECT_EQ(layer_.Sprites.Count(), 2);
    EXPECT_NE(bg.Sprites[1]->Flags & BLT_LIGHTEN, 0u);
    // Loading again goes through the second game's Clear: the layer is emptied first.
    state.LoadBackground(nullptr, base, "deepspace");
    EXPECT_EQ(layer_.Sprites.Count(), 2);
    EXPECT_TRUE(capture_.Boxes().empty());
}

TEST_F(PicturesTest, TheLayerPaintsTheBackgroundThenItsPictures)
{
    auto* layer = new game2::CVLAYER_3DBACKGROUND(&scene_, camera_.get(), G3DBG_PICTURES | G3DBG_CLEAR);
    layer->SetSize(480, 512);
    EXPECT_EQ(layer->nKind, 8);
    EXPECT_EQ(layer->Flags, 0x78u);
    layer->pStars->PictureLayer = layer;
    layer->pStars->AddSprite("gfx/background/p.bmp", 1024, 1024, 64, 64);
    layer->SetGradientColours(255, 255, 8, 0, 4, 0);
    EXPECT_EQ(layer->pStars->GradientA.r, 31);
    EXPECT_EQ(layer->pStars->GradientA.g, 63);
    EXPECT_EQ(layer->pStars->GradientA.b, 1);
    EXPECT_EQ(layer->pStars->GradientB.g, 1);
    Fill(0x1234);
    CVPAINTDATA paint{16, 2, 480 * 2, frame_.data(), RECT{0, 0, 480, 512}};
    layer->Paint(&paint);
    // The camera's background colour over the clip's rows, then the picture over it
    // where the pass moved it.
    const CVSPRITE* sprite = layer->pStars->Sprites[0].get();
    EXPECT_EQ(Pixel(0, 0), camera_->BackColor);
    EXPECT_EQ(Pixel(479, 511), camera_->BackColor);
    EXPECT_EQ(Pixel(0, 512), 0x1234);
    EXPECT_EQ(Pixel(0, 600), 0x1234);
    const RECT r = sprite->GetRect(0, 0);
    EXPECT_EQ(Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), 0x07E0);
    layer->SetViewSize(320, 99);
    EXPECT_EQ(layer->SizeX, 320u);
    EXPECT_EQ(layer->SizeY, 512u);
    delete layer;  // the background takes its picture out before the layer deletes the rest
}

TEST_F(PicturesTest, TheLayerInvalidatesItsOwnRectangleOfItsWindow)
{
    CVWINDOW window;
    window.SetSize(480, 640);
    auto* layer = new game2::CVLAYER_3DBACKGROUND(&scene_, camera_.get(), 0);
    layer->InvalidateAll();  // outside a window: nothing to mark
    window.AddLayer(layer, 110);
    layer->SetSize(200, 100);
    window.ClearDirty();
    layer->InvalidateAll();
    LISTOFV<RECT> dirty;
    window.DirtyGrid.GetRects(dirty, RECT{0, 0, 480, 640});
    ASSERT_GT(dirty.Count(), 0);
    RECT all = *dirty[0];
    for (int i = 1; i < dirty.Count(); ++i) {
        all.left = std::min(all.left, dirty[i]->left), all.top = std::min(all.top, dirty[i]->top);
        all.right = std::max(all.right, dirty[i]->right), all.bottom = std::max(all.bottom, dirty[i]->bottom);
    }
    // From the window's corner over the layer's size (to the grid's cells), not the whole window.
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.top, 0);
    EXPECT_GE(all.right, 200);
    EXPECT_LT(all.right, 480);
    EXPECT_GE(all.bottom, 100);
    EXPECT_LT(all.bottom, 640);
}

// ---- The gradient sky -------------------------------------------------------

class GradientTest : public StarsTest {
protected:
    // Every pixel of the rectangle is c.
    bool AllOf(int left, int top, int right, int bottom, uint16_t c) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Pixel(x, y) != c)
                    return false;
        return true;
    }
    static uint16_t Pack(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }
};

TEST_F(GradientTest, EqualColoursGiveOneFlatColourEachNonZeroChannelOneBelow)
{
    const struct {
        int r, g, b;
        uint16_t flat;
    } cases[] = {{10, 20, 5, Pack(9, 19, 4)}, {0, 63, 0, Pack(0, 62, 0)}, {31, 0, 1, Pack(30, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flat);
        Background bg(G3DBG_GRADIENT, c.r, c.g, c.b, c.r, c.g, c.b);
        Fill(0x1234);
        Paint(bg);
        EXPECT_TRUE(AllOf(0, 0, 480, 512, c.flat));
        EXPECT_TRUE(AllOf(0, 512, 480, 640, 0x1234));
    }
}

TEST_F(GradientTest, ColourAIsSeenTowardsWorldPlusYAndBTowardsMinusY)
{
    Background bg(G3DBG_GRADIENT, 31, 0, 0, 0, 0, 31);
    // The camera is the identity: view +y is world +y.
    const game2::G3DBGColour up = bg.GradientColour(*camera_, G3DVector(0, kOne, 0));
    const game2::G3DBGColour down = bg.GradientColour(*camera_, G3DVector(0, -kOne, 0));
    EXPECT_EQ(up.r, 30);
    EXPECT_EQ(up.b, 0);
    EXPECT_EQ(down.r, 0);
    EXPECT_EQ(down.b, 30);
}

TEST_F(GradientTest, FillStaysInsideA470WideClip)
{
    G3DClipRect = G3DRect{5, 3, 475, 511};
    Fill(0x1234);
    game2::G3DBGRaster::FillGradient(0x0841, 0x0841, 0x0841, 0x0841);
    // 29 whole blocks of 16 columns from column 5, 63 whole blocks of 8 rows from row 3.
    EXPECT_TRUE(AllOf(5, 3, 5 + 464, 3 + 504, 0x0841));
    EXPECT_TRUE(AllOf(0, 0, 480, 3, 0x1234));
    EXPECT_TRUE(AllOf(0, 0, 5, 640, 0x1234));
    EXPECT_TRUE(AllOf(469, 0, 480, 640, 0x1234));
    EXPECT_TRUE(AllOf(0, 507, 480, 640, 0x1234));
}

TEST_F(GradientTest, NegativeStepsTruncateTowardZero)
{
    // Red 31 at the top fading to 0 at the bottom over 512 rows: -992 a row (<< 14).
    Fill(0);
    game2::G3DBGRaster::FillGradient(0xF800, 0xF800, 0, 0);
    const struct {
        int row, red;
    } cases[] = {{0, 31}, {7, 31}, {8, 30}, {256, 15}, {504, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Pixel(0, c.row) >> 11, c.red) << "row " << c.row;
}

TEST_F(GradientTest, FractionsShowAsATwoByTwoDither)
{
    // Green 0 on the left to 1 on the right: a step of 34 (<< 14) a column. At the
    // block of column 240 green is 8160: pair B's left pixel (+ 0x3000) rounds up to 1,
    // the other three pixels of the 2 x 2 cell stay 0.
    Fill(0x1234);
    game2::G3DBGRaster::FillGradient(0, Pack(0, 1, 0), Pack(0, 1, 0), 0);
    EXPECT_EQ(Pixel(240, 0), 0);
    EXPECT_EQ(Pixel(241, 0), 0);
    EXPECT_EQ(Pixel(240, 1), Pack(0, 1, 0));
    EXPECT_EQ(Pixel(241, 1), 0);
    EXPECT_EQ(Pixel(254, 7), Pack(0, 1, 0));  // the whole block, every second row
    EXPECT_EQ(Pixel(0, 1), 0);
}

TEST_F(GradientTest, FlashAddsWhiteAndFadesOnePerFrame)
{
    Background bg(G3DBG_GRADIENT, 0, 0, 0, 0, 0, 0);
    bg.Flash = 127;
    Paint(bg);
    EXPECT_TRUE(AllOf(0, 0, 480, 512, 0xFFFF));
    EXPECT_EQ(bg.Flash, 126);
    for (int i = 0; i < 120; ++i)
        Paint(bg);
    EXPECT_EQ(bg.Flash, 6);
    Paint(bg);  // flash 6 this frame: red and blue + 1, green + 3
    EXPECT_TRUE(AllOf(0, 0, 480, 512, Pack(1, 3, 1)));
    for (int i = 0; i < 10; ++i)
        Paint(bg);
    EXPECT_EQ(bg.Flash, 0);
    EXPECT_TRUE(AllOf(0, 0, 480, 512, 0));
}

TEST_F(GradientTest, TunnelStateTwoMakesEveryCornerWhite)
{
    Background bg(G3DBG_GRADIENT, 3, 3, 3, 0, 0, 0);
    bg.State = game2::TUNNEL_WHITE;
    Paint(bg);
    EXPECT_TRUE(AllOf(0, 0, 480, 512, 0xFFFF));
}

TEST_F(GradientTest, ScriptColoursOfAnySizeWrapWithoutFault)
{
    Background bg(G3DBG_GRADIENT, 0x7FFFFFFF, -0x7FFFFFFF, 123456789, -1, 0x40000000, 99999);
    Paint(bg);  // sanitizers: no signed overflow
    bg.SetGradientColours(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(bg.GradientB.b, 6);
}

}  // namespace
