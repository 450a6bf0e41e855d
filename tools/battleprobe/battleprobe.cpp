// The battle scene headless: the sample templates (two drones, an escort drawn in the
// twinkling mode and a beacon, and a spinning asteroid, a mine and two pick-ups of
// their own classes) built into a scene over 400 stars, ticked and drawn through the
// scene's camera into the first game's 480 x 272 frame, with no window. The drones
// turn and drift a little every tick. With --track the sample recorded track is
// played instead: each frame is applied to the scene and drawn without a scene
// update, as a screen that plays tracks does; the frames must show the cast and, in
// the last 16 frames, the rock without the mine. After every tick the frame is written
// as battleprobe_NNN.bmp into the folder the program was started from and checked:
// stars (grey pixels), model pixels (coloured) and z-buffer writes. At the end the
// program prints its findings and "battleprobe: PASS" or "battleprobe: FAIL".
#include "base/filesys/cvfilesys.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "base/core/cvlayer.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "objects/zvanimtrack.h"
#include "objects/zvasteroid.h"
#include "objects/zvgamecontext.h"
#include "objects/zvmine.h"
#include "objects/zvpickup.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/sampledata.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kOne = 65536;
constexpr int kWidth = 480, kHeight = 272;

const char kUsage[] =
    "Usage: battleprobe [--frames N] [--track]\n"
    "Builds the sample object templates of a generated data set (in a temporary folder\n"
    "that is removed at the end) into a battle scene over stars, ticks and draws it\n"
    "headless N times (8 by default), writes battleprobe_NNN.bmp into the current folder,\n"
    "prints its findings and PASS or FAIL (exit code 0 or 1). --track plays the sample\n"
    "recorded track (anims/sample.g3a, 48 frames by default) instead of ticking the scene.\n";

class ProbeContext : public ZVGameContext {
public:
    int MDLLod() const override { return 0; }
    int IsLight() const override { return 1; }
    int Trails() const override { return 0; }
    int ReverseControl() const override { return 0; }
    int ControlMode() const override { return 0; }
    int Difficulty() const override { return 0; }
    int LaserFactor() const override { return 256; }
    int PropertyFactor() const override { return 256; }
    const wchar_t* PilotName() const override { return L"PROBE"; }
    CVSOUND* Sound() const override { return nullptr; }
};

// A template object that turns and drifts each tick.
class Drifter : public ZVObject {
public:
    int Update(G3DScene*, G3DCamera*) override
    {
        turn_ += step;
        SetRotation(turn_ / 3, turn_, 0, 0x10000);
        Pos.Add(Velocity);
        return 1;
    }
    int32_t step = 40;

private:
    int32_t turn_ = 0;
};

bool Apply(CVINIREAD& file, ZVObject& o, const char* section)
{
    CVINIBLOCK* block = file.FindBlock(section, 0);
    if (!block)
        return false;
    for (int k = 0; k < block->Keys.Count(); ++k) {
        CVINIKEY* key = block->Keys[k];
        o.SetPropertyById(*key, ZvGetPropertyId(key->Name), nullptr);
    }
    return true;
}

bool IsGrey(uint16_t p)
{
    const int r = (p >> 11) << 1, g = (p >> 5) & 0x3F, b = (p & 0x1F) << 1;
    return p != 0 && std::abs(r - g) <= 2 && std::abs(g - b) <= 2;
}

void WriteFrame(const std::vector<uint16_t>& frame, int index)
{
    dmtools::BmpImage image;
    image.width = kWidth;
    image.height = kHeight;
    for (uint16_t p : frame) {
        const uint32_t r = (p >> 11) * 255 / 31, g = ((p >> 5) & 0x3F) * 255 / 63, b = (p & 0x1F) * 255 / 31;
        image.pixels.push_back(r << 16 | g << 8 | b);
    }
    char name[64];
    std::snprintf(name, sizeof name, "/battleprobe_%03d.bmp", index);
    std::ofstream(dmtools::ProbeStartFolder() + name, std::ios::binary) << dmtools::WriteBmp(image);
}

}  // namespace

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    bool trackMode = false;
    int frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--track") == 0) trackMode = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    }
    if (frames == 0) frames = trackMode ? 48 : 8;
    if (!dmtools::ProbeEnterTemporaryFolder("battleprobe") || !dmtools::WriteDataSet(".", dmtools::SampleData(1))) {
        std::printf("battleprobe: cannot write the data set\n");
        return 1;
    }
    G3DInitTables();
    CvCreateStaticFileSys();
    CvFileSys = new CVFILESYS;
    CvBmpStock = new CVBMPSTOCK;
    CvBmpStock->Init(CvFileSys);
    CvSpriteStock = new CVSPRITESTOCK;
    CvSpriteStock->Init(CvFileSys);
    G3DRaster::Init(G3DRaster::Game1Layout);
    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight);
    G3DFrame = frame.data();

    std::vector<std::string> notes;
    {
        ProbeContext context;
        ZvSetGameContext(&context);
        VObjectTable table;
        VObjectTable::Scope scope(table);
        CVINIREAD templates;
        if (!templates.LoadA("missions/templates.ini"))
            notes.push_back("no template file");
        ZVScene scene(nullptr, 1, 0);
        scene.pCamera = new G3DCamera(0, kHeight, 0, kWidth, 1365, 1365, 256);
        scene.pCamera->Pos.Set(0, 0, 0);
        G3DBGStars stars(G3DBG_CLEAR | G3DBG_STARS);
        stars.StarNum = 400;
        stars.MakeStars();
        scene.pStars = &stars;
        struct Placement {
            const char* section;
            int64_t x, y, z;
            int32_t vx;
        };
        const Placement placements[] = {
            {"Beacon", 14, -3, 60, 0}, {"Drone", -6, 2, 24, kOne / 8}, {"Drone", 5, 3, 30, -kOne / 10},
            {"Escort", -10, -5, 40, 0}, {"Escort", 2, -4, 18, 0},
        };
        CVINIREAD bodies;
        if (!bodies.LoadA("missions/bodies.ini"))
            notes.push_back("no body template file");
        ZVAnimTrack track;
        if (trackMode) {
            if (!track.Load(L"anims/sample.g3a", &scene))
                notes.push_back("the sample track does not load");
        } else {
            for (const Placement& p : placements) {
                auto* o = new Drifter;
                if (!Apply(templates, *o, p.section))
                    notes.push_back(std::string("no template ") + p.section);
                o->Pos.Set(p.x * kOne, p.y * kOne, p.z * kOne);
                o->Velocity = G3DVector(p.vx, 0, 0);
                scene.AddObject(o);
            }
            const Placement bodyPlacements[] = {
                {"Asteroid", 8, 5, 34, 0}, {"Mine", -4, -2, 14, 0}, {"Marker", 0, 4, 16, 0}, {"Heal", 3, 0, 12, 0},
            };
            ZVObject* made[4] = {new ZVAsteroid, new ZVMine, new ZVNULL, new ZVHeal};
            for (int i = 0; i < 4; ++i) {
                const Placement& p = bodyPlacements[i];
                if (!Apply(bodies, *made[i], p.section))
                    notes.push_back(std::string("no body template ") + p.section);
                made[i]->Pos.Set(p.x * kOne, p.y * kOne, p.z * kOne);
                scene.AddObject(made[i]);
            }
        }
        CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
        for (int f = 0; f < frames; ++f) {
            std::fill(frame.begin(), frame.end(), uint16_t(0));
            std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
            stars.DrawStars(&scene, scene.pCamera);
            if (trackMode)
                track.ApplyFrame(f, &scene);
            else
                scene.Update(nullptr);
            scene.Draw(&paint, nullptr);
            WriteFrame(frame, f);
            size_t grey = 0, coloured = 0, depth = 0;
            for (size_t i = 0; i < frame.size(); ++i) {
                grey += IsGrey(frame[i]);
                coloured += frame[i] != 0 && !IsGrey(frame[i]);
                depth += G3DZBuffer[i] != 0xFFFF;
            }
            std::printf("frame %03d: %zu star pixels, %zu model pixels, %zu depth writes\n", f, grey, coloured, depth);
            if (trackMode) {
                int listed = 0;
                for (G3DObject* o = scene.pObjects; o; o = o->pNext)
                    ++listed;
                const int cast = f % 48 < 32 ? 2 : 1;
                std::printf("frame %03d: %d of the cast in the scene\n", f, listed);
                if (listed != cast) notes.push_back("frame " + std::to_string(f) + ": wrong cast in the scene");
            }
            if (grey < 50) notes.push_back("frame " + std::to_string(f) + ": too few stars");
            if (coloured < 500) notes.push_back("frame " + std::to_string(f) + ": too few model pixels");
            if (depth < 500) notes.push_back("frame " + std::to_string(f) + ": too few depth writes");
        }
        ZvSetGameContext(nullptr);
    }
    delete CvSpriteStock;
    CvSpriteStock = nullptr;
    delete CvBmpStock;
    CvBmpStock = nullptr;
    delete CvFileSys;
    CvFileSys = nullptr;
    G3DModelClear();
    G3DRaster::Free();
    CvDestroyStaticFileSys();
    for (const std::string& n : notes) std::printf("%s\n", n.c_str());
    std::printf("battleprobe: %s\n", notes.empty() ? "PASS" : "FAIL");
    return notes.empty() ? 0 : 1;
}
