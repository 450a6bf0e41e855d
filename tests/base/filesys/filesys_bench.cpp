// Whole-file load of a 20 MB deflated entry from data.zip, against one-call zlib
// inflate of the same entry's bytes from memory (the decoder's own limit) and
// against `unzip -p` of the entry (which includes starting the process and writing
// to /dev/null).
#include "base/filesys/cvfilesys.h"

#include "platform/bytereader.h"
#include "tools/zipwriter.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// The deflated bytes of the archive's one entry (it starts at offset 0).
std::vector<uint8_t> EntryBytes()
{
    std::ifstream in("data.zip", std::ios::binary);
    std::vector<uint8_t> zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CvByteReader local(zip.data(), zip.size());
    local.Skip(18);
    uint32_t compressed = local.U32();
    local.Skip(4);
    uint16_t nameLength = local.U16();
    uint16_t extraLength = local.U16();
    local.Skip(static_cast<size_t>(nameLength) + extraLength);
    const uint8_t* data = local.Bytes(compressed);
    if (!data) std::abort();
    return std::vector<uint8_t>(data, data + compressed);
}

// One inflate call with all input and an output buffer of the entry's size, which is
// allocated per load as the whole-file load allocates its own.
void InflateOneCall(benchmark::State& state)
{
    PrepareArchive();
    std::vector<uint8_t> input = EntryBytes();
    for (auto _ : state) {
        uint8_t* out = new uint8_t[kEntrySize + 2];
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) std::abort();
        z.next_in = input.data();
        z.avail_in = static_cast<uInt>(input.size());
        z.next_out = out;
        z.avail_out = static_cast<uInt>(kEntrySize);
        int err = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (err != Z_STREAM_END || z.total_out != kEntrySize) {
            delete[] out;
            state.SkipWithError("inflate failed");
            break;
        }
        benchmark::DoNotOptimize(out);
        delete[] out;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kEntrySize));
}
BENCHMARK(InflateOneCall)->Unit(benchmark::kMillisecond)->UseRealTime();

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
