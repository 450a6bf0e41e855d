// The one table of the script machine's instruction set: for every instruction byte
// its mnemonic, the layout of its operands, its handler in the interpreter and the
// text its conversions and run errors name. The interpreter's dispatch table, the
// assembler (tools/vasm) and the run-error texts are all made from this list.
//
// Every byte the list does not name (and 'R') is the run error "Illegal Instruction".
#pragma once

#include <cstdint>
#include <string_view>

// How the operand bytes after an opcode are laid out (little-endian, unaligned).
enum class VOperands : uint8_t {
    None,      // no operand bytes
    Jump,      // i16 distance, counted from the distance field
    JumpIf,    // one byte that is not read, then a u16 distance counted from its field
    Slot,      // u16 function slot of the thread's module
    Spawn,     // one byte; when it is 'b': one byte that is not read, then a u16 slot
    Var,       // variable operand: type (bits 0-5) and scope (bits 6-7) byte, 16-bit index
    ElemRead,  // mode byte ('I': an element offset is popped too), then a variable operand
    Store,     // optional prefix byte 'U' (subscript store), mode byte, variable operand
    Type,      // one type byte
    Const,     // type byte, then the payload: long and date u32, float 8-byte double, char one byte
    Text,      // NUL-terminated text of at most 32767 bytes
    FuncRef,   // u16 slot, i16 module (0 this module, else an import number)
    U32,       // u32
    F64,       // 8-byte double
    U8,        // one byte
    S8,        // one signed byte
};

// X(byte, mnemonic, operands, handler, text). The handlers are the interpreter's;
// text is the context the instruction's conversions and run errors name.
#define VOPCODE_TABLE(X)                                                                                       \
    /* arithmetic and bits */                                                                                  \
    X(0x2B, "add", None, IAdd, "Instruction Add")                                                              \
    X(0x2D, "sub", None, ISub, "Instruction Sub")                                                              \
    X(0x2A, "mul", None, IMul, "I_Mul")                                                                        \
    X(0x2F, "div", None, IDiv, "I_Div")                                                                        \
    X(0x25, "mod", None, IMod, "I_Mod")                                                                        \
    X(0x26, "and", None, IAnd, "I_And")                                                                        \
    X(0x7C, "or", None, IOr, "I_Or")                                                                           \
    X(0x5E, "xor", None, IXor, "I_Xor")                                                                        \
    X(0x6A, "shr", None, IShr, "Instruction Shr")                                                              \
    X(0x62, "shl", None, IShl, "Instruction Shl")                                                              \
    /* unary */                                                                                                \
    X(0x21, "not", None, INot, "I_Not")                                                                        \
    X(0x7E, "neg", None, INeg, "Neg(~) Operator used on a non integer")                                        \
    /* logical */                                                                                              \
    X(0x41, "land", None, ILAnd, "Instruction LAnd")                                                           \
    X(0x4F, "lor", None, ILOr, "Instruction LOr")                                                              \
    /* comparisons */                                                                                          \
    X(0x3C, "lt", None, ILess, "Instruction <")                                                                \
    X(0x3E, "gt", None, IGreater, "Instruction >")                                                             \
    X(0x6B, "le", None, ILessEq, "Instruction <=")                                                             \
    X(0x6E, "ge", None, IGreaterEq, "Instruction >=")                                                          \
    X(0x65, "eq", None, IEqual, "Instruction ==")                                                              \
    X(0x78, "ne", None, INotEqual, "Instruction !=")                                                           \
    /* control flow */                                                                                         \
    X(0x67, "jmp", Jump, IJump, "")                                                                            \
    X(0x69, "jf", JumpIf, IJumpIfFalse, "Not logical var used in If")                                          \
    X(0x42, "case", Jump, ICase, "error in type casting in caseif")                                            \
    X(0x64, "range", Jump, ICaseRange, "error in type casting in caseif")                                      \
    X(0x63, "call", Slot, ICall, "")                                                                           \
    X(0x72, "ret", None, IReturn, "Casting return value")                                                      \
    X(0x7A, "drop", None, IDrop, "")                                                                           \
    X(0x54, "spawn", Spawn, ISpawn, "")                                                                        \
    /* loads, stores and elements */                                                                           \
    X(0x56, "load", Var, ILoad, "")                                                                            \
    X(0x49, "loadx", Var, ILoadOffset, "Array or string index is non convertable to long(rval)")               \
    X(0x55, "elem", ElemRead, IElemRead, "I_XChar")                                                            \
    X(0x73, "store", Store, IStore, "I_Store")                                                                 \
    X(0x7D, "inc", Var, IIncrement, "Variable can't be incremented")                                           \
    X(0x7B, "dec", Var, IDecrement, "Variable can't be incremented")                                           \
    X(0x4B, "cast", Type, ICast, "error in type casting")                                                      \
    /* constants */                                                                                            \
    X(0x43, "const", Const, IConst, "")                                                                        \
    X(0x53, "push.text", Text, IString, "")                                                                    \
    X(0x46, "funcref", FuncRef, IFuncRef, "")                                                                  \
    X(0xC0, "push.long", U32, IPushLong, "")                                                                   \
    X(0xC1, "push.float", F64, IPushFloat, "")                                                                 \
    X(0xC4, "push.char", U8, IPushChar, "")                                                                    \
    X(0xC8, "push.byte", S8, IPushByte, "")

// The text of every byte the list does not name.
inline constexpr const char* kVIllegalInstructionText = "Illegal Instruction";

// One row of the list without its handler (what the assembler and the reports need).
struct VOpcodeInfo {
    uint8_t byte = 0;
    const char* mnemonic = nullptr;  // null: not an instruction
    VOperands operands = VOperands::None;
    const char* text = "";
};

namespace vopcodes_detail {
struct Rows {
    VOpcodeInfo byByte[256] = {};
    constexpr Rows()
    {
        for (int b = 0; b < 256; ++b) byByte[b].byte = static_cast<uint8_t>(b);
#define VOPCODE_INFO_ROW(byte_, mnemonic_, operands_, handler_, text_) \
    byByte[byte_] = VOpcodeInfo{byte_, mnemonic_, VOperands::operands_, text_};
        VOPCODE_TABLE(VOPCODE_INFO_ROW)
#undef VOPCODE_INFO_ROW
    }
};
inline constexpr Rows kRows{};
}  // namespace vopcodes_detail

// The row of an instruction byte (mnemonic null for a byte that is no instruction).
constexpr const VOpcodeInfo& VOpcode(uint8_t byte) { return vopcodes_detail::kRows.byByte[byte]; }

// The row of a mnemonic, or null when no instruction has it.
constexpr const VOpcodeInfo* VOpcodeByMnemonic(std::string_view mnemonic)
{
    for (const VOpcodeInfo& row : vopcodes_detail::kRows.byByte) {
        if (row.mnemonic && mnemonic == row.mnemonic) return &row;
    }
    return nullptr;
}

// The text an instruction's conversions and run errors name.
constexpr const char* VOpcodeText(uint8_t byte) { return VOpcode(byte).text; }
