// The reference of the benchmarks that measure a frame's work: a memcpy of one
// 16-bit frame of the given size, with the bytes it copies.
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

}  // namespace dmtest
