/*
 * Checks the opcode table against the assembler: each byte from 0 to 255 has a row whose byte
 * field equals that byte, and each row with a mnemonic must be found again by that mnemonic and
 * assemble, with a sample operand of its layout, to its own byte followed by the expected number
 * of operand bytes. The other tests cover bytes with no instruction, the mode bytes that element
 * and store forms emit, forms the assembler rejects, and the context texts read from the table.
 */
#include "plugins/script/vopcodes.h"
#include "tools/vasm/vasm.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// A sample operand text of each layout and the number of operand bytes it makes.
struct Sample {
    // Appended right after the mnemonic, so each non-empty sample starts with a space; None uses
    // an empty text.
    const char* operands;
    size_t bytes;
};

// kSamples.at throws for a layout with no entry, so every layout any row uses needs one here; "
// top" names the label the test puts before the instruction, and " F" and " v" name the wrapper
// function and its parameter.
const std::map<VOperands, Sample> kSamples = {
    {VOperands::None, {"", 0}},        {VOperands::Jump, {" top", 2}},      {VOperands::JumpIf, {" 2", 3}},
    {VOperands::Slot, {" F", 2}},      {VOperands::Spawn, {" F", 4}},       {VOperands::Var, {" v", 3}},
    {VOperands::ElemRead, {" v", 4}},  {VOperands::Store, {" v", 4}},       {VOperands::Type, {" long", 1}},
    {VOperands::Const, {" char 1", 2}}, {VOperands::Text, {" \"ab\"", 3}},  {VOperands::FuncRef, {" F 0", 4}},
    {VOperands::U32, {" 7", 4}},       {VOperands::F64, {" 1.5", 8}},       {VOperands::U8, {" 7", 1}},
    {VOperands::S8, {" -1", 1}},
};

TEST(OpcodeTable, EveryInstructionAssemblesToItsByteWithItsOperandLayout)
{
    // Counts only rows with a mnemonic; the total is checked after the loop, so adding or removing
    // an instruction fails until that number changes.
    int instructions = 0;
    for (int b = 0; b < 256; ++b) {
        const VOpcodeInfo& row = VOpcode(static_cast<uint8_t>(b));
        EXPECT_EQ(row.byte, b);
        // Rows without a mnemonic are holes, and only their byte field is checked.
        if (!row.mnemonic) continue;
        ++instructions;
        SCOPED_TRACE(row.mnemonic);
        const VOpcodeInfo* found = VOpcodeByMnemonic(row.mnemonic);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->byte, b) << "mnemonics are unique";
        const Sample& sample = kSamples.at(row.operands);
        VasmResult r = VasmAssemble(std::string("func F void (long v)\ntop: ") + row.mnemonic + sample.operands + "\nend\n",
                                    "m", "m.vas");
        ASSERT_TRUE(r.ok) << r.error;
        const std::vector<uint8_t>& code = r.image.functions[0].code;
        // One opcode byte plus the operand bytes, so the U32 sample " 7" must give 1 + 4 = 5
        // bytes.
        ASSERT_EQ(code.size(), 1 + sample.bytes);
        EXPECT_EQ(code[0], b);
    }
    EXPECT_EQ(instructions, 42) << "the instruction set lists 42 instructions";
}

TEST(OpcodeTable, BytesWithoutAnInstructionHaveNoMnemonic)
{
    // A few bytes with no instruction, including the one the report tests use to raise an illegal
    // instruction.
    for (uint8_t b : {uint8_t{0}, uint8_t{'R'}, uint8_t{'a'}, uint8_t{0xC2}, uint8_t{0xFF}}) {
        EXPECT_EQ(VOpcode(b).mnemonic, nullptr) << int{b};
    }
    EXPECT_EQ(VOpcodeByMnemonic("bogus"), nullptr);
    EXPECT_STREQ(kVIllegalInstructionText, "Illegal Instruction");
}

// A suffix fills a mode byte: "store v" gives 's' then 0, "storex" puts 'I' there, and "storeelem"
// inserts 'U' after 's', making the code one byte longer.
TEST(OpcodeTable, ElementAndStoreFormsChooseTheirModeBytes)
{
    struct {
        const char* form;
        std::vector<uint8_t> code;
    } cases[] = {
        {"elem v", {'U', 0, 0x40, 0, 0}},       {"elemx v", {'U', 'I', 0x40, 0, 0}},
        {"store v", {'s', 0, 0x40, 0, 0}},      {"storex v", {'s', 'I', 0x40, 0, 0}},
        {"storeelem v", {'s', 'U', 0, 0x40, 0, 0}}, {"storeelemx v", {'s', 'U', 'I', 0x40, 0, 0}},
    };
    for (const auto& c : cases) {
        VasmResult r = VasmAssemble(std::string("func F void (long v)\n ") + c.form + "\nend\n", "m", "m.vas");
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.image.functions[0].code, c.code) << c.form;
    }
    // Each of these combines a suffix with an instruction that has no such form, so assembly must
    // fail.
    for (const char* bad : {"loadx2 v", "addx", "loadelem v", "jmpx top"}) {
        VasmResult r = VasmAssemble(std::string("func F void (long v)\ntop: ") + bad + "\nend\n", "m", "m.vas");
        EXPECT_FALSE(r.ok) << bad;
    }
}

TEST(OpcodeTable, ContextTextsComeFromTheTable)
{
    EXPECT_STREQ(VOpcodeText('+'), "Instruction Add");
    EXPECT_STREQ(VOpcodeText('*'), "I_Mul");
    EXPECT_STREQ(VOpcodeText('K'), "error in type casting");
    EXPECT_STREQ(VOpcodeText('r'), "Casting return value");
    // A byte with no context text gives an empty string rather than null.
    EXPECT_STREQ(VOpcodeText('R'), "");
}

}  // namespace
