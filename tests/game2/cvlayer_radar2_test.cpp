// The second game's radar: the blip shapes and their clipping, the target box, the
// size by radius and distance, where blips land on the radar picture, what it skips,
// the far-to-near order with blips behind the eye sorted 1562.5 farther, the dimming
// behind the eye and the target's blink.
#include "tests/objects/zvscenetest.h"

#include "base/sprites/cvsprite.h"
#include "game2/cvlayer_radar.h"

#include <map>

namespace {

using g3dtest::kOne;
using game2::CVLAYER_RADAR;

// A game object whose blip is its fixed view position in its own colour (or none).
class Marked : public ZVObject {
public:
    // Sets the inherited ViewPos and Radius fields that the radar reads for a blip's landing place
    // and its size.
    Marked(G3DVector view, uint16_t colour, int32_t radius, bool shown = true) : colour_(colour), shown_(shown)
    {
        ViewPos = view;
        Radius = radius;
    }
    // Hands out a pointer to its own ViewPos, so a later change of ViewPos moves the blip. A
    // hidden object gives a null position and leaves the colour as it was.
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override
    {
        *position = shown_ ? &ViewPos : nullptr;
        if (shown_) *colour = colour_;
    }

private:
    uint16_t colour_;
    bool shown_;
};

// The background colour given to the camera in SetUp. A blip of exactly this colour is skipped, as
// the test at the skipping cases shows.
constexpr uint16_t kBack = 0x0000;
// The radar picture's place: a 100 x 60 picture at (100, 80); centre (150, 110), half
// extents 45 x 27.
constexpr int kCx = 150, kCy = 110;

// Each test gets a fresh radar over a 100 x 60 picture at (100, 80), with the clip rectangle
// covering the whole 480 x 272 frame.
class Radar2Test : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        battle_->pCamera->BackColor = kBack;
        picture_.PosX = 100;
        picture_.PosY = 80;
        picture_.SizeX = 100;
        picture_.SizeY = 60;
        // DrawBlip and DrawTargetBox clip to this global rectangle. It spans the whole frame here,
        // so nothing is clipped unless a test narrows it.
        G3DClipRect = {0, 0, 480, 272};
        radar_ = std::make_unique<CVLAYER_RADAR>(battle_.get(), battle_->pCamera);
        radar_->SetRadarPicture(&picture_);
    }
    void TearDown() override
    {
        // The radar was built with the scene's pointers (its pScene is battle_), so it is
        // destroyed before the scene fixture tears the scene down.
        radar_.reset();
        SceneFixture::TearDown();
    }
    Marked* AddMarked(G3DVector view, uint16_t colour, int32_t radius = kOne, bool shown = true)
    {
        // The object is handed to the scene. The raw pointer is returned so that a test can refer
        // to it later, for example as the player's target.
        auto* m = new Marked(view, colour, radius, shown);
        battle_->AddObject(m);
        return m;
    }
    // Zeroing the frame makes any non-zero pixel count as drawn. For this reason the tests draw in
    // non-zero colours only.
    void Clear() { std::fill(frame_.begin(), frame_.end(), uint16_t(0)); }
    void Paint()
    {
        Clear();
        // No paint record is given, and the results are read back from the fixture's frame.
        radar_->Paint(nullptr);
    }
    uint16_t At(int x, int y) const { return Pixel(x, y); }
    // The pixels written (non-zero), as (x, y) -> colour.
    std::map<std::pair<int, int>, uint16_t> Written() const
    {
        // Scans every pixel of the 480 x 272 frame. A pixel written with colour 0 would not show
        // up here.
        std::map<std::pair<int, int>, uint16_t> out;
        for (int y = 0; y < 272; ++y)
            for (int x = 0; x < 480; ++x)
                if (Pixel(x, y)) out[{x, y}] = Pixel(x, y);
        return out;
    }

    CVSPRITE picture_;
    std::unique_ptr<CVLAYER_RADAR> radar_;
};

// The radar is a layer of kind 8 with flags 8, visible from the start and tied to the scene it was
// built with. The size setters only store their values. A radar on which SetRadarPicture was never
// called has no picture.
TEST_F(Radar2Test, ALayerOfKind8ThatReadsNoSettings)
{
    EXPECT_EQ(radar_->nKind, 8);
    EXPECT_EQ(radar_->Flags, 8u);
    EXPECT_EQ(radar_->Visible, 1u);
    EXPECT_EQ(radar_->pScene, battle_.get());
    radar_->SetViewSize(480, 480);
    radar_->SetExtraSize(3, 4);
    EXPECT_EQ(radar_->SizeX, 480u);
    EXPECT_EQ(radar_->ExtraHeight, 4);
    CVLAYER_RADAR bare(battle_.get(), battle_->pCamera);
    EXPECT_EQ(bare.pRadarPicture, nullptr);
}

TEST_F(Radar2Test, BlipShapesBySize)
{
    const struct {
        int size;
        std::vector<std::string> rows;  // '#' drawn
    } cases[] = {
        {0, {}},
        {1, {"#"}},
        {2, {"##", "##"}},
        {3, {".#.", "###", ".#."}},
        {4, {".##.", "####", "####", ".##."}},
        {5, {"..#..", ".###.", "#####", ".###.", "..#.."}},
        {6, {"..##..", ".####.", "######", "######", ".####.", "..##.."}},
    };
    // Each count is the number of '#' in the matching pattern. For example, size 5 gives 1 + 3 + 5
    // + 3 + 1 = 13, and size 6 gives 2 + 4 + 6 + 6 + 4 + 2 = 24.
    const int pixels[] = {0, 1, 4, 5, 12, 13, 24};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Clear();
        // The (x, y) given is the top-left corner of the size x size box, which is why the checks
        // read (20 + col, 30 + r).
        CVLAYER_RADAR::DrawBlip(20, 30, 0x1234, c.size);
        const auto written = Written();
        EXPECT_EQ(written.size(), static_cast<size_t>(pixels[c.size]));
        for (int r = 0; r < c.size; ++r)
            for (int col = 0; col < c.size; ++col)
                EXPECT_EQ(At(20 + col, 30 + r), c.rows[r][col] == '#' ? 0x1234 : 0) << r << "," << col;
    }
    Clear();
    // Sizes outside 0 to 6 draw nothing at all.
    CVLAYER_RADAR::DrawBlip(20, 30, 0x1234, -1);
    CVLAYER_RADAR::DrawBlip(20, 30, 0x1234, 7);
    EXPECT_TRUE(Written().empty());
}

TEST_F(Radar2Test, BlipsAndTheTargetBoxAreClippedToTheClipRectangle)
{
    // From the cases below, x from 10 to 99 and y from 20 to 59 are drawn, so the right and bottom
    // values are exclusive. At x 97 only columns 97 to 99 survive.
    G3DClipRect = {10, 20, 100, 60};
    const struct {
        const char* what;
        int x, y;
        size_t drawn;
    } cases[] = {
        {"inside", 50, 40, 13},
        {"over the left edge by two", 8, 40, 9},    // columns 2-4 of the diamond: 5 + 3 + 1
        {"over the top edge by one", 50, 19, 12},   // rows 1-4
        {"at the right edge", 97, 40, 9},           // columns 0-2: 1 + 3 + 5
        {"at the bottom edge", 50, 58, 4},          // rows 0-1: 1 + 3
        {"wholly outside", 200, 200, 0},
        {"far outside, negative", -100000, -100000, 0},
    };
    // Each count is the 13-pixel diamond of size 5 less the rows or columns that fall past the
    // clip. At x 8, columns 8 and 9 lie left of 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        CVLAYER_RADAR::DrawBlip(c.x, c.y, 0xFFFF, 5);
        EXPECT_EQ(Written().size(), c.drawn);
    }
    Clear();
    // The box is a 6 x 6 outline running from one pixel up and left of the given point, (49, 39),
    // to (54, 44). That gives 36 - 16 = 20 pixels.
    CVLAYER_RADAR::DrawTargetBox(50, 40, 0x07E0);
    auto written = Written();
    EXPECT_EQ(written.size(), 20u);  // the outline of 6 x 6
    for (int i = -1; i <= 4; ++i) {
        EXPECT_EQ(At(50 + i, 39), 0x07E0);
        EXPECT_EQ(At(50 + i, 44), 0x07E0);
        EXPECT_EQ(At(49, 40 + i), 0x07E0);
        EXPECT_EQ(At(54, 40 + i), 0x07E0);
    }
    EXPECT_EQ(At(51, 41), 0);
    Clear();
    // With the clip's left edge at 10, the six pixels of column 9 are dropped: 20 - 6 = 14.
    CVLAYER_RADAR::DrawTargetBox(10, 40, 0x07E0);  // its left column (x 9) lies outside
    EXPECT_EQ(Written().size(), 14u);
}

TEST_F(Radar2Test, CompareBlipsOrdersFarthestFirstOnSixtyFourBitKeys)
{
    // Keys above 2^32 still compare by their full value. The larger key returns -1 and so comes
    // first. Negative keys compare signed, so -1 comes after 1.
    const int64_t big = int64_t(1) << 40;
    EXPECT_EQ(CVLAYER_RADAR::CompareBlips({big + 1, nullptr}, {big, nullptr}), -1);
    EXPECT_EQ(CVLAYER_RADAR::CompareBlips({big, nullptr}, {big + 1, nullptr}), 1);
    EXPECT_EQ(CVLAYER_RADAR::CompareBlips({big, nullptr}, {big, nullptr}), 0);
    EXPECT_EQ(CVLAYER_RADAR::CompareBlips({-1, nullptr}, {1, nullptr}), 1);
}

TEST_F(Radar2Test, SizeGrowsWithRadiusAndShrinksWithDistance)
{
    // The size is 5 - distance / step + 2 * radius / kOne, capped at 5. For example, radius kOne
    // at 6 steps gives 5 - 6 + 2 = 1. A distance of -step gives the same 4 as +step.
    const int64_t step = int64_t(1000) << 10;  // 15.625 units: one size step
    const struct {
        int32_t radius;
        int64_t distance;
        int64_t size;
    } cases[] = {
        {0, 0, 5},
        {0, step - 1, 5},
        {0, step, 4},
        {0, 5 * step - 1, 1},
        {0, 5 * step, 0},        // nothing drawn
        {0, 6 * step, -1},       // skipped
        {kOne, 6 * step, 1},     // a unit of radius adds two steps
        {kOne / 2, 6 * step, 0},
        {100 * kOne, 0, 5},      // at most 5
        {0, -step, 4},           // the distance counts unsigned
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVLAYER_RADAR::BlipSize(c.radius, c.distance), c.size) << c.radius << " " << c.distance;
}

TEST_F(Radar2Test, BlipsLandByDirectionOnThePicture)
{
    const struct {
        const char* what;
        G3DVector view;
        uint16_t colour;
        int x, y;  // the blip's top-left corner
        uint16_t drawn;
    } cases[] = {
        {"ahead: the centre", {0, 0, 10 * kOne}, 0x07E0, kCx, kCy, 0x07E0},
        {"right: 90 % of the half width", {10 * kOne, 0, 0}, 0xF800, kCx + 45, kCy, 0xF800},
        {"left", {-10 * kOne, 0, 0}, 0xF800, kCx - 45, kCy, 0xF800},
        {"below: 90 % of the half height", {0, 10 * kOne, 0}, 0x001F, kCx, kCy + 27, 0x001F},
        {"behind: the centre, each channel halved", {0, 0, -10 * kOne}, 0xFFFF, kCx, kCy, 0x7BEF},
        {"behind, red", {0, 0, -10 * kOne}, 0xF800, kCx, kCy, 0x7800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty scene, so only its own 13-pixel blip is in the frame.
        battle_->DeleteAllObjects();
        AddMarked(c.view, c.colour);
        Paint();
        // Radius 1 at 10 units: size 5, the diamond's top row at column 2.
        EXPECT_EQ(At(c.x + 2, c.y), c.drawn);
        EXPECT_EQ(At(c.x + 2, c.y + 2), c.drawn);
        EXPECT_EQ(Written().size(), 13u);
    }
}

TEST_F(Radar2Test, SkipsNoBlipTheBackgroundColourSizeZeroAndNegativeSizes)
{
    // The distances below give sizes 1, 0 and -2 by the rule in the size test: 5 - 4, 5 - 5 and 5
    // - 7 with radius 0.
    const int64_t step = int64_t(1000) << 10;
    const struct {
        const char* what;
        G3DVector view;
        uint16_t colour;
        bool shown;
        size_t drawn;
    } cases[] = {
        {"no blip", {0, 0, 10 * kOne}, 0xFFFF, false, 0},
        {"the background colour", {0, 0, 10 * kOne}, kBack, true, 0},
        {"size 1 at 4 steps and a bit", {0, 0, static_cast<int32_t>(4 * step + 4096)}, 0xFFFF, true, 1},
        {"size 0", {0, 0, static_cast<int32_t>(5 * step + 4096)}, 0xFFFF, true, 0},
        {"negative size", {0, 0, static_cast<int32_t>(7 * step)}, 0xFFFF, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        battle_->DeleteAllObjects();
        // Radius 0 keeps the size set by distance alone.
        AddMarked(c.view, c.colour, 0, c.shown);
        Paint();
        EXPECT_EQ(Written().size(), c.drawn);
    }
    // The background colour is the scene camera's.
    battle_->DeleteAllObjects();
    // The skipped colour is read from the camera at paint time, so changing BackColor changes
    // which blips vanish.
    battle_->pCamera->BackColor = 0x1111;
    AddMarked({0, 0, 10 * kOne}, 0x1111);
    Paint();
    EXPECT_TRUE(Written().empty());
}

// A radius of 200 units adds 400 steps, so every blip here is drawn at full size 5 whatever its
// distance. Only the draw order decides the pixel. The blip behind is drawn dimmed: 0xF000 becomes
// 0x7800.
TEST_F(Radar2Test, TheNearerIsDrawnLastAndBlipsBehindSortFarther)
{
    const struct {
        const char* what;
        int32_t aheadZ, behindZ;  // units
        uint16_t onTop;
    } cases[] = {
        // Ahead 100, behind 50: the one behind sorts at 1612.5, so the one ahead is nearer.
        {"ahead 100, behind 50", 100, 50, 0x07E0},
        // Ahead 1700, behind 50 (1612.5): the one behind is nearer and stays on top.
        {"ahead 1700, behind 50", 1700, 50, 0x7800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Adding the objects in both orders shows that the result comes from the sort and not from
        // the scene's list.
        for (int order = 0; order < 2; ++order) {  // list order does not matter
            battle_->DeleteAllObjects();
            if (order == 0) AddMarked({0, 0, c.aheadZ * kOne}, 0x07E0, 200 * kOne);
            AddMarked({0, 0, -c.behindZ * kOne}, 0xF000, 200 * kOne);
            if (order == 1) AddMarked({0, 0, c.aheadZ * kOne}, 0x07E0, 200 * kOne);
            Paint();
            // (kCx + 2, kCy + 2) is the middle of the size-5 diamond, which every blip here
            // covers.
            EXPECT_EQ(At(kCx + 2, kCy + 2), c.onTop) << order;
        }
    }
    // Two ahead in the same direction: the nearer on top.
    battle_->DeleteAllObjects();
    AddMarked({0, 0, 10 * kOne}, 0x001F);
    AddMarked({0, 0, 20 * kOne}, 0xF800);
    Paint();
    // Blip 0x001F at 10 units is nearer than blip 0xF800 at 20 units, so it is drawn last and is
    // the one seen.
    EXPECT_EQ(At(kCx + 2, kCy + 2), 0x001F);
}

TEST_F(Radar2Test, TheTargetBlinksWithAPeriodOf16Paints)
{
    zvtest::PlayerProbe* player = AddPlayer();
    Marked* target = AddMarked({0, 0, 10 * kOne}, 0xFFFF);
    Marked* other = AddMarked({10 * kOne, 0, 0}, 0xFFFF);
    // Only the blip of the player's pTarget blinks. The other blip stays at full colour in every
    // paint.
    player->pTarget = target;
    // BlinkCounter is static, so it is reset here and the result does not depend on earlier tests.
    CVLAYER_RADAR::BlinkCounter = 0;
    std::vector<uint16_t> seen, others;
    for (int i = 0; i < 40; ++i) {
        Paint();
        seen.push_back(At(kCx + 2, kCy + 2));
        others.push_back(At(kCx + 45 + 2, kCy + 2));
    }
    (void)other;
    for (int i = 0; i < 40; ++i) {
        const int counter = i + 1;  // the paint counts itself first
        // The counter is raised before drawing. Counters 1 to 7 are bright, 8 to 15 are dimmed to
        // 0x7BEF, 16 to 23 are bright again, and so on.
        EXPECT_EQ(seen[i], (counter / 8) % 2 ? 0x7BEF : 0xFFFF) << "paint " << counter;
        EXPECT_EQ(others[i], 0xFFFF) << "paint " << counter;
    }
    // The counter is shared: another layer's paints move it too, even without a picture.
    CVLAYER_RADAR::BlinkCounter = 0;
    CVLAYER_RADAR bare(battle_.get(), battle_->pCamera);
    Clear();
    bare.Paint(nullptr);
    EXPECT_TRUE(Written().empty());
    radar_->Paint(nullptr);
    // One paint from each layer, so the counter stands at 2.
    EXPECT_EQ(CVLAYER_RADAR::BlinkCounter, 2);
}

TEST_F(Radar2Test, NothingWhileInvisibleOrWithoutAPicture)
{
    AddMarked({0, 0, 10 * kOne}, 0xFFFF);
    // An invisible layer, or one whose picture was cleared, draws nothing.
    radar_->Visible = 0;
    Paint();
    EXPECT_TRUE(Written().empty());
    radar_->Visible = 1;
    radar_->SetRadarPicture(nullptr);
    Paint();
    EXPECT_TRUE(Written().empty());
}

}  // namespace
