#include "tests/support/testsupport.h"

#include "base/libc/cverror.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dmtest {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    previous_ = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "dmtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::current_path(path_);
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

namespace {
std::vector<ReportCapture::Box> gBoxes;
CvReportHooks gSaved;
int gDepth = 0;

int CaptureBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT type)
{
    gBoxes.push_back({text ? text : L"", caption ? caption : L"", type, owner != nullptr});
    return IDOK;
}

void CaptureExit(int code) { throw FatalExit{code}; }
}  // namespace

ReportCapture::ReportCapture()
{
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

}  // namespace dmtest
