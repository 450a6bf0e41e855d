// Arithmetic, bit, unary and logical instructions. Integer arithmetic wraps; division
// and remainder by zero are run errors.
#include "plugins/script/vdebug.h"
#include "plugins/script/vhandlers.h"
#include "plugins/script/vinstr.h"
#include "plugins/script/vopcodes.h"

#include <climits>
#include <string>

namespace {

// + and -: the promoted type decides; strings only add, dates neither.
template <bool kAdd>
void AddOrSub(VFrame& frame)
{
    const uint8_t op = kAdd ? '+' : '-';
    VOperandPair p = BinaryOperands(frame);
    if (p.left.type == VT_LONG && p.right.type == VT_LONG) {
        // The common case, straight.
        uint32_t l = static_cast<uint32_t>(p.left.l), r = static_cast<uint32_t>(p.right.l);
        p.left.l = Wrap32(kAdd ? l + r : l - r);
        Discard(frame, 1);
        return;
    }
    int type = frame.Promote(p.left, p.right, VOpcodeText(op));
    uint32_t l = static_cast<uint32_t>(Payload32(p.left));
    uint32_t r = static_cast<uint32_t>(Payload32(p.right));
    switch (type) {
    case VT_LONG: Replace(frame, 2, VValue::Long(Wrap32(kAdd ? l + r : l - r))); break;
    case VT_FLOAT: Replace(frame, 2, VValue::Float(kAdd ? p.left.f + p.right.f : p.left.f - p.right.f)); break;
    case VT_CHAR: Replace(frame, 2, VValue::Char(Wrap8(kAdd ? l + r : l - r))); break;
    case VT_STRING: {
        if (!kAdd) frame.thread->RunError("string substaction");
        char* text = VStrDup((std::string(p.left.s) + p.right.s).c_str());
        Release(p.left);
        Release(p.right);
        Replace(frame, 2, VValue::String(text));
        break;
    }
    case VT_DATE: VPANIC(kAdd ? "PFunction_IAdd" : "PFunction_ISub", "Date addition not supported");
    default: frame.thread->RunError(kAdd ? "void added" : "void substracted");
    }
}

// * and /: long and char wrap, float as is; division by zero is a run error and the
// smallest long divided by -1 wraps to itself.
template <bool kMul>
void MulOrDiv(VFrame& frame)
{
    const uint8_t op = kMul ? '*' : '/';
    VOperandPair p = BinaryOperands(frame);
    int type = frame.PromoteMulDiv(p.left, p.right, VOpcodeText(op));
    if (type == VT_FLOAT) {
        Replace(frame, 2, VValue::Float(kMul ? p.left.f * p.right.f : p.left.f / p.right.f));
        return;
    }
    if (type != VT_LONG && type != VT_CHAR) frame.thread->RunError(kMul ? "Bad Variables for mul" : "Bad Variables for div");
    int32_t l = Payload32(p.left);
    int32_t r = Payload32(p.right);
    int32_t result;
    if (kMul) {
        result = Wrap32(static_cast<uint32_t>(l) * static_cast<uint32_t>(r));
    } else {
        if (r == 0) frame.thread->RunError("Division by zero");
        result = (l == INT32_MIN && r == -1) ? INT32_MIN : l / r;
    }
    Replace(frame, 2, type == VT_LONG ? VValue::Long(result) : VValue::Char(Wrap8(static_cast<uint32_t>(result))));
}

// Both operands to long, left first.
VOperandPair LongOperands(VFrame& frame, uint8_t op)
{
    VOperandPair p = BinaryOperands(frame);
    frame.ConvertValue(p.left, VT_LONG, VOpcodeText(op));
    frame.ConvertValue(p.right, VT_LONG, VOpcodeText(op));
    return p;
}

template <typename Op>
void Bitwise(VFrame& frame, uint8_t op, Op apply)
{
    VOperandPair p = LongOperands(frame, op);
    Replace(frame, 2, VValue::Long(Wrap32(apply(static_cast<uint32_t>(p.left.l), static_cast<uint32_t>(p.right.l)))));
}

// Shifts: the count (right) to long, the value (left) long or char, by the count mod 32.
template <bool kRight>
void Shift(VFrame& frame)
{
    const std::string context = VOpcodeText(kRight ? 'j' : 'b');
    VOperandPair p = BinaryOperands(frame);
    frame.ConvertValue(p.right, VT_LONG, (context + "(right)").c_str());
    if (p.left.type != VT_LONG && p.left.type != VT_CHAR) frame.thread->RunError((context + " left is not integer").c_str());
    const int count = p.right.l & 31;
    const int32_t value = Payload32(p.left);
    const int32_t shifted = kRight ? value >> count : Wrap32(static_cast<uint32_t>(value) << count);
    Replace(frame, 2, p.left.type == VT_LONG ? VValue::Long(shifted) : VValue::Char(Wrap8(static_cast<uint32_t>(shifted))));
}

// A and O: the top to char first, then the next.
template <bool kAnd>
void Logical(VFrame& frame)
{
    const std::string context = VOpcodeText(kAnd ? 'A' : 'O');
    VValue& first = Operand(frame, 0);
    frame.ConvertValue(first, VT_CHAR, (context + "(left)").c_str());
    VValue& second = Operand(frame, 1);
    frame.ConvertValue(second, VT_CHAR, (context + "(right)").c_str());
    bool a = first.c != 0, b = second.c != 0;
    Replace(frame, 2, VValue::Char(kAnd ? (a && b) : (a || b)));
}

}  // namespace

void IAdd(VFrame& frame) { AddOrSub<true>(frame); }
void ISub(VFrame& frame) { AddOrSub<false>(frame); }
void IMul(VFrame& frame) { MulOrDiv<true>(frame); }
void IDiv(VFrame& frame) { MulOrDiv<false>(frame); }

void IMod(VFrame& frame)
{
    VOperandPair p = LongOperands(frame, '%');
    if (p.right.l == 0) frame.thread->RunError("Division by zero");
    // The remainder has the sign of the left operand; the smallest long by -1 gives 0.
    Replace(frame, 2, VValue::Long(p.right.l == -1 ? 0 : p.left.l % p.right.l));
}

void IAnd(VFrame& frame) { Bitwise(frame, '&', [](uint32_t a, uint32_t b) { return a & b; }); }
void IOr(VFrame& frame) { Bitwise(frame, '|', [](uint32_t a, uint32_t b) { return a | b; }); }
void IXor(VFrame& frame) { Bitwise(frame, '^', [](uint32_t a, uint32_t b) { return a ^ b; }); }
void IShr(VFrame& frame) { Shift<true>(frame); }
void IShl(VFrame& frame) { Shift<false>(frame); }

void INot(VFrame& frame)
{
    VValue& v = Operand(frame, 0);
    switch (v.type) {
    case VT_LONG: v.l = v.l == 0 ? 1 : 0; break;
    case VT_CHAR: v.c = v.c == 0 ? 1 : 0; break;
    // The type stays: a binary or resource value 0 or 1 (kVResTrue, which counts as true).
    case VT_BINARY: v.bin = v.bin == 0 ? 1 : 0; break;
    case VT_RESOURCE: v.res = ValueResourceTruth(v.res) ? 0 : kVResTrue; break;
    default:
        frame.ConvertValue(v, VT_LONG, VOpcodeText('!'));
        v.l = v.l == 0 ? 1 : 0;
        break;
    }
}

void INeg(VFrame& frame)
{
    VValue& v = Operand(frame, 0);
    if (v.type == VT_LONG) {
        v.l = ~v.l;
    } else if (v.type == VT_CHAR) {
        v.c = static_cast<int8_t>(~v.c);
    } else {
        frame.thread->RunError(VOpcodeText('~'));
    }
}

void ILAnd(VFrame& frame) { Logical<true>(frame); }
void ILOr(VFrame& frame) { Logical<false>(frame); }
