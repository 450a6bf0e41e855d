// The second game's objects in a battle scene under its rules and collision pass:
// the Carrier template (ram-proof, spinning, four blinking lights, harmful to ram) in
// the middle, two Blinker fighters (two blinking wing lights each, scaled by the
// difficulty 1) flying at it from both sides. They ram it and die the long way (130
// frames); the two rams kill the carrier, whose long death lasts 220 frames. Frames
// are drawn through the scene's camera (rows 0 to 511 of the 480 x 640 frame) over
// stars; every tenth and the marks are written and checked: lights (red pixels), the
// rams, the deaths on time, the empty scene.
#include "tools/battleprobe/battleprobe2.h"

#include "base/core/cvlayer.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/zvbattleapi.h"
#include "game2/zvcollide2.h"
#include "game2/zvobject2rules.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "objects/zvworld.h"
#include "tools/battleprobe/probecontext.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probefolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace dmtools {

namespace {

constexpr int32_t kOne = 65536;
constexpr int kWidth = 480, kHeight = 640, kViewHeight = 512;

class Layer2 : public CVLAYER {
public:
    Layer2()
    {
        SizeX = kWidth;
        SizeY = kHeight;
    }
    void Paint(CVPAINTDATA*) override {}
};

// The second game's scene as far as this probe needs it: its collision pass.
class Scene2 : public ZVScene {
public:
    using ZVScene::ZVScene;
    void Collide(G3DCamera* camera) override { game2::CollidePass2(*this, camera); }
};

void Apply(CVINIREAD& file, ZVObject& o, const char* section, ZVScene* scene, std::vector<std::string>& notes)
{
    CVINIBLOCK* block = file.FindBlock(section, 0);
    if (!block) {
        notes.push_back(std::string("no template ") + section);
        return;
    }
    for (int k = 0; k < block->Keys.Count(); ++k)
        o.SetPropertyById(*block->Keys[k], ZvGetPropertyId(block->Keys[k]->Name), scene);
}

// Pixels of the blink lights: red well above green and blue.
size_t RedPixels(const std::vector<uint16_t>& frame)
{
    size_t n = 0;
    for (uint16_t p : frame) {
        const int r = p >> 11, g = ((p >> 5) & 0x3F) >> 1, b = p & 0x1F;
        n += r >= 20 && g < 10 && b < 10;
    }
    return n;
}

void Run(std::vector<std::string>& notes)
{
    ProbeBattle2 battle;
    const std::unique_ptr<ZVWorld> world = game2::MakeWorld2(&battle);
    ZVWorld::Scope scope(*world);
    CVINIREAD templates;
    if (!templates.LoadA("missions/templates2.ini")) {
        notes.push_back("no file missions/templates2.ini");
        return;
    }
    Layer2 layer;
    Scene2 scene(&layer, 1, 1);  // trails on: the blink lights are drawn with the engine bursts
    scene.pCamera = new G3DCamera(0, kViewHeight, 0, kWidth, 1365, 1365, 256);
    scene.pCamera->Pos.Set(0, 4 * kOne, 0);
    G3DBGStars stars(G3DBG_CLEAR | G3DBG_STARS);
    stars.StarNum = 400;
    stars.MakeStars();
    scene.pStars = &stars;

    auto* carrier = new ZVObject;
    game2::Record2(*carrier)->bRamProof = 1;
    Apply(templates, *carrier, "Carrier", &scene, notes);
    carrier->DrawMode = 1;  // collides as a sphere
    carrier->Pos.Set(0, 0, 30 * int64_t(kOne));
    carrier->Speed = 0;
    carrier->MaxShield = carrier->Shield = 0;
    carrier->MaxHull = carrier->Hull = 150;  // two rams kill it
    game2::Record2(*carrier)->CollisionDamage = 1000;
    ZVHandle<ZVObject> carrierHandle = scene.AddObject(carrier);
    ZVHandle<ZVObject> blinkers[2];
    for (int side = 0; side < 2; ++side) {
        auto* f = new ZVObject;
        game2::Record2(*f)->bScaleByDifficulty = 1;
        Apply(templates, *f, "Blinker", &scene, notes);
        f->DrawMode = 1;
        f->IsMovable = 0;  // no avoidance: they ram
        f->Pos.Set((side ? 9 : -9) * int64_t(kOne), 0, 30 * int64_t(kOne));
        G3DMatRotY(f->Orientation, side ? 3072 : 1024);  // nose towards the carrier
        f->Speed = kOne / 6;
        f->Velocity = G3DVector(0, 0, 0);
        blinkers[side] = scene.AddObject(f);
    }
    if (game2::Record2(*carrier)->BlinkNum != 4 || !game2::Record2(*carrier)->bRotating)
        notes.push_back("the Carrier template does not blink or spin");
    if (blinkers[0]->MaxHull != 220)
        notes.push_back("the Blinker's hull is not scaled by the difficulty (" + std::to_string(blinkers[0]->MaxHull) + ")");

    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight);
    G3DFrame = frame.data();
    CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
    int rammed = -1, blinkerGone = -1, carrierDied = -1, carrierGone = -1, written = 0;
    size_t mostRed = 0;
    for (int tick = 0; tick < 400; ++tick) {
        std::fill(frame.begin(), frame.end(), uint16_t(0));
        std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
        stars.DrawStars(&scene, scene.pCamera);
        scene.Update(nullptr);
        scene.Draw(&paint, nullptr);
        const size_t red = RedPixels(frame);
        mostRed = std::max(mostRed, red);
        ZVObject* c = carrierHandle.Get();
        ZVObject* b = blinkers[0].Get();
        bool mark = tick % 10 == 0;
        if (rammed < 0 && b && game2::Record2(*b)->LastAttackWeapon == game2::ZVATTACK_COLLISION) {
            rammed = tick;
            mark = true;
        }
        if (c && c->IsDying && carrierDied < 0) {
            carrierDied = tick;
            mark = true;
        }
        if (!b && rammed >= 0 && blinkerGone < 0) {
            blinkerGone = tick;
            mark = true;
        }
        if (!c && carrierDied >= 0 && carrierGone < 0) {
            carrierGone = tick;
            mark = true;
        }
        if (mark) {
            WriteGame2Frame(frame, "battleprobe2", tick);
            ++written;
            std::printf("game 2 tick %3d: %zu light pixels; carrier %s, blinker %s\n", tick, red,
                        !c ? "gone" : c->IsDying ? "dying" : "flying", !b ? "gone" : b->IsDying ? "dying" : "flying");
        }
        if (carrierGone >= 0 && !scene.pObjects)
            break;
    }
    std::printf("game 2: rammed at tick %d, the blinkers left at %d, the carrier died at %d and left at %d; "
                "%d frames written\n",
                rammed, blinkerGone, carrierDied, carrierGone, written);
    if (mostRed < 4)
        notes.push_back("game 2: no blink light was drawn");
    if (rammed < 0)
        notes.push_back("game 2: the fighters never rammed the carrier");
    // Dying starts in the tick of the ram (the pass runs before the updates); the wreck
    // leaves on its 130th dying frame.
    if (rammed >= 0 && blinkerGone != rammed + 130)
        notes.push_back("game 2: the fighter left " + std::to_string(blinkerGone - rammed) +
                        " ticks after the ram, not 130");
    if (carrierDied >= 0 && carrierGone != carrierDied + 220)
        notes.push_back("game 2: the carrier left " + std::to_string(carrierGone - carrierDied) +
                        " ticks after it began dying, not 220");
    if (carrierDied < 0)
        notes.push_back("game 2: the carrier did not die");
    if (scene.pObjects)
        notes.push_back("game 2: the scene is not empty at the end");
    if (battle.counted != 0)
        notes.push_back("game 2: the rams counted in the player's statistics");
}

}  // namespace

void WriteGame2Frame(const std::vector<uint16_t>& frame, const char* stem, int index)
{
    BmpImage image;
    image.width = kWidth;
    image.height = kHeight;
    for (uint16_t p : frame) {
        const uint32_t r = (p >> 11) * 255 / 31, g = ((p >> 5) & 0x3F) * 255 / 63, b = (p & 0x1F) * 255 / 31;
        image.pixels.push_back(r << 16 | g << 8 | b);
    }
    char number[16];
    std::snprintf(number, sizeof number, "_%03d.bmp", index);
    std::ofstream(ProbeStartFolder() + "/" + stem + number, std::ios::binary) << WriteBmp(image);
}

int RunBattleProbe2()
{
    return RunGame2Probe(Run);
}

int RunGame2Probe(void (*run)(std::vector<std::string>& notes))
{
    CvSetVariant(CvVariant::Game2);
    G3DInitTables();
    CvCreateStaticFileSys();
    CvFileSys = new CVFILESYS;
    CvBmpStock = new CVBMPSTOCK;
    CvBmpStock->Init(CvFileSys);
    CvSpriteStock = new CVSPRITESTOCK;
    CvSpriteStock->Init(CvFileSys);
    G3DRaster::Init(G3DRaster::Game2Layout);
    std::vector<std::string> notes;
    {
        ProbeContext context;
        ZvSetGameContext(&context);
        run(notes);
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

}  // namespace dmtools
