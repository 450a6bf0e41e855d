// A frame of about 30 textured cube models (12 faces each) through the scene, unlit
// and lit: the frame time and the time per written pixel (pixels whose depth the frame
// set), beside memset of the frame's pixel and depth bytes in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/core/cvlayer.h"
#include "g3d/g3dadvmodel.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmaterial.h"
#include "tests/g3d/g3dbenchmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dscene.h"
#include "g3d/g3dtables.h"

namespace {

// 1.0 in 16.16 fixed point.
constexpr int32_t kOne = 65536;
// Positions place six models to a row, so 30 models fill five rows.
constexpr int kModels = 30;

// A cube of side 2 with every face textured over the material in slot 0.
std::unique_ptr<G3DMesh> Cube()
{
    // Only the mesh's faces are drawn here, so the name is for lookups alone.
    auto mesh = std::make_unique<G3DMesh>();
    mesh->Name = "cube";
    // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z: i = 5 (binary 101) gives (+1, -1, +1).
    for (int i = 0; i < 8; ++i)
        mesh->Vertices.push_back({i & 1 ? kOne : -kOne, i & 2 ? kOne : -kOne, i & 4 ? kOne : -kOne});
    // Each quad lists its corners in order around the side; it is split along the corner 0 to
    // corner 2 diagonal into the triangles (0,1,2) and (0,2,3).
    const uint16_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    // One normal per quad in quad order, so a face's normal index q picks its side's normal.
    const G3DVector normals[6] = {{0, 0, -kOne}, {0, 0, kOne}, {0, -kOne, 0}, {0, kOne, 0}, {-kOne, 0, 0}, {kOne, 0, 0}};
    for (int q = 0; q < 6; ++q) {
        mesh->Normals.push_back(normals[q]);
        for (int half = 0; half < 2; ++half) {
            G3DFace f{};
            const uint16_t* k = quads[q];
            const uint16_t v[3] = {k[0], half ? k[2] : k[1], half ? k[3] : k[2]};
            // Texture corners run around a 64-texel square from 0 to 63, matched to quad corners
            // so each triangle takes the texels of its own corners.
            const int32_t uv[4][2] = {{0, 0}, {63, 0}, {63, 63}, {0, 63}};
            const int corner[3] = {0, half ? 2 : 1, half ? 3 : 2};
            for (int c = 0; c < 3; ++c) {
                f.Vertices[c] = v[c];
                f.Tex[2 * c] = uv[corner[c]][0];
                f.Tex[2 * c + 1] = uv[corner[c]][1];
            }
            f.Normals[0] = static_cast<uint16_t>(q);
            f.Material = 0;
            f.Flags = G3DFACE_TEXTURED;
            f.Colour = 0x7BEF;
            mesh->Faces.push_back(f);
        }
    }
    // About √3 units (113500 / 65536 ≈ 1.7319), the distance from the cube's centre to a corner.
    mesh->Radius = 113500;
    return mesh;
}

// The scene keeps pointers to the models in this object, so a World must stay where it was built
// and must not be copied.
struct World {
    std::vector<uint16_t> frame;
    std::unique_ptr<G3DCamera> camera;
    G3DScene scene{nullptr};
    G3DAdvModel models[kModels];
    CVPAINTDATA paint{};

    World()
    {
        // Init sets G3DFrameWidth and G3DFrameHeight for the Game1 layout, and the frame, camera
        // and paint data below are all sized from them.
        G3DInitTables();
        G3DRaster::Init(G3DRaster::Game1Layout);
        frame.assign(static_cast<size_t>(G3DFrameWidth) * G3DFrameHeight, 0);
        g3dbench::StoreBenchMaterial();
        G3DModelRegistry.Start();
        // Slot 0 is the mesh index that every model below uses.
        G3DModelRegistry.Store(0, Cube());
        camera = std::make_unique<G3DCamera>(0, G3DFrameHeight, 0, G3DFrameWidth, 1365, 1365, 256);
        scene.SetCamera(camera.get());
        for (int i = 0; i < kModels; ++i) {
            G3DAdvModel& model = models[i];
            model.MeshIndex[0] = model.MeshIndex[1] = model.MeshIndex[2] = 0;
            // All three distances are 1000 units, far beyond the models, which stand at z 14.
            model.LodDist0 = model.LodDist1 = model.FarDist = 1000 * kOne;
            // A grid: x is -10, -6, -2, 2, 6 or 10 units and y runs from -6 to 6 in steps of 3,
            // all at z 14.
            model.Pos.Set(int64_t(i % 6 - 3) * 4 * kOne + 2 * kOne, int64_t(i / 6 - 2) * 3 * kOne, 14 * kOne);
            scene.Add(&model);
        }
        paint = CVPAINTDATA{16, 2, G3DFrameWidth * 2, frame.data(), {}};
    }
    ~World()
    {
        G3DModelClear();
        G3DRaster::Free();
    }
    // Angles depend on both the step and the model, so every frame draws each cube in a new pose.
    void Turn(int step)
    {
        for (int i = 0; i < kModels; ++i)
            models[i].SetRotation(step * 7 + i * 50, step * 11 + i * 30, i * 20, kOne);
    }
    // Counts depth entries that differ from 0xFFFF, the cleared value, which are the pixels the
    // last frame wrote.
    size_t Covered() const
    {
        return static_cast<size_t>(
            std::count_if(G3DZBuffer, G3DZBuffer + frame.size(), [](uint16_t d) { return d != 0xFFFF; }));
    }
};

void BM_SceneFrame(benchmark::State& state)
{
    World world;
    // Argument 0 draws unlit, 1 lit.
    world.scene.IsLight = static_cast<int32_t>(state.range(0));
    int step = 0;
    int64_t pixels = 0;
    for (auto _ : state) {
        // Turning the models is left out of the timing; only the clearing of depth and the drawing
        // are timed.
        state.PauseTiming();
        world.Turn(step++);
        state.ResumeTiming();
        G3DRaster::ClearZ();
        world.scene.Draw(&world.paint, nullptr);
        // Keeps the frame writes from being treated as unused.
        benchmark::ClobberMemory();
        state.PauseTiming();
        // Counting is untimed too, since it reads the whole depth buffer.
        pixels += static_cast<int64_t>(world.Covered());
        state.ResumeTiming();
    }
    state.counters["pixels/frame"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
    // kIsRate divides by elapsed seconds and kInvert flips the result, so t / (pixels × 1e-9)
    // gives nanoseconds per pixel.
    state.counters["ns/pixel"] = benchmark::Counter(static_cast<double>(pixels) * 1e-9,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->ArgName("lit")->Unit(benchmark::kMicrosecond);

// The frame's pixel and depth bytes written by memset: the reference per pixel.
void BM_MemsetFrameAndDepth(benchmark::State& state)
{
    World world;
    const size_t pixels = world.frame.size();
    for (auto _ : state) {
        // Both buffers hold 16-bit entries, so each takes two bytes per pixel.
        std::memset(world.frame.data(), 0x11, pixels * 2);
        std::memset(G3DZBuffer, 0x22, pixels * 2);
        benchmark::ClobberMemory();
    }
    // pixels is one frame's count here, so it is scaled by the iteration count to total all frames
    // before inverting.
    state.counters["ns/pixel"] =
        benchmark::Counter(static_cast<double>(pixels) * 1e-9 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MemsetFrameAndDepth)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs the benchmarks registered above.
BENCHMARK_MAIN();
