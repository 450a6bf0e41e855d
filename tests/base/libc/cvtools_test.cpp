/*
 * Tests the conversion, text, formatting, logging, path, fixed-point and angle helpers of cvtools.
 * Narrow-to-wide conversion maps each byte to the code point of the same value, and wide-to-narrow
 * keeps only the low byte. Replacement comes in allocating, in-place and counted-buffer forms. The
 * geometry tests switch the running variant because distance results differ between the two games,
 * so their fixture restores the first game after each test.
 */
#include "base/libc/cvtools.h"

#include "base/libc/cverror.h"
#include "base/libc/cvvariant.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// ---- Text conversions --------------------------------------------------------

TEST(TextConversion, BytesAndLowBytesWithoutCodePage)
{
    // Bytes 0xE9, 0x7F and 0xFF must become U+00E9, U+007F and U+00FF: no code page is applied,
    // each byte simply widens.
    const char narrow[] = "Caf\xE9 \x7F\xFF";
    const std::wstring wide = L"Caf\u00E9 \u007F\u00FF";

    wchar_t wbuf[16];
    // The count includes the terminator: seven characters plus one gives 8.
    EXPECT_EQ(CvCopyToWide(wbuf, narrow), 8);
    EXPECT_EQ(std::wstring(wbuf), wide);
    EXPECT_EQ(CvCopyBytesToWide(wbuf, reinterpret_cast<const unsigned char*>(narrow)), 8);
    EXPECT_EQ(std::wstring(wbuf), wide);

    char nbuf[16];
    // Only the low byte of each wide character survives, so U+0142 becomes 'B' (0x42).
    EXPECT_STREQ(CvCopyToNarrow(L"A\u0142\u00E9", nbuf), "AB\xE9");  // U+0142 keeps its low byte 0x42

    wchar_t* dupWide = CvDupToWide(narrow);
    EXPECT_EQ(std::wstring(dupWide), wide);
    char* dupNarrow = CvDupToNarrow(dupWide);
    EXPECT_STREQ(dupNarrow, narrow);
    std::free(dupWide);
    std::free(dupNarrow);
    // A null source gives a null result rather than an empty string.
    EXPECT_EQ(CvDupToNarrow(nullptr), nullptr);
    EXPECT_EQ(CvDupToWide(nullptr), nullptr);
}

TEST(TextConversion, EmptyTextWritesTheTerminatorOnly)
{
    wchar_t wbuf[2] = {L'x', L'y'};
    // An empty source returns 1 and writes only wbuf[0], leaving the next element untouched.
    EXPECT_EQ(CvCopyToWide(wbuf, ""), 1);
    EXPECT_EQ(wbuf[0], L'\0');
    EXPECT_EQ(wbuf[1], L'y');
}

TEST(TextConversion, CountedBuffersAddNoTerminator)
{
    // The N forms convert exactly n units: the zero byte and 0xC8 pass through unchanged, and no
    // terminator is added or needed.
    const unsigned char bytes[] = {'a', 0, 0xC8, 'z'};
    wchar_t* wide = CvWideFromBytesN(bytes, 4);
    EXPECT_EQ(std::wstring(wide, 4), std::wstring(L"a\0\u00C8z", 4));
    char* back = CvBytesFromWideN(wide, 4);
    EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
    std::free(wide);
    std::free(back);
    // With a count of zero, the result still goes straight to free, so it must be something free
    // accepts.
    std::free(CvWideFromBytesN(bytes, 0));
}

// ---- Text functions ----------------------------------------------------------

TEST(TextFunctions, SkipSpacesCapitalizeSwap)
{
    char text[] = "  \tword";
    // Only blanks are skipped: the result points at the tab, two characters in.
    EXPECT_EQ(CvSkipSpaces(text), text + 2);  // blanks only, not tabs
    EXPECT_STREQ(CvSkipSpaces("   "), "");

    char words[] = "hELLO  wORLD x 2nd";
    CvCapitalizeWords(words);
    // The first letter after each blank is uppercased and the rest lowercased. "2nd" starts with a
    // digit, so it stays as it is.
    EXPECT_STREQ(words, "Hello  World X 2nd");

    EXPECT_EQ(CvSwap16(0x1234), 0x3412);
    EXPECT_EQ(CvSwap16(0xFF00), 0x00FF);
}

TEST(TextFunctions, ReplaceWholeTexts)
{
    // `count` is what CvReplaceW returns for the same inputs, that is, the number of replacements
    // made.
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        const char* result;
        int count;
    };
    const Case cases[] = {
        {"a.b.c", ".", "::", "a::b::c", 2},
        {"aaa", "aa", "X", "Xa", 1},           // the scan goes on after the found text
        {"abcabc", "abc", "", "", 2},
        {"abc", "abcd", "X", "abc", 0},        // a find text running past the end
        {"abc", "", "X", "abc", 0},            // an empty find text replaces nothing
        {"", "a", "b", "", 0},
        {"xyz", "y", "long replacement", "xlong replacementz", 1},
    };
    for (const Case& c : cases) {
        // CvReplace returns a new buffer that the caller releases with free.
        char* out = CvReplace(c.text, c.find, c.replacement);
        EXPECT_STREQ(out, c.result) << c.text << " / " << c.find;
        std::free(out);

        std::wstring wide(c.text, c.text + std::strlen(c.text));
        std::wstring find(c.find, c.find + std::strlen(c.find));
        std::wstring with(c.replacement, c.replacement + std::strlen(c.replacement));
        // The std::wstring overload edits the string in place and returns how many times the find
        // text was replaced.
        EXPECT_EQ(CvReplaceW(wide, find.c_str(), with.c_str()), c.count) << c.text;
        EXPECT_EQ(wide, std::wstring(c.result, c.result + std::strlen(c.result)));
    }
}

TEST(TextFunctions, ReplaceInPlaceIsCutToTheBuffer)
{
    wchar_t text[8] = L"abab";
    // "abab" becomes "xyzbxyz": 7 characters plus the terminator exactly fill the 8-element
    // buffer.
    EXPECT_EQ(CvReplaceW(text, 8, L"a", L"xyz"), 2);
    EXPECT_STREQ(text, L"xyzbxyz");

    std::wstring big(600, L'q');
    // Each of 600 'q' becomes "ww", so the string grows to 1200 characters with no fixed-size
    // working buffer limiting it.
    EXPECT_EQ(CvReplaceW(big, L"q", L"ww"), 600);  // beyond 512 characters is fine
    EXPECT_EQ(big.size(), 1200u);
}

TEST(TextFunctions, ReplaceIntoCopiesNCharacters)
{
    char dest[16];
    std::memset(dest, '#', sizeof(dest));
    int length = -1;
    // Only the first 4 source characters, "abca", are read, giving "Xca". The reported length is
    // 3, and dest[3] keeps its '#', so nothing past the result is written.
    EXPECT_EQ(CvReplaceInto("abcabc", 4, dest, sizeof(dest), &length, "ab", "X"), 1);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(std::string(dest, 4), "Xca#");  // the second "ab" is not within the 4 characters

    // A count of 7 covers "abcabc" and its terminator. Both "b" are counted as replaced (2), but
    // the output is cut to the 5-character buffer, "aBBca", with length 5.
    EXPECT_EQ(CvReplaceInto("abcabc", 7, dest, 5, &length, "b", "BB"), 2);
    EXPECT_EQ(length, 5);
    EXPECT_EQ(std::string(dest, 5), "aBBca");

    wchar_t wdest[16];
    // A count of 4 includes the source terminator, which is copied too: "a+-+b" plus terminator
    // gives a length of 6.
    EXPECT_EQ(CvReplaceIntoW(L"a-b", 4, wdest, 16, &length, L"-", L"+-+"), 1);
    EXPECT_EQ(length, 6);
    EXPECT_STREQ(wdest, L"a+-+b");
}

TEST(TextFunctions, FormatDurationStyles)
{
    struct Case {
        uint32_t ms;
        int style;
        const wchar_t* text;
    };
    // This is 1 h 2 min 3 s 999 ms; the milliseconds are dropped, not rounded.
    const uint32_t hms = 3600000u + 2u * 60000u + 3u * 1000u + 999u;
    // Style 3 prints h:m:s, 2 prints h:m and 1 prints hours only; styles 0 and 7 print like 3.
    // Hours are not wrapped at 24 and widen past two digits: UINT32_MAX ms is 4294967 s, which is
    // 1193 h 2 min 47 s.
    const Case cases[] = {
        {hms, 3, L"01:02:03"},         {hms, 2, L"01:02"},           {hms, 1, L"01"},
        {hms, 0, L"01:02:03"},         {360000000u, 3, L"100:00:00"}, {0, 3, L"00:00:00"},
        {UINT32_MAX, 7, L"1193:02:47"},
    };
    for (const Case& c : cases) {
        wchar_t out[CV_DURATION_TEXT_SIZE];
        EXPECT_STREQ(CvFormatDuration(c.ms, out, c.style), c.text) << c.ms << " style " << c.style;
    }
}

TEST(TextFunctions, ExceptionExitAppendsToTheLogAndEnds)
{
    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    // The process ends with CV_EXIT_CRASH, and no message box is shown.
    DM_EXPECT_FATAL(CvExceptionExit("src/mission.cpp", 12, 0xC0000005u), CV_EXIT_CRASH);
    DM_EXPECT_FATAL(CvExceptionExit("b.cpp", -3, 0x1Fu), CV_EXIT_CRASH);
    // Entries are appended, not rewritten. The code is printed in lowercase hex without 0x, and a
    // negative line number is printed as given.
    EXPECT_EQ(dmtest::ReadFile("Corvane_Exception.txt"),
              "file : \n src/mission.cpp\nline num: 12\n error code: c0000005 \n"
              "file : \n b.cpp\nline num: -3\n error code: 1f \n");
    EXPECT_TRUE(capture.Boxes().empty());
}

TEST(TextFunctions, ExeRelativePathStartsInTheProgramFolder)
{
    // The name is joined to the running program's folder with '/'. Cutting off the 8 characters of
    // "data.zip" leaves that folder with its slash, where the test binary itself must be found.
    std::wstring path = CvExeRelativePath(L"data.zip");
    ASSERT_GT(path.size(), 9u);
    EXPECT_EQ(path.substr(path.size() - 9), L"/data.zip");
    std::string folder(path.begin(), path.end() - 8);
    EXPECT_TRUE(std::filesystem::exists(folder + "test_base_libc")) << folder;

    wchar_t buffer[300] = L"x.txt";
    // The buffer overload rewrites the buffer in place and gives the same path as the string
    // overload.
    EXPECT_EQ(std::wstring(CvExeRelativePath(buffer, 300)), CvExeRelativePath(L"x.txt"));
    wchar_t small[6] = L"x.txt";
    // With room for 6 characters, the path is cut to its first 5 plus the terminator.
    CvExeRelativePath(small, 6);
    EXPECT_EQ(std::wstring(small), path.substr(0, 5));
}

// ---- Fixed-point parser ------------------------------------------------------

TEST(FixedFromString, CutTo32BitsBeforeTheDivision)
{
    struct Case {
        const char* text;
        CVFIXED value;
    };
    // The expected values follow from one rule: the digits without the point form an integer, it
    // is shifted left 16 and cut to 32 bits, then divided toward zero by 10 per decimal after the
    // last point. For "3.14159": 314159 << 16 is 20588724224, which is -886112256 in 32 bits, and
    // divided by 10^5 that is -8861. A comma is skipped, blanks are skipped, and a minus anywhere
    // negates.
    const Case cases[] = {
        {"-0.5", -32768},      {"1,5", 15 << 16},     {"-2", -131072},   {"12.345", 809041},
        {"1.5", 98304},        {"3.14159", -8861},    {"5-", -5 << 16},  {"", 0},
        {"abc", 0},            {"  7 ", 7 << 16},     {"0.25", 16384},   {"32767", 32767 << 16},
        // A point after the last digit divides by 1, more than six decimals by 10^6.
        {"12.", 12 << 16},     {"1.5.", 15 << 16},    {".", 0},          {"0.0000001", 0},
        {"0.1234567", -695},   {"99999999999999999999999.5", -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CvFixedFromString(c.text), c.value) << c.text;
        std::wstring wide(c.text, c.text + std::strlen(c.text));
        EXPECT_EQ(CvFixedFromStringW(wide.c_str()), c.value) << c.text;
    }
    // Because of that cut, the value 3.14159 × 65536 (205887) is not what comes back.
    EXPECT_NE(CvFixedFromString("3.14159"), 205887);
}

// ---- Angle tables and functions -------------------------------------------

TEST(AngleTables, TellingEntries)
{
    // The sine table is indexed in tenths of a degree, and 16384 stands for 1.0. Index 300 (30°)
    // is 8192, while 1500 (150°) is 8191, one less.
    const auto& sine = CvSinTable();
    const int sinIndex[] = {0, 300, 900, 1500, 1800, 2100, 2700, 3300};
    const int sinValue[] = {0, 8192, 16384, 8191, 0, -8192, -16384, -8191};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sine[sinIndex[i]], sinValue[i]) << sinIndex[i];

    // Index i stands for cosine i/500 − 1, so 500 is cosine 0 and 750 is 0.5. Entries are whole
    // degrees, 89 and 59 where the exact angles are 90 and 60.
    const auto& acos = CvAcosTable();
    const int acosIndex[] = {0, 250, 500, 750, 1000};
    const int acosValue[] = {179, 119, 89, 59, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(acos[acosIndex[i]], acosValue[i]) << acosIndex[i];
}

// A CVANGLE holds degrees in 16.16 fixed point.
constexpr CVANGLE Deg(double degrees) { return static_cast<CVANGLE>(degrees * 65536.0); }

TEST(FixedAngles, SineAndCosineByTenthsOfADegree)
{
    struct Case {
        CVANGLE angle;
        CVFIXED sine;
    };
    // The result is the table entry times 4, taking 16384 to 65536. Tenths are cut toward zero, so
    // ±0.05° uses entry 0. Negative tenths count back from the end: −0.15° is −1 tenth, which is
    // entry 3599. Whole turns are removed, so 750° reads like 30°.
    const Case cases[] = {
        {0, 0},
        {Deg(360), 0},
        {Deg(-360), 0},
        {Deg(-0.05), 0},
        {Deg(0.05), 0},  // entry 0: tenths are cut toward zero
        {Deg(90), 65536},
        {Deg(-90), -65536},
        {Deg(30), 32768},
        {Deg(-0.15), CvSinTable()[3599] * 4},
        {Deg(720 + 30), 32768},
        {INT_MAX, CvSinTable()[(((INT_MAX >> 8) * 10) >> 8) % 3600] * 4},
    };
    for (const Case& c : cases) EXPECT_EQ(CvFixedSin(c.angle), c.sine) << c.angle;
    EXPECT_EQ(CvFixedCos(0), 65536);
    EXPECT_EQ(CvFixedCos(Deg(180)), -65536);
    EXPECT_EQ(CvFixedCos(Deg(60)), CvFixedSin(Deg(150)));
    // Cosine is sine 90° later. 0x5A0000 is 90 << 16, added unsigned so that the sum past INT_MAX
    // wraps rather than overflowing.
    EXPECT_EQ(CvFixedCos(INT_MAX), CvFixedSin(static_cast<CVANGLE>(0x7FFFFFFFu + 0x5A0000u)));
}

TEST(FixedAngles, AcosInWholeDegrees)
{
    EXPECT_EQ(CvFixedAcos(65536), 0);
    // The cosine is given in 16.16 and the angle is returned as whole degrees << 16. Cosine 0
    // gives 89, not 90, as in the table.
    EXPECT_EQ(CvFixedAcos(0), 89 << 16);
    EXPECT_EQ(CvFixedAcos(-65536), 179 << 16);
    EXPECT_EQ(CvFixedAcos(32768), 59 << 16);
    // Inputs beyond ±1.0 are clamped to the table ends, even at INT_MAX and INT_MIN.
    EXPECT_EQ(CvFixedAcos(3 << 16), 0);          // clamped
    EXPECT_EQ(CvFixedAcos(INT_MAX), 0);          // no overflow on the way
    EXPECT_EQ(CvFixedAcos(INT_MIN), 179 << 16);
}

class FixedGeometry : public ::testing::Test {
protected:
    // The distance results depend on the running variant, so later tests must not inherit Game2.
    void TearDown() override { CvSetVariant(CvVariant::Game1); }
};

TEST_F(FixedGeometry, DistanceTiersInBothGames)
{
    struct Case {
        CVFIXED dx, dy;
        CVFIXED game1, game2;
    };
    // 3,4 gives 327872 (about 5.00293), not 327680, and 0,0 gives 181; both equal G3DFixSqrtFast
    // of the same sum of squares (25 << 16 and 0) in its own test. Results too large for 16.16
    // come back as INT_MAX.
    const Case cases[] = {
        {3 << 16, 4 << 16, 327872, 327872},  // 5.00293
        {1000, 0, 1007, 789},                // game 2 cuts the differences to 1/256 first
        {200 << 16, 0, 13111296, 13111296},
        {2000 << 16, 0, 131055616, 131055616},
        {200 << 16, 300 << 16, 23629824, 23629824},
        {0, 0, 181, 181},
        {30000 << 16, 30000 << 16, INT_MAX, INT_MAX},  // beyond the 16.16 range
    };
    for (const Case& c : cases) {
        CvSetVariant(CvVariant::Game1);
        EXPECT_EQ(CvFixedDistance(0, 0, c.dx, c.dy), c.game1) << c.dx << "," << c.dy;
        EXPECT_EQ(CvFixedDistance(c.dx, c.dy, 0, 0), c.game1) << c.dx << "," << c.dy;
        CvSetVariant(CvVariant::Game2);
        // Negative, positive and mixed differences: each tier divides toward zero.
        EXPECT_EQ(CvFixedDistance(0, 0, c.dx, c.dy), c.game2) << c.dx << "," << c.dy;
        EXPECT_EQ(CvFixedDistance(c.dx, c.dy, 0, 0), c.game2) << c.dx << "," << c.dy;
        // Here the x difference is positive and the y difference negative, so each sign
        // combination goes through the same division toward zero.
        EXPECT_EQ(CvFixedDistance(c.dx, 0, 0, c.dy), c.game2) << c.dx << "," << c.dy;
    }
    // -1000 / 256 is -3 (toward zero), not -4 (a shift): 3 x 3 is the sum of squares.
    CvSetVariant(CvVariant::Game2);
    // Under Game2, 1000 / 256 cuts to 3, the same as 768 / 256, while 1024 gives 4.
    EXPECT_EQ(CvFixedDistance(0, 0, 1000, 0), CvFixedDistance(0, 0, 768, 0));
    EXPECT_NE(CvFixedDistance(0, 0, 1000, 0), CvFixedDistance(0, 0, 1024, 0));
    CvSetVariant(CvVariant::Game1);
    // Coordinate differences past 32 bits still give INT_MAX rather than wrapping.
    EXPECT_EQ(CvFixedDistance(INT_MIN, INT_MIN, INT_MAX, INT_MAX), INT_MAX);
}

TEST_F(FixedGeometry, DirectionAngles)
{
    struct Case {
        CVFIXED dx, dy;
        int degrees;
    };
    // Angles run counterclockwise from +x in whole degrees; the exact 90, 180 and 270 come out as
    // 89, 179 and 271. Differences of 0 or 1 (1/65536) give 0.
    const Case cases[] = {
        {1 << 16, 0, 0},          {-(1 << 16), 0, 179},     {0, 1 << 16, 89},       {0, -(1 << 16), 271},
        {10 << 16, 10 << 16, 45}, {-(5 << 16), -(5 << 16), 225},
        {500 << 16, 0, 0},        {0, -(3000 << 16), 271},  // beyond 2048.0: no overflow
        {0, 0, 0},                {1, 1, 0},                // too close for a direction
    };
    for (CvVariant variant : {CvVariant::Game1, CvVariant::Game2}) {
        CvSetVariant(variant);
        for (const Case& c : cases) {
            // Both points are shifted by (7, −3), so only their difference counts; the first point
            // minus the second gives the direction.
            EXPECT_EQ(CvFixedAngle(c.dx + 7, c.dy - 3, 7, -3), c.degrees << 16)
                << c.dx << "," << c.dy << " game " << static_cast<int>(variant);
        }
    }
}

}  // namespace
