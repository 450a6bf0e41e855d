// A set of typed variables: one array per storable type, addressed by (type, index).
// Holds a module's globals, a call's locals, or (counts only) a module's template.
#pragma once

#include "plugins/script/vvalue.h"

#include <cstdint>
#include <vector>

class VarBlock {
public:
    VarBlock() = default;
    ~VarBlock();
    VarBlock(const VarBlock&) = delete;
    VarBlock& operator=(const VarBlock&) = delete;

    // Allocates the array of every type whose count is non-zero. Every slot starts
    // zeroed (long, float, char, date, resource) whatever zero says; strings start as
    // SharedEmptyString and binaries null.
    void Alloc(bool zero);
    // Long, float and char slots 0, resource slots null; strings, dates and binaries stay.
    void Zero();
    // Frees every string (sparing SharedEmptyString) and every array; counts stay.
    void Release();

    // The count of a type code (storable types only; others answer 0).
    int CountOf(int type) const { return ValueIsStorable(type) ? count[type] : 0; }
    void SetCount(int type, int n)
    {
        if (ValueIsStorable(type)) count[type] = n;
    }
    // True when the block has a slot of that type at that index (within its count and
    // its allocated array).
    bool Holds(int type, int64_t index) const;

    int32_t count[9] = {};  // indexed by type code; only the storable types are used
    std::vector<int32_t> longs;
    std::vector<double> floats;
    std::vector<char*> strings;
    std::vector<uint32_t> dates;
    std::vector<int8_t> chars;
    std::vector<uintptr_t> binaries;
    std::vector<VRes> resources;
};

// The run-error text of a variable index at or beyond its block's count, by type
// ("tulindex (long)" ...); null for types without variables.
const char* VarIndexErrorText(int type);
// The run-error text of a negative variable index.
inline constexpr const char* kVarNegativeIndexText = "ConvertRtoL: AlulInedexeles";
