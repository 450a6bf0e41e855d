// Fatal errors, warnings and crash records. Every report shows a box owned by
// the main window (captioned with the game title) and writes a small text log
// in the working directory. Fatal reports never return.
#pragma once

#include "platform/wintypes.h"

#include <string>

#define CV_WIDEN2(x) L##x
#define CV_WIDEN(x) CV_WIDEN2(x)
#define CV_WFILE CV_WIDEN(__FILE__)

// Exit codes: a normal close ends with 0, every fatal report (a failed
// assertion, a refused file) and the free-memory check at start-up with 1, the
// crash guard and the exception exit with 3, so that a script or launcher sees
// the failure.
constexpr int CV_EXIT_FAILURE = 1;
constexpr int CV_EXIT_CRASH = 3;

// Fatal assertion: reports the source file, the line and the failed expression.
#define CV_ASSERT(cond) \
    do { if (!(cond)) CvFatalError(CV_WFILE, __LINE__, CV_WIDEN(#cond), nullptr, nullptr); } while (0)
// Fatal assertion with a message and a comment (narrow texts, may be null).
#define CV_ASSERT_MSG(cond, message, comment) \
    do { if (!(cond)) CvFatalError(CV_WFILE, __LINE__, CV_WIDEN(#cond), (message), (comment)); } while (0)
// Fatal assertion with an explicit condition text.
#define CV_FATAL(conditionText, message, comment) \
    CvFatalError(CV_WFILE, __LINE__, (conditionText), (message), (comment))
// Warning: shown, logged, and the program goes on.
#define CV_WARNING(conditionText, comment) CvWarning(CV_WFILE, __LINE__, (conditionText), (comment))

// Texts of error and warning reports are cut to this many characters, terminator included.
constexpr int CV_REPORT_TEXT_SIZE = 1024;

[[noreturn]] void CvFatalError(const wchar_t* file, int line, const wchar_t* condition, const char* message,
                               const char* comment);
// The same report, ending the process with the given exit code instead of CV_EXIT_FAILURE.
[[noreturn]] void CvFatalErrorExit(int code, const wchar_t* file, int line, const wchar_t* condition,
                                   const char* message, const char* comment);
// "Failed to open file:\n<name>\nexiting application."; when the hint hook
// answers a text (the folder holds no game data at all), it stands after the name.
[[noreturn]] void CvFatalFileError(const wchar_t* name);
// The hint of a missing file's report, set by the file system; null: none.
void CvSetFileErrorHint(std::wstring (*hint)());
// Appends "file : \n <file>\nline num: <line>\n error code: <code in hex> " to
// "Corvane_Exception.txt" in the working directory and ends the process with
// CV_EXIT_CRASH (through the exit hook), without a box.
[[noreturn]] void CvExceptionExit(const char* file, int line, unsigned code);
int CvWarning(const wchar_t* file, int line, const wchar_t* condition, const wchar_t* comment);
// Records an exception (the fatal-signal guard calls it): appends "At 0x%08x: Exception 0x%08x"
// to the crash log. Async-signal-safe. Answers 1.
int CvExceptionFilter(DWORD code, const void* address, void* context);
// Appends the crash header block to "crash.txt". Async-signal-safe.
void CvWriteCrashHeader();
int CvDebugMessage(const char* text);
// folder + "\\" + name, or name alone when folder is null. The caller's buffer must be large enough.
wchar_t* CvJoinPath(const wchar_t* name, const wchar_t* folder, wchar_t* out);

// The build name: the build date as "Mmm dd yyyy".
const char* CvBuildName();

// How the reporters show a box and end the process. The platform layer installs
// its message box; tests install hooks that record the text and leave through an
// exception instead of ending the process.
struct CvReportHooks {
    // Shows a box; owner is null before the main window exists. Answers the button.
    int (*box)(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type);
    // Ends the process (must not return; a hook may throw).
    void (*exit)(int code);
};
CvReportHooks CvGetReportHooks();
void CvSetReportHooks(const CvReportHooks& hooks);
