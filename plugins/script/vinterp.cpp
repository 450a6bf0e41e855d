// The interpreter loop: scheduling of the thread ring and one-step dispatch through
// the 256-entry dispatch table made from the opcode list (vopcodes.h).
#include "base/libc/cverror.h"
#include "plugins/script/vdebug.h"
#include "plugins/script/vfastpath.h"
#include "plugins/script/vhandlers.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vopcodes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

void IllegalInstruction(VFrame& frame)
{
    VThread* reporter = frame.thread->owner->current ? frame.thread->owner->current : frame.thread;
    reporter->RunError(kVIllegalInstructionText);
}

// g: ip = position of the distance field + the signed distance.
void IJump(VFrame& frame)
{
    int64_t at = frame.ip;
    int16_t distance = frame.FetchI16();
    frame.ip = at + distance;
}

// K: converts the top value in place.
void ICast(VFrame& frame)
{
    uint8_t type = frame.FetchU8();
    frame.ConvertValue(frame.stack->Top(), type, VOpcodeText('K'));
}

// c: call function slot of the thread's module.
void ICall(VFrame& frame)
{
    uint16_t slot = frame.FetchU16();
    frame.thread->Call(0, slot);
}

// r: return; the result (if any) moves to the frame's stack base.
void IReturn(VFrame& frame)
{
    VStack& stack = *frame.stack;
    if (frame.func->returnType == VT_VOID) {
        stack.DropTo(frame.base);
    } else {
        // A result must be there: returning from an empty frame would take a value
        // of the caller's.
        if (stack.sp <= frame.base) CV_FATAL(L"sp", nullptr, nullptr);
        for (int i = frame.base; i < stack.sp - 1; ++i) VValueRelease(stack.values[i]);
        stack.values[frame.base] = stack.values[stack.sp - 1];
        stack.sp = frame.base + 1;
        frame.ConvertValue(stack.values[frame.base], frame.func->returnType, VOpcodeText('r'));
    }
    frame.thread->PopFrame();
}

// z: drop every value of the frame.
void IDrop(VFrame& frame) { frame.stack->DropTo(frame.base); }

// T: spawn; only the form "T b <unused> slot" starts a thread.
void ISpawn(VFrame& frame)
{
    if (frame.FetchU8() != 'b') return;
    frame.FetchU8();
    uint16_t slot = frame.FetchU16();
    frame.thread->owner->Spawn(frame, slot);
}

// C: typed constant.
void IConst(VFrame& frame)
{
    uint8_t type = frame.FetchU8();
    switch (type) {
    case VT_LONG: frame.stack->Push(VValue::Long(static_cast<int32_t>(frame.FetchU32()))); break;
    case VT_FLOAT: frame.stack->Push(VValue::Float(frame.FetchDouble())); break;
    case VT_DATE: frame.stack->Push(VValue::Date(frame.FetchU32())); break;
    case VT_CHAR: frame.stack->Push(VValue::Char(static_cast<int8_t>(frame.FetchU8()))); break;
    default: frame.thread->RunError("Bad constant type");
    }
}

// S: a NUL-terminated text constant of at most 32767 bytes.
void IString(VFrame& frame)
{
    const std::vector<uint8_t>& code = frame.func->code;
    size_t start = static_cast<size_t>(frame.ip);
    size_t limit = std::min(code.size(), start + 32768);
    const void* end = start < limit ? std::memchr(code.data() + start, 0, limit - start) : nullptr;
    if (!end) frame.thread->RunError("Instruction outside the code");
    size_t length = static_cast<const uint8_t*>(end) - (code.data() + start);
    std::string text(reinterpret_cast<const char*>(code.data() + start), length);
    frame.ip += static_cast<int64_t>(length + 1);
    frame.stack->Push(VValue::String(VStrDup(text.c_str())));
}

// F: function reference (module number << 16) + slot.
void IFuncRef(VFrame& frame)
{
    uint16_t slot = frame.FetchU16();
    int16_t m = frame.FetchI16();
    const CModule* target = frame.module;
    if (m != 0) {
        if (m < 0 || static_cast<size_t>(m) > frame.module->imports.size()) frame.thread->RunError("Bad module selector");
        target = frame.module->imports[static_cast<size_t>(m - 1)];
    }
    frame.stack->Push(VValue::Long(static_cast<int32_t>((static_cast<uint32_t>(target->index) << 16) + slot)));
}

void IPushLong(VFrame& frame) { frame.stack->Push(VValue::Long(static_cast<int32_t>(frame.FetchU32()))); }
void IPushFloat(VFrame& frame) { frame.stack->Push(VValue::Float(frame.FetchDouble())); }
void IPushChar(VFrame& frame) { frame.stack->Push(VValue::Char(static_cast<int8_t>(frame.FetchU8()))); }
void IPushByte(VFrame& frame) { frame.stack->Push(VValue::Long(static_cast<int8_t>(frame.FetchU8()))); }

namespace {

constexpr std::array<VInstruction, 256> MakeDispatchTable()
{
    std::array<VInstruction, 256> table{};
    for (VInstruction& entry : table) entry = IllegalInstruction;
#define VOPCODE_DISPATCH_ROW(byte, mnemonic, operands, handler, text) table[byte] = handler;
    VOPCODE_TABLE(VOPCODE_DISPATCH_ROW)
#undef VOPCODE_DISPATCH_ROW
    return table;
}

// The dispatch table: a compile-time constant, one lookup per instruction.
constexpr std::array<VInstruction, 256> kDispatch = MakeDispatchTable();
static_assert(kDispatch['R'] == IllegalInstruction, "'R' is no instruction");
static_assert(kDispatch['c'] == ICall);
}  // namespace

void VMachine::Run()
{
    for (;;) {
        VThread* thread = current;
        if (thread && thread->top) {
            VFrame* frame = thread->top;
            // The frame's position and stack depth live in locals while straight paths
            // run; they go back to the frame before any handler runs.
            vfast::VRegs r{frame->code, frame->codeSize, frame->ip, frame->stack->values,
                           frame->stack->sp, &frame->locals, thread->globals};
            // Stays on this frame until an instruction changes the frame or the thread.
            for (;;) {
                if (budgetLeft_ != 0 && --budgetLeft_ == 0) {
                    frame->ip = r.ip;
                    frame->stack->sp = r.sp;
                    frame->thread->RunError("Instruction budget exhausted");
                }
                if (static_cast<uint64_t>(r.ip) < static_cast<uint64_t>(r.size)) {
                    const uint8_t op = r.code[r.ip++];
                    if (vfast::Run(r, op, frame->base)) continue;
                    frame->ip = r.ip;
                    frame->stack->sp = r.sp;
                    // A cast runs in the loop itself.
                    if (op == 'K') {
                        ICast(*frame);
                    } else {
                        kDispatch[op](*frame);
                    }
                } else {
                    frame->ip = r.ip;
                    frame->stack->sp = r.sp;
                    frame->FetchU8();  // the run error of a fetch outside the code
                }
                if (current != thread || thread->top != frame) break;
                r.ip = frame->ip;
                r.sp = frame->stack->sp;
                r.globals = thread->globals;
            }
            continue;
        }
        if (!thread) return;
        VThread* start = thread;
        do {
            current = current->next;
            if (current == start) return;
        } while (!current->top);
    }
}
