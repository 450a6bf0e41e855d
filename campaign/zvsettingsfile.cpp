/*
 * Collects and reports what reading a settings file mended. ZVSettingsRepairs gathers the notes
 * during the read. ZvReportSettingsRepairs then keeps the original bytes beside the file through
 * ZvKeepDamagedCopy and issues a single warning covering everything. ZvReportFailedSave warns
 * separately when a save fails.
 */
#include "campaign/zvsettingsfile.h"

#include "base/filesys/cvlooseresolve.h"
#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/tools/cviniread.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The file's bytes as they are on disk (empty when it cannot be read).
std::string FileBytes(const std::string& path)
{
    // The file is opened in binary mode so the bytes compare exactly with the bytes given to
    // ZvKeepDamagedCopy. A file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::wstring Joined(const std::vector<std::wstring>& parts)
{
    std::wstring out;
    // The separator goes only between parts: {"a", "b"} gives "a; b".
    for (const std::wstring& part : parts) out += (out.empty() ? L"" : L"; ") + part;
    return out;
}

}  // namespace

void ZVSettingsRepairs::Skip(const std::string& what) { skipped.push_back(CvWiden(what)); }

void ZVSettingsRepairs::Change(const std::string& what) { changed.push_back(CvWiden(what)); }

int ZVSettingsRepairs::Hold(const std::string& key, int value, int low, int high, const std::string& written)
{
    // Hold("Volume", 150, 0, 100) returns 100 and notes "Volume 150 -> 100"; a value already
    // inside the range adds no note.
    const int held = std::clamp(value, low, high);
    if (held != value)
        Change(key + " " + (written.empty() ? std::to_string(value) : written) + " -> " + std::to_string(held));
    return held;
}

std::wstring ZvKeepDamagedCopy(const wchar_t* fileName, const std::string& bytes, std::string& why)
{
    for (int n = 1; n < 1000; ++n) {
        // n = 1 gives "<name>.damaged", n = 2 gives "<name>.damaged-2", and so on up to n = 999.
        const std::wstring copy = std::wstring(fileName) + L".damaged" + (n > 1 ? L"-" + std::to_wstring(n) : L"");
        std::string copyPath;
        // A name the resolver refuses ends the search at once, because every later name differs
        // only by its suffix.
        if (!CvResolveLoosePath(copy.c_str(), true, copyPath)) {
            why = "the copy's name leaves the game's folder";
            return {};
        }
        // An existing copy with the same bytes is reused, so the same damaged file read again
        // keeps a single copy; a copy with different bytes moves on to the next number.
        if (std::filesystem::exists(copyPath)) {
            if (FileBytes(copyPath) == bytes) return copy;
            continue;
        }
        // When the write fails, why holds CvIniWriteFile's reason and the answer is empty.
        if (!CvIniWriteFile(copy.c_str(), bytes, &why)) return {};
        return copy;
    }
    why = "too many copies are there already";
    return {};
}

void ZvReportSettingsRepairs(const wchar_t* fileName, const ZVSettingsRepairs& repairs, const std::string* bytes)
{
    if (repairs.Empty()) return;
    std::wstring comment = std::wstring(fileName) + L":";
    std::string why;
    std::wstring copy;
    std::string path;
    // The bytes from the read are preferred; without them the loose file is resolved and read
    // again.
    if (bytes) {
        copy = ZvKeepDamagedCopy(fileName, *bytes, why);
    } else if (CvResolveLoosePath(fileName, false, path)) {
        copy = ZvKeepDamagedCopy(fileName, FileBytes(path), why);
    } else {
        why = "the file cannot be found again";
    }
    if (!copy.empty()) {
        comment += L" the file as it was is kept as " + copy + L" (a save writes only what was read).";
    } else {
        comment += L" the file as it was could not be kept (" + CvWiden(why) + L"); the next save rewrites it.";
    }
    if (!repairs.skipped.empty()) comment += L" Lines skipped: " + Joined(repairs.skipped) + L".";
    // Each list is added only when it holds a note, so a read that only skipped lines names no
    // changed values.
    if (!repairs.changed.empty()) {
        comment += L" Values set to what their key can mean: " + Joined(repairs.changed) + L".";
    }
    CV_WARNING(L"settings file", comment.c_str());
}

void ZvReportFailedSave(const wchar_t* fileName, const std::string& why)
{
    // The game goes on with what it shows; the player is told that it is not kept.
    const std::wstring comment = std::wstring(fileName) + L" could not be saved (" + CvWiden(why) +
                                 L"): the options and pilots changed since the last save are lost when the game ends.";
    CV_WARNING(L"settings not saved", comment.c_str());
}
