#include "plugins/script/vfileload.h"

#include <cstdio>

namespace {

bool LoadPlainFile(const char* name, std::vector<uint8_t>& out)
{
    std::FILE* file = std::fopen(name, "rb");
    if (!file) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    out.swap(bytes);
    return true;
}

VFileLoadFn gLoader = LoadPlainFile;

}  // namespace

bool VLoadWholeFile(const char* name, std::vector<uint8_t>& out) { return gLoader(name, out); }

void VSetFileLoader(VFileLoadFn loader) { gLoader = loader ? loader : LoadPlainFile; }
