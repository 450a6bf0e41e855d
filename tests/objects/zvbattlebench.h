// The battle that the frame benchmarks tick and paint, on the generated sample data:
// the player's ship firing its laser among 28 fighters of two groups (the sample
// Raider and Lancer templates, made hard to kill so the fight goes on: their bolts,
// hits and missiles), space dust, 400 stars and the radar. Each game sets its frame
// layout and camera rows, its world (object rules), scene, fighter class and dust.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "base/core/cvlayer.h"
#include "base/libc/cvvariant.h"
#include "base/tools/cviniread.h"
#include "g3d/cvlayer_radar.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "objects/zvdrift.h"
#include "objects/zvfighter.h"
#include "objects/zvmissionhost.h"
#include "objects/zvplayer.h"
#include "objects/zvproperties.h"
#include "objects/zvrocket.h"
#include "objects/zvscene.h"
#include "objects/zvworld.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vobjecttable.h"
#include "tests/modules/layers/support/stockscope.h"
#include "tests/objects/zvgamecontextdouble.h"
#include "tests/support/framecopybench.h"
#include "tools/sampledata/sampledata.h"

namespace dmtest {

constexpr int32_t kBattleOne = 65536;
constexpr int kBattleFighters = 28;

// The layer the scene's effects blit their sprites through.
class FrameLayer : public CVLAYER {
public:
    FrameLayer()
    {
        SizeX = G3DFrameWidth;
        SizeY = G3DFrameHeight;
    }
    void Paint(CVPAINTDATA*) override {}
};

inline void Apply(CVINIREAD& file, ZVObject& object, const char* section, ZVScene* scene)
{
    if (CVINIBLOCK* block = file.FindBlock(section, 0))
        for (int k = 0; k < block->Keys.Count(); ++k)
            object.SetPropertyById(*block->Keys[k], ZvGetPropertyId(block->Keys[k]->Name), scene);
}

class Host : public ZVMissionHost {
public:
    ZVObject* CreateObject(const char* name, ZVObject* object) override
    {
        ZVObject* o = object ? object : new ZVRocket;
        Apply(armed, *o, name, scene);
        return o;
    }
    void LoadBackground(ZVScene*, G3DBGStars*, const char*) override {}
    int32_t Difficulty() const override { return 0; }
    CVINIREAD armed;
    ZVScene* scene = nullptr;
};

// What differs between the games' battles: the frame layout and camera rows, the
// world, the scene, the fighters and the dust.
struct BattleSetup {
    G3DFrameLayout layout = G3DRaster::Game1Layout;
    CvVariant variant = CvVariant::Game1;
    std::function<std::unique_ptr<ZVWorld>()> makeWorld = [] { return std::make_unique<ZVWorld>(nullptr); };
    std::function<ZVFighter*()> makeFighter = [] { return new ZVFighter; };
    std::function<std::unique_ptr<ZVScene>(CVLAYER*)> makeScene = [](CVLAYER* layer) {
        return std::make_unique<ZVScene>(layer, 1, 0);
    };
    std::function<std::unique_ptr<ZVObject>()> makeDust = [] { return std::make_unique<ZVDrift>(); };
    // The player's ship for the scene and the key word that holds its fire.
    std::function<ZVPlayer*(ZVScene*)> makePlayer = [](ZVScene*) { return new ZVPlayer; };
    int32_t fireKeys = CvGameKeyBit(CV_GAMEKEY_FIRE);
    int sampleSet = 1;
};

struct Battle {
    dmtest::StockScope stocks;  // a fresh working folder for the data set
    dmtest::GameContextDouble context;
    std::vector<uint16_t> frame;
    CvVariant savedVariant = CvGetVariant();
    std::unique_ptr<ZVWorld> world;
    std::unique_ptr<ZVWorld::Scope> scope;
    FrameLayer layer;
    Host host;
    VMachine vm;
    std::unique_ptr<G3DBGStars> stars;
    std::unique_ptr<ZVScene> scene;
    std::unique_ptr<CVLAYER_RADAR> radar;
    CVPAINTDATA paint{};
    ZVPlayer* player = nullptr;
    struct Start {
        ZVObject* fighter;
        G3DPosition pos;
        G3DMatrix orientation;
    };
    std::vector<Start> starts;
    int ticks = 0;

    explicit Battle(const BattleSetup& setup = BattleSetup())
        : world(setup.makeWorld()), scope(std::make_unique<ZVWorld::Scope>(*world))
    {
        CvSetVariant(setup.variant);
        dmtools::WriteDataSet(".", dmtools::SampleData(setup.sampleSet));
        context.propertyFactor = 256;
        G3DInitTables();
        G3DRaster::Init(setup.layout);
        frame.assign(static_cast<size_t>(G3DFrameWidth) * G3DFrameHeight, 0);
        G3DFrame = frame.data();

        scene = setup.makeScene(&layer);
        auto* camera = new G3DCamera(0, G3DFrameHeight, 0, G3DFrameWidth, 1365, 1365, 256);
        scene->pCamera = camera;
        stars = std::make_unique<G3DBGStars>(G3DBG_CLEAR | G3DBG_STARS);
        stars->StarNum = 400;
        stars->MakeStars();
        scene->pStars = stars.get();
        scene->pBackground = setup.makeDust();
        radar = std::make_unique<CVLAYER_RADAR>(scene.get(), camera);
        radar->SetViewSize(480, 480);
        host.armed.LoadA("missions/fighters.ini");
        host.scene = scene.get();
        vm.host = &host;
        scene->pVM = &vm;

        player = setup.makePlayer(scene.get());
        if (!player->Name[0])
            player->SetName("player");
        player->SetRotation(0, 0, 0, kBattleOne);
        player->Hull = player->MaxHull = 1 << 30;
        player->Bays[0] = std::make_unique<ZVWeaponInfo>();
        player->Bays[0]->Kind = ZVWEAPON_LASER;
        player->Bays[0]->Color = 0x10100;
        player->Bays[0]->Power = 1;
        player->Bays[0]->LaserTTL = 30;
        player->GunNum = 4;
        player->FireMode = 2;
        player->FireRate = 3;
        player->CurrentBay = -1;
        player->NextWeapon();
        player->Keys = setup.fireKeys;
        scene->AddObject(player);
        scene->pPlayer = player;
        player->AttachCamera(0, camera);
        for (int i = 0; i < kBattleFighters; ++i) {
            ZVFighter* f = setup.makeFighter();
            const bool raider = i % 2 == 0;
            Apply(host.armed, *f, raider ? "Raider" : "Lancer", scene.get());
            f->Hull = f->MaxHull = 1 << 30;  // the fight goes on
            f->Pos.Set(int64_t(i % 7 - 3) * 4 * kBattleOne, int64_t(i / 7 - 2) * 3 * kBattleOne, (raider ? 30 : 16) * kBattleOne);
            f->SetRotation(0, raider ? 2048 : 0, 0, kBattleOne);
            f->Speed = f->MaxSpeed / 2;
            scene->AddObject(f);
            starts.push_back({f, f->Pos, f->Orientation});
        }
        paint = CVPAINTDATA{16, 2, G3DFrameWidth * 2, frame.data(), {0, 0, G3DFrameWidth, G3DFrameHeight}};
        for (int i = 0; i < 20; ++i) Tick();  // into the fight: bolts in flight
    }
    ~Battle()
    {
        scene->pVM = nullptr;
        radar.reset();
        scene.reset();
        stars.reset();
        G3DModelClear();
        G3DRaster::Free();
        G3DFreeTables();
        CvSetVariant(savedVariant);
    }

    // Every 100 ticks the fighters start again where they began, so the run keeps
    // measuring a fight in front of the player rather than ships that flew apart.
    void Tick()
    {
        if (++ticks % 100 == 0)
            for (const Start& s : starts) {
                s.fighter->Pos = s.pos;
                s.fighter->Orientation = s.orientation;
            }
        scene->Update(nullptr);
        G3DRaster::ClearZ();
        stars->DrawStars(scene.get(), scene->pCamera);
        scene->Draw(&paint, nullptr);
        radar->Paint(&paint);
    }
    int Count(G3DObject* head) const
    {
        int n = 0;
        for (G3DObject* o = head; o; o = o->pNext) ++n;
        return n;
    }
};

// Ticks and paints the battle while the benchmark runs; the counters say what the
// frames held on average and what the last frame showed.
inline void RunBattle(benchmark::State& state, Battle& battle)
{
    int64_t objects = 0, bolts = 0, effects = 0;
    for (auto _ : state) {
        battle.Tick();
        benchmark::ClobberMemory();
        objects += battle.Count(battle.scene->pObjects);
        bolts += battle.Count(battle.scene->pFirst);
        effects += battle.Count(battle.scene->pEffects);
    }
    const double n = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["objects"] = static_cast<double>(objects) / n;
    state.counters["bolts"] = static_cast<double>(bolts) / n;
    state.counters["effects"] = static_cast<double>(effects) / n;
    size_t lit = 0, covered = 0;
    for (size_t i = 0; i < battle.frame.size(); ++i) {
        lit += battle.frame[i] != 0;
        covered += G3DZBuffer[i] != 0xFFFF;
    }
    state.counters["lit"] = static_cast<double>(lit);
    state.counters["depth"] = static_cast<double>(covered);
}

}  // namespace dmtest
