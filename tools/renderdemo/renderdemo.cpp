// The 3D renderer in a window of the engine: a background layer (black, 400 stars and
// a violet nebula), a scene layer (a lit, textured drone turning in front of the
// camera, a beacon, sparks drawn in the twinkling mode near and far, three laser
// bolts flying away, again and again, and the battle's space dust around the camera), a
// cockpit overlay with key-colour windows and the radar over it (a dot for every model,
// from the sample HUD settings), all from the generated sample data. The camera turns a
// little and drifts sideways every tick; in the last third of the frames the hyperspace
// tunnel replaces the dust while the camera flies along it.
//
// After every paint pass the frame is written as renderdemo_<height>_NNN.bmp and its
// probe pixels are checked in the display's own frame buffer: the overlay's lamp and
// frame, the drone at its projected centre, star greys, nebula pixels and bolt pixels
// above the dashboard, the drone's radar dot, and the dust's dark greys or the tunnel's
// grey streaks. At the end the program prints its findings and "renderdemo: PASS" or
// "renderdemo: FAIL", and answers 0 or 1.
//
//   renderdemo [--game 2] [--frames N]   (game 1's 480 x 272 frame and 12 frames by default)
//   renderdemo --background2               (the second game's background frames, background2.cpp)
#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvgamehooks.h"
#include "base/libc/cvvariant.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/cvlayer_radar.h"
#include "g3d/g3dadvmodel.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dlaser.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "g3d/g3dtables.h"
#include "modules/game/cvgame.h"
#include "modules/rle/rle.h"
#include "objects/zvdrift.h"
#include "objects/zvhyperspace.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"
#include "tools/bmpwriter.h"
#include "tools/sampledata/gameframe.h"
#include "tools/sampledata/hud.h"
#include "tools/sampledata/render.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"
#include "tools/renderdemo/background2.h"
#include "tools/sampledata/sampledata.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kOne = 65536;

int gFrames = 12;
CVDISPLAY* gDisplay = nullptr;
CVGAME* gGame = nullptr;
std::vector<std::string> gNotes;  // failed checks
int gWritten = 0;

uint16_t Pixel(int x, int y) { return gDisplay->pFrame[y * (gDisplay->nStride / 2) + x]; }

void WriteFrame(const char* name)
{
    const dmtools::BmpImage image = dmtools::FrameImage(gDisplay->pFrame, gDisplay->Width, gDisplay->Height, gDisplay->nStride);
    std::ofstream(dmtools::ProbeStartFolder() + "/" + name, std::ios::binary) << dmtools::WriteBmp(image);
}

bool StarGrey(uint16_t p)
{
    for (int k = 0; k < 16; ++k)
        if (p == 0x7BCF + k * 0x0841) return true;
    return false;
}

// A grey of the dust: a multiple of 0x0841 (the stars share the brighter ones).
bool DustGrey(uint16_t p)
{
    return p != 0 && p % 0x0841 == 0 && p / 0x0841 < 32;
}

// A battle background (dust or tunnel) drawn as the battle scene draws it, in a flight
// whose player ship moves ahead (so every tunnel streak trails its head). It stands in
// the demo's scene list without a radar blip, as the battle's background object does.
class BackgroundView : public G3DObject {
public:
    explicit BackgroundView(std::unique_ptr<ZVObject> background)
        : flight_(nullptr, 0, 0), background_(std::move(background))
    {
        auto* player = new ZVPlayer;
        flight_.AddObject(player);
        flight_.pPlayer = player;
        player->Velocity.Set(0, 0, kOne / 64);  // tails of 12.5
    }
    void Draw(G3DScene*, G3DCamera* camera) override { background_->Draw(&flight_, camera); }

private:
    ZVScene flight_;
    std::unique_ptr<ZVObject> background_;
};

// A grey of the tunnel's streaks (level 0..255), not a star's.
bool StreakGrey(uint16_t p)
{
    const int red = p >> 11, green = (p >> 5) & 63, blue = p & 31;
    return p != 0 && !StarGrey(p) && red == blue && green >> 1 == red;
}

class DemoScreen : public CVSCREEN {
public:
    using CVSCREEN::CVSCREEN;

    void Activate(void*) override
    {
        width_ = pDisplay->Width;
        height_ = pDisplay->Height;
        window_ = CreateWindow();
        camera_ = std::make_unique<G3DCamera>(0, height_, 0, width_, 1365, 1365, 256);
        auto* scene = new G3DScene(nullptr);
        scene->SetCamera(camera_.get());
        scene->IsLight = 1;

        auto* background = new CVLAYER_3DBACKGROUND(scene, camera_.get(), G3DBG_CLEAR | G3DBG_PICTURES | G3DBG_STARS);
        G3DBGStars& sky = *background->pStars;
        sky.StarSeed = 1234;
        sky.StarNum = 400;
        sky.AddSprite(dmtools::kSkyPicture, 1100, 980, 260, 130);
        sky.MakeStars();

        drone_.SetModel("sample/drone_0.g3d", 12 * kOne, "sample/drone_1.g3d", 30 * kOne, "sample/drone_2.g3d",
                        200 * kOne, 0);
        drone_.Pos.Set(0, -kOne / 2, 9 * kOne);
        beacon_.SetModel("sample/beacon.g3d", 100 * kOne, "sample/beacon.g3d", 100 * kOne, "sample/beacon.g3d",
                         200 * kOne, 0);
        beacon_.Pos.Set(-7 * kOne, -2 * kOne, 20 * kOne);
        beacon_.SetRotation(0, 300, 0, kOne);
        for (int i = 0; i < 2; ++i) {
            sparks_[i].SetModel(dmtools::kSparkModel, 100 * kOne, dmtools::kSparkModel, 100 * kOne,
                                dmtools::kSparkModel, (i == 0 ? 100 : 10) * kOne, G3DDRAW_TWINKLING);
            sparks_[i].Pos.Set((i == 0 ? 4 : 10) * kOne, -3 * kOne, (i == 0 ? 12 : 60) * kOne);
        }
        for (G3DAdvModel* m : {&drone_, &beacon_, &sparks_[0], &sparks_[1]}) scene->Add(m);
        for (auto& bolt : bolts_) scene->Add(&bolt);
        // The dust is added last, so it is drawn first, like the battle's background.
        dust_ = std::make_unique<BackgroundView>(std::make_unique<ZVDrift>());
        tunnel_ = std::make_unique<BackgroundView>(std::make_unique<ZVHyperspace>());
        scene->Add(dust_.get());
        scene_ = scene;

        auto* view = new CVLAYER_3DVECTOR(scene, camera_.get());
        view->SetViewSize(static_cast<uint32_t>(width_), static_cast<uint32_t>(height_));
        const std::string overlay = dmtools::kCockpitOverlay;
        const std::wstring overlayName(overlay.begin(), overlay.end());
        window_->AddLayer(background, 3);
        window_->AddLayer(view, 10);
        window_->AddLayer(new CVLAYER_QBITMAP(overlayName.c_str(), 0, 0), 24);
        radar_ = new CVLAYER_RADAR(scene, camera_.get());
        window_->AddLayer(radar_, 30);
        radar_->SetViewSize(480, 480);  // the battle screen's size: the radar clips to the viewport
        Move();
    }

    void Deactivate() override
    {
        while (Windows.Count() > 0) DeleteWindow(Windows[0]);  // the scene layer deletes the scene
        camera_.reset();
        dust_.reset();
        tunnel_.reset();
    }

    void Tick() override
    {
        if (!dmtools::ProbeNextTick(tick_, painted_, gFrames, closing_)) return;
        Move();
    }

    void PostPaint() override
    {
        if (painted_ == tick_ || closing_) return;
        painted_ = tick_;
        char name[48];
        std::snprintf(name, sizeof name, "renderdemo_%d_%03d.bmp", height_, gWritten++);
        WriteFrame(name);
        Check();
    }

private:
    // The camera turns about y and drifts (the path repeats every twelve ticks); the
    // drone spins; the bolts fly on.
    // In the last third the tunnel replaces the dust and the camera flies on along z.
    void Move()
    {
        const int t = tick_ % 12;
        G3DMatrix turn;
        G3DMatRotY(turn, t * 14 - 70);
        G3DMatTransposeTo(camera_->ViewMatrix, turn);
        camera_->Pos.Set(int64_t(t - 6) * kOne / 8, 0, 0);
        const bool tunnel = InTunnel();
        if (tunnel && !tunnelShown_) {
            scene_->Remove(dust_.get());
            scene_->Add(tunnel_.get());
            tunnelShown_ = true;
        }
        if (tunnel)  // slowly enough to keep the drone and the bolts ahead
            camera_->Pos.Set(int64_t(t - 6) * kOne / 8, 0, int64_t(tick_ - gFrames * 2 / 3) * kOne / 8);
        drone_.SetRotation(200 + tick_ * 40, tick_ * 90, 100, kOne);
        // A camera of a longer focal length (the second game's) sees the bolts as far
        // again, so that they cover the same part of the view.
        const int64_t depth = int64_t(1) << (camera_->Shift - 8);
        for (int i = 0; i < 3; ++i) {
            // Each bolt flies from 2.0 to 6.0 ahead (times depth), then starts again.
            bolts_[i].Pos.Set(int64_t(i - 1) * kOne * 3 / 2, kOne * 3 / 4,
                              depth * int64_t(4 + (3 * i + tick_) % 9) * kOne / 2);
        }
        window_->InvalidateAll();
    }

    void Expect(bool ok, const std::string& what)
    {
        if (!ok) gNotes.push_back("frame " + std::to_string(gWritten - 1) + ": " + what);
    }

    void Check()
    {
        const dmtools::CockpitLayout cockpit = dmtools::CockpitLayoutFor(width_, height_);
        Expect(Pixel(cockpit.lampX, cockpit.lampY) == dmtools::Rgb565(dmtools::kCockpitLamp), "the overlay's lamp");
        Expect(Pixel(cockpit.frameX, cockpit.frameY) == dmtools::Rgb565(dmtools::kCockpitFrame), "the overlay's frame");

        G3DPoint centre{-1, -1, 0};
        camera_->ProjectPoint(drone_.ViewPos, centre);
        const bool inside = centre.x >= 0 && centre.x < width_ && centre.y >= 0 && centre.y < cockpit.dashboardTop;
        Expect(inside && Pixel(centre.x, centre.y) != 0 && !StarGrey(Pixel(centre.x, centre.y)),
               "the drone at its projected centre");

        int stars = 0, nebula = 0, bolts = 0;
        for (int y = 0; y < cockpit.dashboardTop; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint16_t p = Pixel(x, y);
                const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
                if (StarGrey(p)) ++stars;
                if (r > 4 && b > 4 && g < r && g < b) ++nebula;
                if (r >= 16 && g >= 32 && b < 8) ++bolts;
            }
        }
        Expect(stars > 40, "stars (" + std::to_string(stars) + " grey pixels)");
        Expect(nebula > 500, "the nebula (" + std::to_string(nebula) + " violet pixels)");
        Expect(bolts > 30, "laser bolts (" + std::to_string(bolts) + " pixels)");
        // The drone's radar dot: its direction from the eye around the radar's centre.
        const dmtools::RadarSettings hud = dmtools::SampleRadar(width_, height_);
        G3DPosition u;
        u.SetVector(drone_.ViewPos);
        u.Normalize();
        const int dotX = static_cast<int>(((u.GetX() * hud.xScale) >> 16) + hud.centreX);
        const int dotY = static_cast<int>(((u.GetY() * hud.yScale) >> 16) + hud.centreY);
        const uint16_t dot = static_cast<int32_t>(u.GetZ()) < 0 ? 0x7BEF : 0xFFFF;
        Expect(Pixel(dotX, dotY) == dot && Pixel(dotX + 1, dotY + 1) == dot, "the drone's radar dot");

        // Dust pixels: its greys where the depth buffer holds a point nearer than 8.0
        // (the models lie farther; the stars write no depth).
        int dust = 0, streaks = 0;
        for (int y = 0; y < cockpit.dashboardTop; ++y) {
            for (int x = 0; x < width_; ++x) {
                dust += DustGrey(Pixel(x, y)) && G3DZBuffer[y * width_ + x] < (8 << 6);
                streaks += StreakGrey(Pixel(x, y));
            }
        }
        if (tunnelShown_)
            Expect(streaks > 300, "the tunnel's streaks (" + std::to_string(streaks) + " grey pixels)");
        else
            Expect(dust > 10, "the dust (" + std::to_string(dust) + " dark grey pixels)");
        std::printf("frame %d: drone at (%d, %d), radar dot at (%d, %d), %d star, %d nebula, %d bolt, %d dust, "
                    "%d streak pixels\n",
                    gWritten - 1, centre.x, centre.y, dotX, dotY, stars, nebula, bolts, dust, streaks);
    }

    int width_ = 0, height_ = 0;
    int tick_ = 0;
    int painted_ = -1;
    bool closing_ = false;
    bool tunnelShown_ = false;
    bool InTunnel() const { return gFrames >= 3 && tick_ >= gFrames * 2 / 3; }
    G3DScene* scene_ = nullptr;  // owned by the scene layer
    CVLAYER_RADAR* radar_ = nullptr;
    std::unique_ptr<BackgroundView> dust_;
    std::unique_ptr<BackgroundView> tunnel_;
    CVWINDOW* window_ = nullptr;
    std::unique_ptr<G3DCamera> camera_;
    G3DAdvModel drone_, beacon_, sparks_[2];
    G3DLaser bolts_[3] = {
        G3DLaser(G3DVector(0, 0, 0), G3DVector(0, 0, 3 * kOne / 2), 2u << 24 | 2u << 16),
        G3DLaser(G3DVector(0, 0, 0), G3DVector(0, 0, 3 * kOne / 2), 2u << 24 | 2u << 16),
        G3DLaser(G3DVector(0, 0, 0), G3DVector(0, 0, 3 * kOne / 2), 2u << 24 | 2u << 16),
    };
};

// The dust and the tunnel are game objects: live objects of a world's table.
VObjectTable gObjects;

int DemoCreate()
{
    gDisplay = dmtools::ProbeStart3D(gObjects);
    gGame = dmtools::ProbeShowOneScreen(new DemoScreen(gDisplay, "Render"), "Render");
    return 1;
}

int DemoDestroy()
{
    dmtools::ProbeCloseGame(gGame);
    dmtools::ProbeStop3D();
    return 1;
}

}  // namespace

const char kUsage[] =
    "Usage: renderdemo [--game 1|2] [--frames N] | --background2\n"
    "Paints the 3D layers (stars, a sky picture, lit textured models, laser bolts, space\n"
    "dust, a cockpit overlay and the radar; the hyperspace tunnel in the last third of\n"
    "the frames) under a moving camera from a generated data set (in a temporary\n"
    "folder that is removed at the end), checks probe pixels in every frame and writes\n"
    "the frames as renderdemo_<height>_NNN.bmp into the current folder; prints PASS or\n"
    "FAIL (exit code 0 or 1). --game 2 uses the second game's 480 x 640 frame.\n"
    "DRAVIMONT_HEADLESS=1 runs it without a window. --background2 paints the second\n"
    "game's background (stars and pictures, gradient, flash, plasma, each tunnel state,\n"
    "the ripple layer) without a window as renderdemo_bg2_<what>.bmp.\n";

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    if (argc == 2 && std::strcmp(argv[1], "--background2") == 0) {
        CvSetVariant(CvVariant::Game2);
        if (!dmtools::ProbeEnterTemporaryFolder("renderdemo") || !dmtools::WriteDataSet(".", dmtools::SampleData(2))) {
            std::printf("renderdemo: cannot write the data set\n");
            return 1;
        }
        const int failed = dmtools::RunBackground2Demo();
        std::printf("renderdemo: %s\n", failed == 0 ? "PASS" : "FAIL");
        return failed == 0 ? 0 : 1;
    }
    int game = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--game") == 0) game = std::atoi(argv[i + 1]) == 2 ? 2 : 1;
        if (std::strcmp(argv[i], "--frames") == 0) gFrames = std::max(1, std::atoi(argv[i + 1]));
    }
    CvSetGame(CvGameHooks{DemoCreate, DemoDestroy, nullptr}, game == 2 ? CV_VARIANT_GAME2 : CV_VARIANT_GAME1);
    if (!dmtools::ProbeEnterTemporaryFolder("renderdemo") || !dmtools::WriteDataSet(".", dmtools::SampleData(game))) {
        std::printf("renderdemo: cannot write the data set\n");
        return 1;
    }
    const int result = dmtools::ProbeRun3DEngine(gDisplay);
    std::printf("frames written: %d\n", gWritten);
    for (const std::string& note : gNotes) std::printf("check failed: %s\n", note.c_str());
    const bool pass = result == 0 && gWritten == gFrames && gNotes.empty();
    std::printf("renderdemo: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}
