// Script threads and their call frames. A frame is one activation of a script
// function; a thread is a chain of frames on an operand stack.
#pragma once

#include "plugins/script/varblock.h"
#include "plugins/script/vmodule.h"
#include "plugins/script/vstack.h"

#include <cstdint>
#include <memory>

class CModule;
class VMachine;
class VThread;
struct FunctionRec;

class VFrame {
public:
    VFrame() = default;
    VFrame(const VFrame&) = delete;
    VFrame& operator=(const VFrame&) = delete;

    // Converts in place; on failure the run error of this frame's thread, with the
    // context (or the fixed texts for date, binary, resource and invalid targets).
    void ConvertValue(VValue& value, int type, const char* context)
    {
        if (value.type != type && type != VT_ANY) ConvertOther(value, type, context);
    }
    // Brings two operands to one type by the additive (Promote) or the
    // multiplicative (PromoteMulDiv) ranks; answers that type.
    int Promote(VValue& left, VValue& right, const char* context);
    int PromoteMulDiv(VValue& left, VValue& right, const char* context);
    // Converts a value to a variable's type and stores it into the block.
    void ConvertRtoL(VarBlock& block, int type, VValue& value, int index, bool bounds);

    // Reads code operands at ip and advances it; a read past the end of the code is a run error.
    uint8_t FetchU8()
    {
        if (static_cast<uint64_t>(ip) >= static_cast<uint64_t>(codeSize)) OutsideTheCode();
        return code[ip++];
    }
    uint16_t FetchU16()
    {
        if (ip < 0 || ip + 2 > codeSize) OutsideTheCode();
        const uint8_t* p = code + ip;
        ip += 2;
        return static_cast<uint16_t>(p[0] | (p[1] << 8));
    }
    // True when n operand bytes lie at ip (the interpreter's fast paths read them unchecked).
    bool Has(int64_t n) const { return ip >= 0 && ip + n <= codeSize; }
    int16_t FetchI16() { return static_cast<int16_t>(FetchU16()); }
    uint32_t FetchU32()
    {
        uint32_t lo = FetchU16();
        return lo | (static_cast<uint32_t>(FetchU16()) << 16);
    }
    double FetchDouble();

    const FunctionRec* func = nullptr;
    const uint8_t* code = nullptr;  // func->code, as it was when the call began
    int64_t codeSize = 0;
    int64_t ip = 0;  // offset of the next byte in func->code
    VarBlock locals;
    VFrame* caller = nullptr;
    VThread* thread = nullptr;
    CModule* module = nullptr;
    VStack* stack = nullptr;
    int base = 0;  // stack depth at entry, after the arguments were taken off

private:
    void ConvertOther(VValue& value, int type, const char* context);
    // The run error of a read past the code (ip moves to the end when it was inside).
    [[noreturn]] void OutsideTheCode();
    int PromoteBy(VValue& left, VValue& right, const char* context, int (*rank)(int));
};

class VThread {
public:
    explicit VThread(VMachine* owner);
    // Ends its frames and, for a stack of its own, frees the stack's strings.
    ~VThread();
    VThread(const VThread&) = delete;
    VThread& operator=(const VThread&) = delete;

    // Calls function slot of the module chosen by selector (0 this thread's module,
    // 1..N its imports, 0x40000000 + k the machine's k-th module).
    void Call(uint32_t selector, int slot);
    // Starts a frame of the script function rec of module target on top: zeroed locals,
    // ip 0, its stack base below the arguments (which stay on the stack for the caller
    // to store and take off).
    VFrame* Enter(const FunctionRec& rec, CModule* target);
    // Ends the top frame (its locals die with it; the frame goes back to the machine's spares).
    void PopFrame();
    // Makes the thread's own stack (kept between uses of the thread) its stack, empty.
    VStack* UseOwnStack();
    // Ends every frame and frees the strings of its own stack: the thread is as new,
    // but keeps its own stack's storage for the next use.
    void Clear();
    // Writes the report of this thread (its frames with their source lines and named
    // variables) to the debug stream and ends the program (vreport.cpp); the machine's
    // run-error report, when it has one, reports instead.
    [[noreturn]] void RunError(const char* message);

    VFrame* top = nullptr;
    VMachine* owner;
    VarBlock* globals = nullptr;  // globals of the module whose code the top frame runs
    VStack* stack = nullptr;
    bool ownsStack = false;
    uint32_t id = 0;
    CModule* module = nullptr;
    VThread* next = this;
    VThread* prev = this;

private:
    std::unique_ptr<VStack> ownStack_;
};

// Appends the frame's named variables (locals, then its module's globals) to the
// debug stream, as the run-error report lists them.
void DumpFrameVariables(VFrame& frame);
