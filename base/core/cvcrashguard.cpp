#include "base/core/cvcrashguard.h"

#include "base/core/cvwndproc.h"
#include "base/libc/cverror.h"
#include "platform/platform.h"

#include <unistd.h>

#include <cstring>

namespace {

void WriteText(const char* text) { (void)!::write(2, text, std::strlen(text)); }

// Runs inside the signal handler: only async-signal-safe calls. The box of the
// report cannot be shown from here; its text goes to standard error.
void OnCrash(DWORD code, void* address, void* context)
{
    CvExceptionFilter(code, address, context);
    if (CvWindowProcDepth > 0) {
        CvWriteCrashHeader();
        WriteText("Exception occured\nCallstack dumped to \\crash.txt\n");
    } else {
        WriteText("Exception occured.\nCallstack dumped to \\crash.txt\n");
    }
    ::_exit(CV_EXIT_CRASH);
}

}  // namespace

void CvInstallCrashGuard() { PlatSetCrashHandler(OnCrash); }
