// Shared by the fuzz targets: quiet fatal reports that leave through an
// exception the target catches, and a scratch working folder of their own.
#pragma once

#include "base/libc/cverror.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dmfuzz {

// Thrown in place of ending the process when a fatal report is raised.
struct Exit {};

inline int QuietBox(HWND, const wchar_t*, const wchar_t*, UINT) { return IDOK; }
[[noreturn]] inline void ThrowExit(int) { throw Exit{}; }

// Report boxes stay silent and a fatal report throws dmfuzz::Exit.
inline void QuietReports() { CvSetReportHooks({QuietBox, ThrowExit}); }

inline std::string& ScratchFolder()
{
    static std::string folder;
    return folder;
}

inline void RemoveScratchFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(ScratchFolder(), ec);
}

// Makes a fresh temporary folder "dmfuzz-<tag>-XXXXXX" the working directory, once
// per process, and removes it at exit. Answers true the first time (so the caller
// can lay out the files it needs there), false afterwards.
inline bool EnterScratchFolder(const char* tag)
{
    if (!ScratchFolder().empty()) return false;
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("dmfuzz-") + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    ScratchFolder() = pattern;
    std::atexit(RemoveScratchFolder);
    return true;
}

}  // namespace dmfuzz
