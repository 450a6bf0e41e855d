/*
 * Checks the fatal-error, file-error, warning and crash reports. Each fatal call must end the run
 * with the exit code given to DM_EXPECT_FATAL, show exactly one box captured by `capture`, and
 * write the same text to corvane_error.txt. The caption is the running game's title. Warnings
 * instead append to corvane_warning.txt. The fixture resets the pause flag and selects the first
 * game before every test, because the reports read and change both.
 */
#include "base/libc/cverror.h"

#include "base/libc/cvappstate.h"
#include "base/libc/cvvariant.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <string>

using dmtest::ReadFile;

namespace {

class ReportTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    void SetUp() override
    {
        // CvPaused is shared state across tests: fatal reports set it to 1 and warnings clear it,
        // so each test must start from 0.
        CvPaused = 0;
        CvSetVariant(CvVariant::Game1);
    }
};

TEST_F(ReportTest, FatalErrorTextLogBoxAndExitCode)
{
    DM_EXPECT_FATAL(CvFatalError(L"src/a.cpp", 42, L"x > 0", "Overlapped CVWINDOWs are not supported.", "Software error!"), 1);
    // The layout is "In file:line", a blank line, then the condition, message and comment on their
    // own lines, a blank line, and the closing text.
    const std::wstring text =
        L"In src/a.cpp:42\n\nx > 0\nOverlapped CVWINDOWs are not supported.\nSoftware error!\n\nexiting application.";
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_EQ(capture.Boxes()[0].text, text);
    EXPECT_EQ(capture.Boxes()[0].caption, L"Dravimont: The Vessaric Accord");
    EXPECT_EQ(capture.Boxes()[0].type, MB_ICONWARNING | MB_OK);
    // The log holds the box text byte for byte; the text is plain ASCII, so widening each byte
    // gives the same string.
    EXPECT_EQ(ReadFile("corvane_error.txt"), std::string(text.begin(), text.end()));
    // A fatal report leaves the game paused.
    EXPECT_EQ(CvPaused, 1);
}

TEST_F(ReportTest, AssertionNamesTheSourceRelativeToTheProjectRoot)
{
    // The file is named from the project root (tests/...), not by the full build path; the message
    // and comment, which CV_ASSERT does not give, print as <NULL>.
    DM_EXPECT_FATAL(CV_ASSERT(CvPaused == 7), 1);
    ASSERT_EQ(capture.Boxes().size(), 1u);
    const std::wstring& text = capture.Boxes()[0].text;
    EXPECT_EQ(text.rfind(L"In tests/base/libc/cverror_test.cpp:", 0), 0u) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"\n\nCvPaused == 7\n<NULL>\n<NULL>\n"), std::wstring::npos);
}

TEST_F(ReportTest, FatalErrorNullTextsAndSecondReportReplacesLog)
{
    DM_EXPECT_FATAL(CvFatalError(L"f", 1, L"c", "first", "run"), 1);
    // Null message and comment print as <NULL>. Only the second report is left in the log, so each
    // fatal report rewrites corvane_error.txt rather than appending to it.
    DM_EXPECT_FATAL(CvFatalError(L"f", 2, L"c", nullptr, nullptr), 1);
    EXPECT_EQ(ReadFile("corvane_error.txt"), "In f:2\n\nc\n<NULL>\n<NULL>\n\nexiting application.");
}

TEST_F(ReportTest, FatalFileErrorExitsWithOne)
{
    // The caption follows the variant chosen here, not the one from SetUp.
    CvSetVariant(CvVariant::Game2);
    DM_EXPECT_FATAL(CvFatalFileError(L"gfx/title.spr"), 1);
    // A file error has no "In file:line" header and no blank line before the closing text.
    EXPECT_EQ(ReadFile("corvane_error.txt"), "Failed to open file:\ngfx/title.spr\nexiting application.");
    EXPECT_EQ(capture.Boxes().at(0).caption, L"Dravimont 2");
}

TEST_F(ReportTest, WarningsAppendAndEndPause)
{
    CvPaused = 1;  // paused with F4
    // A warning returns IDOK and clears a pause, such as the one set with F4.
    EXPECT_EQ(CvWarning(L"blit.cpp", 7, L"0", L"Blitter not found"), IDOK);
    EXPECT_EQ(CvPaused, 0);
    CvWarning(L"ini.cpp", 9, L"flag", L"unknown");
    // Each appended entry is 36 dashes, the condition, a fixed phrase, file:line and "comment:"
    // plus the text, every line ending in a newline.
    const std::string dashes(36, '-');
    EXPECT_EQ(ReadFile("corvane_warning.txt"),
              dashes + "\n0\ncondition has failed in\nblit.cpp:7\ncomment:Blitter not found\n" + dashes +
                  "\nflag\ncondition has failed in\nini.cpp:9\ncomment:unknown\n")
        << "each warning ends its line";
}

TEST_F(ReportTest, LongTextsAreCutAt1023Characters)
{
    // 3000 characters of message are cut so that the whole report, both box and log, is 1023
    // characters.
    std::string longMessage(3000, 'm');
    DM_EXPECT_FATAL(CvFatalError(L"f", 1, L"c", longMessage.c_str(), nullptr), 1);
    EXPECT_EQ(capture.Boxes().at(0).text.size(), 1023u);
    EXPECT_EQ(ReadFile("corvane_error.txt").size(), 1023u);
}

TEST_F(ReportTest, AssertMacroNamesFileLineAndCondition)
{
    int n = 3;
    DM_EXPECT_FATAL(CV_ASSERT(n >= 0 && n < 3), 1);
    const std::wstring& text = capture.Boxes().at(0).text;
    EXPECT_NE(text.find(L"cverror_test.cpp:"), std::wstring::npos);
    EXPECT_NE(text.find(L"\n\nn >= 0 && n < 3\n<NULL>\n<NULL>\n"), std::wstring::npos);
}

TEST_F(ReportTest, CrashRecords)
{
    // The filter returns 1. The address and code it was given are printed by CvWriteCrashHeader in
    // lowercase hex with 0x, address first.
    EXPECT_EQ(CvExceptionFilter(0xC0000005u, reinterpret_cast<void*>(0x1234abcd), nullptr), 1);
    CvWriteCrashHeader();
    std::string log = ReadFile("crash.txt");
    EXPECT_EQ(log.rfind("At 0x1234abcd: Exception 0xc0000005\n\nBuild '", 0), 0u) << log;
    EXPECT_NE(log.find("' crashed at: "), std::string::npos);
    // Without profile data or call addresses, both sections read "-- Unavailable --", and the
    // record closes with a line of 54 dashes.
    EXPECT_NE(log.find("\n\nProfile stack:\n-- Unavailable --\n\ncall addresses\n-- Unavailable --\n\n" +
                       std::string(54, '-') + "\n"),
              std::string::npos);
    EXPECT_EQ(std::string(CvBuildName()).size(), 11u);
}

TEST(JoinPath, AddsBackslashOnlyWithFolder)
{
    wchar_t out[64];
    // The folder already ends in a backslash, yet one more is added: "dir\" plus "a.txt" gives two
    // backslashes. With no folder, the name comes back alone.
    EXPECT_EQ(std::wstring(CvJoinPath(L"a.txt", L"dir\\", out)), L"dir\\\\a.txt");
    EXPECT_EQ(std::wstring(CvJoinPath(L"a.txt", nullptr, out)), L"a.txt");
}

}  // namespace
