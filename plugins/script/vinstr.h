// Helpers shared by the instruction handlers: taking operands off the frame's stack
// and reading payloads without undefined behaviour.
#pragma once

#include "base/libc/cverror.h"
#include "plugins/script/vthread.h"

#include <cstdint>

// The value depth places below the top (0 = the top), left in place. Instructions take
// their operands off only when they are done, so a run error on the way leaves them on
// the stack, where dropping it frees their texts. Fatal "sp" when the stack is short.
inline VValue& Operand(VFrame& frame, int depth)
{
    VStack& stack = *frame.stack;
    if (stack.sp <= depth) CV_FATAL(L"sp", nullptr, nullptr);
    return stack.values[stack.sp - 1 - depth];
}

// A binary operator's operands: the right one is the top, the left one below it.
struct VOperandPair {
    VValue& left;
    VValue& right;
};
inline VOperandPair BinaryOperands(VFrame& frame)
{
    VValue& right = Operand(frame, 0);
    return {Operand(frame, 1), right};
}

// Takes n operands off (their texts freed or passed on already).
inline void Discard(VFrame& frame, int n) { frame.stack->sp -= n; }
// Takes n operands off and pushes the result in their place.
inline void Replace(VFrame& frame, int n, const VValue& result)
{
    Discard(frame, n);
    frame.stack->Push(result);
}

// The 32-bit payload of a long, char, date, binary or resource value (what two values
// of equal rank compare and add as).
inline int32_t Payload32(const VValue& v)
{
    switch (v.type) {
    case VT_CHAR: return v.c;
    case VT_DATE: return static_cast<int32_t>(v.dt);
    case VT_BINARY: return static_cast<int32_t>(static_cast<uint32_t>(v.bin));
    case VT_RESOURCE: return static_cast<int32_t>(v.res);
    default: return v.l;
    }
}

// Wrapping 32-bit and 8-bit arithmetic.
inline int32_t Wrap32(uint32_t v) { return static_cast<int32_t>(v); }
inline int8_t Wrap8(uint32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }

// Frees a popped string operand (SharedEmptyString is spared).
inline void Release(VValue& v) { VValueRelease(v); }
