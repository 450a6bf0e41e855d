// What both games do with their settings file beyond reading and writing it: the
// note of what a read mended (lines skipped, values changed), the copy of a damaged
// file kept beside it before a save can overwrite it, the one warning that says all
// of it, and the warning for a save that failed.
#pragma once

#include <string>
#include <vector>

// What reading a settings file changed: lines that could not be read, and values
// set to what their key can mean.
struct ZVSettingsRepairs {
    std::vector<std::wstring> skipped;
    std::vector<std::wstring> changed;

    bool Empty() const { return skipped.empty() && changed.empty(); }
    void Skip(const std::string& what);
    void Change(const std::string& what);
    // A value held to [low, high]: the nearest end, noted as "<key> <value> -> <held>",
    // the value as the file wrote it when that text is given (a number too large for
    // an int reads as the largest int, which the file never said).
    int Hold(const std::string& key, int value, int low, int high, const std::string& written = {});
};

// Keeps the bytes of the file as it was read beside it, under a name no save uses:
// "<name>.damaged", else "<name>.damaged-2", "-3", ...; an existing copy is never
// overwritten, one with the same bytes is used again. The copy's name, or empty
// with the reason in why.
std::wstring ZvKeepDamagedCopy(const wchar_t* fileName, const std::string& bytes, std::string& why);

// One warning for the whole file when the read mended anything: first where the
// file as it was is kept (a later save writes only what was read; a long report is
// cut at its end), then each line skipped and each value changed. bytes is the file
// as read; null reads the loose file again. Nothing when nothing was mended.
void ZvReportSettingsRepairs(const wchar_t* fileName, const ZVSettingsRepairs& repairs,
                             const std::string* bytes = nullptr);

// The warning for a save that failed: "<file> could not be saved (<reason>): the
// options and pilots changed since the last save are lost when the game ends."
void ZvReportFailedSave(const wchar_t* fileName, const std::string& why);
