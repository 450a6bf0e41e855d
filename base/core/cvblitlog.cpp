// The blitter usage log of the first game: which sprite flag combinations and
// which pixel loops are drawn.
#include "base/core/cvlayer_blitters.h"

#include "base/libc/cvvariant.h"
#include "base/tools/cviniread.h"
#include "platform/bytereader.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kCapacity = 1024;
const char* const kLogName = "blitters.dat";
const wchar_t* const kLogWideName = L"blitters.dat";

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

// The whole log through a temporary file renamed over the old one: a write that
// fails (a full disk, a read-only folder) leaves the old log, never a cut one.
void WriteLog(const BlitterLog& log)
{
    std::string bytes;
    bytes.reserve(static_cast<size_t>(log.count) * 4);
    for (int i = 0; i < log.count; ++i) {
        const uint32_t v = log.table[i];
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((v >> shift) & 0xFF);
    }
    CvIniWriteFile(kLogWideName, bytes);  // on failure the table keeps the value; the next new value tries again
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
