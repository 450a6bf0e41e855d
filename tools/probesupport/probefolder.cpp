/*
 * Prints usage on "-h" or "--help", and moves the process into a fresh folder made by mkdtemp
 * under the system temp directory, remembering the start folder. An atexit handler goes back to
 * the start folder and then removes the temporary one with its contents, ignoring errors.
 */
#include "tools/probesupport/probefolder.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace dmtools {

namespace {

namespace fs = std::filesystem;

std::string gStart;
std::string gTemporary;

void RemoveTemporaryFolder()
{
    // Empty before any folder was made and after a removal, so a second call does nothing.
    if (gTemporary.empty()) return;
    std::error_code ec;
    fs::current_path(gStart, ec);
    fs::remove_all(gTemporary, ec);
    gTemporary.clear();
}

}  // namespace

bool ProbeWantsHelp(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

bool ProbeEnterTemporaryFolder(const char* program)
{
    std::error_code ec;
    gStart = fs::current_path(ec).string();
    if (ec) return false;
    std::string pattern = (fs::temp_directory_path(ec) / (std::string(program) + "-XXXXXX")).string();
    if (ec || !mkdtemp(pattern.data())) return false;
    gTemporary = pattern;
    fs::current_path(gTemporary, ec);
    if (ec) {
        RemoveTemporaryFolder();
        return false;
    }
    std::atexit(RemoveTemporaryFolder);
    return true;
}

const std::string& ProbeStartFolder() { return gStart; }

}  // namespace dmtools
