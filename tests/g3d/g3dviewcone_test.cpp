// The view cone with each game's battle camera: a square model facing the eye at the
// centre, by each of the four sides and in the four corners of the view. With its near
// edge two pixels inside the viewport's edge it is drawn up to the edge pixel; with its
// bounding sphere just crossing a side plane the cone keeps it; with the sphere just
// wholly beyond a side plane the cone leaves it out and no pixel is written.
#include "tests/g3d/g3dscenetest.h"

#include <cmath>

#include "base/libc/cvvariant.h"
#include "g3d/g3dadvmodel.h"

namespace {

using g3dtest::VariantInUse;

using g3dtest::FlatFace;
using g3dtest::kOne;
using g3dtest::MeshShape;

constexpr uint16_t kGreen = 0x07E0;
constexpr int32_t kHalf = 5 * kOne;     // the square's half size
constexpr int64_t kDepth = 100 * kOne;  // its view depth
constexpr int64_t kMargin = kOne / 16;  // how far the sphere crosses or misses a plane
constexpr int kInset = 2;               // pixels of the square inside the viewport's edge

// Each game's battle camera: the frame's width from the top down to the view's lower
// edge (the first game's view ends at the cockpit, row 240; the second game's at row
// 512), with the game's focal length from its camera rows.
struct BattleCamera {
    CvVariant game;
    G3DFrameLayout layout;
    uint16_t bottom;
    uint16_t scaleY;
    int32_t shift;
};
const BattleCamera kCameras[] = {
    {CvVariant::Game1, G3DRaster::Game1Layout, 240, 1365, 8},
    {CvVariant::Game2, G3DRaster::Game2Layout, 512, 682, 9},
};

// Where the square lies on one axis.
enum class Where { Centre, Inside, Touching, Beyond };

struct Case {
    int sx, sy;  // the side on each axis: -1 left or top, 1 right or bottom, 0 centred
    Where where;
};
const Case kCases[] = {
    {0, 0, Where::Centre},
    // The four sides.
    {-1, 0, Where::Inside}, {-1, 0, Where::Touching}, {-1, 0, Where::Beyond},
    {1, 0, Where::Inside},  {1, 0, Where::Touching},  {1, 0, Where::Beyond},
    {0, -1, Where::Inside}, {0, -1, Where::Touching}, {0, -1, Where::Beyond},
    {0, 1, Where::Inside},  {0, 1, Where::Touching},  {0, 1, Where::Beyond},
    // The four corners.
    {-1, -1, Where::Inside}, {-1, -1, Where::Beyond},
    {1, -1, Where::Inside},  {1, -1, Where::Beyond},
    {-1, 1, Where::Inside},  {-1, 1, Where::Beyond},
    {1, 1, Where::Inside},   {1, 1, Where::Beyond},
};

class G3DViewConeTest : public g3dtest::SceneTest {
protected:
    void TearDown() override
    {
        g3dtest::SceneTest::TearDown();
        G3DClipRect = savedClip_;
    }

    // The game's frame and its battle camera (made under the game's rows).
    void UseBattleCamera(const BattleCamera& c)
    {
        UseLayout(c.layout);
        camera_ = std::make_unique<G3DCamera>(0, c.bottom, 0, static_cast<uint16_t>(G3DFrameWidth), 1365, c.scaleY,
                                              256);
        scene_.SetCamera(camera_.get());
    }

    // A two-sided square of half size kHalf facing the eye; its radius bounds it.
    static MeshShape Square()
    {
        MeshShape m;
        m.vertices = {{-kHalf, -kHalf, 0}, {kHalf, -kHalf, 0}, {kHalf, kHalf, 0}, {-kHalf, kHalf, 0}};
        m.faces = {FlatFace(0, 1, 2, kGreen, G3DFACE_TWOSIDED), FlatFace(0, 2, 3, kGreen, G3DFACE_TWOSIDED)};
        m.radius = static_cast<int32_t>(std::ceil(kHalf * std::sqrt(2.0)));
        return m;
    }

    // The view-space offset on one axis whose screen reach from the centre is `reach`.
    int64_t Offset(int side, Where where, int32_t reach, int32_t radius) const
    {
        if (side == 0 || where == Where::Centre)
            return 0;
        const int64_t focal = int64_t(1) << camera_->Shift;
        int64_t offset = 0;
        if (where == Where::Inside) {
            // The square's near edge kInset pixels inside the edge.
            offset = (reach - kInset) * kDepth / focal + kHalf;
        } else {
            // The sphere touches the side plane |c| * f = reach * z from outside when the
            // centre lies (reach * z + radius * sqrt(f^2 + reach^2)) / f from the axis.
            const double normal = std::sqrt(double(focal * focal + int64_t(reach) * reach));
            const double touch = (double(reach) * double(kDepth) + double(radius) * normal) / double(focal);
            offset = std::llround(touch) + (where == Where::Beyond ? kMargin : -kMargin);
        }
        return side * offset;
    }

    // The pixel of the view that the square covers on the edge it lies by.
    static int EdgePixel(int side, int low, int centre, int high)
    {
        return side < 0 ? low : side > 0 ? high - 1 : centre;
    }

    G3DAdvModel model_;
    G3DRect savedClip_ = G3DClipRect;
};

TEST_F(G3DViewConeTest, EachGameDrawsModelsToTheEdgesOfItsBattleView)
{
    for (const BattleCamera& c : kCameras) {
        VariantInUse variant(c.game);
        UseBattleCamera(c);
        ASSERT_EQ(camera_->Shift, c.shift);
        const G3DCamera& cam = *camera_;
        const int32_t across = cam.Right - cam.CenterX, down = cam.Bottom - cam.CenterY;
        ASSERT_EQ(across, cam.CenterX - cam.Left);
        ASSERT_EQ(down, cam.CenterY - cam.Top);
        const MeshShape square = Square();
        const int mesh = AddMesh(square);
        model_.MeshIndex[0] = model_.MeshIndex[1] = model_.MeshIndex[2] = mesh;
        model_.LodDist0 = model_.LodDist1 = model_.FarDist = 1000 * kOne;
        for (const Case& k : kCases) {
            SCOPED_TRACE(testing::Message() << "game " << int(c.game) << " side " << k.sx << "," << k.sy << " case "
                                            << int(k.where));
            model_.Pos.Set(Offset(k.sx, k.where, across, square.radius), Offset(k.sy, k.where, down, square.radius),
                           kDepth);
            std::fill(frame_.begin(), frame_.end(), uint16_t(0));
            ClearZ();
            model_.Draw(&scene_, camera_.get());
            const bool kept = model_.InViewCone(model_.ViewPos, -square.radius, cam);
            switch (k.where) {
            case Where::Centre:
            case Where::Inside:
                EXPECT_TRUE(kept);
                EXPECT_EQ(Pixel(EdgePixel(k.sx, cam.Left, cam.CenterX, cam.Right),
                                EdgePixel(k.sy, cam.Top, cam.CenterY, cam.Bottom)),
                          kGreen);
                break;
            case Where::Touching:
                EXPECT_TRUE(kept);
                break;
            case Where::Beyond:
                EXPECT_FALSE(kept);
                EXPECT_EQ(Lit(), 0u);
                break;
            }
        }
    }
}

} // namespace
