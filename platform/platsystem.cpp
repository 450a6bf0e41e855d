// System services of the layer: tick count, memory status, the executable's
// path, debugger output and the fatal-signal guard.
#include "platform/headless.h"
#include "platform/platcore.h"

#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace plat;

namespace {

int64_t gAvailableOverride = -1;

// A value from /proc/meminfo in bytes (0 when missing).
uint64_t MemInfo(const char* key)
{
    std::ifstream in("/proc/meminfo");
    std::string line;
    size_t keyLength = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':') {
            std::istringstream value(line.substr(keyLength + 1));
            uint64_t kb = 0;
            value >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

PlatCrashHandler gCrashHandler = nullptr;

DWORD ExceptionCode(int signal)
{
    switch (signal) {
    case SIGFPE: return 0xC0000094;  // integer division by zero
    case SIGILL: return 0xC000001D;  // illegal instruction
    default: return 0xC0000005;      // access violation
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void* context)
{
    void* address = info ? info->si_addr : nullptr;
#if defined(__x86_64__)
    if (context) address = reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#endif
    if (gCrashHandler) gCrashHandler(ExceptionCode(signal), address, context);
    // The handler did not end the process: the default action follows.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

namespace headless {
void SetAvailableMemory(int64_t bytes) { gAvailableOverride = bytes; }
}  // namespace headless

DWORD GetTickCount() { return Backend().Now(); }

void GlobalMemoryStatus(MEMORYSTATUS* status)
{
    if (!status) return;
    uint64_t total = MemInfo("MemTotal");
    uint64_t available = gAvailableOverride >= 0 ? static_cast<uint64_t>(gAvailableOverride) : MemInfo("MemAvailable");
    *status = MEMORYSTATUS{};
    status->dwLength = sizeof(MEMORYSTATUS);
    status->dwTotalPhys = total;
    status->dwAvailPhys = available;
    status->dwMemoryLoad = total ? static_cast<DWORD>(100 - std::min<uint64_t>(available, total) * 100 / total) : 0;
    status->dwTotalPageFile = total;
    status->dwAvailPageFile = available;
    status->dwTotalVirtual = total;
    status->dwAvailVirtual = available;
}

DWORD GetModuleFileNameW(HINSTANCE, wchar_t* fileName, DWORD size)
{
    if (!fileName || size == 0) return 0;
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n < 0) n = 0;
    DWORD length = std::min<DWORD>(static_cast<DWORD>(n), size - 1);
    for (DWORD i = 0; i < length; ++i) fileName[i] = static_cast<wchar_t>(static_cast<unsigned char>(path[i]));
    fileName[length] = 0;
    return length;
}

void OutputDebugStringW(const wchar_t* text)
{
    // There is no debugger channel; DRAVIMONT_DEBUG_OUTPUT=1 sends it to standard error.
    static const bool wanted = [] {
        const char* v = std::getenv("DRAVIMONT_DEBUG_OUTPUT");
        return v && std::string(v) == "1";
    }();
    if (wanted && text) std::fputs(ToUtf8(text).c_str(), stderr);
}

void PlatDisplayLost(const char* display)
{
    // Only what cannot wait on the window system: a line to standard error, then the end.
    std::fprintf(stderr,
                 "The connection to the display \"%s\" was lost (the X server ended or closed the window); the "
                 "program ends.\n",
                 display ? display : "");
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(EXIT_FAILURE);
}

void PlatSetCrashHandler(PlatCrashHandler handler)
{
    gCrashHandler = handler;
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigaction(signal, &action, nullptr);
}
