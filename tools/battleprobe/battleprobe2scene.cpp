// The second game's battle scene with its own ships: four Pirate2 fighters (group
// "pirates") and four Fed2 fighters (group "feds") of the scene sample, built by the
// mission state from the pirate pack's templates as the second game's fighter class,
// meet in front of the Carrier2 capital ship, which spins by its rotation rates. The
// scene is the second game's (collision pass every second frame, the laser candidate
// table, its bolts), over stars and the second game's dust, seen by a camera of the
// battle's 3D view (rows 0 to 511 of the 480 x 640 frame). Every twentieth tick and
// the first kill are written and the run checks: dust drawn, ships of both groups
// drawn, bolts fired, hits taken, the carrier turned.
#include "tools/battleprobe/battleprobe2scene.h"

#include "tools/battleprobe/battleprobe2.h"

#include "base/core/cvlayer.h"
#include "base/tools/cviniread.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "game2/zvdrift.h"
#include "game2/zvfighter.h"
#include "game2/zvobject2rules.h"
#include "game2/zvrocket.h"
#include "game2/zvscene.h"
#include "objects/zvworld.h"
#include "plugins/script/vmachine.h"
#include "tools/sampledata/scene2.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace dmtools {

namespace {

constexpr int32_t kOne = 65536;
constexpr int kWidth = 480, kHeight = 640, kViewHeight = 512;
constexpr int kTicks = 240;
constexpr int kPerGroup = 4;

// The 3D view layer the scene belongs to: the effects blit through it.
class ViewLayer : public CVLAYER {
public:
    ViewLayer()
    {
        nKind = CVLAYER_KIND_3D;
        SizeX = kWidth;
        SizeY = kViewHeight;
    }
    void Paint(CVPAINTDATA*) override {}
};

ZVObject* MakeOfClass(const char* name, ZVScene*)
{
    if (std::strcmp(name, "ZVFighter") == 0)
        return new game2::ZVFighter;
    if (std::strcmp(name, "ZVCapitalShip") == 0)
        return new game2::ZVCapitalShip;
    if (std::strcmp(name, "ZVRocket") == 0)
        return new game2::ZVRocket;
    return nullptr;
}

// Pixels that are neither black nor grey (stars and dust are grey): ships, bolts, flames.
size_t Coloured(const std::vector<uint16_t>& frame)
{
    size_t n = 0;
    for (uint16_t p : frame) {
        const int r = (p >> 11) << 1, g = (p >> 5) & 0x3F, b = (p & 0x1F) << 1;
        n += p != 0 && (std::abs(r - g) > 4 || std::abs(g - b) > 4);
    }
    return n;
}

size_t Lit(const std::vector<uint16_t>& frame)
{
    size_t n = 0;
    for (uint16_t p : frame) n += p != 0;
    return n;
}

struct GroupCount {
    int pirates = 0, feds = 0, hurt = 0, dying = 0;
};

GroupCount CountShips(const ZVScene& scene)
{
    GroupCount c;
    for (ZVObject* o = scene.pObjects; o; o = static_cast<ZVObject*>(o->pNext)) {
        if (!dynamic_cast<game2::ZVFighter*>(o))
            continue;
        c.pirates += std::strcmp(o->Group, "pirates") == 0;
        c.feds += std::strcmp(o->Group, "feds") == 0;
        c.hurt += o->Hull < o->MaxHull || o->Shield < o->MaxShield;
        c.dying += o->IsDying != 0;
    }
    return c;
}

void Run(std::vector<std::string>& notes)
{
    ProbeBattle2 battle;
    const std::unique_ptr<ZVWorld> world = game2::MakeWorld2(&battle);
    ZVWorld::Scope scope(*world);
    ZVMissionPolicy policy;
    policy.createObjectOfClass = MakeOfClass;
    ZVMissionState mission(policy);
    for (const char* file : {"missions/pir_templates.ini", kScene2Templates}) {
        mission.Templates.push_back(std::make_unique<CVINIREAD>());
        ZVMissionState::DefineSymbols(*mission.Templates.back());
        if (!mission.Templates.back()->LoadA(file)) {
            notes.push_back(std::string("no file ") + file);
            return;
        }
    }
    ViewLayer layer;
    game2::ZVScene scene(&layer, 1, 1);
    scene.pCamera = new G3DCamera(0, kViewHeight, 0, kWidth, 1365, 682, 256);
    scene.pCamera->Pos.Set(0, -4 * int64_t(kOne), -40 * int64_t(kOne));
    G3DBGStars stars(G3DBG_CLEAR | G3DBG_STARS);
    stars.StarNum = 400;
    stars.MakeStars();
    scene.pStars = &stars;
    scene.pBackground = std::make_unique<game2::ZVDrift>();
    VMachine vm;
    vm.host = &mission;
    scene.pVM = &vm;
    mission.pScene = &scene;

    ZVObject* carrier = mission.CreateNewObject("Carrier2");
    carrier->Pos.Set(0, 6 * int64_t(kOne), 35 * int64_t(kOne));
    carrier->SetRotation(0, 0, 0, kOne);
    if (game2::ZVObjectRecord2* r = game2::Record2(*carrier)) {
        r->RotationRate[1] = 10 * kOne;
        r->RotationRate[2] = 2 * kOne;
        r->bRotating = 1;
    }
    const G3DMatrix carrierStart = carrier->Orientation;
    ZVHandle<ZVObject> carrierHandle = scene.AddObject(carrier);
    for (int i = 0; i < 2 * kPerGroup; ++i) {
        const bool pirate = i < kPerGroup;
        ZVObject* f = mission.CreateNewObject(pirate ? "Pirate2" : "Fed2");
        const int k = i % kPerGroup;
        f->Pos.Set((pirate ? -1 : 1) * (10 + 3 * k) * int64_t(kOne), (k - 2) * 4 * int64_t(kOne),
                   (5 + 5 * k) * int64_t(kOne));
        f->SetRotation(0, pirate ? 1024 : 3072, 0, kOne);  // nose towards the other group
        scene.AddObject(f);
    }
    const GroupCount start = CountShips(scene);
    if (start.pirates != kPerGroup || start.feds != kPerGroup)
        notes.push_back("game 2 scene: the fighters are not of the second game's class in their groups");

    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight);
    G3DFrame = frame.data();
    CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kViewHeight}};

    // The dust alone, once: its points are drawn.
    std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
    scene.pBackground->Draw(&scene, scene.pCamera);
    const size_t dust = Lit(frame);

    size_t mostColoured = 0;
    int maxBolts = 0, firstKill = -1, written = 0, mostHurt = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        std::fill(frame.begin(), frame.end(), uint16_t(0));
        std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
        stars.DrawStars(&scene, scene.pCamera);
        scene.Update(nullptr);
        scene.Draw(&paint, nullptr);
        int bolts = 0;
        for (G3DObject* l = scene.pFirst; l; l = l->pNext) ++bolts;
        maxBolts = std::max(maxBolts, bolts);
        const size_t coloured = Coloured(frame);
        mostColoured = std::max(mostColoured, coloured);
        const GroupCount now = CountShips(scene);
        mostHurt = std::max(mostHurt, now.hurt);
        bool mark = tick % 20 == 0;
        if (firstKill < 0 && (now.dying > 0 || now.pirates + now.feds < 2 * kPerGroup)) {
            firstKill = tick;
            mark = true;
        }
        if (mark) {
            WriteGame2Frame(frame, "battleprobe2scene", tick);
            ++written;
            std::printf("game 2 scene tick %3d: %d pirates, %d feds (%d hurt, %d dying), %d bolts, %zu coloured "
                        "pixels\n",
                        tick, now.pirates, now.feds, now.hurt, now.dying, bolts, coloured);
        }
    }
    const bool turned = carrierHandle && std::memcmp(&carrierHandle->Orientation, &carrierStart, sizeof carrierStart);
    std::printf("game 2 scene: %zu dust pixels, at most %d bolts, first kill at tick %d, carrier %s; "
                "%d frames written\n",
                dust, maxBolts, firstKill, turned ? "turned" : "still", written);
    if (dust < 8)
        notes.push_back("game 2 scene: the dust was not drawn");
    if (mostColoured < 500)
        notes.push_back("game 2 scene: no ships were drawn");
    if (maxBolts == 0)
        notes.push_back("game 2 scene: no bolt was fired");
    if (mostHurt == 0 && firstKill < 0)
        notes.push_back("game 2 scene: no ship was hit");
    if (!turned)
        notes.push_back("game 2 scene: the carrier did not spin");
    scene.pVM = nullptr;
    mission.pScene = nullptr;
    scene.DeleteAllObjects();
}

}  // namespace

int RunBattleProbe2Scene()
{
    return RunGame2Probe(Run);
}

}  // namespace dmtools
