// Loads, stores, element reads and stores, increments. Every variable operand is
// checked against its block; subscripts of strings stay inside the text, and
// subscripts of resources go to the object's property operators.
#include "plugins/script/vdebug.h"
#include "plugins/script/vhandlers.h"
#include "plugins/script/vinstr.h"
#include "plugins/script/vopcodes.h"
#include "plugins/script/vscriptobject.h"

#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr const char* kStringIndexText = "Bad index in (string)[ ]";
// The longest text a subscript store may make.
constexpr int64_t kMaxTextLength = 32767;

// A variable operand: the block of its scope, its type and its index.
struct VarRef {
    VarBlock* block;
    int type;
    int64_t index;
};

VarBlock& EmptyBlock()
{
    static VarBlock empty;
    return empty;
}

VarRef ReadVar(VFrame& frame)
{
    uint8_t code = frame.FetchU8();
    uint16_t index = frame.FetchU16();
    int scope = code >> 6;
    if (scope >= 2) frame.thread->RunError("bad var block definition");
    VarBlock* block = scope == 1 ? &frame.locals : frame.thread->globals;
    return {block ? block : &EmptyBlock(), code & 0x3F, index};
}

// Moves the reference by an element offset and checks that it names a slot; the
// texts are those of the stores.
void Locate(VFrame& frame, VarRef& var, int64_t offset)
{
    var.index += offset;
    if (!ValueIsStorable(var.type)) frame.thread->RunError("bad var block definition");
    if (var.index < 0) frame.thread->RunError(kVarNegativeIndexText);
    if (!var.block->Holds(var.type, var.index)) frame.thread->RunError(VarIndexErrorText(var.type));
}

// An element offset depth places below the top, converted to long in place.
int32_t OffsetAt(VFrame& frame, int depth, const char* context)
{
    VValue& offset = Operand(frame, depth);
    frame.ConvertValue(offset, VT_LONG, context);
    return offset.l;
}

// A copy of the slot's value; a string is duplicated when copyText is set.
VValue SlotValue(const VarRef& var, bool copyText)
{
    size_t i = static_cast<size_t>(var.index);
    const VarBlock& b = *var.block;
    switch (var.type) {
    case VT_LONG: return VValue::Long(b.longs[i]);
    case VT_FLOAT: return VValue::Float(b.floats[i]);
    case VT_STRING: return VValue::String(copyText ? VStrDup(b.strings[i]) : b.strings[i]);
    case VT_DATE: return VValue::Date(b.dates[i]);
    case VT_CHAR: return VValue::Char(b.chars[i]);
    case VT_BINARY: return VValue::Binary(b.binaries[i]);
    default: return VValue::Resource(b.resources[i]);
    }
}

// The scriptable object a binary or resource slot refers to: null for the null
// handle (*isNull set), null too for a handle that does not resolve to a live object
// carrying RES_ID.
VScriptObject* ObjectOf(const VarRef& var, bool* isNull)
{
    size_t i = static_cast<size_t>(var.index);
    uint64_t payload = var.type == VT_BINARY ? uint64_t{var.block->binaries[i]} : var.block->resources[i];
    *isNull = payload == 0;
    if (payload == 0 || payload > UINT32_MAX) return nullptr;
    VScriptObject* object = VResolve<VScriptObject>(static_cast<VRes>(payload));
    return object && object->ResId == RES_ID ? object : nullptr;
}

int64_t StringSubscript(VFrame& frame, VValue& subscript)
{
    frame.ConvertValue(subscript, VT_LONG, kStringIndexText);
    if (subscript.l < 0) frame.thread->RunError(kStringIndexText);
    return subscript.l;
}

// s with the prefix U on a string variable: replaces or appends one character.
void StoreCharacter(VFrame& frame, const VarRef& var, VValue& subscript, VValue& value)
{
    int64_t position = StringSubscript(frame, subscript);
    frame.ConvertValue(value, VT_CHAR, "(string)[ ]= can't convert to char");
    char*& text = var.block->strings[static_cast<size_t>(var.index)];
    if (text == SharedEmptyString) frame.thread->RunError("Empty string in lval");
    int64_t length = static_cast<int64_t>(std::strlen(text));
    if (position < length) {
        text[position] = static_cast<char>(value.c);
        return;
    }
    if (position + 1 > kMaxTextLength) frame.thread->RunError(kStringIndexText);
    std::string grown(text);
    grown.resize(static_cast<size_t>(position), ' ');
    grown += static_cast<char>(value.c);
    VStrFree(text);
    text = VStrDup(grown.c_str());
}

template <int kStep>
void Increment(VFrame& frame)
{
    VarRef var = ReadVar(frame);
    if (var.type != VT_LONG && var.type != VT_FLOAT && var.type != VT_CHAR) {
        frame.thread->RunError(VOpcodeText(kStep > 0 ? '}' : '{'));
    }
    Locate(frame, var, 0);
    size_t i = static_cast<size_t>(var.index);
    VarBlock& b = *var.block;
    switch (var.type) {
    case VT_LONG: b.longs[i] = Wrap32(static_cast<uint32_t>(b.longs[i]) + static_cast<uint32_t>(kStep)); break;
    case VT_FLOAT: b.floats[i] += kStep; break;
    default: b.chars[i] = Wrap8(static_cast<uint32_t>(b.chars[i]) + static_cast<uint32_t>(kStep)); break;
    }
}

}  // namespace

void ILoad(VFrame& frame)
{
    VarRef var = ReadVar(frame);
    Locate(frame, var, 0);
    frame.stack->Push(SlotValue(var, true));
}

void ILoadOffset(VFrame& frame)
{
    VarRef var = ReadVar(frame);
    // The offset is taken as a signed 16-bit value.
    Locate(frame, var, static_cast<int16_t>(OffsetAt(frame, 0, VOpcodeText('I'))));
    Replace(frame, 1, SlotValue(var, true));
}

void IElemRead(VFrame& frame)
{
    uint8_t mode = frame.FetchU8();
    VarRef var = ReadVar(frame);
    // The subscript is the top; with the mode 'I' an element offset lies below it.
    VValue& subscript = Operand(frame, 0);
    const int taken = mode == 'I' ? 2 : 1;
    Locate(frame, var, mode == 'I' ? static_cast<int16_t>(OffsetAt(frame, 1, VOpcodeText('I'))) : 0);
    if (var.type == VT_STRING) {
        const char* text = var.block->strings[static_cast<size_t>(var.index)];
        int64_t position = StringSubscript(frame, subscript);
        // A read at or past the end gives char 0.
        int64_t length = static_cast<int64_t>(std::strlen(text));
        Replace(frame, taken, VValue::Char(position < length ? static_cast<int8_t>(text[position]) : 0));
        return;
    }
    if (var.type == VT_BINARY || var.type == VT_RESOURCE) {
        bool isNull = false;
        VScriptObject* object = ObjectOf(var, &isNull);
        if (isNull) VPANIC("I_XCHAR", "ArrayResource NULL");
        if (!object) VPANIC("I_XCHAR", "ArrayResource invalid (id!=RES_ID)");
        VValue result;
        if (!object->GetProperty(frame.stack, result, subscript)) {
            frame.thread->RunError("I_XChar R[] operator not supported by resource");
        }
        Release(subscript);
        Replace(frame, taken, result);
        return;
    }
    // Other types push nothing.
    Release(subscript);
    Discard(frame, taken);
}

void IStore(VFrame& frame)
{
    uint8_t mode = frame.FetchU8();
    const bool subscripted = mode == 'U';
    if (subscripted) mode = frame.FetchU8();
    VarRef var = ReadVar(frame);
    // From the top: the subscript (prefix U), the element offset (mode I), the value.
    int depth = 0;
    VValue* subscript = subscripted ? &Operand(frame, depth++) : nullptr;
    int64_t offset = mode == 'I' ? OffsetAt(frame, depth++, "Array index is non convertable to long(lval)") : 0;
    // The stored value stays on the stack.
    VValue& value = Operand(frame, depth);
    if (!subscripted) {
        int64_t index = var.index + offset;
        if (index < INT_MIN || index > INT_MAX) {
            const char* text = VarIndexErrorText(var.type);
            frame.thread->RunError(index < 0 ? kVarNegativeIndexText : text ? text : "Invalid Lvalue");
        }
        frame.ConvertRtoL(*var.block, var.type, value, static_cast<int>(index), offset != 0);
        Discard(frame, depth);
        return;
    }
    Locate(frame, var, offset);
    if (var.type == VT_BINARY || var.type == VT_RESOURCE) {
        bool isNull = false;
        VScriptObject* object = ObjectOf(var, &isNull);
        if (!object) frame.thread->RunError("I_Store: Tried to write into null or invalid resource");
        if (!object->SetProperty(frame.stack, *subscript, value)) {
            frame.thread->RunError("I_Store: Resource does not have W[] operator");
        }
    } else if (var.type == VT_STRING) {
        StoreCharacter(frame, var, *subscript, value);
    } else {
        // Only a string variable takes a subscript store of a character.
        frame.thread->RunError("Invalid Lvalue");
    }
    Release(*subscript);
    Discard(frame, depth);
}

void IIncrement(VFrame& frame) { Increment<1>(frame); }
void IDecrement(VFrame& frame) { Increment<-1>(frame); }
