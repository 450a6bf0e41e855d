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

// The loop dispatches with computed gotos where the compiler has labels as values
// (GCC, clang): every instruction ends in a jump of its own to the next one, which
// the processor predicts far better than one shared jump. Other compilers run the
// same code as a switch (so does a build with VM_SWITCH_DISPATCH defined, which
// checks that form with GCC or clang).
#if defined(__GNUC__) && !defined(VM_SWITCH_DISPATCH)
#define VM_COMPUTED_GOTO 1
#else
#define VM_COMPUTED_GOTO 0
#endif

// The instructions the loop runs itself: X(a, byte, label) with a passed on. Every
// other byte goes to the handler of the dispatch table.
#define VM_LOOP_OPS(X, a)                                                                                         \
    X(a, 'V', op_load) X(a, 's', op_store) X(a, '}', op_inc) X(a, '{', op_dec) X(a, '+', op_add)                  \
    X(a, '-', op_sub) X(a, '<', op_lt) X(a, '>', op_gt) X(a, 'k', op_le) X(a, 'n', op_ge) X(a, 'e', op_eq)       \
    X(a, 'x', op_ne) X(a, 'i', op_jf) X(a, 'g', op_jmp) X(a, 0xC0, op_pushlong) X(a, 0xC8, op_pushbyte)           \
    X(a, 'z', op_drop) X(a, 'c', op_call) X(a, 'r', op_ret) X(a, 'K', op_cast)

void VMachine::Run()
{
#if VM_COMPUTED_GOTO
    // The jump of every byte: its label in the loop, or the handler's.
#define VM_JUMP_IF(n, byte, label) (n) == (byte) ? &&label:
#define VM_JUMP(n) (VM_LOOP_OPS(VM_JUMP_IF, n) && handler)
#define VM_JUMP4(n) VM_JUMP(n), VM_JUMP(n + 1), VM_JUMP(n + 2), VM_JUMP(n + 3)
#define VM_JUMP16(n) VM_JUMP4(n), VM_JUMP4(n + 4), VM_JUMP4(n + 8), VM_JUMP4(n + 12)
#define VM_JUMP64(n) VM_JUMP16(n), VM_JUMP16(n + 16), VM_JUMP16(n + 32), VM_JUMP16(n + 48)
    static const void* const kJump[256] = {VM_JUMP64(0), VM_JUMP64(64), VM_JUMP64(128), VM_JUMP64(192)};
#undef VM_JUMP64
#undef VM_JUMP16
#undef VM_JUMP4
#undef VM_JUMP
#undef VM_JUMP_IF
#define VM_CASE(byte, label) label:
#define VM_NEXT()                                                                                                 \
    do {                                                                                                          \
        VM_FETCH();                                                                                               \
        goto* kJump[op];                                                                                          \
    } while (0)
#else
#define VM_CASE(byte, label) case byte:
#define VM_NEXT() continue
#endif
    // Takes the next opcode byte (the budget counted), or leaves for the run error of a
    // fetch outside the code.
#define VM_FETCH()                                                                                                \
    do {                                                                                                          \
        if (budgetLeft_ != 0 && --budgetLeft_ == 0) [[unlikely]] {                                                \
            frame->ip = r.ip;                                                                                     \
            frame->stack->sp = r.sp;                                                                              \
            frame->thread->RunError("Instruction budget exhausted");                                              \
        }                                                                                                         \
        if (static_cast<uint64_t>(r.ip) >= static_cast<uint64_t>(r.size)) [[unlikely]]                          \
            goto outside;                                                                                         \
        op = r.code[r.ip++];                                                                                      \
    } while (0)
    // A straight path: the next instruction when it took this one, else the handler.
    // (No do-while around these two: in the switch form the next instruction is a
    // continue of the loop.)
#define VM_STRAIGHT(taken)                                                                                        \
    if (!(taken)) goto handler;                                                                                   \
    VM_NEXT()
    // Call and return: the next instruction in the frame they answer, else the handler.
#define VM_SWITCH_FRAME(next)                                                                                     \
    if (VFrame* to = (next)) {                                                                                    \
        frame = to;                                                                                               \
        r = vfast::RegsOf(*frame);                                                                                \
        VM_NEXT();                                                                                                \
    }                                                                                                             \
    goto handler

    for (;;) {
        VThread* thread = current;
        if (thread && thread->top) {
            VFrame* frame = thread->top;
            // The frame's position and stack depth live in locals while straight paths
            // run; they go back to the frame before any handler runs.
            vfast::VRegs r = vfast::RegsOf(*frame);
            uint8_t op = 0;
            // Stays on this thread until an instruction changes the thread or ends its
            // last frame.
            for (;;) {
                VM_FETCH();
#if VM_COMPUTED_GOTO
                goto* kJump[op];
#else
                switch (op) {
                default: goto handler;
#endif
                VM_CASE('V', op_load) VM_STRAIGHT(vfast::Load(r));
                VM_CASE('s', op_store) VM_STRAIGHT(vfast::Store(r));
                VM_CASE('}', op_inc) VM_STRAIGHT(vfast::Step(r, 1u));
                VM_CASE('{', op_dec) VM_STRAIGHT(vfast::Step(r, ~0u));
                VM_CASE('+', op_add) VM_STRAIGHT(vfast::Arith(r, [](uint32_t a, uint32_t b) { return a + b; }));
                VM_CASE('-', op_sub) VM_STRAIGHT(vfast::Arith(r, [](uint32_t a, uint32_t b) { return a - b; }));
                VM_CASE('<', op_lt) VM_STRAIGHT(vfast::Relate(r, [](int32_t a, int32_t b) { return a < b; }));
                VM_CASE('>', op_gt) VM_STRAIGHT(vfast::Relate(r, [](int32_t a, int32_t b) { return a > b; }));
                VM_CASE('k', op_le) VM_STRAIGHT(vfast::Relate(r, [](int32_t a, int32_t b) { return a <= b; }));
                VM_CASE('n', op_ge) VM_STRAIGHT(vfast::Relate(r, [](int32_t a, int32_t b) { return a >= b; }));
                VM_CASE('e', op_eq) VM_STRAIGHT(vfast::Relate(r, [](int32_t a, int32_t b) { return a == b; }));
                VM_CASE('x', op_ne) VM_STRAIGHT(vfast::Relate(r, [](int32_t a, int32_t b) { return a != b; }));
                VM_CASE('i', op_jf) VM_STRAIGHT(vfast::JumpIfFalse(r));
                VM_CASE('g', op_jmp) VM_STRAIGHT(vfast::Jump(r));
                VM_CASE(0xC0, op_pushlong) VM_STRAIGHT(vfast::PushLong(r));
                VM_CASE(0xC8, op_pushbyte) VM_STRAIGHT(vfast::PushByte(r));
                VM_CASE('z', op_drop) VM_STRAIGHT(vfast::Drop(r, frame->base));
                VM_CASE('c', op_call) VM_SWITCH_FRAME(vfast::Call(r, *frame));
                VM_CASE('r', op_ret) VM_SWITCH_FRAME(vfast::Return(r, *frame));
                VM_CASE('K', op_cast)
                    // A cast runs in the loop itself.
                    frame->ip = r.ip;
                    frame->stack->sp = r.sp;
                    ICast(*frame);
                    r.ip = frame->ip;
                    r.sp = frame->stack->sp;
                    VM_NEXT();
#if !VM_COMPUTED_GOTO
                }
#endif
            handler:
                frame->ip = r.ip;
                frame->stack->sp = r.sp;
                kDispatch[op](*frame);
                if (current != thread || !thread->top) break;
                frame = thread->top;
                r = vfast::RegsOf(*frame);
                VM_NEXT();
            outside:
                frame->ip = r.ip;
                frame->stack->sp = r.sp;
                frame->FetchU8();  // the run error of a fetch outside the code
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
#undef VM_SWITCH_FRAME
#undef VM_STRAIGHT
#undef VM_FETCH
#undef VM_NEXT
#undef VM_CASE
}
