/*
 * Test helpers behind testsupport.h. TempDir moves the working directory into a fresh temporary
 * folder for its lifetime. ReportCapture swaps the process-wide report hooks for ones that record
 * boxes and throw FatalExit in place of exiting. The capture state lives in globals shared by
 * every ReportCapture, and a depth count means only the outermost one saves and restores the
 * hooks. The file helpers and DamagedForms build the bytes that the tests feed to readers.
 */
#include "tests/support/testsupport.h"

#include "base/libc/cverror.h"
#include "platform/platform.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dmtest {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    // Recorded before the directory changes, so the destructor can go back to it.
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "dmtest-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in the string's own buffer, so pattern then holds the folder's
    // real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::current_path(path_);
}

TempDir::~TempDir()
{
    // The error_code overloads keep the destructor from throwing. The old directory is restored
    // before the folder is removed.
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

namespace {
std::vector<ReportCapture::Box> gBoxes;
CvReportHooks gSaved;
// Counts the ReportCapture objects alive at once.
int gDepth = 0;

int CaptureBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    // Null text or caption is recorded as empty. Answering IDOK stands for the user pressing OK.
    gBoxes.push_back({text ? text : L"", caption ? caption : L"", type, owner != nullptr});
    return IDOK;
}

// The throw unwinds to DM_EXPECT_FATAL's catch, in place of ending the process.
void CaptureExit(int code) { throw FatalExit{code}; }
}  // namespace

ReportCapture::ReportCapture()
{
    // With two nested captures, the first saves the hooks, clears the boxes and installs the
    // capture. The second finds the depth already 1 and changes nothing, so both see one list of
    // boxes.
    if (gDepth++ == 0) {
        gSaved = CvGetReportHooks();
        gBoxes.clear();
        CvSetReportHooks({CaptureBox, CaptureExit});
    }
}

ReportCapture::~ReportCapture()
{
    if (--gDepth == 0) CvSetReportHooks(gSaved);
}

const std::vector<ReportCapture::Box>& ReportCapture::Boxes() const { return gBoxes; }

void ReportCapture::Clear() { gBoxes.clear(); }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<DamagedFile> DamagedForms(const std::string& good, const std::function<void(std::string&)>& oversize)
{
    std::vector<DamagedFile> forms;
    // substr stops at the good file's end, so a good file of 80 bytes gives a "100 bytes" form
    // that is the whole file.
    for (size_t size : {0, 54, 100}) forms.push_back({std::to_string(size) + " bytes", good.substr(0, size)});
    std::string noise(300, '\0');
    // A linear congruential step from a fixed seed; each byte is the state's top 8 bits, so the
    // noise is the same in every run.
    uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    forms.push_back({"random bytes", noise});
    std::string huge = good;
    // oversize edits this copy only; good is left as it was.
    oversize(huge);
    forms.push_back({"oversized header", huge});
    return forms;
}

namespace {
int PlatformBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    return MessageBoxW(owner, text, caption, type);
}
}  // namespace

void UseProcessReports() { CvSetReportHooks({PlatformBox, nullptr}); }

}  // namespace dmtest

