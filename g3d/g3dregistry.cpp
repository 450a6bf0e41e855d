// Reading an asset's file for the registries.
#include "g3d/g3dregistry.h"

#include "base/filesys/cvfilesys.h"
#include "base/libc/cvtools.h"

std::unique_ptr<uint8_t[]> G3DLoadAsset(const char* folder, const char* name, uint32_t& length)
{
    // length is zeroed first, so every null return reports a size of 0.
    length = 0;
    if (!CvStaticFileSys)
        return nullptr;
    std::string path = std::string(folder) + name;
    // Trailing blanks are cut from the joined path, so a padded name such as "sky  " reads the
    // file "sky".
    while (!path.empty() && path.back() == ' ')
        path.pop_back();
    std::wstring wide(path.size() + 1, L'\0');
    CvCopyToWide(wide.data(), path.c_str());
    uint8_t* data = nullptr;
    // A non-zero answer from the file system means failure, and the caller gets null.
    if (CvStaticFileSys->LoadWholeFile(wide.c_str(), &data, &length) != 0)
        return nullptr;
    return std::unique_ptr<uint8_t[]>(data);
}
