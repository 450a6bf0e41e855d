// Arbitrary bytes as the blitter usage log "blitters.dat": the first game reads
// it at the first logged draw and rewrites it whole with each new value. The
// rewritten log holds whole words, at most 1024 of them, each value once more
// than it was read at most.
#include "fuzz/fuzzsupport.h"
#include "base/core/cvlayer_blitters.h"
#include "base/libc/cvvariant.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

long FileSize(const char* name)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(name, ec);
    return ec ? -1 : static_cast<long>(size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::EnterScratchFolder("blitlog");
    CvSetVariant(CvVariant::Game1);
    if (std::FILE* file = std::fopen("blitters.dat", "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    CvResetBlitterLog();
    const uint32_t value = size >= 4 ? uint32_t(data[0]) ^ 0x5A5A5A5Au : 0x11u;
    CvLogBlitterUse(value);
    CvLogBlitterUse(value + 1);
    const long after = FileSize("blitters.dat");
    const long words = static_cast<long>(size / 4 < 1024 ? size / 4 : 1024);
    // Either untouched (the table was full or held both values) or rewritten
    // as whole words: what was read plus at most the two new values.
    if (after != static_cast<long>(size) && (after % 4 != 0 || after > 4 * (words + 2) || after > 4096))
        std::abort();
    CvResetBlitterLog();
    std::remove("blitters.dat");
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    return {
        "",
        std::string("\x11\x00\x00\x00\x11\x01\x00\x0C", 8),
        std::string("\x01\x02\x03", 3),
        std::string(4 * 1024, '\x07'),
        std::string(4 * 1100 + 3, '\x09'),
    };
}
