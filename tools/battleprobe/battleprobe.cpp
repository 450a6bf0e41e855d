// The battle scene headless: the sample templates (two drones, an escort drawn in the
// twinkling mode and a beacon) built into a scene over 400 stars, ticked and drawn
// through the scene's camera into the first game's 480 x 272 frame, with no window.
// The objects turn and drift a little every tick. After every tick the frame is written
// as battleprobe_NNN.bmp into the folder the program was started from and checked:
// stars (grey pixels), model pixels (coloured) and z-buffer writes. At the end the
// program prints its findings and "battleprobe: PASS" or "battleprobe: FAIL".
// Then two groups of AI fighters (missions/fighters.ini) meet for 120 ticks, firing
// missiles made through a mission host, with a frame every 30 ticks; last a firework
// shell bursts into sparks (counted: without a layer their sprites are not blitted).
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
#include "objects/zvfighter.h"
#include "objects/zvfireworks.h"
#include "objects/zvgamecontext.h"
#include "objects/zvmissionhost.h"
#include "objects/zvrocket.h"
#include "plugins/script/vmachine.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/sampledata.h"

#include <algorithm>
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
    "Usage: battleprobe [--frames N]\n"
    "Builds the sample object templates of a generated data set (in a temporary folder\n"
    "that is removed at the end) into a battle scene over stars, ticks and draws it\n"
    "headless N times (8 by default), writes battleprobe_NNN.bmp into the current folder,\n"
    "prints its findings and PASS or FAIL (exit code 0 or 1).\n";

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

// Builds missiles (and fighters) from the armed templates.
class ProbeHost : public ZVMissionHost {
public:
    ZVObject* CreateObject(const char* name, ZVObject* object) override
    {
        ZVObject* o = object ? object : new ZVRocket;
        Apply(*file, *o, name, scene);
        ++made;
        return o;
    }
    void LoadBackground(ZVScene*, G3DBGStars*, const char*) override {}
    int32_t Difficulty() const override { return 2; }
    static void Apply(CVINIREAD& f, ZVObject& o, const char* section, ZVScene* scene)
    {
        if (CVINIBLOCK* block = f.FindBlock(section, 0))
            for (int k = 0; k < block->Keys.Count(); ++k)
                o.SetPropertyById(*block->Keys[k], ZvGetPropertyId(block->Keys[k]->Name), scene);
    }
    CVINIREAD* file = nullptr;
    ZVScene* scene = nullptr;
    int made = 0;
};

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
    int frames = 8;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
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
        for (const Placement& p : placements) {
            auto* o = new Drifter;
            if (!Apply(templates, *o, p.section))
                notes.push_back(std::string("no template ") + p.section);
            o->Pos.Set(p.x * kOne, p.y * kOne, p.z * kOne);
            o->Velocity = G3DVector(p.vx, 0, 0);
            scene.AddObject(o);
        }
        CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
        for (int f = 0; f < frames; ++f) {
            std::fill(frame.begin(), frame.end(), uint16_t(0));
            std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
            stars.DrawStars(&scene, scene.pCamera);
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
            if (grey < 50) notes.push_back("frame " + std::to_string(f) + ": too few stars");
            if (coloured < 500) notes.push_back("frame " + std::to_string(f) + ": too few model pixels");
            if (depth < 500) notes.push_back("frame " + std::to_string(f) + ": too few depth writes");
        }
        // Two groups of fighters meet.
        scene.DeleteAllObjects();
        CVINIREAD armed;
        if (!armed.LoadA("missions/fighters.ini"))
            notes.push_back("no fighter template file");
        ProbeHost host;
        host.file = &armed;
        host.scene = &scene;
        VMachine vm;
        vm.host = &host;
        scene.pVM = &vm;
        int fighters = 0;
        for (int i = 0; i < 6; ++i) {
            auto* f = new ZVFighter;
            const bool raider = i < 3;
            ProbeHost::Apply(armed, *f, raider ? "Raider" : "Lancer", &scene);
            f->Pos.Set((i % 3 - 1) * 6 * kOne, (i % 2) * 2 * kOne, (raider ? 50 : 20) * kOne);
            f->SetRotation(0, raider ? 2048 : 0, 0, 0x10000);
            f->Speed = f->MaxSpeed;
            scene.AddObject(f);
            ++fighters;
        }
        int frameIndex = frames;
        size_t mostSparks = 0;
        for (int tick = 1; tick <= 120; ++tick) {
            scene.Update(nullptr);
            if (tick % 30 != 0) continue;
            std::fill(frame.begin(), frame.end(), uint16_t(0));
            std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
            stars.DrawStars(&scene, scene.pCamera);
            scene.Draw(&paint, nullptr);
            WriteFrame(frame, frameIndex++);
            size_t coloured = 0;
            for (uint16_t p : frame) coloured += p != 0 && !IsGrey(p);
            std::printf("fighters tick %d: %zu coloured pixels, %d missiles launched\n", tick, coloured, host.made);
        }
        if (host.made < 1) notes.push_back("the fighters launched no missile");

        // A firework shell bursts.
        scene.DeleteAllObjects();
        auto* shell = new ZVFireworks(ZVFIREWORK_SHELL);
        shell->SetRotation(1024, 0, 0, 0x10000);
        shell->SetStyle(&scene, 1);
        shell->Pos.Set(0, -4 * kOne, 30 * kOne);
        shell->Speed = kOne / 2;
        shell->TTL = 6;
        scene.AddObject(shell);
        for (int tick = 1; tick <= 12; ++tick) {
            scene.Update(nullptr);
            if (tick != 8 && tick != 12) continue;
            std::fill(frame.begin(), frame.end(), uint16_t(0));
            std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
            scene.Draw(&paint, nullptr);
            WriteFrame(frame, frameIndex++);
            size_t lit = 0, sparks = 0;
            for (uint16_t p : frame) lit += p != 0;
            for (G3DObject* o = scene.pObjects; o; o = o->pNext) ++sparks;
            mostSparks = std::max(mostSparks, sparks);
            std::printf("fireworks tick %d: %zu sparks, %zu lit pixels\n", tick, sparks, lit);
        }
        // The probe's scene has no layer, so billboards (the sparks' sprites) are not
        // blitted; the burst is checked by its sparks.
        if (mostSparks < 10) notes.push_back("the firework burst into fewer than ten sparks");
        scene.DeleteAllObjects();
        scene.pVM = nullptr;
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
