#include "base/filesys/cvlooseresolve.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace {

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(const char* a, const std::string& b)
{
    size_t i = 0;
    for (; a[i] && i < b.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return a[i] == 0 && i == b.size();
}

// Finds the entry of folder `dir` that equals `component` without regard to case.
// Several candidates: the smallest in byte order, so the choice does not depend on
// the order in which the platform lists the folder.
bool FindNoCase(const std::string& dir, const std::string& component, std::string& found)
{
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (const dirent* e = ::readdir(d)) {
        if (!EqualNoCase(e->d_name, component)) continue;
        if (!any || std::strcmp(e->d_name, found.c_str()) < 0) found = e->d_name;
        any = true;
    }
    ::closedir(d);
    return any;
}

}  // namespace

bool CvResolveLoosePath(const wchar_t* name, bool forWrite, std::string& path)
{
    path.clear();
    if (!name) return false;
    // Narrow (a character keeps its low byte) and split into components.
    std::string narrow;
    for (const wchar_t* p = name; *p; ++p) {
        char c = static_cast<char>(*p & 0xFF);
        if (c == 0) break;
        narrow += (c == '\\') ? '/' : c;
        if (narrow.size() > static_cast<size_t>(CV_MAX_LOOSE_PATH)) return false;
    }
    if (narrow.empty() || narrow[0] == '/') return false;  // absolute path
    if (narrow.size() >= 2 && narrow[1] == ':') return false;  // drive letter
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= narrow.size()) {
        size_t end = narrow.find('/', start);
        if (end == std::string::npos) end = narrow.size();
        std::string part = narrow.substr(start, end - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    if (parts.empty()) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string exact = path.empty() ? parts[i] : path + "/" + parts[i];
        if (Exists(exact)) {
            path = exact;
            continue;
        }
        std::string found;
        if (FindNoCase(path, parts[i], found)) {
            path = path.empty() ? found : path + "/" + found;
            continue;
        }
        if (forWrite && i + 1 == parts.size()) {
            path = exact;
            continue;
        }
        path.clear();
        return false;
    }
    return true;
}
