/*
 * Turns each report into a text, writes it to a log file in the working directory, shows it
 * through the box hook and, for fatal reports, ends the process through the exit hook. Fatal and
 * file reports overwrite corvane_error.txt, while warnings and the exception exit append to their
 * own logs. The crash records use only fixed buffers, hand-made number formatting and raw
 * open/write calls, so they can run inside a signal handler. The local-time offset those records
 * need is learned once by a static initializer at start-up, before any handler can run.
 */
#include "base/libc/cverror.h"

#include "base/libc/cvappstate.h"
#include "base/libc/cvtools.h"
#include "base/libc/cvvariant.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <string>

namespace {

// Without a platform hook the box becomes a stderr print and answers IDOK, so a warning lets the
// program go on.
int DefaultBox(HWND, const wchar_t* text, const wchar_t* caption, UINT)
{
    std::fprintf(stderr, "%ls\n\n%ls\n", caption, text);
    return IDOK;
}

[[noreturn]] void DefaultExit(int code) { std::exit(code); }

CvReportHooks gHooks{DefaultBox, DefaultExit};

// The process ends here even when the exit hook returns instead of throwing or exiting.
[[noreturn]] void EndProcess(int code)
{
    gHooks.exit(code);
    std::exit(code);  // a hook that returns still ends the process
}

// A report's text of a narrow message: a null message reads "<NULL>".
std::wstring Widen(const char* text) { return text ? CvWiden(text) : L"<NULL>"; }

// Null wide texts get the same "<NULL>" placeholder as narrow ones, so a "%ls" never receives
// null.
const wchar_t* OrNull(const wchar_t* text) { return text ? text : L"<NULL>"; }

// Formats into the report buffer of 1,024 characters; longer texts are cut there.
template <typename... Args>
std::wstring Format(const wchar_t* format, Args... args)
{
    // The text is cut to CV_REPORT_TEXT_SIZE - 1 characters plus the terminator, whichever branch
    // formats it.
    wchar_t buffer[CV_REPORT_TEXT_SIZE];
    int n = std::swprintf(buffer, CV_REPORT_TEXT_SIZE, format, args...);
    if (n < 0) {
        // swprintf fails when the text does not fit: format into a larger buffer and cut.
        std::wstring big(1 << 16, L'\0');
        std::swprintf(big.data(), big.size(), format, args...);
        big.resize(std::wcslen(big.c_str()));
        if (big.size() > CV_REPORT_TEXT_SIZE - 1) big.resize(CV_REPORT_TEXT_SIZE - 1);
        return big;
    }
    return std::wstring(buffer);
}

// Writes a wide text as 8-bit text (the low byte of each character).
void WriteNarrow(std::FILE* file, const std::wstring& text)
{
    // Characters above 255 keep only their low byte, so the log holds one byte per character.
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t c : text) bytes += static_cast<char>(c & 0xFF);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}

void WriteLog(const char* name, const char* mode, const std::wstring& text)
{
    // A log that cannot be opened is skipped without a word, so the box still shows and the exit
    // still happens.
    if (std::FILE* file = std::fopen(name, mode)) {
        WriteNarrow(file, text);
        std::fclose(file);
    }
}

int ShowBox(const std::wstring& text)
{
    return gHooks.box(CvMainWindow, text.c_str(), CvGameTitle(), MB_ICONWARNING | MB_OK);
}

// Async-signal-safe output helpers for the crash records.
struct SafeText {
    // Bytes past 512 are dropped without notice; every Add checks length before writing.
    char data[512];
    int length = 0;
    void Add(const char* s)
    {
        while (*s && length < static_cast<int>(sizeof(data))) data[length++] = *s++;
    }
    void AddDecimal(long value)
    {
        char digits[24];
        int n = 0;
        bool negative = value < 0;
        // The magnitude is taken in unsigned arithmetic so that the most negative long still has a
        // positive value.
        unsigned long v = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (negative) Add("-");
        while (n > 0 && length < static_cast<int>(sizeof(data))) data[length++] = digits[--n];
    }
    void AddHex8(uint32_t value)
    {
        static const char hex[] = "0123456789abcdef";
        // Always eight digits with leading zeros, most significant first: 0x1A is written as
        // "0000001a".
        for (int shift = 28; shift >= 0; shift -= 4) {
            if (length < static_cast<int>(sizeof(data))) data[length++] = hex[(value >> shift) & 0xF];
        }
    }
};

void AppendSafe(const char* name, const SafeText& text)
{
    int fd = ::open(name, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    const char* p = text.data;
    int left = text.length;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; an error
    // or a zero write ends it.
    while (left > 0) {
        ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n <= 0) break;
        p += n;
        left -= static_cast<int>(n);
    }
    ::close(fd);
}

// The local-time offset, taken once outside any signal handler (localtime is not
// async-signal-safe).
long gUtcOffsetSeconds = 0;
bool gUtcOffsetKnown = false;

void LearnUtcOffset()
{
    if (gUtcOffsetKnown) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the local offset east of UTC in seconds; adding it to a UTC time gives local
    // wall time.
    gUtcOffsetSeconds = local.tm_gmtoff;
    gUtcOffsetKnown = true;
}

// Civil date from days since 1970-01-01.
void CivilFromDays(long days, long& year, int& month, int& day)
{
    // The count is shifted so that years start in March and the leap day falls at a year's end.
    // Worked for day 0: era 4, doe 135080, yoe 369, doy 306, mp 10, giving day 1, month 1 and year
    // 1970.
    days += 719468;
    long era = (days >= 0 ? days : days - 146096) / 146097;
    long doe = days - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

struct StartupClock {
    // A static object's constructor runs before main, so the offset is known before any crash
    // handler can call CvWriteCrashHeader.
    StartupClock() { LearnUtcOffset(); }
} gStartupClock;

}  // namespace

CvReportHooks CvGetReportHooks() { return gHooks; }

void CvSetReportHooks(const CvReportHooks& hooks)
{
    // A null member in the new hooks brings back the default, so gHooks never holds a null
    // pointer.
    gHooks.box = hooks.box ? hooks.box : DefaultBox;
    gHooks.exit = hooks.exit ? hooks.exit : DefaultExit;
}

// __DATE__ is fixed when this file is compiled, giving the "Mmm dd yyyy" build name.
const char* CvBuildName() { return __DATE__; }

void CvFatalError(const wchar_t* file, int line, const wchar_t* condition, const char* message, const char* comment)
{
    CvFatalErrorExit(CV_EXIT_FAILURE, file, line, condition, message, comment);
}

void CvFatalErrorExit(int code, const wchar_t* file, int line, const wchar_t* condition, const char* message,
                      const char* comment)
{
    std::wstring wmessage = Widen(message);
    std::wstring wcomment = Widen(comment);
    std::wstring text = Format(L"In %ls:%d\n\n%ls\n%ls\n%ls\n\nexiting application.", OrNull(file), line,
                               OrNull(condition), wmessage.c_str(), wcomment.c_str());
    // The log is written before the box, so the report survives even if the box never returns.
    WriteLog("corvane_error.txt", "w", text);
    // Setting the pause flag before the box keeps frame ticks from running while the report is up.
    CvPaused = 1;
    ShowBox(text);
    EndProcess(code);
}

std::wstring (*gFileErrorHint)() = nullptr;

void CvSetFileErrorHint(std::wstring (*hint)()) { gFileErrorHint = hint; }

void CvFatalFileError(const wchar_t* name)
{
    // An empty hint is treated like no hook: the shorter text without the blank-line hint block is
    // used.
    const std::wstring hint = gFileErrorHint ? gFileErrorHint() : std::wstring();
    std::wstring text = hint.empty()
                            ? Format(L"Failed to open file:\n%ls\nexiting application.", OrNull(name))
                            : Format(L"Failed to open file:\n%ls\n\n%ls\n\nexiting application.", OrNull(name),
                                     hint.c_str());
    WriteLog("corvane_error.txt", "w", text);
    CvPaused = 1;
    ShowBox(text);
    EndProcess(CV_EXIT_FAILURE);
}

void CvExceptionExit(const char* file, int line, unsigned code)
{
    const std::wstring text = L"file : \n " + Widen(file) + Format(L"\nline num: %d\n error code: %x ", line, code);
    WriteLog("Corvane_Exception.txt", "a", text + L"\n");
    EndProcess(CV_EXIT_CRASH);
}

int CvWarning(const wchar_t* file, int line, const wchar_t* condition, const wchar_t* comment)
{
    std::wstring text = Format(L"------------------------------------\n%ls\ncondition has failed in\n%ls:%d\ncomment:%ls",
                               OrNull(condition), OrNull(file), line, OrNull(comment));
    // Appending keeps earlier warnings in the file; the trailing newline separates one report from
    // the next.
    WriteLog("corvane_warning.txt", "a", text + L"\n");  // one report after the other, each ending its line
    CvPaused = 1;
    int answer = ShowBox(text);
    // Unlike fatal reports, the warning clears the pause flag once the box is answered, and the
    // button pressed is passed back.
    CvPaused = 0;
    return answer;
}

int CvExceptionFilter(DWORD code, const void* address, void*)
{
    SafeText line;
    line.Add("At 0x");
    // Only the low 32 bits of the address are written, so each record has the same fixed width.
    line.AddHex8(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(address)));
    line.Add(": Exception 0x");
    line.AddHex8(code);
    line.Add("\n");
    AppendSafe("crash.txt", line);
    return 1;
}

void CvWriteCrashHeader()
{
    wchar_t path[16];
    // The joined name is copied to a narrow buffer of at most 15 characters because the raw open
    // call takes a char path.
    CvJoinPath(L"crash.txt", nullptr, path);
    char name[16];
    int i = 0;
    for (; path[i] && i < 15; ++i) name[i] = static_cast<char>(path[i]);
    name[i] = 0;

    struct timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The offset is added before splitting into days, so the printed date and time are local. A
    // negative total, such as -1, gives days -1 and secs 86399 after the correction.
    long local = static_cast<long>(now.tv_sec) + gUtcOffsetSeconds;
    long days = local / 86400;
    long secs = local % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    long year;
    int month, day;
    CivilFromDays(days, year, month, day);

    SafeText text;
    text.Add("\nBuild '");
    text.Add(CvBuildName());
    text.Add("' crashed at: ");
    text.AddDecimal(year);
    text.Add(".");
    text.AddDecimal(month);
    text.Add(".");
    text.AddDecimal(day);
    text.Add(". ");
    // secs is seconds into the local day: 3725 prints as 1:2:5, since AddDecimal does not pad with
    // zeros.
    text.AddDecimal(secs / 3600);
    text.Add(":");
    text.AddDecimal(secs / 60 % 60);
    text.Add(":");
    text.AddDecimal(secs % 60);
    text.Add("\n\nProfile stack:\n-- Unavailable --\n\ncall addresses\n-- Unavailable --\n"
             "\n------------------------------------------------------\n");
    AppendSafe(name, text);
}

int CvDebugMessage(const char* text)
{
    CvPaused = 1;
    std::wstring wide = Widen(text);
    // This box has no owner window and no icon, unlike the reports that go through ShowBox.
    gHooks.box(nullptr, wide.c_str(), CvGameTitle(), MB_OK);
    return 0;
}

wchar_t* CvJoinPath(const wchar_t* name, const wchar_t* folder, wchar_t* out)
{
    // With a folder, "data" and "a.txt" give "data\\a.txt"; wmemmove tolerates a folder that
    // already lies at the start of out. Without a folder, name is copied only when it is not
    // already out.
    if (folder) {
        size_t n = std::wcslen(folder);
        std::wmemmove(out, folder, n);
        out[n] = L'\\';
        std::wcscpy(out + n + 1, name);
    } else if (out != name) {
        std::wcscpy(out, name);
    }
    return out;
}
