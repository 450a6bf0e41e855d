// The blitter usage log of the first game: which sprite flag combinations and
// which pixel loops are drawn.
#include "base/core/cvlayer_blitters.h"

#include "base/libc/cvvariant.h"
#include "platform/bytereader.h"

#include <cstdio>

namespace {

constexpr int kCapacity = 1024;
const char* const kLogName = "blitters.dat";

struct BlitterLog {
    uint32_t table[kCapacity];
    int count = 0;
    bool read = false;
};

BlitterLog& Log()
{
    static BlitterLog log;
    return log;
}

void ReadLog(BlitterLog& log)
{
    log.read = true;
    log.count = 0;
    std::FILE* file = std::fopen(kLogName, "rb");
    if (!file) return;  // a missing log is an empty one
    // No more than the table's words are read; a cut last word is dropped.
    unsigned char bytes[4 * kCapacity];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    CvByteReader words(bytes, got - got % 4);
    while (!words.AtEnd()) log.table[log.count++] = words.U32();
}

void WriteLog(const BlitterLog& log)
{
    std::FILE* file = std::fopen(kLogName, "wb");
    if (!file) return;  // the table keeps the value; the next new value tries again
    for (int i = 0; i < log.count; ++i) {
        const uint32_t v = log.table[i];
        const unsigned char word[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                       static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        if (std::fwrite(word, 1, 4, file) != 4) break;
    }
    std::fclose(file);
}

}  // namespace

void CvLogBlitterUse(uint32_t flags)
{
    if (!CvGetVariantTable().blitterLog) return;
    const uint32_t value = flags & CV_BLIT_LOG_MASK;
    BlitterLog& log = Log();
    if (!log.read) ReadLog(log);
    for (int i = 0; i < log.count; ++i) {
        if (log.table[i] == value) return;
    }
    if (log.count >= kCapacity) return;  // the table is full: further values are not kept
    log.table[log.count++] = value;
    WriteLog(log);
}

void CvResetBlitterLog()
{
    Log().read = false;
    Log().count = 0;
}
