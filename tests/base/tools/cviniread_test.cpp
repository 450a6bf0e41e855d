/*
 * Tests for the definition-file reader: parsing text into named groups, per-name blocks, keys and
 * typed value lists; the getters that fall back to a caller's default; flag words; loading through
 * the global file system; saving back to the loaded name; and the section reader in both
 * game-variant forms. Every test gets a temporary working folder, a fresh global CvFileSys and a
 * capture of shown boxes, which is how warnings are counted. A warning-free run is expected unless
 * a test counts boxes itself. Tests that change global hooks or the game variant set them back
 * before they end.
 */
#include "base/tools/cviniread.h"

#include "base/libc/cvvariant.h"
#include "base/filesys/cvfilesys.h"
#include "tests/support/testsupport.h"
#include "tools/iniwriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include <cstdlib>
#include <cstring>
#include <string>

using dmtest::ReadFile;
using dmtest::WriteFile;

namespace {

// The file system of a start-up pass, made in the test's working folder.
struct FileSysScope {
    // Sets the global that Load and Save go through; WithoutAFileSystemNothingLoads deletes it
    // early and clears it, so this destructor then deletes a null pointer, which does nothing.
    FileSysScope() { CvFileSys = new CVFILESYS; }
    ~FileSysScope()
    {
        delete CvFileSys;
        CvFileSys = nullptr;
    }
};

// Members are built in declaration order, so the folder exists before the file system and the
// reader. They are destroyed in reverse, so the reader goes before the file system it used.
class IniTest : public ::testing::Test {
protected:
    dmtest::TempDir dir;
    FileSysScope fileSys;
    dmtest::ReportCapture capture;
    CVINIREAD ini;
    void SetUp() override { CvSetVariant(CvVariant::Game1); }
    // Counts every box shown since the fixture was built, across all readers in the test.
    int Warnings() const { return static_cast<int>(capture.Boxes().size()); }
};

// What one value should be after parsing.
enum class Want { Int, String, Real, Missing };

// section null means the unnamed group. block selects one occurrence of a repeated name.
// valueIndex is the position in the comma list. Only the field that matches want is compared.
struct SyntaxCase {
    const char* label;
    const char* text;
    const char* section;
    int block;
    const char* key;
    int valueIndex;
    Want want;
    int32_t number = 0;
    const char* string = nullptr;
    double real = 0;
};

// The repeated-section cases show how blocks are counted: a key's nth appearance under a section
// name goes to block n-1. So in the third [S] of the a/b text, a = 3 lands in block 2, but b, seen
// only once before, joins block 1. Section names match without regard to case, as "ship" finds
// "Ship". Other rows show number overflow: hex past 32 bits gives -1, decimal past 32 bits
// saturates, and 4294967295 wraps to -1. "#10A0C0" is read as hex 0x10A0C0 = 1048576 + 40960 + 192
// = 1089728. An underscore marks 16.16 fixed point: 0.1 * 65536 = 6553.6, cut to 6553.
const SyntaxCase kSyntax[] = {
    {"repeated sections: block 0", "[Ship]\nname = 1\nspeed = 2\n[Ship]\nname = 3\n", "Ship", 0, "speed", 0, Want::Int, 2},
    {"repeated sections: block 1", "[Ship]\nname = 1\nspeed = 2\n[Ship]\nname = 3\n", "ship", 1, "name", 0, Want::Int, 3},
    {"repeated sections: no speed in block 1", "[Ship]\nname = 1\nspeed = 2\n[Ship]\nname = 3\n", "Ship", 1, "speed", 0, Want::Missing},
    {"repeat in one section", "[S]\nk = 1\nk = 2\n", "S", 1, "k", 0, Want::Int, 2},
    {"b joins a = 2 in block 1", "[S]\na = 1\nb = 1\n[S]\na = 2\n[S]\na = 3\nb = 3\n", "S", 1, "b", 0, Want::Int, 3},
    {"a = 3 in block 2", "[S]\na = 1\nb = 1\n[S]\na = 2\n[S]\na = 3\nb = 3\n", "S", 2, "a", 0, Want::Int, 3},
    {"nothing else in block 2", "[S]\na = 1\nb = 1\n[S]\na = 2\n[S]\na = 3\nb = 3\n", "S", 2, "b", 0, Want::Missing},
    {"trailing comma gives a 0", "k = 1,\n", nullptr, 0, "k", 1, Want::Int, 0},
    {"empty value gives a 0", "k =\n", nullptr, 0, "k", 0, Want::Int, 0},
    {"digits then letters", "k = 12abc, 7\n", nullptr, 0, "k", 0, Want::Int, 12},
    {"value after digits and letters", "k = 12abc, 7\n", nullptr, 0, "k", 1, Want::Int, 7},
    {"0X is decimal 0", "k = 0X1F\n", nullptr, 0, "k", 0, Want::Int, 0},
    {"0x is hexadecimal", "k = 0x1F\n", nullptr, 0, "k", 0, Want::Int, 31},
    {"hexadecimal past 32 bits is all ones", "k = 0x1FFFFFFFF\n", nullptr, 0, "k", 0, Want::Int, -1},
    {"hexadecimal far past 32 bits is all ones", "k = 0x123456789ABCDEF0123\n", nullptr, 0, "k", 0, Want::Int, -1},
    {"hexadecimal 32-bit pattern", "k = 0x80000000\n", nullptr, 0, "k", 0, Want::Int, INT32_MIN},
    {"colour form", "k = #10A0C0\n", nullptr, 0, "k", 0, Want::Int, 1089728},
    {"lone minus", "k = -\n", nullptr, 0, "k", 0, Want::Int, 0},
    {"negative decimal", "k = -42\n", nullptr, 0, "k", 0, Want::Int, -42},
    {"decimal 32-bit pattern", "k = 4294967295\n", nullptr, 0, "k", 0, Want::Int, -1},
    {"decimal just past 32 bits is the largest", "k = 4294967296\n", nullptr, 0, "k", 0, Want::Int, INT32_MAX},
    {"decimal far past 32 bits is the largest", "k = 99999999999999999999\n", nullptr, 0, "k", 0, Want::Int, INT32_MAX},
    {"negative decimal far past 32 bits is the smallest", "k = -99999999999999999999\n", nullptr, 0, "k", 0, Want::Int,
     INT32_MIN},
    {"decimal with many leading zeros", "k = 000000000000000000000042\n", nullptr, 0, "k", 0, Want::Int, 42},
    {"minus inside a run", "k = 5-3\n", nullptr, 0, "k", 0, Want::Int, 5},
    {"character", "k = 'A'\n", nullptr, 0, "k", 0, Want::Int, 65},
    {"character with top bit", "k = '\xE9'\n", nullptr, 0, "k", 0, Want::Int, -23},
    {"character at end of line", "k = 'A\nj = 3\n", nullptr, 0, "k", 0, Want::Int, 65},
    {"apostrophe at end of line", "k = '\nj = 3\n", nullptr, 0, "j", 0, Want::Int, 3},
    {"character then comma", "k = 'A', 9\n", nullptr, 0, "k", 1, Want::Int, 9},
    {"underscore fixed", "k = _1.5\n", nullptr, 0, "k", 0, Want::Real, 0, nullptr, 1.5},
    {"underscore fixed tenth", "k = _0.1\n", nullptr, 0, "k", 0, Want::Real, 0, nullptr, 6553 / 65536.0},
    {"underscore negative", "k = _-0.5\n", nullptr, 0, "k", 0, Want::Real, 0, nullptr, -0.5},
    {"escapes", "k = \"a\\\"b\\nc\\qd\\\\e\"\n", nullptr, 0, "k", 0, Want::String, 0, "a\"b\nc\\qd\\e"},
    {"unterminated string", "k = \"open, 5\n", nullptr, 0, "k", 0, Want::String, 0, "open, 5"},
    {"unterminated string ends the list", "k = \"open, 5\n", nullptr, 0, "k", 1, Want::Missing},
    {"string block", "k = {\n\"Hello \"\n  \"ignored\"\nworld\n\"world\"\n}, 5\n", nullptr, 0, "k", 0, Want::String, 0, "Hello world"},
    {"value after string block", "k = {\n\"Hello \"\n  \"ignored\"\nworld\n\"world\"\n}, 5\n", nullptr, 0, "k", 1, Want::Int, 5},
    {"empty quotes in a block", "k = {\n\"\"\n\"x\n}\n", nullptr, 0, "k", 0, Want::String, 0, "x"},
    {"unclosed block stores nothing", "k = {\n\"x\"\n", nullptr, 0, "k", 0, Want::Missing},
    {"semicolon first", "k = ; x\n", nullptr, 0, "k", 0, Want::Missing},
    {"trailing comment", "k = 1 ; note\n", nullptr, 0, "k", 1, Want::Missing},
    {"comment line", "; k = 1\n", nullptr, 0, "k", 0, Want::Missing},
    {"unnamed group", "k = 4\n[A]\nk = 5\n", nullptr, 0, "k", 0, Want::Int, 4},
    {"[] returns to the unnamed group", "k = 4\n[A]\nk = 5\n[]\nk = 6\n", nullptr, 1, "k", 0, Want::Int, 6},
    {"blanks belong to the name", "[ A ]\nk = 1\n", " a ", 0, "k", 0, Want::Int, 1},
    {"blanks belong to the name (not A)", "[ A ]\nk = 1\n", "A", 0, "k", 0, Want::Missing},
    {"indented section line is no section", "[A]\n [B]\nk = 1\n", "A", 0, "k", 0, Want::Int, 1},
    {"leading blanks stay in the key", "  k = 1\n", nullptr, 0, "  k", 0, Want::Int, 1},
    {"blanks before = leave the key", "k \t = 1\n", nullptr, 0, "k", 0, Want::Int, 1},
    {"line without = is skipped", "junk\nk = 2\n", nullptr, 0, "k", 0, Want::Int, 2},
    {"section without ]", "[Open\nk = 2\n", "Open", 0, "k", 0, Want::Int, 2},
    {"CR LF lines", "[S]\r\nk = 1, \"x\"\r\n\r\nk = 2\r\n", "S", 1, "k", 0, Want::Int, 2},
    {"CR LF string value", "[S]\r\nk = 1, \"x\"\r\n", "S", 0, "k", 1, Want::String, 0, "x"},
    {"CR LF string block", "k = {\r\n\"a\"\r\n\"b\"\r\n}, 3\r\n", nullptr, 0, "k", 0, Want::String, 0, "ab"},
    {"blank first line", "\nk = 1\n", nullptr, 0, "k", 0, Want::Int, 1},
    {"257th value is dropped", nullptr, nullptr, 0, "k", 0, Want::Int, 0},
};

TEST_F(IniTest, SyntaxTable)
{
    for (const SyntaxCase& c : kSyntax) {
        SCOPED_TRACE(c.label);
        // A fresh reader per case, so blocks and keys from one row cannot leak into the next.
        CVINIREAD reader;
        std::string text;
        if (c.text) {
            text = c.text;
        } else {
            // A key with 257 values 0..256: the last one has value index 0 again.
            text = "k = 0";
            // Builds "k = 0, 1, ..., 256", which is 257 values; the row expects index 0 to still
            // hold the first value, 0.
            for (int i = 1; i <= 256; ++i) text += ", " + std::to_string(i);
        }
        reader.Parse(text.c_str());
        CVINIVALUE* v = reader.FindValue(c.section, c.block, c.key, c.valueIndex);
        if (c.want == Want::Missing) {
            EXPECT_EQ(v, nullptr);
            continue;
        }
        ASSERT_NE(v, nullptr);
        switch (c.want) {
        case Want::Int:
            EXPECT_EQ(v->Type, CVINI_INT);
            EXPECT_EQ(v->Int, c.number);
            break;
        case Want::String:
            ASSERT_EQ(v->Type, CVINI_STRING);
            EXPECT_STREQ(v->Str, c.string);
            break;
        case Want::Real:
            ASSERT_EQ(v->Type, CVINI_REAL);
            EXPECT_DOUBLE_EQ(v->Real, c.real);
            break;
        case Want::Missing:
            break;
        }
    }
    // No row uses a flag word, so no unknown-flag box should appear across the whole table.
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(IniTest, KeyWithSemicolonIsEnteredWithoutValues)
{
    // A semicolon right after '=' leaves the key in place with an empty value list, which
    // FindValue alone cannot tell apart from a missing key.
    ini.Parse("k = ;\n");
    CVINIKEY* key = ini.FindKey(nullptr, 0, "k");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Count(), 0);
}

TEST_F(IniTest, LongKeyLineKeepsAtMost256Values)
{
    std::string text = "k = 0";
    for (int i = 1; i < 300; ++i) text += ", " + std::to_string(i);
    ini.Parse(text.c_str());
    CVINIKEY* key = ini.FindKey(nullptr, 0, "k");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Count(), 256);
    // 300 values are written but only 256 are kept; index 255, the last one kept, holds 255.
    EXPECT_EQ(key->GetInt(-1, 255), 255);
}

TEST_F(IniTest, FlagWordsAndOneWarningPerReader)
{
    ini.DefineFlag("FOO", 1);
    ini.DefineFlag("BAR", 4);
    // Flags combine by blanks or by '|': FOO 1 and BAR 4 give 5 in a, b and c. In e, the comment
    // after ';' runs only to the comma, so "note" is skipped but "b" is read as value 1, an
    // unknown flag that reads as 0.
    ini.Parse("a = FOO BAR\nb = FOO|BAR\nc = FOO | BAR\nd = NOPE, NOPE\ne = 1 ; note, b\n");
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(ini.GetInt(-1, key, nullptr, 0, 0), 5) << key;
    EXPECT_EQ(ini.GetInt(-1, "d", nullptr, 0, 0), 0);
    EXPECT_EQ(ini.GetInt(-1, "d", nullptr, 0, 1), 0);
    EXPECT_EQ(ini.GetInt(-1, "e", nullptr, 0, 1), 0);
    // Each unknown word warns once per reader, so NOPE appearing twice in d still gives one box.
    ASSERT_EQ(Warnings(), 2);  // NOPE once, b once
    EXPECT_NE(capture.Boxes()[0].text.find(L"Flag 'NOPE' unknown."), std::wstring::npos);
    EXPECT_NE(capture.Boxes()[1].text.find(L"Flag 'b' unknown."), std::wstring::npos);
    // A second Parse on the same reader remembers NOPE and shows nothing new.
    ini.Parse("f = NOPE\n");
    EXPECT_EQ(Warnings(), 2);

    // After Clear the word is unknown again.
    ini.Clear();
    ini.Parse("f = NOPE\n");
    EXPECT_EQ(Warnings(), 3);
}

// A reader that keeps words tells a word from a number, says nothing of it, and
// still reads the flags it knows.
TEST_F(IniTest, AReaderThatKeepsWordsTellsThemFromNumbers)
{
    // With unknown words kept, an unknown word becomes a CVINI_WORD value carrying its text
    // instead of a warning and a 0.
    ini.KeepUnknownWords(true);
    ini.DefineFlag("FOO", 1);
    ini.Parse("a = zz\nb = FOO\nc = FOO | zz | yy, 7\nd = 0\n");
    const CVINIVALUE* a = ini.FindValue(nullptr, 0, "a", 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Type, CVINI_WORD);
    EXPECT_STREQ(a->Str, "zz");
    EXPECT_EQ(ini.GetInt(-1, "a", nullptr, 0, 0), -1) << "no getter reads a word";
    EXPECT_STREQ(ini.GetString("none", "a", nullptr, 0, 0), "none");
    EXPECT_EQ(ini.GetInt(-1, "b", nullptr, 0, 0), 1);
    const CVINIVALUE* c = ini.FindValue(nullptr, 0, "c", 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Type, CVINI_WORD);
    // In a flag expression, only the first unknown word is stored, and the value's type becomes a
    // word rather than the sum of the known flags.
    EXPECT_STREQ(c->Str, "zz") << "the first unknown word";
    EXPECT_EQ(ini.GetInt(-1, "c", nullptr, 0, 1), 7);
    EXPECT_EQ(ini.GetInt(-1, "d", nullptr, 0, 0), 0);
    EXPECT_EQ(Warnings(), 0);

    // Written back as it stands.
    CVINIREAD words;
    words.KeepUnknownWords(true);
    WriteFile("words.ini", "a = zz\n");
    // Save writes to the name given to Load. The unnamed group comes out as a "[]" header, and
    // each block is followed by a blank line.
    ASSERT_EQ(words.Load(L"words.ini"), 1);
    ASSERT_EQ(words.Save(), 1);
    EXPECT_EQ(ReadFile("words.ini"), "[]\na = zz\n\n");
}

TEST_F(IniTest, FlagTableShadowsUserFlagsAndGetsItsHashes)
{
    // The table ends at the entry with a null name. The -1 hashes are filled in by SetFlagTable,
    // as the next check shows.
    CVINIFLAG table[] = {{"FLIP_HORIZONTAL", 0x10, -1}, {"ROTATE_90", 0x200, -1}, {nullptr, 0, 0}};
    ini.DefineFlag("ROTATE_90", 1);
    ini.SetFlagTable(table);
    EXPECT_EQ(table[0].nHash, CVINIREAD::FlagHash("FLIP_HORIZONTAL"));
    ini.Parse("k = FLIP_HORIZONTAL | ROTATE_90\n");
    // The table's ROTATE_90 (0x200) wins over the user's 1, so 0x10 | 0x200 = 0x210.
    EXPECT_EQ(ini.GetInt(0, "k", nullptr, 0, 0), 0x210);
    EXPECT_EQ(ini.LookupFlag("ROTATE_90"), 0x200);
    // The hash folds left to right as h * 13 + c: 'A' then 'B' gives 65 * 13 + 66 = 911. A single
    // 0xFF byte gives -1, so bytes enter the hash as signed chars.
    EXPECT_EQ(CVINIREAD::FlagHash("AB"), 65 * 13 + 66);
    EXPECT_EQ(CVINIREAD::FlagHash("\xFF"), -1);
}

TEST_F(IniTest, NullArgumentsAreFatal)
{
    DM_EXPECT_FATAL(ini.Load(nullptr), 1);
    DM_EXPECT_FATAL(ini.DefineFlag(nullptr, 1), 1);
    DM_EXPECT_FATAL(ini.LookupFlag(nullptr), 1);
    ini.Parse("k = 1\n");
    // After one parse there is only the unnamed group, at index 0, so index 1 is out of range.
    DM_EXPECT_FATAL(ini.Groups.Get(1), 1);
}

TEST_F(IniTest, GettersReturnDefaultsOnMissingValuesAndTypeMismatches)
{
    ini.Parse("[S]\ni = -3\ns = \"text\"\nr = _2.5\nv = 10, 20, 30\n");
    // GetInt does not convert strings or reals; it answers the default for them.
    EXPECT_EQ(ini.GetInt(7, "s", "S", 0, 0), 7);
    EXPECT_EQ(ini.GetInt(7, "r", "S", 0, 0), 7);
    EXPECT_EQ(ini.GetInt(7, "i", "S", 0, 0), -3);
    EXPECT_EQ(ini.GetDword(7, "i", "S", 0, 0), 0xFFFFFFFDu);
    // GetRaw32 reads only CVINI_RAW32 values, so a plain integer gives the default, while GetDword
    // reads -3 as 0xFFFFFFFD.
    EXPECT_EQ(ini.GetRaw32(7, "i", "S", 0, 0), 7);
    EXPECT_STREQ(ini.GetString("def", "i", "S", 0, 0), "def");
    EXPECT_STREQ(ini.GetString("def", "s", "S", 0, 0), "text");
    EXPECT_STREQ(ini.GetWString(L"def", "i", "S", 0, 0), L"def");
    EXPECT_EQ(ini.GetInt(7, "missing", "S", 0, 0), 7);
    EXPECT_EQ(ini.GetInt(7, "i", "T", 0, 0), 7);
    EXPECT_EQ(ini.GetInt(7, "i", "S", 1, 0), 7);
    // A null section means the unnamed group, which has no key i in this text.
    EXPECT_EQ(ini.GetInt(7, "i", nullptr, 0, 0), 7);
    // Value indices.
    EXPECT_EQ(ini.GetInt(0, "v", "S", 0, 1), 20);
    // v has three values; index 3, index 256 and a negative index all give null.
    EXPECT_EQ(ini.FindValue("S", 0, "v", 3), nullptr);
    EXPECT_EQ(ini.FindValue("S", 0, "v", 256), nullptr);
    EXPECT_EQ(ini.FindValue("S", 0, "v", -1), nullptr);
    EXPECT_EQ(ini.HasValue("v", "S", 0, 2), 1);
    // Key-level getters by position.
    CVINIKEY* key = ini.FindKey("s", 0, "V");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetInt(-1, 2), 30);
    EXPECT_EQ(key->GetInt(-1, 3), -1);
    EXPECT_STREQ(key->GetString("d", 0), "d");
    // A type-5 value is read by all three integer getters.
    CVINIVALUE raw;
    // GetInt accepts this type as well as CVINI_INT, and GetRaw32 accepts only this type.
    raw.Type = CVINI_RAW32;
    raw.Int = 99;
    ini.SetValue("S", 0, "raw", &raw);
    EXPECT_EQ(ini.GetInt(0, "raw", "S", 0, 0), 99);
    EXPECT_EQ(ini.GetRaw32(0, "raw", "S", 0, 0), 99);
}

TEST_F(IniTest, WideCopiesAreRebuiltAndSignExtended)
{
    // The wide copy widens each byte as a signed value: 0xE9 becomes -23, stored as 0xFFE9.
    ini.Parse("s = \"A\xE9\"\n");
    const wchar_t* first = ini.GetWString(L"", "s", nullptr, 0, 0);
    EXPECT_EQ(first[0], L'A');
    EXPECT_EQ(static_cast<uint32_t>(first[1]), 0xFFE9u);
    // A second call must rebuild the copy, not append to it, so the length stays 2.
    const wchar_t* second = ini.GetWString(L"", "s", nullptr, 0, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::wcslen(second), 2u);
}

// The definition-file writer of the test data reads back as written: sections,
// numbers, quoted text with its escapes, flag expressions.
TEST_F(IniTest, WriterOutputReadsBack)
{
    using dmtools::IniNumber;
    using dmtools::IniText;
    ini.DefineFlag("FOO", 1);
    ini.DefineFlag("BAR", 4);
    // A section named "" writes the unnamed group. IniText quotes and escapes its text, and
    // IniNumber writes a number. A bare string such as "FOO | BAR" is written as it stands, to be
    // read back as flags.
    ini.Parse(dmtools::WriteIni({{"", {{"top", {IniNumber(-7)}}}},
                                 {"Ship",
                                  {{"name", {IniText("Vessar \"A\"\\ \n end"), IniNumber(0x7FFFFFFF)}},
                                   {"flags", {"FOO | BAR"}}}},
                                 {"Ship", {{"name", {IniText("")}}}}})
                  .c_str());
    EXPECT_EQ(ini.GetInt(0, "top", nullptr, 0, 0), -7);
    EXPECT_STREQ(ini.GetString("", "name", "Ship", 0, 0), "Vessar \"A\"\\ \n end");
    EXPECT_EQ(ini.GetInt(0, "name", "Ship", 0, 1), 0x7FFFFFFF);
    EXPECT_EQ(ini.GetInt(0, "flags", "Ship", 0, 0), 5);
    EXPECT_STREQ(ini.GetString("x", "name", "Ship", 1, 0), "");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(IniTest, LoadAddsToWhatTheReaderHolds)
{
    WriteFile("data/a.txt", dmtools::WriteIni({{"S", {{"k", {"1"}}}}}));
    // LoadA takes a narrow name and backslash separators. Loading the same file a second time adds
    // its keys again, so S gains a block 1.
    EXPECT_EQ(ini.LoadA("data\\a.txt"), 1);
    EXPECT_EQ(ini.Load(L"data/a.txt"), 1);
    EXPECT_EQ(ini.GetInt(0, "k", "S", 1, 0), 1);
    // A failed load still records the name but keeps what was loaded before.
    EXPECT_EQ(ini.Load(L"missing.txt"), 0);
    EXPECT_STREQ(ini.FileName(), L"missing.txt");
    EXPECT_EQ(ini.GetInt(0, "k", "S", 0, 0), 1);
    // Names match without regard to case through the loose-file store.
    CVINIREAD other;
    // A different case and backslashes still find data/a.txt.
    EXPECT_EQ(other.Load(L"DATA\\A.TXT"), 1);
    EXPECT_EQ(other.GetInt(0, "k", "S", 0, 0), 1);
}

TEST_F(IniTest, WithoutAFileSystemNothingLoads)
{
    WriteFile("a.txt", dmtools::WriteIni({{"", {{"k", {"1"}}}}}));
    delete CvFileSys;
    CvFileSys = nullptr;
    EXPECT_EQ(ini.Load(L"a.txt"), 0);
    // With no file system, Load neither reads the file nor creates any group.
    EXPECT_EQ(ini.Groups.Count(), 0);
}

TEST_F(IniTest, CrLfAndLfFilesParseAlike)
{
    const std::string lf = "; settings\n[Game]\nname = \"x\", 3\nlist = {\n\"a\"\n}, 0x10\n[Game]\nname = _0.5\n";
    std::string crlf;
    // Turns each LF into CR LF and leaves every other byte as it is.
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile("lf.txt", lf);
    WriteFile("crlf.txt", crlf);
    CVINIREAD other;
    ASSERT_EQ(ini.Load(L"lf.txt"), 1);
    ASSERT_EQ(other.Load(L"crlf.txt"), 1);
    EXPECT_EQ(ini.Save(), 1);
    EXPECT_EQ(other.Save(), 1);
    // Both readers save to their own files; equal bytes show that CR is dropped when parsing.
    EXPECT_EQ(ReadFile("lf.txt"), ReadFile("crlf.txt"));
}

TEST_F(IniTest, OverLongInputIsCut)
{
    std::string name(300, 'N');
    std::string longString(20000, 's');
    std::string longWord(20000, 'W');
    // Each piece is over a length limit: a 300-character section name, a 20000-character string, a
    // 20000-character word, a 9000-digit fixed value and a 17000-digit decimal. The trailing n = 2
    // checks that parsing recovers afterwards.
    std::string text = "[" + name + "]\nk = \"" + longString + "\"\nw = " + longWord + "\nj = _" + std::string(9000, '1') +
                       "\nm = " + std::string(17000, '9') + "\nn = 2\n";
    ini.Parse(text.c_str());
    // The over-long section name is stored cut to CVINI_SECTION_MAX, so it is found under the cut
    // name.
    const std::string cutName(CVINI_SECTION_MAX, 'N');
    EXPECT_EQ(std::strlen(ini.GetString("", "k", cutName.c_str(), 0, 0)), static_cast<size_t>(CVINI_TOKEN_MAX));
    EXPECT_EQ(ini.GetInt(-1, "n", cutName.c_str(), 0, 0), 2);
    // Only the long word warns; the long fixed and decimal runs do not. The expected message holds
    // a cut form of the word.
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(capture.Boxes()[0].text.find(L"Flag '" + std::wstring(239, L'W') + L"' unknown."), std::wstring::npos);

    char line[8];
    const char* cursor = "0123456789\nab";
    // An 8-byte buffer takes 7 characters and a terminator; "789" is dropped, and the cursor moves
    // on to the next line.
    EXPECT_EQ(CVINIREAD::ReadLine(line, sizeof line, &cursor), 1);
    EXPECT_STREQ(line, "0123456");
    EXPECT_EQ(CVINIREAD::ReadLine(line, sizeof line, &cursor), 1);
    EXPECT_STREQ(line, "ab");
    EXPECT_EQ(CVINIREAD::ReadLine(line, sizeof line, &cursor), 0);

    wchar_t wline[4];
    const wchar_t* wcursor = L"abcdef\r\n\r\nx";
    // A 4-element buffer keeps "abc". The cursor ends at "x", past the rest of that line and the
    // empty line after it.
    EXPECT_EQ(CVINIREAD::ReadLineW(wline, 4, &wcursor), 1);
    EXPECT_STREQ(wline, L"abc");
    EXPECT_STREQ(wcursor, L"x");
}

TEST_F(IniTest, SaveRoundTripReproducesTheValues)
{
    // The file mixes escapes, a 32-bit all-ones hex value, fixed values, a key with no values, a
    // repeated section and a trailing comma.
    WriteFile("round.txt", "top = -1\n[Ship]\nname = \"Vessar \\\"A\\\"\\\\ \\n end\", 0xFFFFFFFF\nspeed = _1.5, _0.1, _-2, _100.25\n"
                           "list = ;\n[Ship]\nname = \"second\"\n[Other]\nk = 'A', 7,\n");
    ASSERT_EQ(ini.Load(L"round.txt"), 1);
    ASSERT_EQ(ini.Save(), 1);
    const std::string written = ReadFile("round.txt");
    EXPECT_EQ(written.find('\r'), std::string::npos);
    // Integers are saved unsigned, so -1 comes out as 4294967295 and still reads back as -1.
    EXPECT_EQ(written.rfind("[]\ntop = 4294967295\n\n[Ship]\n", 0), 0u) << written;

    CVINIREAD back;
    ASSERT_EQ(back.Load(L"round.txt"), 1);
    EXPECT_EQ(back.GetInt(0, "top", nullptr, 0, 0), -1);
    ASSERT_EQ(back.Groups.Count(), ini.Groups.Count());
    // Compares the saved-and-reloaded tree with the first, level by level: groups, blocks, keys
    // and values with their index and type.
    for (int g = 0; g < ini.Groups.Count(); ++g) {
        CVINIGROUP* a = ini.Groups[g];
        CVINIGROUP* b = back.Groups[g];
        ASSERT_EQ(a->Name == nullptr, b->Name == nullptr);
        if (a->Name) {
            EXPECT_STREQ(a->Name, b->Name);
        }
        ASSERT_EQ(a->Blocks.Count(), b->Blocks.Count());
        for (int k = 0; k < a->Blocks.Count(); ++k) {
            CVINIBLOCK* ba = a->Blocks[k];
            CVINIBLOCK* bb = b->Blocks[k];
            EXPECT_EQ(ba->Index, bb->Index);
            ASSERT_EQ(ba->Keys.Count(), bb->Keys.Count());
            for (int i = 0; i < ba->Keys.Count(); ++i) {
                CVINIKEY* ka = ba->Keys[i];
                CVINIKEY* kb = bb->Keys[i];
                SCOPED_TRACE(ka->Name);
                EXPECT_STREQ(ka->Name, kb->Name);
                ASSERT_EQ(ka->Count(), kb->Count());
                for (int v = 0; v < ka->Count(); ++v) {
                    const CVINIVALUE& va = *ka->Values[v];
                    const CVINIVALUE& vb = *kb->Values[v];
                    EXPECT_EQ(va.Index, vb.Index);
                    ASSERT_EQ(va.Type, vb.Type);
                    if (va.Type == CVINI_STRING) {
                        EXPECT_STREQ(va.Str, vb.Str);
                    }
                    if (va.Type == CVINI_INT) {
                        EXPECT_EQ(va.Int, vb.Int);
                    }
                    if (va.Type == CVINI_REAL) {
                        EXPECT_EQ(va.Real, vb.Real);
                    }
                }
            }
        }
    }
    EXPECT_EQ(std::string(ini.GetString("", "name", "Ship", 0, 0)), "Vessar \"A\"\\ \n end");
}

TEST_F(IniTest, SaveNeedsALoadedName)
{
    ini.Parse("k = 1\n");
    // A parsed reader has no loaded name, so Save answers 0.
    EXPECT_EQ(ini.Save(), 0);
    CVINIVALUE none;
    ini.SetValue(nullptr, 0, "k", nullptr);
    ini.LoadA("new.txt");
    none.Index = 1;
    // After loading a missing new.txt, the reader keeps that name. The value set here makes Save
    // end in a fatal report before new.txt gets any content.
    ini.SetValue(nullptr, 0, "k", &none);
    DM_EXPECT_FATAL(ini.Save(), 1);
    EXPECT_EQ(ReadFile("new.txt"), "");

    // Names in folders that do not exist or outside the working folder are not written.
    for (const wchar_t* name : {L"no\\such\\folder.txt", L"../outside.txt", L"/tmp/absolute.txt"}) {
        CVINIREAD other;
        EXPECT_EQ(other.Load(name), 0);
        other.Parse("k = 1\n");
        EXPECT_EQ(other.Save(), 0) << name;
    }
}

TEST_F(IniTest, SaveReplacesTheFileOfAnyCase)
{
    WriteFile("Data/Settings.INI", "k = 1\r\n");
    // Loaded through a lower-case name with backslashes, the reader finds the file stored under
    // other case.
    ASSERT_EQ(ini.Load(L"data\\settings.ini"), 1);
    ASSERT_EQ(ini.Save(), 1);
    // Save writes over the existing file under its own case instead of making a second, lower-case
    // file.
    EXPECT_EQ(ReadFile("Data/Settings.INI"), "[]\nk = 1\n\n");
    EXPECT_EQ(ReadFile("data/settings.ini"), "");
}

// A file that cannot be created for a reason that stays (here a name taken by a
// folder, a link to itself; so too a read-only folder or a refused permission) is
// answered at once, without the pauses of a retry.
TEST_F(IniTest, AWriteThatCannotSucceedIsAnsweredWithoutPauses)
{
    // A captureless lambda can stand in for the function pointer, so the count sits in a static.
    static int pauses;
    pauses = 0;
    void (*const realPause)(int) = CvIniWritePause;
    CvIniWritePause = [](int) { ++pauses; };
    // The write goes to the target name plus ".tmp", as SaveThatCannotReplaceTheFileAnswersZero
    // shows. A folder there, or a link to itself, blocks creating it.
    std::filesystem::create_directory("taken.ini.tmp");
    std::filesystem::create_symlink("loop.ini.tmp", "loop.ini.tmp");
    const struct {
        const wchar_t* name;
        const char* reason;
    } cases[] = {{L"taken.ini", "Is a directory"}, {L"loop.ini", "Too many levels of symbolic links"}};
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(CvIniWriteFile(c.name, "k = 1\n", &why), 0);
        // why receives the system's text for the error.
        EXPECT_EQ(why, c.reason);
    }
    EXPECT_EQ(pauses, 0);
    // Restores the hook so later tests get the real pause.
    CvIniWritePause = realPause;
}

TEST_F(IniTest, SaveThatCannotReplaceTheFileAnswersZero)
{
    WriteFile("settings.ini", "k = 1\n");
    ASSERT_EQ(ini.Load(L"settings.ini"), 1);
    // The old file is gone and a folder of the same name stands in its place: the
    // temporary file can be written but not renamed over it.
    std::filesystem::remove("settings.ini");
    std::filesystem::create_directories("settings.ini/inside");
    // The rename fails; Save answers 0, removes its temporary file and leaves the folder alone.
    EXPECT_EQ(ini.Save(), 0);
    EXPECT_FALSE(std::filesystem::exists("settings.ini.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory("settings.ini"));
}

class IniSectionTest : public IniTest {
protected:
    CVINISECTION section;
    void SetUp() override
    {
        IniTest::SetUp();
        // Block 0 of HUD has x = 10, "1.5", "" and a string t that ends in a top-bit byte; block 1
        // has only x = 20.
        WriteFile("layout.txt", "[HUD]\nx = 10, \"1.5\", \"\"\nt = \"Caf\xE9\"\n[HUD]\nx = 20\n");
    }
};

TEST_F(IniSectionTest, FirstGameForm)
{
    // In the first game form, a getter answers 0 before any file is open.
    EXPECT_EQ(section.GetInt(0, "x", 0), 0);
    ASSERT_EQ(section.Open("layout.txt"), 1);
    // An unknown section selects nothing, so there are no blocks and getters give 0.
    EXPECT_EQ(section.SelectSection("nothing"), 0);
    EXPECT_EQ(section.BlockCount(), 0);
    EXPECT_EQ(section.GetInt(0, "x", 0), 0);
    ASSERT_EQ(section.SelectSection("hud"), 1);
    EXPECT_EQ(section.BlockCount(), 2);
    EXPECT_EQ(section.GetInt(1, "x", 0), 20);
    // GetFixed reads a string as 16.16: "1.5" * 65536 = 98304. The empty string and the integer 10
    // both give 0.
    EXPECT_EQ(section.GetFixed(0, "x", 1), 98304);
    EXPECT_EQ(section.GetFixed(0, "x", 2), 0);
    EXPECT_EQ(section.GetFixed(0, "x", 0), 0);
    EXPECT_EQ(section.HasKey(1, "x"), 1);
    EXPECT_EQ(section.HasKey(1, "t"), 0);

    char text[4] = "old";
    // A 4-byte buffer keeps three characters. A value that is not a string, as in the next call,
    // leaves an empty string in the buffer.
    section.GetString(0, "t", 0, text, sizeof text);
    EXPECT_STREQ(text, "Caf");
    section.GetString(0, "x", 0, text, sizeof text);
    EXPECT_STREQ(text, "");
    wchar_t wide[8] = L"old";
    // The wide form answers 1 and widens the top-bit byte with its sign. For a non-string it
    // answers 0 and empties the buffer.
    EXPECT_EQ(section.GetWString(0, "t", 0, wide, 8), 1);
    EXPECT_EQ(static_cast<uint32_t>(wide[3]), 0xFFE9u);
    EXPECT_EQ(section.GetWString(0, "x", 0, wide, 8), 0);
    EXPECT_STREQ(wide, L"");

    // Close drops the loaded data, so block counts and getters go back to empty and 0.
    section.Close();
    EXPECT_EQ(section.BlockCount(), 0);
    EXPECT_EQ(section.GetInt(1, "x", 0), 0);
    EXPECT_EQ(section.Open("missing.txt"), 0);
}

TEST_F(IniSectionTest, FixedOutOfRangeStopsAtTheEnds)
{
    WriteFile("big.txt", "[A]\nf = \"1e30\", \"-1e30\", \"nan\"\n");
    ASSERT_EQ(section.Open("big.txt"), 1);
    ASSERT_EQ(section.SelectSection("A"), 1);
    // Out-of-range strings saturate at the 32-bit ends, and "nan" gives 0.
    EXPECT_EQ(section.GetFixed(0, "f", 0), INT32_MAX);
    EXPECT_EQ(section.GetFixed(0, "f", 1), INT32_MIN);
    EXPECT_EQ(section.GetFixed(0, "f", 2), 0);
}

TEST_F(IniSectionTest, SecondGameForm)
{
    CvSetVariant(CvVariant::Game2);
    // In the second form the default is -9999, even with nothing open, and GetString gives "".
    EXPECT_EQ(section.GetInt(0, "x", 0), -9999);
    EXPECT_STREQ(section.GetString(0, "t", 0), "");
    // A flag defined before Open is used when the file is parsed.
    section.DefineFlag("ON", 3);
    WriteFile("flags.txt", "[A]\nf = ON\n");
    ASSERT_EQ(section.Open("flags.txt"), 1);
    ASSERT_EQ(section.SelectSection("A"), 1);
    EXPECT_EQ(section.GetInt(0, "f", 0), 3);
    // In this form, GetString on a non-string value gives the default written as text.
    EXPECT_STREQ(section.GetString(0, "f", 0), "-9999");

    // Reset drops the loaded data, so f goes back to the default.
    section.Reset();
    EXPECT_EQ(section.GetInt(0, "f", 0), -9999);
    ASSERT_EQ(section.Open("layout.txt"), 1);
    ASSERT_EQ(section.SelectSection("HUD"), 1);
    // Value 1 of x is the string "1.5": GetInt gives the default, while GetString returns the
    // text.
    EXPECT_EQ(section.GetInt(0, "x", 1), -9999);
    EXPECT_EQ(section.GetInt(0, "missing", 0), -9999);
    EXPECT_STREQ(section.GetString(0, "x", 1), "1.5");
    // This form returns a buffer the caller frees with std::free, and widens bytes without sign,
    // so 0xE9 stays 0xE9.
    wchar_t* wide = section.GetWString(0, "t", 0);
    EXPECT_EQ(static_cast<uint32_t>(wide[3]), 0xE9u);
    std::free(wide);
    // A missing key still yields a buffer to free, holding an empty string.
    wide = section.GetWString(0, "missing", 0);
    EXPECT_STREQ(wide, L"");
    std::free(wide);
    // Puts the first game form back for the tests that follow.
    CvSetVariant(CvVariant::Game1);
}

}  // namespace
