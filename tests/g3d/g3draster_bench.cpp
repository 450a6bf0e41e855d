// Fill rates of the rasterizer's spans (flat, Gouraud, sprite, textured and textured
// lit, plain and dithered) on each span table (the argument) beside memset of the same
// bytes, triangles per second for small and large triangles, and the second game's
// colour clear beside memset of its rows.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "g3d/g3dmaterial.h"
#include "tests/g3d/g3dbenchmaterial.h"
#include "g3d/g3draster.h"
#include "g3d/g3dspankernels.h"

namespace {

constexpr int32_t kFix = 65536;
constexpr int kLeft = 10, kRight = 470, kTop = 10, kBottom = 262;
constexpr int kSpanWidth = kRight - kLeft;
constexpr int kRows = kBottom - kTop;
constexpr int64_t kPixelsPerPass = int64_t(kSpanWidth) * kRows;

// The first game's frame and z-buffer with the default viewport.
struct Target {
    std::vector<uint16_t> frame;
    std::array<uint16_t, 256 * 256> texels{};
    G3DTexels texture{};
    Target()
    {
        G3DRaster::Init(G3DRaster::Game1Layout);
        frame.assign(480 * 272, 0);
        G3DFrame = frame.data();
        G3DClipRect = G3DRect{kLeft, kTop, kRight, kBottom};
        G3DRaster::ClearZ();
        for (size_t i = 0; i < texels.size(); ++i)
            texels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
        texture = G3DTexels{texels.data(), 256, 256};
        // A 64 x 64 material in slot 0 with a spread of palette colours.
        g3dbench::StoreBenchMaterial();
    }
    ~Target() { G3DRaster::Free(); }
};

// A depth that passes again on every pass: one depth unit nearer each time, the z-buffer
// refilled (untimed) when it runs out.
struct Depths {
    int32_t z = 1000 * kFix;
    int32_t Next(benchmark::State& state)
    {
        z -= 1024;
        if (z < 2 * kFix) {
            state.PauseTiming();
            G3DRaster::ClearZ();
            z = 1000 * kFix;
            state.ResumeTiming();
        }
        return z;
    }
};

void SetRates(benchmark::State& state, int64_t pixels)
{
    state.counters["Mpixel/s"] =
        benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(pixels * 2);
}

// Makes the spans use the table of the benchmark's argument; false (the run marked
// skipped) when the processor does not run it.
bool UseTable(benchmark::State& state)
{
    if (G3DUseSpanTable(static_cast<CvBlitTable>(state.range(0))))
        return true;
    state.SkipWithError("the processor does not run this table");
    return false;
}

// Runs a depth-tested span over every row of the viewport, one depth unit nearer each
// pass: span(y, z) draws row y.
template <class Span>
void RunDepthSpans(benchmark::State& state, Span span)
{
    Target t;
    if (!UseTable(state))
        return;
    Depths d;
    for (auto _ : state) {
        const int32_t z = d.Next(state);
        for (int y = kTop; y < kBottom; ++y)
            span(y, z);
        benchmark::ClobberMemory();
    }
    SetRates(state, kPixelsPerPass * state.iterations());
}

void BM_SpanFlat(benchmark::State& state)
{
    RunDepthSpans(state, [](int y, int32_t z) { G3DRaster::SpanFlat(kLeft << 16, kRight << 16, y * 480, 0x07E0, z, z); });
}
BENCHMARK(BM_SpanFlat)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

void BM_SpanGouraud(benchmark::State& state)
{
    RunDepthSpans(state, [](int y, int32_t z) {
        G3DRaster::SpanGouraud(kLeft << 16, kRight << 16, y * 480, 0xFFFF, z, z + 40 * kFix, 0, 64 << 16, 255 << 16,
                               255 << 16, 128 << 16, 0);
    });
}
BENCHMARK(BM_SpanGouraud)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

// The textured spans step about 0.6 texels a pixel across and down the texture.
void BM_SpanTextured(benchmark::State& state)
{
    RunDepthSpans(state, [](int y, int32_t z) {
        G3DRaster::SpanTextured64(kLeft << 16, (kRight - 1) << 16, G3DFrame + y * 480, G3DZBuffer + y * 480, 0, 0,
                                  y << 16, 300 << 16, (y + 90) << 16, z, z + 40 * kFix);
    });
}
BENCHMARK(BM_SpanTextured)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

void BM_SpanTexturedLit(benchmark::State& state)
{
    RunDepthSpans(state, [](int y, int32_t z) {
        G3DRaster::SpanTexturedLit64(kLeft << 16, (kRight - 1) << 16, G3DFrame + y * 480, G3DZBuffer + y * 480, 0, 0,
                                     y << 16, 300 << 16, (y + 90) << 16, z, z + 40 * kFix, 40 << 16, 250 << 16);
    });
}
BENCHMARK(BM_SpanTexturedLit)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

// The dithered twins of the two spans above, same rows and steps (row parity from y).
void BM_SpanTexturedDither(benchmark::State& state)
{
    RunDepthSpans(state, [](int y, int32_t z) {
        G3DRowParity = y & 1;
        G3DRaster::SpanTexturedDither64(kLeft << 16, (kRight - 1) << 16, G3DFrame + y * 480, G3DZBuffer + y * 480, 0,
                                        0, y << 16, 300 << 16, (y + 90) << 16, z, z + 40 * kFix);
    });
}
BENCHMARK(BM_SpanTexturedDither)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

void BM_SpanTexturedLitDither(benchmark::State& state)
{
    RunDepthSpans(state, [](int y, int32_t z) {
        G3DRowParity = y & 1;
        G3DRaster::SpanTexturedLitDither64(kLeft << 16, (kRight - 1) << 16, G3DFrame + y * 480,
                                           G3DZBuffer + y * 480, 0, 0, y << 16, 300 << 16, (y + 90) << 16, z,
                                           z + 40 * kFix, 40 << 16, 250 << 16);
    });
}
BENCHMARK(BM_SpanTexturedLitDither)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

void BM_SpanSprite(benchmark::State& state)
{
    Target t;
    if (!UseTable(state))
        return;
    for (auto _ : state) {
        for (int y = kTop; y < kBottom; ++y)
            G3DRaster::SpanSprite(kLeft << 16, (kRight - 1) << 16, y * 480, &t.texture, 0, y << 16, 300 << 16,
                                  (y + 90) << 16);
        benchmark::ClobberMemory();
    }
    SetRates(state, kPixelsPerPass * state.iterations());
}
BENCHMARK(BM_SpanSprite)->Arg(CV_BLIT_TABLE_BASELINE)->Arg(CV_BLIT_TABLE_X86V3);

// memset of the frame bytes the spans write (2 bytes a pixel), row by row like them.
void BM_MemsetFrameBytes(benchmark::State& state)
{
    Target t;
    for (auto _ : state) {
        for (int y = kTop; y < kBottom; ++y)
            std::memset(G3DFrame + y * 480 + kLeft, y & 0xFF, kSpanWidth * 2);
        benchmark::ClobberMemory();
    }
    SetRates(state, kPixelsPerPass * state.iterations());
}
BENCHMARK(BM_MemsetFrameBytes);

// memset of the frame and z-buffer bytes the depth-tested spans write (4 bytes a pixel).
void BM_MemsetFrameAndDepthBytes(benchmark::State& state)
{
    Target t;
    for (auto _ : state) {
        for (int y = kTop; y < kBottom; ++y) {
            std::memset(G3DFrame + y * 480 + kLeft, y & 0xFF, kSpanWidth * 2);
            std::memset(G3DZBuffer + y * 480 + kLeft, y & 0xFF, kSpanWidth * 2);
        }
        benchmark::ClobberMemory();
    }
    SetRates(state, kPixelsPerPass * state.iterations());
}
BENCHMARK(BM_MemsetFrameAndDepthBytes);

// Triangles of about 10 and 10,000 pixels spread over the viewport; each pass one unit nearer.
int64_t CountPixels(const G3DScreenVertex& a, const G3DScreenVertex& b, const G3DScreenVertex& c)
{
    Target t;
    std::fill(t.frame.begin(), t.frame.end(), uint16_t(0));
    G3DRaster::DrawTriFlat(&a, &b, &c, 0xFFFF);
    int64_t n = 0;
    for (uint16_t p : t.frame)
        n += p != 0;
    return n;
}

template <int Kind>
void BM_Triangles(benchmark::State& state)
{
    const int leg = static_cast<int>(state.range(0));
    const int64_t pixels = CountPixels(G3DScreenVertex{20, 20, 0, 0, kFix, 0},
                                       G3DScreenVertex{20 + leg, 20, 0, 0, kFix, 0},
                                       G3DScreenVertex{20, 20 + leg, 0, 0, kFix, 0});
    Target t;
    Depths d;
    const int stepsX = (kSpanWidth - leg) / 7 + 1, stepsY = (kRows - leg) / 5 + 1;
    int i = 0;
    for (auto _ : state) {
        const int32_t z = d.Next(state);
        const int x = kLeft + (i % stepsX) * 7, y = kTop + (i / stepsX % stepsY) * 5;
        ++i;
        const G3DScreenVertex a{x, y, 0, 0, z, 0xFF804000}, b{x + leg, y, 255, 0, z, 0x40FF8000},
            c{x, y + leg, 0, 255, z + kFix, 0x8040FF00};
        if (Kind == 0)
            G3DRaster::DrawTriFlat(&a, &b, &c, 0x07E0);
        else if (Kind == 1)
            G3DRaster::DrawTriGouraud(&a, &b, &c, 0xFFFF);
        else if (Kind == 2)
            G3DRaster::DrawTriSprite(&a, &b, &c, &t.texture);
        else if (Kind == 3)
            G3DRaster::DrawTriTextured(&a, &b, &c, 0);
        else
            G3DRaster::DrawTriTexturedLit(&a, &b, &c, 0);
        benchmark::ClobberMemory();
    }
    state.counters["triangles/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["pixels/triangle"] = static_cast<double>(pixels);
}
BENCHMARK_TEMPLATE(BM_Triangles, 0)->Name("BM_TrianglesFlat")->Arg(4)->Arg(141);
BENCHMARK_TEMPLATE(BM_Triangles, 1)->Name("BM_TrianglesGouraud")->Arg(4)->Arg(141);
BENCHMARK_TEMPLATE(BM_Triangles, 2)->Name("BM_TrianglesSprite")->Arg(4)->Arg(141);
BENCHMARK_TEMPLATE(BM_Triangles, 3)->Name("BM_TrianglesTextured")->Arg(4)->Arg(141);
BENCHMARK_TEMPLATE(BM_Triangles, 4)->Name("BM_TrianglesTexturedLit")->Arg(4)->Arg(141);

// The second game's clear of the battle view's rows (0 to 511 and, to show the rest
// after the whole blocks, 0 to 510) beside memset of the same bytes.
struct Game2Frame {
    std::vector<uint16_t> frame;
    Game2Frame()
    {
        G3DRaster::Init(G3DRaster::Game2Layout);
        frame.assign(480 * 640, 0);
        G3DFrame = frame.data();
    }
    ~Game2Frame() { G3DRaster::Free(); }
};

void BM_ClearColorRows(benchmark::State& state)
{
    Game2Frame f;
    const auto rows = static_cast<uint16_t>(state.range(0));
    G3DClipRect = G3DRect{0, 0, 480, rows};
    uint16_t colour = 0x1234;
    for (auto _ : state) {
        G3DRaster::ClearColor(colour);
        colour = static_cast<uint16_t>(colour + 0x0101);
        benchmark::ClobberMemory();
    }
    SetRates(state, int64_t(480) * rows * state.iterations());
}
BENCHMARK(BM_ClearColorRows)->Arg(512)->Arg(511);

void BM_MemsetClearRows(benchmark::State& state)
{
    Game2Frame f;
    const size_t bytes = size_t(480) * static_cast<size_t>(state.range(0)) * 2;
    int value = 0x12;
    for (auto _ : state) {
        std::memset(G3DFrame, value++ & 0xFF, bytes);
        benchmark::ClobberMemory();
    }
    SetRates(state, int64_t(480) * state.range(0) * state.iterations());
}
BENCHMARK(BM_MemsetClearRows)->Arg(512)->Arg(511);

}  // namespace

BENCHMARK_MAIN();
