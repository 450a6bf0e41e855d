// The background and scene layers: their kind and flags, painting through a window
// (once per dirty rectangle, with the same result as one drawing), ownership, and the
// paint targets they refuse.
#include "tests/g3d/g3dscenetest.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dadvmodel.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dlaser.h"

namespace {

using g3dtest::FlatFace;
using g3dtest::kOne;
using g3dtest::MeshShape;

// A scene that counts its draws and tells when it is deleted.
class CountingScene : public G3DScene {
public:
    // Passes a null to the base scene. The optional flag lets a test see whether some owner
    // deleted the scene.
    explicit CountingScene(bool* deleted = nullptr) : G3DScene(nullptr), deleted_(deleted) {}
    ~CountingScene() override
    {
        if (deleted_)
            *deleted_ = true;
    }
    using G3DScene::Draw;
    void Draw(CVPAINTDATA* paintData, G3DCamera* camera) override
    {
        // Each draw is counted before delegating, so tests can check how often a window painted
        // the scene.
        ++draws;
        G3DScene::Draw(paintData, camera);
    }
    int draws = 0;

private:
    bool* deleted_;
};

class CvLayer3DTest : public g3dtest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // A 16-bit target with 960-byte rows (480 pixels of two bytes each) over the fixture's
        // frame.
        paint_ = CVPAINTDATA{16, 2, 960, frame_.data(), {}};
        window_.SetSize(480, 272);
    }
    // The battle's layers in a window over the whole frame: stars, then a model and a
    // bolt. The scene is owned by the scene layer.
    CountingScene* BuildBattle(G3DCamera* camera)
    {
        // The scene is handed to the scene layer, which deletes it in TearDown. The model and bolt
        // are members and outlive it.
        auto* scene = new CountingScene;
        scene->SetCamera(camera);
        scene->IsLight = 1;
        MeshShape m;
        // One flat green triangle 4 units wide at depth 20 with its normal along -z, and the bolt
        // in front of it at depth 10.
        m.vertices = {{-2 * kOne, -2 * kOne, 0}, {-2 * kOne, 2 * kOne, 0}, {2 * kOne, -2 * kOne, 0}};
        m.normals = {{0, 0, -kOne}};
        m.faces = {FlatFace(0, 1, 2, 0x07E0)};
        // All three mesh indices point at the same mesh, and all three distances are far, so every
        // detail level draws the triangle.
        model_.MeshIndex[0] = model_.MeshIndex[1] = model_.MeshIndex[2] = AddMesh(m);
        model_.LodDist0 = model_.LodDist1 = model_.FarDist = 1000 * kOne;
        model_.Pos.Set(0, 0, 20 * kOne);
        bolt_.Pos.Set(0, 0, 10 * kOne);
        scene->Add(&model_);
        scene->Add(&bolt_);
        auto* background = new CVLAYER_3DBACKGROUND(scene, camera, G3DBG_CLEAR | G3DBG_STARS);
        // The 300 stars are made up front so that the background paints visible stars.
        background->pStars->StarNum = 300;
        background->pStars->MakeStars();
        auto* view = new CVLAYER_3DVECTOR(scene, camera);
        // The scene layer's view is 480 by 240, while the background takes the window's full size.
        view->SetViewSize(480, 240);
        window_.AddLayer(background, 3);
        window_.AddLayer(view, 10);
        return scene;
    }
    void TearDown() override
    {
        // The scene layer deletes its scene; the model and bolt belong to the test.
        while (window_.Layers.Count() > 0)
            window_.DeleteLayer(window_.Layers[0]);
        SceneTest::TearDown();
    }

    CVPAINTDATA paint_{};
    CVWINDOW window_;
    G3DAdvModel model_;
    G3DLaser bolt_{G3DVector(0, -kOne, 0), G3DVector(0, kOne, 0), 0x1F000000};
};

TEST_F(CvLayer3DTest, KindsFlagsAndSizes)
{
    G3DScene scene(nullptr);
    CVLAYER_3DBACKGROUND background(&scene, camera_.get(), 7);
    // Both layers report kind 8. The background's flags are 0x78 and the scene layer's are 8,
    // while the star flags are the constructor's 7.
    EXPECT_EQ(background.nKind, 8);
    EXPECT_EQ(background.Flags, 0x78u);
    EXPECT_EQ(background.Visible, 1u);
    EXPECT_EQ(background.pStars->Flags, 7);
    background.SetViewSize(480, 240);
    background.SetExtraSize(3, 4);
    EXPECT_EQ(background.SizeX, 480u);
    EXPECT_EQ(background.SizeY, 240u);
    EXPECT_EQ(background.ExtraHeight, 4);

    // The layer owns the new scene, so deleting the layer frees both.
    auto* view = new CVLAYER_3DVECTOR(new G3DScene(nullptr), camera_.get());
    EXPECT_EQ(view->nKind, 8);
    EXPECT_EQ(view->Flags, 8u);
    // The scene layer does not keep the passed camera in pCamera.
    EXPECT_EQ(view->pCamera, nullptr);
    delete view;
}

TEST_F(CvLayer3DTest, AddedBackgroundTakesTheWindowSizeAndInvalidatesAll)
{
    G3DScene scene(nullptr);
    auto* background = new CVLAYER_3DBACKGROUND(&scene, camera_.get(), 5);
    // Adding the layer sizes it to the window's 480 by 272.
    window_.AddLayer(background, 3);
    EXPECT_EQ(background->SizeX, 480u);
    EXPECT_EQ(background->SizeY, 272u);
    window_.ClearDirty();
    background->SetViewSize(100, 50);  // nothing invalidated
    LISTOFV<RECT> dirty;
    window_.DirtyGrid.GetRects(dirty, RECT{0, 0, 480, 272});
    EXPECT_EQ(dirty.Count(), 0);
    // Only InvalidateAll marks the window dirty, with the first rectangle starting at the top-left
    // corner.
    background->InvalidateAll();
    window_.DirtyGrid.GetRects(dirty, RECT{0, 0, 480, 272});
    ASSERT_GT(dirty.Count(), 0);
    EXPECT_EQ(dirty[0]->left, 0);
    EXPECT_EQ(dirty[0]->top, 0);
}

TEST_F(CvLayer3DTest, TwoDirtyRectanglesPaintLikeOne)
{
    CountingScene* scene = BuildBattle(camera_.get());
    // A full paint gives the reference frame and at least one draw.
    window_.InvalidateAll();
    window_.Paint(&paint_);
    window_.ClearDirty();
    const int draws = scene->draws;
    EXPECT_GE(draws, 1);
    const std::vector<uint16_t> once = frame_;
    EXPECT_NE(Pixel(225, 121), 0);  // the model, green only
    EXPECT_EQ(Pixel(225, 121) & ~0x07E0, 0);
    EXPECT_NE(Pixel(240, 136), 0);  // the bolt

    // The frame is filled with 0x1234, so any pixel the two partial paints miss would differ from
    // the reference.
    std::fill(frame_.begin(), frame_.end(), uint16_t(0x1234));
    window_.InvalidateRect(RECT{0, 0, 40, 30});
    window_.InvalidateRect(RECT{400, 200, 480, 240});
    window_.Paint(&paint_);
    // Each dirty rectangle costs exactly one more scene draw.
    EXPECT_EQ(scene->draws, draws + 2);
    EXPECT_EQ(frame_, once);  // depth-tested drawing does not add up
}

TEST_F(CvLayer3DTest, DeletingTheSceneLayerDeletesItsScene)
{
    bool deleted = false;
    auto* scene = new CountingScene(&deleted);
    WriteBitmap("overlay.bmp", 480, 4, [](int, int) { return 0x808080u; });
    // Neither a deleted background layer nor an unrelated bitmap layer deletes the scene.
    delete new CVLAYER_3DBACKGROUND(scene, camera_.get(), 7);
    delete new CVLAYER_QBITMAP(L"overlay.bmp", 0, 0);
    EXPECT_FALSE(deleted);
    {
        // The window deletes its layers when it leaves scope, and the scene layer then deletes the
        // scene.
        CVWINDOW window;
        window.AddLayer(new CVLAYER_3DVECTOR(scene, camera_.get()), 10);
    }
    EXPECT_TRUE(deleted);
}

TEST_F(CvLayer3DTest, PaintTargetsMustFitTheFrame)
{
    dmtest::ReportCapture capture;
    G3DScene scene(nullptr);
    scene.SetCamera(camera_.get());
    CVLAYER_3DVECTOR* view = new CVLAYER_3DVECTOR(new G3DScene(nullptr), camera_.get());
    view->pScene->SetCamera(camera_.get());
    CVLAYER_3DBACKGROUND* background = new CVLAYER_3DBACKGROUND(&scene, camera_.get(), 5);
    for (CVLAYER* layer : {static_cast<CVLAYER*>(view), static_cast<CVLAYER*>(background)}) {
        layer->Paint(&paint_);  // a window-less target at the frame's stride
        CVPAINTDATA narrow = paint_;
        // 640 bytes is less than the 960 that a 480-pixel row needs, so the paint is fatal.
        narrow.Stride = 640;
        DM_EXPECT_FATAL(layer->Paint(&narrow), 1);
        CVWINDOW shifted;
        // A window moved 8 pixels right pushes the drawing past the frame's right edge, which is
        // fatal.
        shifted.SetPos(8, 0);
        layer->SetParent(&shifted);
        DM_EXPECT_FATAL(layer->Paint(&paint_), 1);
        shifted.SetPos(0, 40);  // the clip's 272 rows would end below the frame
        DM_EXPECT_FATAL(layer->Paint(&paint_), 1);
        // Trimming the clip to 232 rows gives 40 + 232 = 272, which fits; the clip is restored
        // afterwards.
        G3DClipRect.bottom = 232;
        layer->Paint(&paint_);
        G3DClipRect.bottom = 272;
        layer->SetParent(nullptr);
    }
    delete view;
    delete background;
}

TEST_F(CvLayer3DTest, TheScreensDisplayMustMatchTheRendererLayout)
{
    dmtest::ReportCapture capture;
    UseLayout(G3DRaster::Game2Layout);  // 480 x 640, while the display stays 480 x 272
    CVDISPLAY display;
    display.Width = 480;
    display.Height = 272;
    CVSCREEN screen(&display, "test");
    CVWINDOW window;
    window.pOwner = &screen;
    G3DScene scene(nullptr);
    scene.SetCamera(camera_.get());
    // The overlay bitmap matches the 480 by 640 layout.
    WriteBitmap("tube.bmp", 480, 640, [](int, int) { return 0x808080u; });
    CVLAYER_3DVECTOR* view = new CVLAYER_3DVECTOR(new G3DScene(nullptr), camera_.get());
    view->pScene->SetCamera(camera_.get());
    CVLAYER_QBITMAP* overlay = new CVLAYER_QBITMAP(L"tube.bmp", 0, 0);
    paint_.pPixels = frame_.data();
    for (CVLAYER* layer : {static_cast<CVLAYER*>(view), static_cast<CVLAYER*>(overlay)}) {
        layer->SetParent(&window);
        // With the display at 272 rows against the layout's 640, painting through the screen is
        // fatal for both layers; once the display is 640 rows, both paint.
        DM_EXPECT_FATAL(layer->Paint(&paint_), 1);
        display.Height = 640;
        layer->Paint(&paint_);
        display.Height = 272;
        layer->SetParent(nullptr);
    }
    delete view;
    delete overlay;
}

}  // namespace
