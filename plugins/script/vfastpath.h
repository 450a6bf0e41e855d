// The interpreter loop's straight paths for the most frequent instructions in their
// most frequent form: long variables of an existing slot, long operands, operands
// that lie inside the code and a stack with room. Each does exactly what the
// instruction's handler does in that case; any other case answers false with nothing
// changed, and the handler runs (with its checks and run errors) instead.
//
// They work on a copy of the running frame's position and stack depth held in
// locals (VRegs), which the loop writes back before any handler runs. Call and
// return change the running frame: they write the position back themselves and
// answer the frame to run next, which the loop loads into its registers.
#pragma once

#include "plugins/script/vinstr.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vmodule.h"
#include "plugins/script/vthread.h"

#include <cstdint>

namespace vfast {

struct VRegs {
    const uint8_t* code;
    int64_t size;  // code bytes
    int64_t ip;    // just past the opcode byte while an instruction runs
    VValue* values;
    int sp;
    VarBlock* locals;
    VarBlock* globals;
};

// True when n operand bytes follow the opcode (ip is then at least 1).
inline bool Has(const VRegs& r, int64_t n) { return r.ip + n <= r.size; }

inline uint32_t U16At(const uint8_t* p) { return p[0] | (p[1] << 8); }

// The long slot a variable operand at p names (type/scope byte, u16 index), or null
// when it is not a long of the locals or globals within its block.
inline int32_t* LongSlot(const VRegs& r, const uint8_t* p)
{
    if ((p[0] & 0x3F) != VT_LONG) return nullptr;
    const int scope = p[0] >> 6;
    VarBlock* block = scope == 1 ? r.locals : scope == 0 ? r.globals : nullptr;
    if (!block) return nullptr;
    const uint32_t index = U16At(p + 1);
    if (static_cast<int64_t>(index) >= block->count[VT_LONG] || index >= block->longs.size()) return nullptr;
    return &block->longs[index];
}

// The top two values when both are longs, else null.
inline VValue* LongPair(VRegs& r)
{
    if (r.sp < 2) return nullptr;
    VValue* left = &r.values[r.sp - 2];
    return left[0].type == VT_LONG && left[1].type == VT_LONG ? left : nullptr;
}

inline bool Push(VRegs& r, int64_t operandBytes, int32_t value)
{
    if (r.sp >= LStackLen) return false;
    r.values[r.sp++] = VValue::Long(value);
    r.ip += operandBytes;
    return true;
}

inline bool Load(VRegs& r)
{
    if (!Has(r, 3)) return false;
    const int32_t* slot = LongSlot(r, r.code + r.ip);
    return slot && Push(r, 3, *slot);
}

// A plain store (no subscript, no element offset) of a long into a long; the value stays.
inline bool Store(VRegs& r)
{
    if (!Has(r, 4)) return false;
    const uint8_t mode = r.code[r.ip];
    if (mode == 'U' || mode == 'I') return false;
    int32_t* slot = LongSlot(r, r.code + r.ip + 1);
    if (!slot || r.sp < 1 || r.values[r.sp - 1].type != VT_LONG) return false;
    *slot = r.values[r.sp - 1].l;
    r.ip += 4;
    return true;
}

inline bool Step(VRegs& r, uint32_t step)
{
    if (!Has(r, 3)) return false;
    int32_t* slot = LongSlot(r, r.code + r.ip);
    if (!slot) return false;
    *slot = Wrap32(static_cast<uint32_t>(*slot) + step);
    r.ip += 3;
    return true;
}

template <typename Op>
inline bool Arith(VRegs& r, Op op)
{
    VValue* left = LongPair(r);
    if (!left) return false;
    left->l = Wrap32(op(static_cast<uint32_t>(left[0].l), static_cast<uint32_t>(left[1].l)));
    --r.sp;
    return true;
}

template <typename Rel>
inline bool Relate(VRegs& r, Rel rel)
{
    VValue* left = LongPair(r);
    if (!left) return false;
    *left = VValue::Char(rel(left[0].l, left[1].l) ? 1 : 0);
    --r.sp;
    return true;
}

// jf: one unread byte, then a u16 distance counted from its field.
inline bool JumpIfFalse(VRegs& r)
{
    if (!Has(r, 3) || r.sp < 1) return false;
    const VValue& top = r.values[r.sp - 1];
    bool truth;
    if (top.type == VT_LONG) {
        truth = top.l != 0;
    } else if (top.type == VT_CHAR) {
        truth = top.c != 0;
    } else {
        return false;
    }
    --r.sp;
    r.ip = truth ? r.ip + 3 : r.ip + 1 + U16At(r.code + r.ip + 1);
    return true;
}

// jmp: a signed 16-bit distance counted from its field (any target: a fetch outside
// the code is the run error of the next instruction).
inline bool Jump(VRegs& r)
{
    if (!Has(r, 2)) return false;
    r.ip += static_cast<int16_t>(U16At(r.code + r.ip));
    return true;
}

inline bool PushLong(VRegs& r)
{
    if (!Has(r, 4)) return false;
    const uint8_t* p = r.code + r.ip;
    return Push(r, 4, static_cast<int32_t>(U16At(p) | (U16At(p + 2) << 16)));
}

inline bool PushByte(VRegs& r) { return Has(r, 1) && Push(r, 1, static_cast<int8_t>(r.code[r.ip])); }

inline bool Drop(VRegs& r, int base)
{
    if (base < 0 || base > r.sp) return false;
    for (int i = base; i < r.sp; ++i) VValueRelease(r.values[i]);
    r.sp = base;
    return true;
}

// The registers of a frame that starts or resumes running.
inline VRegs RegsOf(VFrame& frame)
{
    return VRegs{frame.code,      frame.codeSize, frame.ip, frame.stack->values, frame.stack->sp,
                 &frame.locals, frame.thread->globals};
}

// c: a call of a script function of the thread's module whose arguments have their
// parameters' types already and are no texts, so that the handler's conversions and
// releases would leave them as they are. Answers the callee's frame (the caller's
// position written back), or null with nothing changed.
inline VFrame* Call(VRegs& r, VFrame& frame)
{
    VThread& thread = *frame.thread;
    if (!Has(r, 2) || !thread.module) return nullptr;
    CModule* target = thread.module;
    const uint32_t slot = U16At(r.code + r.ip);
    if (slot >= target->functions.size()) return nullptr;
    const FunctionRec& rec = target->functions[slot];
    const int p = rec.ParamCount();
    if (rec.kind != 0 || r.sp < p || rec.paramSlots.size() != static_cast<size_t>(p)) return nullptr;
    const VValue* args = r.values + (r.sp - p);
    const uint8_t* types = rec.paramTypes.data();
    for (int i = 0; i < p; ++i) {
        if (args[i].type != types[i]) return nullptr;
    }
    frame.ip = r.ip + 2;
    frame.stack->sp = r.sp;
    VFrame* callee = thread.Enter(rec, target);
    for (int i = 0; i < p; ++i) callee->locals.Set(types[i], static_cast<size_t>(rec.paramSlots[i]), args[i]);
    frame.stack->sp = callee->base;
    return callee;
}

// r: a return to a calling frame whose result (when the function has one) has the
// function's type already. Answers the caller's frame (the stack written back), or
// null with nothing changed.
inline VFrame* Return(VRegs& r, VFrame& frame)
{
    VFrame* caller = frame.caller;
    const int base = frame.base;
    if (!caller || base < 0) return nullptr;
    const uint8_t type = frame.func->returnType;
    if (type == VT_VOID) {
        if (r.sp < base) return nullptr;
        for (int i = base; i < r.sp; ++i) VValueRelease(r.values[i]);
        r.sp = base;
    } else {
        if (r.sp <= base) return nullptr;
        VValue& result = r.values[r.sp - 1];
        if (result.type != type && type != VT_ANY) return nullptr;
        for (int i = base; i < r.sp - 1; ++i) VValueRelease(r.values[i]);
        // A long moves as a long: the last instruction has usually just written its
        // four bytes, which a load of the whole value could not take from the store.
        r.values[base] = result.type == VT_LONG ? VValue::Long(result.l) : result;
        r.sp = base + 1;
    }
    frame.ip = r.ip;
    frame.stack->sp = r.sp;
    frame.thread->PopFrame();
    return caller;
}

}  // namespace vfast
