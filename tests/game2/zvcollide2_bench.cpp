// The second game's collision pass with 30, 100 and 250 objects beside the first
// game's pass over the same objects in the same run. The objects stand in rows of
// six, 4.0 apart across and 3.0 apart going up (the layout of the first game's scene
// benchmark): every neighbour passes the box pre-filter, none touches, so each pass
// runs every sphere or mesh test and no contact rebuilds the table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/zvcollide2.h"
#include "game2/zvobject2rules.h"
#include "objects/zvscene.h"
#include "tests/objects/zvbenchmesh.h"
#include "objects/zvworld.h"

namespace {

constexpr int32_t kOne = 65536;

struct World {
    std::unique_ptr<ZVWorld> world;
    std::unique_ptr<ZVWorld::Scope> scope;
    std::unique_ptr<ZVScene> scene;

    // Game 2's objects carry its record; game 1's follow the first game's rules.
    World(int objects, bool game2)
    {
        G3DInitTables();
        G3DModelRegistry.Start();
        G3DModelRegistry.Store(0, zvbench::Octahedron());
        G3DModelBuildCollision(0);
        world = game2 ? game2::MakeWorld2(nullptr) : std::make_unique<ZVWorld>(nullptr);
        scope = std::make_unique<ZVWorld::Scope>(*world);
        scene = std::make_unique<ZVScene>(nullptr, 0, 0);
        for (int i = 0; i < objects; ++i) {
            auto* o = new ZVObject;
            o->MeshIndex[0] = o->MeshIndex[1] = o->MeshIndex[2] = 0;
            o->Radius = 3 * kOne / 2;
            o->CollisionLod = 0;
            o->IsActive = 1;
            o->IsMovable = i % 2;
            o->DrawMode = i % 3 == 0;  // a third collide as spheres
            o->Pos.Set(int64_t(i % 6 - 3) * 4 * kOne + 2 * kOne, int64_t(i / 6 - 2) * 3 * kOne, 14 * kOne);
            o->SetRotation(0, 0, 0, kOne);
            scene->AddObject(o);
        }
    }
    ~World()
    {
        scene.reset();
        scope.reset();
        world.reset();
        G3DModelClear();
    }
};

void BM_Game2CollisionPass(benchmark::State& state)
{
    World w(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        game2::CollidePass2(*w.scene, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Game2CollisionPass)->Arg(30)->Arg(100)->Arg(250)->ArgName("objects")->Unit(benchmark::kMicrosecond);

// The reference: the first game's pass (every pair below 48 objects, its broad phase from there).
void BM_Game1CollisionPass(benchmark::State& state)
{
    World w(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        w.scene->Collide(nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Game1CollisionPass)->Arg(30)->Arg(100)->Arg(250)->ArgName("objects")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
