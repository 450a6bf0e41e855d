// Whole-file load of a 20 MB deflated entry from data.zip, against `unzip -p` of
// the same entry (which includes starting the process and writing to /dev/null).
#include "base/filesys/cvfilesys.h"

#include "tools/zipwriter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr size_t kEntrySize = 20u << 20;

// A scratch folder holding data.zip with one 20 MB entry of text-like data that
// deflates about 3:1; made once per run.
void PrepareArchive()
{
    static bool ready = false;
    if (ready) return;
    ready = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "dmbench-filesys-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    std::string data;
    data.reserve(kEntrySize);
    uint32_t state = 1;
    while (data.size() < kEntrySize) {
        state = state * 214013 + 2531011;
        uint32_t r = (state >> 16) & 0x7FFF;
        if (r % 4 == 0) {
            data += static_cast<char>(r);
        } else {
            data += "ship " + std::to_string(r % 500) + " at " + std::to_string(r % 71) + ";\n";
        }
    }
    data.resize(kEntrySize);
    dmtools::ZipWriter zip;
    zip.Add("models/big.bin", data);
    if (!zip.Write("data.zip")) std::abort();
    static std::string folder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
}

void LoadWholeFile(benchmark::State& state)
{
    PrepareArchive();
    CVFILESYS fs;
    for (auto _ : state) {
        uint8_t* data = nullptr;
        uint32_t length = 0;
        if (fs.LoadWholeFile(L"models\\big.bin", &data, &length) != 0 || length != kEntrySize) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(data);
        delete[] data;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntrySize));
}
BENCHMARK(LoadWholeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void UnzipPipe(benchmark::State& state)
{
    PrepareArchive();
    if (std::system("command -v unzip >/dev/null 2>&1") != 0) {
        state.SkipWithError("unzip is not installed");
        return;
    }
    for (auto _ : state) {
        if (std::system("unzip -p data.zip models/big.bin > /dev/null") != 0) {
            state.SkipWithError("unzip failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntrySize));
}
BENCHMARK(UnzipPipe)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
