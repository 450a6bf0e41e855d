// The usage log "filesused.txt": every name asked for once, in the order first asked.
#include "base/filesys/cvfilesys.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kLogName = "filesused.txt";

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::vector<std::string>& Names()
{
    static std::vector<std::string> names;
    return names;
}

// Reads the log written by an earlier run: one name a line (LF or CR LF), at most
// 255 characters each.
void LoadLog()
{
    std::FILE* file = std::fopen(kLogName, "r");
    if (!file) return;
    char line[256];
    while (std::fgets(line, sizeof line, file)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (!text.empty()) Names().push_back(text);
    }
    std::fclose(file);
}

}  // namespace

void CvNoteFileUsed(const wchar_t* pName)
{
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        LoadLog();
    }
    if (!pName) return;
    std::string name;
    for (const wchar_t* p = pName; *p; ++p) {
        char c = static_cast<char>(*p & 0xFF);
        name += (c == '\\') ? '/' : c;
    }
    for (const std::string& known : Names()) {
        if (EqualNoCase(known, name)) return;
    }
    Names().push_back(name);
    if (std::FILE* file = std::fopen(kLogName, "w")) {
        for (const std::string& known : Names()) std::fprintf(file, "%s\n", known.c_str());
        std::fclose(file);
    }
}
