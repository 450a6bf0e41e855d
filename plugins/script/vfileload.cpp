#include "plugins/script/vfileload.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"

#include <cstring>

namespace {

// The name is widened byte by byte and the whole file read through CvStaticFileSys.
bool LoadFromStaticFileSys(const char* name, std::vector<uint8_t>& out)
{
    CV_ASSERT(CvStaticFileSys);
    // An empty name (an empty import entry) names no file.
    if (!name[0]) return false;
    std::vector<wchar_t> wide(std::strlen(name) + 1);
    CvCopyToWide(wide.data(), name);
    uint8_t* data = nullptr;
    uint32_t length = 0;
    if (CvStaticFileSys->LoadWholeFile(wide.data(), &data, &length) != 0) return false;
    out.assign(data, data + length);
    delete[] data;
    return true;
}

VFileLoadFn gLoader = LoadFromStaticFileSys;

}  // namespace

bool VLoadWholeFile(const char* name, std::vector<uint8_t>& out) { return gLoader(name, out); }

void VSetFileLoader(VFileLoadFn loader) { gLoader = loader ? loader : LoadFromStaticFileSys; }
