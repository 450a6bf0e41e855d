// Comparisons, the conditional jump and the case tests of a switch. Strings compare
// by strcmp (and are freed); dates have no order: every pair of dates is equal.
#include "plugins/script/vhandlers.h"
#include "plugins/script/vinstr.h"
#include "plugins/script/vopcodes.h"

#include <cstring>

namespace {

enum class Rel { Less, Greater, LessEq, GreaterEq, Equal, NotEqual };

template <typename T>
bool Apply(Rel rel, T a, T b)
{
    switch (rel) {
    case Rel::Less: return a < b;
    case Rel::Greater: return a > b;
    case Rel::LessEq: return a <= b;
    case Rel::GreaterEq: return a >= b;
    case Rel::Equal: return a == b;
    case Rel::NotEqual: return a != b;
    }
    return false;
}

// Relates two values brought to one type. Long, char and resource payloads compare
// signed, binary payloads unsigned; string operands are freed. Types without an order
// (void, any and whatever is not a value type) are the run error "void related".
bool Relate(VFrame& frame, Rel rel, VValue& a, VValue& b, int type)
{
    switch (type) {
    case VT_LONG: case VT_CHAR: case VT_RESOURCE: return Apply(rel, Payload32(a), Payload32(b));
    case VT_BINARY: return Apply(rel, static_cast<uint32_t>(Payload32(a)), static_cast<uint32_t>(Payload32(b)));
    case VT_FLOAT: return Apply(rel, a.f, b.f);
    case VT_STRING: {
        int order = std::strcmp(a.s, b.s);
        Release(a);
        Release(b);
        return Apply(rel, order, 0);
    }
    case VT_DATE: return Apply(rel, 0, 0);
    default: frame.thread->RunError("void related");
    }
}

// < > <= >=: ordered types only (binary and resource are above char: no order).
void Order(VFrame& frame, uint8_t op, Rel rel)
{
    VOperandPair p = BinaryOperands(frame);
    if (p.left.type == VT_LONG && p.right.type == VT_LONG) {
        // The common case, straight.
        p.left = VValue::Char(Apply(rel, p.left.l, p.right.l));
        Discard(frame, 1);
        return;
    }
    int type = frame.Promote(p.left, p.right, VOpcodeText(op));
    if (type == VT_BINARY || type == VT_RESOURCE) frame.thread->RunError("void related");
    Replace(frame, 2, VValue::Char(Relate(frame, rel, p.left, p.right, type)));
}

// == and !=: in the left operand's type after promotion.
void Equality(VFrame& frame, uint8_t op, Rel rel)
{
    VOperandPair p = BinaryOperands(frame);
    int type = frame.Promote(p.left, p.right, VOpcodeText(op));
    Replace(frame, 2, VValue::Char(Relate(frame, rel, p.left, p.right, type)));
}

// The switch value a case compares with: left on the stack, never void or any.
VValue& SwitchValue(VFrame& frame, int depth)
{
    VValue& value = Operand(frame, depth);
    if (!ValueIsStorable(value.type)) frame.thread->RunError("void related");
    return value;
}

bool Truth(VFrame& frame, const VValue& v)
{
    switch (v.type) {
    case VT_LONG: return v.l != 0;
    case VT_FLOAT: return v.f != 0.0;
    case VT_CHAR: return v.c != 0;
    case VT_BINARY: return v.bin != 0;
    case VT_RESOURCE: return ValueResourceTruth(v.res);
    default: frame.thread->RunError(VOpcodeText('i'));
    }
}

}  // namespace

void ILess(VFrame& frame) { Order(frame, '<', Rel::Less); }
void IGreater(VFrame& frame) { Order(frame, '>', Rel::Greater); }
void ILessEq(VFrame& frame) { Order(frame, 'k', Rel::LessEq); }
void IGreaterEq(VFrame& frame) { Order(frame, 'n', Rel::GreaterEq); }
void IEqual(VFrame& frame) { Equality(frame, 'e', Rel::Equal); }
void INotEqual(VFrame& frame) { Equality(frame, 'x', Rel::NotEqual); }

void IJumpIfFalse(VFrame& frame)
{
    frame.FetchU8();  // not read
    const int64_t at = frame.ip;
    const uint16_t distance = frame.FetchU16();
    bool truth = Truth(frame, Operand(frame, 0));
    Discard(frame, 1);
    if (!truth) frame.ip = at + distance;
}

void ICase(VFrame& frame)
{
    const int64_t at = frame.ip;
    const int16_t distance = frame.FetchI16();
    VValue& caseValue = Operand(frame, 0);
    VValue& switchValue = SwitchValue(frame, 1);
    frame.ConvertValue(caseValue, switchValue.type, VOpcodeText('B'));
    // The switch value stays on the stack (its text too); the case value is freed.
    bool equal;
    if (switchValue.type == VT_STRING) {
        equal = std::strcmp(switchValue.s, caseValue.s) == 0;
        Release(caseValue);
    } else {
        VValue v = switchValue;
        equal = Relate(frame, Rel::Equal, v, caseValue, v.type);
    }
    Discard(frame, 1);
    if (!equal) frame.ip = at + distance;
}

void ICaseRange(VFrame& frame)
{
    const int64_t at = frame.ip;
    const int16_t distance = frame.FetchI16();
    VValue& high = Operand(frame, 0);
    VValue& low = Operand(frame, 1);
    VValue& value = SwitchValue(frame, 2);
    frame.ConvertValue(low, value.type, VOpcodeText('d'));
    frame.ConvertValue(high, value.type, VOpcodeText('d'));
    bool inside;
    if (value.type == VT_STRING) {
        inside = std::strcmp(low.s, value.s) <= 0 && std::strcmp(value.s, high.s) <= 0;
        Release(low);
        Release(high);
    } else {
        VValue v = value;
        inside = Relate(frame, Rel::LessEq, low, v, value.type) && Relate(frame, Rel::LessEq, v, high, value.type);
    }
    Discard(frame, 2);
    if (!inside) frame.ip = at + distance;
}
