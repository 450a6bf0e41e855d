// One first-game battle tick with a full paint (zvbattlebench.h) beside memset of the
// frame's pixel and depth bytes in the same run.
#include <benchmark/benchmark.h>

#include "tests/objects/zvbattlebench.h"
#include "tests/support/framecopybench.h"

namespace {

void BM_BattleTickAndFullPaint(benchmark::State& state)
{
    dmtest::Battle battle;
    dmtest::RunBattle(state, battle);
}
BENCHMARK(BM_BattleTickAndFullPaint)->Unit(benchmark::kMicrosecond);

// The same frame's pixel and depth bytes written by memset: the reference.
void BM_BattleMemsetFrameAndDepth(benchmark::State& state)
{
    dmtest::BenchFrameAndDepthClear(state, dmtest::Battle().frame.size());
}
BENCHMARK(BM_BattleMemsetFrameAndDepth)->Unit(benchmark::kMicrosecond);

}  // namespace
