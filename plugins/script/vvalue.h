// Script values: the type codes, the value record, string ownership helpers,
// the text of numbers, the conversion table and the promotion ranks.
#pragma once

#include "plugins/script/vobjecttable.h"

#include <cstdint>
#include <string>

enum ValueType : uint8_t {
    VT_LONG = 0,
    VT_FLOAT = 1,
    VT_STRING = 2,
    VT_DATE = 3,
    VT_CHAR = 4,
    VT_VOID = 5,
    VT_ANY = 6,
    VT_BINARY = 7,
    VT_RESOURCE = 8,
};

// A type code and its payload. Copied bitwise: a copy does not duplicate a string.
struct VValue {
    uint8_t type = VT_LONG;
    union {
        int32_t l;      // long
        double f;       // float
        char* s;        // string, owned (see VStrFree)
        uint32_t dt;    // packed date
        int8_t c;       // char (also the boolean type)
        uintptr_t bin;  // binary: opaque, never dereferenced
        VRes res;       // resource: a handle into the live-object table, 0 = null
    };
    VValue() : f(0.0) {}

    static VValue Long(int32_t v) { VValue x; x.type = VT_LONG; x.l = v; return x; }
    static VValue Float(double v) { VValue x; x.type = VT_FLOAT; x.f = v; return x; }
    static VValue Char(int8_t v) { VValue x; x.type = VT_CHAR; x.c = v; return x; }
    static VValue Date(uint32_t v) { VValue x; x.type = VT_DATE; x.dt = v; return x; }
    static VValue Binary(uintptr_t v) { VValue x; x.type = VT_BINARY; x.bin = v; return x; }
    static VValue Resource(VRes v) { VValue x; x.type = VT_RESOURCE; x.res = v; return x; }
    // Takes ownership of a text made by VStrDup (or SharedEmptyString).
    static VValue String(char* owned) { VValue x; x.type = VT_STRING; x.s = owned; return x; }
};

// The one static empty string every string variable starts with; never freed.
extern char SharedEmptyString[1];

// A new heap copy of a text (an empty text gives a new empty heap string).
char* VStrDup(const char* text);
// Frees a string made by VStrDup; SharedEmptyString and null are spared.
void VStrFree(char* text);
// Frees the text of a string value (sparing SharedEmptyString).
inline void VValueRelease(VValue& v)
{
    if (v.type == VT_STRING) VStrFree(v.s);
}

// The resource value that `!` makes of a null or dead resource: a handle the
// live-object table never issues (generation 0), which counts as true.
constexpr VRes kVResTrue = 1;
// The truth of a resource: its handle resolves to a live object in the current
// table, or it is kVResTrue.
bool ValueResourceTruth(VRes handle);

// "%d" of a long, as a new heap string.
char* ValueIntToString(int32_t value);
// Two decimals, rounded half away from zero, as a new heap string ("2.50", "-0.01", "0.00").
char* ValueFloatToString(double value);

// Converts in place following the conversion table. Answers false (value untouched)
// for a pair the table does not have; the caller reports the run error.
bool ValueConvert(VValue& value, int type);
// The run-error message for a failed conversion to this type with this context.
std::string ValueConvertFailText(int type, const char* context);

// Promotion ranks by type code (additive: + - and comparisons; multiplicative: * /).
int ValueAddRank(int type);
int ValueMulRank(int type);

// True for the types a variable can have (long, float, string, date, char, binary, resource).
inline bool ValueIsStorable(int type)
{
    constexpr unsigned kStorable = 1u << VT_LONG | 1u << VT_FLOAT | 1u << VT_STRING | 1u << VT_DATE | 1u << VT_CHAR |
                                   1u << VT_BINARY | 1u << VT_RESOURCE;
    return type >= 0 && type < 9 && (kStorable >> type & 1u) != 0;
}
