// The first game's battle screen every frame: its tick (the scene's update with the
// script machine, the player's ship, HUD values) plus the paint pass (the space
// background, the view with about 30 objects, cockpit, tube overlay, HUD and radar),
// on the generated sample data's first mission with 28 raiders added in front of
// the player (made hard to kill so the fight goes on); beside a memset of the
// frame's pixel and depth bytes in the same run.
#include <benchmark/benchmark.h>

#include "base/core/cvglobals.h"
#include "base/core/cvscreen.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvbattle.h"
#include "game1/zvgame.h"
#include "game1/zvmissionpack.h"
#include "game1/zvpilot.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "platform/sound/fsound.h"
#include "plugins/script/vobjecttable.h"
#include "tests/base/core/testdisplay.h"
#include "tests/support/framecopybench.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/sampledata.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 272;
constexpr int kRaiders = 28;
constexpr int32_t kOne = 65536;

int Count(G3DObject* head)
{
    int n = 0;
    for (G3DObject* o = head; o; o = o->pNext) ++n;
    return n;
}

void BM_BattleScreenTickAndPaint(benchmark::State& state)
{
    dmtest::TempDir dir;
    CvSetVariant(CvVariant::Game1);
    dmtools::WriteDataSet(".", dmtools::SampleData(1));
    CvFileSys = new CVFILESYS;
    CvStaticFileSys = CvFileSys;
    CvCreateStocks(CvFileSys);
    {
        VObjectTable table;
        VObjectTable::Scope scope(table);
        dmtest::HeadlessDisplay hd(kWidth, kHeight);
        auto game = std::make_unique<CVZVGame>();
        game->RegisterScreens(&hd.display);
        auto pilot = std::make_unique<ZVPilot>();
        pilot->Faction = L"PIR";
        pilot->Name = L"Bench";
        game->Settings.Pilots.push_back(std::move(pilot));
        game->nCurrentPilot = 0;
        game->GoHome();
        const std::string& file = game->pMissionPack->Missions.at(0)->MissionFile;
        game->MissionFile.assign(file.begin(), file.end());
        game->StartMission();
        game->LaunchBattle();
        auto* battle = dynamic_cast<ZVBattle*>(game->FindScreen("Battle"));
        CvCurrentScreen = battle;
        ZVScene* scene = battle ? battle->pScene : nullptr;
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
            ZVObject* raider = game->pMissionState->CreateNewObject("Raider");
            if (!raider) {
                state.SkipWithError("no raider");
                return;
            }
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
        state.counters["paused"] = battle->Paused;
        game->CloseScreens();
        CvCurrentScreen = nullptr;
    }
    CvDeleteStocks();
    CvStaticFileSys = nullptr;
    delete CvFileSys;
    CvFileSys = nullptr;
    FSOUND_Close();
}
BENCHMARK(BM_BattleScreenTickAndPaint)->Unit(benchmark::kMicrosecond);

// What clearing the frame costs: the RGB565 pixels and the 16-bit depth values.
void BM_MemsetFrameAndDepth(benchmark::State& state)
{
    dmtest::BenchFrameAndDepthClear(state, static_cast<size_t>(kWidth) * kHeight);
}
BENCHMARK(BM_MemsetFrameAndDepth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
