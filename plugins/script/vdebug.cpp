/*
 * Defines the machine's and the engine's debug streams, the stream's formatted appends and the
 * panic report. Each operator<< formats one value into a 512-byte scratch buffer with snprintf,
 * then Append copies it into the text. Append adds nothing while the stream is disabled and cuts
 * pieces so the text stays below kTextSize. Panic and PanicExit pass their report to
 * CvFatalErrorExit.
 */
#include "plugins/script/vdebug.h"

#include "base/libc/cverror.h"

#include <cstdio>
#include <vector>

DebugStream VmDebugStream;
DebugStream* CvDebugStream = nullptr;

void VmCreateEngineDebugStream()
{
    // Only the first call makes the stream; later calls keep it.
    if (!CvDebugStream) CvDebugStream = new DebugStream("dummy");
}

void DebugStream::Reset()
{
    enabled_ = true;
    text_.clear();
    text_.reserve(kTextSize);
}

void DebugStream::Append(const char* scratch)
{
    if (!enabled_) return;
    std::string piece(scratch);
    // Stays non-negative because text_ grows only here and is capped at 16383. Example: at 16380
    // characters room is 3, so a 10-character piece keeps 3.
    size_t room = kTextSize - 1 - text_.size();
    if (piece.size() > room) piece.resize(room);
    text_ += piece;
}

namespace {
template <typename T>
void FormatInto(char (&scratch)[DebugStream::kScratchSize], const char* format, T value)
{
    // snprintf cuts longer output to 511 characters plus the NUL.
    std::snprintf(scratch, sizeof scratch, format, value);
}
}  // namespace

DebugStream& DebugStream::operator<<(const char* text)
{
    char scratch[kScratchSize];
    FormatInto(scratch, "%s", text ? text : "(null)");
    Append(scratch);
    return *this;
}

DebugStream& DebugStream::operator<<(char c)
{
    char scratch[kScratchSize];
    FormatInto(scratch, "%c", c);
    Append(scratch);
    return *this;
}

DebugStream& DebugStream::operator<<(short v) { return *this << static_cast<int>(v); }
DebugStream& DebugStream::operator<<(unsigned short v) { return *this << static_cast<int>(v); }

DebugStream& DebugStream::operator<<(int v)
{
    char scratch[kScratchSize];
    FormatInto(scratch, "%d", v);
    Append(scratch);
    return *this;
}

DebugStream& DebugStream::operator<<(intptr_t v)
{
    char scratch[kScratchSize];
    // Cast to long long so that "%lld" matches whatever width intptr_t has.
    FormatInto(scratch, "%lld", static_cast<long long>(v));
    Append(scratch);
    return *this;
}

DebugStream& DebugStream::operator<<(double v)
{
    char scratch[kScratchSize];
    FormatInto(scratch, "%f", v);
    Append(scratch);
    return *this;
}

void Panic(const char* function, const char* message, const char* file, int line)
{
    PanicExit(CV_EXIT_FAILURE, function, message, file, line);
}

void PanicExit(int code, const char* function, const char* message, const char* file, int line)
{
    std::vector<char> text(16384);
    std::snprintf(text.data(), text.size(), "PANIC %s/%s in file %s line#%d.!!!\n", function ? function : "(null)",
                  message ? message : "(null)", file ? file : "(null)", line);
    CvFatalErrorExit(code, CV_WFILE, __LINE__, L"false", "VORC PANIC", text.data());
}

const char* FormatHex16(uint32_t value)
{
    // Static buffer: each call overwrites the previous result. For 0x12345 the result is "0x2345",
    // 7 bytes with the NUL.
    static char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%04X", value & 0xFFFF);
    return buffer;
}
