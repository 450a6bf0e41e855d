// One battle tick and frame of game objects (Update with its collision pass, then
// Draw) for 30 to 400 objects, the tick alone with and without the collision pass's
// broad phase, beside memset of the frame's pixel and depth bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/core/cvlayer.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "objects/zvscene.h"
#include "tests/objects/zvbenchmesh.h"
#include "plugins/script/vobjecttable.h"
#include "tests/support/framecopybench.h"

namespace {

constexpr int32_t kOne = 65536;

// A game object that turns a little every tick.
class Turner : public ZVObject {
public:
    int Update(G3DScene*, G3DCamera*) override
    {
        ++step_;
        SetRotation(step_ * 7 + seed, step_ * 11, seed, kOne);
        return 1;
    }
    int32_t seed = 0;

private:
    int32_t step_ = 0;
};

// A scene whose collision pass tests every ordered pair (the pass before the broad
// phase), for comparison.
class AllPairsScene : public ZVScene {
public:
    using ZVScene::ZVScene;
    void Collide(G3DCamera*) override { CollideAllPairs(); }
};

struct World {
    std::vector<uint16_t> frame;
    VObjectTable table;
    VObjectTable::Scope scope{table};
    std::unique_ptr<ZVScene> scene;
    CVPAINTDATA paint{};

    // The objects in rows of six, 4.0 apart across, the rows 3.0 apart going up
    // (the same density whatever the count; the view shows the first 30 or so).
    explicit World(int objects, bool allPairs = false)
    {
        G3DInitTables();
        G3DRaster::Init(G3DRaster::Game1Layout);
        frame.assign(static_cast<size_t>(G3DFrameWidth) * G3DFrameHeight, 0);
        G3DModelRegistry.Start();
        G3DModelRegistry.Store(0, zvbench::Octahedron());
        scene = allPairs ? std::make_unique<AllPairsScene>(nullptr, 0, 0) : std::make_unique<ZVScene>(nullptr, 0, 0);
        scene->pCamera = new G3DCamera(0, G3DFrameHeight, 0, G3DFrameWidth, 1365, 1365, 256);
        for (int i = 0; i < objects; ++i) {
            auto* o = new Turner;
            o->seed = i * 40;
            o->MeshIndex[0] = o->MeshIndex[1] = o->MeshIndex[2] = 0;
            o->LodDist0 = o->LodDist1 = o->FarDist = 1000 * kOne;
            o->Radius = 3 * kOne / 2;
            o->CollisionLod = 0;
            o->IsActive = 1;
            o->IsMovable = i % 2;
            o->DrawMode = i % 3 == 0;  // a third collide as spheres (and twinkle)
            o->Pos.Set(int64_t(i % 6 - 3) * 4 * kOne + 2 * kOne, int64_t(i / 6 - 2) * 3 * kOne, 14 * kOne);
            o->SetRotation(0, 0, 0, kOne);
            scene->AddObject(o);
        }
        paint = CVPAINTDATA{16, 2, G3DFrameWidth * 2, frame.data(), {}};
    }
    ~World()
    {
        scene.reset();
        G3DModelClear();
        G3DRaster::Free();
    }
};

void BM_SceneUpdateAndDraw(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.scene->Update(nullptr);
        G3DRaster::ClearZ();
        world.scene->Draw(&world.paint, nullptr);
        benchmark::ClobberMemory();
    }
    size_t covered = 0;
    for (size_t i = 0; i < world.frame.size(); ++i) covered += G3DZBuffer[i] != 0xFFFF;
    state.counters["pixels/frame"] = static_cast<double>(covered);
}
BENCHMARK(BM_SceneUpdateAndDraw)->Arg(30)->Arg(100)->Arg(400)->ArgName("objects")->Unit(benchmark::kMicrosecond);

// The tick alone; the second argument 1 tests every pair instead of the broad phase's.
void BM_SceneUpdate(benchmark::State& state)
{
    World world(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        world.scene->Update(nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneUpdate)
    ->ArgsProduct({{30, 60, 100, 400}, {0, 1}})
    ->ArgNames({"objects", "allpairs"})
    ->Unit(benchmark::kMicrosecond);

// The frame's pixel and depth bytes written by memset: the reference.
void BM_MemsetFrameAndDepth(benchmark::State& state)
{
    dmtest::BenchFrameAndDepthClear(state, World(0).frame.size());
}
BENCHMARK(BM_MemsetFrameAndDepth)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
