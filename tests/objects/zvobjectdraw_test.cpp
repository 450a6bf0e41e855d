// Game objects drawn in a battle: the marker's corner brackets (depth-tested, at least
// 4 pixels, none at the camera), the player's target bracket and off-screen box, the
// engine flames' billboard draws, the radar blip, and the marker gate in Draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/libc/cvvariant.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "objects/zvbitmap.h"
#include "tests/objects/zvscenetest.h"

namespace {

using zvtest::kOne;

class DrawTest : public zvtest::SceneFixture {
protected:
    ZVObject* AddShip(const char* name, double z)
    {
        auto* s = new zvtest::Probe(journal_, name);
        G3DMatIdentity(s->Orientation);
        s->Pos.Set(0, 0, static_cast<int64_t>(z * kOne));
        battle_->AddObject(s);
        return s;
    }
    G3DCamera& Camera() { return *battle_->pCamera; }
    void ClearFrame()
    {
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
    }
};

TEST_F(DrawTest, MarkerCornersAreDepthTestedAndAtLeastFourPixels)
{
    ZVObject* s = AddShip("s", 100.0);
    s->RadarColor = 0xF800;
    s->Radius = kOne / 4;  // projects to less than 4 pixels
    const int cx = Camera().CenterX, cy = Camera().CenterY;
    ClearFrame();
    s->DrawMarker(&Camera());
    const uint16_t half = (0xF800 & 0xF7DE) >> 1;
    // Arms three pixels long at each corner of the square of half size 4.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Pixel(cx - 4 + i, cy - 4), half) << i;
        EXPECT_EQ(Pixel(cx + 4 - i, cy + 4), half) << i;
        EXPECT_EQ(Pixel(cx - 4, cy + 4 - i), half) << i;
        EXPECT_EQ(Pixel(cx + 4, cy - 4 + i), half) << i;
    }
    EXPECT_EQ(Pixel(cx, cy - 4), 0) << "no line between the corners";
    EXPECT_EQ(Lit(), 24u - 4u) << "eight pixels a step, the corners shared";
    const uint16_t depth = Depth(cx - 4, cy - 4);
    EXPECT_EQ(depth, static_cast<uint16_t>((100 * kOne - kOne / 4) >> 10)) << "the z-buffer is written";

    // Behind nearer geometry nothing is drawn.
    ClearFrame();
    std::fill_n(G3DZBuffer, frame_.size(), static_cast<uint16_t>(depth));
    s->DrawMarker(&Camera());
    EXPECT_EQ(Lit(), 0u);

    // A larger object's corners lie farther out: Radius / (z >> 7).
    ClearFrame();
    s->Radius = 40 * kOne;
    s->DrawMarker(&Camera());
    const int size = (40 * kOne) / ((100 * kOne) >> 7);
    EXPECT_EQ(Pixel(cx - size, cy - size), half);
    EXPECT_EQ(Pixel(cx + size, cy + size), half);
}

// The middle of the lit pixels' bounding box, or (-1, -1) when nothing is lit.
struct Centre {
    int x = -1, y = -1;
    bool operator==(const Centre&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Centre& c)
    {
        return out << "(" << c.x << ", " << c.y << ")";
    }
};

TEST_F(DrawTest, MarkerAndBracketFrameTheShipWhereTheCameraDrawsIt)
{
    // Each game's battle view: the first game's 480 x 240 view at a focal length of 256
    // pixels, the second game's 480 x 512 view at 512. Ships at the centre, at each side
    // and in each corner of the view: the marker's and the bracket's centres are the
    // point where the camera itself projects the ship's centre.
    const CvVariant saved = CvGetVariant();
    const struct {
        CvVariant game;
        const G3DFrameLayout* layout;
        uint16_t viewBottom;
    } games[] = {{CvVariant::Game1, &G3DRaster::Game1Layout, 240}, {CvVariant::Game2, &G3DRaster::Game2Layout, 512}};
    // Screen offsets from the centre as fractions of the half view (x, y).
    const double places[][2] = {{0, 0},     {-0.8, 0},    {0.8, 0},     {0, -0.8},  {0, 0.8},
                                {-0.8, -0.7}, {0.8, -0.7}, {-0.8, 0.7}, {0.8, 0.7}, {0.3, 0.45}};
    for (const auto& g : games) {
        CvSetVariant(g.game);
        UseLayout(*g.layout);
        delete battle_->pCamera;
        battle_->pCamera = new G3DCamera(0, g.viewBottom, 0, static_cast<uint16_t>(g.layout->width), 1365, 1365, 256);
        G3DCamera& camera = Camera();
        const double focal = double(1 << camera.Shift), z = 100.0;
        ZVObject* s = AddShip("s", z);
        s->Radius = kOne;
        s->RadarColor = 0xF81F;
        const auto centre = [&](auto draw) {
            ClearFrame();
            draw();
            Centre c;
            int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
            for (int y = 0; y < G3DFrameHeight; ++y)
                for (int x = 0; x < G3DFrameWidth; ++x)
                    if (Pixel(x, y) != 0) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            if (right >= 0)
                c = {(left + right) / 2, (top + bottom) / 2};
            return c;
        };
        for (const auto& place : places) {
            const double dx = place[0] * (camera.Right - camera.CenterX);
            const double dy = place[1] * (camera.Bottom - camera.CenterY);
            s->Pos.Set(static_cast<int64_t>(dx * z / focal * kOne), static_cast<int64_t>(dy * z / focal * kOne),
                       static_cast<int64_t>(z * kOne));
            G3DPoint drawn{};
            camera.ProjectPoint(G3DVector(static_cast<int32_t>(s->Pos.x), static_cast<int32_t>(s->Pos.y),
                                          static_cast<int32_t>(s->Pos.z)),
                                drawn);
            const Centre expected{drawn.x, drawn.y};
            const std::string where = std::to_string(int(g.game)) + " at (" + std::to_string(place[0]) + ", " +
                                      std::to_string(place[1]) + ")";
            EXPECT_EQ(centre([&] { s->DrawMarker(&camera); }), expected) << "marker, game " << where;
            int32_t distance = 0, second = 0;
            EXPECT_EQ(centre([&] { s->DrawTargetBracket(&camera, distance, second, 0); }), expected)
                << "bracket, game " << where;
        }
        // Beyond the view's side the marker is not drawn and the bracket is held to the edge.
        s->Pos.Set(static_cast<int64_t>(1.5 * (camera.Right - camera.CenterX) * z / focal * kOne), 0,
                   static_cast<int64_t>(z * kOne));
        EXPECT_EQ(centre([&] { s->DrawMarker(&camera); }), Centre{}) << int(g.game);
        int32_t distance = 0, second = 0;
        EXPECT_EQ(centre([&] { s->DrawTargetBracket(&camera, distance, second, 0); }).y, int(camera.CenterY))
            << int(g.game);
    }
    CvSetVariant(saved);
}

TEST_F(DrawTest, NoMarkerAtTheCameraOrBehindIt)
{
    for (double z : {0.0, -50.0, 0.05}) {
        ZVObject* s = AddShip("s", z);
        s->Radius = kOne;
        ClearFrame();
        s->DrawMarker(&Camera());
        EXPECT_EQ(Lit(), 0u) << z;
    }
}

TEST_F(DrawTest, DrawShowsTheMarkerUnlessTheObjectIsThePlayersTarget)
{
    zvtest::PlayerProbe* player = AddPlayer();
    ZVObject* s = AddShip("s", 100.0);
    s->Radius = kOne / 4;
    s->RadarColor = 0xFFFF;
    struct Case {
        int32_t playerHull;
        bool target, marker;
    } cases[] = {{10, false, true}, {0, false, true}, {-1, false, false}, {10, true, false}};
    for (const Case& c : cases) {
        player->Hull = c.playerHull;
        player->SetTarget(c.target ? s : nullptr);
        ClearFrame();
        s->Draw(battle_.get(), &Camera());
        EXPECT_EQ(Pixel(Camera().CenterX - 4, Camera().CenterY - 4) != 0, c.marker) << c.playerHull << c.target;
    }
}

TEST_F(DrawTest, TargetBracketInViewAndTheBoxAtTheEdge)
{
    ZVObject* s = AddShip("s", 100.0);
    s->Radius = kOne / 4;
    s->RadarColor = 0x001F;
    const int cx = Camera().CenterX, cy = Camera().CenterY;
    int32_t distance = 0, second = 0;
    ClearFrame();
    std::fill_n(G3DZBuffer, frame_.size(), uint16_t(0));  // no depth test
    s->DrawTargetBracket(&Camera(), distance, second, 0);
    EXPECT_NEAR(distance, 100 * kOne, 64);
    // A full square outline of half size 6 (the least).
    for (int t = -6; t <= 6; ++t) {
        EXPECT_EQ(Pixel(cx + t, cy - 6), 0x001F) << t;
        EXPECT_EQ(Pixel(cx + 6, cy + t), 0x001F) << t;
    }
    EXPECT_EQ(Lit(), 48u);

    // The radar colour equal to the background's: a green brightest at the centre.
    s->RadarColor = Camera().BackColor;
    ClearFrame();
    s->DrawTargetBracket(&Camera(), distance, second, 0);
    EXPECT_EQ(Pixel(cx - 6, cy - 6), (31 << 6) + 0x1803) << "at the centre";

    // Behind the camera: the white box at the bottom or top row of the band.
    s->RadarColor = 0x001F;
    s->Pos.Set(0, 10 * kOne, -100 * kOne);
    ClearFrame();
    s->DrawTargetBracket(&Camera(), distance, second, 0);
    int rows[2] = {-1, -1};
    for (int y = 0; y < G3DFrameHeight && rows[0] < 0; ++y)
        for (int x = 0; x < G3DFrameWidth; ++x)
            if (Pixel(x, y) == 0xFFFF) {
                rows[0] = y;
                break;
            }
    EXPECT_TRUE(rows[0] == 227 - 8 || rows[0] == 18 - 8) << rows[0];
    EXPECT_EQ(Lit(), 64u) << "a 17-pixel box";
}

TEST_F(DrawTest, TheBoxBehindTheCameraSitsOnTheRunningGamesBracketBand)
{
    const CvVariant saved = CvGetVariant();
    const struct {
        CvVariant game;
        const G3DFrameLayout* layout;
        int below, above;  // the box's top row when the object is below or above the centre
    } cases[] = {{CvVariant::Game1, &G3DRaster::Game1Layout, 227 - 8, 18 - 8},
                 {CvVariant::Game2, &G3DRaster::Game2Layout, 495 - 8, 17 - 8}};
    for (const auto& c : cases) {
        CvSetVariant(c.game);
        UseLayout(*c.layout);
        delete battle_->pCamera;
        battle_->pCamera = new G3DCamera(0, static_cast<uint16_t>(c.layout->height), 0,
                                         static_cast<uint16_t>(c.layout->width), 1365, 1365, 256);
        ZVObject* s = AddShip("s", -100.0);
        int32_t distance = 0, second = 0;
        std::set<int> tops;
        for (int side : {1, -1}) {
            s->Pos.Set(0, side * 10 * kOne, -100 * kOne);
            ClearFrame();
            s->DrawTargetBracket(&Camera(), distance, second, 0);
            int top = -1;
            for (int y = 0; y < G3DFrameHeight && top < 0; ++y)
                for (int x = 0; x < G3DFrameWidth; ++x)
                    if (Pixel(x, y) == 0xFFFF) {
                        top = y;
                        break;
                    }
            tops.insert(top);
        }
        EXPECT_EQ(tops, (std::set<int>{c.below, c.above})) << int(c.game);
    }
    CvSetVariant(saved);
}

// A billboard that records where and how large it is drawn.
class RecordingBitmap : public ZVBitmap {
public:
    RecordingBitmap() : ZVBitmap(nullptr, nullptr, nullptr, nullptr, kOne, 1024, nullptr, nullptr, nullptr) {}
    void Draw(G3DScene*, G3DCamera*) override { draws.push_back({Pos.z, Scale}); }
    struct Drawn {
        int64_t z;
        int32_t scale;
    };
    std::vector<Drawn> draws;
};

TEST_F(DrawTest, EngineBurstsCoreAndTrail)
{
    ZVObject* s = AddShip("s", 50.0);
    s->BurstRadius = 16 * kOne;  // a step of 1.0 backwards
    s->Speed = kOne;
    s->System = 1;
    s->BurstNum = 9;            // more than four engines: four are drawn
    for (int k = 0; k < 4; ++k)
        s->BurstPos[k].Set(0, 0, -(k + 1) * kOne);
    auto* recorder = new RecordingBitmap;
    s->pBurstBillboard.reset(recorder);
    s->DrawEngineBursts(battle_.get(), &Camera());
    ASSERT_EQ(recorder->draws.size(), 48u);
    for (int k = 0; k < 4; ++k) {
        const auto* d = &recorder->draws[static_cast<size_t>(k) * 12];
        const int64_t engine = (50 - (k + 1)) * int64_t(kOne);
        EXPECT_EQ(d[0].scale, 2048);
        EXPECT_EQ(d[1].scale, 1024);
        EXPECT_EQ(d[0].z, engine);
        EXPECT_EQ(d[1].z, engine);
        for (int j = 2; j < 12; ++j) {
            EXPECT_EQ(d[j].scale, 1024 - 42 * (j - 1)) << j;
            EXPECT_EQ(d[j].z, engine - (j - 1) * int64_t(kOne)) << j;
        }
        EXPECT_EQ(d[11].scale, 604);
    }
    struct Case {
        int32_t speed, system, burstNum, visible;
    } none[] = {{0, 1, 2, 1}, {kOne, 0, 2, 1}, {kOne, 1, 0, 1}, {kOne, 1, 2, 0}};
    for (const Case& c : none) {
        recorder->draws.clear();
        s->Speed = c.speed;
        s->System = c.system;
        s->BurstNum = c.burstNum;
        s->IsVisible = c.visible;
        s->DrawEngineBursts(battle_.get(), &Camera());
        EXPECT_TRUE(recorder->draws.empty());
    }
}

TEST_F(DrawTest, BurstBillboardIsMadeOnFirstUseAndTakesTheSet)
{
    ZVObject* s = AddShip("s", 50.0);
    s->Speed = kOne;
    s->System = 1;
    s->BurstNum = 1;
    s->BurstRadius = kOne;
    s->SetBurstSprites(std::make_unique<ZVSpriteSet>());
    ZVSpriteSet* set = s->pBurstSprites.get();
    s->DrawEngineBursts(battle_.get(), &Camera());
    ASSERT_NE(s->pBurstBillboard, nullptr);
    EXPECT_EQ(s->pBurstBillboard->SpriteSet.get(), set);
    EXPECT_EQ(s->pBurstSprites, nullptr);
    EXPECT_EQ(s->pBurstBillboard->Alpha, 32);
    // A view change reaches the billboard, which is in no list.
    battle_->pCamera->Bottom = 100;
    s->ZVObject::OnEvent(battle_.get(), 5, 0, 0, nullptr);
    EXPECT_EQ(s->pBurstBillboard->Clip.Bottom, 100);
}

TEST_F(DrawTest, RadarBlip)
{
    ZVObject* s = AddShip("s", 10.0);
    struct Case {
        int32_t colour, inRange, dying;
        bool blip;
    } cases[] = {{0x07E0, 1, 0, true}, {0, 1, 0, false}, {0x07E0, 0, 0, false}, {0x07E0, 1, 1, false}};
    for (const Case& c : cases) {
        s->RadarColor = c.colour;
        s->InRange = c.inRange;
        s->IsDying = c.dying;
        G3DVector other(0, 0, 0);
        G3DVector* position = &other;
        uint16_t colour = 1;
        s->GetRadarBlip(&position, &colour);
        EXPECT_EQ(position, c.blip ? &s->ViewPos : nullptr);
        EXPECT_EQ(colour, c.blip ? 0x07E0 : 0);
    }
}

}  // namespace
