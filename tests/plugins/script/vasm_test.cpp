/*
 * Checks the assembler from several sides. Modules it writes are loaded and called on the
 * fixture's machine. Instruction encodings are compared byte by byte, and source errors are
 * matched by their exact message. The module file and its ".lin" and ".var" side files are read
 * back field by field through two little-endian readers.
 */
#include "tests/plugins/script/scripttest.h"

#include <cstring>

using namespace scripttest;

namespace {

class AssemblerTest : public ScriptTest {};

uint16_t Get16(const std::string& b, size_t at)
{
    // Low byte first: bytes 0xE7, 0xFF give 0xFFE7, which read as int16 is -25.
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
// Low half from at, high half from at + 2.
uint32_t Get32(const std::string& b, size_t at) { return Get16(b, at) | (static_cast<uint32_t>(Get16(b, at + 2)) << 16); }

TEST_F(AssemblerTest, ModulesRoundTripThroughTheLoaderAndRun)
{
    WriteModule("lib.vrc", "global long shared\nfunc Helper long ()\n push.long 5\n ret\nend\n");
    WriteModule("main.vrc",
                "module main.vrc\n"
                "import lib.vrc\n"
                "global string names[3]\n"
                "global float f\n"
                "api Record void (any)\n"
                "func Init long (long a, float b)\n"
                "    local char flags[4]\n"
                "    local long tmp\n"
                "    push.text \"hi \\\"there\\\"\"\n"
                "    call Record\n"
                "    push.long 0x10\n"
                "    ret\n"
                "end\n");
    // Loading main.vrc also loads lib.vrc through its import, which the checks below reach as
    // modules[1].
    CModule* m = vm.LoadModule("main.vrc");
    vm.AllocGlobals();
    EXPECT_EQ(m->imports.size(), 1u);
    EXPECT_EQ(m->vars.CountOf(VT_STRING), 3);
    EXPECT_EQ(m->vars.CountOf(VT_FLOAT), 1);
    EXPECT_EQ(vm.modules[1]->vars.CountOf(VT_LONG), 1);
    const FunctionRec& init = m->functions[1];
    // a and tmp count as longs, b as the one float, and flags[4] as four chars.
    EXPECT_EQ(init.localCount[VT_LONG], 2);
    EXPECT_EQ(init.localCount[VT_FLOAT], 1);
    EXPECT_EQ(init.localCount[VT_CHAR], 4);
    stack.Push(VValue::Long(1));
    stack.Push(VValue::Long(2));
    ASSERT_TRUE(vm.CallByName("Init", &stack));
    // The C++ literal hands the assembler hi \"there\", and its escapes leave hi "there".
    EXPECT_EQ(Log().texts[0], "hi \"there\"");
    ASSERT_EQ(stack.sp, 1);
    // Init pushes 0x10, which is 16.
    EXPECT_EQ(stack.values[0].l, 16);
}

TEST_F(AssemblerTest, EncodingsAreByteExact)
{
    VasmResult r = VasmAssemble(
        "global long g\n"
        "func F void (long a)\n"
        "top: load a\n"
        "    store g\n"
        "    storeelemx g\n"
        "    elem local:string:2\n"
        "    jf next\n"
        "next: jmp top\n"
        "    spawn F\n"
        "    const long -2\n"
        "    funcref F 1\n"
        "    add\n"
        "end\n",
        "m", "m.vas");
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<uint8_t> expected = {
        'V', 0x40, 0, 0,                   // 0: load local long 0
        's', 0, 0x00, 0, 0,                // 4: store global long 0
        's', 'U', 'I', 0x00, 0, 0,         // 9: element store with an offset
        'U', 0, 0x42, 2, 0,                // 15: element read of local string 2
        'i', 0, 2, 0,                      // 20: jf to 24, distance from its field at 22
        'g', 0xE7, 0xFF,                   // 24: jmp to 0, distance -25 from 25
        'T', 'b', 0, 0, 0,                 // 27: spawn slot 0
        'C', 0, 0xFE, 0xFF, 0xFF, 0xFF,    // 32: const long -2
        'F', 0, 0, 1, 0,                   // 38: function reference, import 1
        '+',
    };
    // Only the code of function 0, F, is compared; "next" labels the instruction right after jf,
    // at 24.
    EXPECT_EQ(r.image.functions[0].code, expected);
}

TEST_F(AssemblerTest, ErrorsNameTheLine)
{
    struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"func F void ()\n bogus\nend\n", "line 2: unknown instruction 'bogus'"},
        {"func F void ()\n load x\nend\n", "line 2: unknown variable 'x'"},
        {"func F void ()\n jmp nowhere\nend\n", "line 2: unknown label 'nowhere'"},
        {"func F void ()\n ret\n", "line 3: function without end"},
        {"global long a\nglobal float a\n", "line 2: 'a' declared twice"},
        {"wat\n", "line 1: unknown declaration 'wat'"},
        {"func F void ()\n push.text \"open\nend\n", "line 2: unterminated text"},
        {"func F void ()\ntop: push.long 1\n jf top\nend\n", "line 3: jump to 'top' too far"},
        // Names too long for their fields are reported at their statement.
        {"global long a\nmodule abcdefghijklmnopqrstuvwx.vrc\nfunc F void ()\n ret\nend\n",
         "line 2: module name longer than 23 bytes"},
        {"import abcdefghijklmnopqrst.vrc\nfunc F void ()\n ret\nend\n", "line 1: import name longer than 19 bytes"},
    };
    // Each case is assembled on its own with module name "m" and must fail with exactly that
    // message; the long module name is 28 bytes and the long import name 24.
    for (auto& c : cases) {
        VasmResult r = VasmAssemble(c.source, "m", "m.vas");
        EXPECT_FALSE(r.ok) << c.source;
        EXPECT_EQ(r.error, c.error);
    }
}

// Without a module statement the output file's name is the module's name: a name
// too long for the module is reported by that file, not by a source line.
TEST_F(AssemblerTest, OutputFileNameTooLongForTheModuleIsNamed)
{
    // The output name is 29 bytes, and with no module statement it has to fit the module's 23.
    VasmResult r = VasmAssemble("func F void ()\n ret\nend\n", "a_rather_long_module_name.vrc", "m.vas");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "the output file name 'a_rather_long_module_name.vrc' is the module's name and is longer than 23 "
                       "bytes; name the module with a 'module' statement");
    // A module statement names the module, so the same long file name passes.
    VasmResult named = VasmAssemble("module short.vrc\nfunc F void ()\n ret\nend\n", "a_rather_long_module_name.vrc",
                                    "m.vas");
    EXPECT_TRUE(named.ok) << named.error;
}

TEST_F(AssemblerTest, DebugFilesFollowTheirLayout)
{
    VasmFiles files = VasmBuild("global long score\n"
                                "api Record void (any)\n"
                                "func F void (string s)\n"
                                "    local long arr[3]\n"
                                "    push.long 1\n"
                                "    call Record\n"
                                "    ret\n"
                                "end\n",
                                "m.vrc", "mission.vas");
    ASSERT_TRUE(files.ok) << files.error;
    const std::string& lin = files.lin;
    // Three records of function slot 1: offsets 0, 5, 8 on lines 5, 6, 7.
    ASSERT_EQ(lin.size(), 4 * 8 + 10 + 128u);
    // Each record is function slot, code offset, a zero word, then source line.
    const uint16_t records[3][4] = {{1, 0, 0, 5}, {1, 5, 0, 6}, {1, 8, 0, 7}};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Get16(lin, i * 8 + k * 2), records[i][k]);
    }
    // The fourth record's second field holds -1.
    EXPECT_EQ(static_cast<int16_t>(Get16(lin, 3 * 8 + 2)), -1);
    EXPECT_STREQ(lin.c_str() + 4 * 8 + 10, "mission.vas");

    const std::string& var = files.var;
    // The header is -1, then a block count of 1, then the 32-bit offset of the next block.
    EXPECT_EQ(static_cast<int16_t>(Get16(var, 0)), -1);
    EXPECT_EQ(Get16(var, 2), 1);
    EXPECT_EQ(Get32(var, 4), var.size()) << "one block: the next offset is the end of the file";
    // Group long: arr (local, first 0, length 3) and score (global, first 0).
    EXPECT_EQ(var[8], 0);
    EXPECT_EQ(Get16(var, 9), 2);
    EXPECT_EQ(var[11], 1);
    EXPECT_EQ(Get16(var, 12), 0);
    EXPECT_EQ(Get16(var, 14), 3);
    EXPECT_STREQ(var.c_str() + 16, "arr");
    EXPECT_EQ(var[11 + 38], 0);
    EXPECT_STREQ(var.c_str() + 16 + 38, "score");
    // Group string: the parameter s.
    size_t group = 11 + 2 * 38;
    EXPECT_EQ(var[group], 2);
    EXPECT_EQ(Get16(var, group + 1), 1);
    // The entry starts at group + 3, and its name five bytes further on.
    EXPECT_STREQ(var.c_str() + group + 3 + 5, "s");
    // The last byte of the file is 0xFF.
    EXPECT_EQ(static_cast<uint8_t>(var.back()), 0xFF);
}

TEST_F(AssemblerTest, WriterPlacesBodiesAfterTheBlock)
{
    std::string bytes = Assemble("func A void ()\n ret\nend\napi Record void (any)\nfunc B void ()\n push.byte 1\n ret\nend\n", "m");
    // Four magic bytes, then a 16-bit value at 6 and, at 8, the offset h where bodies start.
    ASSERT_EQ(bytes.substr(0, 4), "VoRC");
    EXPECT_EQ(Get16(bytes, 6), 0x0204);
    uint32_t h = Get32(bytes, 8);
    // Record A: slot 0, name length 1, "A", kind 0, then B and Z.
    size_t record = 12 + 24 + 2 + 2 + 2 + 1 + 2;
    EXPECT_EQ(Get16(bytes, record), 0);
    // A's body offset is at record + 5 and its size at record + 9.
    uint32_t b = Get32(bytes, record + 5);
    uint32_t z = Get32(bytes, record + 9);
    // A's body starts at h, right after the block.
    EXPECT_EQ(b, h);
    // A's body is 6 bytes: 1 + 4 + 1.
    EXPECT_EQ(z, 1u + 4u + 1u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[b + 2]), 0xFF);
    // The 32-bit field after the 0xFF byte holds 1, and the byte after it is 'r'.
    EXPECT_EQ(Get32(bytes, b + 3), 1u);
    EXPECT_EQ(bytes[b + 7], 'r');
}

}  // namespace
