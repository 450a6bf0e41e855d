// Helpers shared by the tests: a temporary working folder and a capture of the
// reporters' boxes and process exits, so fatal paths can be tested in-process.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dmtest {

// Thrown by the captured exit hook in place of ending the process.
struct FatalExit {
    int code;
};

// Creates a fresh temporary folder, makes it the working directory, and removes
// it again (restoring the old working directory) when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

// While alive, report boxes are recorded (not shown) and exits throw FatalExit.
class ReportCapture {
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    struct Box {
        std::wstring text;
        std::wstring caption;
        unsigned type;
        bool owned;
    };
    const std::vector<Box>& Boxes() const;
    void Clear();
};

// Reads a whole file as bytes ("" when missing).
std::string ReadFile(const std::string& path);
// Writes bytes to a file (creating folders as needed).
void WriteFile(const std::string& path, const std::string& bytes);

// Damaged forms of a good file: cut to 0, 54 and 100 bytes, 300 random bytes (the
// same in every run), and the good file with its size fields made huge by oversize.
struct DamagedFile {
    std::string what;
    std::string bytes;
};
std::vector<DamagedFile> DamagedForms(const std::string& good, const std::function<void(std::string&)>& oversize);

// For a death test's child: reports show their box through the platform layer
// (the headless backend records it and writes its text to standard error) and
// end the process with their exit code.
void UseProcessReports();

}  // namespace dmtest

// Runs a statement that must end in a fatal report; evaluates to the exit code.
#define DM_EXPECT_FATAL(statement, expectedCode)                    \
    do {                                                            \
        int dmCode_ = -1;                                           \
        try {                                                       \
            statement;                                              \
        } catch (const ::dmtest::FatalExit& e) {                    \
            dmCode_ = e.code;                                       \
        }                                                           \
        EXPECT_EQ(dmCode_, (expectedCode)) << "no fatal report";    \
    } while (0)
