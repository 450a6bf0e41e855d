// The references of the benchmarks that measure a frame's work, each timed in the
// same run as the work: a memcpy of one 16-bit frame of the given size, and a
// memset of a frame's pixel and depth bytes (what clearing them costs).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace dmtest {

inline void BenchFrameCopy(benchmark::State& state, int width, int height)
{
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint16_t> from(pixels, 0x1234), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels) * 2);
}

inline void BenchFrameAndDepthClear(benchmark::State& state, size_t pixels)
{
    std::vector<uint16_t> frame(pixels), depth(pixels);
    for (auto _ : state) {
        std::memset(frame.data(), 0, pixels * 2);
        std::memset(depth.data(), 0xFF, pixels * 2);
        benchmark::DoNotOptimize(frame.data());
        benchmark::DoNotOptimize(depth.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels) * 4);
}

}  // namespace dmtest
