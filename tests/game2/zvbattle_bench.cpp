// The second game's battle screen every frame: its tick (the scene's update with the
// script machine, the player's ship, the screen's timers) plus the paint pass (the
// background, the view with about 30 objects, cockpit, tubes, HUD and radar) at
// 480 x 640, on the sample pack's first campaign mission with 28 raiders added in
// front of the player (made hard to kill so the fight goes on); beside a memset of
// the frame's pixel and depth bytes in the same run. The arguments are the game's
// DrawGradient and DitherTextures settings: the plain clear under the nebulas, the
// gradient sky, and the gradient sky with dithered textures.
#include <benchmark/benchmark.h>

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "base/sound/cvsound.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/zvscriptapi.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "objects/zvplayer.h"
#include "platform/sound/fsound.h"
#include "plugins/script/api/zvapi.h"
#include "tests/base/core/testdisplay.h"
#include "tests/support/framecopybench.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kRaiders = 28;
constexpr int32_t kOne = 65536;

int Count(G3DObject* head)
{
    int n = 0;
    for (G3DObject* o = head; o; o = o->pNext) ++n;
    return n;
}

void BM_Game2BattleTickAndPaint(benchmark::State& state)
{
    dmtest::TempDir dir;
    CvSetVariant(CvVariant::Game2);
    dmtools::WriteDataSet(".", dmtools::SampleData(2));
    CvFileSys = new CVFILESYS;
    CvStaticFileSys = CvFileSys;
    CvCreateStocks(CvFileSys);
    {
        dmtest::HeadlessDisplay hd(kWidth, kHeight);
        auto game = std::make_unique<game2::CVZVGame>();
        game->Settings.DrawGradient = static_cast<int>(state.range(0));
        game->Settings.DitherTextures = static_cast<int>(state.range(1));
        G3DRaster::Init();
        G3DInitTables();
        game->pSound = new CVSOUND;
        game->pSound->Setup(2, 0, 0);
        auto pilot = std::make_unique<game2::ZVPilot>();
        pilot->Name = "BENCH";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->Settings.ActPilot = 0;
        auto* battle = new game2::ZVBattle(&hd.display);
        game->AddScreen(battle);
        ZVMissionPolicy policy;
        policy.createObjectOfClass = game2::ZvFlightClassFactory;
        policy.apiTable = game2::ZvApi2Table;  // as the menu screen sets it
        game->pMissionState = new ZVMissionState(policy);
        ZVMissionState& mission = *game->pMissionState;
        mission.LoadMission(L"missions/piratepack/scenes/campaign/m01.def");
        mission.LoadSettings();
        game->ChosenShipName = mission.Ships.at(0);
        for (int slot = 0; slot < 3; ++slot)
            mission.ChosenWeapons[slot] = slot < static_cast<int>(mission.Weapons.size()) ? slot : -1;
        game->SetScreen("Battle", game2::ZvScreenParam(game2::ZV_MODE_CAMPAIGN));
        CvCurrentScreen = battle;
        game2::ZVScene* scene = battle->pScene;
        if (!scene || !scene->pPlayer) {
            state.SkipWithError("the battle did not start");
            return;
        }
        scene->Events.clear();  // no time limit: the flight goes on for the whole run
        struct Start {
            ZVObject* raider;
            G3DPosition pos;
            G3DMatrix orientation;
        };
        std::vector<Start> starts;
        for (int i = 0; i < kRaiders; ++i) {
            ZVObject* raider = mission.CreateNewObject("Raider");
            raider->Hull = raider->MaxHull = 1 << 30;
            raider->Pos.Set(int64_t(i % 7 - 3) * 4 * kOne, int64_t(i / 7 - 2) * 3 * kOne, int64_t(20 + i % 3 * 6) * kOne);
            scene->AddObject(raider);
            starts.push_back({raider, raider->Pos, raider->Orientation});
        }
        int64_t ticks = 0, objects = 0;
        for (auto _ : state) {
            // The player's ship stays alive and the raiders start again every 100
            // ticks, so the run keeps measuring a fight in front of the player.
            if (scene->pPlayer) scene->pPlayer->Hull = scene->pPlayer->MaxHull;
            if (++ticks % 100 == 0)
                for (const Start& s : starts) {
                    s.raider->Pos = s.pos;
                    s.raider->Orientation = s.orientation;
                }
            battle->Tick();
            CvPaintScreen();
            benchmark::ClobberMemory();
            objects += Count(scene->pObjects);
        }
        state.counters["objects"] = static_cast<double>(objects) / static_cast<double>(std::max<int64_t>(ticks, 1));
        state.counters["halted"] = battle->bMenuShown;
        game->CloseScreens();
        CvCurrentScreen = nullptr;
    }
    CvDeleteStocks();
    CvStaticFileSys = nullptr;
    delete CvFileSys;
    CvFileSys = nullptr;
    FSOUND_Close();
    G3DDitherTextures = 0;
    CvSetVariant(CvVariant::Game1);
}
BENCHMARK(BM_Game2BattleTickAndPaint)
    ->ArgNames({"gradient", "dither"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// What clearing the frame costs: the RGB565 pixels and the 16-bit depth values.
void BM_MemsetFrameAndDepth(benchmark::State& state)
{
    dmtest::BenchFrameAndDepthClear(state, static_cast<size_t>(kWidth) * kHeight);
}
BENCHMARK(BM_MemsetFrameAndDepth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
