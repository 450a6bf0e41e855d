// Per-pixel cost of the second game's background fills on its 480 x 640 frame: the
// gradient and the plasma over the battle view (480 x 512), the tunnel's two blends
// over its 480 x 500 area and the ripple layer over the whole frame (two interlaced
// paints), each beside memset and memcpy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/core/cvlayer.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/cvlayer_ripple.h"
#include "game2/g3dbgraster.h"
#include "game2/g3dbgstars2.h"

namespace {

constexpr int kWidth = 480, kHeight = 640, kView = 512;

struct Frame {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(static_cast<size_t>(kWidth) * kHeight, 0x1234);
    std::vector<uint16_t> source = std::vector<uint16_t>(static_cast<size_t>(kWidth) * kHeight, 0x4321);
    Frame()
    {
        G3DInitTables();
        G3DRaster::Init(G3DRaster::Game2Layout);
        G3DFrame = pixels.data();
        G3DClipRect = G3DRect{0, 0, kWidth, kView};
    }
    ~Frame() { G3DRaster::Free(); }
};

void Count(benchmark::State& state, int64_t pixels)
{
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * pixels * 2);
}

// The references: memset (a fill) or memcpy (a copy) of the same bytes as a fill of
// `pixels` pixels.
void Reference(benchmark::State& state, int64_t pixels, bool copy)
{
    Frame f;
    const auto bytes = static_cast<size_t>(pixels) * 2;
    for (auto _ : state) {
        if (copy)
            std::memcpy(f.pixels.data(), f.source.data(), bytes);
        else
            std::memset(f.pixels.data(), static_cast<int>(state.iterations() & 0xFF), bytes);
        benchmark::ClobberMemory();
    }
    Count(state, pixels);
}

void BM_MemsetView(benchmark::State& state)
{
    Reference(state, int64_t(kWidth) * kView, false);
}
BENCHMARK(BM_MemsetView);

void BM_MemcpyView(benchmark::State& state)
{
    Reference(state, int64_t(kWidth) * kView, true);
}
BENCHMARK(BM_MemcpyView);

void BM_FillGradient(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        game2::G3DBGRaster::FillGradient(0x1F, 0xF800, 0x07E0, 0xFFFF);
        benchmark::ClobberMemory();
    }
    Count(state, int64_t(kWidth) * kView);
}
BENCHMARK(BM_FillGradient);

void BM_DrawPlasma(benchmark::State& state)
{
    Frame f;
    for (auto _ : state) {
        game2::G3DBGRaster::DrawPlasma(17, 5);
        benchmark::ClobberMemory();
    }
    Count(state, int64_t(kWidth) * kView);
}
BENCHMARK(BM_DrawPlasma);

void BM_Tunnel(benchmark::State& state)
{
    Frame f;
    game2::G3DBGStars bg(0, 0, 0, 0, 0, 0, 0);
    game2::G3DTunnelTables::Compute(bg.AngleTable, bg.DepthTable);
    for (size_t i = 0; i < bg.TunnelTexture.size(); ++i)
        bg.TunnelTexture[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    bg.DepthSpeed = 3 << 16;
    const bool toWhite = state.range(0) != 0;
    for (auto _ : state) {
        if (toWhite)
            bg.TunnelToWhite(13);
        else
            bg.TunnelToColor(13);
        benchmark::ClobberMemory();
    }
    Count(state, int64_t(game2::kTunnelPixels));
}
BENCHMARK(BM_Tunnel)->Arg(0)->Arg(1)->ArgName("toWhite");

void BM_MemsetTunnelArea(benchmark::State& state)
{
    Reference(state, int64_t(game2::kTunnelPixels), false);
}
BENCHMARK(BM_MemsetTunnelArea);

void BM_Ripple(benchmark::State& state)
{
    Frame f;
    CVBITMAP texture;
    texture.Width = texture.Height = 512;
    texture.pPixels = new uint16_t[512 * 512];
    for (int i = 0; i < 512 * 512; ++i)
        texture.pPixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    game2::CVLAYER_RIPPLE ripple;
    ripple.SetSize(kWidth, kHeight);
    ripple.SetTexture(&texture);
    ripple.Strength = static_cast<int32_t>(state.range(0));
    CVPAINTDATA paint{16, 2, kWidth * 2, f.pixels.data(), RECT{0, 0, kWidth, kHeight}};
    ripple.Paint(&paint);  // the maps are built once
    for (auto _ : state) {
        ripple.Paint(&paint);
        ripple.Paint(&paint);
        benchmark::ClobberMemory();
    }
    Count(state, int64_t(kWidth) * kHeight);
}
BENCHMARK(BM_Ripple)->Arg(40)->Arg(100)->Arg(160)->ArgName("strength");

void BM_MemcpyFrame(benchmark::State& state)
{
    Reference(state, int64_t(kWidth) * kHeight, true);
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace

BENCHMARK_MAIN();
