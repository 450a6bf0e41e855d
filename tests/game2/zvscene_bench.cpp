// One second-game battle tick with a full paint, 480 x 640: the battle of the frame
// benchmarks (tests/objects/zvbattlebench.h: the player among 28 fighters, stars and
// the radar) in the second game's world: its camera rows, object rules, fighters and
// scene (collision pass every second frame, the laser candidate table, its bolts) over
// its dust; beside the first game's scene, rules and fighters on the same frame and
// memset of the frame's pixel and depth bytes in the same run. Part of the second
// game's 2 ms battle frame.
#include <benchmark/benchmark.h>

#include "game2/zvdrift.h"
#include "game2/zvfighter.h"
#include "game2/zvobject2rules.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "tests/objects/zvbattlebench.h"
#include "tests/support/framecopybench.h"

namespace {

dmtest::BattleSetup Game2Setup(bool game2Scene)
{
    dmtest::BattleSetup setup;
    setup.layout = G3DRaster::Game2Layout;
    if (game2Scene) {
        setup.variant = CvVariant::Game2;
        setup.makeWorld = [] { return game2::MakeWorld2(); };
        setup.makeFighter = []() -> ZVFighter* { return new game2::ZVFighter; };
        setup.makeScene = [](CVLAYER* layer) { return std::make_unique<game2::ZVScene>(layer, 1, 0); };
        setup.makeDust = [] { return std::make_unique<game2::ZVDrift>(); };
    }
    return setup;
}

void BM_Game2BattleTickAndFullPaint(benchmark::State& state)
{
    dmtest::Battle battle(Game2Setup(true));
    dmtest::RunBattle(state, battle);
}
BENCHMARK(BM_Game2BattleTickAndFullPaint)->Unit(benchmark::kMicrosecond);

// The same with the second game's player ship (its controls, fire, tracking, aim flag
// and markers) flying and firing.
void BM_Game2PlayerBattleTickAndFullPaint(benchmark::State& state)
{
    dmtest::BattleSetup setup = Game2Setup(true);
    setup.makePlayer = [](ZVScene* scene) -> ZVPlayer* { return new game2::ZVPlayer(scene); };
    setup.fireKeys = game2::ZVKEY2_FIRE;
    dmtest::Battle battle(setup);
    dmtest::RunBattle(state, battle);
}
BENCHMARK(BM_Game2PlayerBattleTickAndFullPaint)->Unit(benchmark::kMicrosecond);

// The first game's scene, rules, fighters and dust on the same 480 x 640 frame.
void BM_Game1SceneOnGame2Frame(benchmark::State& state)
{
    dmtest::Battle battle(Game2Setup(false));
    dmtest::RunBattle(state, battle);
}
BENCHMARK(BM_Game1SceneOnGame2Frame)->Unit(benchmark::kMicrosecond);

// The frame's pixel and depth bytes written by memset: the reference.
void BM_Game2MemsetFrameAndDepth(benchmark::State& state)
{
    dmtest::BenchFrameAndDepthClear(state, dmtest::Battle(Game2Setup(true)).frame.size());
}
BENCHMARK(BM_Game2MemsetFrameAndDepth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
