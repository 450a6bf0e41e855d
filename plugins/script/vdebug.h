// The machine's debug text stream and the panic report that ends the program on a
// script error ("VORC PANIC").
#pragma once

#include <cstdint>
#include <string>

// A text of at most 16383 characters that collects the report of a run error. It is
// disabled until the first Reset; while disabled every append is formatted and dropped.
class DebugStream {
public:
    static constexpr size_t kTextSize = 16384;
    static constexpr size_t kScratchSize = 512;

    DebugStream() = default;
    // The name is not read; the stream starts empty either way.
    explicit DebugStream(const char* /*name*/) {}

    // Enables the stream and starts a new empty text.
    void Reset();
    bool Enabled() const { return enabled_; }
    const std::string& Text() const { return text_; }

    DebugStream& operator<<(const char* text);  // "%s"; null appends "(null)"
    DebugStream& operator<<(char c);            // "%c"
    DebugStream& operator<<(short v);           // "%d"
    DebugStream& operator<<(unsigned short v);  // "%d"
    DebugStream& operator<<(int v);             // "%d"
    DebugStream& operator<<(intptr_t v);        // "%d" of a pointer-sized integer
    DebugStream& operator<<(double v);          // "%f"

private:
    void Append(const char* scratch);
    bool enabled_ = false;
    std::string text_;
};

extern DebugStream VmDebugStream;

// The engine's debug stream ("dummy"), made when the engine builds its static
// objects and never deleted: the program registers VmCreateEngineDebugStream with
// CvAddStaticObjectsHook; it makes the stream when there is none.
extern DebugStream* CvDebugStream;
void VmCreateEngineDebugStream();

// Reports "PANIC function/message in file F line#L.!!!" as a fatal error with the
// message "VORC PANIC" and ends the program.
[[noreturn]] void Panic(const char* function, const char* message, const char* file, int line);
// The same report, ending the process with the given exit code.
[[noreturn]] void PanicExit(int code, const char* function, const char* message, const char* file, int line);
#define VPANIC(function, message) Panic((function), (message), __FILE__, __LINE__)

// "0x" and four upper-case hexadecimal digits of the low 16 bits.
const char* FormatHex16(uint32_t value);
