// The window copy of a whole 480x272 frame into an 8-8-8 surface (the usual X11
// surface), in each form of its row, at scale 1 and 2, beside a memcpy of the
// surface bytes it writes (the measure the copy is compared with). Counters are
// frame pixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/scaledwindow.h"

namespace {

constexpr int kW = 480, kH = 272;
constexpr int64_t kPixels = int64_t(kW) * kH;

std::vector<uint16_t> Frame()
{
    std::vector<uint16_t> frame(static_cast<size_t>(kPixels));
    uint32_t s = 1;
    for (auto& p : frame) {
        s = s * 1664525u + 1013904223u;
        p = uint16_t(s >> 12);
    }
    return frame;
}

void Report(benchmark::State& state, int scale)
{
    state.counters["pixels"] = benchmark::Counter(double(kPixels) * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * kPixels * 4 * scale * scale);
}

// The surface bytes of the frame at the given scale, copied by one memcpy.
void BM_SurfaceMemcpy(benchmark::State& state)
{
    const int scale = int(state.range(0));
    const size_t bytes = size_t(kPixels) * 4 * size_t(scale) * size_t(scale);
    std::vector<uint8_t> from(bytes, 1), to(bytes + 4096);
    uint8_t* surface = to.data() + (4096 - reinterpret_cast<uintptr_t>(to.data()) % 4096);
    for (auto _ : state) {
        std::memcpy(surface, from.data(), bytes);
        benchmark::ClobberMemory();
    }
    Report(state, scale);
}
BENCHMARK(BM_SurfaceMemcpy)->Arg(1)->Arg(2);

// Args: the form (0 baseline, 1 x86-64-v3) and the scale.
void BM_ScaledCopy(benchmark::State& state)
{
    const PlatCopyForm form = state.range(0) ? PlatCopyForm::X86V3 : PlatCopyForm::Baseline;
    const int scale = int(state.range(1));
    if (!PlatUseCopyForm(form)) {
        state.SkipWithError("the processor does not run this form");
        return;
    }
    const std::vector<uint16_t> frame = Frame();
    const PlatPixelTable table = PlatMakePixelTable(4, 0xFF0000, 0xFF00, 0xFF, 0);
    const int pitch = kW * scale * 4;
    // A window surface starts on a page (the shared-memory image the X server reads).
    std::vector<uint8_t> bytes(size_t(pitch) * kH * size_t(scale) + 4096);
    uint8_t* surface = bytes.data() + (4096 - reinterpret_cast<uintptr_t>(bytes.data()) % 4096);
    for (auto _ : state) {
        PlatScaledCopy(table, frame.data(), kW, RECT{0, 0, kW, kH}, scale, surface, pitch);
        benchmark::ClobberMemory();
    }
    Report(state, scale);
}
BENCHMARK(BM_ScaledCopy)->Args({0, 1})->Args({1, 1})->Args({0, 2})->Args({1, 2});

}  // namespace

BENCHMARK_MAIN();
