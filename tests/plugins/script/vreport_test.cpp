// The run-error report with the debug side files, and the side-file readers.
#include "plugins/script/vsidefiles.h"
#include "tests/plugins/script/scripttest.h"

#include <cstring>

using namespace scripttest;

namespace {

// Runs a module function that must fail fatally and extracts the run-error report it produces.
class ReportTest : public ScriptTest {
protected:
    // Loads the module file and calls the function; answers the report text.
    std::string ReportOf(const std::string& file, const char* function)
    {
        // Loads only when the first loaded module is another file, so further calls on the same
        // module reuse it; after each fresh load the file cache is freed and the globals are
        // allocated before any call.
        if (vm.modules.empty() || vm.modules[0]->name != file) {
            vm.LoadModule(file.c_str());
            vm.FreeFileCache();
            vm.AllocGlobals();
        }
        // Cleared so that LastReport holds only the output of this call.
        capture.Clear();
        DM_EXPECT_FATAL(vm.CallByName(function, &stack), 1);
        // Drops whatever the failed call left on the stack before the next call.
        ClearStack();
        std::string report = LastReport();
        size_t start = report.find("Runerror\n");
        size_t end = report.find("--------------- --- -- -\n");
        // Keeps only the text from the "Runerror" header up to the dashed footer; if either marker
        // is missing, the whole report comes back so a failing expectation shows all of it.
        return start == std::string::npos || end == std::string::npos ? report : report.substr(start, end - start);
    }
};

// The trailing numbers are the source lines the expected report quotes. Inner reaches the failing
// byte after 4 + 5 + 1 = 10 bytes (text, store, drop), so its ip is 0x000B, one past that byte.
const char kTwoFrames[] =
    "global long score\n"      // 1
    "global string title\n"    // 2
    "func Inner void (long a, long b)\n"
    "    local string s\n"
    "    push.text \"hi\"\n"   // 5
    "    store s\n"            // 6
    "    drop\n"               // 7
    "    byte 0x52\n"          // 8
    "    ret\n"                // 9
    "end\n"
    "func Init void ()\n"
    "    local long count\n"
    "    push.long 2\n"        // 13
    "    store count\n"        // 14
    "    push.long 7\n"        // 15
    "    call Inner\n"         // 16
    "    ret\n"                // 17
    "end\n";

// Frames are listed innermost first, each with its locals followed by the module globals.
TEST_F(ReportTest, TwoFramesUnderInitWithTheirVariables)
{
    WriteModuleWithSideFiles("m.vrc", kTwoFrames, "m.vas");
    EXPECT_EQ(ReportOf("m.vrc", "Init"),
              "Runerror\n---------------------\n"
              "RUNERROR\n"
              "    Illegal Instruction\n"
              "    |\n"
              // The line of a frame is that of the first record after the failing byte.
              "    | Inner(..)   0x000B ip (m.vas 9)\n"
              "    |      long a = 2, b = 7;\n"
              "    |      string s = \"hi\";\n"
              "    |      long score = 0;\n"
              "    |      string title = \"\";\n"
              "    | Init(..)   0x0012 ip (m.vas 17)\n"
              "    |      long count = 2;\n"
              "    |      long score = 0;\n"
              "    |      string title = \"\";\n");
}

// A function declared with api has no script frame, so the report names no function or line.
TEST_F(ReportTest, AGameFunctionWithoutAFrameFailsSomewhereElse)
{
    WriteModule("m.vrc", "api Fail void ()\n");
    EXPECT_EQ(ReportOf("m.vrc", "Fail"),
              "Runerror\n---------------------\nRUNERROR\n    | in somewhere else\n    | 'game function failed'\n");
}

// Variables are printed grouped by type, in the order long, float, string, char, res, whatever
// their declaration order. Numbers go five to a line and strings two, so v6 and v7 start a new
// line and s3 stands alone. Floats print with six decimals.
TEST_F(ReportTest, GroupsBreakAfterFiveNumbersAndTwoStrings)
{
    WriteModuleWithSideFiles("m.vrc",
                             "func Init void ()\n"
                             "    local long v1\n local long v2\n local long v3\n local long v4\n"
                             "    local long v5\n local long v6\n local long v7\n"
                             "    local string s1\n local string s2\n local string s3\n"
                             "    local char c\n local float f\n local resource r\n"
                             "    push.long -4\n store v7\n push.float 1.5\n store f\n push.char -3\n store c\n"
                             "    push.long 1234567\n cast resource\n store r\n push.text \"x\"\n store s2\n"
                             "    byte 0x52\n"
                             "end\n");
    EXPECT_NE(ReportOf("m.vrc", "Init")
                  .find("    |      long v1 = 0, v2 = 0, v3 = 0, v4 = 0, v5 = 0;\n"
                        "    |      long v6 = 0, v7 = -4;\n"
                        "    |      float f = 1.500000;\n"
                        "    |      string s1 = \"\", s2 = \"x\";\n"
                        "    |      string s3 = \"\";\n"
                        "    |      char c = -3;\n"
                        "    |      res r = 1234567;\n"),
              std::string::npos)
        << LastReport();
}

TEST_F(ReportTest, ArrayElementsAreNamedByTheirPlace)
{
    // Each array element is a separate entry named by its index and counts toward the five per
    // line: pad's four elements plus arr[0] fill the first line.
    WriteModuleWithSideFiles("m.vrc", "func Init void ()\n local long pad[4]\n local long arr[3]\n byte 0x52\nend\n");
    std::string report = ReportOf("m.vrc", "Init");
    EXPECT_NE(report.find("    |      long pad[0] = 0, pad[1] = 0, pad[2] = 0, pad[3] = 0, arr[0] = 0;\n"
                          "    |      long arr[1] = 0, arr[2] = 0;\n"),
              std::string::npos)
        << report;
}

TEST_F(ReportTest, OffsetsShowTheirLowSixteenBits)
{
    std::string body;
    // push.long is 5 bytes and drop 1. 12427 pairs make 74562 bytes, and push.char adds 2, so the
    // failing byte sits at 0x12344 and ip is 0x12345, printed as its low 16 bits, 0x2345.
    for (int i = 0; i < 0x12344 / 6; ++i) body += " push.long 1\n drop\n";  // 6 bytes a pair
    WriteModule("m.vrc", "func Init void ()\n" + body + " push.char 1\n byte 0x52\nend\n");  // 0x12344 bytes before it
    EXPECT_NE(ReportOf("m.vrc", "Init").find("    | Init(..)   0x2345 ip (No lineinfo file)\n"), std::string::npos);
}

TEST_F(ReportTest, ALineFileThatAppearsLaterIsReadAMissingVarFileIsNot)
{
    // Written without side files, so the first report has no line information.
    WriteModule("m.vrc", "func Init void ()\n local long n\n byte 0x52\nend\n");
    EXPECT_NE(ReportOf("m.vrc", "Init").find("| Init(..)   0x0001 ip (No lineinfo file)\n"), std::string::npos);
    // Only the side files are written; the module already loaded stays as it is.
    VasmFiles files = VasmBuild("func Init void ()\n local long n\n byte 0x52\nend\n", "m.vrc", "late.vas");
    dmtest::WriteFile("m.lin", files.lin);
    dmtest::WriteFile("m.var", files.var);
    std::string report = ReportOf("m.vrc", "Init");
    EXPECT_NE(report.find("| Init(..)   0x0001 ip (late.vas 3)\n"), std::string::npos) << report;
    // The .var file was missing at the first report and is not looked for again, while the .lin
    // file is.
    EXPECT_EQ(report.find("long n"), std::string::npos) << "the variable names stay unknown";
}

TEST_F(ReportTest, TwoModulesReadTheirOwnSideFiles)
{
    // Each module gets its own source name, so the line text shows which .lin file was read.
    WriteModuleWithSideFiles("b.vrc", "func InB void ()\n local long inB\n byte 0x52\nend\n", "b.vas");
    WriteModuleWithSideFiles("a.vrc", "import b.vrc\nfunc InA void ()\n local long inA\n byte 0x52\nend\n", "a.vas");
    std::string a = ReportOf("a.vrc", "InA");
    EXPECT_NE(a.find("| InA(..)   0x0001 ip (a.vas 4)\n    |      long inA = 0;\n"), std::string::npos) << a;
    // a.vrc is still the first module, so ReportOf does not reload it, and InB runs from the
    // imported b.vrc.
    std::string b = ReportOf("a.vrc", "InB");
    EXPECT_NE(b.find("| InB(..)   0x0001 ip (b.vas 3)\n    |      long inB = 0;\n"), std::string::npos) << b;
}

TEST_F(ReportTest, SideFilesFollowTheModulesStoredName)
{
    // A name without an extension is used as it is; the loose files' rules find it in
    // any case and with either separator.
    const std::string source = "module Sub\\\\Mission\nfunc Init void ()\n byte 0x52\nend\n";
    // The side-file name comes from the name stored by the module line, not from "x" or the
    // "m.vrc" file it is written to.
    VasmFiles files = VasmBuild(source, "x", "mission.vas");
    ASSERT_TRUE(files.ok) << files.error;
    dmtest::WriteFile("m.vrc", files.module);
    // Lower case with a forward slash, while the stored name has capitals and a backslash; the
    // lookup must still find it.
    dmtest::WriteFile("sub/mission", files.lin);
    EXPECT_EQ(VSideFileName("Sub\\Mission", ".lin"), "Sub\\Mission");
    EXPECT_NE(ReportOf("m.vrc", "Init").find("| Init(..)   0x0001 ip (mission.vas 3)\n"), std::string::npos) << LastReport();
}

TEST_F(ReportTest, NamesOutsideTheWorkingFolderCountAsMissing)
{
    // An absolute path and a path above the working folder are both treated as having no side
    // files.
    for (const char* name : {"/tmp/abs.vrc", "../up.vrc"}) {
        VSideFiles files;
        EXPECT_EQ(files.LineInfoLookup(name, 0, 1), kVNoLineInfoText) << name;
        EXPECT_EQ(files.VarNameLookup(name, 0, VT_LONG, 1, 0), std::nullopt) << name;
    }
}

// ---- the side-file readers on hand-made bytes ----

void Put16(std::vector<uint8_t>& out, int v)
{
    // Little-endian, low byte first; the value is cut to 16 bits, so -1 writes two 0xFF bytes.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    // Low half first, which keeps the whole 32-bit value little-endian.
    Put16(out, static_cast<int>(v & 0xFFFF));
    Put16(out, static_cast<int>(v >> 16));
}

// Records {slot, offset, file, line}, the end record, 10 bytes, then names of 128 bytes.
std::vector<uint8_t> Lin(std::initializer_list<std::array<int, 4>> records, std::initializer_list<std::string> names)
{
    std::vector<uint8_t> out;
    for (const auto& r : records) {
        for (int v : r) Put16(out, v);
    }
    // The end record, slot and offset both -1.
    for (int v : {-1, -1, 0, 0}) Put16(out, v);
    // Ten zero bytes lie between the end record and the first name.
    out.resize(out.size() + 10);
    for (const std::string& n : names) {
        std::string field = n;
        // Pads short names with zeros and cuts longer names to the 128-byte field.
        field.resize(128, '\0');
        out.insert(out.end(), field.begin(), field.end());
    }
    return out;
}

TEST(SideFileReaders, LineLookupTakesTheFirstRecordAfterTheFailingByte)
{
    const auto lin = Lin({{0, 0, 0, 10}, {0, 4, 0, 11}, {1, 0, 1, 20}, {1, 6, 1, 21}}, {"a.vas", "b.vas"});
    const struct {
        int slot, offset;
        const char* expected;
    } cases[] = {
        {0, 1, "a.vas 11"},  {0, 4, "a.vas 11"}, {0, 5, "a.vas 11"}, {0, 99, "a.vas 11"},
        {1, 3, "b.vas 21"},  {1, 7, "b.vas 21"}, {1, 0, "b.vas 20"}, {2, 1, "Can't find lineinfo for func."},
    };
    for (const auto& c : cases) EXPECT_EQ(VLineInfoFromBytes(lin, c.slot, c.offset), c.expected) << c.slot << " " << c.offset;
}

TEST(SideFileReaders, DamagedLineFilesEndTheLookup)
{
    const std::string noFunc = kVNoFunctionLineText;
    std::string longName(200, 'n');
    // The 200-character name comes back cut to the 128 bytes of its field.
    EXPECT_EQ(VLineInfoFromBytes(Lin({{0, 0, 0, 1}}, {longName}), 0, 1), std::string(128, 'n') + " 1")
        << "a name fills its 128-byte field";
    EXPECT_EQ(VLineInfoFromBytes(Lin({{0, 0, 3, 1}}, {"a"}), 0, 1), noFunc) << "file number beyond the names";
    EXPECT_EQ(VLineInfoFromBytes(Lin({{0, 0, -1, 1}}, {"a"}), 0, 1), noFunc) << "negative file number";
    auto cut = Lin({{0, 0, 0, 1}}, {"a"});
    cut.resize(cut.size() - 1);
    EXPECT_EQ(VLineInfoFromBytes(cut, 0, 1), noFunc) << "short name";
    // Twelve bytes keep the one 8-byte record and only half of the end record.
    cut.resize(12);
    EXPECT_EQ(VLineInfoFromBytes(cut, 0, 1), noFunc) << "no end record";
    EXPECT_EQ(VLineInfoFromBytes({}, 0, 1), noFunc);
}

// One ".var" block: {type, [{scope, first, length, name}]} groups, then 0xFF.
struct Entry {
    int scope, first, length;
    std::string name;
};
// A block starts with a 16-bit -1, the slot, and a 32-bit offset of the next block that is filled
// in once the block is written. Each group is a type byte and a 16-bit entry count, and each entry
// is a scope byte, first, length and a 33-byte name. A next value below zero points to the end of
// this block, where the next block would start.
void VarBlockBytes(std::vector<uint8_t>& out, int slot, std::initializer_list<std::pair<int, std::vector<Entry>>> groups,
                   int64_t next = -1)
{
    size_t start = out.size();
    Put16(out, -1);
    Put16(out, slot);
    Put32(out, 0);
    for (const auto& g : groups) {
        out.push_back(static_cast<uint8_t>(g.first));
        Put16(out, static_cast<int>(g.second.size()));
        for (const Entry& e : g.second) {
            out.push_back(static_cast<uint8_t>(e.scope));
            Put16(out, e.first);
            Put16(out, e.length);
            std::string field = e.name;
            field.resize(33, '\0');
            out.insert(out.end(), field.begin(), field.end());
        }
    }
    out.push_back(0xFF);
    uint32_t to = next < 0 ? static_cast<uint32_t>(out.size()) : static_cast<uint32_t>(next);
    // Fills the four-byte next field left at start + 4, behind the two 16-bit header fields.
    std::memcpy(&out[start + 4], &to, 4);
}

TEST(SideFileReaders, VariableNamesByTypeScopeAndIndex)
{
    std::vector<uint8_t> var;
    // arr has first 4 and length 3 and so covers variables 4 to 6: variable 5 is arr[1], and 7
    // lies past every range.
    VarBlockBytes(var, 0, {{VT_LONG, {{1, 0, 1, "a"}, {0, 0, 1, "g"}, {1, 4, 3, "arr"}}}, {VT_STRING, {{1, 0, 1, "s"}}}});
    // The 40-character name is stored cut to its 33-byte field, which is what the lookup returns.
    VarBlockBytes(var, 1, {{VT_CHAR, {{1, 0, 1, std::string(40, 'c')}}}});
    VVarIndex index = VVarIndexBuild(var);
    ASSERT_EQ(index.size(), 2u);
    const struct {
        int slot, type, scope, variable;
        const char* expected;  // null: no name
    } cases[] = {
        {0, VT_LONG, 1, 0, "a"},   {0, VT_LONG, 0, 0, "g"},  {0, VT_LONG, 1, 5, "arr[1]"}, {0, VT_LONG, 1, 7, nullptr},
        {0, VT_STRING, 1, 0, "s"}, {0, VT_FLOAT, 1, 0, nullptr}, {1, VT_CHAR, 1, 0, "ccccccccccccccccccccccccccccccccc"},
        {2, VT_LONG, 1, 0, nullptr},
    };
    for (const auto& c : cases) {
        std::optional<std::string> name = VVarNameFromBytes(var, index, c.slot, c.type, c.scope, c.variable);
        if (c.expected) {
            EXPECT_EQ(name, std::string(c.expected)) << c.slot << " " << c.variable;
        } else {
            EXPECT_EQ(name, std::nullopt) << c.slot << " " << c.variable;
        }
    }
}

TEST(SideFileReaders, DamagedVarFilesEndTheLookup)
{
    std::vector<uint8_t> var;
    // The next offset lies past the end of the file, so the index stops after the first block and
    // slot 1 is never reached.
    VarBlockBytes(var, 0, {{VT_LONG, {{1, 0, 1, "a"}}}}, 100000);  // the chain leaves the file
    VarBlockBytes(var, 1, {{VT_LONG, {{1, 0, 1, "b"}}}});
    VVarIndex index = VVarIndexBuild(var);
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(VVarNameFromBytes(var, index, 1, VT_LONG, 1, 0), std::nullopt);
    // A chain that loops stops after 1024 blocks.
    std::vector<uint8_t> loop;
    // A next offset of 0 points the block back at itself, so only the 1024-block limit ends the
    // index.
    VarBlockBytes(loop, 3, {}, 0);
    EXPECT_EQ(VVarIndexBuild(loop).size(), 1024u);
    // An index pointing at a block of another slot.
    EXPECT_EQ(VVarNameFromBytes(var, {{7, 0}}, 7, VT_LONG, 1, 0), std::string("Program error"));
    // Cut in the middle of an entry.
    std::vector<uint8_t> cut;
    VarBlockBytes(cut, 0, {{VT_LONG, {{1, 0, 1, "a"}}}});
    // Removes the closing 0xFF and 9 bytes of the 33-byte name field, leaving the entry
    // incomplete.
    cut.resize(cut.size() - 10);
    EXPECT_EQ(VVarNameFromBytes(cut, VVarIndexBuild(cut), 0, VT_LONG, 1, 0), std::nullopt);
    // A negative first index or a scope above 16 ends the search.
    std::vector<uint8_t> bad;
    // The entry with first -1 stops the search, so the valid "a" after it is never reached.
    VarBlockBytes(bad, 0, {{VT_LONG, {{1, -1, 1, "x"}, {1, 0, 1, "a"}}}});
    EXPECT_EQ(VVarNameFromBytes(bad, VVarIndexBuild(bad), 0, VT_LONG, 1, 0), std::nullopt);
}

}  // namespace
